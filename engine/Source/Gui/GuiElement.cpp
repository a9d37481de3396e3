/*
 * Tests an element's hit rectangle against the mouse and turns the left button into hover, press
 * and click states. CheckMouse leaves them in mMouseOver, mPressed and mState for a control's
 * Update to read, and reports a click to the manager. The rest are mostly empty defaults for
 * controls to override.
 */
#include "Gui/GuiElement.h"

#include "App/InputManager.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiManager.h"
#include "Render/RenderSystem.h"

namespace Ravelin {

Vector2 GuiMousePosition()
{
    const Vector2 mouse = InputManager::getSingleton().mMousePos;
    if (RenderSystem* renderer = RenderSystem::getSingletonPtr())
        return renderer->ToLogicalCoords(int(mouse.x), int(mouse.y));
    return mouse;
}

GuiElement::GuiElement() = default;
GuiElement::~GuiElement() = default;

void GuiElement::SetPosition(const Vector2& parentPosition)
{
    mAbsPos = Vector2(parentPosition.x + mLocalPos.x, parentPosition.y + mLocalPos.y);
}

void GuiElement::ProcessInput() {}

bool GuiElement::CheckMouse()
{
    // The old mouse state stays; false means that no check was made, not that the pointer is
    // elsewhere.
    if (mDisabled || !mVisible)
        return false;
    const Vector2 mouse = GuiMousePosition();
    const Rect hit(mHitRect.left + mAbsPos.x, mHitRect.top + mAbsPos.y, mHitRect.right + mAbsPos.x,
                   mHitRect.bottom + mAbsPos.y);
    const bool over = PointInRect(mouse, hit);
    mMouseOver = over;
    const bool held = InputManager::getSingleton().mLeftButton != 0;
    if (over) {
        mState = GUI_STATE_HOVER;
        if (held) {
            mPressed = true;
            mState = GUI_STATE_PRESSED;
        }
    }
    if (!held) {
        // A click needs a release over the element after a press seen in an earlier check; a
        // release outside gives NONE for that frame and OUTSIDE from the next.
        if (over && mPressed)
            mState = GUI_STATE_CLICKED;
        if (!over)
            mState = mPressed ? GUI_STATE_NONE : GUI_STATE_OUTSIDE;
        mPressed = false;
    }
    // CLICKED lasts only during SetMessages, so code that runs after this check sees NONE.
    if (mState == GUI_STATE_CLICKED) {
        GuiManager::getSingleton().SetMessages(this);
        mState = GUI_STATE_NONE;
    }
    return true;
}

void GuiElement::Update() {}
void GuiElement::Draw() {}
void GuiElement::SetColour(const Colour&) {}
void GuiElement::SetAlpha(float) {}

} // namespace Ravelin
