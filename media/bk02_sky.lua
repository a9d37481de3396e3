-- The sky behind the autumn orchard: a cloud picture twice the screen wide, slid from x 1024 to 0 and
-- over again, so the clouds drift slowly to the left. Picture: tools/backgrounds.
Sky = { Image = "bk02_sky.png", SrcRect = { 0, 0, 2048, 384 },
  DrawEx = { Type = 1,
    { 1024, 192, 1, 1, 0, 0, 0, 0 },
    { 0, 192, 1, 1, 0, 0, 0, 360 } } }
