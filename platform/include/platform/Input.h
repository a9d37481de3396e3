#pragma once
#include <cstdint>

namespace platform {

// Windows virtual-key codes used by the key state.
namespace vk {
constexpr int LButton = 1, RButton = 2, MButton = 4;
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20;
constexpr int Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46;
constexpr int Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112; // F1..F12 are 112..123
constexpr int NumLock = 144, Scroll = 145;
constexpr int LShift = 160, RShift = 161, LControl = 162, RControl = 163, LMenu = 164, RMenu = 165;
// Punctuation keys of a US layout (other layouts type other characters with them).
constexpr int Oem1 = 186, OemPlus = 187, OemComma = 188, OemMinus = 189, OemPeriod = 190, Oem2 = 191;
constexpr int Oem3 = 192, Oem4 = 219, Oem5 = 220, Oem6 = 221, Oem7 = 222, Oem102 = 226;
} // namespace vk

constexpr std::uint8_t kHeld = 0x80;
constexpr std::uint8_t kToggled = 0x01;

enum MouseButton { MouseLeft = 0, MouseRight = 1, MouseMiddle = 2 };

struct MouseState {
    std::uint8_t buttons[4] = { 0, 0, 0, 0 }; // 0x80 held
    int wheel = 0;                             // since the last read: 120 a notch, positive away from the user
};

// Keyboard and mouse, sampled by the engine once per frame.
class Input {
public:
    virtual ~Input() = default;
    // 256 bytes by virtual-key code: 0x80 held, 0x01 on a lock key that is on. The mouse
    // buttons appear as codes 1, 2 and 4.
    virtual void GetKeyState(std::uint8_t keys[256]) = 0;
    // Buttons now and the wheel notches since the previous call.
    virtual MouseState ReadMouse() = 0;
    // Pointer position relative to the client area's top-left corner; may lie outside it.
    virtual void GetPointer(int& x, int& y) = 0;
    // The UTF-16 unit that this key's press typed in the frame of the last GetKeyState (the
    // layout, Shift, Caps Lock and AltGr applied by the system), 0 when it typed nothing.
    virtual char16_t TypedUnit(int virtualKey) const
    {
        (void)virtualKey;
        return 0;
    }
};

} // namespace platform
