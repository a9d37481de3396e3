#pragma once
#include "Util/Types.h"

#include <cstdint>

// The storehouse flag's waving, one for the whole program (a level has one storehouse). Once a
// second a wave may start: a short one from frame 0, or a long one from frame 10 near the end of
// the strip, played at six frames a second.
struct StorehouseFlagWave {
    enum : std::int32_t { Resting = 0, Short = 1, Long = 2 };

    Ravelin::Real mTimer = 0;
    std::int32_t mWave = Resting;
    Ravelin::Real mFrame = 0;

    // One drawing step of `step` seconds for a flag strip of `frameCount` frames.
    void Advance(Ravelin::Real step, std::size_t frameCount);
    // The frame to draw: the wave's position truncated, kept inside the strip.
    std::uint16_t DrawnFrame(std::size_t frameCount) const;

    static StorehouseFlagWave& Shared();
    // Back to rest, as at start (tests).
    static void ResetShared();
};
