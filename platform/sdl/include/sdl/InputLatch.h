#pragma once
// The keys and mouse buttons the engine samples once a frame, rebuilt from SDL's events so that
// no press falls between two samples. Plain data in, plain data out: tested without a display.
//
// Each sample replays the events waiting since the last one, up to and including one new press
// (a key or button going down that was up); the rest waits for the next sample. So a tap inside
// one frame is down in this sample and up in the next, several presses in one frame come out one
// a sample in the order they came, and Shift is held in each sample as it was when that key went
// down. When nothing is left over, the sample is SDL's own state, exactly as polling it would be.
#include <SDL.h>

#include <cstdint>
#include <deque>

namespace sdl {

class InputLatch {
public:
    // Events in arrival order. A repeat is the system's auto-repeat of a held key.
    void KeyDown(SDL_Scancode scancode, bool repeat);
    void KeyUp(SDL_Scancode scancode);
    // SDL_BUTTON_LEFT .. SDL_BUTTON_X1; other buttons are not reported.
    void ButtonDown(int button);
    void ButtonUp(int button);
    // Text typed by the key-down just before it (the layout, Shift and AltGr applied).
    void Text(char16_t unit);

    // Takes the frame's sample. scancodes/count and buttons are SDL's state now, with every
    // event so far already fed; nowMs is SDL's tick count.
    void Sample(const Uint8* scancodes, int count, Uint32 buttons, Uint32 nowMs);

    // The sample: held scancodes (SDL_NUM_SCANCODES of them), held buttons as SDL's mask, and
    // what the sample's new key typed (0 for any other key, or when it typed nothing).
    const Uint8* Scancodes() const { return mKeys; }
    Uint32 Buttons() const { return mButtons; }
    char16_t Unit(int virtualKey) const;

    // Events after a longer gap between samples (a load, an inactive window) are not replayed.
    static constexpr Uint32 kStaleMs = 500;
    // Beyond this many waiting events all are dropped until the next sample, which is SDL's state.
    static constexpr std::size_t kMaxQueued = 1024;

private:
    struct Event {
        bool down = false;
        bool button = false;
        int code = 0;         // scancode or button
        char16_t unit = 0;    // text typed by a key-down
        std::uint32_t serial = 0;
    };
    void Push(const Event& event);
    bool IsHeld(const Event& event) const;
    void Apply(const Event& event);

    std::deque<Event> mQueue;
    Uint8 mKeys[SDL_NUM_SCANCODES] = {};
    Uint32 mButtons = 0;
    // The key-down a text belongs to (0: none); it must still be waiting.
    std::uint32_t mTextTarget = 0;
    std::uint32_t mSerial = 0;
    int mUnitKey = 0;
    char16_t mUnit = 0;
    bool mSampled = false;
    bool mFlooded = false;
    Uint32 mLastSampleMs = 0;
};

// Feeds a key, button or text event of our window (windowId) into the latch; releases count
// from any window, since a release is never to be missed. Anything else is ignored.
void LatchEvent(InputLatch& latch, const SDL_Event& event, Uint32 windowId);

} // namespace sdl
