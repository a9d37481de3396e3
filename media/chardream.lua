-- The workers' thought bubbles, 64 x 56 each in an 8 x 5 sheet. Frame 7: the storehouse is full;
-- 22-32: the goods a production building's worker waits for (the oil press 22, tomato 23,
-- juicer 24, mill 25, bakery 26, packing 27, sandwich 28, fried potatoes 29, roaster 30,
-- confectionery 31, dough 32); 33: nothing reachable to do. The other frames are still clear.
CharDream = {
  Image = "chardream.png",
  SrcRect = { 0, 0, 512, 280 },
  Animation = { FramesCols = 8, FramesRows = 5, NumFrames = 38, Speed = 0, Loop = 0 },
}
