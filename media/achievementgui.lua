-- Achievement definitions, one table per achievement in id order, and the achievements window.
-- Header and Description are keys of strings.xml. The window shows one tile per entry: "Image"
-- holds the badge in colour (completed) and in grey; "useProgress" 0 hides the progress of the
-- achievements that are done in one step. The pictures are made by tools/windows.

-- Badge `id` of achiev_badges.png: five to a row, the grey copies 300 pixels lower.
local function badge(id)
	local x, y = (id % 5) * 100, math.floor(id / 5) * 100
	return {
		Enabled = { Image = "achiev_badges.png", SrcRect = { x, y, x + 100, y + 100 } },
		Disabled = { Image = "achiev_badges.png", SrcRect = { x, y + 300, x + 100, y + 400 } },
	}
end

AchievementsData = {
	{ Id = 0, Header = "ACHIEVEMENT_0_HEADER", Description = "ACHIEVEMENT_0_DESCRIPTION", Prize = 5000, MaxProgress = 1, Image = badge(0), useProgress = 0 },
	{ Id = 1, Header = "ACHIEVEMENT_1_HEADER", Description = "ACHIEVEMENT_1_DESCRIPTION", Prize = 300, MaxProgress = 100, Image = badge(1) },
	{ Id = 2, Header = "ACHIEVEMENT_2_HEADER", Description = "ACHIEVEMENT_2_DESCRIPTION", Prize = 400, MaxProgress = 10, Image = badge(2) },
	{ Id = 3, Header = "ACHIEVEMENT_3_HEADER", Description = "ACHIEVEMENT_3_DESCRIPTION", Prize = 250, MaxProgress = 100, Image = badge(3) },
	{ Id = 4, Header = "ACHIEVEMENT_4_HEADER", Description = "ACHIEVEMENT_4_DESCRIPTION", Prize = 600, MaxProgress = 500, Image = badge(4) },
	{ Id = 5, Header = "ACHIEVEMENT_5_HEADER", Description = "ACHIEVEMENT_5_DESCRIPTION", Prize = 1000, MaxProgress = 100000, Image = badge(5) },
	{ Id = 6, Header = "ACHIEVEMENT_6_HEADER", Description = "ACHIEVEMENT_6_DESCRIPTION", Prize = 3000, MaxProgress = 67, Image = badge(6) },
	{ Id = 7, Header = "ACHIEVEMENT_7_HEADER", Description = "ACHIEVEMENT_7_DESCRIPTION", Prize = 150, MaxProgress = 200, Image = badge(7) },
	{ Id = 8, Header = "ACHIEVEMENT_8_HEADER", Description = "ACHIEVEMENT_8_DESCRIPTION", Prize = 150, MaxProgress = 200, Image = badge(8) },
	{ Id = 9, Header = "ACHIEVEMENT_9_HEADER", Description = "ACHIEVEMENT_9_DESCRIPTION", Prize = 500, MaxProgress = 10, Image = badge(9) },
	{ Id = 10, Header = "ACHIEVEMENT_10_HEADER", Description = "ACHIEVEMENT_10_DESCRIPTION", Prize = 200, MaxProgress = 200, Image = badge(10) },
	{ Id = 11, Header = "ACHIEVEMENT_11_HEADER", Description = "ACHIEVEMENT_11_DESCRIPTION", Prize = 350, MaxProgress = 10, Image = badge(11) },
	{ Id = 12, Header = "ACHIEVEMENT_12_HEADER", Description = "ACHIEVEMENT_12_DESCRIPTION", Prize = 5000, MaxProgress = 1, Image = badge(12), useProgress = 0 },
	{ Id = 13, Header = "ACHIEVEMENT_13_HEADER", Description = "ACHIEVEMENT_13_DESCRIPTION", Prize = 400, MaxProgress = 1, Image = badge(13), useProgress = 0 },
	{ Id = 14, Header = "ACHIEVEMENT_14_HEADER", Description = "ACHIEVEMENT_14_DESCRIPTION", Prize = 100, MaxProgress = 1, Image = badge(14), useProgress = 0 },
}

local dark = { 0.25, 0.16, 0.08, 1 }
local brown = { 0.45, 0.25, 0.08, 1 }
local cream = { 1, 0.95, 0.82, 1 }

local function parts(rect)
	return { Image = "achiev_parts.png", SrcRect = rect }
end

-- The tiles' shared pictures (a tile is 510 x 124; the bar stands at (295, 99) in it).
EnabledItemMount = parts({ 0, 0, 510, 124 })
DisabledItemMount = parts({ 0, 124, 510, 248 })
DisabledItemQuad = parts({ 0, 248, 490, 360 })
ProgressSprite = parts({ 0, 360, 170, 376 })
BackProgressSprite = parts({ 170, 360, 340, 376 })

-- The tiles' texts, their areas relative to the tile.
ItemHeaderFont = { Font = "font02.fnt", TextArea = { 135, 8, 400, 38 }, VAlign = "center", Colour = dark }
ItemDescriptionFont = { Font = "font01.fnt", TextArea = { 135, 40, 500, 92 }, Colour = dark }
ItemProgressFont = { Font = "font01.fnt", TextArea = { 135, 94, 290, 118 }, VAlign = "center", Colour = brown }
ItemPrizeFont = { Font = "font02.fnt", TextArea = { 400, 8, 500, 38 }, HAlign = "right", VAlign = "center",
                  Colour = brown }

-- The tab strips, drawn at the panel's anchor + (30, 74) with the current tab raised, and the
-- tabs' captions relative to the anchor.
FullPreviewMark = parts({ 0, 380, 540, 416 })
EnabledPreviewMark = parts({ 0, 416, 540, 452 })
DisabledPreviewMark = parts({ 0, 452, 540, 488 })
local function tab(i, caption)
	return { Font = "font02.fnt", Caption = caption, TextArea = { 34 + i * 180, 78, 204 + i * 180, 110 },
	         HAlign = "center", VAlign = "center", Colour = dark }
end
-- What the view says while the completed or the open tab lists no tile.
local function empty(caption)
	return { Font = "font02.fnt", Caption = caption, TextArea = { 80, 280, 560, 360 }, HAlign = "center",
	         VAlign = "center", Colour = brown }
end
EnabledEmptyFont = empty("ACHIEV_EMPTY_DONE")
DisabledEmptyFont = empty("ACHIEV_EMPTY_OPEN")
FullPreviewFont = tab(0, "ACHIEV_TAB_ALL")
EnabledPreviewFont = tab(1, "ACHIEV_TAB_DONE")
DisabledPreviewFont = tab(2, "ACHIEV_TAB_OPEN")

-- Screen areas while the panel rests at Pos: the tiles' view (the wheel scrolls inside it)
-- and the tabs' click areas.
ViewClipArea = { 257, 209, 767, 623 }
FullPreviewArea = { 226, 158, 396, 194 }
EnabledPreviewArea = { 406, 158, 576, 194 }
DisabledPreviewArea = { 586, 158, 756, 194 }

local function text(font, area, colour)
	return { Font = font, TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

AchievementGui = {
	Image = "achiev_window.png",
	SrcRect = { 0, 0, 640, 600 },
	Pos = { 192, 84 },
	{ Type = "text", Name = "ACHIEV_TITLE", Font = "font04.fnt", Caption = "ACHIEV_TITLE",
	  TextArea = { 0, 18, 640, 58 }, HAlign = "center", VAlign = "center", Colour = dark },
	{ Type = "slider", Name = "ACHIEV_SLIDER", Image = "achiev_parts.png", Pos = { 594, 162 }, Horizontal = 0,
	  Track = { 512, 0, 528, 340 }, Full = { 532, 0, 548, 340 }, Thumb = { 512, 344, 540, 364 } },
	{ Type = "text", Name = "ACHIEV_PRIZES_TEXT", Font = "font01.fnt", Caption = "ACHIEV_PRIZES_TEXT",
	  TextArea = { 30, 547, 180, 579 }, HAlign = "right", VAlign = "center", Colour = dark },
	{ Type = "text", Name = "ACHIEV_ACHIEVEMENTS_VALUE_TEXT", Font = "font02.fnt", Caption = "",
	  TextArea = { 188, 547, 250, 579 }, VAlign = "center", Colour = brown },
	{
		Type = "button", Name = "ACHIEV_OK_BUTTON", Image = "window_ok_buttons.png", Pos = { 256, 543 },
		Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
		Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
		Caption = "ACHIEV_OK_BUTTON",
		TextNormal = text("font01.fnt", { 0, 0, 128, 40 }, cream),
		TextOver = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 0.7, 1 }),
		TextPressed = text("font01.fnt", { 0, 2, 128, 42 }, { 0.9, 0.85, 0.6, 1 }),
		TextDisabled = text("font01.fnt", { 0, 0, 128, 40 }, { 0.75, 0.72, 0.68, 1 }),
	},
}
