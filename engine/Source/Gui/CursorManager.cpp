/*
 * Hands the game's cursor image to the graphics device and decides when the system arrow is
 * hidden, while gCursorReady follows the manager's lifetime.
 */
#include "Gui/CursorManager.h"

#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Render/Truncate.h"

namespace Ravelin {

std::atomic<std::uint8_t> gCursorReady { 0 };

RAVELIN_SINGLETON_ACCESSOR(CursorManager, "Ravelin.dll")

CursorManager::CursorManager() { gCursorReady.store(1); }

CursorManager::~CursorManager() { gCursorReady.store(0); }

void CursorManager::SetHardwareCursor()
{
    if (mCursorSprite == nullptr || mCursorSprite->GetTexture() == nullptr)
        return;
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    platform::GraphicsDevice* device = renderer != nullptr ? renderer->GetDevice() : nullptr;
    if (device == nullptr)
        return;
    // The device keeps the image; the window decides between the arrow and nothing.
    device->SetCursorImage(mCursorSprite->GetTexture()->GetDeviceTexture(), TruncToInt(mHotSpotX),
                           TruncToInt(mHotSpotY));
}

bool CursorManager::OnSetCursor(bool active, bool overClient)
{
    // With both arguments true and both flags at their defaults the result is false, so the arrow
    // shows; clearing either flag hides it. Outside the client area the flags do not matter.
    mSystemCursorHidden = active && overClient && !(mSystemCursorAllowed && mSystemCursorEnabled);
    return mSystemCursorHidden;
}

} // namespace Ravelin
