-- The valley's river (eight rows, from the pass down past the wheel) and its pond (two rows
-- across the foot of the picture); the background lays the rows over its picture. The
-- textures wrap, so their v may fall without end while the water flows.
-- Pictures: tools/backgrounds.
river_1 = { Image = "bk03_river.png", NumsCell = { 2, 8 }, MeshSize = { 64, 768 }, SrcRect = { 0, 0, 64, 768 } }
pond = { Image = "bk03_pond.png", NumsCell = { 2, 2 }, MeshSize = { 1024, 128 }, SrcRect = { 0, 0, 1024, 128 } }
