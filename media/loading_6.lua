-- Closing animation 6 of the level loading screen: a petal falls once and lies still.
MeshList = { "petal6" }
ImageList = { "loading_petals.png" }

petal6 = {
  Image = "loading_petals.png",
  NumsCell = { 2, 2 },
  MeshSize = { 64, 64 },
  SrcRect = { 64, 0, 128, 64 },
  Animation = { FramesList = {
    { 0, 860,300, 924,300, 860,364, 924,364 },
    { 0.5, 884,468, 944,476, 876,532, 936,540 },
    { 1.0, 868,556, 932,556, 868,596, 932,596 },
  } },
}
