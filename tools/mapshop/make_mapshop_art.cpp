// Writes the map shop's pictures into the folder given on the command line: the shop's backdrop,
// the slot frames, point marks, price plates, price button, check mark, and the level bars of the
// map's requirement hints, on the shared drawing layer. The slots' upgrade icons are the HUD's
// object icons (hud_icons.png, tools/hud): each building drawn as the level shows it, with its
// product.
#include "Draw.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

namespace {

const Colour kWood = Rgb(120, 84, 52);
const Colour kWoodDark = Rgb(80, 54, 32);
const Colour kEdge = Rgb(214, 180, 112);
const Colour kParchment = Rgb(238, 220, 178);
const Colour kGold = Rgb(236, 186, 60);
const Colour kGrey = Rgb(150, 146, 140);

// A barn wall of vertical boards, a beam at the top with room for the title, and a plank for the
// purse and the way back between the last slots.
Picture Background()
{
    Picture pic(1024, 768);
    Painter p(pic);
    draw::Planks(p, 0, 0, 1024, 768, kWood, 64, true, 17);
    // Light falls from the upper left across the wall.
    p.Rect(0, 0, 1024, 768).Fill(Paint::Radial(150, 80, 50, 400, 300, 1000, { { 0, Rgb(255, 240, 200, 40) }, { 1, Rgb(0, 0, 0, 70) } }));
    draw::Beam(p, 0, 0, 1024, 14, kWoodDark);
    draw::Beam(p, 0, 754, 1024, 14, kWoodDark);
    // The purse plank.
    p.Rect(330, 500, 296, 140).Shadow(3, 5, 6, Rgb(0, 0, 0, 110));
    p.Fill(Paint::Linear(0, 500, 0, 640, { { 0, Shade(kParchment, 0.2) }, { 1, Shade(kParchment, -0.08) } }));
    p.Rect(332, 502, 292, 136).Stroke(kWoodDark, 4, draw::Join::Miter);
    for (int k = 0; k < 6; ++k) { // nail heads
        const double x = 340 + k * 55;
        p.Circle(x, 508, 3).FillStroke(Paint::Radial(x - 1, 507, 0.3, x, 508, 3.2, { { 0, Rgb(250, 230, 170) }, { 1, kEdge } }),
                                       Shade(kEdge, -0.5), 0.8);
    }
    return pic;
}

// Slot frames of 150 x 116: 0 too dear (greyed), 1 on sale, 2 complete (gilded edge).
Picture Mounts()
{
    Picture pic(450, 116);
    Painter p(pic);
    const Colour faces[3] = { Rgb(176, 168, 156), kParchment, Rgb(246, 232, 190) };
    const Colour edges[3] = { Rgb(110, 104, 96), kWoodDark, kGold };
    for (int f = 0; f < 3; ++f) {
        const double x0 = f * 150;
        p.RoundRect(x0 + 2, 2, 146, 112, 5);
        p.FillKeep(Paint::Linear(0, 0, 0, 116, { { 0, Shade(faces[f], 0.2) }, { 1, Shade(faces[f], -0.08) } }));
        p.Stroke(edges[f], 4);
        p.MoveTo(x0 + 6, 19).LineTo(x0 + 144, 19).Stroke(Shade(faces[f], -0.2), 2, draw::Join::Miter, draw::Cap::Butt);
    }
    return pic;
}

// Point marks of 10 x 10: 0 greyed empty, 1 greyed bought, 2 empty, 3 bought.
Picture Dots()
{
    Picture pic(40, 10);
    Painter p(pic);
    const Colour rims[4] = { kGrey, kGrey, kWoodDark, kWoodDark };
    const Colour fills[4] = { Rgb(200, 196, 190), Rgb(120, 118, 114), Rgb(250, 240, 210), Rgb(60, 170, 70) };
    for (int f = 0; f < 4; ++f) {
        const double cx = f * 10 + 5;
        p.Circle(cx, 5, 3.8).FillStroke(Paint::Radial(cx - 1.2, 3.8, 0.3, cx, 5, 4.2, { { 0, Shade(fills[f], 0.4) }, { 1, fills[f] } }),
                                       rims[f], 1.3);
    }
    return pic;
}

void Star(Painter& p, double cx, double cy, double r, Colour c)
{
    std::vector<std::pair<double, double>> points;
    for (int k = 0; k < 10; ++k) {
        const double a = -3.14159265358979 / 2 + k * 3.14159265358979 / 5;
        const double d = k % 2 == 0 ? r : r * 0.45;
        points.emplace_back(cx + std::cos(a) * d, cy + std::sin(a) * d);
    }
    p.Polygon(points).FillStroke(Paint::Radial(cx - r * 0.3, cy - r * 0.3, 0.5, cx, cy, r, { { 0, Shade(c, 0.45) }, { 1, c } }),
                                 Shade(c, -0.5), 1.0, draw::Join::Miter);
}

// Price plates of 130 x 26 with a star at the left: 0 greyed, 1 lit.
Picture Stars()
{
    Picture pic(260, 26);
    Painter p(pic);
    for (int f = 0; f < 2; ++f) {
        const double x0 = f * 130;
        const Colour face = f == 0 ? Rgb(190, 184, 176) : Rgb(250, 236, 196);
        p.RoundRect(x0 + 1, 1, 128, 24, 4);
        p.FillKeep(Paint::Linear(0, 0, 0, 26, { { 0, Shade(face, 0.2) }, { 1, Shade(face, -0.08) } }));
        p.Stroke(f == 0 ? kGrey : kWoodDark, 2);
        Star(p, x0 + 14, 13, 9, f == 0 ? kGrey : kGold);
    }
    return pic;
}

// The price button's four looks, 130 x 26 each and transparent but for a rim: the plate under it
// shows through.
Picture PriceButton()
{
    Picture pic(130, 104);
    Painter p(pic);
    const Colour rims[4] = { Rgb(0, 0, 0, 0), Rgb(255, 240, 150), Rgb(200, 120, 40), Rgb(0, 0, 0, 0) };
    for (int look = 0; look < 4; ++look) {
        const double y0 = look * 26;
        if (rims[look].a == 0)
            continue;
        p.RoundRect(1, y0 + 1, 128, 24, 4);
        p.FillKeep(Rgb(255, 250, 220, 40));
        p.Stroke(rims[look], 2);
    }
    return pic;
}

Picture Check()
{
    Picture pic(30, 24);
    Painter p(pic);
    draw::Tick(p, 3, 0, 24);
    return pic;
}

// Level bars of 150 x 20 in blocks of five rows: block r for 3 + r levels, row u of a block with
// u + 1 cells lit.
Picture HintBars()
{
    Picture pic(150, 300);
    Painter p(pic);
    for (int block = 0; block < 3; ++block) {
        const int levels = 3 + block;
        const int cell = 146 / levels;
        for (int u = 0; u < levels; ++u) {
            const double y0 = (block * 5 + u) * 20;
            for (int c = 0; c < levels; ++c) {
                const double x0 = 2 + c * cell;
                const Colour fill = c <= u ? Rgb(80, 190, 80) : kParchment;
                p.RoundRect(x0, y0 + 3, cell - 3, 14, 2.5).Fill(kWoodDark);
                p.RoundRect(x0 + 2, y0 + 5, cell - 7, 10, 1.5)
                    .Fill(Paint::Linear(0, y0 + 5, 0, y0 + 15, { { 0, Shade(fill, 0.3) }, { 1, Shade(fill, -0.1) } }));
            }
        }
    }
    return pic;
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
    ok = Background().WritePng(dir + "mapshop_background.png") && ok;
    ok = Mounts().WritePng(dir + "mapshop_mounts.png") && ok;
    ok = Dots().WritePng(dir + "mapshop_dots.png") && ok;
    ok = Stars().WritePng(dir + "mapshop_stars.png") && ok;
    ok = PriceButton().WritePng(dir + "mapshop_price_button.png") && ok;
    ok = Check().WritePng(dir + "mapshop_check.png") && ok;
    ok = HintBars().WritePng(dir + "mapshop_hint_bars.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "make-mapshop-art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
