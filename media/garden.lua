-- The garden bed by upgrade stage: the frames give the stage meshes (garden1..5.mesh) their
-- source rectangles in garden1..5.png. Frames 0-2 are tilled (bed, fence, front edge), shown
-- while a gardener works the bed; 3-5 the same pieces fallow, shown while it stands idle.
local function stage(n)
    return { Image = "garden" .. n .. ".png", Animation = { Speed = 0, Loop = 0, FramesList = {
        { 20, 120, 172, 164 }, { 0, 0, 192, 120 }, { 0, 164, 192, 196 },
        { 212, 120, 364, 164 }, { 192, 0, 384, 120 }, { 192, 164, 384, 196 },
    } } }
end

garden01 = stage(1)
garden02 = stage(2)
garden03 = stage(3)
garden04 = stage(4)
garden05 = stage(5)

-- A bed for sale: frame 0 the price board, frame 1 the coin drawn on it at (57, 25); the price
-- is written at (66, 60)-(122, 82). "Pos" places the board from the bed's position.
BuyGarden = { Image = "garden_buy.png", Pos = { -75, -98 },
    Animation = { Speed = 0, Loop = 0, FramesList = { { 0, 0, 150, 110 }, { 150, 0, 180, 30 } } } }
