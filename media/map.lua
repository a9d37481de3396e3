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
  { Pos = { 150, 560 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 0 cottage
  { Pos = { 880, 600 }, Effect = 0, TimeEffect = 1.5, Z = 2 },                 -- 1 barn
  { Pos = { 620, 560 }, Effect = 2, TimeEffect = 1, Z = 1 },                   -- 2 fences
  { Pos = { 820, 470 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 3 cottage
  { Pos = { 700, 300 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 4 orchard
  { Pos = { 300, 260 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 5 beehives
  { Pos = { 860, 160 }, Effect = 2, TimeEffect = 2, Z = 1 },                   -- 6 bridge
  { Pos = { 480, 200 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 7 haystacks
  { Pos = { 490, 330 }, Effect = 2, TimeEffect = 2, Z = 3, AddFunctional = 2 },  -- 8 windmill
  { Pos = { 40, 300 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                  -- 9 cottage
  { Pos = { 90, 250 }, Effect = 2, TimeEffect = 2, Z = 2, AddFunctional = 3 },   -- 10 mill house
  { Pos = { 100, 320 }, Effect = 2, TimeEffect = 2, Z = 1, AddFunctional = 4 },  -- 11 weir
  { Pos = { 240, 640 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 12 fences
  { Pos = { 420, 600 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 13 cottage
  { Pos = { 920, 350 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 14 barn
  { Pos = { 560, 130 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 15 orchard
  { Pos = { 200, 160 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 16 beehives
  { Pos = { 700, 400 }, Effect = 2, TimeEffect = 2, Z = 1 },                   -- 17 bridge
  { Pos = { 340, 380 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 18 haystacks
  { Pos = { 930, 240 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 19 cottage
  { Pos = { 20, 620 }, Effect = 2, TimeEffect = 1, Z = 1 },                    -- 20 tree
  { Pos = { 930, 660 }, Effect = 2, TimeEffect = 1, Z = 1 },                   -- 21 tree
  { Pos = { 640, 640 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 22 fences
  { Pos = { 20, 160 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                  -- 23 cottage
  { Pos = { 380, 120 }, Effect = 2, TimeEffect = 1.5, Z = 2 },                 -- 24 barn
  { Pos = { 800, 120 }, Effect = 0, TimeEffect = 2, Z = 1 },                   -- 25 orchard
  { Pos = { 640, 220 }, Effect = 2, TimeEffect = 1.5, Z = 1 },                 -- 26 beehives
  { Pos = { 150, 450 }, Effect = 0, TimeEffect = 1, Z = 1 },                   -- 27 haystacks
  -- The fallen tree across the road before stone 2, the rock pile before stone 31.
  { Pos = { 94, 630 }, Effect = 1, TimeEffect = 1.5, Z = 4, Draw = 1 },        -- 28 fallen tree
  { Pos = { 760, 350 }, Effect = 1, TimeEffect = 1.5, Z = 4, Draw = 1, AddFunctional = 5 }, -- 29 rock pile
}

-- One button per level on the road's stones: rows of ten, turning at each end, uphill.
buttons = {}
for i = 0, 66 do
  local row = math.floor(i / 10)
  local col = i % 10
  if row % 2 == 1 then col = 9 - col end
  buttons[#buttons + 1] = { Pos = { 50 + col * 78, 680 - row * 92 }, Type = row % 3 }
end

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
