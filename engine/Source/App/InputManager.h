#pragma once
#include "Util/Types.h"
#include "util/Singleton.h"

#include <cstdint>

namespace platform {
class Input;
class Window;
}

namespace Ravelin {

// Keyboard and mouse, sampled once per frame while the window is active. Game code reads the
// members directly.
class InputManager : public Singleton<InputManager> {
public:
    explicit InputManager(platform::Window* window);
    ~InputManager() override;

    static InputManager& getSingleton();

    void Update();
    // Everything reads as released, at 0, 0, with no wheel movement (the inactive frame).
    void Clear();

    // A click is the frame in which the previous byte is 0 and the current one is not.
    bool LeftClicked() const { return mPrevLeftButton == 0 && mLeftButton != 0; }
    bool RightClicked() const { return mPrevRightButton == 0 && mRightButton != 0; }
    // The UTF-16 unit the press of this key typed this frame in the user's keyboard layout, 0
    // when it typed nothing (the text entry asks for the key it takes).
    char16_t TypedUnit(int virtualKey) const;
    // Whoever calls this takes the left button's present press: from now until its release the
    // button reads as up, so nothing else acts on that press, in this frame or later.
    void SwallowLeftPress();

    std::uint8_t mKeys[256] = {};     // by virtual-key code: 0x80 held, 0x01 toggled
    std::uint8_t mPrevKeys[256] = {};
    std::uint8_t mLeftButton = 0;     // 0x80 held
    std::uint8_t mRightButton = 0;
    std::uint8_t mPrevLeftButton = 0;
    std::uint8_t mPrevRightButton = 0;
    platform::Input* mDevice = nullptr;
    platform::Window* mWindow = nullptr;
    Vector2 mMousePos;                // client pixels
    float mWheel = 0;                 // 120 per notch this frame, positive away from the user
    bool mRelativeMouse = false;

private:
    bool mLeftSwallowed = false;
    int mLastPointerX = 0;
    int mLastPointerY = 0;
};

} // namespace Ravelin
