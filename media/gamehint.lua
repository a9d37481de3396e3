-- The level objects' hints: a frame, an arrow corner and one line of text each.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "StorehouseHint", "FlagHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
    "ShopHint", "ShopBoxHint", "WaterwellHint",
    "GardenHint", "BuyTableGardenHint" }

local function hint(caption, width)
    return {
        windowStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { width, 44 },
                        AngleScrSize = { 8, 8 } },
        pos = { 0, 0 },
        data = {
            delay = 0.5,
            { dataType = "text", name = "text", Font = "font01.fnt", Caption = caption,
              TextArea = { 10, 6, width - 10, 38 }, HAlign = "center", VAlign = "center",
              Colour = { 0.3, 0.2, 0.1, 1 } },
        },
    }
end

StorehouseHint = hint("STOREHOUSE_HINT", 280)
FlagHint = hint("FLAG_HINT", 240)
BuyTableRopeHint = hint("BUY_TABLE_ROPE_HINT", 260)
RopeHint1 = hint("ROPE_HINT1", 240)
RopeHint2 = hint("ROPE_HINT2", 200)
RopeHint3 = hint("ROPE_HINT3", 200)
RopeHint4 = hint("ROPE_HINT4", 160)
ShopHint = hint("SHOP_HINT", 260)
ShopBoxHint = hint("SHOP_BOX_HINT", 280)
WaterwellHint = hint("WATERWELL_HINT", 260)
GardenHint = hint("GARDEN_HINT", 280)
BuyTableGardenHint = hint("BUY_TABLE_GARDEN_HINT", 260)
