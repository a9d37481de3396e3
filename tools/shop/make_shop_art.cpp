// Draws the shop (building and back wall by upgrade level, a display box, the lid of a locked
// row, the empty foundation of the second box) and the hero's cut-out pieces with the goods he
// holds in his hand, and the coin of the money labels. Integer arithmetic only, so every run writes the same bytes.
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

const Rgba kWood { 160, 104, 58, 255 };
const Rgba kDark { 72, 46, 26, 255 };
// The awning grows warmer and richer with each shop level.
const Rgba kAwning[5] = { { 170, 60, 50, 255 }, { 60, 120, 170, 255 }, { 70, 150, 80, 255 }, { 190, 130, 40, 255 },
    { 150, 70, 160, 255 } };

void Planks(Image& img, int x0, int y0, int x1, int y1, Rgba wood, int seam)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool line = (y - y0) % seam == 0;
            const int grain = ((x * 5 + y * 11) % 9) - 4;
            img.Set(x, y, line ? Shade(wood, -40) : Shade(wood, grain));
        }
}

// Five frames of 140 x 190: posts, a striped awning and a counter, open in the middle where
// the hero stands.
Image Shop()
{
    Image img(140 * 5, 190);
    for (int level = 0; level < 5; ++level) {
        const int x0 = 140 * level;
        img.Fill(x0 + 4, 40, x0 + 16, 190, kDark);
        img.Fill(x0 + 124, 40, x0 + 136, 190, kDark);
        for (int y = 0; y < 44; ++y) {
            const int inset = (43 - y) / 3;
            for (int x = inset; x < 140 - inset; ++x)
                img.Set(x0 + x, y, (x / 14) % 2 == 0 ? kAwning[level] : Shade(kAwning[level], 70));
        }
        for (int k = 0; k <= level; ++k) // one lamp per level
            img.Disc(x0 + 70 - 12 * level + 24 * k, 50, 4, Rgba { 250, 220, 90, 255 });
        Planks(img, x0 + 4, 150, x0 + 136, 190, kWood, 8);
        img.Outline(x0 + 4, 150, x0 + 136, 190, 2, kDark);
    }
    return img;
}

// Five frames of 130 x 140: the wall behind the hero from level 1 on.
Image Back()
{
    Image img(130 * 5, 140);
    for (int level = 1; level < 5; ++level) {
        const int x0 = 130 * level;
        Planks(img, x0, 0, x0 + 130, 140, Shade(kWood, -30 + 8 * level), 10);
        for (int k = 0; k < level; ++k) // shelves on the wall
            img.Fill(x0 + 10, 20 + 26 * k, x0 + 120, 24 + 26 * k, kDark);
    }
    return img;
}

// Five frames of 112 x 130; the box itself fills columns 28 .. 111 and rows 0 .. 129, with three
// see-through rows of two openings where the cells' doors and goods sit.
Image MainBox()
{
    Image img(112 * 5, 130);
    for (int level = 0; level < 5; ++level) {
        const int x0 = 112 * level + 28;
        Planks(img, x0, 0, x0 + 84, 130, Shade(kWood, 6 * level), 7);
        img.Outline(x0, 0, x0 + 84, 130, 3, kDark);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                const int x = 6 + 32 * c + 2 * r;
                const int y = 8 + 33 * r;
                img.Fill(x0 + x, y, x0 + x + 30, y + 30, Rgba {});
                img.Fill(x0 + x - 1, y + 30, x0 + x + 31, y + 32, Shade(kDark, 25));
            }
        img.Fill(x0 + 3, 112, x0 + 81, 127, kAwning[level]);
    }
    return img;
}

// The lid over a locked row of two cells, 66 x 30.
Image LockDoor()
{
    Image img(66, 30);
    Planks(img, 0, 0, 66, 30, Shade(kWood, -25), 6);
    img.Outline(0, 0, 66, 30, 2, kDark);
    img.Disc(33, 15, 4, Rgba { 200, 190, 60, 255 });
    return img;
}

// The empty ground where the second box will stand, 112 x 41.
Image Foundation()
{
    Image img(112, 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 28; x < 112; ++x)
            img.Set(x, y, ((x / 8 + y / 8) % 2) == 0 ? Rgba { 128, 120, 110, 255 } : Rgba { 104, 98, 90, 255 });
    return img;
}

// The hero's pieces on one sheet: torso 0..27, head two frames 28..79 (plain, blushing), arm
// 80..89, leg 90..101.
Image Hero()
{
    Image img(102, 40);
    img.Fill(2, 0, 26, 40, Rgba { 60, 110, 170, 255 });  // apron over the shirt
    img.Fill(8, 6, 20, 36, Rgba { 230, 230, 220, 255 });
    for (int f = 0; f < 2; ++f) {
        const int cx = 28 + 26 * f + 13;
        img.Disc(cx, 13, 11, Rgba { 236, 196, 160, 255 });
        img.Disc(cx - 4, 11, 2, Rgba { 30, 30, 30, 255 });
        img.Disc(cx + 4, 11, 2, Rgba { 30, 30, 30, 255 });
        if (f == 1) {
            img.Disc(cx - 6, 17, 3, Rgba { 230, 90, 90, 255 });
            img.Disc(cx + 6, 17, 3, Rgba { 230, 90, 90, 255 });
        }
    }
    img.Fill(81, 0, 89, 26, Rgba { 236, 196, 160, 255 });
    img.Fill(91, 0, 101, 34, Rgba { 80, 60, 40, 255 });
    return img;
}

// 29 frames of 32 x 32 for the hand: frame 0 empty, frame k + 1 a parcel of goods index k.
Image HeroGoods()
{
    Image img(32 * 29, 32);
    for (int k = 0; k < 28; ++k) {
        const int x0 = 32 * (k + 1);
        const Rgba c { std::uint8_t(60 + (k * 53) % 190), std::uint8_t(60 + (k * 97) % 190),
            std::uint8_t(60 + (k * 31) % 190), 255 };
        img.Disc(x0 + 16, 16, 11, c);
        img.Disc(x0 + 12, 12, 3, Shade(c, 60));
    }
    return img;
}

// The money labels' coin: 8 frames of 24 x 24 of a gold coin turning about its upright axis.
// The face narrows to its edge over frames 0..4 and widens again; the rim is darker, a shine sits
// on the front half while the face is towards the viewer.
Image MoneyCoin()
{
    const int cell = 24;
    const int frames = 8;
    // The half-width of the face, in pixels, by frame (the height stays 10).
    const int halfWidth[frames] = { 10, 9, 6, 3, 1, 3, 6, 9 };
    const Rgba gold { 236, 186, 48, 255 };
    const Rgba rim { 170, 118, 24, 255 };
    const Rgba shine { 255, 238, 150, 255 };
    Image img(cell * frames, cell);
    for (int f = 0; f < frames; ++f) {
        const int cx = cell * f + cell / 2;
        const int cy = cell / 2;
        const int a = halfWidth[f];
        const int b = 10;
        for (int y = -b; y <= b; ++y)
            for (int x = -a; x <= a; ++x) {
                // Inside the ellipse x^2/a^2 + y^2/b^2 <= 1, kept in integers.
                const int outer = x * x * b * b + y * y * a * a;
                if (outer > a * a * b * b)
                    continue;
                const int ia = a > 2 ? a - 2 : 0;
                const int ib = b - 2;
                const bool inside = ia > 0 && x * x * ib * ib + y * y * ia * ia <= ia * ia * ib * ib;
                Rgba c = inside ? gold : rim;
                if (inside && a >= 6 && x < 0 && x > -a / 2 - 1 && y < 0 && y > -b / 2 - 1)
                    c = shine;
                img.Set(cx + x, cy + y, c);
            }
        // A stamped mark on the face once it is wide enough to read.
        if (a >= 6)
            img.Fill(cx - 1, cy - 4, cx + 2, cy + 5, rim);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-shop-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Image image;
    };
    const Out outs[] = {
        { "shop.png", Shop() }, { "shop_back.png", Back() }, { "shop_box.png", MainBox() },
        { "shop_lockdoor.png", LockDoor() }, { "shop_foundation.png", Foundation() }, { "tobby.png", Hero() },
        { "tobby_obj.png", HeroGoods() }, { "money_coin.png", MoneyCoin() },
    };
    bool ok = true;
    for (const Out& out : outs)
        if (!canvas::WritePng(dir + "/" + out.name, out.image)) {
            std::fprintf(stderr, "make-shop-art: cannot write %s\n", out.name);
            ok = false;
        }
    return ok ? 0 : 1;
}
