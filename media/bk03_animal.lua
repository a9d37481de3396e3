-- The river valley's animals: { x, y, sprite table, pause in seconds, scale, visible, alpha }.
-- Ducks paddle on the pond and the heron fishes at its edge without end; the frogs jump out of
-- the water now and then. Picture: tools/backgrounds (frames of 48 x 40).
duck = { Image = "bk03_animals.png", SrcRect = { 0, 0, 192, 40 }, Animation = { FramesCols = 4, Loop = 1 } }
-- Mostly standing, now and then the head goes down to fish.
heron = { Image = "bk03_animals.png", SrcRect = { 0, 40, 144, 80 },
  Animation = { Loop = 1, FramesList = {
    { 0, 40, 48, 80 }, { 0, 40, 48, 80 }, { 0, 40, 48, 80 }, { 0, 40, 48, 80 }, { 0, 40, 48, 80 },
    { 0, 40, 48, 80 }, { 0, 40, 48, 80 }, { 0, 40, 48, 80 }, { 48, 40, 96, 80 }, { 96, 40, 144, 80 },
    { 96, 40, 144, 80 }, { 48, 40, 96, 80 } } } }
frog = { Image = "bk03_animals.png", SrcRect = { 0, 80, 288, 120 }, Animation = { FramesCols = 6, Loop = 0 } }

AllObjects = {
  { 420, 600, "duck", 0, 1 },
  { 470, 618, "duck", 0, 0.8 },
  { 700, 650, "duck", 0, 0.9 },
  { 880, 575, "heron", 0, 1.2 },
  { 230, 640, "frog", 4, 0.8 },
  { 610, 690, "frog", 6, 0.8 },
}
