-- The goods icons of the store cells: frame k is the icon of goods index k (28 frames of 48 x 32).
-- A cell shows columns 7 to 37 and rows 0 to 26 of an icon.
ShopObj = { Image = "shopobj.png", Animation = { FramesCols = 4, FramesRows = 7, NumFrames = 28 } }

-- The shop by upgrade level (five frames each). Each piece is drawn at its offset from the
-- entity's position: the building over (x - 13 .. x + 127, y - 180 .. y + 10), the boxes so
-- that they fill x - 98 .. x - 14 and x + 128 .. x + 212 from y - 120 to y + 10.
Shop = { Image = "shop.png", Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5 } }
Back = { Image = "shop_back.png", Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5 } }
MainBox = { Image = "shop_box.png", Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5 } }
LockDoor = { Image = "shop_lockdoor.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }
FoundationStoreShop = { Image = "shop_foundation.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }

ShopOffset1 = { -13, -180 }
ShopOffset2 = { -13, -180 }
ShopOffset3 = { -13, -180 }
ShopOffset4 = { -13, -180 }
ShopOffset5 = { -13, -180 }
BackOffset2 = { -8, -150 }
BackOffset3 = { -8, -150 }
BackOffset4 = { -8, -150 }
BackOffset5 = { -8, -150 }
MainBoxOffsetL = { -126, -120 }
MainBoxOffsetR = { 100, -120 }

-- The coin beside a money label: 8 frames of 24 x 24, the label steps through them itself.
MoneyAnimatedSprite = { Image = "money_coin.png", Animation = { FramesCols = 8, FramesRows = 1, NumFrames = 8 } }
