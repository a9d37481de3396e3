-- The crops of a bed's planting spots. Each table is a grid of frames cut from its SrcRect; the
-- frames are drawn in the order of the plant's frame sequences (growing, stirring, ripening,
-- being picked), so a table holds at least as many frames as its sequences' largest number.
local function sheet(image, x, y, w, h, cols, rows, count)
    return { Image = image, SrcRect = { x, y, x + w * cols, y + h * rows },
             Animation = { FramesCols = cols, FramesRows = rows, NumFrames = count, Speed = 0, Loop = 0 } }
end

-- Three carrots, 28 x 48: the leaves and the root's shoulder in the soil.
CarrotCenter = sheet("plants_carrot.png", 0, 0, 28, 48, 7, 1, 7)
CarrotRight = sheet("plants_carrot.png", 0, 48, 28, 48, 6, 1, 6)
CarrotLeft = sheet("plants_carrot.png", 0, 96, 28, 48, 6, 1, 6)
-- The tomato bush, 64 x 98, drawn about its foot: seedling, bush, flowers, then one, two or
-- three loads of fruit ripening and ripe, and the bush going back as it withers.
Tomato = sheet("plants_tomato.png", 0, 0, 64, 98, 13, 4, 52)
-- Three potato plants, 44 x 64, and their tubers, 40 x 24 (frame n is the tubers' stage n).
PotatoesCenter = sheet("plants_potato.png", 0, 0, 44, 64, 16, 1, 16)
PotatoesRight = sheet("plants_potato.png", 0, 64, 44, 64, 16, 1, 16)
PotatoesLeft = sheet("plants_potato.png", 0, 128, 44, 64, 16, 1, 16)
PotatoesD = sheet("plants_potato.png", 0, 192, 40, 24, 12, 1, 12)
-- The sunflower's stem, 64 x 98 about its foot: growing, then branching to its three heads;
-- frames 14-16 hold three, two and one ripe heads. The heads, 24 x 24 about their middle.
SunflowerM = sheet("plants_sunflower.png", 0, 0, 64, 98, 8, 2, 16)
SunflowerF1 = sheet("plants_sunflower.png", 0, 196, 24, 24, 9, 1, 9)
SunflowerF3 = sheet("plants_sunflower.png", 0, 220, 24, 24, 9, 1, 9)
SunflowerF2 = sheet("plants_sunflower.png", 0, 244, 24, 24, 9, 1, 9)
-- Three wheat sheaves, green to gold; frame 7 is also the stubble the cut leaves.
WheatCenter = sheet("plants_wheat.png", 0, 0, 40, 82, 14, 2, 28)
WheatRight = sheet("plants_wheat.png", 0, 164, 36, 58, 11, 3, 33)
WheatLeft = sheet("plants_wheat.png", 0, 338, 36, 66, 11, 3, 31)
