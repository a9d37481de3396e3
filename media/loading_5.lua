-- Closing animation 5 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal5" }
ImageList = { "loading_petals.png" }

petal5 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 0, 0, 64, 64 },
  Animation = { FramesList = {
    { 0, 700,300, 764,300, 700,364, 764,364 },
    { 0.5, 724,460, 784,468, 716,524, 776,532 },
    { 1.0, 708,550, 772,550, 708,590, 772,590 },
  } },
}
