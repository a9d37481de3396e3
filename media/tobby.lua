-- The shop's hero, a cut-out figure standing behind the counter. The root "body" is the hips;
-- "obj_right" is the hand that shows what he carries: frame 0 is empty, frame k + 1 shows the
-- goods of index k. The head's frame 1 is the blushing face.
tobby = { Name = "body",
  { Name = "torso", Pos = { 0, -34 }, Rot = { 0, 18 }, Z = 3, Sprite = { "tobby.lua", "spr_torso" },
    { Name = "head", Pos = { 0, -12 }, Rot = { 0, -8 }, Z = 1, Sprite = { "tobby.lua", "spr_head" } },
    { Name = "arm", Pos = { 0, 4 }, Rot = { 0, 12 }, Z = 0, Sprite = { "tobby.lua", "spr_arm" },
      { Name = "obj_right", Pos = { 0, 22 }, Rot = { 0, 0 }, Z = -1, Sprite = { "tobby.lua", "spr_obj" } },
    },
  },
  { Name = "leg_front", Pos = { 0, 0 }, Rot = { 0, 16 }, Z = 2, Sprite = { "tobby.lua", "spr_leg" } },
  { Name = "leg_back", Pos = { 0, 0 }, Rot = { 0, 16 }, Z = 4, Sprite = { "tobby.lua", "spr_leg" } },
}

spr_torso = { Image = "tobby.png", SrcRect = { 0, 0, 28, 40 } }
spr_head = { Image = "tobby.png", SrcRect = { 28, 0, 80, 26 }, Animation = { FramesCols = 2 } }
spr_arm = { Image = "tobby.png", SrcRect = { 80, 0, 90, 26 } }
spr_leg = { Image = "tobby.png", SrcRect = { 90, 0, 102, 34 } }
spr_obj = { Image = "tobby_obj.png", Animation = { FramesCols = 29, FramesRows = 1, NumFrames = 29 } }
