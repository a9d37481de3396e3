// Draws the storehouse window's pictures: the window sheet (tab banners, frames, buttons,
// padlock, coin), the two page boards, the shop's counter building and shelves by level, the
// storehouse rack with its tops, bottoms and doors, the decoration and the goods icon sheets
// (28 frames, 7 x 4; the "marked" sheets are brighter). Integer arithmetic only, so every run
// writes the same bytes.
#include "Canvas.h"
#include "GoodsArt.h"
#include "Shapes.h"

#include <cstdio>
#include <string>

namespace {

using canvas::Image;
using canvas::Rgba;

Rgba Shade(Rgba c, int d) { return canvas::GoodsShade(c, d); }

const Rgba kWood { 150, 98, 54, 255 };
const Rgba kDark { 70, 44, 24, 255 };
const Rgba kPaper { 236, 214, 168, 255 };
const Rgba kGold { 230, 190, 70, 255 };
// One tint per shop level (0..4), warmer as the shop grows.
const Rgba kShopLevel[5] = { { 150, 70, 50, 255 }, { 170, 96, 48, 255 }, { 190, 128, 44, 255 },
    { 120, 150, 70, 255 }, { 90, 130, 180, 255 } };
const Rgba kStoreLevel[4] = { { 150, 60, 44, 255 }, { 176, 84, 40, 255 }, { 196, 120, 36, 255 }, { 210, 164, 40, 255 } };

// The goods codes of the icon frames 0..27 (-1: a frame without goods, a grey box).
const int kFrameCodes[28] = { 84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119,
    122, 126, 127, 128, -1, -1, -1, -1, -1, 125 };

void Planks(Image& img, int x0, int y0, int x1, int y1, Rgba wood, int seam)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool line = (y - y0) % seam == 0;
            const int grain = ((x * 7 + y * 13) % 11) - 5;
            img.Set(x, y, line ? Shade(wood, -45) : Shade(wood, grain));
        }
}

// A rounded plate with a border.
void Plate(Image& img, int x0, int y0, int x1, int y1, Rgba fill, Rgba border)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int dx = x - x0 < 6 ? 6 - (x - x0) : (x1 - 1 - x < 6 ? 6 - (x1 - 1 - x) : 0);
            const int dy = y - y0 < 6 ? 6 - (y - y0) : (y1 - 1 - y < 6 ? 6 - (y1 - 1 - y) : 0);
            if (dx * dx + dy * dy > 36)
                continue;
            const bool edge = x - x0 < 3 || y - y0 < 3 || x1 - 1 - x < 3 || y1 - 1 - y < 3 || dx * dx + dy * dy > 20;
            img.Set(x, y, edge ? border : Shade(fill, ((x + y) % 7) - 3));
        }
}

void Padlock(Image& img, int x, int y, int s)
{
    const Rgba steel { 190, 190, 200, 255 };
    for (int k = 0; k < s / 6; ++k) // the shackle
        for (int a = 0; a <= s / 2; ++a) {
            img.Set(x + s / 4 + k, y + a, steel);
            img.Set(x + 3 * s / 4 - k, y + a, steel);
        }
    img.Fill(x + s / 4, y, x + 3 * s / 4 + 1, y + s / 8, steel);
    img.Fill(x + s / 8, y + s / 2, x + 7 * s / 8, y + s, kGold);
    img.Outline(x + s / 8, y + s / 2, x + 7 * s / 8, y + s, 2, kDark);
    img.Disc(x + s / 2, y + 3 * s / 4, s / 10 + 1, kDark);
}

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

// The shop's counter building, 200 x 380, one look per shop level side by side.
Image Building()
{
    Image img(1000, 380);
    for (int l = 0; l < 5; ++l) {
        const int x0 = 200 * l;
        Planks(img, x0 + 10, 80, x0 + 190, 380, Shade(kWood, 10 * l), 8);
        for (int y = 0; y < 80; ++y) { // the roof
            const int inset = (79 - y) * 90 / 80;
            for (int x = x0 + inset; x < x0 + 200 - inset; ++x)
                img.Set(x, y, (x / 8 + y / 6) % 2 == 0 ? kShopLevel[l] : Shade(kShopLevel[l], -25));
        }
        Plate(img, x0 + 40, 120, x0 + 160, 170, kPaper, kDark); // the sign
        for (int k = 0; k <= l; ++k)
            img.Disc(x0 + 100 - 12 * l + 24 * k, 145, 6, kShopLevel[l]);
        img.Fill(x0 + 60, 250, x0 + 140, 380, kDark); // the doorway
        img.Outline(x0 + 10, 80, x0 + 190, 380, 3, kDark);
    }
    return img;
}

// A two-column shelf, 140 x 200: three rows of two places, 64 px apart from (6, 6). Row 0 of
// the sheet: the first counter, row 1: the second; one look per shop level.
Image Boxes()
{
    Image img(700, 400);
    for (int side = 0; side < 2; ++side)
        for (int l = 0; l < 5; ++l) {
            const int x0 = 140 * l, y0 = 200 * side;
            Planks(img, x0, y0, x0 + 140, y0 + 200, Shade(kShopLevel[l], side == 0 ? 0 : -15), 10);
            img.Outline(x0, y0, x0 + 140, y0 + 200, 4, kDark);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 2; ++c)
                    img.Fill(x0 + 8 + 64 * c, y0 + 8 + 64 * r, x0 + 68 + 64 * c, y0 + 68 + 64 * r,
                        Shade(kShopLevel[l], 40));
        }
    return img;
}

// The lock over a shelf row (136 x 64), the foundation of an unbuilt counter (140 x 200).
Image LockBox()
{
    Image img(136, 64);
    Planks(img, 0, 0, 136, 64, Shade(kWood, -30), 8);
    img.Outline(0, 0, 136, 64, 3, kDark);
    Padlock(img, 52, 12, 32);
    return img;
}

Image Foundation()
{
    Image img(140, 200);
    const Rgba stone { 140, 136, 128, 255 };
    for (int y = 170; y < 200; ++y)
        for (int x = 0; x < 140; ++x)
            img.Set(x, y, (y % 10 == 0 || (x + (y / 10) * 12) % 24 == 0) ? Shade(stone, -40) : stone);
    for (int y = 0; y < 170; y += 6) { // a dashed outline of the counter to come
        img.Fill(0, y, 3, y + 3, Shade(stone, -20));
        img.Fill(137, y, 140, y + 3, Shade(stone, -20));
    }
    return img;
}

// Flowers by the shop: four per level, 40 x 40, a row per level.
Image Flowers()
{
    Image img(160, 200);
    const Rgba petals[4] = { { 230, 80, 110, 255 }, { 250, 210, 60, 255 }, { 160, 110, 230, 255 }, { 250, 250, 250, 255 } };
    for (int l = 0; l < 5; ++l)
        for (int k = 0; k < 4; ++k) {
            const int cx = 40 * k + 20, cy = 40 * l + 16;
            img.Fill(cx - 1, cy, cx + 1, cy + 22, Rgba { 60, 140, 50, 255 });
            const int r = 5 + l;
            for (int p = 0; p < 4; ++p)
                img.Disc(cx + (p == 0 ? r / 2 : p == 1 ? -r / 2 : 0), cy + (p == 2 ? r / 2 : p == 3 ? -r / 2 : 0), r / 2 + 1,
                    petals[(k + l) % 4]);
            img.Disc(cx, cy, 2, kGold);
        }
    return img;
}

// The rack (243 x 309: 3 x 4 places of 65 px at (17 + 72c, 14 + 72r)), its top (263 x 40) and
// bottom (263 x 50) per level, the doors over a closed row (239 x 68, one frame per level).
Image Rack()
{
    Image img(243, 309);
    Planks(img, 0, 0, 243, 309, kWood, 9);
    img.Outline(0, 0, 243, 309, 5, kDark);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = 17 + 72 * c, y = 14 + 72 * r;
            img.Fill(x, y, x + 65, y + 65, Shade(kDark, 30));
            img.Fill(x - 3, y + 65, x + 68, y + 69, Shade(kWood, -30));
        }
    return img;
}

Image RackTops()
{
    Image img(263, 360);
    for (int l = 0; l < 4; ++l) {
        const int y0 = 40 * l;
        for (int y = 0; y < 40; ++y) {
            const int inset = (39 - y) / 3;
            for (int x = inset; x < 263 - inset; ++x)
                img.Set(x, y0 + y, (x / 7 + y / 5) % 2 == 0 ? kStoreLevel[l] : Shade(kStoreLevel[l], -25));
        }
        const int y1 = 160 + 50 * l;
        Planks(img, 0, y1, 263, y1 + 50, Shade(kStoreLevel[l], -40), 10);
        img.Outline(0, y1, 263, y1 + 50, 3, kDark);
    }
    return img;
}

Image Doors()
{
    Image img(956, 68);
    for (int l = 0; l < 4; ++l) {
        const int x0 = 239 * l;
        Planks(img, x0, 0, x0 + 239, 68, Shade(kStoreLevel[l], -30), 8);
        img.Outline(x0, 0, x0 + 239, 68, 3, kDark);
        img.Fill(x0 + 118, 0, x0 + 121, 68, kDark);
        Padlock(img, x0 + 104, 18, 32);
    }
    return img;
}

// The shovel (60 x 110) and the stone (80 x 50) of the buy page.
Image Shovel()
{
    Image img(60, 110);
    img.Fill(27, 0, 33, 70, Rgba { 150, 110, 60, 255 });
    img.Fill(20, 0, 40, 6, Rgba { 150, 110, 60, 255 });
    for (int y = 70; y < 110; ++y) {
        const int half = 18 - (y - 70) * 18 / 60;
        img.Fill(30 - half - 6, y, 30 + half + 6, y + 1, Rgba { 170, 170, 180, 255 });
    }
    return img;
}

Image Stone()
{
    Image img(80, 50);
    canvas::FillEllipse(img, 40, 28, 38, 20, Rgba { 130, 126, 120, 255 });
    canvas::FillEllipse(img, 32, 22, 14, 7, Rgba { 160, 156, 150, 255 });
    return img;
}

// A sheet of the 28 goods icons, 7 x 4 frames of `size`; brighter for marked goods.
Image Icons(int size, bool marked)
{
    Image img(7 * size, 4 * size);
    for (int k = 0; k < 28; ++k) {
        const int x0 = (k % 7) * size, y0 = (k / 7) * size;
        if (marked)
            canvas::FillEllipse(img, x0 + size / 2, y0 + size / 2, size / 2 - 1, size / 2 - 1, Rgba { 255, 250, 200, 110 });
        const int cx = x0 + size / 2, cy = y0 + size / 2, r = size * 3 / 8;
        if (kFrameCodes[k] < 0) // a spare place: no goods have it
            continue;
        canvas::DrawGoods(img, cx, cy, r, kFrameCodes[k]);
        if (marked)
            for (int y = y0; y < y0 + size; ++y)
                for (int x = x0; x < x0 + size; ++x)
                    if (img.At(x, y).a == 255)
                        img.At(x, y) = Shade(img.At(x, y), 40);
    }
    return img;
}

// The frame behind a marked place: a gold ring, 60 x 60 (shelf) or 75 x 65 (rack).
Image MarkFrame(int w, int h, Rgba ring)
{
    Image img(w, h);
    img.Outline(0, 0, w, h, 4, ring);
    img.Outline(4, 4, w - 4, h - 4, 1, Shade(ring, -60));
    return img;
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
        Image image;
    };
    const Out outs[] = {
        { "storeshop_building.png", Building() }, { "storeshop_boxes.png", Boxes() },
        { "storeshop_lockbox.png", LockBox() }, { "storeshop_foundation.png", Foundation() },
        { "storeshop_flowers.png", Flowers() }, { "storeshop_rack.png", Rack() },
        { "storeshop_racktops.png", RackTops() }, { "storeshop_doors.png", Doors() },
        { "storeshop_shovel.png", Shovel() }, { "storeshop_stone.png", Stone() },
        { "storeshop_rowicons.png", Icons(36, false) }, { "storeshop_shopicons.png", Icons(50, false) },
        { "storeshop_shopicons1.png", Icons(50, true) }, { "storeshop_storeicons.png", Icons(56, false) },
        { "storeshop_storeicons1.png", Icons(56, true) },
        { "storeshop_shopmark.png", MarkFrame(60, 60, kGold) }, { "storeshop_storemark.png", MarkFrame(75, 65, kGold) },
        { "storeshop_shopconst.png", MarkFrame(60, 60, Rgba { 180, 180, 180, 255 }) },
        { "storeshop_storeconst.png", MarkFrame(75, 65, Rgba { 180, 180, 180, 255 }) },
    };
    bool ok = Sheet().WritePng(dir + "/storeshop.png") && Boards().WritePng(dir + "/storeshop_boards.png");
    if (!ok)
        std::fprintf(stderr, "make-storeshop-art: cannot write the window sheet or its boards\n");
    for (const Out& out : outs) {
        if (!canvas::WritePng(dir + "/" + out.name, out.image)) {
            std::fprintf(stderr, "make-storeshop-art: cannot write %s\n", out.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
