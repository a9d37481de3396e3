#pragma once
// The pictures of the options window and of the level tasks window; each writer puts its
// files into the folder `dir` (ending without a slash) and returns false when one failed.
#include <string>

namespace windowart {

// options_window.png (448 x 336 panel), options_widgets.png (slider track, fill and thumb,
// check box off and on, in the places options.gui names) and window_ok_buttons.png (four
// 128 x 40 looks: normal, over, pressed, disabled), shared with the tasks window.
bool WriteOptionsArt(const std::string& dir);

// tasklevel_window.png (466 x 556 panel with the record board and the portrait strip),
// tasklevel_boards.png (two 172 x 260 goal boards: money, goods) and tasklevel_goods.png
// (28 goods icons of 36 x 36, seven to a row, frame = goods index, 27 the coin).
bool WriteTaskLevelArt(const std::string& dir);

} // namespace windowart
