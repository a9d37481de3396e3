// The SDL input latch on synthetic events: what the engine's once-a-frame sample sees when
// presses come faster than frames. No display needed.
#include "sdl/EventMap.h"
#include "sdl/InputLatch.h"

#include "platform/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace vk = platform::vk;
constexpr Uint32 kOurs = 3;
constexpr Uint32 kFrameMs = 16;

SDL_Event Key(Uint32 type, SDL_Scancode scancode, bool repeat = false, Uint32 window = kOurs)
{
    SDL_Event e {};
    e.type = type;
    e.key.windowID = window;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event Button(Uint32 type, int button, Uint32 window = kOurs)
{
    SDL_Event e {};
    e.type = type;
    e.button.windowID = window;
    e.button.button = Uint8(button);
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Text(const char* utf8, Uint32 window = kOurs)
{
    SDL_Event e {};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

using Events = std::vector<SDL_Event>;

// A key pressed and released as a keyboard types it: down, its text, up.
Events Tap(SDL_Scancode scancode, const char* text = nullptr)
{
    Events out { Key(SDL_KEYDOWN, scancode) };
    if (text != nullptr)
        out.push_back(Text(text));
    out.push_back(Key(SDL_KEYUP, scancode));
    return out;
}

// The events that type a string on a US layout, Shift around capitals and '_'.
Events Typing(const std::string& text)
{
    Events out;
    for (char c : text) {
        const bool upper = c >= 'A' && c <= 'Z';
        SDL_Scancode s = SDL_SCANCODE_SPACE;
        if (upper || (c >= 'a' && c <= 'z'))
            s = SDL_Scancode(SDL_SCANCODE_A + ((upper ? c - 'A' : c - 'a')));
        else if (c == '-')
            s = SDL_SCANCODE_MINUS;
        if (upper)
            out.push_back(Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
        const char typed[2] = { c, 0 };
        for (const SDL_Event& e : Tap(s, typed))
            out.push_back(e);
        if (upper)
            out.push_back(Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    }
    return out;
}

// One sample as the engine gets it.
struct Seen {
    std::uint8_t keys[256] = {};
    Uint32 buttons = 0;
    bool Held(int code) const { return (keys[code] & platform::kHeld) != 0; }
};

// Plays the part of SDL (its own state follows every event pumped) and of the engine (one
// sample a frame).
class Player {
public:
    Seen Frame(const Events& events, Uint32 ms = kFrameMs)
    {
        for (const SDL_Event& e : events) {
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
                mSdlKeys[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                mSdlButtons |= SDL_BUTTON(e.button.button);
            if (e.type == SDL_MOUSEBUTTONUP)
                mSdlButtons &= ~Uint32(SDL_BUTTON(e.button.button));
            sdl::LatchEvent(latch, e, kOurs);
        }
        mNow += ms;
        latch.Sample(mSdlKeys, SDL_NUM_SCANCODES, mSdlButtons, mNow);
        Seen seen;
        seen.buttons = latch.Buttons();
        sdl::BuildKeyState(latch.Scancodes(), SDL_NUM_SCANCODES, SDL_Keymod(0), latch.Buttons(), seen.keys);
        return seen;
    }
    // SDL's own state, as a plain poll would have sampled it.
    Seen Polled() const
    {
        Seen seen;
        seen.buttons = mSdlButtons;
        sdl::BuildKeyState(mSdlKeys, SDL_NUM_SCANCODES, SDL_Keymod(0), mSdlButtons, seen.keys);
        return seen;
    }

    sdl::InputLatch latch;

private:
    Uint8 mSdlKeys[SDL_NUM_SCANCODES] = {};
    Uint32 mSdlButtons = 0;
    Uint32 mNow = 1000;
};

// The one-line text entry's rule: of the codes that went down this frame only the lowest is
// handled; Backspace deletes, Space types nothing, any other key types what the system says.
struct Entry {
    std::u16string text;
    int backspaces = 0;
    void Take(const Seen& now, const Seen& before, const sdl::InputLatch& latch)
    {
        for (int code = 0; code < 256; ++code) {
            if (!now.Held(code) || before.Held(code))
                continue;
            if (code == vk::Back) {
                ++backspaces;
                if (!text.empty())
                    text.pop_back();
            } else if (code != vk::Space && latch.Unit(code) != 0) {
                text.push_back(latch.Unit(code));
            }
            return;
        }
    }
};

// Feeds the events perFrame a frame, then empty frames until the latch has caught up; returns what the
// entry ends up with.
Entry TypeInto(Player& player, const Events& events, std::size_t perFrame)
{
    Entry entry;
    Seen before = player.Frame({});
    auto frame = [&](const Events& chunk) {
        const Seen now = player.Frame(chunk);
        entry.Take(now, before, player.latch);
        before = now;
    };
    // A key-down and its text come from one system event, so they are never a frame apart.
    for (std::size_t i = 0; i < events.size();) {
        std::size_t end = std::min(i + perFrame, events.size());
        while (end < events.size() && events[end].type == SDL_TEXTINPUT)
            ++end;
        frame(Events(events.begin() + std::ptrdiff_t(i), events.begin() + std::ptrdiff_t(end)));
        i = end;
    }
    for (std::size_t i = 0; i < events.size(); ++i)
        frame({});
    return entry;
}

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

} // namespace

TEST(SdlInputLatch, ATapInsideOneFrameIsDownForOneSample)
{
    struct Case {
        const char* name;
        Events events;
        int code; // in the key state
    };
    const Case cases[] = {
        { "click", { Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT) }, vk::LButton },
        { "right click", { Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT) }, vk::RButton },
        { "Return tapped", Tap(SDL_SCANCODE_RETURN), vk::Return },
        { "letter tapped", Tap(SDL_SCANCODE_Q, "q"), 'Q' },
        // The same key twice in one frame: two presses, each with a sample of its own.
        { "double click",
            { Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
                Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT) },
            vk::LButton },
    };
    for (const Case& c : cases) {
        Player player;
        player.Frame({});
        std::vector<bool> held;
        held.push_back(player.Frame(c.events).Held(c.code));
        for (int i = 0; i < 4; ++i)
            held.push_back(player.Frame({}).Held(c.code));
        const int presses = std::string(c.name) == "double click" ? 2 : 1;
        std::vector<bool> want(5, false);
        for (int i = 0; i < presses; ++i)
            want[std::size_t(2 * i)] = true;
        EXPECT_EQ(held, want) << c.name;
    }

    // The mouse read goes with the same sample.
    Player player;
    player.Frame({});
    EXPECT_EQ(player.Frame({ Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT) }).buttons,
        Uint32(SDL_BUTTON_LMASK));
    EXPECT_EQ(player.Frame({}).buttons, 0u);
}

TEST(SdlInputLatch, FastTypingArrivesWholeWithItsCapitals)
{
    const std::string name = "Marigold Pennyworth-Smith";
    // Several keys (Shift among them) in every frame, down to a whole name in one frame.
    for (std::size_t perFrame : { std::size_t(1), std::size_t(3), std::size_t(5), std::size_t(8), std::size_t(1000) }) {
        Player player;
        const Entry entry = TypeInto(player, Typing(name), perFrame);
        EXPECT_EQ(Narrow(entry.text), "MarigoldPennyworth-Smith") << perFrame << " events a frame";
    }

    // Rolled keys (the next down before the last up) and a Shift held across several letters.
    Events rolled = { Key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT), Key(SDL_KEYDOWN, SDL_SCANCODE_O), Text("O"),
        Key(SDL_KEYDOWN, SDL_SCANCODE_K), Text("K"), Key(SDL_KEYUP, SDL_SCANCODE_O), Key(SDL_KEYUP, SDL_SCANCODE_RSHIFT),
        Key(SDL_KEYDOWN, SDL_SCANCODE_A), Text("a"), Key(SDL_KEYUP, SDL_SCANCODE_K), Key(SDL_KEYUP, SDL_SCANCODE_A) };
    Player player;
    EXPECT_EQ(Narrow(TypeInto(player, rolled, rolled.size()).text), "OKa");

    // Each new key is seen with Shift as it was when that key went down.
    Player shifts;
    shifts.Frame({});
    const Seen first = shifts.Frame(Typing("Ab"));
    EXPECT_TRUE(first.Held(vk::Shift));
    EXPECT_FALSE(first.Held('A'));
    const Seen second = shifts.Frame({});
    EXPECT_TRUE(second.Held(vk::Shift) && second.Held(vk::LShift) && second.Held('A'));
    EXPECT_EQ(shifts.latch.Unit('A'), u'A');
    const Seen third = shifts.Frame({});
    EXPECT_FALSE(third.Held(vk::Shift) || third.Held('A'));
    EXPECT_TRUE(third.Held('B'));
    EXPECT_EQ(shifts.latch.Unit('B'), u'b');
    EXPECT_EQ(shifts.latch.Unit('A'), 0);
}

TEST(SdlInputLatch, EveryBackspaceCountsAndRepeatsAddNone)
{
    const std::string name = "Pennyworth";
    struct Case {
        const char* name;
        int taps;
        std::size_t perFrame; // events a frame
        int repeats;          // auto-repeats of one held Backspace after the taps
        int want;             // Backspace presses seen
    };
    const Case cases[] = {
        { "one a frame", 14, 2, 0, 14 },
        { "three a frame", 14, 6, 0, 14 },
        { "all in one frame", 14, 1000, 0, 14 },
        { "held with repeats", 0, 3, 12, 1 },
        { "taps then held", 4, 4, 12, 5 },
    };
    for (const Case& c : cases) {
        Events events = Typing(name);
        for (int i = 0; i < c.taps; ++i)
            for (const SDL_Event& e : Tap(SDL_SCANCODE_BACKSPACE))
                events.push_back(e);
        if (c.repeats > 0) {
            events.push_back(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
            for (int i = 0; i < c.repeats; ++i)
                events.push_back(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
            events.push_back(Key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE));
        }
        Player player;
        const Entry entry = TypeInto(player, events, c.perFrame);
        EXPECT_EQ(entry.backspaces, c.want) << c.name;
        EXPECT_EQ(Narrow(entry.text), name.substr(0, name.size() - std::size_t(std::min<int>(c.want, int(name.size()))))) << c.name;
    }
}

TEST(SdlInputLatch, SlowInputIsSdlsOwnState)
{
    // One change a frame, held keys and buttons, rolled over: every sample is the plain poll.
    const SDL_Event changes[] = {
        Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_W, true),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Key(SDL_KEYUP, SDL_SCANCODE_LSHIFT), Key(SDL_KEYDOWN, SDL_SCANCODE_A),
        Key(SDL_KEYUP, SDL_SCANCODE_W), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Key(SDL_KEYUP, SDL_SCANCODE_A),
        Key(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1),
    };
    Player player;
    player.Frame({});
    for (const SDL_Event& e : changes) {
        const Seen seen = player.Frame({ e });
        const Seen polled = player.Polled();
        EXPECT_EQ(std::memcmp(seen.keys, polled.keys, 256), 0) << "after event type " << e.type;
        EXPECT_EQ(seen.buttons, polled.buttons);
    }
    // A release and a press together (up first) are one frame as well.
    const Seen seen = player.Frame({ Key(SDL_KEYUP, SDL_SCANCODE_APPLICATION), Key(SDL_KEYDOWN, SDL_SCANCODE_B) });
    EXPECT_EQ(std::memcmp(seen.keys, player.Polled().keys, 256), 0);
}

TEST(SdlInputLatch, TextGoesToTheKeyDownJustBeforeIt)
{
    Player player;
    player.Frame({});
    // A key-down with its text; a key that typed nothing; a Cyrillic text; a character beyond
    // U+FFFF gives its first unit; one text per key-down; other windows' events do not count.
    player.Frame({ Key(SDL_KEYDOWN, SDL_SCANCODE_A), Text("A"), Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT),
        Key(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON), Text("\xD0\xB6"), Key(SDL_KEYDOWN, SDL_SCANCODE_Q),
        Text("\xF0\x9F\x98\x80"), Text("x"), Key(SDL_KEYDOWN, SDL_SCANCODE_W, false, kOurs + 1), Text("w", kOurs + 1) });
    EXPECT_EQ(player.latch.Unit('A'), u'A');
    EXPECT_EQ(player.latch.Unit(vk::Left), 0);
    player.Frame({});
    EXPECT_EQ(player.latch.Unit(vk::Left), 0);
    player.Frame({});
    EXPECT_EQ(player.latch.Unit(vk::Oem1), u'\u0436');
    EXPECT_EQ(player.latch.Unit('A'), 0);
    player.Frame({});
    EXPECT_EQ(player.latch.Unit('Q'), char16_t(0xD83D));
    player.Frame({});
    for (int code = 0; code < 300; ++code)
        EXPECT_EQ(player.latch.Unit(code), 0) << code;

    // A text whose key-down was sampled already, or that follows an auto-repeat, is dropped.
    player.Frame({ Key(SDL_KEYDOWN, SDL_SCANCODE_B) });
    player.Frame({ Text("b"), Key(SDL_KEYDOWN, SDL_SCANCODE_B, true), Text("b") });
    EXPECT_EQ(player.latch.Unit('B'), 0);
}

TEST(SdlInputLatch, NothingIsReplayedAfterAGapOrAFlood)
{
    // Presses while no frame samples (a load, an inactive window) are not played back later:
    // the sample is what is held then.
    Player player;
    player.Frame({});
    const Seen late = player.Frame(Typing("abc"), sdl::InputLatch::kStaleMs + 1);
    EXPECT_EQ(std::memcmp(late.keys, player.Polled().keys, 256), 0);
    Seen next = player.Frame({});
    EXPECT_FALSE(next.Held('B') || next.Held('C'));

    // A key still held after the gap stays held.
    player.Frame({ Key(SDL_KEYDOWN, SDL_SCANCODE_D), Key(SDL_KEYDOWN, SDL_SCANCODE_E) }, sdl::InputLatch::kStaleMs + 1);
    next = player.Frame({});
    EXPECT_TRUE(next.Held('D') && next.Held('E'));

    // More events than the latch keeps: it starts again from SDL's state.
    Player flooded;
    flooded.Frame({});
    Events many;
    while (many.size() <= 2 * sdl::InputLatch::kMaxQueued)
        for (const SDL_Event& e : Tap(SDL_SCANCODE_X, "x"))
            many.push_back(e);
    many.push_back(Key(SDL_KEYDOWN, SDL_SCANCODE_Y));
    flooded.Frame(many);
    next = flooded.Frame({});
    EXPECT_EQ(std::memcmp(next.keys, flooded.Polled().keys, 256), 0);
    EXPECT_TRUE(next.Held('Y'));
}
