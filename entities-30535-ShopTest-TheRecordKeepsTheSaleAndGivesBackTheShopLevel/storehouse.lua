-- The storehouse: the building with its 3 x 4 shelf openings, roof, foundation and row lids by
-- upgrade level, the flag on its pillar and the door of one shelf cell. The entity draws every
-- piece at its own offset from the entity's position, so no table carries a position.
Storehouse = { Image = "storehouse.png" }
Foundation = { Image = "foundation.png", Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }
Roof = { Image = "roof.png", Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }
-- One lid over a whole shelf row, one look per upgrade level.
LockDoor = { Image = "lockdoor.png", Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }
Pillar = { Image = "pillar.png", Animation = { FramesCols = 1, FramesRows = 1, NumFrames = 1 } }
Flag = { Image = "flag.png", Animation = { FramesCols = 4, FramesRows = 3, NumFrames = 12 } }
-- The door in front of a shelf cell, 34 x 33; it swings while goods go in or out.
BackDoor = { Image = "backdoor.png" }
