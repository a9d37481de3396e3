-- The level objects' hints: the parchment frame with its arrow corner and a text each.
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

-- Every hint shares one window: the sheet's 12-pixel corners, the rest tiled; room for five lines
-- (what the object does, what it makes, what a click does).
local windowStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 380, 104 },
                      AngleScrSize = { 12, 12 } }

local function hint(caption)
    return {
        windowStyle = windowStyle,
        pos = { 0, 0 },
        data = {
            delay = 2,
            { dataType = "text", name = "text", Font = "font01.fnt", Caption = caption,
              TextArea = { 14, 8, 366, 96 }, HAlign = "center", VAlign = "center",
              Colour = { 0.3, 0.2, 0.1, 1 } },
        },
    }
end

StorehouseHint = hint("STOREHOUSE_HINT")
FlagHint = hint("FLAG_HINT")
BuyTableRopeHint = hint("BUY_TABLE_ROPE_HINT")
RopeHint1 = hint("ROPE_HINT1")
RopeHint2 = hint("ROPE_HINT2")
RopeHint3 = hint("ROPE_HINT3")
RopeHint4 = hint("ROPE_HINT4")
ShopHint = hint("SHOP_HINT")
ShopBoxHint = hint("SHOP_BOX_HINT")
WaterwellHint = hint("WATERWELL_HINT")

-- The production buildings.
BuyTableMillHint = hint("BUY_TABLE_MILL_HINT")
MillHint0 = hint("MILL_HINT0")
MillHint1 = hint("MILL_HINT1")
MillHint2 = hint("MILL_HINT2")
BuyTableJuicerHint = hint("BUY_TABLE_JUICER_HINT")
JuicerHint0 = hint("JUICER_HINT0")
JuicerHint1 = hint("JUICER_HINT1")
JuicerHint2 = hint("JUICER_HINT2")
BuyTableTomatoBHint = hint("BUY_TABLE_TOMATOB_HINT")
TomatoBHint0 = hint("TOMATOB_HINT0")
TomatoBHint1 = hint("TOMATOB_HINT1")
TomatoBHint2 = hint("TOMATOB_HINT2")
BuyTableRoasterHint = hint("BUY_TABLE_ROASTER_HINT")
RoasterHint0 = hint("ROASTER_HINT0")
RoasterHint1 = hint("ROASTER_HINT1")
RoasterHint2 = hint("ROASTER_HINT2")
BuyTableConfectioneryHint = hint("BUY_TABLE_CONFECTIONERY_HINT")
ConfectioneryHint0 = hint("CONFECTIONERY_HINT0")
ConfectioneryHint1 = hint("CONFECTIONERY_HINT1")
ConfectioneryHint2 = hint("CONFECTIONERY_HINT2")
BuyTableBakeryHint = hint("BUY_TABLE_BAKERY_HINT")
BakeryHint0 = hint("BAKERY_HINT0")
BakeryHint1 = hint("BAKERY_HINT1")
BakeryHint2 = hint("BAKERY_HINT2")
BuyTableOilBHint = hint("BUY_TABLE_OILB_HINT")
OilBHint0 = hint("OILB_HINT0")
OilBHint1 = hint("OILB_HINT1")
OilBHint2 = hint("OILB_HINT2")
BuyTableSandwichBHint = hint("BUY_TABLE_SANDWICHB_HINT")
SandwichBHint0 = hint("SANDWICHB_HINT0")
SandwichBHint1 = hint("SANDWICHB_HINT1")
SandwichBHint2 = hint("SANDWICHB_HINT2")
BuyTableDoughBHint = hint("BUY_TABLE_DOUGHB_HINT")
DoughBHint0 = hint("DOUGHB_HINT0")
DoughBHint1 = hint("DOUGHB_HINT1")
DoughBHint2 = hint("DOUGHB_HINT2")
BuyTablePackingHint = hint("BUY_TABLE_PACKING_HINT")
PackingHint0 = hint("PACKING_HINT0")
PackingHint1 = hint("PACKING_HINT1")
PackingHint2 = hint("PACKING_HINT2")
BuyTableFriedPotatoesHint = hint("BUY_TABLE_FRIEDPOTATOES_HINT")
FriedPotatoesHint0 = hint("FRIEDPOTATOES_HINT0")
FriedPotatoesHint1 = hint("FRIEDPOTATOES_HINT1")
FriedPotatoesHint2 = hint("FRIEDPOTATOES_HINT2")
GardenHint = hint("GARDEN_HINT")
BuyTableGardenHint = hint("BUY_TABLE_GARDEN_HINT")
