-- A cut-out figure. The root "body" is the hips and carries no picture; the bones below it
-- are nested tables in draw-independent load order, each with a distinct depth (Z, larger is
-- further back). Angles are absolute, so the joints sit where the parent's position is.
figure = { Name = "body",
  { Name = "torso", Pos = { 0, -40 }, Rot = { 0, 22 }, Z = 3, Sprite = { "figure.lua", "spr_torso" },
    { Name = "head", Pos = { 0, -14 }, Z = 1, Sprite = { "figure.lua", "spr_head" } },
    { Name = "arm_front", Pos = { 0, 2 }, Rot = { 0, 16 }, Z = 0, Sprite = { "figure.lua", "spr_arm" } },
    { Name = "arm_back", Pos = { 0, 2 }, Rot = { 0, 16 }, Z = 5, Sprite = { "figure.lua", "spr_arm_far" } },
  },
  { Name = "leg_front", Pos = { 0, 0 }, Rot = { 0, 20 }, Z = 2, Sprite = { "figure.lua", "spr_leg" } },
  { Name = "leg_back", Pos = { 0, 0 }, Rot = { 0, 20 }, Z = 4, Sprite = { "figure.lua", "spr_leg" } },
}

spr_torso = { Image = "anim_figure.png", SrcRect = { 0, 0, 32, 48 } }
spr_head = { Image = "anim_figure.png", SrcRect = { 32, 0, 64, 32 } }
-- Two frames: an open hand, and a hand holding a ball.
spr_arm = { Image = "anim_figure.png", SrcRect = { 64, 0, 88, 36 }, Animation = { FramesCols = 2 } }
spr_arm_far = { Image = "anim_figure.png", SrcRect = { 112, 0, 124, 36 } }
spr_leg = { Image = "anim_figure.png", SrcRect = { 96, 0, 110, 40 } }
