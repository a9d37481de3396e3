-- The level loading screen: three scenes made of these pictures. The fence and the ground are
-- revealed from the left as the load goes on.
Background = { Image = "level_load_bg.jpg", Pos = { 0, 0 } }
BackgroundFence = { Image = "level_load_bgfence.png", Pos = { 0, 470 } }
Fence = { Image = "level_load_fence.png", Pos = { 0, 540 } }
Ground = { Image = "level_load_ground.png", Pos = { 0, 628 } }
Fairy = { Image = "level_load_fairy.png", Pos = { 600, 300 } }
Gardener = { Image = "level_load_gardener.png", Pos = { 720, 450 } }
Girl = { Image = "level_load_girl.png", Pos = { 300, 480 } }
Boy = { Image = "level_load_boy.png", Pos = { 420, 480 } }
