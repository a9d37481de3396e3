#include "Gui/CursorManager.h"

namespace Ravelin {

std::atomic<std::uint8_t> gCursorReady { 0 };

RAVELIN_SINGLETON_ACCESSOR(CursorManager, "Ravelin.dll")

CursorManager::CursorManager() { gCursorReady.store(1); }

CursorManager::~CursorManager() { gCursorReady.store(0); }

void CursorManager::SetHardwareCursor()
{
    if (mCursorSprite == nullptr)
        return;
    // Handing the sprite's texture to the device comes with the renderer; until then a set
    // sprite changes nothing either.
}

bool CursorManager::OnSetCursor(bool active, bool overClient)
{
    mSystemCursorHidden = active && overClient && !(mSystemCursorAllowed && mSystemCursorEnabled);
    return mSystemCursorHidden;
}

} // namespace Ravelin
