-- The map shop's data. "icons": the big icons the HUD shows for the selected object, 66 frames
-- of 110 x 80 in rows of 11: 0-2 gardener, 3-5 boy, 6-8 fairy, 9-11 shop box, 12-15
-- storehouse, 16-48 the eleven production buildings (three levels each), 49-53 garden bed,
-- 54-58 shop, 59-61 well, 62 rope, 63 and 64 stairs, 65 teleport. Levels show as pips.
icons = {
    Image = "hud_icons.png",
    SrcRect = { 0, 0, 1210, 480 },
    Animation = { FramesCols = 11, FramesRows = 6, Speed = 0, Loop = 0 },
}
