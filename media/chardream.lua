-- The characters' thought bubbles, 64 x 56 each in an 8 x 5 sheet (tools/characters). Frames
-- 0-5 and 9-21: a buyer's wish, one goods each (0 carrot, 1 tomato, 2 potato, 3 wheat, 4 flour,
-- 5 loaf, 9 cake, 10 dough, 11 egg, 12 sugar, 13 fried potatoes, 14 tomato sauce, 15 sunflower,
-- 16 juice, 17 roasted nuts, 18 oil, 19 packed potatoes, 20 sandwich, 21 nuts); 6: angry,
-- leaving; 7: the storehouse is full; 8: a bed wants water no well has; 22-32: the goods a
-- production building's worker waits for (the oil press 22, tomato 23, juicer 24, mill 25,
-- bakery 26, packing 27, sandwich 28, fried potatoes 29, roaster 30, confectionery 31, dough 32);
-- 33: nothing reachable to do; 34: the princess's idle heart; 35-37: a buyer's refusal of climb
-- limits 1, 2 and 3 (a rope, a rope ladder, a ladder with a rope, crossed out).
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
