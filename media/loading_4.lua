-- Closing animation 4 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal4" }
ImageList = { "loading_petals.png" }

petal4 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 64, 64, 128, 128 },
  Animation = { FramesList = {
    { 0, 540,300, 604,300, 540,364, 604,364 },
    { 0.5, 564,452, 624,460, 556,516, 616,524 },
    { 1.0, 548,544, 612,544, 548,584, 612,584 },
  } },
}
