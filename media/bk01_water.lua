-- The river bend of the spring meadow: a strip two vertices wide with one row per bend of the
-- river; the background lays the rows along the river in its picture. The texture wraps, so
-- its v may fall without end while the water flows. Picture: tools/backgrounds.
Wat1 = { Image = "bk01_water.png", NumsCell = { 2, 4 }, MeshSize = { 64, 512 }, SrcRect = { 0, 0, 64, 512 } }
