-- World map settings, one table per level, level 1 first.
-- sceneryItem: the map item (0..29) that changes when the level is reached; items 28 and 29
-- stand from the start. shopItems: map-shop kinds (price table codes) the level needs, with
-- the upgrade level they need (1 when not given, 0 = just bought).
-- The hero's board from level 10; the race from level 30.
ProgressStartLevel = 10
ProgressSwapLevel = 30

MapSettings = {
	{ sceneryItem = 28 }, -- 1: the fallen tree is cleared
	{ sceneryItem = 0 }, -- 2
	{ shopItems = { { id = 132, upgrade = 1 } } }, -- 3
	{ sceneryItem = 1, shopItems = { { id = 1, upgrade = 0 } } }, -- 4
	{ shopItems = { { id = 30, upgrade = 0 } } }, -- 5
	{ sceneryItem = 2, shopItems = { { id = 5 } } }, -- 6
	{ shopItems = { { id = 34, upgrade = 0 } } }, -- 7
	{ sceneryItem = 3 }, -- 8
	{ shopItems = { { id = 10, upgrade = 1 }, { id = 17, upgrade = 1 } } }, -- 9
	{}, -- 10
	{ sceneryItem = 4, shopItems = { { id = 62, upgrade = 0 } } }, -- 11
	{ shopItems = { { id = 133, upgrade = 1 }, { id = 30, upgrade = 1 } } }, -- 12
	{ sceneryItem = 5 }, -- 13
	{ shopItems = { { id = 14, upgrade = 1 } } }, -- 14
	{ sceneryItem = 6 }, -- 15
	{ shopItems = { { id = 50, upgrade = 0 } } }, -- 16
	{ shopItems = { { id = 66, upgrade = 0 } } }, -- 17
	{ sceneryItem = 7 }, -- 18
	{ shopItems = { { id = 1, upgrade = 1 }, { id = 5, upgrade = 2 } } }, -- 19
	{ sceneryItem = 8 }, -- 20
	{ shopItems = { { id = 134, upgrade = 0 } } }, -- 21
	{ sceneryItem = 9, shopItems = { { id = 34, upgrade = 1 }, { id = 131, upgrade = 0 } } }, -- 22
	{}, -- 23
	{}, -- 24
	{ sceneryItem = 10, shopItems = { { id = 17, upgrade = 2 }, { id = 62, upgrade = 1 } } }, -- 25
	{}, -- 26
	{ sceneryItem = 11 }, -- 27
	{ shopItems = { { id = 26, upgrade = 0 } } }, -- 28
	{ sceneryItem = 12, shopItems = { { id = 58, upgrade = 0 } } }, -- 29
	{ sceneryItem = 29 }, -- 30: the rock pile is cleared
	{ shopItems = { { id = 46, upgrade = 0 } } }, -- 31
	{ sceneryItem = 13 }, -- 32
	{ shopItems = { { id = 50, upgrade = 1 }, { id = 132, upgrade = 2 } } }, -- 33
	{ sceneryItem = 14 }, -- 34
	{ shopItems = { { id = 42, upgrade = 0 } } }, -- 35
	{ sceneryItem = 15 }, -- 36
	{}, -- 37
	{ shopItems = { { id = 10, upgrade = 2 }, { id = 5, upgrade = 3 } } }, -- 38
	{ sceneryItem = 16 }, -- 39
	{ shopItems = { { id = 66, upgrade = 1 }, { id = 133, upgrade = 2 } } }, -- 40
	{ sceneryItem = 17 }, -- 41
	{}, -- 42
	{ sceneryItem = 18, shopItems = { { id = 38, upgrade = 0 } } }, -- 43
	{}, -- 44
	{}, -- 45
	{ sceneryItem = 19, shopItems = { { id = 26, upgrade = 1 }, { id = 58, upgrade = 1 } } }, -- 46
	{}, -- 47
	{ sceneryItem = 20, shopItems = { { id = 130, upgrade = 1 }, { id = 131, upgrade = 1 } } }, -- 48
	{}, -- 49
	{ sceneryItem = 21, shopItems = { { id = 46, upgrade = 1 }, { id = 1, upgrade = 2 } } }, -- 50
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
	{ shopItems = { { id = 10, upgrade = 3 }, { id = 1, upgrade = 3 } } }, -- 65
	{}, -- 66
	{}, -- 67
}
