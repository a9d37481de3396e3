-- The reward pop-ups (window 7): the description panel and the reward pictures. The picture
-- of a card swings in above the panel and rests centred at about (510, 398); the panel fades in
-- under it with the achievement's description and OK.
local function text(font, area, colour)
    return { Font = font, TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

RewardGui = {
    Image = "game_window_frame.png",
    SrcRect = { 0, 0, 64, 64 },
    WinEx = { WinSize = { 448, 344 }, AngleScrSize = { 16, 16 } },
    Pos = { 286, 296 },
    { Type = "text", Name = "REWARD_DESCRIPTION_TEXT", Font = "font01.fnt", Caption = "REWARD_TITLE",
      TextArea = { 24, 196, 424, 264 }, HAlign = "center", VAlign = "center", Colour = { 0.3, 0.18, 0.06, 1 } },
    {
        Type = "button", Name = "REWARD_OK_BUTTON", Image = "window_buttons.png", Pos = { 160, 280 },
        Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
        Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
        Caption = "REWARD_OK_BUTTON",
        TextNormal = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 1, 1 }),
        TextOver = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 0.7, 1 }),
        TextPressed = text("font01.fnt", { 0, 2, 128, 42 }, { 0.9, 0.9, 0.6, 1 }),
        TextDisabled = text("font01.fnt", { 0, 0, 128, 40 }, { 0.7, 0.7, 0.7, 1 }),
    },
}

-- One badge per achievement id, five to a row: frame = reward id.
Rewards = {
    Image = "reward_cards.png",
    SrcRect = { 0, 0, 800, 480 },
    Animation = { FramesCols = 5, FramesRows = 3, NumFrames = 15, Speed = 0, Loop = 0 },
}
