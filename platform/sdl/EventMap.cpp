/*
 * Translates SDL events and input snapshots into the platform layer's messages and virtual keys.
 * MapEvent turns one event into window messages, a wheel amount and a repaint flag; the only thing
 * remembered between calls is the caller's EventMapState, which records that a close was already
 * sent. BuildKeyState works from a snapshot instead of events and fills a 256-entry key table
 * through the two scancode lookups, one folding left and right modifiers together and one telling
 * them apart. FirstUtf16Unit reduces a piece of UTF-8 text to a single UTF-16 unit.
 */
#include "sdl/EventMap.h"

#include "platform/Input.h"
#include "platform/WindowBase.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <utf8.h>

namespace sdl {

// Window, motion and wheel events of another window give an empty result, as do event types not
// handled here. SDL_QUIT carries no window id, so it is taken without that test.
MappedEvent MapEvent(const SDL_Event& event, Uint32 windowId, bool pointerInClient, EventMapState& state)
{
    MappedEvent out;
    // SDL can report one closing twice, as SDL_WINDOWEVENT_CLOSE and then SDL_QUIT when the last
    // window goes. The flag lets one Close through and is not cleared here, so later requests
    // yield nothing while the caller keeps it set.
    auto close = [&] {
        if (!state.closeSent) {
            state.closeSent = true;
            out.messages.push_back({ platform::MessageType::Close, 0, 0 });
        }
    };
    switch (event.type) {
    case SDL_QUIT: // also what SIGINT and SIGTERM become
        close();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId)
            break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The focus event does not say where the pointer is, so the caller has to supply it.
            out.messages = platform::FocusGainedMessages(pointerInClient ? platform::HitClient : platform::HitNonClient);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.messages = platform::FocusLostMessages();
            break;
        case SDL_WINDOWEVENT_ENTER:
            out.messages.push_back({ platform::MessageType::SetCursor, platform::HitClient, 0 });
            break;
        case SDL_WINDOWEVENT_CLOSE:
            close();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            out.repaint = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == windowId)
            out.messages.push_back({ platform::MessageType::SetCursor, platform::HitClient, 0 });
        break;
    case SDL_MOUSEWHEEL:
        // One notch is 120 units: a preciseY of 0.25 gives 30, or -30 when flipped. Each event is
        // rounded by itself, so a movement under 1/240 of a notch gives 0 and is not carried over.
        if (event.wheel.windowID == windowId) {
            // Precise, so touchpads and free-spinning wheels give fractions of a notch.
            const long units = std::lround(double(event.wheel.preciseY) * 120.0);
            out.wheel = int(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -units : units);
        }
        break;
    default:
        break;
    }
    return out;
}

// Returns false, leaving unit untouched, for empty text or a malformed first character. A
// character beyond U+FFFF loses its low surrogate: U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D.
bool FirstUtf16Unit(const char* utf8, char16_t& unit)
{
    // Bounds the scan to the size of SDL's text buffer, should no terminator be found in it.
    const std::size_t length = ::strnlen(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    const char* end = utf8 + length;
    if (length == 0)
        return false;
    // Only the first character counts; whatever follows it may even be cut mid-sequence.
    const char* it = utf8;
    std::uint32_t code = 0;
    try {
        // The checked decoder throws on an invalid or cut-off sequence instead of reading past
        // end.
        code = utf8::next(it, end);
    } catch (const utf8::exception&) {
        return false;
    }
    // Beyond U+FFFF the first unit is the high surrogate.
    unit = char16_t(code <= 0xFFFF ? code : 0xD800 + ((code - 0x10000) >> 10));
    return true;
}

// Scancodes name key positions, so the result does not follow the user's keyboard layout. 0 means
// the key has no virtual key here.
int VirtualKeyFromScancode(SDL_Scancode s)
{
    namespace vk = platform::vk;
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return 'A' + (s - SDL_SCANCODE_A);
    // SDL numbers 0 after 9, so the zero key falls outside this run and is handled in the switch;
    // the keypad's zero likewise.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return '1' + (s - SDL_SCANCODE_1);
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return vk::F1 + (s - SDL_SCANCODE_F1);
    // Num Lock is not consulted: keypad 5 gives Numpad0 + 5 whether it is on or off.
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return vk::Numpad0 + 1 + (s - SDL_SCANCODE_KP_1);
    switch (s) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return vk::Return;
    case SDL_SCANCODE_KP_ENTER: return vk::Return;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_BACKSPACE: return vk::Back;
    case SDL_SCANCODE_TAB: return vk::Tab;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_CAPSLOCK: return vk::Capital;
    case SDL_SCANCODE_PAUSE: return vk::Pause;
    case SDL_SCANCODE_INSERT: return vk::Insert;
    case SDL_SCANCODE_HOME: return vk::Home;
    case SDL_SCANCODE_PAGEUP: return vk::Prior;
    case SDL_SCANCODE_DELETE: return vk::Delete;
    case SDL_SCANCODE_END: return vk::End;
    case SDL_SCANCODE_PAGEDOWN: return vk::Next;
    case SDL_SCANCODE_RIGHT: return vk::Right;
    case SDL_SCANCODE_LEFT: return vk::Left;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_NUMLOCKCLEAR: return vk::NumLock;
    case SDL_SCANCODE_SCROLLLOCK: return vk::Scroll;
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_PERIOD: return vk::Decimal;
    case SDL_SCANCODE_KP_MULTIPLY: return vk::Multiply;
    case SDL_SCANCODE_KP_PLUS: return vk::Add;
    case SDL_SCANCODE_KP_MINUS: return vk::Subtract;
    case SDL_SCANCODE_KP_DIVIDE: return vk::Divide;
    case SDL_SCANCODE_SEMICOLON: return vk::Oem1;
    case SDL_SCANCODE_EQUALS: return vk::OemPlus;
    case SDL_SCANCODE_COMMA: return vk::OemComma;
    case SDL_SCANCODE_MINUS: return vk::OemMinus;
    case SDL_SCANCODE_PERIOD: return vk::OemPeriod;
    case SDL_SCANCODE_SLASH: return vk::Oem2;
    case SDL_SCANCODE_GRAVE: return vk::Oem3;
    case SDL_SCANCODE_LEFTBRACKET: return vk::Oem4;
    case SDL_SCANCODE_BACKSLASH: return vk::Oem5;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::Oem6;
    case SDL_SCANCODE_APOSTROPHE: return vk::Oem7;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::Oem102;
    case SDL_SCANCODE_NONUSHASH: return vk::Oem5;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return vk::Menu;
    default: return 0;
    }
}

// Gives 0 for everything but the six sided modifiers, which also have a common code from
// VirtualKeyFromScancode.
int SideVirtualKeyFromScancode(SDL_Scancode s)
{
    namespace vk = platform::vk;
    switch (s) {
    case SDL_SCANCODE_LSHIFT: return vk::LShift;
    case SDL_SCANCODE_RSHIFT: return vk::RShift;
    case SDL_SCANCODE_LCTRL: return vk::LControl;
    case SDL_SCANCODE_RCTRL: return vk::RControl;
    case SDL_SCANCODE_LALT: return vk::LMenu;
    case SDL_SCANCODE_RALT: return vk::RMenu;
    default: return 0;
    }
}

// With null scancodes the keyboard part is skipped, while mouse buttons and lock states are still
// filled in.
void BuildKeyState(const Uint8* scancodes, int count, SDL_Keymod mods, Uint32 mouseButtons, std::uint8_t out[256])
{
    // The steps below only add bits, so without this a released key would stay held from an
    // earlier call.
    std::memset(out, 0, 256);
    for (int i = 0; scancodes != nullptr && i < count; ++i) {
        if (!scancodes[i])
            continue;
        const SDL_Scancode s = static_cast<SDL_Scancode>(i);
        // Several scancodes can share an entry, such as both Enter keys, so it is held while
        // either is down. Left Shift marks both Shift and LShift.
        if (int code = VirtualKeyFromScancode(s))
            out[code] |= platform::kHeld;
        if (int side = SideVirtualKeyFromScancode(s))
            out[side] |= platform::kHeld;
    }
    if (mouseButtons & SDL_BUTTON_LMASK)
        out[platform::vk::LButton] |= platform::kHeld;
    if (mouseButtons & SDL_BUTTON_RMASK)
        out[platform::vk::RButton] |= platform::kHeld;
    if (mouseButtons & SDL_BUTTON_MMASK)
        out[platform::vk::MButton] |= platform::kHeld;
    // Lock states come from the modifier mask, not from the keys: Caps Lock switched on and let go
    // has kToggled without kHeld.
    if (mods & KMOD_CAPS)
        out[platform::vk::Capital] |= platform::kToggled;
    if (mods & KMOD_NUM)
        out[platform::vk::NumLock] |= platform::kToggled;
    if (mods & KMOD_SCROLL)
        out[platform::vk::Scroll] |= platform::kToggled;
}

} // namespace sdl
