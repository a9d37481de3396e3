-- The world map's hints: the start hint, a level's number, best time and holder, the upgrades a
-- level needs (icon, title, level bar and a check once bought), the shop's first hint and one
-- hint per shop slot and point. The upgrade titles, the check and the bars are the map's too.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

local ink = { 0.3, 0.2, 0.1, 1 }

local function style(w, h)
    return { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { w, h }, AngleScrSize = { 12, 12 } }
end

local function text(name, caption, area, halign)
    return { dataType = "text", name = name, Font = "font01.fnt", Caption = caption, TextArea = area,
             HAlign = halign or "left", VAlign = "center", Colour = ink }
end

local function image(name, file, rect, pos)
    return { dataType = "image", name = name, Image = file, SrcRect = rect, Pos = pos }
end

-- A plain hint of one text.
local function simple(caption, w, h)
    return {
        windowStyle = style(w, h),
        pos = { 0, 0 },
        data = { delay = 2, text("text", caption, { 14, 8, w - 14, h - 8 }, "center") },
    }
end

-- A text over the line the map or the shop fills when the stars do not pay for what the hint is
-- about ("starsMissing"); while they do, that line shows its own caption.
local function withStars(caption, starsCaption, w, h)
    local hint = simple(caption, w, h + 64)
    hint.data[1].TextArea = { 14, 8, w - 14, h - 8 }
    hint.data[2] = text("starsMissing", starsCaption, { 14, h - 4, w - 14, h + 56 }, "center")
    return hint
end

-- The level's lines; with n requirements a block of icon, title, bar and check for each, and
-- for the next level's requirement hint (`stars`) the line on what the stars lack. The hint is
-- narrow enough that, opened beside the lower stones left of the middle, it stops short of the
-- Shop and Menu buttons (x 800), and short enough that, opened below the stones right of the
-- middle, it ends above them (y 590).
local function levelHint(n, stars)
    local w = 280
    local h = 56 + 82 * n + (stars and 48 or 4)
    local data = {
        delay = 2,
        text("levelCaption", "MAP_HINT_LEVEL", { 14, 8, 110, 30 }),
        text("levelNum", "MAP_HINT_LEVEL", { 70, 8, 130, 30 }),
        text("bestTimeCaption", "MAP_HINT_BEST_TIME", { 14, 32, 110, 54 }),
        text("bestTimeValue", "MAP_HINT_NO_TIME", { 110, 32, 170, 54 }),
        text("bestTimeUserName", "MAP_HINT_NOBODY", { 170, 32, w - 12, 54 }),
    }
    for k = 1, n do
        local y = 56 + 82 * (k - 1)
        data[#data + 1] = image("stuff" .. k, "hud_icons.png", { 0, 0, 110, 80 }, { 10, y })
        data[#data + 1] = text("stuffname" .. k, "ops", { 120, y, w - 10, y + 26 })
        data[#data + 1] = image("upgradeRect" .. k, "mapshop_hint_bars.png", { 0, 0, 150, 20 }, { 120, y + 30 })
        data[#data + 1] = image("stuffMark" .. k, "mapshop_check.png", { 0, 0, 30, 24 }, { 240, y + 54 })
    end
    if stars then
        local y = 56 + 82 * n
        data[#data + 1] = text("starsMissing", "MAP_HINT_STARS_ENOUGH", { 14, y, w - 14, y + 44 }, "center")
    end
    return { windowStyle = style(w, h), pos = { 0, 0 }, data = data }
end

StartGameHint = simple("MAP_START_HINT", 260, 56)
NormalMapHint = levelHint(0)
BuyStuffMapHint1 = levelHint(1)
BuyStuffMapHint2 = levelHint(2)
BuyStuffMapHintCross1 = levelHint(1, true)
BuyStuffMapHintCross2 = levelHint(2, true)
_shintEdu_1 = withStars("MAP_SHOP_EDU_HINT", "MAP_SHOP_EDU_STARS_ENOUGH", 300, 56)

HintList = { "StartGameHint", "NormalMapHint", "BuyStuffMapHint1", "BuyStuffMapHint2", "BuyStuffMapHintCross1",
    "BuyStuffMapHintCross2", "_shintEdu_1" }

-- One hint per shop slot and point it can still buy: "Hint" .. name .. points, the rope by its
-- own names; under the slot's text, how to buy it or how many stars are missing.
local slotHints = {
    { "Gardener", 3 }, { "Storehouse", 4 }, { "ShopBox", 3 }, { "Shop", 5 }, { "OilB", 3 }, { "Boy", 3 },
    { "Juicer", 3 }, { "TomatoB", 3 }, { "Mill", 3 }, { "Bakery", 3 }, { "Packing", 3 }, { "Fairy", 3 },
    { "DoughB", 3 }, { "Confectionery", 3 }, { "FriedPotatoes", 3 }, { "Roaster", 3 }, { "SandwichB", 3 },
    { "Garden", 5 }, { "Waterwell", 3 }, { "Cage", 3 },
}
for _, slot in ipairs(slotHints) do
    for p = 0, slot[2] - 1 do
        local name = "Hint" .. slot[1] .. p
        _G[name] = withStars("SHOP_HINT_" .. string.upper(slot[1]) .. p, "SHOP_HINT_BUY", 300, 56)
        HintList[#HintList + 1] = name
    end
end
for p = 0, 3 do
    local name = "RopeUpgradeHint" .. p
    _G[name] = withStars("SHOP_HINT_ROPE" .. p, "SHOP_HINT_BUY", 300, 56)
    HintList[#HintList + 1] = name
end

-- Upgrade titles by the map's title index: 0-19 as the shop's slots, 20-23 the rope, rope
-- ladder, wooden ladder and teleport, 24 the cage.
mapHintTitles = {
    "MAP_TITLE_GARDENER", "MAP_TITLE_BOY", "MAP_TITLE_FAIRY", "MAP_TITLE_SHOPBOX", "MAP_TITLE_SHOPBOX2",
    "MAP_TITLE_STOREHOUSE", "MAP_TITLE_MILL", "MAP_TITLE_OILB", "MAP_TITLE_PACKING", "MAP_TITLE_JUICER",
    "MAP_TITLE_CONFECTIONERY", "MAP_TITLE_TOMATOB", "MAP_TITLE_BAKERY", "MAP_TITLE_ROASTER", "MAP_TITLE_SANDWICHB",
    "MAP_TITLE_FRIEDPOTATOES", "MAP_TITLE_DOUGHB", "MAP_TITLE_GARDEN", "MAP_TITLE_SHOP", "MAP_TITLE_WATERWELL",
    "MAP_TITLE_ROPE", "MAP_TITLE_ROPE_LADDER", "MAP_TITLE_WOODEN_LADDER", "MAP_TITLE_TELEPORT", "MAP_TITLE_CAGE",
}

-- The check of a met requirement, on mapshop_check.png.
StuffMarkRect = { 0, 0, 30, 24 }

-- The level bars of mapshop_hint_bars.png: one list per number of levels an upgrade has, one bar per
-- level needed (its first cells lit).
local function bars(levels, row)
    local list = {}
    for u = 0, levels - 1 do
        list[#list + 1] = { 0, (row * 5 + u) * 20, 150, (row * 5 + u) * 20 + 20 }
    end
    return { maxUpgrades = levels, data = list }
end
HintUpgradeRects = { bars(3, 0), bars(4, 1), bars(5, 2) }
