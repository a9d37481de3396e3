-- Decorations: { x, y, sprite table, pause in seconds, scale, visible, alpha }.
-- Looping sprites play for ever at 7 frames per second; the others play once, then wait
-- between the pause and twice the pause, mirrored at random each time.
butterfly = { Image = "anim_decor.png", SrcRect = { 0, 0, 192, 32 }, Animation = { FramesCols = 6, Loop = 1 } }
flower = { Image = "anim_decor.png", SrcRect = { 0, 32, 160, 64 }, Animation = { FramesCols = 5 } }

AllObjects = {
  { 620, 560, "butterfly", 0, 1.5 },
  { 700, 600, "butterfly", 0, 1, 1, 0.6 },
  { 780, 560, "flower", 2, 1.5 },
  { 860, 600, "flower", 3, 2 },
  { 940, 560, "flower", 1, 1, 0 },
  { 940, 640, "butterfly", 0, 1, 1, 0.4 },
}
