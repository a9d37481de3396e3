// Draws the storehouse (building, roof and foundation by level, row lids, pillar, flag strip,
// shelf door) and the 28 goods icons of the store cells. Integer
// arithmetic only, so every run writes the same bytes.
#include "Canvas.h"

#include <cstdio>
#include <string>

namespace {

using canvas::Image;
using canvas::Rgba;

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

const Rgba kWood { 150, 98, 54, 255 };
const Rgba kDark { 70, 44, 24, 255 };
const Rgba kStone { 140, 136, 128, 255 };
// Roof and lid colours get warmer as the storehouse grows.
const Rgba kLevel[4] = { { 150, 60, 44, 255 }, { 176, 84, 40, 255 }, { 196, 120, 36, 255 }, { 210, 164, 40, 255 } };

// Horizontal planks with a darker seam every few pixels.
void Planks(Image& img, int x0, int y0, int x1, int y1, Rgba wood, int seam)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool line = (y - y0) % seam == 0;
            const int grain = ((x * 7 + y * 13) % 11) - 5;
            img.Set(x, y, line ? Shade(wood, -45) : Shade(wood, grain));
        }
}

// The building, 120 x 152: a timber frame around 3 x 4 see-through shelf openings, where the
// cells' doors and goods sit (opening (c, r) at 9 + 34.5c, 1 + 33r, 34 x 32 above its board).
Image Building()
{
    Image img(120, 152);
    Planks(img, 0, 0, 120, 152, kWood, 6);
    img.Outline(0, 0, 120, 152, 3, kDark);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = 9 + (69 * c) / 2;
            const int y = 1 + 33 * r;
            // Open: the cell's door and goods, drawn under and over the building, show here.
            img.Fill(x, y + 1, x + 34, y + 33, Rgba {});
            img.Fill(x - 1, y + 33, x + 35, y + 34, Shade(kDark, 20)); // the shelf board
        }
    img.Fill(0, 136, 120, 152, Shade(kWood, -20));
    img.Fill(46, 138, 74, 152, kDark); // the door at the bottom
    return img;
}

// Four frames side by side, one per upgrade level.
template <class Draw>
Image Strip(int w, int h, int frames, Draw draw)
{
    Image img(w * frames, h);
    for (int f = 0; f < frames; ++f)
        draw(img, f * w, f);
    return img;
}

Image Roof()
{
    return Strip(132, 24, 4, [](Image& img, int x0, int level) {
        for (int y = 0; y < 24; ++y) {
            const int inset = (23 - y) / 2;
            for (int x = inset; x < 132 - inset; ++x)
                img.Set(x0 + x, y, (x / 6 + y / 4) % 2 == 0 ? kLevel[level] : Shade(kLevel[level], -25));
        }
        for (int k = 0; k <= level; ++k) // one ridge tile per level
            img.Disc(x0 + 66 - 9 * level + 18 * k, 4, 3, Shade(kLevel[level], 50));
    });
}

Image Foundation()
{
    return Strip(126, 20, 4, [](Image& img, int x0, int level) {
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 126; ++x) {
                const bool joint = y % 10 == 0 || (x + (y / 10) * 12) % 24 == 0;
                img.Set(x0 + x, y, joint ? Shade(kStone, -40) : Shade(kStone, level * 12 - 10));
            }
    });
}

// A lid over a whole shelf row, one look per level.
Image LockDoor()
{
    return Strip(114, 33, 4, [](Image& img, int x0, int level) {
        Planks(img, x0, 0, x0 + 114, 33, Shade(kLevel[level], -30), 8);
        img.Outline(x0, 0, x0 + 114, 33, 2, kDark);
        img.Fill(x0 + 50, 10, x0 + 64, 24, Rgba { 200, 190, 90, 255 }); // the padlock
        img.Fill(x0 + 54, 15, x0 + 60, 20, kDark);
    });
}

// The flag pole: a post with its top right, so an unmirrored flag flies from x 25.
Image Pillar()
{
    Image img(30, 170);
    img.Fill(18, 6, 27, 170, Rgba { 120, 110, 100, 255 });
    img.Fill(20, 6, 22, 170, Rgba { 160, 150, 140, 255 });
    img.Disc(22, 5, 5, Rgba { 220, 190, 60, 255 });
    img.Fill(10, 160, 30, 170, kStone);
    return img;
}

// Twelve frames of 60 x 34 in a 4 x 3 sheet: the cloth ripples one step further each frame.
Image Flag()
{
    Image img(240, 102);
    for (int f = 0; f < 12; ++f) {
        const int x0 = (f % 4) * 60;
        const int y0 = (f / 4) * 34;
        for (int x = 0; x < 56; ++x) {
            // A triangle wave travelling along the cloth, stronger towards its free end.
            const int phase = (x + f * 5) % 20;
            const int wave = ((phase < 10 ? phase : 20 - phase) - 5) * x / 56;
            for (int y = 4; y < 28; ++y) {
                const bool stripe = (y - 4) / 8 == 1;
                const Rgba c = stripe ? Rgba { 240, 230, 200, 255 } : Rgba { 60, 120, 200, 255 };
                img.Set(x0 + x, y0 + y + wave, Shade(c, phase < 10 ? 0 : -30));
            }
        }
    }
    return img;
}

Image BackDoor()
{
    Image img(34, 33);
    Planks(img, 0, 0, 34, 33, Shade(kWood, 20), 7);
    img.Outline(0, 0, 34, 33, 2, kDark);
    img.Disc(28, 16, 2, Rgba { 230, 200, 80, 255 });
    return img;
}

// The 28 goods icons, 48 x 32 each in a 4 x 7 sheet; the cell shows columns 7..37, rows 0..26.
Image ShopObj()
{
    static const Rgba colours[28] = {
        { 240, 120, 30, 255 }, { 220, 40, 40, 255 }, { 190, 150, 90, 255 }, { 250, 210, 40, 255 },
        { 230, 200, 110, 255 }, { 245, 240, 220, 255 }, { 250, 140, 60, 255 }, { 200, 30, 50, 255 },
        { 120, 80, 40, 255 }, { 240, 180, 140, 255 }, { 200, 140, 70, 255 }, { 230, 220, 90, 255 },
        { 170, 110, 60, 255 }, { 250, 230, 150, 255 }, { 160, 90, 50, 255 }, { 210, 170, 120, 255 },
        { 240, 220, 180, 255 }, { 230, 190, 60, 255 }, { 220, 120, 80, 255 }, { 90, 160, 230, 255 },
        { 60, 130, 220, 255 }, { 40, 100, 210, 255 }, { 150, 150, 150, 255 }, { 130, 130, 130, 255 },
        { 110, 110, 110, 255 }, { 90, 90, 90, 255 }, { 70, 70, 70, 255 }, { 250, 220, 60, 255 },
    };
    Image img(192, 224);
    for (int k = 0; k < 28; ++k) {
        const int x0 = (k % 4) * 48;
        const int y0 = (k / 4) * 32;
        const int cx = x0 + 22, cy = y0 + 14;
        // Each icon differs in shape as well as colour: a disc, a box or a bottle by index.
        switch (k % 3) {
        case 0:
            img.Disc(cx, cy, 10, colours[k]);
            img.Disc(cx - 3, cy - 3, 3, Shade(colours[k], 60));
            break;
        case 1:
            img.Fill(cx - 10, cy - 8, cx + 10, cy + 10, colours[k]);
            img.Outline(cx - 10, cy - 8, cx + 10, cy + 10, 2, Shade(colours[k], -60));
            break;
        default:
            img.Fill(cx - 6, cy - 4, cx + 6, cy + 12, colours[k]);
            img.Fill(cx - 2, cy - 11, cx + 2, cy - 4, Shade(colours[k], -50));
            break;
        }
        for (int d = 0; d <= k % 5; ++d) // a few dots tell neighbours of one colour apart
            img.Set(x0 + 10 + 3 * d, y0 + 25, Rgba { 40, 30, 20, 255 });
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-storehouse-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Image image;
    };
    const Out outs[] = {
        { "storehouse.png", Building() }, { "roof.png", Roof() }, { "foundation.png", Foundation() },
        { "lockdoor.png", LockDoor() }, { "pillar.png", Pillar() }, { "flag.png", Flag() },
        { "backdoor.png", BackDoor() }, { "shopobj.png", ShopObj() },
    };
    bool ok = true;
    for (const Out& out : outs) {
        if (!canvas::WritePng(dir + "/" + out.name, out.image)) {
            std::fprintf(stderr, "make-storehouse-art: cannot write %s\n", out.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
