-- Sprites of the demonstration screen, one table per case.

Backdrop = { Image = "backdrop.jpg", Pos = { 0, 0 } }

-- The arrow as drawn, then at twice its size.
Plain = { Image = "arrow.png", Pos = { 40, 40 } }
Stretched = { Image = "arrow.png", Pos = { 160, 40 }, Colour = { 1, 1, 1, 1 } }

-- Turned about its middle every frame.
Spinning = { Image = "arrow.png", Pos = { 900, 140 }, BlendMode = "alpha" }

-- Mirrored left to right, and upside down in green.
MirroredH = { Image = "arrow.png", Pos = { 580, 220 }, MirrorH = 1 }
MirroredV = { Image = "arrow.png", Pos = { 720, 220 }, MirrorV = 1, Colour = { 0.4, 1, 0.4, 1 } }

-- Four cells of the atlas, clipped inside a frame of lines.
AtlasPart = { Image = "atlas.png", Pos = { 600, 40 }, SrcRect = { 32, 32, 96, 96 } }

-- Glowing: added onto whatever is below.
Additive = { Image = "atlas.png", Pos = { 700, 560 }, SrcRect = { 0, 0, 64, 64 }, BlendMode = "add",
             Colour = { 1, 0.8, 0.5, 1 } }

-- The badge, cut round by its grey companion.
Badge = { Image = "badge.jpg", Pos = { 460, 420 } }

-- Dims the left half of the screen.
Shade = { Colour = { 0, 0, 0, 0.5 } }

-- Follows the pointer.
Marker = { Image = "atlas.png", SrcRect = { 96, 96, 128, 128 }, Colour = { 1, 1, 0.3, 1 } }
