#pragma once
#include "util/Singleton.h"

#include <atomic>
#include <cstdint>

namespace Ravelin {

class Sprite;

// Set once the cursor manager exists; a device reset reapplies the cursor image only then.
extern std::atomic<std::uint8_t> gCursorReady;

// Whether the system arrow shows over the client area, and the game's cursor sprite.
class CursorManager : public Singleton<CursorManager> {
public:
    CursorManager();
    ~CursorManager() override;

    static CursorManager& getSingleton();

    // Gives the sprite's image to the device as the cursor. Does nothing without a sprite.
    void SetHardwareCursor();

    // The window's set-cursor rule. Over the client area of the active window the arrow is
    // hidden unless the system cursor is both allowed and enabled; everywhere else it shows.
    // Returns whether it is hidden, and records it.
    bool OnSetCursor(bool active, bool overClient);

    bool mSystemCursorHidden = false;
    bool mSystemCursorAllowed = true; // the game sets it to "no decorative cursor"
    bool mSystemCursorEnabled = true;
    float mHotSpotX = 0;
    float mHotSpotY = 0;
    Sprite* mCursorSprite = nullptr; // owned by the sprite manager
};

} // namespace Ravelin
