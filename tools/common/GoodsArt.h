#pragma once
// The goods on a canvas::Image (the building signs, the thought bubbles, the storehouse window
// and the task window), drawn by the shared drawing layer, and a few pixel helpers those
// generators still use.
#include "Canvas.h"
#include "Draw.h"
#include "Shapes.h"

namespace canvas {

inline Rgba GoodsShade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

// A filled ellipse with radii rx, ry about (cx, cy).
inline void FillEllipse(Image& img, int cx, int cy, int rx, int ry, Rgba c)
{
    if (rx <= 0 || ry <= 0)
        return;
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (x * x * ry * ry + y * y * rx * rx <= rx * rx * ry * ry)
                img.Set(cx + x, cy + y, c);
}

// A trapezoid from the row y0 (x0a..x0b) to the row y1 (x1a..x1b), both rows included.
inline void FillTrapezoid(Image& img, int y0, int x0a, int x0b, int y1, int x1a, int x1b, Rgba c)
{
    const int h = y1 > y0 ? y1 - y0 : 1;
    for (int y = y0; y <= y1; ++y) {
        const int t = y - y0;
        const int a = x0a + (x1a - x0a) * t / h;
        const int b = x0b + (x1b - x0b) * t / h;
        img.Fill(a, y, b + 1, y + 1, c);
    }
}

// The good of that code centred on (cx, cy), about 2 r + 2 across: the shared drawing of
// draw::Goods (Shapes.h), composited over the canvas, so the generators still on this canvas
// show the same goods as the rest. Codes without a picture draw nothing. Link tools_draw.
inline void DrawGoods(Image& img, int cx, int cy, int r, int code)
{
    const int size = 2 * r + 2;
    const int x0 = cx - size / 2, y0 = cy - size / 2;
    draw::Picture picture(size, size);
    {
        draw::Painter p(picture);
        if (!draw::Goods(p, code, size / 2.0, size / 2.0, size))
            return;
    }
    const std::vector<std::uint8_t> rgba = picture.Rgba();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* s = &rgba[(std::size_t(y) * size + x) * 4];
            if (s[3] == 0 || x0 + x < 0 || y0 + y < 0 || x0 + x >= img.width || y0 + y >= img.height)
                continue;
            Rgba& d = img.At(x0 + x, y0 + y);
            const int sa = s[3], da = d.a * (255 - sa) / 255;
            const int out = sa + da;
            auto mix = [&](int sc, int dc) { return std::uint8_t((sc * sa + dc * da + out / 2) / out); };
            d = Rgba { mix(s[0], d.r), mix(s[1], d.g), mix(s[2], d.b), std::uint8_t(out) };
        }
}

// n small marks in a row below (cx, y): how many products an order gives.
inline void DrawMarks(Image& img, int cx, int y, int n, Rgba c)
{
    const int left = cx - (n * 4 - 1) / 2;
    for (int k = 0; k < n; ++k)
        img.Fill(left + 4 * k, y, left + 4 * k + 3, y + 3, c);
}

} // namespace canvas
