-- Text blocks of the GUI page, in canvas coordinates. The window (guidemo.gui) covers
-- 272..752 x 224..544.
GuiDemoTitle = { Font = "font04.fnt", Caption = "GUIDEMO_TITLE", TextArea = { 272, 244, 752, 276 }, HAlign = "center",
                 Colour = { 1, 0.95, 0.7, 1 } }
GuiDemoLeft = { Font = "font01.fnt", Caption = "GUIDEMO_LEFT", TextArea = { 304, 290, 720, 310 }, HAlign = "left" }
GuiDemoCentre = { Font = "font01.fnt", Caption = "GUIDEMO_CENTRE", TextArea = { 304, 314, 720, 334 }, HAlign = "center" }
GuiDemoRight = { Font = "font01.fnt", Caption = "GUIDEMO_RIGHT", TextArea = { 304, 338, 720, 358 }, HAlign = "right" }
GuiDemoCounter = { Font = "font02.fnt", TextArea = { 304, 370, 660, 400 }, Colour = { 0.7, 1, 0.7, 1 } }
GuiDemoParagraph = { Font = "font01.fnt", Caption = "GUIDEMO_PARAGRAPH", TextArea = { 24, 80, 248, 400 } }
GuiDemoMiddle = { Font = "font02.fnt", Caption = "GUIDEMO_MIDDLE", TextArea = { 24, 440, 248, 700 }, HAlign = "center",
                  VAlign = "center", Colour = { 0.8, 0.9, 1, 1 } }
GuiDemoCyrillic = { Font = "font02.fnt", Caption = "GUIDEMO_CYRILLIC", TextArea = { 776, 80, 1000, 300 } }
GuiDemoSlide = { Font = "font02.fnt", Caption = "GUIDEMO_SLIDE", TextArea = { 776, 440, 1400, 470 },
                 ClipRect = { 776, 430, 1000, 480 }, Colour = { 1, 0.8, 0.8, 1 } }
