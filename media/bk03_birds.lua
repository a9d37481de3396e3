-- The two birds over the river valley: six wing-beat frames (drawn at half size) and the two paths
-- they fly across the sky, each starting and ending off the screen and looping.
-- Picture: tools/backgrounds.
Bird = { Image = "bk_birds.png", SrcRect = { 0, 48, 384, 96 },
  Animation = { FramesCols = 6, FramesRows = 1, Speed = 0, Loop = 0 } }
BirdPath1 = { Velocity = 80, Loop = 1, List2 = { { -60, 120 }, { 260, 80 }, { 520, 130 }, { 780, 100 }, { 1090, 140 } } }
BirdPath2 = { Velocity = 60, Loop = 1, List2 = { { 1090, 90 }, { 860, 60 }, { 600, 105 }, { 380, 70 }, { 140, 115 }, { -60, 90 } } }
