-- The sky behind the river valley: a cloud picture twice the screen wide, slid from x 1024 to 0 and
-- over again, so the clouds drift slowly to the left. It ends above the river, which lies under it.
-- Picture: tools/backgrounds.
Sky = { Image = "bk03_sky.png", SrcRect = { 0, 0, 2048, 288 },
  DrawEx = { Type = 1,
    { 1024, 144, 1, 1, 0, 0, 0, 0 },
    { 0, 144, 1, 1, 0, 0, 0, 280 } } }
