-- The hint finger over a buyer that stops on its way: a hand pointing down, tapping, six frames.
characterFinger = {
  Image = "characterfinger.png",
  SrcRect = { 0, 0, 144, 40 },
  Animation = { FramesCols = 6, FramesRows = 1, NumFrames = 6, Speed = 0, Loop = 0 },
}
