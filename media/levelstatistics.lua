-- The level result window: the level, its time, the bonus stars with the star icon, the cup
-- (drawn by the window in the right half), the best time and its holder, and OK. Its panel,
-- levelstat_window.png, holds a harvest picture in the band between the stars and the best
-- time. The window shows its rows one by one. Its effects are drawn at fixed points of the
-- screen, so the rows lie where statistics.particle expects them while the panel rests at Pos.
local function text(font, area, colour)
    return { Font = font, TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

local function label(name, caption, font, area, colour, halign)
    return { Type = "text", Name = name, Font = font, Caption = caption, TextArea = area,
             HAlign = halign or "left", VAlign = "center", Colour = colour }
end

local title = { 0.35, 0.2, 0.08, 1 }
local body = { 0.25, 0.18, 0.1, 1 }
local value = { 0.5, 0.2, 0.05, 1 }

-- OK rests with its centre at (512, 540).
LevelStatisticsWindow = {
    Image = "levelstat_window.png",
    SrcRect = { 0, 0, 480, 500 },
    Pos = { 272, 100 },
    label("LEV_STAT_TITLE", "LEV_STAT_TITLE", "font02.fnt", { 16, 16, 464, 46 }, title, "center"),
    label("LEV_STAT_LEVEL_CAPTION", "LEV_STAT_LEVEL_CAPTION", "font01.fnt", { 40, 44, 180, 68 }, body),
    label("LEV_STAT_LEVEL_NUM_TEXT", "", "font01.fnt", { 190, 44, 300, 68 }, value),
    label("LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_TEXT", "font01.fnt", { 40, 72, 180, 100 }, body),
    label("LEV_STAT_LEVEL_TIME_VALUE_TEXT", "", "font01.fnt", { 190, 72, 300, 100 }, value),
    label("LEV_STAT_BONUS_TEXT", "LEV_STAT_BONUS_TEXT", "font01.fnt", { 40, 119, 180, 147 }, body),
    { Type = "image", Name = "LEV_STAT_STAR_ICON", Image = "lev_stat_star.png", Pos = { 190, 117 }, SrcRect = { 0, 0, 32, 32 } },
    label("LEV_STAT_BONUS_COUNT_TEXT", "", "font01.fnt", { 228, 119, 320, 147 }, value),
    label("LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_TEXT", "font01.fnt", { 40, 321, 180, 349 }, body),
    label("LEV_STAT_BEST_TIME_VALUE_TEXT", "", "font01.fnt", { 190, 321, 300, 349 }, value),
    label("LEV_STAT_NAME_TEXT", "", "font01.fnt", { 190, 345, 440, 369 }, value),
    -- Only its caption is used: the link's text begins with it.
    label("LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_ACHIEVEMENTS_TEXT", "font01.fnt", { 40, 376, 440, 400 }, body),
    {
        Type = "button", Name = "LEV_STAT_OK_BUTTON", Image = "window_buttons.png", Pos = { 176, 420 },
        Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
        Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
        Caption = "LEV_STAT_OK_BUTTON",
        TextNormal = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 1, 1 }),
        TextOver = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 0.7, 1 }),
        TextPressed = text("font01.fnt", { 0, 2, 128, 42 }, { 0.9, 0.9, 0.6, 1 }),
        TextDisabled = text("font01.fnt", { 0, 0, 128, 40 }, { 0.7, 0.7, 0.7, 1 }),
    },
}

-- The "+N" of the extra stars, in screen coordinates under the bonus row.
ExtraPointsFont = { Font = "font02.fnt", TextArea = { 462, 250, 592, 276 }, HAlign = "center", VAlign = "center",
                    Colour = { 0.85, 0.45, 0.05, 1 } }

-- The link to the new achievements, relative to the window's anchor, under the best time.
LinkRect = { 40, 376, 440, 400 }
LinkFontName = "font02.fnt"
