/*
 * Keeps one shared text with the reason for a graphics device failure, copied in and out under a
 * mutex.
 */
#include "platform/Graphics.h"

#include <mutex>

namespace platform {
namespace {
std::mutex gMutex;
std::string gReason;
} // namespace

std::string GraphicsDeviceError()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return gReason;
}

void SetGraphicsDeviceError(const std::string& reason)
{
    std::lock_guard<std::mutex> lock(gMutex);
    gReason = reason;
}

} // namespace platform
