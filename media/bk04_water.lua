-- The lakeside's long river: fifteen rows from the lake round the meadow to the marsh; the
-- background lays the rows over its picture. The texture wraps, so its v may fall without end
-- while the water flows. Picture: tools/backgrounds.
river_1 = { Image = "bk04_water.png", NumsCell = { 2, 15 }, MeshSize = { 64, 1920 }, SrcRect = { 0, 0, 64, 1920 } }
