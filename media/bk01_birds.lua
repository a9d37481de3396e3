-- The two birds over the spring meadow: six wing-beat frames (drawn at half size) and the two paths
-- they fly across the sky, each starting and ending off the screen and looping.
-- Picture: tools/backgrounds.
Bird = { Image = "bk_birds.png", SrcRect = { 0, 0, 384, 48 },
  Animation = { FramesCols = 6, FramesRows = 1, Speed = 0, Loop = 0 } }
BirdPath1 = { Velocity = 90, Loop = 1, List2 = { { -60, 150 }, { 200, 110 }, { 450, 135 }, { 700, 90 }, { 900, 120 }, { 1090, 80 } } }
BirdPath2 = { Velocity = 70, Loop = 1, List2 = { { 1090, 60 }, { 820, 95 }, { 560, 70 }, { 330, 120 }, { 120, 85 }, { -60, 110 } } }
