#pragma once
#include "Util/Types.h"

#include <cstdint>

// Base of every screen, level child, level object and game window.
class Blank {
public:
    Blank() = default;
    virtual ~Blank() = default;
    Blank(const Blank&) = delete;
    Blank& operator=(const Blank&) = delete;

    virtual void Load() = 0;
    virtual void Init() = 0;
    // False tells the caller to update nothing more this frame (a screen switched screens).
    virtual bool Update(Ravelin::Real eltime) = 0;
    virtual void Draw() = 0;
    virtual void SetEnabled(bool enabled) { mEnabled = enabled; }

    bool IsEnabled() const { return mEnabled; }
    // Which entry of the draw list is being drawn: 0 for the first.
    std::uint16_t GetDrawCounter() const { return mDrawCounter; }

    std::uint16_t mDrawCounter = 0;
    bool mEnabled = true;
};
