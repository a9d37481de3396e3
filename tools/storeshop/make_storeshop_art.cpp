// Draws the storehouse window's pictures: the window sheet (tab banners, frames, buttons,
// padlock, coin), the two page boards, the shop's counter building and shelves by level, the
// storehouse rack with its tops, bottoms and doors, the decoration and the goods icon sheets
// (28 frames, 7 x 4; the "marked" sheets are brighter), all on the shared drawing layer, so every
// run writes the same bytes.
#include "Draw.h"
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using draw::Colour;
using draw::Painter;
using draw::Picture;
using draw::Rgb;

const Colour kWood = Rgb(150, 98, 54);
const Colour kDark = Rgb(70, 44, 24);
const Colour kPaper = Rgb(236, 214, 168);
const Colour kGold = Rgb(230, 190, 70);
// One tint per shop level (0..4), warmer as the shop grows.
const Colour kShopLevel[5] = { Rgb(150, 70, 50), Rgb(170, 96, 48), Rgb(190, 128, 44), Rgb(120, 150, 70), Rgb(90, 130, 180) };
const Colour kStoreLevel[4] = { Rgb(150, 60, 44), Rgb(176, 84, 40), Rgb(196, 120, 36), Rgb(210, 164, 40) };

Colour Dark(double alpha) { return Rgb(0, 0, 0, int(alpha * 255)); }

// Boards of wood in the rectangle with a dark outline.
void Boarded(Painter& p, double x, double y, double w, double h, Colour wood, double plank, bool vertical, int seed, double outline)
{
    draw::Planks(p, x, y, w, h, wood, plank, vertical, seed);
    p.Rect(x + outline / 2, y + outline / 2, w - outline, h - outline).Stroke(kDark, outline, draw::Join::Miter);
}

// A recess in a board: darker inside, shadowed under its upper and left edges.
void Recess(Painter& p, double x, double y, double w, double h, Colour back)
{
    auto keep = p.Saved();
    p.RoundRect(x, y, w, h, 3).Clip();
    p.PaintAll(draw::Paint::Linear(0, y, 0, y + h, { { 0, draw::Shade(back, -0.25) }, { 1, back } }));
    p.Rect(x, y, w, 7).Fill(draw::Paint::Linear(0, y, 0, y + 7, { { 0, Dark(0.45) }, { 1, Dark(0) } }));
    p.Rect(x, y, 6, h).Fill(draw::Paint::Linear(x, 0, x + 6, 0, { { 0, Dark(0.3) }, { 1, Dark(0) } }));
}

// Light and depth over a box already drawn: lit along its upper left, darker towards its lower
// right, a bright bevel on the upper and left edges, a dark one on the others, and a dark outline.
void ShadeBox(Painter& p, double x, double y, double w, double h, double outline)
{
    p.Rect(x, y, w, h).Fill(draw::Paint::Linear(x, y, x + w, y + h * 0.6,
        { { 0, Rgb(255, 240, 210, 50) }, { 0.45, Rgb(0, 0, 0, 0) }, { 1, Dark(0.28) } }));
    const double b = outline + 1.5;
    p.MoveTo(x + b, y + h - b).LineTo(x + b, y + b).LineTo(x + w - b, y + b).Stroke(Rgb(255, 236, 200, 90), 2, draw::Join::Miter, draw::Cap::Butt);
    p.MoveTo(x + w - b, y + b).LineTo(x + w - b, y + h - b).LineTo(x + b, y + h - b).Stroke(Dark(0.35), 2, draw::Join::Miter, draw::Cap::Butt);
    p.Rect(x + outline / 2, y + outline / 2, w - outline, h - outline).Stroke(kDark, outline, draw::Join::Miter);
}

// A roof of overlapping rounded shingles over the polygon, in rows `row` high.
void Shingles(Painter& p, const std::vector<std::pair<double, double>>& outline, double x0, double x1, double y0, double y1,
    Colour tile, double row, int seed)
{
    {
        auto keep = p.Saved();
        p.Polygon(outline).Clip();
        p.PaintAll(draw::Shade(tile, -0.35));
        int r = 0;
        for (double y = y0; y < y1; y += row, ++r) {
            const double w = row * 1.4;
            for (double x = x0 - (r % 2) * w / 2; x < x1; x += w) {
                const Colour c = draw::Shade(tile, (draw::Noise01(int(x), r, seed) - 0.5) * 0.18);
                p.MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + row * 0.6).Arc(x + w / 2, y + row * 0.6, w / 2, 0, 3.14159265358979)
                    .Close();
                p.FillStroke(draw::Paint::Linear(0, y, 0, y + row * 1.1, { { 0, draw::Shade(c, 0.2) }, { 1, draw::Shade(c, -0.25) } }),
                    draw::Rim(c), 0.8);
            }
        }
    }
    p.Polygon(outline).Stroke(kDark, 2.5, draw::Join::Miter);
}

// The goods codes of the icon frames 0..27 (0: a frame without goods).
const int (&kFrameCodes)[28] = draw::kGoodsByIndex;

// The window sheet, 1024 x 1024. The code fixes: the banners of page 0 (0, 681)-(1024, 769) and
// page 1 (0, 770)-(1024, 858), each with its two tabs over x 20..505 and 520..1005, y 14..86 of
// the banner; the frames (739, 926)-(881, 1024) and (881, 926)-(1024, 1024). The rest holds the
// buttons (four looks each, stacked), the padlock and the coin. The titles and captions are white
// (or pale yellow), so every plate under them is dark enough for them to read.
draw::Picture Sheet()
{
    using draw::Rgb;
    draw::Picture pic(1024, 1024);
    draw::Painter p(pic);
    const draw::Colour wood = Rgb(130, 84, 46), ink = Rgb(46, 28, 14), gold = Rgb(220, 178, 70);
    // A plate: a rounded board lit from the upper left with a rim.
    const auto plate = [&](double x, double y, double w, double h, draw::Colour fill, draw::Colour rim, double r) {
        p.RoundRect(x + 1, y + 1, w - 2, h - 2, r);
        p.FillStroke(draw::Paint::Linear(0, y, 0, y + h, { { 0, draw::Shade(fill, 0.16) }, { 0.45, fill }, { 1, draw::Shade(fill, -0.22) } }),
            rim, 2.5);
        p.RoundRect(x + 4, y + 3.5, w - 8, h * 0.35, r * 0.6).Fill(draw::WithAlpha(Rgb(255, 255, 255), 0.08));
    };
    for (int page = 0; page < 2; ++page) {
        const int top = page == 0 ? 681 : 770;
        draw::Planks(p, 0, top, 1024, 88, draw::Shade(wood, -0.25), 22, false, 7 + page);
        for (int tab = 0; tab < 2; ++tab) {
            const double x0 = tab == 0 ? 20 : 520;
            const bool lit = tab == page;
            plate(x0, top + 14, 486, 73, lit ? Rgb(150, 72, 40) : Rgb(86, 60, 44), lit ? gold : ink, 10);
        }
    }
    // Frames: a carved border around warm (sale) or cool (buy) boards, stretched by the window.
    for (int k = 0; k < 2; ++k) {
        const double x0 = k == 0 ? 739 : 881, w = k == 0 ? 142 : 143;
        draw::Planks(p, x0, 926, w, 98, k == 0 ? Rgb(112, 76, 44) : Rgb(78, 88, 104), 14, false, 3 + k);
        p.Rect(x0 + 6, 932, w - 12, 86).Stroke(draw::Shade(wood, 0.12), 12, draw::Join::Miter);
        p.Rect(x0 + 13.5, 939.5, w - 27, 71).Stroke(ink, 3, draw::Join::Miter);
    }
    // The big buttons (OK, Cancel, the questions' buttons): 160 x 44, four looks at (0, 0): normal,
    // hovered, pressed, disabled. Deep greens and grey, so white and pale yellow captions read.
    const draw::Colour looks[4] = { Rgb(46, 90, 30), Rgb(52, 100, 34), Rgb(38, 74, 26), Rgb(44, 44, 46) };
    for (int l = 0; l < 4; ++l)
        plate(0, 44 * l, 160, 44, looks[l], ink, 9);
    // The row buttons: 36 x 36, four looks at (170, 0) ("+1") and (210, 0) ("all").
    for (int l = 0; l < 4; ++l)
        for (int b = 0; b < 2; ++b)
            plate(170 + 40 * b, 40 * l, 36, 36, b == 0 ? looks[l] : draw::Shade(looks[l], -0.15), ink, 7);
    // The padlock over the buy tab, 64 x 64 at (260, 0); the coin, 32 x 32 at (330, 0).
    draw::Padlock(p, 292, 26, 56);
    draw::Coin(p, 346, 16, 14);
    return pic;
}

// The page boards, 840 x 560 each, the sale board above the buy board: the list on the left
// (its rows from (29, 23) of the board) and the total's plate (664..812 x 375..452). The row
// buttons stand right of the list (x 300 on), where the board leaves the frame bare, since the
// board is drawn over the panel. The rows' counts and prices and the total are white, so the list
// and the plate are dark walnut (the buy board a cooler stain), one plank a row.
draw::Picture Boards()
{
    using draw::Rgb;
    draw::Picture pic(840, 1120);
    draw::Painter p(pic);
    for (int k = 0; k < 2; ++k) {
        const double y0 = 560 * k;
        const draw::Colour stain = k == 0 ? Rgb(92, 58, 34) : Rgb(70, 62, 60);
        const draw::Colour rim = Rgb(205, 160, 70), ink = Rgb(40, 24, 12);
        {
            auto s = p.Saved();
            p.RoundRect(2, y0 + 2, 288, 556, 12).Shadow(2, 3, 5, Rgb(0, 0, 0, 90));
            p.RoundRect(2, y0 + 2, 288, 556, 12).Clip();
            draw::Planks(p, 2, y0 - 26, 288, 600, stain, 44, false, 11 + k); // seams between the rows
        }
        p.RoundRect(2, y0 + 2, 288, 556, 12).Stroke(ink, 3);
        p.RoundRect(7, y0 + 7, 278, 546, 9).Stroke(draw::WithAlpha(rim, 0.8), 2);
        p.RoundRect(665, y0 + 376, 146, 75, 10).Shadow(2, 3, 5, Rgb(0, 0, 0, 90));
        p.RoundRect(665, y0 + 376, 146, 75, 10);
        p.FillStroke(draw::Paint::Linear(0, y0 + 376, 0, y0 + 451, { { 0, draw::Shade(stain, 0.1) }, { 1, draw::Shade(stain, -0.2) } }), rim, 3);
    }
    return pic;
}

// The shop's counter building, 200 x 380, one look per shop level side by side: a boarded front
// under a shingled roof, a sign with one coin per level and a dark doorway.
Picture Building()
{
    Picture pic(1000, 380);
    Painter p(pic);
    for (int l = 0; l < 5; ++l) {
        const double x0 = 200 * l;
        p.Rect(x0 + 10, 80, 180, 300).Shadow(2, 3, 4, Dark(0.4));
        Boarded(p, x0 + 10, 80, 180, 300, draw::Shade(kWood, 0.04 * l), 18, true, 20 + l, 3);
        // Corner posts, the front lit from the left, and the eaves' shadow on the boards.
        draw::Beam(p, x0 + 10, 80, 12, 300, draw::Shade(kWood, -0.15));
        draw::Beam(p, x0 + 178, 80, 12, 300, draw::Shade(kWood, -0.25));
        ShadeBox(p, x0 + 10, 80, 180, 300, 3);
        p.Rect(x0 + 11.5, 81.5, 177, 22).Fill(draw::Paint::Linear(0, 81.5, 0, 103.5, { { 0, Dark(0.45) }, { 1, Dark(0) } }));
        Shingles(p, { { x0 + 100, 1 }, { x0 + 199, 82 }, { x0 + 1, 82 } }, x0, x0 + 200, 0, 82, kShopLevel[l], 12, 30 + l);
        // The roof lit on its left slope, shaded on its right.
        p.Polygon({ { x0 + 100, 1 }, { x0 + 199, 82 }, { x0 + 100, 82 } }).Fill(Dark(0.18));
        p.Polygon({ { x0 + 100, 1 }, { x0 + 1, 82 }, { x0 + 100, 82 } }).Fill(Rgb(255, 240, 220, 28));
        p.Polygon({ { x0 + 100, 1 }, { x0 + 199, 82 }, { x0 + 1, 82 } }).Stroke(kDark, 2.5, draw::Join::Miter);
        draw::Beam(p, x0 + 2, 78, 196, 8, draw::Shade(kWood, -0.3)); // the eaves board
        p.RoundRect(x0 + 40, 120, 120, 50, 6).Shadow(1.5, 2, 3, Dark(0.4));
        p.RoundRect(x0 + 40, 120, 120, 50, 6).FillStroke(draw::BoxLight(x0 + 40, 120, 120, 50, kPaper), kDark, 2.5);
        for (int k = 0; k <= l; ++k)
            draw::Coin(p, x0 + 100 - 12 * l + 24 * k, 145, 8);
        // The doorway, with a beam above it.
        p.Rect(x0 + 60, 250, 80, 130).Fill(draw::Paint::Linear(0, 250, 0, 380, { { 0, Rgb(30, 18, 10) }, { 1, Rgb(60, 38, 22) } }));
        draw::Beam(p, x0 + 54, 242, 92, 10, draw::Shade(kWood, -0.2));
        draw::Beam(p, x0 + 54, 250, 8, 130, draw::Shade(kWood, -0.2));
        draw::Beam(p, x0 + 138, 250, 8, 130, draw::Shade(kWood, -0.2));
        p.Rect(x0 + 62, 252, 76, 12).Fill(draw::Paint::Linear(0, 252, 0, 264, { { 0, Dark(0.5) }, { 1, Dark(0) } }));
        p.Rect(x0 + 62, 252, 10, 128).Fill(draw::Paint::Linear(x0 + 62, 0, x0 + 72, 0, { { 0, Dark(0.4) }, { 1, Dark(0) } }));
    }
    return pic;
}

// A two-column shelf, 140 x 200: three rows of two places, 64 px apart from (6, 6). Row 0 of
// the sheet: the first counter, row 1: the second; one look per shop level.
Picture Boxes()
{
    Picture pic(700, 400);
    Painter p(pic);
    for (int side = 0; side < 2; ++side)
        for (int l = 0; l < 5; ++l) {
            const double x0 = 140 * l, y0 = 200 * side;
            const Colour wood = draw::Shade(kShopLevel[l], side == 0 ? 0 : -0.1);
            Boarded(p, x0, y0, 140, 200, wood, 20, false, 40 + l + 5 * side, 4);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    Recess(p, x0 + 8 + 64 * c, y0 + 8 + 64 * r, 60, 60, draw::Shade(wood, 0.35));
            ShadeBox(p, x0, y0, 140, 200, 4);
            // Iron corner plates with their nails.
            const Colour iron = Rgb(70, 66, 64);
            for (int k = 0; k < 4; ++k) {
                const double cx = k % 2 == 0 ? x0 + 1 : x0 + 139, cy = k < 2 ? y0 + 1 : y0 + 199;
                const double dx = k % 2 == 0 ? 1 : -1, dy = k < 2 ? 1 : -1;
                p.Polygon({ { cx, cy }, { cx + dx * 16, cy }, { cx, cy + dy * 16 } });
                p.FillStroke(draw::BoxLight(std::min(cx, cx + dx * 16), std::min(cy, cy + dy * 16), 16, 16, iron), draw::Rim(iron), 1);
                p.Circle(cx + dx * 5, cy + dy * 5, 1.5).Fill(draw::Shade(iron, 0.45));
            }
        }
    return pic;
}

// The lock over a shelf row (136 x 64), the foundation of an unbuilt counter (140 x 200).
Picture LockBox()
{
    Picture pic(136, 64);
    Painter p(pic);
    Boarded(p, 0, 0, 136, 64, draw::Shade(kWood, -0.25), 16, false, 51, 3);
    ShadeBox(p, 0, 0, 136, 64, 3);
    draw::Padlock(p, 68, 30, 32);
    return pic;
}

Picture Foundation()
{
    Picture pic(140, 200);
    Painter p(pic);
    // The counter to come, a faint ghost standing on its plinth: a pale wash with a dashed rim.
    {
        auto keep = p.Saved();
        p.Rect(3, 4, 134, 166).Fill(Rgb(255, 246, 220, 40));
        cairo_set_dash(p.Raw(), std::array<double, 2> { 8, 6 }.data(), 2, 0);
        p.Rect(3, 4, 134, 166).Stroke(Rgb(236, 220, 190, 150), 2, draw::Join::Miter, draw::Cap::Butt);
    }
    // The plinth of laid stones, lit from the upper left, outlined, with its shadow under it.
    p.Rect(2, 172, 138, 28).Shadow(2, 2, 3, Dark(0.45));
    p.NewPath();
    draw::Stones(p, 0, 170, 140, 30, Rgb(150, 144, 134), 61);
    ShadeBox(p, 0, 170, 140, 30, 2);
    draw::Beam(p, 0, 166, 140, 6, Rgb(168, 160, 148)); // the capstones
    return pic;
}

// Flowers by the shop: four per level, 40 x 40, a row per level, larger as the shop grows.
Picture Flowers()
{
    Picture pic(160, 200);
    Painter p(pic);
    const Colour petals[4] = { Rgb(230, 80, 110), Rgb(250, 210, 60), Rgb(160, 110, 230), Rgb(250, 250, 250) };
    const Colour stem = Rgb(60, 140, 50);
    for (int l = 0; l < 5; ++l)
        for (int k = 0; k < 4; ++k) {
            const double cx = 40 * k + 20, cy = 40 * l + 15, r = 4 + l * 0.9;
            p.MoveTo(cx, cy).QuadTo(cx + 2, cy + 12, cx, 40 * l + 39).Stroke(draw::Shade(stem, -0.2), 1.6);
            p.Ellipse(cx + 4, cy + 16, 4, 1.8).FillStroke(stem, draw::Rim(stem), 0.6);
            const Colour petal = petals[(k + l) % 4];
            for (int n = 0; n < 5; ++n) {
                const double a = n * 2 * 3.14159265358979 / 5 + k;
                p.Circle(cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.6)
                    .FillStroke(draw::RoundLight(cx, cy, r * 1.4, petal), draw::Rim(petal), 0.6);
            }
            p.Circle(cx, cy, r * 0.42).FillStroke(draw::RoundLight(cx, cy, r * 0.42, kGold), draw::Rim(kGold), 0.5);
        }
    return pic;
}

// The rack (243 x 309: 3 x 4 places of 65 px at (17 + 72c, 14 + 72r)), its top (263 x 40) and
// bottom (263 x 50) per level, the doors over a closed row (239 x 68, one frame per level).
Picture Rack()
{
    Picture pic(243, 309);
    Painter p(pic);
    Boarded(p, 0, 0, 243, 309, kWood, 22, true, 71, 5);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const double x = 17 + 72 * c, y = 14 + 72 * r;
            Recess(p, x, y, 65, 65, draw::Shade(kDark, 0.25));
            draw::Beam(p, x - 3, y + 65, 71, 5, draw::Shade(kWood, -0.15));
        }
    return pic;
}

Picture RackTops()
{
    Picture pic(263, 360);
    Painter p(pic);
    for (int l = 0; l < 4; ++l) {
        const double y0 = 40 * l;
        Shingles(p, { { 1, y0 + 39 }, { 14, y0 + 1 }, { 249, y0 + 1 }, { 262, y0 + 39 } }, 0, 263, y0, y0 + 40, kStoreLevel[l], 10, 80 + l);
        Boarded(p, 0, 160 + 50 * l, 263, 50, draw::Shade(kStoreLevel[l], -0.3), 12.5, false, 90 + l, 3);
    }
    return pic;
}

Picture Doors()
{
    Picture pic(956, 68);
    Painter p(pic);
    for (int l = 0; l < 4; ++l) {
        const double x0 = 239 * l;
        for (int half = 0; half < 2; ++half)
            Boarded(p, x0 + half * 119.5, 0, 119.5, 68, draw::Shade(kStoreLevel[l], -0.3), 20, true, 100 + 2 * l + half, 3);
        draw::Beam(p, x0 + 4, 30, 231, 8, draw::Shade(kStoreLevel[l], -0.5));
        draw::Padlock(p, x0 + 119.5, 30, 32);
    }
    return pic;
}

// The shovel (60 x 110) and the stone (80 x 50) of the buy page.
Picture Shovel()
{
    Picture pic(60, 110);
    Painter p(pic);
    const Colour handle = Rgb(160, 116, 64), steel = Rgb(178, 180, 190);
    p.RoundRect(19, 2, 22, 8, 4).FillStroke(draw::BandLight(19, 41, handle), draw::Rim(handle), 1.2);
    p.RoundRect(26.5, 6, 7, 68, 3).FillStroke(draw::BandLight(26.5, 33.5, handle), draw::Rim(handle), 1.2);
    p.MoveTo(14, 72).LineTo(46, 72).CurveTo(48, 90, 42, 102, 30, 108).CurveTo(18, 102, 12, 90, 14, 72).Close();
    p.Shadow(1, 2, 2.5, Dark(0.35));
    p.FillStroke(draw::BandLight(12, 48, steel), draw::Rim(steel), 1.4);
    draw::ShineSpot(p, 22, 82, 3, 7);
    return pic;
}

Picture Stone()
{
    Picture pic(80, 50);
    Painter p(pic);
    const Colour stone = Rgb(130, 126, 120);
    p.MoveTo(4, 40).CurveTo(2, 22, 20, 8, 40, 8).CurveTo(62, 8, 78, 24, 76, 40).CurveTo(70, 48, 12, 48, 4, 40).Close();
    p.Shadow(1.5, 2, 3, Dark(0.35));
    p.FillStroke(draw::RoundLight(36, 28, 38, stone), draw::Rim(stone), 1.5);
    p.MoveTo(30, 20).QuadTo(40, 26, 38, 36).Stroke(draw::Shade(stone, -0.3), 1);
    return pic;
}

// A sheet of the 28 goods icons, 7 x 4 frames of `size`; marked goods stand brighter on a soft
// pale glow.
Picture Icons(int size, bool marked)
{
    Picture pic(7 * size, 4 * size);
    Painter p(pic);
    for (int k = 0; k < 28; ++k) {
        const double cx = (k % 7) * size + size / 2.0, cy = (k / 7) * size + size / 2.0;
        if (kFrameCodes[k] == 0) // a spare place: no goods have it
            continue;
        if (marked)
            p.Circle(cx, cy, size / 2.0 - 1).Fill(draw::Paint::Radial(cx, cy, 0, cx, cy, size / 2.0 - 1,
                { { 0, Rgb(255, 250, 200, 170) }, { 0.7, Rgb(255, 250, 200, 110) }, { 1, Rgb(255, 250, 200, 0) } }));
        draw::Goods(p, kFrameCodes[k], cx, cy, size * 0.78);
    }
    if (marked)
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x) {
                const Colour c = pic.Get(x, y);
                if (c.a > 0.95)
                    pic.Set(x, y, draw::Shade(c, 0.18));
            }
    return pic;
}

// The frame behind a marked place: a ring, 60 x 60 (shelf) or 75 x 65 (rack).
Picture MarkFrame(int w, int h, Colour ring)
{
    Picture pic(w, h);
    Painter p(pic);
    p.RoundRect(2, 2, w - 4, h - 4, 6).Stroke(draw::Paint::Linear(0, 0, w, h,
        { { 0, draw::Shade(ring, 0.35) }, { 0.5, ring }, { 1, draw::Shade(ring, -0.3) } }), 4);
    p.RoundRect(4.5, 4.5, w - 9, h - 9, 4).Stroke(draw::Shade(ring, -0.5), 1);
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-storeshop-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Picture picture;
    };
    const Out outs[] = {
        { "storeshop.png", Sheet() }, { "storeshop_boards.png", Boards() },
        { "storeshop_building.png", Building() }, { "storeshop_boxes.png", Boxes() },
        { "storeshop_lockbox.png", LockBox() }, { "storeshop_foundation.png", Foundation() },
        { "storeshop_flowers.png", Flowers() }, { "storeshop_rack.png", Rack() },
        { "storeshop_racktops.png", RackTops() }, { "storeshop_doors.png", Doors() },
        { "storeshop_shovel.png", Shovel() }, { "storeshop_stone.png", Stone() },
        { "storeshop_rowicons.png", Icons(36, false) }, { "storeshop_shopicons.png", Icons(50, false) },
        { "storeshop_shopicons1.png", Icons(50, true) }, { "storeshop_storeicons.png", Icons(56, false) },
        { "storeshop_storeicons1.png", Icons(56, true) },
        { "storeshop_shopmark.png", MarkFrame(60, 60, kGold) }, { "storeshop_storemark.png", MarkFrame(75, 65, kGold) },
        { "storeshop_shopconst.png", MarkFrame(60, 60, Rgb(180, 180, 180)) },
        { "storeshop_storeconst.png", MarkFrame(75, 65, Rgb(180, 180, 180)) },
    };
    bool ok = true;
    for (const Out& out : outs) {
        if (!out.picture.WritePng(dir + "/" + out.name)) {
            std::fprintf(stderr, "make-storeshop-art: cannot write %s\n", out.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
