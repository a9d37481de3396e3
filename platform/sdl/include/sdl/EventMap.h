#pragma once
// SDL events and keyboard state turned into our messages and key codes. Pure functions, so
// they are tested on synthetic events without a display.
#include "platform/Window.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace sdl {

struct EventMapState {
    bool closeSent = false; // close is sent once, however many ways the user asks
};

struct MappedEvent {
    std::vector<platform::Message> messages;
    int wheel = 0;         // 120 a notch, positive away from the user
    bool repaint = false;  // the client area needs its black again
};

// The first UTF-16 unit of a UTF-8 text; false for an empty or malformed one.
bool FirstUtf16Unit(const char* utf8, char16_t& unit);

// windowId: our window; events for other windows are ignored. pointerInClient: whether the
// pointer is over our client area now (for the set-cursor of a focus gain).
MappedEvent MapEvent(const SDL_Event& event, Uint32 windowId, bool pointerInClient, EventMapState& state);

// The Windows virtual-key code for a scancode, 0 for keys we do not report.
int VirtualKeyFromScancode(SDL_Scancode scancode);
// Side-specific codes (160..165) for the modifier scancodes, else 0.
int SideVirtualKeyFromScancode(SDL_Scancode scancode);

// The 256-byte key state: 0x80 on held keys (and on 1/2/4 for held mouse buttons), 0x01 on
// Caps, Num and Scroll Lock when they are on.
void BuildKeyState(const Uint8* scancodes, int count, SDL_Keymod mods, Uint32 mouseButtons, std::uint8_t out[256]);

} // namespace sdl
