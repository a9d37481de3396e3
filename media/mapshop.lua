-- The map shop's data, and the icons the HUD shows for the selected object.
-- "icons": 69 frames of 110 x 80 in rows of 11: 0-2 gardener, 3-5 boy, 6-8 fairy, 9-11 shop box,
-- 12-15 storehouse, 16-48 the eleven production buildings (three levels each), 49-53 garden bed,
-- 54-58 shop, 59-61 well, 62 rope, 63 and 64 stairs, 65 teleport, 66-68 the thieves' cage.
-- Levels show as pips.
local iconFrames = {}
for i = 0, 68 do
    local x = (i % 11) * 110
    local y = math.floor(i / 11) * 80
    iconFrames[#iconFrames + 1] = { x, y, x + 110, y + 80 }
end

icons = {
    Image = "hud_icons.png",
    SrcRect = { 0, 0, 1210, 560 },
    Animation = { FramesList = iconFrames, Speed = 0, Loop = 0 },
}

-- Where a map hint draws an upgrade's icon, beside its own place in the hint; one per icon.
mapHintDeltas = {}
for i = 0, 68 do
    mapHintDeltas[#mapHintDeltas + 1] = { 0, 0 }
end

-- The slot frame: 0 too dear, 1 on sale, 2 complete.
mounts = {
    Image = "mapshop_mounts.png",
    SrcRect = { 0, 0, 450, 116 },
    Animation = { FramesCols = 3, FramesRows = 1, Speed = 0, Loop = 0 },
}

-- Point marks: 0 and 1 greyed (empty, bought), 2 and 3 lit.
dots = {
    Image = "mapshop_dots.png",
    SrcRect = { 0, 0, 40, 10 },
    Animation = { FramesCols = 4, FramesRows = 1, Speed = 0, Loop = 0 },
}

-- The price plate: 0 greyed, 1 lit.
stars = {
    Image = "mapshop_stars.png",
    SrcRect = { 0, 0, 260, 26 },
    Animation = { FramesCols = 2, FramesRows = 1, Speed = 0, Loop = 0 },
}

background = { Image = "mapshop_background.png", SrcRect = { 0, 0, 1024, 768 } }
check = { Image = "mapshop_check.png", SrcRect = { 0, 0, 30, 24 } }

-- What the rope's caption says by its level.
RopeText = "SHOP_ROPE"
RopeLadderText = "SHOP_ROPE_LADDER"
WoodenLadderText = "SHOP_WOODEN_LADDER"
TeleportText = "SHOP_TELEPORT"

-- The slots in shop order (the price codes of MapShopGui's table). Six a row, 153 x 154 apart;
-- the rope and the cage stand at the right of the last row, beside the purse.
local slots = {
    { "Gardener", 0, 3 }, { "Storehouse", 12, 4 }, { "ShopBox", 9, 3 }, { "Shop", 54, 5 },
    { "ShopBox2", 9, 3 }, { "OilB", 19, 3 }, { "Boy", 3, 3 }, { "Juicer", 25, 3 },
    { "TomatoB", 31, 3 }, { "Mill", 16, 3 }, { "Bakery", 34, 3 }, { "Packing", 22, 3 },
    { "Fairy", 6, 3 }, { "DoughB", 46, 3 }, { "Confectionery", 28, 3 }, { "FriedPotatoes", 43, 3 },
    { "Roaster", 37, 3 }, { "SandwichB", 40, 3 }, { "Garden", 49, 5 }, { "Waterwell", 59, 3 },
    { "Rope", 62, 4 }, { "Cage", 66, 3 },
}

local function slotPos(k)
    local column = k % 6
    local row = math.floor(k / 6)
    if k >= 20 then
        column = column + 2
    end
    return { 20 + 153 * column, 20 + 154 * row }
end

MapShopData = {}
for k, slot in ipairs(slots) do
    MapShopData[k] = { Name = slot[1], Pos = slotPos(k - 1), Index = slot[2], MaxPoints = slot[3] }
end

-- The shop's controls: the 22 price buttons first (button0 .. button21, in slot order), the
-- slots' names (CAPTION_1 .. CAPTION_22), the purse and the way back to the map.
local function text(area, colour)
    return { Font = "font01.fnt", TextArea = area, HAlign = "right", VAlign = "center", Colour = colour }
end

gui = { Pos = { 0, 0 } }
for k = 0, 21 do
    local pos = slotPos(k)
    local area = { 28, 0, 122, 26 }
    gui[#gui + 1] = {
        Type = "button", Name = "button" .. k, Image = "mapshop_price_button.png", Pos = { pos[1] + 10, pos[2] + 113 },
        Normal = { 0, 0, 130, 26 }, Over = { 0, 26, 130, 52 }, Pressed = { 0, 52, 130, 78 }, Disabled = { 0, 78, 130, 104 },
        Caption = "MAP_SHOP_PRICE",
        TextNormal = text(area, { 0.25, 0.15, 0.05, 1 }),
        TextOver = text(area, { 0.45, 0.1, 0.0, 1 }),
        TextPressed = text({ 28, 2, 122, 28 }, { 0.45, 0.1, 0.0, 1 }),
        TextDisabled = text(area, { 0.45, 0.42, 0.4, 1 }),
    }
end
for k = 0, 21 do
    local pos = slotPos(k)
    gui[#gui + 1] = {
        Type = "text", Name = "CAPTION_" .. (k + 1), Font = "font01.fnt", Caption = "SHOP_" .. string.upper(slots[k + 1][1]),
        TextArea = { pos[1] + 4, pos[2] + 1, pos[1] + 146, pos[2] + 17 }, HAlign = "center", VAlign = "center",
        Colour = { 0.25, 0.15, 0.05, 1 },
    }
end
gui[#gui + 1] = {
    Type = "text", Name = "MAP_SHOP_PURSE", Font = "font01.fnt", Caption = "MAP_SHOP_PURSE",
    TextArea = { 346, 520, 500, 560 }, HAlign = "left", VAlign = "center", Colour = { 0.3, 0.2, 0.08, 1 },
}
gui[#gui + 1] = {
    Type = "text", Name = "MAP_SHOP_MONEY", Font = "font02.fnt", TextArea = { 470, 516, 606, 564 },
    HAlign = "right", VAlign = "center", Colour = { 0.55, 0.35, 0.02, 1 },
}
gui[#gui + 1] = {
    Type = "button", Name = "MAP_SHOP_OK", Image = "window_buttons.png", Pos = { 430, 590 },
    Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 }, Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
    Caption = "MAP_SHOP_OK",
    TextNormal = { Font = "font01.fnt", TextArea = { 0, 0, 128, 40 }, HAlign = "center", VAlign = "center", Colour = { 1, 1, 1, 1 } },
    TextOver = { Font = "font01.fnt", TextArea = { 0, 0, 128, 40 }, HAlign = "center", VAlign = "center", Colour = { 1, 1, 0.7, 1 } },
    TextPressed = { Font = "font01.fnt", TextArea = { 0, 2, 128, 42 }, HAlign = "center", VAlign = "center", Colour = { 0.9, 0.9, 0.6, 1 } },
    TextDisabled = { Font = "font01.fnt", TextArea = { 0, 0, 128, 40 }, HAlign = "center", VAlign = "center", Colour = { 0.7, 0.7, 0.7, 1 } },
}
