// The SDL event mapping on synthetic events: no display needed.
#include "sdl/EventMap.h"

#include "platform/Input.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Message;
using platform::MessageType;

namespace {

// Stands for the window the mapper is told is its own. An event for any other window carries kOurs
// + 1, so the window filter is tested with ids that differ by one.
constexpr Uint32 kOurs = 7;

// Fills in just the event type, the window id and the sub-event. The id defaults to kOurs, so only
// a case about another window has to pass one.
SDL_Event WindowEvent(SDL_WindowEventID id, Uint32 window = kOurs)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = id;
    return e;
}

// Reduces a mapping result to (type, wParam) pairs, which compare with == and keep the order of
// the messages. A difference in wheel, repaint or another message field does not show up here, so
// tests that care about those read them directly.
std::vector<std::pair<MessageType, std::intptr_t>> Types(const sdl::MappedEvent& m)
{
    std::vector<std::pair<MessageType, std::intptr_t>> out;
    for (const Message& msg : m.messages)
        out.emplace_back(msg.type, msg.wParam);
    return out;
}

using Seq = std::vector<std::pair<MessageType, std::intptr_t>>;

} // namespace

TEST(SdlEventMap, WindowEventsBecomeMessages)
{
    struct Case {
        const char* name;
        SDL_Event event;
        bool pointerInClient;
        Seq expected;
    };
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = kOurs;
    // Differs from motion in the window id alone, so an empty result for it can only come from the
    // window filter.
    SDL_Event otherMotion = motion;
    otherMotion.motion.windowID = kOurs + 1;

    // Order counts in the expected lists: on a focus gain the two activation messages come before
    // SetCursor. The pointer flag picks the hit code for a focus gain, but the enter case passes
    // false and still expects HitClient, because the event itself says the pointer is inside.
    const Case cases[] = {
        { "focus gained, pointer inside", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true,
            { { MessageType::ActivateApp, 1 }, { MessageType::Activate, 1 }, { MessageType::SetCursor, platform::HitClient } } },
        { "focus gained, pointer outside", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false,
            { { MessageType::ActivateApp, 1 }, { MessageType::Activate, 1 }, { MessageType::SetCursor, platform::HitNonClient } } },
        { "focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true,
            { { MessageType::ActivateApp, 0 }, { MessageType::Activate, 0 }, { MessageType::KillFocus, 0 } } },
        { "pointer enters", WindowEvent(SDL_WINDOWEVENT_ENTER), false, { { MessageType::SetCursor, platform::HitClient } } },
        { "pointer moves", motion, true, { { MessageType::SetCursor, platform::HitClient } } },
        { "another window's motion", otherMotion, true, {} },
        { "another window's focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, kOurs + 1), true, {} },
        { "pointer leaves", WindowEvent(SDL_WINDOWEVENT_LEAVE), true, {} },
    };
    for (const Case& c : cases) {
        // A new state for each row keeps one case from influencing the next.
        sdl::EventMapState state;
        EXPECT_EQ(Types(sdl::MapEvent(c.event, kOurs, c.pointerInClient, state)), c.expected) << c.name;
    }
}

// The state remembers that a Close was sent. Window close and quit share that memory, so whichever
// comes first produces the message and later ones produce none.
TEST(SdlEventMap, CloseIsSentOnceWhicheverWayItIsAsked)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT; // what SIGINT and SIGTERM turn into
    sdl::EventMapState state;
    EXPECT_EQ(Types(sdl::MapEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), kOurs, true, state)), (Seq { { MessageType::Close, 0 } }));
    EXPECT_TRUE(sdl::MapEvent(quit, kOurs, true, state).messages.empty());
    EXPECT_TRUE(sdl::MapEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), kOurs, true, state).messages.empty());

    // With an unused state the quit gives Close by itself, which shows that the empty result above
    // came from the remembered state and not from quit being ignored.
    sdl::EventMapState fresh;
    EXPECT_EQ(Types(sdl::MapEvent(quit, kOurs, true, fresh)), (Seq { { MessageType::Close, 0 } }));
}

TEST(SdlEventMap, WheelIs120ANotchAwayFromTheUserPositive)
{
    SDL_Event wheel {};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = kOurs;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    sdl::EventMapState state;
    // 2 notches * 120 = 240. The flipped direction below negates the same amount.
    EXPECT_EQ(sdl::MapEvent(wheel, kOurs, true, state).wheel, 240);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(sdl::MapEvent(wheel, kOurs, true, state).wheel, -240);
    // A touchpad's fraction of a notch keeps its share.
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    // The whole-notch field is 0 here, so the result must come from preciseY: -0.25 * 120 = -30.
    // Code reading only y would lose the movement.
    wheel.wheel.y = 0;
    wheel.wheel.preciseY = -0.25f;
    EXPECT_EQ(sdl::MapEvent(wheel, kOurs, true, state).wheel, -30);
    wheel.wheel.windowID = kOurs + 1;
    EXPECT_EQ(sdl::MapEvent(wheel, kOurs, true, state).wheel, 0);
    EXPECT_TRUE(sdl::MapEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED), kOurs, true, state).repaint);
}

TEST(SdlEventMap, ScancodesGiveWindowsKeyCodes)
{
    namespace vk = platform::vk;
    // Several scancodes share a code: both Shift keys give 16, and Return and keypad Enter give
    // 13. SDL numbers its digit scancodes 1 to 9 and then 0, on the main row and the keypad alike,
    // so 0 is checked apart from 1 and 9 to catch plain offset arithmetic. The Application key is
    // expected to give 0.
    const std::pair<SDL_Scancode, int> cases[] = {
        { SDL_SCANCODE_A, 'A' }, { SDL_SCANCODE_Z, 'Z' }, { SDL_SCANCODE_0, '0' }, { SDL_SCANCODE_1, '1' }, { SDL_SCANCODE_9, '9' },
        { SDL_SCANCODE_BACKSPACE, 8 }, { SDL_SCANCODE_TAB, 9 }, { SDL_SCANCODE_RETURN, 13 }, { SDL_SCANCODE_KP_ENTER, 13 },
        { SDL_SCANCODE_LSHIFT, 16 }, { SDL_SCANCODE_RSHIFT, 16 }, { SDL_SCANCODE_LCTRL, 17 }, { SDL_SCANCODE_RALT, 18 },
        { SDL_SCANCODE_ESCAPE, 27 }, { SDL_SCANCODE_SPACE, 32 }, { SDL_SCANCODE_END, 35 }, { SDL_SCANCODE_HOME, 36 },
        { SDL_SCANCODE_LEFT, 37 }, { SDL_SCANCODE_UP, 38 }, { SDL_SCANCODE_RIGHT, 39 }, { SDL_SCANCODE_DOWN, 40 },
        { SDL_SCANCODE_DELETE, 46 }, { SDL_SCANCODE_KP_0, 96 }, { SDL_SCANCODE_KP_1, 97 }, { SDL_SCANCODE_KP_9, 105 },
        { SDL_SCANCODE_KP_MULTIPLY, 106 }, { SDL_SCANCODE_KP_PLUS, 107 }, { SDL_SCANCODE_KP_MINUS, 109 },
        { SDL_SCANCODE_KP_PERIOD, 110 }, { SDL_SCANCODE_KP_DIVIDE, 111 }, { SDL_SCANCODE_F1, vk::F1 }, { SDL_SCANCODE_F12, 123 },
        { SDL_SCANCODE_CAPSLOCK, 20 }, { SDL_SCANCODE_NUMLOCKCLEAR, 144 }, { SDL_SCANCODE_GRAVE, 192 },
        { SDL_SCANCODE_SEMICOLON, 186 }, { SDL_SCANCODE_EQUALS, 187 }, { SDL_SCANCODE_COMMA, 188 },
        { SDL_SCANCODE_MINUS, 189 }, { SDL_SCANCODE_PERIOD, 190 }, { SDL_SCANCODE_SLASH, 191 },
        { SDL_SCANCODE_LEFTBRACKET, 219 }, { SDL_SCANCODE_BACKSLASH, 220 }, { SDL_SCANCODE_RIGHTBRACKET, 221 },
        { SDL_SCANCODE_APOSTROPHE, 222 }, { SDL_SCANCODE_NONUSBACKSLASH, 226 }, { SDL_SCANCODE_APPLICATION, 0 },
    };
    for (const auto& [scancode, code] : cases)
        EXPECT_EQ(sdl::VirtualKeyFromScancode(scancode), code) << SDL_GetScancodeName(scancode);
}

TEST(SdlEventMap, KeyStateHasHeldKeysButtonsAndLocks)
{
    Uint8 scancodes[SDL_NUM_SCANCODES] = {};
    scancodes[SDL_SCANCODE_W] = 1;
    scancodes[SDL_SCANCODE_LSHIFT] = 1;
    std::uint8_t keys[256];
    // Starts the array with junk so that an entry BuildKeyState fails to write is caught by the
    // stray-bit check in the loop below.
    std::fill(std::begin(keys), std::end(keys), 0xAB);
    sdl::BuildKeyState(scancodes, SDL_NUM_SCANCODES, SDL_Keymod(KMOD_CAPS | KMOD_LSHIFT), SDL_BUTTON_LMASK | SDL_BUTTON_MMASK, keys);

    std::vector<int> held, toggled;
    for (int i = 0; i < 256; ++i) {
        if (keys[i] & platform::kHeld)
            held.push_back(i);
        if (keys[i] & platform::kToggled)
            toggled.push_back(i);
        EXPECT_EQ(keys[i] & ~(platform::kHeld | platform::kToggled), 0) << i;
    }
    // The loop collects codes in ascending order, so this list must be ascending too. The one left
    // Shift scancode sets both the general Shift entry and the left-hand one.
    EXPECT_EQ(held, (std::vector<int> { platform::vk::LButton, platform::vk::MButton, platform::vk::Shift, 'W', platform::vk::LShift }));
    // Caps Lock comes from the modifier mask, not the scancode array, so it is toggled without
    // being held. The Shift bit in the same mask toggles nothing.
    EXPECT_EQ(toggled, (std::vector<int> { platform::vk::Capital }));
}

TEST(SdlEventMap, FirstUnitOfTexts)
{
    // A want of -1 means the call must return false: for empty text, for a byte that cannot begin
    // UTF-8 and for a sequence cut short. The four-byte case is U+1F600, whose UTF-16 form is D83D
    // DE00, so the high surrogate is expected.
    const std::pair<const char*, int> cases[] = {
        { "a", 'a' }, { "\xD0\x96", 0x416 }, { "ab", 'a' }, { "\xE2\x82\xAC", 0x20AC }, { "\xF0\x9F\x98\x80", 0xD83D },
        { "", -1 }, { "\xFF", -1 }, { "\xD0", -1 },
    };
    for (const auto& [text, want] : cases) {
        char16_t unit = 0;
        const bool ok = sdl::FirstUtf16Unit(text, unit);
        EXPECT_EQ(ok, want >= 0) << text;
        // The unit is compared only after success; what a failed call leaves in it is not tested.
        if (ok) {
            EXPECT_EQ(int(unit), want) << text;
        }
    }
}
