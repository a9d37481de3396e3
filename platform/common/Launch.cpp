#include "platform/Launch.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<bool> gStartFullscreen { false };
} // namespace

bool StartFullscreen()
{
    return gStartFullscreen.load();
}

void SetStartFullscreen(bool fullscreen)
{
    gStartFullscreen.store(fullscreen);
}

} // namespace platform
