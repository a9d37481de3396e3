-- The tutorial steps of education4.lua and their hints: one hint per step, all on the parchment frame.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "Edu4_0", "Edu4_1", "Edu4_2", "Edu4_3" }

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

Edu4_0 = hint("EDU4_0")
Edu4_1 = hint("EDU4_1")
Edu4_2 = hint("EDU4_2")
Edu4_3 = hint("EDU4_3")

-- Steps in order; type 0 ends on a click of its hint, any other type by the level's triggers.
Education = {
    { iGroup = 0, eventType = 1, hintName = "Edu4_0", hintPos = { 905, 363 }, startTime = 1.0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu4_1", hintPos = { 460, 716 }, startTime = 0, lock = 0 },
    { iGroup = 0, eventType = 1, hintName = "Edu4_2", hintPos = { 460, 716 }, startTime = -1, lock = 0 },
    { iGroup = 0, eventType = 0, hintName = "Edu4_3", hintPos = { 905, 320 }, startTime = 0.5, lock = 0 },
}
