#pragma once
#include "Render/RenderSystem.h"

namespace platform {
class Window;
}

namespace Ravelin {

// The renderer's view of the game window: the desktop's resolution, and the client size the
// window really has (a window manager may have given it another than it asked for).
class WindowDisplay : public DisplayQuery {
public:
    explicit WindowDisplay(platform::Window* window) : mWindow(window) {}

    bool DesktopSize(int& width, int& height) override;
    bool ClientSize(int& width, int& height) override;

private:
    platform::Window* mWindow;
};

} // namespace Ravelin
