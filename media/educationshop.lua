-- The tutorial steps of educationshop.lua and their hints: one hint per step, all on the parchment frame.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "EduShop_0", "EduShop_1", "EduShop_2" }

local windowStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 300, 56 },
                      AngleScrSize = { 12, 12 } }

local function hint(caption)
    return {
        windowStyle = windowStyle,
        pos = { 0, 0 },
        data = {
            delay = 0.3,
            { dataType = "text", name = "text", Font = "font01.fnt", Caption = caption,
              TextArea = { 14, 8, 286, 48 }, HAlign = "center", VAlign = "center",
              Colour = { 0.3, 0.2, 0.1, 1 } },
        },
    }
end

-- A tip about what the next level needs, over the line the shop fills with the stars still
-- missing for it ("starsMissing"); while the stars pay for it that line shows its own caption.
local neededStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 300, 112 },
                      AngleScrSize = { 12, 12 } }
local function needed(caption, starsCaption)
    local t = hint(caption)
    t.windowStyle = neededStyle
    t.data[1].TextArea = { 14, 8, 286, 40 }
    t.data[2] = { dataType = "text", name = "starsMissing", Font = "font01.fnt", Caption = starsCaption,
                  TextArea = { 14, 44, 286, 104 }, HAlign = "center", VAlign = "center",
                  Colour = { 0.3, 0.2, 0.1, 1 } }
    return t
end


-- A note about the shop as a whole points at nothing: no arrow.
local function note(caption)
    local t = hint(caption)
    t.isCornered = 0
    return t
end

EduShop_0 = note("EDUSHOP_0")
EduShop_1 = needed("EDUSHOP_1", "EDUSHOP_1_BUY")
EduShop_2 = hint("EDUSHOP_2")

-- Steps in order; type 0 ends on a click of its hint, any other type by the level's triggers.
Education = {
    { iGroup = 0, eventType = 0, hintName = "EduShop_0", hintPos = { 512, 384 }, startTime = 0.5, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "EduShop_1", hintPos = { 709, 500 }, startTime = 0.3, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "EduShop_2", hintPos = { 512, 600 }, startTime = 0.3, lock = 0 },
}
