#pragma once
// The OpenGL 3.3 core graphics device of the SDL backend.
#include "platform/Graphics.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

struct GlDeviceOptions {
    // Sleep to the next 1/60 s after a swap that did not wait for the retrace. Off in tests.
    bool pacing = true;
};

// Mesa's software GL rasterises on as many threads as the machine has processors; beyond a
// few, the extra threads cost more CPU time a frame than they save. Unless the user chose
// (LP_NUM_THREADS is set), it gets at most kSoftwareGlThreads. Call it before any other thread
// starts (it sets the environment) and before the first GL window. Other drivers ignore it.
constexpr unsigned kSoftwareGlThreads = 4;
void LimitSoftwareGlThreads();

// Asks SDL for the window's pixel format before a window for GL is created: colour only, no
// depth or stencil buffer (nothing draws with them).
void RequestGlPixelFormat();

// Makes a 3.3 core context on window (created with SDL_WINDOW_OPENGL) with a back buffer of
// the given size. Null with SDL's or GL's reason in error when the context cannot be had.
// The context is current on the calling thread afterwards.
std::unique_ptr<GraphicsDevice> CreateGlDevice(SDL_Window* window, int backBufferWidth,
                                               int backBufferHeight, std::string& error,
                                               GlDeviceOptions options = {});

// The same on a hidden window of its own (initialising SDL video as needed), for tests and
// tools that have no window. Null with the reason when there is no display (the reason then
// begins "no display: ") or no GL 3.3.
std::unique_ptr<GraphicsDevice> CreateGlDeviceWithOwnWindow(int backBufferWidth,
                                                            int backBufferHeight,
                                                            std::string& error,
                                                            GlDeviceOptions options = {});

// The backend's device: made on the window (created with SDL_WINDOW_OPENGL) and installed as
// platform::Get().graphics, pacing on. On failure graphics stays null and GraphicsDeviceError()
// says why. Uninstall destroys it; the window may go before or after, textures after too.
GraphicsDevice* InstallGlDevice(SDL_Window* window, int backBufferWidth, int backBufferHeight);
void UninstallGlDevice();

} // namespace platform
