// Writes the level objects' pictures into the folder given on the command line:
//  - buyersarrow.png: four 64 x 73 arrows pointing right, one colour per level background;
//  - guibuilding_icons.png: the 43 order icons of 23 x 24 (empty slot, padlock, one to three
//    drops, the five crops, then every product order: the product with one to three pips);
//  - demo_marker.png: a 48 x 48 flag for the demonstration levels' markers;
//  - guibuilding_progress.png: a production building's progress panel (frame and filling) and
//    its 43 icons of 24 x 24 (see ProgressSheet).
#include "Draw.h"
#include "Shapes.h"

#include <cstdio>
#include <string>

using draw::Colour;
using draw::Painter;
using draw::Paint;
using draw::Picture;
using draw::Rgb;

namespace {

const Colour kInk = Rgb(40, 28, 16);
const Colour kSlot = Rgb(250, 240, 210);
const Colour kSlotEdge = Rgb(120, 90, 50);
const Colour kPip = Rgb(250, 200, 60);

// A right-pointing arrow: a shaft and a head, lit from the upper left, outlined in ink.
void Arrow(Painter& p, double x0, Colour fill)
{
    p.Polygon({ { x0 + 5, 27 }, { x0 + 33, 27 }, { x0 + 33, 8 }, { x0 + 61, 36.5 }, { x0 + 33, 65 }, { x0 + 33, 46 }, { x0 + 5, 46 } });
    p.Shadow(2, 3, 4, Rgb(0, 0, 0, 90));
    p.FillStroke(Paint::Linear(x0, 10, x0 + 40, 62, { { 0, draw::Shade(fill, 0.35) }, { 0.5, fill }, { 1, draw::Shade(fill, -0.3) } }),
                 kInk, 2.2, draw::Join::Miter);
}

// The tile of one order: a rounded slot, lit from above.
void Slot(Painter& p, double x0, double y0, double w, double h, Colour face)
{
    p.RoundRect(x0 + 1.5, y0 + 1.5, w - 3, h - 3, 3.5);
    p.FillStroke(Paint::Linear(0, y0, 0, y0 + h, { { 0, draw::Shade(face, 0.4) }, { 1, draw::Shade(face, -0.12) } }), kSlotEdge, 1.2);
}

// The goods code of product order icon f (10..42): 89..112, then 115..117 and 119..124.
int ProductOrderCode(int f)
{
    if (f >= 37)
        return f + 82;
    if (f >= 34)
        return f + 81;
    return f + 79;
}

Picture Icons()
{
    const int w = 23;
    const int h = 24;
    const int count = 43;
    Picture pic(w * count, h);
    Painter p(pic);
    for (int f = 0; f < count; ++f) {
        const double x0 = f * w;
        if (f == 0) { // empty slot
            Slot(p, x0, 0, w, h, draw::WithAlpha(kSlot, 0.5));
            continue;
        }
        if (f == 1) { // padlock
            Slot(p, x0, 0, w, h, Rgb(150, 150, 150, 200));
            draw::Padlock(p, x0 + 11.5, 11, 18);
            continue;
        }
        Slot(p, x0, 0, w, h, kSlot);
        if (f <= 4) { // one to three drops: the water orders
            draw::Goods(p, 125 + f - 1, x0 + 11.5, 12.5, 19);
            continue;
        }
        if (f <= 9) { // the crops
            draw::Goods(p, 84 + f - 5, x0 + 11.5, 12, 19);
            continue;
        }
        // Products: the building's product, with as many pips as the order's place in its row.
        const int code = ProductOrderCode(f);
        draw::Goods(p, code, x0 + 11.5, 10.5, 16);
        draw::OrderMarks(p, x0 + 11.5, 20, code - draw::ProductOfOrder(code) + 1, 3.2, kPip);
    }
    return pic;
}

Picture Marker()
{
    Picture pic(48, 48);
    Painter p(pic);
    p.MoveTo(12, 6).CurveTo(22, 2, 30, 12, 41, 7).LineTo(41, 24).CurveTo(30, 29, 22, 19, 12, 24).Close();
    p.Shadow(2, 2, 3, Rgb(0, 0, 0, 80));
    p.FillStroke(Paint::Linear(12, 0, 41, 0, { { 0, Rgb(250, 110, 160) }, { 1, Rgb(200, 40, 100) } }), kInk, 1.2);
    draw::Beam(p, 8, 3, 4, 43, Rgb(130, 90, 50));
    p.Circle(10, 3.5, 2.6).FillStroke(Rgb(240, 200, 70), kInk, 0.8);
    return pic;
}

// The progress panel of a production building. Panel frame at 0..40 x 0..156 with a slot for
// the product (8, 7), the filling (9, 31, 22 x 100) and the ingredients (8, 129); the filling at
// 40..62 x 0..100; then 43 icons of 24 x 24 in a row at y 160: 0-4 the ingredient of the juicer,
// tomato, oil, packing and flour houses; 5 + 3k + n the product of the k-th kind in goods-code
// order with n + 1 marks; 38-42 the ingredient pairs of the sandwich, fried potato, roaster,
// dough and confectionery houses.
Picture ProgressSheet()
{
    Picture pic(43 * 24, 184);
    Painter p(pic);
    const Colour wood = Rgb(110, 76, 46);
    p.RoundRect(1, 1, 38, 154, 5).Shadow(1, 2, 3, Rgb(0, 0, 0, 90));
    p.Fill(Paint::Linear(0, 0, 40, 0, { { 0, draw::Shade(wood, 0.2) }, { 1, draw::Shade(wood, -0.2) } }));
    p.RoundRect(1, 1, 38, 154, 5).Stroke(kInk, 2);
    p.RoundRect(8, 30, 24, 102, 3).FillStroke(Rgb(40, 28, 16), draw::Shade(wood, 0.35), 1);
    // The filling: green at the top, yellow at the bottom, a glass-like shine down its left.
    p.Rect(40, 0, 22, 100).Fill(Paint::Linear(0, 0, 0, 100, { { 0, Rgb(120, 220, 40) }, { 1, Rgb(220, 195, 40) } }));
    p.Rect(42, 0, 5, 100).Fill(Rgb(255, 255, 255, 70));
    p.Rect(40, 0, 22, 3).Fill(Rgb(230, 255, 200));
    const int ingredients[5] = { 84, 85, 87, 86, 88 };
    const int products[11] = { 89, 92, 95, 98, 101, 104, 107, 110, 115, 119, 122 };
    const int pairs[5][2] = { { 115, 104 }, { 101, 95 }, { 114, 95 }, { 98, 113 }, { 110, 118 } };
    auto slot = [&p](int f) {
        Slot(p, f * 24, 160, 24, 24, kSlot);
        return f * 24 + 12.0;
    };
    for (int f = 0; f < 5; ++f)
        draw::Goods(p, ingredients[f], slot(f), 172, 19);
    for (int k = 0; k < 11; ++k)
        for (int n = 0; n < 3; ++n) {
            const double cx = slot(5 + 3 * k + n);
            draw::Goods(p, products[k], cx, 170, 16);
            draw::OrderMarks(p, cx, 180, n + 1, 3.2, kPip);
        }
    for (int q = 0; q < 5; ++q) {
        const double cx = slot(38 + q);
        draw::Goods(p, pairs[q][0], cx - 5, 169, 13);
        draw::Goods(p, pairs[q][1], cx + 5, 175, 13);
    }
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_entity_art <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    Picture arrows(64 * 4, 73);
    {
        Painter p(arrows);
        const Colour colours[4] = { Rgb(90, 200, 80), Rgb(240, 180, 40), Rgb(80, 160, 230), Rgb(220, 90, 200) };
        for (int f = 0; f < 4; ++f)
            Arrow(p, f * 64, colours[f]);
    }
    bool ok = arrows.WritePng(dir + "/buyersarrow.png");
    ok = Icons().WritePng(dir + "/guibuilding_icons.png") && ok;
    ok = Marker().WritePng(dir + "/demo_marker.png") && ok;
    ok = ProgressSheet().WritePng(dir + "/guibuilding_progress.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "make_entity_art: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
