-- The map's animals: { x, y, sprite table, pause in seconds, scale, visible, alpha }.
-- 0-2 graze where the rock pile stands until it is cleared; 6-8 keep by the windmill until
-- it is built.
sheep = { Image = "map_animals.png", SrcRect = { 0, 0, 192, 32 }, Animation = { FramesCols = 4, Loop = 1 } }
hen = { Image = "map_animals.png", SrcRect = { 0, 32, 192, 64 }, Animation = { FramesCols = 4, Loop = 1 } }
dog = { Image = "map_animals.png", SrcRect = { 0, 64, 192, 96 }, Animation = { FramesCols = 4 } }

AllObjects = {
  { 790, 330, "sheep", 0, 1 },
  { 830, 350, "sheep", 0, 1 },
  { 810, 310, "hen", 0, 1 },
  { 300, 560, "sheep", 0, 1 },
  { 585, 360, "hen", 0, 1 },
  { 660, 700, "dog", 4, 1 },
  { 470, 386, "hen", 0, 1 },
  { 520, 410, "sheep", 0, 1 },
  { 600, 405, "dog", 3, 1 },
}
