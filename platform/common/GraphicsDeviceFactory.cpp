/*
 * Makes and owns the graphics device through a factory registered beforehand, and publishes it in
 * Get().graphics. Without a factory, CreateGraphicsDevice returns whatever device the backend
 * already put there. The factory, the device and the last error share one state behind one mutex.
 */
#include "platform/Graphics.h"
#include "platform/Platform.h"

#include <mutex>

namespace platform {
namespace {

struct State {
    std::mutex mutex;
    GraphicsDeviceFactory factory;
    std::unique_ptr<GraphicsDevice> device;
    std::string error;
};

State& Shared()
{
    static State state;
    return state;
}

} // namespace

void SetGraphicsDeviceFactory(GraphicsDeviceFactory factory)
{
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.factory = std::move(factory);
}

GraphicsDevice* CreateGraphicsDevice(int backBufferWidth, int backBufferHeight)
{
    // Must come before the lock below, since it takes the same mutex, which is not recursive.
    DestroyGraphicsDevice();
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.error.clear();
    if (!s.factory) {
        if (!Get().graphics)
            s.error = "no graphics device in this backend";
        return Get().graphics;
    }
    std::string error;
    // Runs under the lock, so the factory has to report through `error`; calling
    // SetGraphicsDeviceError from it would deadlock.
    s.device = s.factory(backBufferWidth, backBufferHeight, error);
    if (!s.device)
        s.error = error.empty() ? "the graphics device could not be made" : error;
    Get().graphics = s.device.get();
    return s.device.get();
}

void DestroyGraphicsDevice()
{
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.device)
        return;
    // The pointer is cleared only if it still names this device; another one put there stays.
    if (Get().graphics == s.device.get())
        Get().graphics = nullptr;
    s.device.reset();
}

std::string GraphicsDeviceError()
{
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.error;
}

void SetGraphicsDeviceError(const std::string& reason)
{
    State& s = Shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.error = reason;
}

} // namespace platform
