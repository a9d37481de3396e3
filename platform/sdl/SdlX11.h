#pragma once
// What the SDL backend asks of the X server directly. SDL hands full-screen and placement
// requests to the window manager; with none running nobody acts on them and SDL still reports
// the size it asked for, so the window's real geometry comes from the server.
#include "platform/Window.h"

struct SDL_Window;

namespace sdl {

// The client area's size and its position on the root window, as the server has it.
// False when the window is not on X11 or the server cannot say.
bool X11ClientGeometry(SDL_Window* window, platform::Bounds& out);

// True when a window manager runs on the window's screen (it owns the screen's manager
// selection or names its check window); false for another display system.
bool X11HasWindowManager(SDL_Window* window);

// Moves and sizes the client area to `client` and waits until the server has done it.
// False when the window is not on X11.
bool X11PlaceClient(SDL_Window* window, const platform::Bounds& client);

} // namespace sdl
