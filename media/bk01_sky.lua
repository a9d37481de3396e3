-- The sky behind the spring meadow: a cloud picture twice the screen wide, slid from x 1024 to 0 and
-- over again, so the clouds drift slowly to the left. It ends above the river, which lies under it.
-- Picture: tools/backgrounds.
Sky = { Image = "bk01_sky.png", SrcRect = { 0, 0, 2048, 300 },
  DrawEx = { Type = 1,
    { 1024, 150, 1, 1, 0, 0, 0, 0 },
    { 0, 150, 1, 1, 0, 0, 0, 300 } } }
