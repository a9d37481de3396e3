#pragma once
#include <cstdint>

namespace platform {

// The monotonic frame clock. The headless backend's clock is virtual: it moves only by its
// fixed step at the end of each frame and by Sleep.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Counter() = 0;
    virtual std::int64_t Frequency() = 0; // counter ticks per second
    virtual void Sleep(double seconds) = 0;
    // Waits for the next 1/60 s slot so a loop without a vsynced present never spins a core.
    // A virtual clock does not wait.
    virtual void PaceFrame() = 0;
    // Called once as each frame ends.
    virtual void FrameEnded() = 0;
};

} // namespace platform
