/*
 * Owns the one GL device and lends the platform services a raw pointer to it, null when creation
 * fails.
 */
#include "sdl/GlDevice.h"

#include "platform/Platform.h"

namespace platform {
namespace {
std::unique_ptr<GraphicsDevice> gDevice;
} // namespace

GraphicsDevice* InstallGlDevice(SDL_Window* window, int backBufferWidth, int backBufferHeight)
{
    UninstallGlDevice();
    std::string error;
    gDevice = CreateGlDevice(window, backBufferWidth, backBufferHeight, error);
    SetGraphicsDeviceError(gDevice ? std::string() : error);
    Get().graphics = gDevice.get();
    return gDevice.get();
}

void UninstallGlDevice()
{
    // Cleared before the reset, so the services keep no dangling pointer; a different device set
    // there stays.
    if (Get().graphics == gDevice.get())
        Get().graphics = nullptr;
    gDevice.reset();
}

} // namespace platform
