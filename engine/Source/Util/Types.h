#pragma once
#include <cmath>
#include <cstdint>

namespace Ravelin {

using Real = float;

struct Vector2 {
    Real x = 0;
    Real y = 0;

    Vector2() = default;
    Vector2(Real x_, Real y_) : x(x_), y(y_) {}

    // Scales to length 1; a zero vector stays as it is.
    Vector2& Normalise()
    {
        Real length = std::sqrt(x * x + y * y);
        if (length > 0) {
            x /= length;
            y /= length;
        }
        return *this;
    }
    bool operator==(const Vector2&) const = default;
};

// Edges in pixels, not x/y/width/height.
struct Rect {
    Real left = 0;
    Real top = 0;
    Real right = 0;
    Real bottom = 0;

    Rect() = default;
    Rect(Real l, Real t, Real r, Real b) : left(l), top(t), right(r), bottom(b) {}
    bool operator==(const Rect&) const = default;
};

struct Colour {
    Real r = 1;
    Real g = 1;
    Real b = 1;
    Real a = 1;

    Colour() = default;
    Colour(Real r_, Real g_, Real b_, Real a_) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Colour&) const = default;

    // One channel to 0..255: saturated at the ends, rounded in between.
    static std::uint32_t PackChannel(Real c)
    {
        if (c >= 1)
            return 255;
        if (!(c > 0))   // also catches NaN
            return 0;
        return static_cast<std::uint32_t>(c * 255 + Real(0.5));
    }
    // The vertex colour 0xAARRGGBB.
    std::uint32_t GetARGB() const
    {
        return PackChannel(a) << 24 | PackChannel(r) << 16 | PackChannel(g) << 8 | PackChannel(b);
    }
};

// The stretchable-frame block of a GUI container: 40 floats.
struct WinExRects {
    Vector2 frameSize;
    Vector2 cornerSize;
    Rect rects[9];
};

// Zeroes the whole frame block.
inline void ClearWinExRects(WinExRects& block)
{
    block.frameSize = Vector2();
    block.cornerSize = Vector2();
    for (Rect& r : block.rects)
        r = Rect();
}

} // namespace Ravelin
