#pragma once
// The pictures of the player windows and of the reward pop-ups; each writer puts its files
// into the folder `dir` (ending without a slash) and returns false when one failed.
#include <string>

namespace windowart {

// players_widgets.png (280 x 240): the list's inset (0, 0, 200, 150), its hover and selection
// strips (0, 150, 180, 176) and (0, 176, 180, 202), the scroll buttons (24 x 24: up on row 0,
// down on row 24, normal, over, pressed from x 200), the slider's track (200, 48, 216, 128),
// fill (216, 48, 232, 128) and thumb (232, 48, 248, 68), and the name entry (0, 202, 260, 238).
bool WritePlayerWindowsArt(const std::string& dir);

// reward_cards.png (800 x 480): fifteen 160 x 160 reward badges, five to a row, frame = reward id.
bool WriteRewardArt(const std::string& dir);

} // namespace windowart
