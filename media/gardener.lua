-- The stand-in gardener: six 32 x 56 frames, feet at (16, 55): standing, two walking steps,
-- bending to work, carrying with arms up, waiting. The thought bubble its dream is written in.
Gardener = { Image = "gardener.png", SrcRect = { 0, 0, 192, 56 },
             Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6, Speed = 0, Loop = 0 } }
GardenerBubble = { Image = "gardener.png", SrcRect = { 192, 0, 232, 36 } }
