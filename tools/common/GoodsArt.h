#pragma once
// Small pictures of the goods the production buildings take and make, drawn at any size on a
// canvas::Image: the building signs, the order buttons, the progress icons, the price boards
// and the workers' thought bubbles all use them, so one good looks the same everywhere.
// Integer arithmetic only.
#include "Canvas.h"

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

// The good of that code centred on (cx, cy), about 2 r across. Unknown codes draw a grey box.
inline void DrawGoods(Image& img, int cx, int cy, int r, int code)
{
    const Rgba ink { 60, 40, 24, 255 };
    const Rgba leaf { 70, 160, 60, 255 };
    const int h = r / 2 > 0 ? r / 2 : 1;
    const int q = r / 4 > 0 ? r / 4 : 1;
    switch (code) {
    case 84: // carrot: an orange point with leaves
        FillTrapezoid(img, cy - h, cx - h, cx + h, cy + r, cx, cx, Rgba { 240, 130, 30, 255 });
        FillTrapezoid(img, cy - r, cx - q, cx + q, cy - h, cx - h, cx + h, leaf);
        break;
    case 85: // tomato
        FillEllipse(img, cx, cy + q, r, r - q, Rgba { 215, 40, 40, 255 });
        FillEllipse(img, cx - h, cy - q, q, q, Rgba { 245, 120, 110, 255 });
        FillEllipse(img, cx, cy - r + q, h, q, leaf);
        break;
    case 86: // potato
        FillEllipse(img, cx, cy, r, r * 2 / 3, Rgba { 190, 150, 90, 255 });
        img.Set(cx - h, cy - q, ink);
        img.Set(cx + h, cy, ink);
        img.Set(cx, cy + q, ink);
        break;
    case 87: // sunflower
        FillEllipse(img, cx, cy, r, r, Rgba { 250, 205, 30, 255 });
        FillEllipse(img, cx, cy, h, h, Rgba { 110, 70, 30, 255 });
        break;
    case 88: // wheat: a stalk with grains
        img.Fill(cx - 1, cy - r, cx + 1, cy + r, Rgba { 200, 160, 60, 255 });
        for (int k = 0; k < 3; ++k) {
            const int y = cy - r + q + k * h;
            FillEllipse(img, cx - q - 1, y, q, q + 1, Rgba { 235, 195, 80, 255 });
            FillEllipse(img, cx + q + 1, y, q, q + 1, Rgba { 235, 195, 80, 255 });
        }
        break;
    case 89: // juice in a glass
        FillTrapezoid(img, cy - r, cx - r + q, cx + r - q, cy + r, cx - h, cx + h, Rgba { 230, 235, 240, 200 });
        FillTrapezoid(img, cy - h, cx - r + q + 1, cx + r - q - 1, cy + r - 1, cx - h + 1, cx + h - 1,
            Rgba { 250, 140, 30, 255 });
        break;
    case 92: // tomato sauce in a bottle
    case 95: { // oil in a bottle
        const Rgba c = code == 92 ? Rgba { 200, 30, 40, 255 } : Rgba { 240, 200, 40, 255 };
        img.Fill(cx - h, cy - h, cx + h + 1, cy + r + 1, c);
        img.Fill(cx - q, cy - r, cx + q + 1, cy - h, GoodsShade(c, -40));
        img.Fill(cx - h, cy, cx + h + 1, cy + q + 1, Rgba { 250, 245, 230, 255 });
        break;
    }
    case 98: // flour in a sack
        FillEllipse(img, cx, cy + q, r - q + 1, r - q + 1, Rgba { 150, 130, 100, 255 });
        FillEllipse(img, cx, cy + q, r - q, r - q, Rgba { 245, 240, 225, 255 });
        FillTrapezoid(img, cy - r, cx - q, cx + q, cy - h, cx - h, cx + h, Rgba { 225, 215, 195, 255 });
        img.Fill(cx - h, cy - h, cx + h + 1, cy - h + 1, ink);
        break;
    case 101: // potatoes packed in a paper bag
        img.Fill(cx - r + q, cy - h, cx + r - q + 1, cy + r + 1, Rgba { 200, 165, 110, 255 });
        FillEllipse(img, cx - q, cy - h, q + 1, q, Rgba { 190, 150, 90, 255 });
        FillEllipse(img, cx + q, cy - h - 1, q + 1, q, Rgba { 175, 135, 80, 255 });
        img.Fill(cx - h, cy + q, cx + h + 1, cy + q + 1, ink);
        break;
    case 104: // a loaf
        FillEllipse(img, cx, cy + q, r, r - h, Rgba { 190, 120, 50, 255 });
        for (int k = -1; k <= 1; ++k)
            img.Fill(cx + k * h - 1, cy, cx + k * h + 1, cy + q + 1, Rgba { 240, 200, 130, 255 });
        break;
    case 107: // fried potatoes in a box
        for (int k = -2; k <= 2; ++k)
            img.Fill(cx + k * q - 1, cy - r + (k & 1) * 2, cx + k * q + 1, cy, Rgba { 250, 215, 70, 255 });
        FillTrapezoid(img, cy - q, cx - r + 1, cx + r - 1, cy + r, cx - h - 1, cx + h + 1, Rgba { 210, 40, 40, 255 });
        break;
    case 110: // dough
        FillEllipse(img, cx, cy + q, r, r - q, Rgba { 245, 225, 185, 255 });
        FillEllipse(img, cx - q, cy, q, q, Rgba { 252, 240, 215, 255 });
        break;
    case 113: // an egg
        FillEllipse(img, cx, cy, r - q, r, Rgba { 250, 248, 240, 255 });
        FillEllipse(img, cx - q, cy - h, q / 2 + 1, q, Rgba { 255, 255, 255, 255 });
        break;
    case 114: // raw nuts
    case 115: { // roasted nuts in a bowl
        const Rgba nut = code == 114 ? Rgba { 215, 180, 120, 255 } : Rgba { 140, 80, 35, 255 };
        FillEllipse(img, cx - h, cy - q, h, q + 1, nut);
        FillEllipse(img, cx + h, cy - q, h, q + 1, GoodsShade(nut, -15));
        FillEllipse(img, cx, cy - h, h, q + 1, GoodsShade(nut, 15));
        if (code == 115)
            FillTrapezoid(img, cy, cx - r, cx + r, cy + r - q, cx - h, cx + h, Rgba { 90, 130, 200, 255 });
        else
            FillEllipse(img, cx, cy + h, h, q + 1, nut);
        break;
    }
    case 118: // sugar cubes
        img.Fill(cx - r + 1, cy, cx - 1, cy + r, Rgba { 250, 250, 250, 255 });
        img.Fill(cx + 1, cy, cx + r - 1, cy + r, Rgba { 235, 235, 245, 255 });
        img.Fill(cx - h, cy - r + 2, cx + h, cy, Rgba { 245, 245, 255, 255 });
        img.Outline(cx - r + 1, cy, cx - 1, cy + r, 1, Rgba { 170, 170, 190, 255 });
        break;
    case 119: // a sandwich
        img.Fill(cx - r, cy - h, cx + r + 1, cy - q, Rgba { 225, 175, 100, 255 });
        img.Fill(cx - r, cy - q, cx + r + 1, cy, leaf);
        img.Fill(cx - r, cy, cx + r + 1, cy + q, Rgba { 200, 60, 50, 255 });
        img.Fill(cx - r, cy + q, cx + r + 1, cy + h + 1, Rgba { 225, 175, 100, 255 });
        break;
    case 122: // a cake with a cherry
        img.Fill(cx - r, cy - q, cx + r + 1, cy + r, Rgba { 170, 100, 60, 255 });
        img.Fill(cx - r, cy - h, cx + r + 1, cy, Rgba { 245, 160, 190, 255 });
        FillEllipse(img, cx, cy - h - q, q + 1, q + 1, Rgba { 200, 20, 40, 255 });
        break;
    default:
        img.Fill(cx - h, cy - h, cx + h, cy + h, Rgba { 150, 150, 150, 255 });
        break;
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
