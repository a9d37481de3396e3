-- The water well at upgrade levels 0, 1 and 2, each frame a turn further of its winch, and the
-- pails of the three order sizes rising out of it and dripping. The well is drawn over its pail.
local function sheet(y, w, h, cols, rows, count)
    return { Image = "waterwell.png", SrcRect = { 0, y, w * cols, y + h * rows },
             Animation = { FramesCols = cols, FramesRows = rows, NumFrames = count, Speed = 0, Loop = 0 } }
end

Waterwell1 = sheet(0, 100, 84, 9, 2, 17)
Waterwell2 = sheet(168, 96, 92, 8, 2, 15)
Waterwell3 = sheet(352, 120, 96, 6, 2, 12)
Pail01 = sheet(544, 28, 36, 14, 1, 14)
Pail02 = sheet(580, 28, 36, 14, 1, 14)
Pail03 = sheet(616, 28, 36, 14, 1, 14)
