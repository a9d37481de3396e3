/*
 * Cuts an area into frame rectangles, steps a frame position through time and maps stored track
 * types to their end rules. No state is kept here: the caller owns the position, and
 * AdvanceFrameClock updates it and returns the matching index. The clamping conversions at the end
 * also give the grid its whole-number cell sizes.
 */
#include "Render/AnimatedSpriteTrack.h"

#include <cmath>
#include <limits>

namespace Ravelin {

TrackEnd DrawExEnd(std::uint8_t type)
{
    if (type == 0)
        return TrackEnd::Stop;
    if (type == 1)
        return TrackEnd::Loop;
    return TrackEnd::Run;
}

// Type 2 clamps here, while DrawExEnd lets the same type run.
TrackEnd DrawClipEnd(std::uint8_t type)
{
    switch (type) {
    case 0:
        return TrackEnd::Stop;
    case 1:
        return TrackEnd::Loop;
    case 2:
        return TrackEnd::Clamp;
    default:
        return TrackEnd::Run;
    }
}

std::vector<Rect> BuildFrameGrid(std::uint16_t& columns, std::uint16_t& rows, std::uint16_t count, const Rect& area)
{
    if (columns == 0)
        columns = 1;
    if (rows == 0)
        rows = 1;
    // Cells are whole units: an area 100 wide in 3 columns gives cells of 33, and the last unit
    // belongs to no frame.
    const int cellW = ClampToInt(area.right - area.left) / columns;
    const int cellH = ClampToInt(area.bottom - area.top) / rows;
    std::vector<Rect> frames;
    frames.reserve(std::min<std::size_t>(count, std::size_t(columns) * rows));
    for (int r = 0; r < rows && frames.size() < count; ++r) {
        for (int c = 0; c < columns && frames.size() < count; ++c) {
            const float left = area.left + float(c * cellW);
            const float top = area.top + float(r * cellH);
            frames.emplace_back(left, top, left + float(cellW), top + float(cellH));
        }
    }
    return frames;
}

std::uint16_t AdvanceFrameClock(float& position, float dt, float speed, std::size_t n, bool loop)
{
    if (n == 0)
        return 0;
    position += dt * speed;
    const float count = static_cast<float>(n);
    if (loop) {
        if (position >= count)
            position = 0; // the overshoot is dropped
    } else if (position > count - 1) {
        position = count - 1;
    }
    // The negated test also catches NaN, which would make the cast below undefined.
    if (!(position >= 0))
        position = 0;
    std::size_t index = static_cast<std::size_t>(position);
    if (index >= n)
        index = n - 1;
    return static_cast<std::uint16_t>(index);
}

namespace {
template <class T>
T ClampTruncate(float value)
{
    if (std::isnan(value))
        return 0;
    const float lo = static_cast<float>(std::numeric_limits<T>::min());
    const float hi = static_cast<float>(std::numeric_limits<T>::max());
    // The largest int rounds up to 2147483648 as a float, so >= must stop that value before the
    // cast, which it would overflow.
    if (value <= lo)
        return std::numeric_limits<T>::min();
    if (value >= hi)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}
} // namespace

std::uint16_t ClampToU16(float value) { return ClampTruncate<std::uint16_t>(value); }
std::uint8_t ClampToU8(float value) { return ClampTruncate<std::uint8_t>(value); }
int ClampToInt(float value) { return ClampTruncate<int>(value); }

} // namespace Ravelin
