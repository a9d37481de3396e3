-- Where buyers come onto the field and leave it: an arrow pointing right, one frame per level
-- background (64 x 73 each); the game mirrors it to face the middle of the field.
BuyersArrow = {
  Image = "buyersarrow.png",
  SrcRect = { 0, 0, 256, 73 },
  Animation = { FramesCols = 4, FramesRows = 1, Speed = 0, Loop = 0 },
}
