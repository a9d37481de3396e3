-- The world map's progress boards. The race board (CompeteBoardMount and the pieces below) is
-- placed by the game at (10, 10); its rows are 51 pixels apart. Pictures: tools/boards.

-- One frame per stage: five, three and two rivals.
CompeteBoardMount = {
    Image = "competeboard_mount.png",
    SrcRect = { 0, 0, 810, 300 },
    Animation = { FramesCols = 3, FramesRows = 1, Speed = 0, Loop = 0 },
}

-- The rivals' faces, one frame each.
EmulousIcons = {
    Image = "competeboard_faces.png",
    SrcRect = { 0, 0, 100, 20 },
    Animation = { FramesCols = 5, FramesRows = 1, Speed = 0, Loop = 0 },
}

-- The divider between two rows.
JointBorder = { Image = "competeboard_joint.png", SrcRect = { 0, 0, 150, 4 } }

-- A rival's bar: it shows its right part, as wide as the rival's progress (145 at 100).
Progress = { Image = "competeboard_bar.png", SrcRect = { 0, 0, 145, 8 } }

ProgressMount = { Image = "competeboard_barmount.png", SrcRect = { 0, 0, 184, 20 } }

-- The hero's money board. The caption of TOBB_MAX_MONEY_TEXT is the goal.
TobbProgressGui = {
    Pos = { 10, 10 },
    { Type = "image", Name = "TOBB_BACK", Image = "tobb_board.png", Pos = { 0, 0 }, SrcRect = { 0, 0, 240, 84 } },
    { Type = "text", Name = "TOBB_MAX_MONEY_TEXT", Font = "font01.fnt", Caption = "30000",
      TextArea = { 120, 8, 232, 36 }, HAlign = "right", VAlign = "center", Colour = { 0.3, 0.18, 0.08, 1 } },
    { Type = "image", Name = "TOBB_PROGRESS", Image = "tobb_bar.png", Pos = { 43, 53 }, SrcRect = { 0, 0, 153, 10 } },
    { Type = "text", Name = "TOBB_CURRENT_MONEY_TEXT", Font = "font01.fnt", Caption = "",
      TextArea = { 40, 64, 200, 84 }, HAlign = "center", VAlign = "center", Colour = { 1, 1, 0.85, 1 } },
}
