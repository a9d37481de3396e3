-- The map's butterflies: a body table (picture, frames, speed V, sway A and W with their random
-- spreads) and the paths they fly (List2: {x, y, scale} points, a hop on a repeated point).
-- Frame lists are {frame, 0}; frame 0 is the whole row and never one of them.
local function wings(row)
  return { Image = "map_animals.png", SrcRect = { 0, 96 + row * 64, 256, 160 + row * 64 },
    Animation = { FramesCols = 4, FramesRows = 1, Speed = 0, Loop = 0 } }
end

local function body(row, v, a, w)
  local t = wings(row)
  t.V, t.dV, t.A, t.dA, t.W, t.dW = v, 8, a, 4, w, 0.5
  t.LandingHeight = 20
  t.FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 }, { 2, 0 } }
  t.FrameLanding2 = { { 2, 0 }, { 1, 0 } }
  t.FrameSit2 = { { 1, 0 } }
  t.FrameOff2 = { { 2, 0 }, { 3, 0 } }
  return t
end

Butterfly1 = body(0, 40, 14, 3)
Butterfly2 = body(1, 34, 18, 2.5)
Butterfly3 = body(2, 46, 10, 3.5)

Path1 = { List2 = { { 180, 600, 1 }, { 320, 520, 1.1 }, { 420, 640, 0.9 }, { 260, 700, 1 } } }
Path2 = { List2 = { { 620, 540, 1 }, { 760, 460, 1.2 }, { 700, 620, 1 } } }
Path3 = { List2 = { { 360, 300, 0.9 }, { 520, 250, 1 }, { 640, 330, 1.1 }, { 560, 420, 1 }, { 420, 400, 0.9 } } }
Path4 = { List2 = { { 880, 420, 1 }, { 960, 520, 1.1 }, { 900, 640, 1.2 }, { 820, 560, 1 }, { 860, 480, 0.9 }, { 940, 380, 1 } } }
