#pragma once
// The fifteen rewards of the menu's scene, 64 x 64 each in a 5 x 3 sheet (frame = achievement).
#include "Draw.h"

draw::Picture RewardsSheet();
