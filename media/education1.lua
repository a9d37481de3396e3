-- The tutorial steps of education1.lua and their hints: one hint per step, all on the parchment frame.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "Edu1_0", "Edu1_1", "Edu1_2", "Edu1_3", "Edu1_4", "Edu1_5", "Edu1_6", "Edu1_7" }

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

-- A note about the level as a whole points at nothing: no arrow.
local function note(caption)
    local t = hint(caption)
    t.isCornered = 0
    return t
end

Edu1_0 = note("EDU1_0")
Edu1_1 = hint("EDU1_1")
Edu1_2 = hint("EDU1_2")
Edu1_3 = hint("EDU1_3")
Edu1_4 = hint("EDU1_4")
Edu1_5 = hint("EDU1_5")
Edu1_6 = hint("EDU1_6")
Edu1_7 = hint("EDU1_7")

-- Steps in order; type 0 ends on a click of its hint, any other type by the level's triggers.
Education = {
    { iGroup = 0, eventType = 0, hintName = "Edu1_0", hintPos = { 512, 384 }, startTime = 1.0, lock = 1 },
    { iGroup = 0, eventType = 1, hintName = "Edu1_1", hintPos = { 200, 362 }, startTime = 0.5, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu1_2", hintPos = { 460, 716 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu1_3", hintPos = { 254, 438 }, startTime = -1, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu1_4", hintPos = { 416, 560 }, startTime = -1, lock = 1 },
    { iGroup = 0, eventType = 0, hintName = "Edu1_5", hintPos = { 640, 24 }, startTime = -1, lock = 1 },
    { iGroup = 1, eventType = 0, hintName = "Edu1_6", hintPos = { 300, 420 }, startTime = -1, lock = 0 },
    { iGroup = 1, eventType = 1, hintName = "Edu1_7", hintPos = { 358, 190 }, startTime = 0.3, lock = 0 },
}
