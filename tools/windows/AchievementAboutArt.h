#pragma once
// The pictures of the achievements window and of the about window; each writer puts its files
// into the folder `dir` (ending without a slash) and returns false when one failed.
#include <string>

namespace windowart {

// achiev_window.png (640 x 600 panel), achiev_parts.png (the tile mounts, the grey wash, the
// progress bars, the three tab strips and the vertical slider) and achiev_badges.png (15
// badges of 100 x 100, five to a row: three rows coloured, then the same three in grey).
bool WriteAchievementArt(const std::string& dir);

// about_window.png (560 x 560 panel) and about_pictures.png (a farm at dusk of 400 x 200 and,
// below it, four 48 x 40 frames of a butterfly's wing beat).
bool WriteAboutArt(const std::string& dir);

} // namespace windowart
