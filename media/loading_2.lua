-- Closing animation 2 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal2" }
ImageList = { "loading_petals.png" }

petal2 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 64, 0, 128, 64 },
  Animation = { FramesList = {
    { 0, 220,300, 284,300, 220,364, 284,364 },
    { 0.5, 244,436, 304,444, 236,500, 296,508 },
    { 1.0, 228,532, 292,532, 228,572, 292,572 },
  } },
}
