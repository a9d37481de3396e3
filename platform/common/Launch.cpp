/*
 * Keeps two start-up choices, the fullscreen flag and the level path, for code that asks later.
 * The flag is atomic; the path sits behind a mutex and is handed out by value.
 */
#include "platform/Launch.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {
std::atomic<bool> gStartFullscreen { false };
std::mutex gLevelFileLock;
std::string gLevelFile;
} // namespace

bool StartFullscreen()
{
    return gStartFullscreen.load();
}

void SetStartFullscreen(bool fullscreen)
{
    gStartFullscreen.store(fullscreen);
}

std::string StartLevelFile()
{
    std::lock_guard<std::mutex> guard(gLevelFileLock);
    return gLevelFile;
}

void SetStartLevelFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(gLevelFileLock);
    gLevelFile = path;
}

} // namespace platform
