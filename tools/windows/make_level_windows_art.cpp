// Writes the pictures of the level windows into the folder given as the only argument:
// newcharacter_sheet.png (768 x 288: twelve 96 x 96 buyer portraits in rows of eight, then
// 96 x 48 pictures of one to four carried bags at y 192 and of four ways of walking at y 240),
// the three cups cup_normal.png, cup_gold.png and cup_silver.png (128 x 160 each) and the star
// of the bonus, lev_stat_star.png (32 x 32). Everything is drawn from formulas.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using canvas::Image;
using canvas::Rgba;
using canvas::WritePng;

Rgba Shade(Rgba c, int delta)
{
    auto ch = [delta](std::uint8_t v) { return std::uint8_t(std::clamp(int(v) + delta, 0, 255)); };
    return { ch(c.r), ch(c.g), ch(c.b), c.a };
}

void Ellipse(Image& img, int cx, int cy, int rx, int ry, Rgba c)
{
    for (int y = cy - ry; y <= cy + ry; ++y)
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                img.Set(x, y, c);
        }
}

// A head and shoulders on a tinted card; each kind has its own coat, hat and skin tone.
void Portrait(Image& img, int x0, int y0, int kind)
{
    const Rgba cards[4] = { { 214, 196, 150, 255 }, { 190, 206, 168, 255 }, { 200, 184, 204, 255 }, { 170, 196, 214, 255 } };
    const Rgba coats[6] = { { 150, 40, 40, 255 }, { 40, 80, 150, 255 }, { 60, 120, 50, 255 },
        { 120, 80, 30, 255 }, { 110, 50, 130, 255 }, { 40, 40, 40, 255 } };
    const Rgba skins[3] = { { 240, 200, 160, 255 }, { 210, 160, 120, 255 }, { 160, 110, 80, 255 } };
    const Rgba card = cards[kind % 4], coat = coats[kind % 6], skin = skins[kind % 3];
    img.Fill(x0 + 2, y0 + 2, x0 + 94, y0 + 94, card);
    img.Outline(x0 + 2, y0 + 2, x0 + 94, y0 + 94, 2, Shade(card, -70));
    Ellipse(img, x0 + 48, y0 + 82, 34, 12, coat);
    img.Fill(x0 + 14, y0 + 82, x0 + 83, y0 + 93, coat);
    Ellipse(img, x0 + 48, y0 + 46, 20, 23, skin);
    // Eyes and a smile.
    img.Disc(x0 + 41, y0 + 43, 2, { 30, 20, 10, 255 });
    img.Disc(x0 + 55, y0 + 43, 2, { 30, 20, 10, 255 });
    img.Fill(x0 + 42, y0 + 56, x0 + 55, y0 + 58, Shade(skin, -80));
    // The hat tells the kinds apart: its height and brim grow with the kind.
    const Rgba hat = Shade(coat, 40);
    const int height = 6 + (kind % 4) * 4, brim = 20 + (kind % 3) * 4;
    img.Fill(x0 + 48 - brim, y0 + 26, x0 + 48 + brim, y0 + 30, hat);
    img.Fill(x0 + 36, y0 + 26 - height, x0 + 60, y0 + 26, hat);
}

// One to four sacks standing side by side.
void Bags(Image& img, int x0, int y0, int count)
{
    const Rgba sack { 180, 140, 80, 255 }, tie { 110, 70, 30, 255 };
    const int width = 96 / 4;
    const int left = x0 + (96 - count * width) / 2;
    for (int i = 0; i < count; ++i) {
        const int cx = left + i * width + width / 2;
        Ellipse(img, cx, y0 + 32, 10, 12, sack);
        img.Fill(cx - 3, y0 + 14, cx + 3, y0 + 22, tie);
    }
}

// Footprints along the strip: their spacing and pattern show the way of walking.
void Walk(Image& img, int x0, int y0, int type)
{
    const Rgba foot { 90, 60, 30, 255 };
    const int step[4] = { 18, 12, 26, 16 };
    for (int i = 0, x = x0 + 8; x < x0 + 88; ++i, x += step[type]) {
        const int y = y0 + (i % 2 == 0 ? 16 : 30) + (type == 3 ? (i % 4 < 2 ? -4 : 4) : 0);
        Ellipse(img, x, y, 5, 4, foot);
    }
}

Image MakeSheet()
{
    Image img(768, 288);
    for (int i = 0; i < 12; ++i)
        Portrait(img, 96 * (i % 8), 96 * (i / 8), i);
    for (int k = 1; k <= 4; ++k)
        Bags(img, 96 * (k - 1), 192, k);
    for (int w = 0; w < 4; ++w)
        Walk(img, 96 * w, 240, w);
    return img;
}

// A cup on a stem and a foot, with two handles and a shine down its left side.
Image MakeCup(Rgba metal)
{
    Image img(128, 160);
    const Rgba dark = Shade(metal, -70), light = Shade(metal, 60);
    for (int y = 12; y < 84; ++y) {
        const double t = double(y - 12) / 72.0;
        const int half = int(44 - 26 * t * t);
        img.Fill(64 - half, y, 64 + half, y + 1, metal);
        img.Fill(64 - half + 6, y, 64 - half + 12, y + 1, light);
    }
    img.Fill(18, 10, 110, 16, dark);
    for (int side : { -1, 1 }) {
        const int cx = 64 + side * 50;
        for (int a = 0; a < 360; a += 2) {
            const double r = a * 3.14159265358979 / 180.0;
            for (int w = 0; w < 5; ++w)
                img.Set(cx + int(std::cos(r) * (12 + w)), 38 + int(std::sin(r) * (16 + w)), a > 90 && a < 270 ? (side < 0 ? dark : metal) : (side < 0 ? metal : dark));
        }
    }
    img.Fill(56, 84, 72, 118, metal);
    img.Fill(58, 84, 62, 118, light);
    img.Fill(36, 118, 92, 130, dark);
    img.Fill(28, 130, 100, 148, metal);
    img.Fill(28, 130, 100, 133, light);
    return img;
}

Image MakeStar()
{
    Image img(32, 32);
    const Rgba gold { 255, 210, 60, 255 }, rim { 190, 120, 20, 255 };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
            const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            const double edge = 9 + 6 * std::cos(5 * (a + 3.14159265358979 / 2));
            if (r <= edge)
                img.Set(x, y, r > edge - 1.5 ? rim : gold);
        }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-level-windows-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    ok &= WritePng(dir + "/newcharacter_sheet.png", MakeSheet());
    ok &= WritePng(dir + "/cup_normal.png", MakeCup({ 176, 112, 64, 255 }));
    ok &= WritePng(dir + "/cup_gold.png", MakeCup({ 232, 184, 40, 255 }));
    ok &= WritePng(dir + "/cup_silver.png", MakeCup({ 190, 196, 206, 255 }));
    ok &= WritePng(dir + "/lev_stat_star.png", MakeStar());
    return ok ? 0 : 1;
}
