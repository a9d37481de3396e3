-- The main menu's evening scene: the porch on its hill (the sky left open), the slow clouds
-- behind it, and the hedge and grass edges drawn over everything but the buttons.
-- Pictures: tools/menu.
Background = { Image = "menu_background.png", SrcRect = { 0, 0, 1024, 768 }, Pos = { 0, 0 } }
Sky = {
    Image = "menu_sky.png", SrcRect = { 0, 0, 1024, 800 }, Pos = { 0, 0 },
    Animation = { FramesCols = 1, FramesRows = 2, Speed = 0.25, Loop = 1 },
}
LeftHide = { Image = "menu_hides.png", SrcRect = { 0, 0, 64, 256 }, Pos = { 0, 512 } }
RightHide = { Image = "menu_hides.png", SrcRect = { 128, 0, 192, 256 }, Pos = { 960, 512 } }
BottomLeftHide = { Image = "menu_hides.png", SrcRect = { 256, 200, 384, 256 }, Pos = { 0, 712 } }
BottomRightHide = { Image = "menu_hides.png", SrcRect = { 384, 200, 512, 256 }, Pos = { 896, 712 } }
