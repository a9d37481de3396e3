#include "platform/Launch.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<bool> gStartFullscreen { false };
std::atomic<bool> gStartDemo { false };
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

} // namespace platform
