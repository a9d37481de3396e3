#pragma once
// How the backend was asked to start the program: the one launch fact a program may ask the
// platform for (the program itself reads no command line). The headless runner's
// --fullscreen sets it; the desktop backend leaves it off.
#include <string>

namespace platform {

bool StartFullscreen();
void SetStartFullscreen(bool fullscreen);
// --level FILE (both executables, a debug run): a level file played in place of the main menu,
// booking and saving nothing; empty for none.
std::string StartLevelFile();
void SetStartLevelFile(const std::string& path);

} // namespace platform
