-- The seeds in a freshly sown spot, one frame per crop: carrot, tomato, potato (a seed potato,
-- which the bed mirrors), sunflower, wheat. 40 x 20, drawn about their middle.
Seeds = { Image = "seeds.png", Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 } }
