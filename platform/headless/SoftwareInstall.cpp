/*
 * Keeps one owned software device and publishes it as the platform's graphics service, replacing
 * any earlier one.
 */
#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"

namespace platform {
namespace {
std::unique_ptr<SoftwareDevice> gDevice;
} // namespace

SoftwareDevice* InstallSoftwareDevice(int backBufferWidth, int backBufferHeight, bool realTime)
{
    UninstallSoftwareDevice();
    gDevice = std::make_unique<SoftwareDevice>(backBufferWidth, backBufferHeight);
    gDevice->SetPacing(realTime);
    SetGraphicsDeviceError(std::string());
    Get().graphics = gDevice.get();
    return gDevice.get();
}

void UninstallSoftwareDevice()
{
    // Clear the shared pointer before the device is freed, so it never dangles; a different device
    // installed there stays.
    if (Get().graphics == gDevice.get())
        Get().graphics = nullptr;
    gDevice.reset();
}

} // namespace platform
