-- The girl in a straw hat by the porch. Skirt, apron and body are 4 x 4 vertex meshes that the
-- menu sways; the bow in her hair sways like the leaves. Pictures: tools/menu.
Skirt = { Image = "menu_girl.png", NumsCell = { 4, 4 }, MeshSize = { 128, 128 }, SrcRect = { 0, 0, 128, 128 }, Pos = { 236, 454 } }
Apron = { Image = "menu_girl.png", NumsCell = { 4, 4 }, MeshSize = { 96, 112 }, SrcRect = { 128, 0, 224, 112 }, Pos = { 252, 458 } }
Body = { Image = "menu_girl.png", NumsCell = { 4, 4 }, MeshSize = { 96, 128 }, SrcRect = { 224, 0, 320, 128 }, Pos = { 252, 360 } }
Head = { Image = "menu_girl.png", SrcRect = { 320, 0, 416, 112 }, Pos = { 252, 272 } }
Tail1 = { Image = "menu_girl.png", SrcRect = { 0, 128, 32, 224 }, Pos = { 250, 330 } }
Tail2 = { Image = "menu_girl.png", SrcRect = { 32, 128, 64, 224 }, Pos = { 318, 330 } }
Flower = { Image = "menu_girl.png", SrcRect = { 64, 128, 96, 160 }, Pos = { 300, 300 } }
Eyes = {
    Image = "menu_girl.png", SrcRect = { 96, 128, 240, 144 }, Pos = { 276, 330 },
    Animation = { FramesCols = 3, FramesRows = 1, Speed = 0, Loop = 0 },
}
HairPap = {
    Image = "menu_girl.png", SrcRect = { 416, 0, 464, 32 }, Velocity = 0.05,
    SrcRectList = { { 416, 0, 464, 32, 24, 16 } },
    LeavesList = { { 326, 284, 0.2, 1, 0, 1, 1, 1, 1 } },
}
