/*
 * Tests the pointer against the object's rectangle and turns a left press into a selection;
 * OnClick relies on the mHover value that OnHover or an override has set.
 */
#include "Entity/Clickable.h"

#include "App/InputManager.h"
#include "GUI/InputLocks.h"

bool Clickable::OnHover(const Ravelin::Vector2& point)
{
    if (point.x < mRect.left || point.x > mRect.right || point.y < mRect.top || point.y > mRect.bottom)
        return false;
    mHover = 1;
    return true;
}

bool Clickable::OnClick()
{
    if (!Ravelin::InputManager::getSingleton().LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0
        || mHover <= -1)
        return false;
    ChangeGui();
    mPressed = 1;
    return true;
}
