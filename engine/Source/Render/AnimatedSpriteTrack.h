#pragma once
// The clock and track arithmetic of the animated sprite, kept apart from drawing.
#include "Util/Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ravelin {

// Track records: the values in order, the key time last.
using DrawExKey = std::array<float, 8>;    // x, y, scaleX, scaleY, angle, centreX, centreY, time
using DrawScaleKey = std::array<float, 5>; // x, y, width, height, time
using DrawClipKey = std::array<float, 7>;  // x, y, clip left, top, right, bottom, time

// What a track does once its time reaches the last key.
enum class TrackEnd : std::uint8_t {
    Stop,  // park on the last key by lowering the rate; a negative time restarts at 0
    Loop,  // start over at 0
    Clamp, // hold the time on the last key
    Run,   // let the time run; the values hold on the last key
};

// The end rule a stored track type means for each of the three tracks.
TrackEnd DrawExEnd(std::uint8_t type);
TrackEnd DrawClipEnd(std::uint8_t type);
inline TrackEnd DrawScaleEnd() { return TrackEnd::Stop; }

// Advances time by dt x rate, applies the end and start rules, then interpolates every value
// of `current` but its time between the two keys around the time.
template <std::size_t N>
void AdvanceTrack(const std::vector<std::array<float, N>>& keys, std::array<float, N>& current, float& time,
    float& rate, float dt, TrackEnd end)
{
    if (keys.empty())
        return;
    constexpr std::size_t T = N - 1;
    time += dt * rate;
    const float lastTime = keys.back()[T];
    if (time >= lastTime) {
        switch (end) {
        case TrackEnd::Stop:
            // Only a forward-running track parks; otherwise rate 0 would fire again every frame.
            if (rate > 0) {
                time = lastTime;
                rate = rate - 1;
            }
            break;
        case TrackEnd::Loop:
            time = 0;
            break;
        case TrackEnd::Clamp:
            time = lastTime;
            break;
        case TrackEnd::Run:
            break;
        }
    }
    if (end == TrackEnd::Stop && time < 0) {
        time = 0;
        rate = 1;
    }
    std::size_t b = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i][T] <= time)
            b = i;
    }
    std::size_t e = b + 1 < keys.size() ? b + 1 : b;
    const auto& kb = keys[b];
    const auto& ke = keys[e];
    float span = ke[T] - kb[T];
    if (span == 0)
        span = 1;
    const float f = (time - kb[T]) / span;
    for (std::size_t i = 0; i < T; ++i)
        current[i] = kb[i] + (ke[i] - kb[i]) * f;
}

// Frames of a grid over `area`, row by row from the top, at most `count`. Columns or rows of 0
// are raised to 1 (written back).
std::vector<Rect> BuildFrameGrid(std::uint16_t& columns, std::uint16_t& rows, std::uint16_t count, const Rect& area);

// Advances a frame position; a looping clock wraps at n, a non-looping one holds on n - 1, and
// a negative position (negative speed) holds frame 0. Returns the frame index.
std::uint16_t AdvanceFrameClock(float& position, float dt, float speed, std::size_t n, bool loop);

// Truncation toward zero into an unsigned 16-bit count, clamped to its range (NaN gives 0).
std::uint16_t ClampToU16(float value);
std::uint8_t ClampToU8(float value);
int ClampToInt(float value);

} // namespace Ravelin
