-- The tutorial steps of education2.lua and their hints: one hint per step, all on the parchment frame.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "Edu2_0", "Edu2_1", "Edu2_2", "Edu2_3", "Edu2_4", "Edu2_5", "Edu2_6", "Edu2_7", "Edu2_8", "Edu2_9", "Edu2_10", "Edu2_11" }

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

Edu2_0 = hint("EDU2_0")
Edu2_1 = hint("EDU2_1")
Edu2_2 = hint("EDU2_2")
Edu2_3 = hint("EDU2_3")
Edu2_4 = hint("EDU2_4")
Edu2_5 = hint("EDU2_5")
Edu2_6 = hint("EDU2_6")
Edu2_7 = hint("EDU2_7")
Edu2_8 = hint("EDU2_8")
Edu2_9 = hint("EDU2_9")
Edu2_10 = hint("EDU2_10")
Edu2_11 = note("EDU2_11")

-- Steps in order; type 0 ends on a click of its hint, any other type by the level's triggers.
Education = {
    { iGroup = 0, eventType = 1, hintName = "Edu2_0", hintPos = { 200, 362 }, startTime = 1.0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_1", hintPos = { 460, 716 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_2", hintPos = { 200, 362 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_3", hintPos = { 340, 639 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_4", hintPos = { 460, 716 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu2_5", hintPos = { 640, 24 }, startTime = -1, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_6", hintPos = { 640, 24 }, startTime = 0.5, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu2_7", hintPos = { 460, 716 }, startTime = 0.5, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_8", hintPos = { 352, 330 }, startTime = -1, lock = 0 },
    -- Step 9 shows once water is coming and the well is not open; step 10 while the open well
    -- waits for its order.
    { iGroup = 0, eventType = 1, hintName = "Edu2_10", hintPos = { 288, 330 }, startTime = -1, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu2_9", hintPos = { 460, 716 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu2_11", hintPos = { 512, 384 }, startTime = 0.5, lock = 0 },
}
