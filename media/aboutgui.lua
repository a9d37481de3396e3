-- The about window: a panel with a scrolled view of credits, a picture of the farm and a
-- butterfly beating its wings, a slider that scrolls the view and OK. Items are placed by
-- "Pos" relative to the panel's anchor; their list is taller than the view, and ObjectsArea's
-- height is how far the slider moves them up. The pictures are made by tools/windows.
local dark = { 0.25, 0.16, 0.08, 1 }
local brown = { 0.45, 0.25, 0.08, 1 }
local cream = { 1, 0.95, 0.82, 1 }

local function line(y, caption, font, height, colour)
	return { Type = "Text", Pos = { 40, y },
	         Data = { Font = font, Caption = caption, TextArea = { 0, 0, 440, height }, HAlign = "center",
	                  VAlign = "center", Colour = colour or dark } }
end

AboutViewData = {
	line(70, "ABOUT_GAME", "font04.fnt", 34),
	line(106, "ABOUT_ENGINE", "font02.fnt", 28, brown),
	{ Type = "Sprite", Pos = { 80, 146 }, Data = { Image = "about_pictures.png", SrcRect = { 0, 0, 400, 200 } } },
	{ Type = "AnimatedSprite", Pos = { 390, 168 },
	  Data = { Image = "about_pictures.png", SrcRect = { 0, 200, 48, 240 },
	           Animation = { Speed = 8, Loop = 1,
	                         FramesList = { { 0, 200, 48, 240 }, { 48, 200, 96, 240 }, { 96, 200, 144, 240 },
	                                        { 144, 200, 192, 240 } } } } },
	line(360, "ABOUT_MADE_BY", "font02.fnt", 28, brown),
	line(396, "ABOUT_ART", "font01.fnt", 44),
	line(456, "ABOUT_LIBRARIES", "font01.fnt", 40, brown),
	line(500, "ABOUT_LIB_SDL", "font01.fnt", 36),
	line(536, "ABOUT_LIB_LUA", "font01.fnt", 36),
	line(572, "ABOUT_LIB_JPEG", "font01.fnt", 40),
	line(612, "ABOUT_LIB_PNG", "font01.fnt", 36),
	line(648, "ABOUT_LIB_VORBIS", "font01.fnt", 36),
	line(684, "ABOUT_LIB_PUGIXML", "font01.fnt", 36),
	line(720, "ABOUT_LIB_UTFCPP", "font01.fnt", 36),
	line(756, "ABOUT_LIB_STB", "font01.fnt", 36),
	line(792, "ABOUT_LIB_OTHERS", "font01.fnt", 36),
	line(840, "ABOUT_THANKS", "font02.fnt", 30, brown),
}

-- The view, in screen coordinates while the panel rests at Pos, and the objects' area: its
-- height (400) brings the last line into the view at the slider's end.
ViewClipArea = { 270, 162, 730, 592 }
ObjectsArea = { 0, 0, 460, 400 }

local function text(font, area, colour)
	return { Font = font, TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

AboutGui = {
	Image = "about_window.png",
	SrcRect = { 0, 0, 560, 560 },
	Pos = { 232, 104 },
	{ Type = "text", Name = "ABOUT_TITLE", Font = "font02.fnt", Caption = "ABOUT_TITLE",
	  TextArea = { 0, 16, 560, 52 }, HAlign = "center", VAlign = "center", Colour = dark },
	{ Type = "slider", Name = "ABOUT_SLIDER", Image = "achiev_parts.png", Pos = { 510, 80 }, Horizontal = 0,
	  Track = { 512, 0, 528, 340 }, Full = { 532, 0, 548, 340 }, Thumb = { 512, 344, 540, 364 } },
	{
		Type = "button", Name = "ABOUT_OK_BUTTON", Image = "window_ok_buttons.png", Pos = { 216, 504 },
		Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
		Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
		Caption = "ABOUT_OK_BUTTON",
		TextNormal = text("font01.fnt", { 0, 0, 128, 40 }, cream),
		TextOver = text("font01.fnt", { 0, 0, 128, 40 }, { 1, 1, 0.7, 1 }),
		TextPressed = text("font01.fnt", { 0, 2, 128, 42 }, { 0.9, 0.85, 0.6, 1 }),
		TextDisabled = text("font01.fnt", { 0, 0, 128, 40 }, { 0.75, 0.72, 0.68, 1 }),
	},
}
