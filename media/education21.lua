-- The tutorial steps of education21.lua and their hints: one hint per step, all on the parchment frame.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "Edu21_0", "Edu21_1", "Edu21_2", "Edu21_3" }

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

Edu21_0 = note("EDU21_0")
Edu21_1 = hint("EDU21_1")
Edu21_2 = hint("EDU21_2")
Edu21_3 = hint("EDU21_3")

-- Steps in order; type 0 ends on a click of its hint, any other type by the level's triggers.
Education = {
    { iGroup = 0, eventType = 0, hintName = "Edu21_0", hintPos = { 512, 384 }, startTime = 2.0, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu21_1", hintPos = { 254, 438 }, startTime = 0.5, lock = 0 },
    { iGroup = 1, eventType = 1, hintName = "Edu21_2", hintPos = { 760, 78 }, startTime = -1, lock = 0 },
    { iGroup = 1, eventType = 1, hintName = "Edu21_3", hintPos = { 398, 190 }, startTime = 0.3, lock = 0 },
}
