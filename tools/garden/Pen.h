#pragma once
// The garden's pen: one frame of a sheet on the shared drawing layer, in the frame's own
// coordinates and clipped to it, so a frame never bleeds into its neighbour. Round shapes are lit
// from the upper left, leaves have a midrib, boxes a lit face; Ink() puts a darker rim round
// everything drawn in the frame, so shapes read on any ground. Deterministic like the layer.
#include "Draw.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace garden {

inline constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline std::uint8_t Byte(double v) { return std::uint8_t(std::clamp(v, 0.0, 255.0) + 0.5); }

inline Rgba Mix(Rgba a, Rgba b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return Rgba { Byte(a.r + (b.r - a.r) * t), Byte(a.g + (b.g - a.g) * t), Byte(a.b + (b.b - a.b) * t),
        Byte(a.a + (b.a - a.a) * t) };
}

inline Rgba Shade(Rgba c, int d) { return Rgba { Byte(c.r + d), Byte(c.g + d), Byte(c.b + d), c.a }; }

inline draw::Colour ToColour(Rgba c) { return draw::Rgb(c.r, c.g, c.b, c.a); }
inline Rgba FromColour(draw::Colour c) { return Rgba { Byte(c.r * 255), Byte(c.g * 255), Byte(c.b * 255), Byte(c.a * 255) }; }

// Small deterministic noise, 0..255.
inline int Noise(int x, int y, int seed) { return int(draw::Hash(x, y, seed) & 0xFF); }

struct Pen {
    draw::Picture& img;
    int ox, oy, w, h;

    // A painter on the frame: clipped to it, its origin at the frame's top left.
    struct Frame {
        draw::Painter d;
        Frame(draw::Picture& img, int ox, int oy, int w, int h) : d(img)
        {
            d.ClipRect(ox, oy, w, h);
            d.Translate(ox, oy);
        }
    };
    Frame Paint() const { return Frame(img, ox, oy, w, h); }

    // One pixel blended over what is there.
    void Put(int x, int y, Rgba c, double cover = 1.0)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        const double sa = c.a / 255.0 * std::clamp(cover, 0.0, 1.0);
        if (sa <= 0)
            return;
        const draw::Colour d = img.Get(ox + x, oy + y);
        const double oa = sa + d.a * (1 - sa);
        auto ch = [&](double s, double t) { return (s * sa + t * d.a * (1 - sa)) / oa; };
        img.Set(ox + x, oy + y, draw::Colour { ch(c.r / 255.0, d.r), ch(c.g / 255.0, d.g), ch(c.b / 255.0, d.b), oa });
    }
    void Set(int x, int y, Rgba c) { Put(x, y, c); }
    Rgba Get(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return {};
        return FromColour(img.Get(ox + x, oy + y));
    }
    // An ellipse, lit from the upper left when it is big enough to show it.
    void Ellipse(double cx, double cy, double rx, double ry, Rgba c)
    {
        if (rx <= 0 || ry <= 0 || c.a == 0)
            return;
        Frame f = Paint();
        const draw::Colour col = ToColour(c);
        f.d.Ellipse(cx, cy, rx, ry);
        if (std::min(rx, ry) >= 2.5)
            f.d.Fill(draw::Paint::Radial(cx - rx * 0.35, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry) * 1.1,
                { { 0, draw::Shade(col, 0.2) }, { 0.6, col }, { 1, draw::Shade(col, -0.2) } }));
        else
            f.d.Fill(col);
    }
    void Disc(double cx, double cy, double r, Rgba c) { Ellipse(cx, cy, r, r, c); }
    // A round-capped stroke.
    void Line(double x0, double y0, double x1, double y1, double width, Rgba c)
    {
        Frame f = Paint();
        f.d.MoveTo(x0, y0).LineTo(x1, y1).Stroke(ToColour(c), std::max(0.5, width));
    }
    void Clear(int x0, int y0, int x1, int y1)
    {
        Frame f = Paint();
        cairo_set_operator(f.d.Raw(), CAIRO_OPERATOR_CLEAR);
        f.d.Rect(x0, y0, x1 - x0, y1 - y0).Fill(draw::Rgb(0, 0, 0));
    }
    // A box with a face lit from the upper left.
    void Box(double x0, double y0, double x1, double y1, Rgba c)
    {
        if (c.a == 0)
            return;
        Frame f = Paint();
        const draw::Colour col = ToColour(c);
        f.d.Rect(x0, y0, x1 - x0, y1 - y0);
        if (std::min(x1 - x0, y1 - y0) >= 4)
            f.d.Fill(draw::Paint::Linear(x0, y0, x1, y1, { { 0, draw::Shade(col, 0.1) }, { 1, draw::Shade(col, -0.12) } }));
        else
            f.d.Fill(col);
    }
    void Tri(double ax, double ay, double bx, double by, double cx, double cy, Rgba c)
    {
        Frame f = Paint();
        f.d.Polygon({ { ax, ay }, { bx, by }, { cx, cy } }).Fill(ToColour(c));
    }
    // A leaf: a pointed blade from (x0, y0) to (x1, y1), lighter along its upper edge, with a
    // darker midrib.
    void Leaf(double x0, double y0, double x1, double y1, double width, Rgba c)
    {
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len <= 0)
            return;
        const double nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        Frame f = Paint();
        const draw::Colour col = ToColour(c);
        f.d.MoveTo(x0, y0).QuadTo(mx + nx * 1.3, my + ny * 1.3, x1, y1).QuadTo(mx - nx * 1.3, my - ny * 1.3, x0, y0).Close();
        f.d.Fill(draw::Paint::Linear(mx + nx, my + ny, mx - nx, my - ny, { { 0, draw::Shade(col, -0.15) }, { 1, draw::Shade(col, 0.15) } }));
        f.d.MoveTo(x0, y0).LineTo(x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8).Stroke(draw::Shade(col, -0.3), std::max(0.5, width * 0.12));
    }
    // A dark rim around everything drawn in the frame, so shapes read on any ground.
    void Ink(Rgba ink = Rgba { 40, 30, 20, 170 })
    {
        std::vector<std::uint8_t> solid(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                solid[std::size_t(y) * w + x] = Get(x, y).a > 96;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (solid[std::size_t(y) * w + x] || Get(x, y).a > 40)
                    continue;
                int near = 0;
                for (int k = 0; k < 8; ++k) {
                    static const int kDx[8] = { 1, -1, 0, 0, 1, 1, -1, -1 }, kDy[8] = { 0, 0, 1, -1, 1, -1, 1, -1 };
                    const int nx = x + kDx[k], ny = y + kDy[k];
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && solid[std::size_t(ny) * w + nx])
                        near += k < 4 ? 2 : 1;
                }
                if (near > 0)
                    Put(x, y, ink, std::min(1.0, near / 4.0));
            }
    }
};

} // namespace garden
