#include "platform/Launch.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {
std::atomic<bool> gStartFullscreen { false };
std::mutex gLevelDemoLock;
std::string gLevelDemo;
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

std::string StartLevelDemo()
{
    std::lock_guard<std::mutex> guard(gLevelDemoLock);
    return gLevelDemo;
}

void SetStartLevelDemo(const std::string& name)
{
    std::lock_guard<std::mutex> guard(gLevelDemoLock);
    gLevelDemo = name;
}

std::string StartLevelFile()
{
    std::lock_guard<std::mutex> guard(gLevelDemoLock);
    return gLevelFile;
}

void SetStartLevelFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(gLevelDemoLock);
    gLevelFile = path;
}

} // namespace platform
