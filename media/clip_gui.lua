-- The clip player's controls: the skip button at the lower right, over every clip.
local function text(area, colour)
    return { Font = "font01.fnt", TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

clip_gui = {
    Pos = { 0, 0 },
    {
        Type = "button", Name = "CLIP_SKIP_BUTTON", Image = "window_buttons.png", Pos = { 872, 712 },
        Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
        Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
        Caption = "CLIP_SKIP_BUTTON",
        TextNormal = text({ 0, 0, 128, 40 }, { 1, 1, 1, 1 }),
        TextOver = text({ 0, 0, 128, 40 }, { 1, 1, 0.7, 1 }),
        TextPressed = text({ 0, 2, 128, 42 }, { 0.9, 0.9, 0.6, 1 }),
        TextDisabled = text({ 0, 0, 128, 40 }, { 0.7, 0.7, 0.7, 1 }),
    },
}
