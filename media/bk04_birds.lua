-- The two birds over the lakeside: six wing-beat frames (drawn at half size) and the two paths
-- they fly across the sky, each starting and ending off the screen and looping.
-- Picture: tools/backgrounds.
Bird = { Image = "bk_birds.png", SrcRect = { 0, 96, 384, 144 },
  Animation = { FramesCols = 6, FramesRows = 1, Speed = 0, Loop = 0 } }
BirdPath1 = { Velocity = 75, Loop = 1, List2 = { { 1090, 170 }, { 860, 120 }, { 640, 160 }, { 420, 110 }, { 180, 150 }, { -60, 120 } } }
BirdPath2 = { Velocity = 65, Loop = 1, List2 = { { -60, 70 }, { 240, 110 }, { 470, 75 }, { 720, 120 }, { 1090, 85 } } }
