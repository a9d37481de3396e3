#include "sdl/InputLatch.h"

#include "sdl/EventMap.h"

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {

bool ReportedButton(int button) { return button >= SDL_BUTTON_LEFT && button <= SDL_BUTTON_X1; }

} // namespace

void InputLatch::Push(const Event& event)
{
    if (mFlooded || mQueue.size() >= kMaxQueued) {
        // Nobody is sampling: the next sample starts again from SDL's state.
        mFlooded = true;
        mQueue.clear();
        mTextTarget = 0;
        return;
    }
    mQueue.push_back(event);
    mQueue.back().serial = ++mSerial;
}

void InputLatch::KeyDown(SDL_Scancode scancode, bool repeat)
{
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES || repeat) {
        // The text of a repeat (or of a key we do not know) belongs to no press.
        mTextTarget = 0;
        return;
    }
    Push({ true, false, int(scancode), 0, 0 });
    mTextTarget = mQueue.empty() ? 0 : mQueue.back().serial;
}

void InputLatch::KeyUp(SDL_Scancode scancode)
{
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES)
        Push({ false, false, int(scancode), 0, 0 });
}

void InputLatch::ButtonDown(int button)
{
    if (ReportedButton(button))
        Push({ true, true, button, 0, 0 });
}

void InputLatch::ButtonUp(int button)
{
    if (ReportedButton(button))
        Push({ false, true, button, 0, 0 });
}

void InputLatch::Text(char16_t unit)
{
    if (mTextTarget == 0)
        return;
    // One text per key-down, and only while that key-down waits for its sample.
    for (auto it = mQueue.rbegin(); it != mQueue.rend(); ++it) {
        if (it->serial == mTextTarget) {
            it->unit = unit;
            break;
        }
    }
    mTextTarget = 0;
}

bool InputLatch::IsHeld(const Event& event) const
{
    return event.button ? (mButtons & SDL_BUTTON(event.code)) != 0 : mKeys[event.code] != 0;
}

void InputLatch::Apply(const Event& event)
{
    if (event.button) {
        if (event.down)
            mButtons |= SDL_BUTTON(event.code);
        else
            mButtons &= ~Uint32(SDL_BUTTON(event.code));
    } else {
        mKeys[event.code] = event.down ? 1 : 0;
    }
}

void InputLatch::Sample(const Uint8* scancodes, int count, Uint32 buttons, Uint32 nowMs)
{
    mUnitKey = 0;
    mUnit = 0;
    if (!mSampled || mFlooded || Uint32(nowMs - mLastSampleMs) > kStaleMs) {
        mQueue.clear();
        mTextTarget = 0;
        mFlooded = false;
    }
    mSampled = true;
    mLastSampleMs = nowMs;

    // What the engine saw last: a key released in this replay and pressed again waits for the
    // next sample, or the engine would never see it go up.
    Uint8 before[SDL_NUM_SCANCODES];
    std::memcpy(before, mKeys, sizeof before);
    const Uint32 buttonsBefore = mButtons;
    while (!mQueue.empty()) {
        const Event& e = mQueue.front();
        if (e.down && !IsHeld(e)) {
            const bool wasHeld = e.button ? (buttonsBefore & SDL_BUTTON(e.code)) != 0 : before[e.code] != 0;
            if (wasHeld)
                break;
            // A key we do not report changes nothing the engine sees, so it costs no sample.
            const int vk = e.button ? 0 : VirtualKeyFromScancode(SDL_Scancode(e.code));
            if (e.button || vk != 0) {
                mUnitKey = vk;
                mUnit = e.unit;
                Apply(e);
                mQueue.pop_front();
                break; // one press a sample; whatever follows it waits
            }
        }
        Apply(e);
        mQueue.pop_front();
    }
    if (!mQueue.empty())
        return;
    // Caught up: SDL's state itself, which also mends anything the events missed.
    std::memset(mKeys, 0, sizeof mKeys);
    if (scancodes != nullptr)
        std::memcpy(mKeys, scancodes, std::size_t(std::clamp(count, 0, int(SDL_NUM_SCANCODES))));
    mButtons = buttons;
}

char16_t InputLatch::Unit(int virtualKey) const
{
    return virtualKey > 0 && virtualKey == mUnitKey ? mUnit : char16_t(0);
}

void LatchEvent(InputLatch& latch, const SDL_Event& event, Uint32 windowId)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.windowID == windowId)
            latch.KeyDown(event.key.keysym.scancode, event.key.repeat != 0);
        break;
    case SDL_KEYUP:
        latch.KeyUp(event.key.keysym.scancode);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID == windowId)
            latch.ButtonDown(event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        latch.ButtonUp(event.button.button);
        break;
    case SDL_TEXTINPUT:
        if (event.text.windowID == windowId) {
            char16_t unit = 0;
            if (FirstUtf16Unit(event.text.text, unit))
                latch.Text(unit);
        }
        break;
    default:
        break;
    }
}

} // namespace sdl
