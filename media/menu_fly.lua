-- The menu's four butterflies and their landing points {x, y, size}. Frames: 1-3 of the body's
-- row (frame 0 is never one of a state's frames).
local function body(row)
    local first = row * 4
    return {
        Image = "menu_fly.png", SrcRect = { 0, row * 32, 128, row * 32 + 32 },
        Animation = { FramesCols = 4, FramesRows = 1, Speed = 0, Loop = 0 },
        V = 40, A = 14, W = 3, dV = 8, dA = 2, dW = 0.5, LandingHeight = 24,
        FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } },
        FrameLanding2 = { { 2, 0 }, { 3, 0 } },
        FrameSit2 = { { 3, 0 }, { 2, 0 } },
        FrameOff2 = { { 1, 0 }, { 2, 0 } },
    }
end
Butterfly1 = body(0)
Butterfly2 = body(1)
Butterfly3 = body(2)
Butterfly4 = body(3)
Path1 = { List2 = { { 470, 420, 1 }, { 560, 470, 0.9 } } }
Path2 = { List2 = { { 520, 480, 1 }, { 700, 470, 1.1 } } }
Path3 = { List2 = { { 880, 560, 1 }, { 620, 500, 0.9 }, { 760, 520, 1 } } }
Path4 = { List2 = { { 130, 580, 1 }, { 420, 560, 1.1 } } }
