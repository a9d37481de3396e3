-- The demonstration workshop, one 128 x 96 picture per upgrade level.
DemoWorkshop = {
  Image = "demo_workshop.png",
  SrcRect = { 0, 0, 384, 96 },
  Animation = { FramesCols = 3, FramesRows = 1, Speed = 0, Loop = 0 },
}
