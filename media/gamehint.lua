-- The level objects' hints: a frame, an arrow corner and one line of text each.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "StorehouseHint", "FlagHint", "BuyTableRopeHint", "RopeHint1", "RopeHint2", "RopeHint3", "RopeHint4",
    "ShopHint", "ShopBoxHint", "WaterwellHint",
    -- The production buildings: a site's board, then each kind at its three levels.
    "BuyTableMillHint", "MillHint0", "MillHint1", "MillHint2",
    "BuyTableJuicerHint", "JuicerHint0", "JuicerHint1", "JuicerHint2",
    "BuyTableTomatoBHint", "TomatoBHint0", "TomatoBHint1", "TomatoBHint2",
    "BuyTableRoasterHint", "RoasterHint0", "RoasterHint1", "RoasterHint2",
    "BuyTableConfectioneryHint", "ConfectioneryHint0", "ConfectioneryHint1", "ConfectioneryHint2",
    "BuyTableBakeryHint", "BakeryHint0", "BakeryHint1", "BakeryHint2",
    "BuyTableOilBHint", "OilBHint0", "OilBHint1", "OilBHint2",
    "BuyTableSandwichBHint", "SandwichBHint0", "SandwichBHint1", "SandwichBHint2",
    "BuyTableDoughBHint", "DoughBHint0", "DoughBHint1", "DoughBHint2",
    "BuyTablePackingHint", "PackingHint0", "PackingHint1", "PackingHint2",
    "BuyTableFriedPotatoesHint", "FriedPotatoesHint0", "FriedPotatoesHint1", "FriedPotatoesHint2",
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

-- The production buildings.
BuyTableMillHint = hint("BUY_TABLE_MILL_HINT", 300)
MillHint0 = hint("MILL_HINT0", 320)
MillHint1 = hint("MILL_HINT1", 320)
MillHint2 = hint("MILL_HINT2", 320)
BuyTableJuicerHint = hint("BUY_TABLE_JUICER_HINT", 300)
JuicerHint0 = hint("JUICER_HINT0", 320)
JuicerHint1 = hint("JUICER_HINT1", 320)
JuicerHint2 = hint("JUICER_HINT2", 320)
BuyTableTomatoBHint = hint("BUY_TABLE_TOMATOB_HINT", 300)
TomatoBHint0 = hint("TOMATOB_HINT0", 320)
TomatoBHint1 = hint("TOMATOB_HINT1", 320)
TomatoBHint2 = hint("TOMATOB_HINT2", 320)
BuyTableRoasterHint = hint("BUY_TABLE_ROASTER_HINT", 300)
RoasterHint0 = hint("ROASTER_HINT0", 320)
RoasterHint1 = hint("ROASTER_HINT1", 320)
RoasterHint2 = hint("ROASTER_HINT2", 320)
BuyTableConfectioneryHint = hint("BUY_TABLE_CONFECTIONERY_HINT", 300)
ConfectioneryHint0 = hint("CONFECTIONERY_HINT0", 320)
ConfectioneryHint1 = hint("CONFECTIONERY_HINT1", 320)
ConfectioneryHint2 = hint("CONFECTIONERY_HINT2", 320)
BuyTableBakeryHint = hint("BUY_TABLE_BAKERY_HINT", 300)
BakeryHint0 = hint("BAKERY_HINT0", 320)
BakeryHint1 = hint("BAKERY_HINT1", 320)
BakeryHint2 = hint("BAKERY_HINT2", 320)
BuyTableOilBHint = hint("BUY_TABLE_OILB_HINT", 300)
OilBHint0 = hint("OILB_HINT0", 320)
OilBHint1 = hint("OILB_HINT1", 320)
OilBHint2 = hint("OILB_HINT2", 320)
BuyTableSandwichBHint = hint("BUY_TABLE_SANDWICHB_HINT", 300)
SandwichBHint0 = hint("SANDWICHB_HINT0", 320)
SandwichBHint1 = hint("SANDWICHB_HINT1", 320)
SandwichBHint2 = hint("SANDWICHB_HINT2", 320)
BuyTableDoughBHint = hint("BUY_TABLE_DOUGHB_HINT", 300)
DoughBHint0 = hint("DOUGHB_HINT0", 320)
DoughBHint1 = hint("DOUGHB_HINT1", 320)
DoughBHint2 = hint("DOUGHB_HINT2", 320)
BuyTablePackingHint = hint("BUY_TABLE_PACKING_HINT", 300)
PackingHint0 = hint("PACKING_HINT0", 320)
PackingHint1 = hint("PACKING_HINT1", 320)
PackingHint2 = hint("PACKING_HINT2", 320)
BuyTableFriedPotatoesHint = hint("BUY_TABLE_FRIEDPOTATOES_HINT", 300)
FriedPotatoesHint0 = hint("FRIEDPOTATOES_HINT0", 320)
FriedPotatoesHint1 = hint("FRIEDPOTATOES_HINT1", 320)
FriedPotatoesHint2 = hint("FRIEDPOTATOES_HINT2", 320)
GardenHint = hint("GARDEN_HINT", 280)
BuyTableGardenHint = hint("BUY_TABLE_GARDEN_HINT", 260)
