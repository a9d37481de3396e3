#include "AchievementAboutArt.h"

#include "Canvas.h"
#include "WindowArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace windowart {

namespace {

using canvas::Image;
using canvas::Rgba;

std::uint8_t Clamp(int v)
{
    return std::uint8_t(std::max(0, std::min(255, v)));
}

Rgba Shade(Rgba c, int d)
{
    return { Clamp(c.r + d), Clamp(c.g + d), Clamp(c.b + d), c.a };
}

Rgba Grey(Rgba c)
{
    const int l = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
    const std::uint8_t g = Clamp(l / 2 + 70);
    return { g, g, g, c.a };
}

// One badge's emblem, drawn into the 100 x 100 cell at (ox, oy).
void Emblem(Image& img, int ox, int oy, int id)
{
    static const Rgba kRims[5] = { { 200, 150, 40, 255 }, { 170, 60, 50, 255 }, { 60, 120, 170, 255 },
        { 80, 140, 60, 255 }, { 130, 80, 150, 255 } };
    const Rgba rim = kRims[id % 5];
    const int cx = ox + 50, cy = oy + 46;
    // Ribbon tails under the medal.
    for (int y = 0; y < 30; ++y) {
        img.Fill(cx - 26 + y / 3, cy + 20 + y, cx - 12 + y / 3, cy + 21 + y, Shade(rim, -40));
        img.Fill(cx + 12 - y / 3, cy + 20 + y, cx + 26 - y / 3, cy + 21 + y, Shade(rim, -40));
    }
    img.Disc(cx, cy, 38, Shade(rim, -50));
    img.Disc(cx, cy, 35, rim);
    img.Disc(cx, cy, 28, Shade(rim, 60));
    const Rgba mark = Shade(rim, -70);
    // The emblem: the id's shape among five, with one to three dots for the row.
    switch (id % 5) {
    case 0: // a sun
        img.Disc(cx, cy, 12, kGold);
        for (int k = 0; k < 8; ++k) {
            const double a = k * 3.14159265358979 / 4;
            img.Disc(cx + int(std::lround(std::cos(a) * 19)), cy + int(std::lround(std::sin(a) * 19)), 3, kGold);
        }
        break;
    case 1: // a carrot
        for (int y = 0; y < 30; ++y)
            img.Fill(cx - 8 + y / 4, cy - 12 + y, cx + 8 - y / 4, cy - 11 + y, Rgba { 236, 120, 30, 255 });
        img.Fill(cx - 3, cy - 22, cx + 3, cy - 12, Rgba { 70, 150, 50, 255 });
        break;
    case 2: // a house
        img.Fill(cx - 14, cy - 2, cx + 14, cy + 18, mark);
        for (int y = 0; y < 14; ++y)
            img.Fill(cx - 2 - y, cy - 16 + y, cx + 2 + y, cy - 15 + y, Shade(mark, 30));
        img.Fill(cx - 4, cy + 6, cx + 4, cy + 18, Shade(rim, 60));
        break;
    case 3: // a coin stack
        for (int k = 0; k < 4; ++k)
            img.Fill(cx - 14, cy + 10 - k * 7, cx + 14, cy + 15 - k * 7, k % 2 ? kGold : Shade(kGold, -40));
        break;
    default: // a star
        for (int y = -16; y <= 16; ++y) {
            const int half = 16 - std::abs(y);
            img.Fill(cx - half / 3, cy + y, cx + half / 3 + 1, cy + y + 1, mark);
            img.Fill(cx - half, cy + y / 3, cx + half + 1, cy + y / 3 + 1, mark);
        }
        break;
    }
    for (int d = 0; d <= id / 5; ++d)
        img.Disc(cx - 8 * (id / 5) + 16 * d, oy + 92, 3, Shade(rim, -60));
}

Image Badges()
{
    Image img(500, 600);
    for (int id = 0; id < 15; ++id)
        Emblem(img, (id % 5) * 100, (id / 5) * 100, id);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x)
            img.At(x, y + 300) = Grey(img.At(x, y));
    return img;
}

// The shared pieces, in the places achievementgui.lua names.
Image Parts()
{
    Image img(560, 520);
    // Enabled mount (0, 0, 510, 124): a framed board with a badge niche.
    img.Fill(0, 0, 510, 124, kWood);
    img.Fill(4, 4, 506, 120, kParchment);
    img.Outline(0, 0, 510, 124, 1, kWoodDark);
    Inset(img, 16, 8, 124, 116);
    // Disabled mount (0, 124, 510, 248): the same frame in grey, open inside.
    img.Fill(0, 124, 510, 248, Rgba { 120, 116, 108, 255 });
    img.Fill(4, 128, 506, 244, Rgba {});
    img.Outline(0, 124, 510, 248, 1, Rgba { 70, 68, 64, 255 });
    // Grey wash (0, 248, 490, 360).
    img.Fill(0, 248, 490, 360, Rgba { 90, 88, 84, 110 });
    // Progress bar (0, 360, 170, 376) and its back (170, 360, 340, 376).
    for (int x = 0; x < 170; ++x)
        img.Fill(x, 360, x + 1, 376, Rgba { Clamp(90 + x / 3), Clamp(170 + x / 6), 60, 255 });
    img.Fill(0, 362, 170, 365, Rgba { 190, 230, 150, 255 });
    img.Fill(170, 360, 340, 376, Rgba { 96, 70, 44, 255 });
    img.Outline(170, 360, 340, 376, 1, kWoodDark);
    // Three tab strips of 540 x 36 at y 380, 416, 452: the tab of the row is raised.
    for (int row = 0; row < 3; ++row) {
        const int y0 = 380 + row * 36;
        for (int tab = 0; tab < 3; ++tab) {
            const int x0 = tab * 180 + 4, x1 = x0 + 170;
            const bool raised = tab == row;
            const Rgba face = raised ? Rgba { 244, 232, 196, 255 } : Rgba { 190, 168, 124, 255 };
            img.Fill(x0, y0 + (raised ? 0 : 6), x1, y0 + 36, face);
            img.Outline(x0, y0 + (raised ? 0 : 6), x1, y0 + 36, 2, raised ? kGold : kWood);
        }
    }
    // Vertical slider: track (512, 0, 528, 340), fill (532, 0, 548, 340), thumb (512, 344, 540, 364).
    img.Fill(512, 0, 528, 340, Rgba { 96, 70, 44, 255 });
    img.Outline(512, 0, 528, 340, 1, kWoodDark);
    img.Fill(532, 0, 548, 340, Rgba { 140, 100, 60, 255 });
    img.Outline(532, 0, 548, 340, 1, kWoodDark);
    img.Fill(512, 344, 540, 364, kGold);
    img.Outline(512, 344, 540, 364, 2, Shade(kGold, -80));
    return img;
}

// A farm at dusk: sky bands, a hill, a red barn with a white cross door, a fence and a sun.
void Farm(Image& img)
{
    for (int y = 0; y < 200; ++y) {
        const Rgba sky { Clamp(250 - y / 2), Clamp(170 + y / 3), Clamp(120 + y / 2), 255 };
        img.Fill(0, y, 400, y + 1, sky);
    }
    img.Disc(300, 90, 26, Rgba { 255, 220, 120, 255 });
    for (int x = 0; x < 400; ++x) {
        const int h = 130 + int(std::lround(std::sin(x / 60.0) * 12));
        img.Fill(x, h, x + 1, 200, Rgba { 92, Clamp(140 + (x % 7)), 64, 255 });
    }
    img.Fill(90, 80, 190, 150, Rgba { 170, 50, 40, 255 });
    for (int y = 0; y < 30; ++y)
        img.Fill(140 - 55 + y * 55 / 30 - y, 50 + y, 140 + 55 - y * 55 / 30 + y, 51 + y, Rgba { 110, 40, 30, 255 });
    img.Fill(122, 105, 158, 150, Rgba { 240, 236, 220, 255 });
    img.Fill(126, 109, 154, 146, Rgba { 150, 44, 36, 255 });
    for (int k = 0; k < 28; ++k) {
        img.Fill(126 + k, 109 + k * 37 / 28, 128 + k, 111 + k * 37 / 28, Rgba { 240, 236, 220, 255 });
        img.Fill(152 - k, 109 + k * 37 / 28, 154 - k, 111 + k * 37 / 28, Rgba { 240, 236, 220, 255 });
    }
    for (int x = 210; x < 390; x += 18)
        img.Fill(x, 140, x + 5, 172, Rgba { 230, 214, 170, 255 });
    img.Fill(205, 148, 392, 152, Rgba { 230, 214, 170, 255 });
    img.Fill(205, 162, 392, 166, Rgba { 230, 214, 170, 255 });
    img.Outline(0, 0, 400, 200, 2, kWoodDark);
}

// Four frames of a wing beat, each 48 x 40, side by side at y 200.
void Butterfly(Image& img)
{
    const Rgba wing { 250, 170, 60, 255 }, spot { 120, 60, 20, 255 }, body { 50, 36, 30, 255 };
    static const int kSpan[4] = { 20, 15, 8, 15 };
    for (int f = 0; f < 4; ++f) {
        const int cx = f * 48 + 24, cy = 220;
        const int span = kSpan[f];
        for (int side : { -1, 1 }) {
            for (int r = 0; r < 10; ++r)
                img.Fill(cx + side * (2 + span * r / 10) - (side < 0 ? span / 3 : 0), cy - 12 + r,
                         cx + side * (2 + span * r / 10) + (side > 0 ? span / 3 : 0) + 1, cy - 11 + r, wing);
            img.Disc(cx + side * (span * 2 / 3 + 2), cy - 6, std::max(2, span / 6), spot);
            img.Disc(cx + side * (span / 2 + 2), cy + 6, std::max(2, span / 5), wing);
        }
        img.Fill(cx - 1, cy - 14, cx + 2, cy + 12, body);
    }
}

} // namespace

bool WriteAchievementArt(const std::string& dir)
{
    Image panel = Panel(640, 600, 14, false);
    Inset(panel, 60, 120, 580, 544);
    bool ok = canvas::WritePng(dir + "/achiev_window.png", panel);
    ok &= canvas::WritePng(dir + "/achiev_parts.png", Parts());
    ok &= canvas::WritePng(dir + "/achiev_badges.png", Badges());
    return ok;
}

bool WriteAboutArt(const std::string& dir)
{
    Image panel = Panel(560, 560, 14, false);
    Inset(panel, 36, 56, 500, 490);
    bool ok = canvas::WritePng(dir + "/about_window.png", panel);
    Image pictures(400, 240);
    Farm(pictures);
    Butterfly(pictures);
    ok &= canvas::WritePng(dir + "/about_pictures.png", pictures);
    return ok;
}

} // namespace windowart
