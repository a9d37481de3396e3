-- Closing animation 1 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal1" }
ImageList = { "loading_petals.png" }

petal1 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 0, 0, 64, 64 },
  Animation = { FramesList = {
    { 0, 60,300, 124,300, 60,364, 124,364 },
    { 0.5, 84,428, 144,436, 76,492, 136,500 },
    { 1.0, 68,526, 132,526, 68,566, 132,566 },
  } },
}
