#pragma once
#include <cstdint>

// Held while a game window or a tutorial step owns the input; every writer sets all three to
// the same value. Level: no hit-testing in the level. Click: click handlers do nothing. All: as
// Click, and the level's clock and characters stand still.
// Plain bytes on purpose: every reader and writer runs on the main thread.
extern std::uint8_t gInputLockLevel;
extern std::uint8_t gInputLockClick;
extern std::uint8_t gInputLockAll;

// Writes the three locks together.
inline void SetInputLocks(std::uint8_t value)
{
    gInputLockAll = value;
    gInputLockClick = value;
    gInputLockLevel = value;
}
