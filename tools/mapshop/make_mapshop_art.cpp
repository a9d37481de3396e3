// Writes the map shop's pictures into the folder given on the command line: the shop's backdrop,
// the slot frames, point marks, price plates, price button, check mark, and the level bars of the
// map's requirement hints. Integer arithmetic only, so every run writes the same bytes.
#include "Canvas.h"

#include <cstdio>
#include <string>

using canvas::Image;
using canvas::Rgba;

namespace {

const Rgba kWood { 120, 84, 52, 255 };
const Rgba kWoodDark { 80, 54, 32, 255 };
const Rgba kEdge { 214, 180, 112, 255 };
const Rgba kParchment { 238, 220, 178, 255 };
const Rgba kGold { 236, 186, 60, 255 };
const Rgba kGrey { 150, 146, 140, 255 };

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

// A barn wall of vertical boards, a beam at the top with room for the title, and a plank for the
// purse and the way back between the last slots.
Image Background()
{
    Image img(1024, 768);
    for (int x = 0; x < 1024; ++x) {
        const int board = x / 64;
        const Rgba face = Shade(kWood, board % 2 == 0 ? 0 : -10);
        for (int y = 0; y < 768; ++y)
            img.Set(x, y, x % 64 == 0 ? kWoodDark : Shade(face, ((x * 7 + y * 3) / 41) % 3 - 1));
    }
    img.Fill(0, 0, 1024, 14, kWoodDark);
    img.Fill(0, 754, 1024, 768, kWoodDark);
    // The purse plank.
    img.Fill(330, 500, 626, 640, kParchment);
    img.Outline(330, 500, 626, 640, 4, kWoodDark);
    for (int k = 0; k < 6; ++k)
        img.Disc(340 + k * 55, 508, 3, kEdge);
    return img;
}

// Slot frames of 150 x 116: 0 too dear (greyed), 1 on sale, 2 complete (gilded edge).
Image Mounts()
{
    Image img(450, 116);
    const Rgba faces[3] = { Rgba { 176, 168, 156, 255 }, kParchment, Rgba { 246, 232, 190, 255 } };
    const Rgba edges[3] = { Rgba { 110, 104, 96, 255 }, kWoodDark, kGold };
    for (int f = 0; f < 3; ++f) {
        const int x0 = f * 150;
        img.Fill(x0 + 2, 2, x0 + 148, 114, faces[f]);
        img.Outline(x0, 0, x0 + 150, 116, 4, edges[f]);
        img.Fill(x0 + 4, 18, x0 + 146, 20, Shade(faces[f], -30));
    }
    return img;
}

// Point marks of 10 x 10: 0 greyed empty, 1 greyed bought, 2 empty, 3 bought.
Image Dots()
{
    Image img(40, 10);
    const Rgba rims[4] = { kGrey, kGrey, kWoodDark, kWoodDark };
    const Rgba fills[4] = { Rgba { 200, 196, 190, 255 }, Rgba { 120, 118, 114, 255 }, Rgba { 250, 240, 210, 255 },
                            Rgba { 60, 170, 70, 255 } };
    for (int f = 0; f < 4; ++f) {
        img.Disc(f * 10 + 5, 5, 4, rims[f]);
        img.Disc(f * 10 + 5, 5, 3, fills[f]);
    }
    return img;
}

void Star(Image& img, int cx, int cy, int r, Rgba c)
{
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            const int ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
            if (ax * 2 + ay <= r * 2 - 2 || ay * 2 + ax <= r * 2 - 2 || ax + ay <= r - 1)
                img.Set(cx + x, cy + y, c);
        }
}

// Price plates of 130 x 26 with a star at the left: 0 greyed, 1 lit.
Image Stars()
{
    Image img(260, 26);
    for (int f = 0; f < 2; ++f) {
        const int x0 = f * 130;
        img.Fill(x0 + 1, 1, x0 + 129, 25, f == 0 ? Rgba { 190, 184, 176, 255 } : Rgba { 250, 236, 196, 255 });
        img.Outline(x0, 0, x0 + 130, 26, 2, f == 0 ? kGrey : kWoodDark);
        Star(img, x0 + 14, 13, 9, f == 0 ? kGrey : kGold);
    }
    return img;
}

// The price button's four looks, 130 x 26 each and transparent but for a rim: the plate under it
// shows through.
Image PriceButton()
{
    Image img(130, 104);
    const Rgba rims[4] = { Rgba { 0, 0, 0, 0 }, Rgba { 255, 240, 150, 255 }, Rgba { 200, 120, 40, 255 }, Rgba { 0, 0, 0, 0 } };
    for (int look = 0; look < 4; ++look) {
        const int y0 = look * 26;
        if (rims[look].a != 0) {
            img.Outline(0, y0, 130, y0 + 26, 2, rims[look]);
            img.Fill(2, y0 + 2, 128, y0 + 24, Rgba { 255, 250, 220, 40 });
        }
    }
    return img;
}

Image Check()
{
    Image img(30, 24);
    const Rgba green { 40, 160, 60, 255 };
    for (int i = 0; i < 8; ++i)
        img.Fill(4 + i, 11 + i, 8 + i, 15 + i, green);
    for (int i = 0; i < 16; ++i)
        img.Fill(11 + i, 18 - i, 15 + i, 22 - i, green);
    return img;
}

// Level bars of 150 x 20 in blocks of five rows: block r for 3 + r levels, row u of a block with
// u + 1 cells lit.
Image HintBars()
{
    Image img(150, 300);
    for (int block = 0; block < 3; ++block) {
        const int levels = 3 + block;
        const int cell = 146 / levels;
        for (int u = 0; u < levels; ++u) {
            const int y0 = (block * 5 + u) * 20;
            for (int c = 0; c < levels; ++c) {
                const int x0 = 2 + c * cell;
                img.Fill(x0, y0 + 3, x0 + cell - 3, y0 + 17, kWoodDark);
                img.Fill(x0 + 2, y0 + 5, x0 + cell - 5, y0 + 15, c <= u ? Rgba { 80, 190, 80, 255 } : kParchment);
            }
        }
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-mapshop-art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    ok = canvas::WritePng(dir + "mapshop_background.png", Background()) && ok;
    ok = canvas::WritePng(dir + "mapshop_mounts.png", Mounts()) && ok;
    ok = canvas::WritePng(dir + "mapshop_dots.png", Dots()) && ok;
    ok = canvas::WritePng(dir + "mapshop_stars.png", Stars()) && ok;
    ok = canvas::WritePng(dir + "mapshop_price_button.png", PriceButton()) && ok;
    ok = canvas::WritePng(dir + "mapshop_check.png", Check()) && ok;
    ok = canvas::WritePng(dir + "mapshop_hint_bars.png", HintBars()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-mapshop-art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
