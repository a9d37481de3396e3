-- The buyers' hints, one per kind in kind order: the kind's head, its name and what it does.
-- The list's order is the portrait order: name n is the hint of the kind 139 + n.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = { "PeasantHint", "GirlHint", "PrinceHint", "SleeperHint", "GeneralHint", "SmellyHint", "ProfessorHint",
    "MusicianHint", "FatBHint", "PrincessHint", "Smelly2Hint", "FatHint", "CountessHint", "GrandmaHint" }

local windowStyle = { Image = "hint_window.png", SrcRect = { 0, 0, 64, 64 }, WinSize = { 340, 92 },
                      AngleScrSize = { 12, 12 } }

-- Head n of the HUD's strip of 56 x 56 portraits (its sprite "PersPanelAnimSprite" in panel.gui).
local function buyer(n, key)
    return {
        windowStyle = windowStyle,
        pos = { 0, 0 },
        data = {
            delay = 2,
            { dataType = "image", name = "portrait", Image = "persportraits.png",
              SrcRect = { n * 56, 0, n * 56 + 56, 56 }, Pos = { 12, 18 } },
            { dataType = "text", name = "name", Font = "font01.fnt", Caption = key .. "_NAME",
              TextArea = { 78, 10, 328, 28 }, HAlign = "left", VAlign = "top", Colour = { 0.45, 0.15, 0.05, 1 } },
            { dataType = "text", name = "text", Font = "font01.fnt", Caption = key .. "_HINT",
              TextArea = { 78, 30, 328, 84 }, HAlign = "left", VAlign = "top", Colour = { 0.3, 0.2, 0.1, 1 } },
        },
    }
end

PeasantHint = buyer(0, "BUYER_PEASANT")
GirlHint = buyer(1, "BUYER_GIRL")
PrinceHint = buyer(2, "BUYER_PRINCE")
SleeperHint = buyer(3, "BUYER_SLEEPER")
GeneralHint = buyer(4, "BUYER_GENERAL")
SmellyHint = buyer(5, "BUYER_SMELLY")
ProfessorHint = buyer(6, "BUYER_PROFESSOR")
MusicianHint = buyer(7, "BUYER_MUSICIAN")
FatBHint = buyer(8, "BUYER_FATB")
PrincessHint = buyer(9, "BUYER_PRINCESS")
Smelly2Hint = buyer(10, "BUYER_SMELLY2")
FatHint = buyer(11, "BUYER_FAT")
CountessHint = buyer(12, "BUYER_COUNTESS")
GrandmaHint = buyer(13, "BUYER_GRANDMA")

-- The hint finger over a buyer that stops on its way: a hand pointing down, tapping, six frames.
characterFinger = {
  Image = "characterfinger.png",
  SrcRect = { 0, 0, 144, 40 },
  Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6, Speed = 0, Loop = 0 },
}
