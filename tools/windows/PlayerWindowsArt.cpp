#include "PlayerWindowsArt.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace windowart {

namespace {

using canvas::Image;
using canvas::Rgba;

const Rgba kInk { 70, 42, 20, 255 };
const Rgba kParchment { 248, 238, 210, 255 };
const Rgba kRim { 122, 78, 40, 255 };

Rgba Shade(Rgba c, int delta)
{
    auto clamp = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
    return Rgba { clamp(c.r + delta), clamp(c.g + delta), clamp(c.b + delta), c.a };
}

// A small button with an arrow pointing up or down.
void ScrollButton(Image& img, int x, int y, bool up, Rgba face)
{
    img.Fill(x, y, x + 24, y + 24, face);
    img.Outline(x, y, x + 24, y + 24, 1, kInk);
    for (int row = 0; row < 7; ++row) {
        const int half = up ? row : 6 - row;
        img.Fill(x + 12 - half, y + 8 + row, x + 12 + half + 1, y + 9 + row, kInk);
    }
}

void Polygon(Image& img, int cx, int cy, int r, int corners, double turn, Rgba c)
{
    constexpr double kPi = 3.14159265358979323846;
    // Filled by testing each pixel against every edge of the convex outline.
    double px[12], py[12];
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * kPi * i / corners;
        px[i] = cx + r * std::sin(a);
        py[i] = cy - r * std::cos(a);
    }
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            bool inside = true;
            for (int i = 0; i < corners && inside; ++i) {
                const int j = (i + 1) % corners;
                const double cross = (px[j] - px[i]) * (y + 0.5 - py[i]) - (py[j] - py[i]) * (x + 0.5 - px[i]);
                inside = cross >= 0;
            }
            if (inside)
                img.Set(x, y, c);
        }
}

} // namespace

bool WritePlayerWindowsArt(const std::string& dir)
{
    Image img(280, 240);
    // The list's inset: dark walnut with faint ruled lines under a rim, so font02's light
    // letters read on it.
    const Rgba walnut { 92, 60, 34, 255 };
    img.Fill(0, 0, 200, 150, walnut);
    for (int y = 30; y < 146; y += 26)
        img.Fill(8, y, 192, y + 1, Shade(walnut, 18));
    img.Outline(0, 0, 200, 150, 3, kRim);
    img.Outline(0, 0, 200, 150, 1, kInk);
    // Hover: a lighter wood; selection: a leaf-green band with a darker edge.
    img.Fill(0, 150, 180, 176, Rgba { 150, 106, 60, 230 });
    img.Fill(0, 176, 180, 202, Rgba { 132, 178, 92, 230 });
    img.Outline(0, 176, 180, 202, 1, Rgba { 64, 92, 58, 255 });
    const Rgba faces[3] = { { 196, 150, 92, 255 }, { 222, 180, 112, 255 }, { 150, 110, 60, 255 } };
    for (int look = 0; look < 3; ++look) {
        ScrollButton(img, 200 + look * 24, 0, true, faces[look]);
        ScrollButton(img, 200 + look * 24, 24, false, faces[look]);
    }
    img.Fill(200, 48, 216, 128, Shade(kParchment, -30));
    img.Outline(200, 48, 216, 128, 1, kInk);
    img.Fill(216, 48, 232, 128, Rgba { 132, 178, 92, 255 });
    img.Outline(216, 48, 232, 128, 1, kInk);
    img.Fill(232, 48, 248, 68, faces[0]);
    img.Outline(232, 48, 248, 68, 1, kInk);
    // The name entry: a dark field in a wooden rim, for the light letters.
    img.Fill(0, 202, 260, 238, kRim);
    img.Fill(3, 205, 257, 235, walnut);
    img.Outline(0, 202, 260, 238, 1, kInk);
    return canvas::WritePng(dir + "/players_widgets.png", img);
}

bool WriteRewardArt(const std::string& dir)
{
    Image img(800, 480);
    const Rgba metals[3] = { { 214, 176, 84, 255 }, { 196, 200, 206, 255 }, { 196, 132, 80, 255 } };
    const Rgba fields[5] = { { 92, 150, 70, 255 }, { 70, 120, 180, 255 }, { 180, 80, 70, 255 }, { 140, 90, 160, 255 },
        { 230, 160, 60, 255 } };
    for (int id = 0; id < 15; ++id) {
        const int cx = (id % 5) * 160 + 80, cy = (id / 5) * 160 + 80;
        const Rgba metal = metals[id % 3], field = fields[id % 5];
        // A ribbon behind the medal, then the medal's rim, its field and an emblem.
        img.Fill(cx - 26, cy + 20, cx - 6, cy + 76, Shade(field, -40));
        img.Fill(cx + 6, cy + 20, cx + 26, cy + 76, Shade(field, -40));
        img.Disc(cx, cy, 62, Shade(metal, -60));
        img.Disc(cx, cy, 58, metal);
        img.Disc(cx, cy, 46, field);
        img.Disc(cx - 14, cy - 16, 10, Shade(field, 40));
        const int corners = 3 + id % 4;
        Polygon(img, cx, cy, 30, corners, id * 0.4, Shade(metal, 30));
        Polygon(img, cx, cy, 14, corners, id * 0.4, Shade(metal, -30));
        // Dots round the rim tell the badges of one colour apart.
        constexpr double kPi = 3.14159265358979323846;
        for (int d = 0; d <= id / 5; ++d) {
            const double a = kPi + (d - id / 5 * 0.5) * 0.35;
            img.Disc(cx + int(std::lround(52 * std::sin(a))), cy - int(std::lround(52 * std::cos(a))), 4, kInk);
        }
    }
    return canvas::WritePng(dir + "/reward_cards.png", img);
}

} // namespace windowart
