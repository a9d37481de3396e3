-- The board of a production building's site: frame 0 the board on its posts, frames 1-11 the
-- product of each kind (by the kind's product index), drawn 60, 20 into the board; the price
-- goes into the pale box at 69..125 x 60..82. "Pos" is the board's offset from the building.
BuyBuilding = {
  Image = "buybuilding.png",
  Pos = { -150, -100 },
  SrcRect = { 0, 0, 720, 432 },
  Animation = { FramesCols = 4, FramesRows = 3, NumFrames = 12, Speed = 0, Loop = 0 },
}
