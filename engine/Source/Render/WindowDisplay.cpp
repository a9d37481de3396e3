#include "Render/WindowDisplay.h"

#include "App/Application.h"

#include "platform/Window.h"

namespace Ravelin {

bool WindowDisplay::DesktopSize(int& width, int& height)
{
    if (mWindow == nullptr)
        return false;
    const platform::Bounds desktop = mWindow->DesktopBounds();
    if (desktop.w <= 0 || desktop.h <= 0)
        return false;
    width = desktop.w;
    height = desktop.h;
    return true;
}

void WindowDisplay::ClientSize(int& width, int& height)
{
    width = mClientWidth;
    height = mClientHeight;
    if (mWindow == nullptr)
        return;
    // The same placement the application gives the window.
    platform::Bounds usable = mWindow->UsableBounds();
    if (usable.w <= 0 || usable.h <= 0)
        usable = mWindow->DesktopBounds();
    if (usable.w <= 0 || usable.h <= 0)
        return;
    const WindowPlacement p = PlaceWindowed(usable, mWindow->GetDecorations(), mClientWidth, mClientHeight);
    width = p.clientW;
    height = p.clientH;
}

} // namespace Ravelin
