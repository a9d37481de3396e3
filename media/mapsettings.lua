-- World map settings, one table per level, level 1 first.
-- sceneryItem: the map item (0..29) that changes when the level is reached; items 28 and 29
-- stand from the start. shopItems: map-shop kinds (price table codes) the level needs, with
-- the upgrade level they need (1 when not given, 0 = just bought). newCharacter: the buyer
-- kind the level brings for the first time, for the new-character window: a text key and
-- three parts {left, top, right, bottom} of newcharacter_sheet.png (portrait, how much it
-- carries, how it walks).
-- The rope's four steps are needed by levels 3, 9, 14 and 24: the map's hint titles of the rope
-- (rope, rope ladder, wooden ladder, teleport) follow those levels.
-- The needs stand where a player with a silver cup on every level can pay each of them before
-- its level (the storehouse's third row waits for level 25, after the teleport); plain cups do
-- not pay, so the map's hints tell that player to play earlier levels again. The economy test
-- (tests/gamecore/StarEconomyTest.cpp) prints the purse level by level.
-- The hero's board from level 10; the race from level 30.
ProgressStartLevel = 10
ProgressSwapLevel = 30

MapSettings = {
	{ sceneryItem = 28 }, -- 1: the fallen tree is cleared
	{ sceneryItem = 0 }, -- 2
	{ shopItems = { { id = 1, upgrade = 0 } }, newCharacter = { description = "NC_DESC_03", iconRect = { 0, 0, 96, 96 }, maxStuffRect = { 96, 192, 192, 240 }, walkTypeRect = { 96, 240, 192, 288 } } }, -- 3
	{ sceneryItem = 1, shopItems = { { id = 132, upgrade = 1 } } }, -- 4
	{ shopItems = { { id = 30, upgrade = 0 } } }, -- 5
	{ sceneryItem = 2, shopItems = { { id = 5 } } }, -- 6
	{ shopItems = { { id = 34, upgrade = 0 } } }, -- 7
	{ sceneryItem = 3, newCharacter = { description = "NC_DESC_08", iconRect = { 96, 0, 192, 96 }, maxStuffRect = { 0, 192, 96, 240 }, walkTypeRect = { 192, 240, 288, 288 } } }, -- 8
	{ shopItems = { { id = 10, upgrade = 1 }, { id = 1, upgrade = 1 } } }, -- 9
	{}, -- 10
	{ sceneryItem = 4, shopItems = { { id = 62, upgrade = 0 } } }, -- 11
	{ shopItems = { { id = 133, upgrade = 1 }, { id = 30, upgrade = 1 } }, newCharacter = { description = "NC_DESC_12", iconRect = { 192, 0, 288, 96 }, maxStuffRect = { 192, 192, 288, 240 }, walkTypeRect = { 0, 240, 96, 288 } } }, -- 12
	{ sceneryItem = 5 }, -- 13
	{ shopItems = { { id = 14, upgrade = 1 }, { id = 1, upgrade = 2 } } }, -- 14
	{ sceneryItem = 6 }, -- 15
	{ shopItems = { { id = 50, upgrade = 0 } }, newCharacter = { description = "NC_DESC_16", iconRect = { 288, 0, 384, 96 }, maxStuffRect = { 96, 192, 192, 240 }, walkTypeRect = { 288, 240, 384, 288 } } }, -- 16
	{ shopItems = { { id = 66, upgrade = 0 } } }, -- 17
	{ sceneryItem = 7 }, -- 18
	{ shopItems = { { id = 17, upgrade = 1 }, { id = 5, upgrade = 2 } } }, -- 19
	{ sceneryItem = 8, newCharacter = { description = "NC_DESC_20", iconRect = { 384, 0, 480, 96 }, maxStuffRect = { 96, 192, 192, 240 }, walkTypeRect = { 0, 240, 96, 288 } } }, -- 20
	{ shopItems = { { id = 134, upgrade = 0 } } }, -- 21
	{ sceneryItem = 9, shopItems = { { id = 34, upgrade = 1 }, { id = 131, upgrade = 0 } } }, -- 22
	{}, -- 23
	{ shopItems = { { id = 1, upgrade = 3 } }, newCharacter = { description = "NC_DESC_24", iconRect = { 480, 0, 576, 96 }, maxStuffRect = { 0, 192, 96, 240 }, walkTypeRect = { 96, 240, 192, 288 } } }, -- 24
	{ sceneryItem = 10, shopItems = { { id = 10, upgrade = 2 }, { id = 62, upgrade = 1 } } }, -- 25
	{}, -- 26
	{ sceneryItem = 11 }, -- 27
	{ shopItems = { { id = 26, upgrade = 0 } }, newCharacter = { description = "NC_DESC_28", iconRect = { 576, 0, 672, 96 }, maxStuffRect = { 288, 192, 384, 240 }, walkTypeRect = { 288, 240, 384, 288 } } }, -- 28
	{ sceneryItem = 12, shopItems = { { id = 58, upgrade = 0 } } }, -- 29
	{ sceneryItem = 29 }, -- 30: the rock pile is cleared
	{ shopItems = { { id = 46, upgrade = 0 } } }, -- 31
	{ sceneryItem = 13, newCharacter = { description = "NC_DESC_32", iconRect = { 672, 0, 768, 96 }, maxStuffRect = { 96, 192, 192, 240 }, walkTypeRect = { 96, 240, 192, 288 } } }, -- 32
	{ shopItems = { { id = 50, upgrade = 1 }, { id = 132, upgrade = 2 } } }, -- 33
	{ sceneryItem = 14, shopItems = { { id = 17, upgrade = 2 } } }, -- 34
	{ shopItems = { { id = 42, upgrade = 0 } } }, -- 35
	{ sceneryItem = 15, newCharacter = { description = "NC_DESC_36", iconRect = { 0, 96, 96, 192 }, maxStuffRect = { 192, 192, 288, 240 }, walkTypeRect = { 0, 240, 96, 288 } } }, -- 36
	{}, -- 37
	{ shopItems = { { id = 10, upgrade = 3 }, { id = 5, upgrade = 3 } } }, -- 38
	{ sceneryItem = 16 }, -- 39
	{ shopItems = { { id = 66, upgrade = 1 }, { id = 133, upgrade = 2 } }, newCharacter = { description = "NC_DESC_40", iconRect = { 96, 96, 192, 192 }, maxStuffRect = { 288, 192, 384, 240 }, walkTypeRect = { 192, 240, 288, 288 } } }, -- 40
	{ sceneryItem = 17 }, -- 41
	{}, -- 42
	{ sceneryItem = 18, shopItems = { { id = 38, upgrade = 0 } } }, -- 43
	{ newCharacter = { description = "NC_DESC_44", iconRect = { 192, 96, 288, 192 }, maxStuffRect = { 96, 192, 192, 240 }, walkTypeRect = { 0, 240, 96, 288 } } }, -- 44
	{}, -- 45
	{ sceneryItem = 19, shopItems = { { id = 26, upgrade = 1 }, { id = 58, upgrade = 1 } } }, -- 46
	{}, -- 47
	{ sceneryItem = 20, shopItems = { { id = 130, upgrade = 1 }, { id = 131, upgrade = 1 } }, newCharacter = { description = "NC_DESC_48", iconRect = { 288, 96, 384, 192 }, maxStuffRect = { 0, 192, 96, 240 }, walkTypeRect = { 192, 240, 288, 288 } } }, -- 48
	{}, -- 49
	{ sceneryItem = 21, shopItems = { { id = 46, upgrade = 1 } } }, -- 50
	{}, -- 51
	{ shopItems = { { id = 54, upgrade = 0 } } }, -- 52
	{ sceneryItem = 22 }, -- 53
	{}, -- 54
	{ sceneryItem = 23, shopItems = { { id = 42, upgrade = 1 }, { id = 17, upgrade = 3 } } }, -- 55
	{}, -- 56
	{ sceneryItem = 24 }, -- 57
	{ shopItems = { { id = 38, upgrade = 1 }, { id = 134, upgrade = 1 } } }, -- 58
	{}, -- 59
	{ sceneryItem = 25, shopItems = { { id = 5, upgrade = 4 }, { id = 14, upgrade = 2 } } }, -- 60
	{}, -- 61
	{ sceneryItem = 26 }, -- 62
	{ shopItems = { { id = 54, upgrade = 1 }, { id = 138, upgrade = 1 } } }, -- 63
	{ sceneryItem = 27 }, -- 64
	{}, -- 65
	{}, -- 66
	{}, -- 67
}
