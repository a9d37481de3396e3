/*
 * Stands in for the desktop under the engine: a window, keyboard and mouse, a clock and a few
 * system calls, held as plain variables that a driver changes from outside. Changes to the
 * window's focus and cursor become posted messages, and the window asks the input for the pointer
 * to tell whether it is over the client area. Key presses gather in the input until the next key
 * sample hands them over as that frame's typing. The clock moves by the amounts it is given rather
 * than by real time, and the local time is worked out from it.
 */
#include "headless/Headless.h"

#include <cmath>

namespace headless {

// ---- window

bool HeadlessWindow::Create(const std::string& titleUtf8, int x, int y, int clientW, int clientH, platform::WindowProc proc)
{
    // A failure text set beforehand makes creation fail here, before the state below is touched.
    if (!mCreateFailure.empty()) {
        mError = mCreateFailure;
        return false;
    }
    const platform::Decorations& d = mDisplay.decorations;
    mTitle = titleUtf8;
    mProc = proc;
    // The caller gives the client size, but the placement is the outer one. With borders of 8
    // left, right and bottom and 30 on top, 800 x 600 becomes 816 x 638; Client() takes the same
    // borders off again.
    mPlacement = { x, y, clientW + d.left + d.right, clientH + d.top + d.bottom };
    mCreated = true;
    mDestroyed = false;
    mShown = false;
    mFocused = false;
    mFullscreen = false;
    mMinimised = false;
    return true;
}

void HeadlessWindow::Show()
{
    // A second call posts no further focus messages.
    if (!mCreated || mShown)
        return;
    mShown = true;
    // A newly shown window takes the focus, as under a desktop.
    mFocused = true;
    Post(platform::FocusGainedMessages(PointerHit()));
}

void HeadlessWindow::Destroy()
{
    if (!mCreated)
        return;
    // Sent while mCreated is still true, so the window procedure is told before the state changes.
    // A later call finds mCreated false and sends nothing.
    SendMessage(platform::MessageType::Destroy, 0, 0);
    mCreated = false;
    mShown = false;
    mDestroyed = true;
}

void HeadlessWindow::SetPlacement(int x, int y, int w, int h) { mPlacement = { x, y, w, h }; }

// Going full screen overwrites the placement with the desktop. Leaving it does not bring the old
// one back; that takes a SetPlacement call.
void HeadlessWindow::SetFullscreen(bool fullscreen)
{
    mFullscreen = fullscreen;
    if (fullscreen)
        mPlacement = mDisplay.desktop;
}

platform::Bounds HeadlessWindow::Client() const
{
    // Full screen has no decorations to take off.
    if (mFullscreen)
        return mDisplay.desktop;
    const platform::Decorations& d = mDisplay.decorations;
    return { mPlacement.x + d.left, mPlacement.y + d.top, mPlacement.w - d.left - d.right, mPlacement.h - d.top - d.bottom };
}

// A minimised window reports an empty size but keeps its position. PointerHit uses Client()
// instead, so its answer does not change with minimising.
platform::Bounds HeadlessWindow::ClientRect() const
{
    platform::Bounds c = Client();
    if (mMinimised) {
        c.w = 0;
        c.h = 0;
    }
    return c;
}

platform::HitTest HeadlessWindow::PointerHit() const
{
    if (mInput == nullptr)
        return platform::HitClient;
    int x = 0, y = 0;
    mInput->GetPointer(x, y);
    platform::Bounds c = Client();
    // The pointer is compared with the size alone, so it counts from the client's corner. An
    // 800-wide client takes x from 0 to 799.
    return (x >= 0 && y >= 0 && x < c.w && y < c.h) ? platform::HitClient : platform::HitNonClient;
}

void HeadlessWindow::RefreshCursor()
{
    if (mCreated && PointerHit() == platform::HitClient)
        Post({ platform::MessageType::SetCursor, platform::HitClient, 0 });
}

void HeadlessWindow::SetFocus(bool focused)
{
    // Posting on a change alone keeps gained and lost messages in strict turn.
    if (!mCreated || focused == mFocused)
        return;
    mFocused = focused;
    if (focused) {
        mMinimised = false; // the user brought it back
        Post(platform::FocusGainedMessages(PointerHit()));
    } else {
        Post(platform::FocusLostMessages());
    }
}

// ---- input

void HeadlessInput::GetKeyState(std::uint8_t keys[256])
{
    // The held bits are as of now, but the typed units are gathered: a key pressed and released
    // between two samples reads as up and still delivers its character.
    for (int i = 0; i < 256; ++i)
        keys[i] = mKeys[i];
    // The sample is the frame: what was typed since the last one belongs to it.
    for (int i = 0; i < 256; ++i) {
        mTyped[i] = mPendingTyped[i];
        mPendingTyped[i] = 0;
    }
}

// Caps Lock and Shift cancel each other for letters, so both together give 'a' for the A key.
// Digits heed Shift alone, and other codes type nothing.
char16_t HeadlessInput::UsUnit(int code, const std::uint8_t keys[256])
{
    const bool shift = (keys[platform::vk::Shift] | keys[platform::vk::LShift] | keys[platform::vk::RShift]) & platform::kHeld;
    const bool caps = keys[platform::vk::Capital] & platform::kToggled;
    if (code >= 'A' && code <= 'Z')
        return char16_t(shift != caps ? code : code - 'A' + 'a');
    if (code >= '0' && code <= '9') {
        static const char shifted[] = ")!@#$%^&*(";
        return char16_t(shift ? shifted[code - '0'] : code);
    }
    return 0;
}

platform::MouseState HeadlessInput::ReadMouse()
{
    platform::MouseState state;
    for (int i = 0; i < 4; ++i)
        state.buttons[i] = mButtons[i];
    state.wheel = mWheel;
    // The wheel is movement since the last read, so reading uses it up; buttons stay until
    // changed.
    mWheel = 0;
    return state;
}

void HeadlessInput::SetKey(int code, bool down, int unit)
{
    if (code <= 0 || code > 255)
        return;
    std::uint8_t& key = mKeys[code];
    // Just the change from up to down types, so holding a key by repeated calls adds nothing. A
    // unit outside 1 to 0xFFFF would not fit a char16_t and counts as no character.
    if (down && !(key & platform::kHeld)) {
        // Decided before the key itself is down, as Shift held before it counts.
        const char16_t typed = unit == kUsTable ? UsUnit(code, mKeys) : char16_t(unit > 0 && unit <= 0xFFFF ? unit : 0);
        mPendingTyped[code] = typed;
    }
    const bool lock = code == platform::vk::Capital || code == platform::vk::NumLock || code == platform::vk::Scroll;
    if (down) {
        // A lock key flips on the press and keeps its state through the release. This has to come
        // before the held bit is set below, or the press could not be told from a repeat.
        if (lock && !(key & platform::kHeld))
            key ^= platform::kToggled;
        key |= platform::kHeld;
    } else {
        key &= static_cast<std::uint8_t>(~platform::kHeld);
    }
}

void HeadlessInput::SetButton(platform::MouseButton button, bool down)
{
    // The order follows the button indices 0 to 2. Mouse buttons are kept in the key table too, so
    // both ways of reading them agree.
    static const int codes[3] = { platform::vk::LButton, platform::vk::RButton, platform::vk::MButton };
    mButtons[button] = down ? platform::kHeld : 0;
    mKeys[codes[button]] = down ? platform::kHeld : 0;
}

// ---- clock

void HeadlessClock::SetStep(double seconds) { mStepTicks = std::llround(seconds * double(kFrequency)); }

void HeadlessClock::Advance(double seconds)
{
    // Zero, negative and NaN amounts all fail this test, so time does not run back here.
    if (seconds > 0)
        mCounter += std::llround(seconds * double(kFrequency));
}

// Returns at once: a sleep costs virtual time, not real time.
void HeadlessClock::Sleep(double seconds) { Advance(seconds); }

void HeadlessClock::FrameEnded()
{
    // The counter moves before the hook runs, so the hook already sees the next frame's time.
    mCounter += mStepTicks;
    if (mFrameHook)
        mFrameHook();
}

// ---- system

platform::BoxAnswer HeadlessSystem::ShowErrorBox(const std::string& caption, const std::string& text)
{
    // Does not wait for anyone: the box is counted, its text goes to stderr and the preset answer
    // comes back.
    ++mBoxes;
    platform::WriteStderr(caption + "\n" + text + "\n");
    return mAnswer;
}

platform::TimeOfDay HeadlessSystem::LocalTime()
{
    // Whole virtual seconds are added to the start time and wrapped at midnight: 23:59:50 plus 15
    // s is 86405, which leaves 5, or 00:00:05.
    long long seconds = mStart.hour * 3600LL + mStart.minute * 60LL + mStart.second
        + static_cast<long long>(std::floor(mClock.Elapsed()));
    seconds %= 24 * 3600;
    // The remainder of a negative number is negative in C++, so it is moved up by one day.
    if (seconds < 0)
        seconds += 24 * 3600;
    return { int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60) };
}

// The mask is just remembered; returning the old one lets a caller put it back.
std::uint64_t HeadlessSystem::SetThreadAffinity(std::uint64_t mask)
{
    std::uint64_t previous = mAffinity;
    mAffinity = mask;
    return previous;
}

} // namespace headless
