#pragma once
// How the backend was asked to start the program: the one launch fact a program may ask the
// platform for (the program itself reads no command line). The headless runner's
// --fullscreen sets it; the desktop backend leaves it off.
#include <string>

namespace platform {

bool StartFullscreen();
void SetStartFullscreen(bool fullscreen);
// --demo (both executables): the engine's demonstration pages, a debug view, instead of the
// game.
bool StartDemo();
void SetStartDemo(bool demo);
// --level-demo NAME: the level demo to start in place of the main menu, empty for none.
std::string StartLevelDemo();
void SetStartLevelDemo(const std::string& name);

} // namespace platform
