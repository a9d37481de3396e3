-- The workers' thought bubbles, 64 x 56 each in an 8 x 5 sheet. Frame 7: the storehouse is full;
-- 22-32: the goods a production building's worker waits for (the oil press 22, tomato 23,
-- juicer 24, mill 25, bakery 26, packing 27, sandwich 28, fried potatoes 29, roaster 30,
-- confectionery 31, dough 32); 33: nothing reachable to do. The buyers' bubbles: the goods wanted
-- (0-5, 9-21), the princess idling 34, the refusals 35-37 and leaving angry 6.
CharDream = {
  Image = "chardream.png",
  SrcRect = { 0, 0, 512, 280 },
  Animation = { FramesCols = 8, FramesRows = 5, NumFrames = 38, Speed = 0, Loop = 0 },
}
-- A buyer's bubble digits, drawn at one point: "DreamNum" the cells reserved for it (frames 0-4),
-- "DreamNum1" a slash and the items it wants (frames 0-4).
DreamNum = {
  Image = "dreamnum.png",
  SrcRect = { 0, 0, 160, 16 },
  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 },
}
DreamNum1 = {
  Image = "dreamnum.png",
  SrcRect = { 0, 16, 160, 32 },
  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 },
}
