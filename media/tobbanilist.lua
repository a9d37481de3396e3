-- The shop's hero: his skeleton and the animations he plays. "ObjList" places the goods in his
-- hand for the animations that show them (key: goods index + 1).
SkeletonFile = "tobby.lua"
SkeletonTable = "tobby"
List = {
  { "idle0", "tobby_idle0.anim" }, { "idle1", "tobby_idle1.anim" }, { "idle2", "tobby_idle2.anim" },
  { "idle3", "tobby_idle3.anim" }, { "idle4", "tobby_idle4.anim" }, { "idle5", "tobby_idle5.anim" },
  { "idle6", "tobby_idle6.anim" }, { "idle7", "tobby_idle7.anim" }, { "idle8", "tobby_idle8.anim" },
  { "idle9", "tobby_idle9.anim" },
  { "left", "tobby_left.anim" }, { "left2", "tobby_left2.anim" }, { "left3", "tobby_left3.anim" },
  { "left4", "tobby_left4.anim" },
  { "right", "tobby_right.anim" }, { "right2", "tobby_right2.anim" }, { "right3", "tobby_right3.anim" },
  { "right4", "tobby_right4.anim" },
  { "drop", "tobby_drop.anim" }, { "red1", "tobby_red1.anim" }, { "red2", "tobby_red2.anim" },
}

local function InHand(name, angle, x, y)
  local data = {}
  for id = 1, 28 do
    data[id] = { id = id, angle = angle, sX = 0.8, sY = 0.8, pX = x, pY = y }
  end
  return { name = name, data = data }
end

ObjList = {
  InHand("left2", 0, 0, 22), InHand("left3", 0, 0, 22), InHand("right2", 0, 0, 22),
  InHand("right3", 0, 0, 22), InHand("drop", 0, 0, 24),
}
