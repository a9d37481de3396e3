/*
 * Builds one input snapshot per Update by moving the current keys and buttons into the previous
 * set and then reading the device again, so a click is a difference between two samples.
 * SwallowLeftPress sets a latch that later Updates honour until release. Clear wipes both sets and
 * the latch.
 */
#include "App/InputManager.h"

#include "Log/LogManager.h"

#include "platform/Input.h"
#include "platform/Platform.h"

#include <cstring>

namespace Ravelin {

RAVELIN_SINGLETON_ACCESSOR(InputManager, "Ravelin.dll")

InputManager::InputManager(platform::Window* window) : mWindow(window)
{
    mDevice = platform::Get().input;
    RV_ASSERT(mDevice != nullptr, "Unable to initialise DirectInput.");
    mRelativeMouse = false;
    mDevice->GetPointer(mLastPointerX, mLastPointerY);
    LogManager::getSingleton().Log("Creating DirectInput");
}

InputManager::~InputManager() = default;

void InputManager::Update()
{
    // The copy must come before the wipe, or the previous set would lose the keys held last frame.
    std::memcpy(mPrevKeys, mKeys, sizeof mKeys);
    std::memset(mKeys, 0, sizeof mKeys);
    mPrevLeftButton = mLeftButton;
    mPrevRightButton = mRightButton;
    mLeftButton = 0;
    mRightButton = 0;

    mDevice->GetKeyState(mKeys);
    const platform::MouseState mouse = mDevice->ReadMouse();

    int x = 0, y = 0;
    mDevice->GetPointer(x, y);
    // Relative mode adds pointer travel: a move from 100 to 130 adds 30 to x. The last position is
    // stored in both modes, so switching to relative causes no jump.
    if (mRelativeMouse) {
        mMousePos.x += Real(x - mLastPointerX);
        mMousePos.y += Real(y - mLastPointerY);
    } else {
        mMousePos = Vector2(Real(x), Real(y));
    }
    mLastPointerX = x;
    mLastPointerY = y;

    mLeftButton = mouse.buttons[platform::MouseLeft];
    mRightButton = mouse.buttons[platform::MouseRight];
    mWheel = float(mouse.wheel);
    // The latch drops on the first sample with the button up, so the next press counts again.
    if (mLeftSwallowed) {
        if (mLeftButton == 0)
            mLeftSwallowed = false;
        mLeftButton = 0;
    }
}

void InputManager::SwallowLeftPress()
{
    if (mLeftButton == 0)
        return;
    mLeftButton = 0;
    mPrevLeftButton = 0;
    mLeftSwallowed = true;
}

char16_t InputManager::TypedUnit(int virtualKey) const
{
    return mDevice != nullptr ? mDevice->TypedUnit(virtualKey) : char16_t(0);
}

void InputManager::Clear()
{
    std::memset(mKeys, 0, sizeof mKeys);
    std::memset(mPrevKeys, 0, sizeof mPrevKeys);
    mLeftButton = mRightButton = mPrevLeftButton = mPrevRightButton = 0;
    mLeftSwallowed = false;
    mMousePos = Vector2();
    mWheel = 0;
    // Wheel turns made while inactive are not ours to report later.
    if (mDevice != nullptr)
        mDevice->ReadMouse();
}

} // namespace Ravelin
