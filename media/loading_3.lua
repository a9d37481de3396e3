-- Closing animation 3 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal3" }
ImageList = { "loading_petals.png" }

petal3 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 0, 64, 64, 128 },
  Animation = { FramesList = {
    { 0, 380,300, 444,300, 380,364, 444,364 },
    { 0.5, 404,444, 464,452, 396,508, 456,516 },
    { 1.0, 388,538, 452,538, 388,578, 452,578 },
  } },
}
