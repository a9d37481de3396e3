// Draws the shop (building and back wall by upgrade level, a display box, the lid of a locked
// row, the empty foundation of the second box) and the hero's cut-out pieces with the goods he
// holds in his hand, and the coin of the money labels, on the shared drawing layer.
#include "Draw.h"
#include "Shapes.h"

#include <cstdio>
#include <string>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

const Colour kWood = Rgb(160, 104, 58);
const Colour kDark = Rgb(72, 46, 26);
// The awning grows warmer and richer with each shop level.
const Colour kAwning[5] = { Rgb(170, 60, 50), Rgb(60, 120, 170), Rgb(70, 150, 80), Rgb(190, 130, 40), Rgb(150, 70, 160) };

// Five frames of 140 x 190: posts, a striped awning and a counter, open in the middle where
// the hero stands.
Picture Shop()
{
    Picture pic(140 * 5, 190);
    Painter p(pic);
    for (int level = 0; level < 5; ++level) {
        auto keep = p.Saved();
        p.ClipRect(140 * level, 0, 140, 190);
        p.Translate(140 * level, 0);
        draw::Beam(p, 4, 38, 12, 152, Shade(kDark, 0.15));
        draw::Beam(p, 124, 38, 12, 152, Shade(kDark, 0.15));
        // The awning: stripes, scalloped at the bottom edge.
        const Colour a = kAwning[level];
        auto awning = [&p]() {
            p.MoveTo(14, 1).LineTo(126, 1).LineTo(139, 40);
            for (int k = 9; k >= 0; --k)
                p.Arc(7 + 14 * k, 40, 7, 0, 3.14159265);
            p.Close();
        };
        awning();
        p.Shadow(0, 3, 4, Rgb(0, 0, 0, 90));
        p.NewPath();
        {
            auto clip = p.Saved();
            awning();
            p.Clip();
            for (int k = 0; k < 10; ++k) {
                const Colour c = k % 2 == 0 ? a : Shade(a, 0.75);
                p.Polygon({ { 14 + 11.2 * k, 0 }, { 14 + 11.2 * (k + 1), 0 }, { 14 * (k + 1), 48 }, { 14 * k, 48 } });
                p.Fill(Paint::Linear(0, 0, 0, 48, { { 0, Shade(c, 0.15) }, { 1, Shade(c, -0.2) } }));
            }
        }
        awning();
        p.Stroke(Shade(a, -0.55), 1.3);
        for (int k = 0; k <= level; ++k) { // one lamp per level
            const double x = 70 - 12 * level + 24 * k;
            p.MoveTo(x, 44).LineTo(x, 47).Stroke(kDark, 1);
            p.Circle(x, 51, 4).Shadow(0, 0, 6, Rgb(255, 230, 120, 200));
            p.FillStroke(Paint::Radial(x - 1, 50, 0.5, x, 51, 4.5, { { 0, Rgb(255, 250, 210) }, { 1, Rgb(240, 190, 60) } }),
                         Rgb(150, 100, 30), 0.8);
        }
        draw::Planks(p, 4, 150, 132, 40, kWood, 10, false, 30 + level);
        p.Rect(5, 151, 130, 38).Stroke(kDark, 2, draw::Join::Miter);
        draw::Beam(p, 2, 147, 136, 6, Shade(kWood, 0.1)); // the counter top
    }
    return pic;
}

// Five frames of 130 x 140: the wall behind the hero from level 1 on.
Picture Back()
{
    Picture pic(130 * 5, 140);
    Painter p(pic);
    for (int level = 1; level < 5; ++level) {
        auto keep = p.Saved();
        p.Translate(130 * level, 0);
        draw::Planks(p, 0, 0, 130, 140, Shade(kWood, -0.2 + 0.05 * level), 13, true, 40 + level);
        for (int k = 0; k < level; ++k) // shelves on the wall
            draw::Beam(p, 10, 20 + 26 * k, 110, 5, Shade(kDark, 0.2));
    }
    return pic;
}

// Five frames of 112 x 130; the box itself fills columns 28 .. 111 and rows 0 .. 129, with three
// see-through rows of two openings where the cells' doors and goods sit.
Picture MainBox()
{
    Picture pic(112 * 5, 130);
    Painter p(pic);
    for (int level = 0; level < 5; ++level) {
        auto keep = p.Saved();
        p.Translate(112 * level + 28, 0);
        draw::Planks(p, 0, 0, 84, 130, Shade(kWood, 0.04 * level), 10.5, true, 50 + level);
        {
            auto cut = p.Saved();
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    p.Rect(6 + 32 * c + 2 * r, 8 + 33 * r, 30, 30);
            cairo_set_operator(p.Raw(), CAIRO_OPERATOR_CLEAR);
            p.Fill(Rgb(0, 0, 0));
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                const int x = 6 + 32 * c + 2 * r;
                const int y = 8 + 33 * r;
                p.Rect(x - 0.5, y - 0.5, 31, 31).Stroke(Shade(kDark, -0.2), 1.0, draw::Join::Miter);
                draw::Beam(p, x - 1, y + 30, 32, 2.5, Shade(kWood, -0.3));
            }
        const Colour a = kAwning[level];
        p.RoundRect(3, 112, 78, 15, 2).FillStroke(Paint::Linear(0, 112, 0, 127, { { 0, Shade(a, 0.25) }, { 1, Shade(a, -0.2) } }),
                                                 Shade(a, -0.5), 1.0);
        p.Rect(1.5, 1.5, 81, 127).Stroke(kDark, 3, draw::Join::Miter);
    }
    return pic;
}

// The lid over a locked row of two cells, 66 x 30.
Picture LockDoor()
{
    Picture pic(66, 30);
    Painter p(pic);
    draw::Planks(p, 0, 0, 66, 30, Shade(kWood, -0.18), 10, false, 60);
    p.Rect(1, 1, 64, 28).Stroke(kDark, 2, draw::Join::Miter);
    draw::Padlock(p, 33, 13, 18);
    return pic;
}

// The empty ground where the second box will stand, 112 x 41.
Picture Foundation()
{
    Picture pic(112, 41);
    Painter p(pic);
    draw::Stones(p, 28, 0, 84, 41, Rgb(128, 120, 110), 61);
    return pic;
}

// The hero's pieces on one sheet: torso 0..27, head two frames 28..79 (plain, blushing), arm
// 80..89, leg 90..101.
Picture Hero()
{
    Picture pic(102, 40);
    Painter p(pic);
    const Colour shirt = Rgb(60, 110, 170), apron = Rgb(235, 232, 220), skin = Rgb(236, 196, 160);
    p.RoundRect(2, 0.5, 24, 39, 5).FillStroke(Paint::Linear(2, 0, 26, 0, { { 0, Shade(shirt, 0.25) }, { 1, Shade(shirt, -0.25) } }),
                                             Shade(shirt, -0.55), 1.0);
    p.RoundRect(8, 6, 12, 30, 2).FillStroke(Paint::Linear(8, 0, 20, 0, { { 0, apron }, { 1, Shade(apron, -0.15) } }),
                                           Rgb(150, 145, 130), 0.8);
    for (int f = 0; f < 2; ++f) {
        const double cx = 28 + 26 * f + 13;
        p.Ellipse(cx, 13, 11, 11.5).FillStroke(Paint::Radial(cx - 4, 8, 1, cx, 13, 13, { { 0, Shade(skin, 0.25) }, { 1, Shade(skin, -0.15) } }),
                                              Shade(skin, -0.5), 1.0);
        p.MoveTo(cx - 11, 11).CurveTo(cx - 11, 0, cx + 11, 0, cx + 11, 11).QuadTo(cx + 4, 5, cx - 11, 11).Close();
        p.FillStroke(Rgb(120, 75, 40), Rgb(70, 40, 20), 0.8); // hair
        p.Circle(cx - 4, 12, 1.6).Fill(Rgb(30, 30, 30));
        p.Circle(cx + 4, 12, 1.6).Fill(Rgb(30, 30, 30));
        p.MoveTo(cx - 3, 18).QuadTo(cx, 20.5, cx + 3, 18).Stroke(Rgb(150, 60, 50), 1.0);
        if (f == 1) {
            p.Circle(cx - 6.5, 16.5, 2.8).Fill(Rgb(230, 90, 90, 160));
            p.Circle(cx + 6.5, 16.5, 2.8).Fill(Rgb(230, 90, 90, 160));
        }
    }
    p.RoundRect(81, 0.5, 8, 25, 3).FillStroke(Paint::Linear(81, 0, 89, 0, { { 0, Shade(shirt, 0.2) }, { 1, Shade(shirt, -0.2) } }),
                                             Shade(shirt, -0.55), 0.8);
    p.Circle(85, 23, 3.2).FillStroke(skin, Shade(skin, -0.5), 0.8);
    p.RoundRect(91, 0.5, 10, 33, 3).FillStroke(Paint::Linear(91, 0, 101, 0, { { 0, Rgb(110, 85, 60) }, { 1, Rgb(65, 48, 32) } }),
                                              Rgb(45, 30, 20), 0.8);
    return pic;
}

// 29 frames of 32 x 32 for the hand: frame 0 empty, frame k + 1 the good of goods index k
// (0-18 the goods, 19-21 the water orders, 27 money).
Picture HeroGoods()
{
    Picture pic(32 * 29, 32);
    Painter p(pic);
    for (int k = 0; k < 28; ++k)
        draw::Goods(p, draw::kGoodsByIndex[k], 32 * (k + 1) + 16, 16, 27);
    return pic;
}

// The money labels' coin: 8 frames of 24 x 24 of a gold coin turning about its upright axis.
// The face narrows to its edge over frames 0..4 and widens again.
Picture MoneyCoin()
{
    const int cell = 24;
    const int frames = 8;
    const double width[frames] = { 1.0, 0.9, 0.6, 0.3, 0.1, 0.3, 0.6, 0.9 };
    Picture pic(cell * frames, cell);
    Painter p(pic);
    for (int f = 0; f < frames; ++f) {
        auto keep = p.Saved();
        p.Translate(cell * f + cell / 2.0, cell / 2.0);
        p.Scale(width[f], 1.0);
        // Seen edge-on the rim shows as a band, so the narrow frames keep some body.
        if (width[f] < 0.5) {
            p.Circle(0, 0, 10.5).FillStroke(Paint::Linear(-10, 0, 10, 0, { { 0, Rgb(250, 210, 90) }, { 1, Rgb(160, 110, 20) } }),
                                           Rgb(110, 70, 10), 1.2 / width[f] * 0.5);
            continue;
        }
        draw::Coin(p, 0, 0, 10.5);
    }
    return pic;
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
        Picture picture;
    };
    const Out outs[] = {
        { "shop.png", Shop() }, { "shop_back.png", Back() }, { "shop_box.png", MainBox() },
        { "shop_lockdoor.png", LockDoor() }, { "shop_foundation.png", Foundation() }, { "tobby.png", Hero() },
        { "tobby_obj.png", HeroGoods() }, { "money_coin.png", MoneyCoin() },
    };
    bool ok = true;
    for (const Out& out : outs)
        if (!out.picture.WritePng(dir + "/" + out.name)) {
            std::fprintf(stderr, "make-shop-art: cannot write %s\n", out.name);
            ok = false;
        }
    return ok ? 0 : 1;
}
