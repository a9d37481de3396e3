-- The goods icons of the store cells: frame k is the icon of goods index k (28 frames of 48 x 32).
-- A cell shows columns 7 to 37 and rows 0 to 26 of an icon.
ShopObj = { Image = "shopobj.png", Animation = { FramesCols = 4, FramesRows = 7, NumFrames = 28 } }
