#include "platform/Launch.h"

#include <atomic>
#include <mutex>

namespace platform {
namespace {
std::atomic<bool> gStartFullscreen { false };
std::atomic<bool> gStartDemo { false };
std::mutex gLevelDemoLock;
std::string gLevelDemo;
} // namespace

bool StartFullscreen()
{
    return gStartFullscreen.load();
}

void SetStartFullscreen(bool fullscreen)
{
    gStartFullscreen.store(fullscreen);
}

bool StartDemo()
{
    return gStartDemo.load();
}

void SetStartDemo(bool demo)
{
    gStartDemo.store(demo);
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

} // namespace platform
