// Draws the storehouse (building, roof and foundation by level, row lids, pillar, flag strip,
// shelf door) and the 28 goods icons of the store cells, on the shared drawing layer.
#include "Draw.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

const Colour kWood = Rgb(150, 98, 54);
const Colour kDark = Rgb(70, 44, 24);
const Colour kStone = Rgb(140, 136, 128);
// Roof and lid colours get warmer as the storehouse grows.
const Colour kLevel[4] = { Rgb(150, 60, 44), Rgb(176, 84, 40), Rgb(196, 120, 36), Rgb(210, 164, 40) };

// The building, 120 x 152: a timber frame around 3 x 4 see-through shelf openings, where the
// cells' doors and goods sit (opening (c, r) at 9 + 34.5c, 1 + 33r, 34 x 32 above its board).
Picture Building()
{
    Picture pic(120, 152);
    Painter p(pic);
    draw::Planks(p, 0, 0, 120, 152, kWood, 8, true, 3);
    {
        auto keep = p.Saved();
        // The openings are cut out of the planks: the doors and goods show through them.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                p.Rect(9 + (69 * c) / 2, 1 + 33 * r + 1, 34, 32);
        cairo_set_operator(p.Raw(), CAIRO_OPERATOR_CLEAR);
        p.Fill(Rgb(0, 0, 0));
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = 9 + (69 * c) / 2;
            const int y = 1 + 33 * r;
            p.Rect(x - 0.5, y + 1.5, 35, 31).Stroke(Shade(kDark, -0.2), 1.0, draw::Join::Miter); // the frame's inner edge
            draw::Beam(p, x - 1, y + 33, 36, 2.5, Shade(kWood, -0.25));                        // the shelf board
        }
    draw::Planks(p, 0, 136, 120, 16, Shade(kWood, -0.15), 8, false, 5);
    p.RoundRect(46, 138, 28, 16, 3).FillStroke(Paint::Linear(46, 0, 74, 0, { { 0, Shade(kDark, 0.2) }, { 1, kDark } }),
                                               Shade(kDark, -0.4), 1.2); // the door at the bottom
    p.Circle(69, 146, 1.5).Fill(Rgb(230, 200, 90));
    p.Rect(1, 1, 118, 150).Stroke(kDark, 2.5, draw::Join::Miter);
    return pic;
}

// Frames side by side, one per upgrade level.
template <class Draw>
Picture Strip(int w, int h, int frames, Draw drawFrame)
{
    Picture pic(w * frames, h);
    Painter p(pic);
    for (int f = 0; f < frames; ++f) {
        auto keep = p.Saved();
        p.ClipRect(f * w, 0, w, h);
        p.Translate(f * w, 0);
        drawFrame(p, f);
    }
    return pic;
}

Picture Roof()
{
    return Strip(132, 24, 4, [](Painter& p, int level) {
        const Colour tile = kLevel[level];
        p.Polygon({ { 12, 1 }, { 120, 1 }, { 131, 23.5 }, { 1, 23.5 } });
        p.FillStroke(Paint::Linear(0, 0, 0, 24, { { 0, Shade(tile, 0.25) }, { 1, Shade(tile, -0.25) } }), Shade(tile, -0.55), 1.2,
                     draw::Join::Miter);
        auto keep = p.Saved();
        p.Polygon({ { 12, 1 }, { 120, 1 }, { 131, 23.5 }, { 1, 23.5 } }).Clip();
        for (int row = 0; row < 3; ++row) // rows of round-ended tiles
            for (int k = -1; k < 18; ++k) {
                const double x = k * 8 + (row % 2) * 4, y = 4 + row * 7;
                p.MoveTo(x, y).LineTo(x, y + 5).Arc(x + 4, y + 5, 4, 3.14159, 0).LineTo(x + 8, y);
                p.Stroke(Shade(tile, -0.35), 0.9);
            }
        for (int k = 0; k <= level; ++k) { // one ridge knob per level
            const double x = 66 - 9 * level + 18 * k;
            p.Circle(x, 4, 3).FillStroke(Paint::Radial(x - 1, 3, 0.5, x, 4, 3.5, { { 0, Shade(tile, 0.6) }, { 1, Shade(tile, 0.1) } }),
                                        Shade(tile, -0.5), 0.8);
        }
    });
}

Picture Foundation()
{
    return Strip(126, 20, 4, [](Painter& p, int level) {
        draw::Stones(p, 0, 0, 126, 20, Shade(kStone, level * 0.06 - 0.05), 11 + level);
    });
}

// A lid over a whole shelf row, one look per level.
Picture LockDoor()
{
    return Strip(114, 33, 4, [](Painter& p, int level) {
        draw::Planks(p, 0, 0, 114, 33, Shade(kLevel[level], -0.2), 11, false, 20 + level);
        p.Rect(1, 1, 112, 31).Stroke(kDark, 2, draw::Join::Miter);
        draw::Padlock(p, 57, 15, 20);
    });
}

// The flag pole: a post with its top right, so an unmirrored flag flies from x 25.
Picture Pillar()
{
    Picture pic(30, 170);
    Painter p(pic);
    draw::Stones(p, 10, 158, 20, 12, kStone, 4);
    p.RoundRect(18, 6, 9, 155, 3).FillStroke(Paint::Linear(18, 0, 27, 0, { { 0, Rgb(190, 180, 170) }, { 0.35, Rgb(150, 140, 130) },
                                                                          { 1, Rgb(95, 88, 80) } }),
                                            Rgb(70, 64, 58), 1.0);
    p.Circle(22, 5, 4.5).FillStroke(Paint::Radial(20.5, 3.5, 0.5, 22, 5, 5, { { 0, Rgb(255, 240, 150) }, { 1, Rgb(200, 150, 40) } }),
                                   Rgb(120, 80, 20), 1.0);
    return pic;
}

// Twelve frames of 60 x 34 in a 4 x 3 sheet: the cloth ripples one step further each frame.
Picture Flag()
{
    Picture pic(240, 102);
    Painter p(pic);
    const double pi = 3.14159265358979;
    for (int f = 0; f < 12; ++f) {
        const double x0 = (f % 4) * 60;
        const double y0 = (f / 4) * 34;
        auto wave = [&](double x) { return std::sin((x + f * 5) * 2 * pi / 20) * 2.5 * x / 56; };
        auto shape = [&](double top, double bottom) {
            p.MoveTo(x0, y0 + top + wave(0));
            for (int x = 2; x <= 56; x += 2)
                p.LineTo(x0 + x, y0 + top + wave(x));
            for (int x = 56; x >= 0; x -= 2)
                p.LineTo(x0 + x, y0 + bottom + wave(x));
            p.Close();
        };
        auto keep = p.Saved();
        shape(4, 28);
        p.FillStroke(Rgb(60, 120, 200), Rgb(30, 60, 120), 1.0);
        shape(12, 20);
        p.Fill(Rgb(240, 230, 200));
        // Light and shade of the folds.
        for (int x = 0; x < 56; x += 2) {
            const double s = std::cos((x + f * 5) * 2 * pi / 20);
            p.Rect(x0 + x, y0 + 3 + wave(x), 2, 26).Fill(s > 0 ? Rgb(255, 255, 255, int(40 * s)) : Rgb(0, 0, 0, int(-50 * s)));
        }
    }
    return pic;
}

Picture BackDoor()
{
    Picture pic(34, 33);
    Painter p(pic);
    draw::Planks(p, 0, 0, 34, 33, Shade(kWood, 0.12), 8.5, true, 8);
    p.Rect(1, 1, 32, 31).Stroke(kDark, 2, draw::Join::Miter);
    p.Circle(28, 16, 2).FillStroke(Rgb(230, 200, 80), Rgb(120, 90, 30), 0.8);
    return pic;
}

// The goods icons, 48 x 32 each in a 4 x 7 sheet, by goods index (0-18 the goods, 19-21 the
// water orders, 27 money; 22-26 are spare and empty); the cell shows columns 7..37, rows 0..26.
Picture ShopObj()
{
    Picture pic(192, 224);
    Painter p(pic);
    for (int k = 0; k < 28; ++k)
        draw::Goods(p, draw::kGoodsByIndex[k], (k % 4) * 48 + 22, (k / 4) * 32 + 13.5, 25);
    return pic;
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
        Picture picture;
    };
    const Out outs[] = {
        { "storehouse.png", Building() }, { "roof.png", Roof() }, { "foundation.png", Foundation() },
        { "lockdoor.png", LockDoor() }, { "pillar.png", Pillar() }, { "flag.png", Flag() },
        { "backdoor.png", BackDoor() }, { "shopobj.png", ShopObj() },
    };
    bool ok = true;
    for (const Out& out : outs) {
        if (!out.picture.WritePng(dir + "/" + out.name)) {
            std::fprintf(stderr, "make-storehouse-art: cannot write %s\n", out.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
