/*
 * Shapes are painted by walking a small block of pixels, measuring how far each pixel centre lies
 * inside the outline, and turning that distance into a coverage value. Pen::Put receives the
 * coverage and does the clipping and blending, so the shape methods may loop past the frame
 * freely. Clear is the exception that writes pixels directly. Drawing order matters, since later
 * shapes cover earlier ones, and Ink belongs after the last shape because it reads the finished
 * alpha to find the outlines.
 */
#pragma once
// Soft-edged shapes for the garden's pictures: every shape is blended over what is there, inside
// one frame of a sheet, so a frame never bleeds into its neighbour. Plain arithmetic only, so a
// build writes the same bytes every time.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace garden {

using canvas::Image;
using canvas::Rgba;

inline constexpr double kPi = 3.14159265358979323846;

// Clamping comes before the cast because converting an out-of-range double to an integer is
// undefined. The added 0.5 rounds to nearest: 144.6 becomes 145.1 and is cut to 145, while 255
// becomes 255.5 and still fits.
inline std::uint8_t Byte(double v) { return std::uint8_t(std::clamp(v, 0.0, 255.0) + 0.5); }

inline Rgba Mix(Rgba a, Rgba b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // The channel differences are taken as int, so a falling channel works too: from 220 to 120 at
    // t 0.25 gives 195.
    return Rgba { Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t),
        Byte(a.a + (b.a - a.a) * t) };
}

// Channels saturate instead of wrapping, so 30 shaded by -35 gives 0. Alpha is kept.
inline Rgba Shade(Rgba c, int d) { return Rgba { Byte(c.r + d), Byte(c.g + d), Byte(c.b + d), c.a }; }

// Small deterministic noise, 0..255.
inline int Noise(int x, int y, int seed)
{
    // Unsigned arithmetic makes the overflow wrap predictably and accepts negative coordinates;
    // signed overflow would be undefined.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xFF);
}

// One frame of a sheet: local coordinates, clipped to the frame.
struct Pen {
    Image& img;
    int ox, oy, w, h;

    void Put(int x, int y, Rgba c, double cover = 1.0)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        // A frame may hang over the sheet's edge, so the sheet position is checked separately from
        // the local one.
        const int gx = ox + x, gy = oy + y;
        if (gx < 0 || gy < 0 || gx >= img.width || gy >= img.height)
            return;
        Rgba& d = img.At(gx, gy);
        const double sa = c.a / 255.0 * std::clamp(cover, 0.0, 1.0);
        // Leaving here also keeps oa above zero for the division below.
        if (sa <= 0)
            return;
        const double da = d.a / 255.0;
        const double oa = sa + da * (1 - sa);
        // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha.
        // Red 200 at half cover over opaque red 100 gives 150; over an empty pixel it stays 200
        // with alpha 128, so soft rims don't darken.
        auto ch = [&](std::uint8_t s, std::uint8_t t) { return Byte((s * sa + t * da * (1 - sa)) / oa); };
        d = Rgba { ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Byte(oa * 255) };
    }
    // For the pixel alphabet.
    void Set(int x, int y, Rgba c) { Put(x, y, c); }
    Rgba Get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return {};
        return img.At(ox + x, oy + y);
    }
    // Ellipse with a one-pixel soft rim.
    void Ellipse(double cx, double cy, double rx, double ry, Rgba c)
    {
        if (rx <= 0 || ry <= 0)
            return;
        for (int y = int(std::floor(cy - ry - 1)); y <= int(std::ceil(cy + ry + 1)); ++y)
            for (int x = int(std::floor(cx - rx - 1)); x <= int(std::ceil(cx + rx + 1)); ++x) {
                const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                const double d = std::sqrt(dx * dx + dy * dy);
                // Scaling by the smaller radius turns the relative distance into roughly pixels,
                // exactly so for a circle. With radius 5, a centre 5 away gets cover 0.5, and one
                // 4.5 away gets 1.
                const double edge = (1 - d) * std::min(rx, ry);
                if (edge > -0.5)
                    Put(x, y, c, edge + 0.5);
            }
    }
    void Disc(double cx, double cy, double r, Rgba c) { Ellipse(cx, cy, r, r, c); }
    // A round-capped stroke.
    void Line(double x0, double y0, double x1, double y1, double width, Rgba c)
    {
        const double r = width / 2;
        const int minX = int(std::floor(std::min(x0, x1) - r - 1)), maxX = int(std::ceil(std::max(x0, x1) + r + 1));
        const int minY = int(std::floor(std::min(y0, y1) - r - 1)), maxY = int(std::ceil(std::max(y0, y1) + r + 1));
        const double vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const double px = x + 0.5 - x0, py = y + 0.5 - y0;
                // Clamping the projection to the segment's ends produces the round caps; a
                // zero-length stroke becomes a dot.
                const double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
                const double dx = px - t * vx, dy = py - t * vy;
                const double edge = r - std::sqrt(dx * dx + dy * dy);
                if (edge > -0.5)
                    Put(x, y, c, edge + 0.5);
            }
    }
    void Clear(int x0, int y0, int x1, int y1)
    {
        // Pixels are overwritten because blending a transparent colour would change nothing. The
        // far edges are exclusive.
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
                img.At(ox + x, oy + y) = Rgba {};
    }
    void Box(double x0, double y0, double x1, double y1, Rgba c)
    {
        // Fractional edges grow outwards to whole pixels: x from 2.5 to 4.2 fills columns 2, 3 and
        // 4.
        for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
            for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x)
                Put(x, y, c);
    }
    // A filled triangle.
    void Tri(double ax, double ay, double bx, double by, double cx, double cy, Rgba c)
    {
        const int minX = int(std::floor(std::min({ ax, bx, cx }))), maxX = int(std::ceil(std::max({ ax, bx, cx })));
        const int minY = int(std::floor(std::min({ ay, by, cy }))), maxY = int(std::ceil(std::max({ ay, by, cy })));
        auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
            return (qx - px) * (ry - py) - (qy - py) * (rx - px);
        };
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
                             d3 = side(cx, cy, ax, ay, px, py);
                // Accepting either sign lets the corners come in either winding; a centre exactly
                // on an edge counts as inside.
                const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
                if (!(neg && pos))
                    Put(x, y, c);
            }
    }
    // A leaf: a pointed ellipse from (x0, y0) to (x1, y1).
    void Leaf(double x0, double y0, double x1, double y1, double width, Rgba c)
    {
        const double len = std::hypot(x1 - x0, y1 - y0);
        // At least two steps guarantee a disc at the middle, where the sine reaches the full half
        // width.
        const int steps = std::max(2, int(len));
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double r = width / 2 * std::sin(kPi * t);
            // The discs overlap, so a translucent colour builds up along the leaf. The 0.6 minimum
            // keeps the tips visible where the sine is zero.
            Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, std::max(0.6, r), c);
        }
        Line(x0, y0, x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8, 0.8, Shade(c, -35));
    }
    // A dark rim around everything drawn in the frame, so shapes read on any ground.
    void Ink(Rgba ink = Rgba { 40, 30, 20, 170 })
    {
        // The mask is taken before any ink is laid. Testing live pixels instead would let the
        // default ink, alpha 170, count as solid and spread across the frame.
        std::vector<std::uint8_t> solid(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                solid[std::size_t(y) * w + x] = Get(x, y).a > 96;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Faint pixels with alpha 41 to 96 neither cause a rim nor receive one.
                if (solid[std::size_t(y) * w + x] || Get(x, y).a > 40)
                    continue;
                bool near = false;
                for (int k = 0; k < 4 && !near; ++k) {
                    // k picks right, left, below, then above; diagonal neighbours don't count.
                    const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && solid[std::size_t(ny) * w + nx];
                }
                if (near)
                    Put(x, y, ink);
            }
    }
};

} // namespace garden
