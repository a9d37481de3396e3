#pragma once
#include "Util/Types.h"

#include <cstdint>
#include <string>

namespace Ravelin {

// State of every GUI element. Clicked lives only inside CheckMouse: the element is queued and
// goes back to none at once.
enum GuiState : std::int32_t {
    GUI_STATE_NONE = 0,
    GUI_STATE_PRESSED = 1,
    GUI_STATE_CLICKED = 2,
    GUI_STATE_HOVER = 3,
    GUI_STATE_OUTSIDE = 4,
};

// The base of every control. Game code reads and writes the fields directly.
class GuiElement {
public:
    GuiElement();
    virtual ~GuiElement();
    GuiElement(const GuiElement&) = delete;
    GuiElement& operator=(const GuiElement&) = delete;

    // Absolute = parent position + local position.
    virtual void SetPosition(const Vector2& parentPosition);
    virtual void ProcessInput();
    // The mouse state machine; false, changing nothing, while disabled or invisible.
    virtual bool CheckMouse();
    virtual void Update();
    virtual void Draw();
    virtual void SetColour(const Colour& colour);
    virtual void SetAlpha(float alpha);

    // Forgets hover and press, as a container does for children that may not see the mouse.
    void ResetMouse()
    {
        mMouseOver = false;
        mPressed = false;
        mState = GUI_STATE_NONE;
    }

    std::string mName;
    std::string mType;
    Vector2 mAbsPos;
    Vector2 mLocalPos;
    bool mVisible = true;
    bool mDisabled = false;
    bool mPressed = false;
    std::int32_t mState = GUI_STATE_NONE;
    // Relative to the absolute position.
    Rect mHitRect;
    bool mMouseOver = false;
};

// The mouse in the logical 1024x768 space (window pixels when no renderer exists).
Vector2 GuiMousePosition();

} // namespace Ravelin
