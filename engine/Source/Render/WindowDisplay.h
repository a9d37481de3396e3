#pragma once
#include "Render/RenderSystem.h"

namespace platform {
class Window;
}

namespace Ravelin {

// The renderer's view of the game window: the desktop's resolution, and the client size
// the window was given (the windowed placement shrinks it to fit a small work area).
class WindowDisplay : public DisplayQuery {
public:
    WindowDisplay(platform::Window* window, int clientWidth, int clientHeight)
        : mWindow(window), mClientWidth(clientWidth), mClientHeight(clientHeight) {}

    bool DesktopSize(int& width, int& height) override;
    void ClientSize(int& width, int& height) override;

private:
    platform::Window* mWindow;
    int mClientWidth;
    int mClientHeight;
};

} // namespace Ravelin
