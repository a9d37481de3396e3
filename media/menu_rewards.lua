-- The rewards of the menu's scene, one per achievement (Key = its id): the picture's frame of
-- "Rewards", where it is drawn, the mouse's rectangle, and the three effects (defaults:
-- menu_small_add, menu_small_select, shine1). Pictures: tools/menu.
Rewards = {
    Image = "menu_rewards.png", SrcRect = { 0, 0, 320, 192 },
    Animation = { FramesCols = 5, FramesRows = 3, Speed = 0, Loop = 0 },
}
items = {
    { Key = 0, NFrame = 0, Pos = { 60, 600 }, HitRect = { 68, 608, 116, 660 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- scarecrow
    { Key = 1, NFrame = 1, Pos = { 150, 640 }, HitRect = { 158, 648, 206, 700 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- beehive
    { Key = 2, NFrame = 2, Pos = { 470, 300 }, HitRect = { 478, 308, 526, 360 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- birdhouse
    { Key = 3, NFrame = 3, Pos = { 560, 600 }, HitRect = { 568, 608, 616, 660 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- pumpkins
    { Key = 4, NFrame = 4, Pos = { 700, 180 }, HitRect = { 708, 188, 756, 240 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- weather vane
    { Key = 5, NFrame = 5, Pos = { 820, 600 }, HitRect = { 828, 608, 876, 660 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- cart
    { Key = 6, NFrame = 6, Pos = { 380, 650 }, HitRect = { 388, 658, 436, 710 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- goose
    { Key = 7, NFrame = 7, Pos = { 180, 500 }, HitRect = { 188, 508, 236, 560 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- pie
    { Key = 8, NFrame = 8, Pos = { 640, 640 }, HitRect = { 648, 648, 696, 700 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- scythe
    { Key = 9, NFrame = 9, Pos = { 880, 480 }, HitRect = { 888, 488, 936, 540 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- well bucket
    { Key = 10, NFrame = 10, Pos = { 30, 420 }, HitRect = { 38, 428, 86, 480 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- sunflower
    { Key = 11, NFrame = 11, Pos = { 720, 560 }, HitRect = { 728, 568, 776, 620 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- lamb
    { Key = 12, NFrame = 12, Pos = { 260, 640 }, HitRect = { 268, 648, 316, 700 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- cheese
    { Key = 13, NFrame = 13, Pos = { 500, 660 }, HitRect = { 508, 668, 556, 720 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- harvest sheaf
    { Key = 14, NFrame = 14, Pos = { 620, 120 }, HitRect = { 628, 128, 676, 180 }, TimeEffect = 1.5707964,
      particleNameAdd = "menu_small_add", particleNameSelect = "menu_small_select", particleNameShine = "shine1" }, -- golden rooster
}
