/*
 * Defines the shared flags; only the cursor flag starts at 1.
 */
#include "Main/StartupGlobals.h"

std::atomic<GameApplication*> gGameApplication { nullptr };
std::atomic<std::uint8_t> gQuitGame { 0 };
std::atomic<std::uint8_t> gPrettyCursor { 1 };
std::atomic<std::uint8_t> gIsLoading { 0 };
