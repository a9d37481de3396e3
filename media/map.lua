-- The world map: the valley, its sky and water, the level buttons on the stepping stones, the
-- scenery items and the two menu buttons. The pictures are drawn at build time (tools/map).

background = { Image = "map_background.png", Pos = { 0, 0 }, SrcRect = { 0, 0, 1024, 768 } }

-- Clouds drifting left, round after round: {x, y, scaleX, scaleY, angle, centreX, centreY, time},
-- the picture's centre at (x, y); it is two copies of one sky wide.
sky = { Image = "map_sky.png", SrcRect = { 0, 0, 2048, 256 },
  DrawEx = { Type = 1,
    { 1024, 128, 1, 1, 0, 0, 0, 0 },
    { 0, 128, 1, 1, 0, 0, 0, 240 } } }

button_selection = { Image = "map_selection.png", SrcRect = { 0, 0, 36, 48 } }
cup_selection = { Image = "map_selection.png", SrcRect = { 36, 0, 72, 48 } }

-- Per button type six frames: padlock, marker, copper, gold and silver cup, hammer.
button_icons = { Image = "map_buttons.png", SrcRect = { 0, 0, 216, 144 },
  Animation = { FramesCols = 6, FramesRows = 3, Speed = 0, Loop = 0 } }

item_icons = { Image = "map_items.png", SrcRect = { 0, 0, 960, 288 },
  Animation = { FramesCols = 10, FramesRows = 3, Speed = 0, Loop = 0 } }

-- Effects: 0 blink, 1 wipe, 2 fade. Functions: 2 mill, 3 tinted wheel, 4 wheel, 5 animals.
-- Draw = 1 stands from the start (before any progress is loaded).
items = {
  { Pos = { 42, 536 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 0 cottage
  { Pos = { 924, 600 }, Effect = 0, TimeEffect = 1.5, Z = 2 },                 -- 1 barn
  { Pos = { 712, 488 }, Effect = 2, TimeEffect = 1, Z = 1 },                   -- 2 fences
  { Pos = { 816, 470 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 3 cottage
  { Pos = { 640, 292 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 4 orchard
  { Pos = { 296, 308 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 5 beehives
  { Pos = { 872, 224 }, Effect = 2, TimeEffect = 2, Z = 1 },                   -- 6 bridge
  { Pos = { 436, 296 }, Effect = 0, TimeEffect = 1, Z = 4 },                   -- 7 haystacks
  { Pos = { 490, 330 }, Effect = 2, TimeEffect = 2, Z = 3, AddFunctional = 2 },  -- 8 windmill
  { Pos = { 36, 300 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                  -- 9 cottage
  { Pos = { 168, 270 }, Effect = 2, TimeEffect = 2, Z = 2, AddFunctional = 3 },  -- 10 mill house
  { Pos = { 100, 320 }, Effect = 2, TimeEffect = 2, Z = 1, AddFunctional = 4 },  -- 11 weir
  { Pos = { 284, 592 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 12 fences
  { Pos = { 400, 584 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 13 cottage
  { Pos = { 916, 422 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 14 barn
  { Pos = { 556, 290 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 15 orchard
  { Pos = { 276, 120 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 16 beehives
  { Pos = { 712, 408 }, Effect = 2, TimeEffect = 2, Z = 1 },                   -- 17 bridge
  { Pos = { 408, 372 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 18 haystacks
  { Pos = { 926, 496 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 19 cottage
  { Pos = { 120, 308 }, Effect = 2, TimeEffect = 1, Z = 1 },                    -- 20 tree
  { Pos = { 926, 668 }, Effect = 2, TimeEffect = 1, Z = 1 },                   -- 21 tree
  { Pos = { 748, 672 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 22 fences
  { Pos = { 200, 288 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                  -- 23 cottage
  { Pos = { 828, 668 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 24 barn
  { Pos = { 664, 292 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 25 orchard
  { Pos = { 492, 364 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 26 beehives
  { Pos = { 506, 594 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 27 haystacks
  -- The fallen tree across the road after stone 1, the rock pile after stone 30.
  { Pos = { 42, 667 }, Effect = 1, TimeEffect = 1.5, Z = 4, Draw = 1 },        -- 28 fallen tree
  { Pos = { 708, 337 }, Effect = 1, TimeEffect = 1.5, Z = 4, Draw = 1, AddFunctional = 5 }, -- 29 rock pile
}

-- One button per level on the road's stones, from the valley floor up the hill; the road's
-- picture (tools/map) is drawn through these places.
buttons = {
  { Pos = { 22, 691 }, Type = 0 }, { Pos = { 282, 696 }, Type = 0 }, { Pos = { 330, 691 }, Type = 0 }, { Pos = { 379, 686 }, Type = 0 }, { Pos = { 427, 683 }, Type = 0 }, { Pos = { 476, 683 }, Type = 0 },
  { Pos = { 524, 686 }, Type = 0 }, { Pos = { 573, 688 }, Type = 0 }, { Pos = { 621, 686 }, Type = 0 }, { Pos = { 670, 680 }, Type = 0 }, { Pos = { 715, 661 }, Type = 1 }, { Pos = { 725, 612 }, Type = 1 },
  { Pos = { 686, 582 }, Type = 1 }, { Pos = { 637, 572 }, Type = 1 }, { Pos = { 588, 569 }, Type = 1 }, { Pos = { 540, 566 }, Type = 1 }, { Pos = { 491, 562 }, Type = 1 }, { Pos = { 443, 558 }, Type = 1 },
  { Pos = { 394, 553 }, Type = 1 }, { Pos = { 346, 547 }, Type = 1 }, { Pos = { 308, 517 }, Type = 2 }, { Pos = { 356, 506 }, Type = 2 }, { Pos = { 405, 511 }, Type = 2 }, { Pos = { 453, 515 }, Type = 2 },
  { Pos = { 502, 519 }, Type = 2 }, { Pos = { 550, 521 }, Type = 2 }, { Pos = { 599, 518 }, Type = 2 }, { Pos = { 646, 510 }, Type = 2 }, { Pos = { 683, 476 }, Type = 2 }, { Pos = { 689, 384 }, Type = 2 },
  { Pos = { 786, 339 }, Type = 0 }, { Pos = { 834, 324 }, Type = 0 }, { Pos = { 823, 277 }, Type = 0 }, { Pos = { 775, 267 }, Type = 0 }, { Pos = { 727, 265 }, Type = 0 }, { Pos = { 678, 265 }, Type = 0 },
  { Pos = { 630, 266 }, Type = 0 }, { Pos = { 581, 265 }, Type = 0 }, { Pos = { 532, 265 }, Type = 0 }, { Pos = { 484, 268 }, Type = 0 }, { Pos = { 437, 279 }, Type = 1 }, { Pos = { 386, 283 }, Type = 1 },
  { Pos = { 339, 276 }, Type = 1 }, { Pos = { 297, 250 }, Type = 1 }, { Pos = { 329, 212 }, Type = 1 }, { Pos = { 377, 202 }, Type = 1 }, { Pos = { 425, 198 }, Type = 1 }, { Pos = { 474, 197 }, Type = 1 },
  { Pos = { 522, 196 }, Type = 1 }, { Pos = { 571, 195 }, Type = 1 }, { Pos = { 620, 194 }, Type = 2 }, { Pos = { 668, 194 }, Type = 2 }, { Pos = { 717, 197 }, Type = 2 }, { Pos = { 765, 200 }, Type = 2 },
  { Pos = { 814, 201 }, Type = 2 }, { Pos = { 862, 199 }, Type = 2 }, { Pos = { 911, 194 }, Type = 2 }, { Pos = { 953, 169 }, Type = 2 }, { Pos = { 931, 125 }, Type = 2 }, { Pos = { 882, 114 }, Type = 2 },
  { Pos = { 833, 114 }, Type = 0 }, { Pos = { 785, 116 }, Type = 0 }, { Pos = { 736, 116 }, Type = 0 }, { Pos = { 687, 115 }, Type = 0 }, { Pos = { 639, 114 }, Type = 0 }, { Pos = { 590, 115 }, Type = 0 },
  { Pos = { 542, 116 }, Type = 0 },
}

local function text(area, colour)
  return { Font = "font01.fnt", TextArea = area, HAlign = "center", VAlign = "center", Colour = colour }
end

local function button(name, x, y)
  local area = { 0, 0, 128, 40 }
  return {
    Type = "button", Name = name, Image = "window_buttons.png", Pos = { x, y },
    Normal = { 0, 0, 128, 40 }, Over = { 0, 40, 128, 80 },
    Pressed = { 0, 80, 128, 120 }, Disabled = { 0, 120, 128, 160 },
    Caption = name,
    TextNormal = text(area, { 1, 1, 1, 1 }),
    TextOver = text(area, { 1, 1, 0.7, 1 }),
    TextPressed = text({ 0, 2, 128, 42 }, { 0.9, 0.9, 0.6, 1 }),
    TextDisabled = text(area, { 0.7, 0.7, 0.7, 1 }),
  }
end

menu_buttons = {
  Pos = { 0, 0 },
  button("MAP_SHOP", 800, 590),
  button("MAP_MENU", 800, 650),
}

-- Water: strips two vertices wide; the map lays their vertices along the river beds.
river_1 = { Image = "map_river.png", NumsCell = { 2, 4 }, MeshSize = { 64, 192 }, SrcRect = { 0, 0, 64, 192 } }
river_2 = { Image = "map_river.png", NumsCell = { 2, 4 }, MeshSize = { 64, 192 }, SrcRect = { 0, 0, 64, 192 } }
river_3 = { Image = "map_river.png", NumsCell = { 2, 4 }, MeshSize = { 64, 192 }, SrcRect = { 0, 0, 64, 192 } }
river_4 = { Image = "map_river.png", NumsCell = { 2, 3 }, MeshSize = { 64, 128 }, SrcRect = { 0, 0, 64, 128 } }
pond = { Image = "map_pond.png", NumsCell = { 2, 2 }, MeshSize = { 360, 94 }, SrcRect = { 0, 0, 128, 64 } }
