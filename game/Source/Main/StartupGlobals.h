#pragma once
// The flags of the start-up, the frame and the loading threads. Loaders and the main thread
// share them, so every one is atomic.
#include <atomic>
#include <cstdint>

class GameApplication;

// The one game application, set before it runs; read by the loaders.
extern std::atomic<GameApplication*> gGameApplication;
// Set by the exit window: the main loop ends after this frame.
extern std::atomic<std::uint8_t> gQuitGame;
// 1 while the game draws its own cursor over the picture.
extern std::atomic<std::uint8_t> gPrettyCursor;
// 1 while a loading thread runs; the main thread only pumps messages meanwhile.
extern std::atomic<std::uint8_t> gIsLoading;
// gLoaderBusy (the loading screen's hold on the device) is the engine's, in App/Application.h.
