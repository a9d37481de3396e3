/*
 * Answers the renderer's size queries from the platform window. The outputs are written only on
 * success, so a caller's earlier values survive a false return.
 */
#include "Render/WindowDisplay.h"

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

bool WindowDisplay::ClientSize(int& width, int& height)
{
    // Unlike the desktop query, this one needs a window already created.
    if (mWindow == nullptr || !mWindow->IsCreated())
        return false;
    const platform::Bounds client = mWindow->ClientRect();
    if (client.w <= 0 || client.h <= 0)
        return false;
    width = client.w;
    height = client.h;
    return true;
}

} // namespace Ravelin
