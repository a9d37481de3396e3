-- Animated sprites and paths of the animation demonstration, one table per case.

-- A dot circling its ring: the top row of the sheet cut into four frames, looping.
sheetloop = { Image = "anim_sheet.png", Pos = { 40, 40 }, SrcRect = { 0, 0, 256, 64 },
  Animation = { FramesCols = 4, FramesRows = 1, Speed = 6, Loop = 1 } }

-- A bar filling up once, from an explicit frame list, then resting on its last frame.
sheetonce = { Image = "anim_sheet.png", Pos = { 120, 40 },
  Animation = { Speed = 2, Loop = 0, FramesList = {
    { 0, 64, 64, 128 }, { 64, 64, 128, 128 }, { 128, 64, 192, 128 }, { 192, 64, 256, 128 } } } }

-- Draw tracks: {x, y, scaleX, scaleY, angle, centreX, centreY, time}.
-- Type 0 runs once and parks on its last key.
trackstop = { Image = "anim_sheet.png", SrcRect = { 0, 0, 64, 64 },
  DrawEx = { Type = 0,
    { 240, 72, 0.5, 0.5, 0, 0, 0, 0 },
    { 330, 72, 1, 1, 3.1416, 0, 0, 1.5 },
    { 420, 72, 0.75, 0.75, 6.2832, 0, 0, 3 } } }

-- Type 1 starts over at the end.
trackloop = { Image = "anim_sheet.png", SrcRect = { 64, 0, 128, 64 },
  DrawEx = { Type = 1,
    { 500, 72, 1, 1, 0, 0, 0, 0 },
    { 580, 40, 1, 1, 1.57, 0, 0, 1 },
    { 660, 72, 1, 1, 3.14, 0, 0, 2 },
    { 500, 72, 1, 1, 0, 0, 0, 3 } } }

-- {x, y, width, height, time}: grows and stops.
trackscale = { Image = "anim_sheet.png", SrcRect = { 128, 0, 192, 64 },
  DrawScale = { { 720, 40, 16, 16, 0 }, { 720, 40, 64, 64, 2 } } }

-- {x, y, clip left, top, right, bottom, time}: slides under a fixed window, looping.
trackclip = { Image = "anim_sheet.png", SrcRect = { 0, 0, 256, 64 },
  DrawClip = { Type = 1,
    { 800, 40, 830, 40, 894, 104, 0 },
    { 640, 40, 830, 40, 894, 104, 4 } } }

-- Water: three copies of the strip side by side, the texture coordinates scrolling.
water = { Image = "anim_water.png", Pos = { 40, 200 }, SrcRect = { 0, 0, 384, 32 },
  MoveUV = { 0.25, 0 } }

-- The marker the paths carry.
marker = { Image = "anim_sheet.png", SrcRect = { 0, 0, 64, 64 }, Colour = { 1, 1, 0.4, 1 } }

-- A closed path flown for ever, and an open one flown once.
pathloop = { Velocity = 120, Loop = 1,
  List2 = { { 480, 180 }, { 600, 180 }, { 640, 240 }, { 540, 270 }, { 480, 180 } } }
pathstop = { Velocity = 60, Loop = 0,
  List2 = { { 700, 180 }, { 820, 200 }, { 900, 260 } } }

-- The keys, written out; the first line alone names the page key.
keys = { Image = "anim_keys.png", Pos = { 600, 690 }, SrcRect = { 0, 0, 512, 64 } }
