-- The main menu's buttons, the greeting of the current player and the link that opens the
-- player list. Pictures: tools/menu.
local function text(area, colour)
    return { Font = "font01.fnt", TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

local function button(name, x, y)
    local area = { 0, 0, 128, 40 }
    return {
        Type = "button", Name = name, Image = "menu_buttons.png", Pos = { x, y },
        Normal = { 16, 0, 144, 40 }, Over = { 16, 40, 144, 80 },
        Pressed = { 16, 80, 144, 120 }, Disabled = { 16, 120, 144, 160 },
        Caption = name,
        TextNormal = text(area, { 1, 1, 1, 1 }),
        TextOver = text(area, { 1, 1, 0.7, 1 }),
        TextPressed = text({ 0, 2, 128, 42 }, { 0.9, 0.9, 0.6, 1 }),
        TextDisabled = text(area, { 0.7, 0.7, 0.7, 1 }),
    }
end

local function label(name, x, y, width)
    return { Type = "text", Name = name, Font = "font02.fnt", Caption = name, TextArea = { x, y, x + width, y + 32 },
             HAlign = "center", VAlign = "center", Colour = { 1, 1, 1, 1 } }
end

-- The link under the greeting; a click on it opens the player list.
UserLinkRect = { 416, 238, 608, 266 }
UserLinkNormalColour = { 1, 1, 1, 1 }
UserLinkHoverColour = { 1, 1, 0.7, 1 }
UserLinkPressedColour = { 0.9, 0.9, 0.6, 1 }
UserLinkCaption = "MAINMENU_CHANGE_PLAYER"
UserLinkFontName = "font02.fnt"

MenuBox = {
    Pos = { 0, 0 },
    button("MAINMENU_PLAY", 448, 410),
    button("MAINMENU_ACHIEVEMENTS", 448, 460),
    button("MAINMENU_OPTIONS", 448, 510),
    button("MAINMENU_ABOUT", 448, 560),
    button("MAINMENU_EXIT", 448, 610),
    -- Hidden: only its caption key is used, to begin the greeting.
    label("MAINMENU_HELLO_TEXT", 256, 200, 512),
    label("MAINMENU_HELLO_USER_TEXT", 256, 200, 512),
}
