-- The world map's hints: the same arrow corner; the map's own hints join the list.
hintCorners = { Image = "hint_corner.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

HintList = {}
