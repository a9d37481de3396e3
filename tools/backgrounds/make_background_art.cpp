// Draws the pictures of the four level backgrounds into the folder given on the command line:
// bk1.jpg to bk4.jpg with their grey alpha companions (sky and water left transparent, so the
// clouds and the flowing water drawn under them show through), the wide cloud skies, the
// rippled water textures, the birds, the water wheel and the animals of the valley. Painted on
// the shared drawing layer: hills in gradients with lit crests, trees, reeds and flowers with
// outlines, banks that soften into the open water. The same build always writes the same bytes.
#include "Draw.h"
#include "FieldShapes.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr double kPi = 3.14159265358979;

// A pseudo-random value from a position, the same on every run.
unsigned Hash(int x, int y, int salt = 0) { return draw::Hash(x, y, salt); }
double Rand(int x, int y, int salt) { return draw::Noise01(x, y, salt); }

// ---------------------------------------------------------------------------------------------
// Masks: which pixels of a picture are water, and how far each pixel lies from the edge.

struct Mask {
    std::vector<std::uint8_t> on = std::vector<std::uint8_t>(std::size_t(kW) * kH, 0);
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < kW && y < kH && on[std::size_t(y) * kW + x] != 0; }
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < kW && y < kH)
            on[std::size_t(y) * kW + x] = 1;
    }
};

void MaskTriangle(Mask& m, double ax, double ay, double bx, double by, double cx, double cy)
{
    const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0)
        return;
    const int x0 = std::max(0, int(std::floor(std::min({ ax, bx, cx }))));
    const int x1 = std::min(kW - 1, int(std::ceil(std::max({ ax, bx, cx }))));
    const int y0 = std::max(0, int(std::floor(std::min({ ay, by, cy }))));
    const int y1 = std::min(kH - 1, int(std::ceil(std::max({ ay, by, cy }))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area;
            const double w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area;
            if (w0 >= 0 && w1 >= 0 && 1 - w0 - w1 >= 0)
                m.Set(x, y);
        }
}

// One row of a water strip: its left and right vertex, as the backgrounds lay their meshes.
struct Row {
    double lx, ly, rx, ry;
};

// What a strip of rows covers when drawn: each cell as the two triangles the device makes of a
// quad (top left, top right, bottom right) and (top left, bottom right, bottom left).
Mask StripMask(const std::vector<Row>& rows)
{
    Mask m;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const Row& a = rows[i];
        const Row& b = rows[i + 1];
        MaskTriangle(m, a.lx, a.ly, a.rx, a.ry, b.rx, b.ry);
        MaskTriangle(m, a.lx, a.ly, b.rx, b.ry, b.lx, b.ly);
    }
    return m;
}

Mask Intersect(const Mask& a, const Mask& b)
{
    Mask m;
    for (std::size_t i = 0; i < m.on.size(); ++i)
        m.on[i] = std::uint8_t(a.on[i] && b.on[i]);
    return m;
}

// Chamfer distance (3 per straight step, 4 per diagonal) of every pixel to the nearest pixel
// whose mask value is `to`; pixels that are `to` themselves get 0.
std::vector<int> Distance(const Mask& m, bool to)
{
    const int far = 1 << 20;
    std::vector<int> d(std::size_t(kW) * kH);
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = (m.on[i] != 0) == to ? 0 : far;
    auto at = [&d](int x, int y) -> int& { return d[std::size_t(y) * kW + x]; };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int& v = at(x, y);
            if (x > 0)
                v = std::min(v, at(x - 1, y) + 3);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + 3);
                if (x > 0)
                    v = std::min(v, at(x - 1, y - 1) + 4);
                if (x + 1 < kW)
                    v = std::min(v, at(x + 1, y - 1) + 4);
            }
        }
    for (int y = kH - 1; y >= 0; --y)
        for (int x = kW - 1; x >= 0; --x) {
            int& v = at(x, y);
            if (x + 1 < kW)
                v = std::min(v, at(x + 1, y) + 3);
            if (y + 1 < kH) {
                v = std::min(v, at(x, y + 1) + 3);
                if (x + 1 < kW)
                    v = std::min(v, at(x + 1, y + 1) + 4);
                if (x > 0)
                    v = std::min(v, at(x - 1, y + 1) + 4);
            }
        }
    return d;
}

std::vector<Row> Rows(std::initializer_list<Row> rows) { return std::vector<Row>(rows); }

// The mesh rows of the game's backgrounds, so the open water lies under the water meshes.
// The sky pictures' heights: each ends above its water's first row (306 and 291 for the
// meadow and the valley).
const int kSkyHeights[4] = { 300, 384, 288, 384 };

const std::vector<Row> kBk01Water = Rows({ { 377, 306, 410, 306 }, { 500, 449, 577, 447 }, { 451, 589, 559, 570 },
    { 578, 721, 1007, 721 } });
const std::vector<Row> kBk03River = Rows({ { 325, 291, 358, 291 }, { 331, 391, 376, 393 }, { 331, 391, 341, 409 },
    { 225, 395, 178, 417 }, { 220, 429, 178, 417 }, { 183, 450, 468, 414 }, { 180, 462, 516, 462 },
    { 178, 616, 519, 618 } });
const std::vector<Row> kBk03Pond = Rows({ { 0, 520, 1023, 520 }, { 0, 710, 1023, 710 } });
const std::vector<Row> kBk04River = Rows({ { 708, 461, 720, 420 }, { 773, 479, 790, 434 }, { 825, 487, 871, 452 },
    { 831, 520, 928, 490 }, { 801, 544, 987, 546 }, { 770, 562, 915, 668 }, { 799, 595, 812, 754 },
    { 596, 625, 598, 793 }, { 428, 619, 380, 756 }, { 261, 611, 190, 720 }, { 213, 570, 68, 646 },
    { 216, 563, 31, 585 }, { 227, 547, 94, 498 }, { 253, 523, 185, 464 }, { 305, 515, 289, 432 } });

// A river of the given half width along the middle of a strip, kept inside the strip.
Mask RiverInStrip(const std::vector<Row>& rows, double share)
{
    std::vector<Row> narrow;
    for (const Row& r : rows) {
        const double mx = (r.lx + r.rx) / 2, my = (r.ly + r.ry) / 2;
        narrow.push_back({ mx + (r.lx - mx) * share, my + (r.ly - my) * share, mx + (r.rx - mx) * share,
            my + (r.ry - my) * share });
    }
    return Intersect(StripMask(narrow), StripMask(rows));
}

// A round-edged lake: an ellipse with a wavy shore, cut to what a mesh covers.
Mask Lake(int cx, int cy, int rx, int ry, const Mask& within, int salt)
{
    Mask m;
    for (int y = cy - ry - 8; y <= cy + ry + 8; ++y)
        for (int x = cx - rx - 8; x <= cx + rx + 8; ++x) {
            const double a = std::atan2(double(y - cy) / ry, double(x - cx) / rx);
            const double wobble = 1 + 0.06 * std::sin(5 * a + salt) + 0.04 * std::sin(9 * a + 2 * salt);
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            if (dx * dx + dy * dy <= wobble * wobble && within.At(x, y))
                m.Set(x, y);
        }
    return m;
}

// ---------------------------------------------------------------------------------------------
// A picture under construction: painted on a transparent picture, so the sky above the hills
// stays open and anything standing up (towers, tree tops) stands against it; the water mask is
// opened last.
struct Scene {
    draw::Picture colour { kW, kH };
    std::vector<int> horizon = std::vector<int>(kW, kH); // first ground row of each column
    Mask water;                                          // left open for the water meshes

    bool IsSky(int x, int y) const { return y < horizon[std::size_t(std::clamp(x, 0, kW - 1))]; }
};

// A band of hills: the land below `line`, from `upper` at the crest to `lower` at the bottom of
// the picture. It raises the horizon where it is higher.
void Hills(Scene& s, Painter& p, const std::function<double(double)>& line, Colour upper, Colour lower)
{
    for (int x = 0; x < kW; ++x)
        s.horizon[std::size_t(x)] = std::min(s.horizon[std::size_t(x)], int(std::floor(line(x))));
    draw::Hill(p, line, -2, kW + 2, kH + 2, upper, lower);
}

// Tufts of grass and small flowers over the land, thicker and larger towards the front.
// The meadow starts below `from` (x) where given, else at the horizon.
void Meadow(Scene& s, Painter& p, Colour grass, int tufts, const Colour* flowers, int flowerCount, int count, int salt,
    const std::function<double(double)>& from = {})
{
    const auto onLand = [&s, &from](double x, double y) {
        const int ix = int(x), iy = int(y);
        return !s.IsSky(ix, iy - 6) && !(from && y < from(x) + 6) && !s.water.At(ix, iy) && !s.water.At(ix, iy + 4);
    };
    // Soft patches of deeper and lighter grass, wider towards the front, and a fine grain.
    {
        auto keep = p.Saved();
        for (int k = 0; k < 90; ++k) {
            const double x = Rand(k, 7, salt) * kW, y = Rand(k, 8, salt) * kH;
            if (s.IsSky(int(x), int(y)))
                continue;
            const double depth = std::clamp((y - s.horizon[std::size_t(std::clamp(int(x), 0, kW - 1))]) / 400.0, 0.15, 1.0);
            const double rx = (40 + Rand(k, 9, salt) * 90) * depth, ry = rx * 0.35;
            const Colour c = k % 2 ? draw::Shade(grass, -0.35) : draw::Shade(grass, 0.3);
            p.Ellipse(x, y, rx, ry).Fill(Paint::Radial(x, y, 0, x, y, rx, { { 0, draw::WithAlpha(c, 0.16) }, { 1, draw::WithAlpha(c, 0) } }));
        }
    }
    draw::Grain(s.colour, 0, 0, kW, kH, 0.035, salt);
    draw::GrassTufts(p, 0, 0, kW, kH, tufts, grass, salt, onLand);
    for (int k = 0; k < count; ++k) {
        const int x = int(Hash(k, 1, salt) % unsigned(kW));
        const int y = int(Hash(k, 2, salt) % unsigned(kH));
        if (!onLand(x, y) || y < s.horizon[std::size_t(x)] + 30)
            continue;
        const double r = 0.9 + (y - s.horizon[std::size_t(x)]) / 150.0;
        draw::Flower(p, x, y, r, flowers[Hash(k, 3, salt) % unsigned(flowerCount)]);
    }
}

// The banks round the open water: mud and darker grass fading out from the shore, a wet line at
// the water's edge, then the water opening softly.
void WaterBanks(Scene& s, const Mask& lake, Colour bank, Colour shallow)
{
    const std::vector<int> outside = Distance(lake, true);
    const std::vector<int> inside = Distance(lake, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = std::size_t(y) * kW + x;
            const Colour under = s.colour.Get(x, y);
            if (lake.on[i]) {
                const double d = inside[i] / 3.0; // pixels from the shore
                Colour c = draw::Mix(draw::Shade(shallow, -0.25), shallow, std::min(1.0, d / 2));
                if (d > 2) {
                    s.water.Set(x, y);
                    c.a = std::clamp(1.0 - (d - 2) / 3.0, 0.0, 1.0);
                }
                s.colour.Set(x, y, c);
            } else if (outside[i] <= 36 && under.a > 0) {
                const double t = outside[i] / 36.0;
                const Colour mud = draw::Shade(draw::Mix(shallow, bank, t), (Rand(x, y, 5) - 0.5) * 0.08);
                Colour c = draw::Mix(mud, under, t * t);
                c.a = under.a;
                s.colour.Set(x, y, c);
            }
        }
}

bool Write(const std::string& dir, const std::string& name, Scene& s, int skyHeight)
{
    for (int x = 0; x < kW; ++x)
        if (s.horizon[std::size_t(x)] > skyHeight) {
            std::fprintf(stderr, "make_background_art: %s: the horizon at x %d lies below the sky\n", name.c_str(), x);
            return false;
        }
    // Under the picture's open parts lies the colour that shows where the JPEG softens an edge:
    // the sky's above the horizon, the water's below.
    draw::Picture under(kW, kH);
    {
        Painter p(under);
        p.PaintAll(Rgb(170, 200, 235));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (s.water.At(x, y))
                    under.Set(x, y, Rgb(70, 120, 170));
        p.DrawPicture(s.colour, 0, 0);
    }
    return under.WriteJpeg(dir + name + ".jpg", 90) && s.colour.WriteAlphaJpeg(dir + name + "_a.jpg", 95);
}

// ---------------------------------------------------------------------------------------------
// The four pictures.

// Something standing in the water (a wall, a beam): painted, not left open.
void Solid(Scene& s, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x)
            s.water.on[std::size_t(y) * kW + x] = 0;
}

// A windmill's round stone tower under the hub of its sails, a cap on top and a door below.
void MillTower(Painter& p, double hubX, double hubY, double baseY)
{
    const Colour stone = Rgb(214, 198, 170);
    const double top = hubY + 4;
    p.Polygon({ { hubX - 7, top }, { hubX + 7, top }, { hubX + 13, baseY }, { hubX - 13, baseY } });
    p.Shadow(2, 2, 3, Rgb(0, 0, 0, 70));
    p.FillStroke(draw::BandLight(hubX - 13, hubX + 13, stone), draw::Rim(stone), 1.2);
    for (double y = top + 9; y < baseY - 2; y += 9) // courses of stone
        p.MoveTo(hubX - 7 - (y - top) * 6 / (baseY - top) + 1, y).LineTo(hubX + 7 + (y - top) * 6 / (baseY - top) - 1, y)
            .Stroke(draw::WithAlpha(draw::Shade(stone, -0.35), 0.6), 0.8);
    p.MoveTo(hubX - 12, top + 3).QuadTo(hubX, hubY - 20, hubX + 12, top + 3).Close();
    p.FillStroke(draw::RoundLight(hubX - 3, hubY - 6, 14, Rgb(160, 74, 52)), Rgb(80, 34, 24), 1.2);
    p.RoundRect(hubX - 3.5, baseY - 15, 7, 15, 3).FillStroke(Rgb(110, 75, 45), Rgb(60, 38, 22), 1);
    draw::Window(p, hubX - 2.5, top + 13, 5, 7, Rgb(120, 90, 60), false);
}

// Spring meadow: the mill hill at the left with its three towers, the river bend coming over the
// hills and widening to the bottom right, flowers in the grass.
Scene Bk1()
{
    Scene s;
    {
        Painter p(s.colour);
        Hills(s, p, [](double x) { return 262 + 18 * std::sin(x * 0.011) + 10 * std::sin(x * 0.029 + 1); }, Rgb(140, 182, 116),
            Rgb(96, 166, 62));
        for (int k = 0; k < 9; ++k) // a row of trees along the far hills
            draw::Tree(p, 620 + k * 45 + int(Hash(k, 4) % 20u), 279 + int(Hash(k, 5) % 10u), 24 + int(Hash(k, 6) % 8u),
                Rgb(72, 134, 62), Rgb(100, 70, 40), k);
        Hills(s, p, [](double x) {
            const double d = (x - 235) / 260.0;
            return 185 + 130 * d * d;
        }, Rgb(130, 196, 84), Rgb(92, 160, 58));
        // Mill towers under the hubs of the sails (C, A, B from back to front).
        MillTower(p, 300, 117, 200);
        MillTower(p, 266, 97, 190);
        MillTower(p, 180, 127, 215);
    }
    WaterBanks(s, RiverInStrip(kBk01Water, 0.92), Rgb(110, 156, 66), Rgb(126, 112, 80));
    Painter p(s.colour);
    const Colour flowers[] = { Rgb(250, 236, 110), Rgb(255, 255, 255), Rgb(240, 150, 190), Rgb(200, 160, 240) };
    Meadow(s, p, Rgb(80, 150, 52), 2600, flowers, 4, 1100, 6);
    draw::Reeds(p, 470, 455, 10, 1);
    draw::Reeds(p, 600, 470, 8, 2);
    draw::Reeds(p, 560, 600, 12, 3);
    return s;
}

// Autumn orchard: rows of trees in red, orange and gold on a warm hillside, a fence and leaves.
Scene Bk2()
{
    Scene s;
    Painter p(s.colour);
    Hills(s, p, [](double x) { return 250 + 22 * std::sin(x * 0.008 + 2) + 9 * std::sin(x * 0.033); }, Rgb(176, 146, 92),
        Rgb(150, 118, 58));
    Hills(s, p, [](double x) { return 300 + 14 * std::sin(x * 0.012 + 0.5); }, Rgb(190, 166, 88), Rgb(150, 118, 58));
    const Colour leaves[] = { Rgb(204, 84, 42), Rgb(232, 142, 44), Rgb(222, 182, 62), Rgb(176, 64, 40) };
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 12 - row * 2; ++k) {
            const int size = 28 + row * 16;
            const int x = 40 + k * (kW / (12 - row * 2)) + (row % 2) * 30 + int(Hash(k, row, 13) % 20u);
            const int y = 310 + row * 75;
            draw::Tree(p, x, y, size, leaves[Hash(k, row, 14) % 4u], Rgb(110, 70, 40), k * 7 + row);
            for (int a = 0; a < 3 + row; ++a) { // apples in the crown
                const double ax = x + int(Hash(a, k, row) % unsigned(size)) - size / 2.0;
                const double ay = y - size * 0.75 - int(Hash(a, k, row + 9) % unsigned(size / 3 + 1)) + size * 0.1;
                const double r = 1.5 + row * 0.6;
                p.Circle(ax, ay, r).FillStroke(draw::RoundLight(ax, ay, r, Rgb(210, 36, 30)), Rgb(100, 20, 16), 0.5);
            }
        }
    const Colour fallen[] = { Rgb(214, 94, 42), Rgb(232, 164, 54), Rgb(184, 74, 32) };
    for (int k = 0; k < 1500; ++k) { // fallen leaves in the grass
        const int x = int(Hash(k, 1, 15) % unsigned(kW)), y = int(Hash(k, 2, 15) % unsigned(kH));
        if (s.IsSky(x, y - 20))
            continue;
        const double r = 1.2 + (y - 300) / 180.0, a = Rand(k, 3, 15) * kPi;
        auto keep = p.Saved();
        p.Translate(x, y);
        p.Rotate(a);
        p.Ellipse(0, 0, r * 1.6, r * 0.8).FillStroke(fallen[Hash(k, 4, 15) % 3u], draw::WithAlpha(Rgb(90, 40, 20), 0.6), 0.4);
    }
    draw::GrassTufts(p, 0, 0, kW, kH, 1400, Rgb(150, 140, 60), 16, [&s](double x, double y) { return !s.IsSky(int(x), int(y) - 8); });
    // The fence across the orchard.
    const Colour wood = Rgb(150, 108, 64);
    for (double y : { 572.0, 596.0 })
        draw::Beam(p, -4, y, kW + 8, 7, draw::Shade(wood, -0.05));
    for (int x = 10; x < kW; x += 44)
        draw::Post(p, x, 622, 9, 64, wood);
    return s;
}

// River valley: hills either side, the river coming down from the pass past the water-wheel
// house, and the pond across the foot of the picture with reeds.
Scene Bk3()
{
    Scene s;
    {
        Painter p(s.colour);
        Hills(s, p, [](double x) {
            const double d = (x - 340) / 300.0;
            return 275 - 140 * std::max(0.0, std::min(1.0, d * d)) + 8 * std::sin(x * 0.05);
        }, Rgb(104, 152, 100), Rgb(84, 144, 62));
        for (int k = 0; k < 14; ++k) {
            const int x = k < 7 ? 20 + k * 38 : 560 + (k - 7) * 62;
            const int h = s.horizon[std::size_t(std::min(x, kW - 1))];
            if (k % 3 == 1)
                draw::Pine(p, x, h + 30, 48, Rgb(46, 100, 62), k);
            else
                draw::Tree(p, x, h + 28, 30, Rgb(62, 124, 62), Rgb(90, 60, 40), k + 40);
        }
    }
    const Mask river = RiverInStrip(kBk03River, 0.7);
    const Mask pond = Lake(560, 622, 470, 82, StripMask(kBk03Pond), 3);
    Mask both;
    for (std::size_t i = 0; i < both.on.size(); ++i)
        both.on[i] = std::uint8_t(river.on[i] || pond.on[i]);
    WaterBanks(s, both, Rgb(104, 156, 66), Rgb(124, 112, 80));
    Solid(s, 384, 318, 482, 420);
    Solid(s, 306, 361, 384, 371);
    Painter p(s.colour);
    const Colour flowers[] = { Rgb(250, 250, 250), Rgb(250, 220, 80), Rgb(180, 120, 220) };
    Meadow(s, p, Rgb(76, 140, 56), 2000, flowers, 3, 1000, 7);
    draw::Reeds(p, 120, 560, 14, 4);
    draw::Reeds(p, 900, 585, 16, 5);
    draw::Reeds(p, 700, 545, 10, 6);
    // The water-wheel house beside the wheel (drawn over the picture at 248, 302), and the
    // wheel's axle beam reaching out to it over the water.
    const Colour wall = Rgb(222, 206, 176);
    p.Rect(384, 318, 98, 102).Shadow(3, 3, 4, Rgb(0, 0, 0, 90));
    p.FillStroke(draw::BoxLight(384, 318, 98, 102, wall), Rgb(110, 75, 45), 3);
    draw::Stones(p, 386, 400, 94, 18, Rgb(150, 144, 134), 7);
    draw::TiledRoof(p, 374, 492, 322, 430, 436, 262, Rgb(150, 64, 46), 3);
    draw::Bricks(p, 452, 270, 12, 30, Rgb(130, 120, 110), 5, 2); // the chimney
    p.Rect(452, 270, 12, 30).Stroke(Rgb(70, 60, 55), 1);
    draw::Window(p, 410, 348, 24, 26, Rgb(120, 84, 50), false);
    draw::Door(p, 444, 382, 18, 38, Rgb(120, 80, 46), Rgb(100, 66, 38));
    draw::Beam(p, 306, 361, 78, 10, Rgb(110, 75, 45));
    return s;
}

// Lakeside: blue mountains behind a lake at the upper right, the long river winding out of it
// round the meadow and back up to the marsh at the left.
Scene Bk4()
{
    Scene s;
    {
        Painter p(s.colour);
        Hills(s, p, [](double x) { return 250 + 60 * std::fabs(std::sin(x * 0.006 + 0.3)) + 12 * std::sin(x * 0.04); },
            Rgb(124, 134, 176), Rgb(108, 140, 150));
        // Snow on the mountain tops: the mountains' shape above a wavy snow line.
        {
            auto keep = p.Saved();
            p.NewPath().MoveTo(0, kH);
            for (double x = 0; x <= kW; x += 2)
                p.LineTo(x, 250 + 60 * std::fabs(std::sin(x * 0.006 + 0.3)) + 12 * std::sin(x * 0.04));
            p.LineTo(kW, kH).Close();
            p.Clip();
            p.NewPath().MoveTo(0, 0);
            for (double x = 0; x <= kW; x += 4)
                p.LineTo(x, 276 + 5 * std::sin(x * 0.07) + 3 * std::sin(x * 0.19));
            p.LineTo(kW, 0).Close();
            p.Fill(Paint::Linear(0, 240, 0, 282, { { 0, Rgb(250, 252, 255) }, { 1, Rgb(214, 222, 240) } }));
        }
        Hills(s, p, [](double x) { return 345 + 10 * std::sin(x * 0.02); }, Rgb(112, 164, 102), Rgb(76, 134, 70));
        for (int k = 0; k < 6; ++k)
            draw::Tree(p, 60 + k * 70, 400 + int(Hash(k, 33) % 20u), 32, Rgb(52, 112, 72), Rgb(90, 60, 40), k + 60);
    }
    WaterBanks(s, RiverInStrip(kBk04River, 0.85), Rgb(108, 158, 78), Rgb(118, 106, 80));
    Painter p(s.colour);
    const Colour flowers[] = { Rgb(250, 250, 250), Rgb(240, 200, 90), Rgb(120, 150, 240) };
    Meadow(s, p, Rgb(70, 130, 66), 2200, flowers, 3, 1100, 8, [](double x) { return 345 + 10 * std::sin(x * 0.02); });
    // The lake, painted (it lies beyond the sky's reach), with its light stripes.
    p.Ellipse(820, 395, 230, 38).FillStroke(Paint::Linear(0, 357, 0, 433, { { 0, Rgb(110, 160, 205) }, { 1, Rgb(70, 120, 172) } }),
        Rgb(96, 110, 80), 2);
    {
        auto keep = p.Saved();
        p.Ellipse(820, 395, 228, 36).Clip();
        for (int k = 0; k < 12; ++k)
            p.MoveTo(640 + k * 30, 381 + (k % 4) * 8).LineTo(660 + k * 30, 381 + (k % 4) * 8).Stroke(Rgb(190, 215, 240, 200), 1.5);
    }
    draw::Reeds(p, 300, 470, 18, 7);
    draw::Reeds(p, 250, 520, 12, 8);
    draw::Reeds(p, 700, 440, 10, 9);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Textures.

// Cloudy sky, 2048 wide and repeating every 1024, so the track that slides it from x 1024 to 0
// starts over without a seam. It is drawn over the water meshes, so it ends above the water's
// first row and below the lowest point of the horizon.
draw::Picture Sky(int height, Colour top, Colour bottom, Colour cloud, int clouds, int salt)
{
    draw::Picture pic(2048, height);
    Painter p(pic);
    p.Rect(0, 0, 2048, height).Fill(Paint::Linear(0, 0, 0, height, { { 0, top }, { 1, bottom } }));
    for (int k = 0; k < clouds; ++k) {
        const double cx = Hash(k, 1, salt) % 1024u, cy = 30 + Hash(k, 2, salt) % unsigned(height / 2);
        const int puffs = 4 + int(Hash(k, 3, salt) % 4u);
        for (int copy = -1; copy <= 2; ++copy) {
            const double x0 = cx + copy * 1024 - puffs * 11;
            p.NewPath();
            double r0 = 0;
            for (int q = 0; q < puffs; ++q) {
                const double r = 16 + Hash(k, q, salt + 4) % 14u;
                r0 = std::max(r0, r);
                p.Circle(x0 + q * 22, cy - r * 0.35 + (q % 2) * 5, r);
            }
            p.Ellipse(x0 + puffs * 11 - 11, cy + 4, puffs * 12.0, 10);
            // A soft shadowed underside, the lit body over it.
            p.Fill(Paint::Linear(0, cy - r0 * 1.4, 0, cy + 14, { { 0, draw::WithAlpha(cloud, 0.97) }, { 0.6, draw::WithAlpha(cloud, 0.9) },
                                                                   { 1, draw::WithAlpha(draw::Mix(cloud, bottom, 0.5), 0.75) } }));
        }
    }
    return pic;
}

// Water that repeats both ways: crossing ripples and glints over a base colour.
draw::Picture Water(int w, int h, Colour base, int salt)
{
    draw::Picture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = x * 2 * kPi / w, fy = y * 2 * kPi / h;
            const double wave = 0.04 * std::sin(fx * 2 + fy * 3) + 0.03 * std::sin(fy * 5 - fx) + 0.015 * std::sin(fy * 11);
            const double glint = Hash(x / 2, y / 3, salt) % 61u == 0 ? 0.15 : 0;
            pic.Set(x, y, draw::Shade(base, wave + glint + Rand(x, y, salt) * 0.02));
        }
    return pic;
}

// Six wing-beat frames of 64 x 48 per row: swallows, rooks and gulls.
draw::Picture Birds()
{
    draw::Picture pic(6 * 64, 3 * 48);
    Painter p(pic);
    const Colour body[3] = { Rgb(44, 50, 78), Rgb(34, 34, 40), Rgb(236, 236, 230) };
    const Colour tip[3] = { Rgb(20, 25, 40), Rgb(15, 15, 20), Rgb(90, 90, 95) };
    for (int row = 0; row < 3; ++row)
        for (int f = 0; f < 6; ++f) {
            const double ox = f * 64 + 32, oy = row * 48 + 24;
            // Wing tips from high to low and back over the six frames.
            const double lift = 14 * std::cos(f * 2 * kPi / 6);
            const Colour rim = row == 2 ? Rgb(110, 110, 115) : Rgb(10, 10, 16);
            for (int side = -1; side <= 1; side += 2) {
                p.MoveTo(ox + side * 2, oy - 2).QuadTo(ox + side * 14, oy - lift * 0.8 - 4, ox + side * 27, oy - lift);
                p.QuadTo(ox + side * 14, oy - lift * 0.3 + 3, ox + side * 2, oy + 3).Close();
                p.FillStroke(Paint::Linear(ox, oy - 14, ox + side * 26, oy, { { 0, draw::Shade(body[row], 0.15) }, { 1, tip[row] } }), rim, 0.8);
            }
            p.Polygon({ { ox - 8, oy }, { ox - 19, oy - 5 }, { ox - 16, oy }, { ox - 19, oy + 5 } }).FillStroke(body[row], rim, 0.8);
            p.Ellipse(ox, oy, 9, 4).FillStroke(draw::RoundLight(ox, oy, 9, body[row]), rim, 0.8);
            p.Circle(ox + 9, oy - 2, 3.2).FillStroke(draw::RoundLight(ox + 9, oy - 2, 3.2, body[row]), rim, 0.8);
            p.Polygon({ { ox + 11.5, oy - 3 }, { ox + 15.5, oy - 1.5 }, { ox + 11.5, oy } }).Fill(row == 2 ? Rgb(230, 170, 50) : Rgb(60, 50, 40));
        }
    return pic;
}

// The valley's water wheel, 128 x 128 on a clear ground: rim, spokes and paddles.
draw::Picture WaterWheel()
{
    draw::Picture pic(128, 128);
    Painter p(pic);
    const Colour wood = Rgb(132, 90, 52), dark = Rgb(76, 50, 28);
    for (int k = 0; k < 16; ++k) { // the paddles
        auto keep = p.Saved();
        p.Translate(64, 64);
        p.Rotate(k * kPi / 8);
        p.RoundRect(50, -4, 13, 8, 1.5).FillStroke(draw::BoxLight(50, -4, 13, 8, draw::Shade(wood, -0.1)), dark, 1);
    }
    for (int k = 0; k < 8; ++k) { // the spokes
        auto keep = p.Saved();
        p.Translate(64, 64);
        p.Rotate(k * kPi / 4 + kPi / 8);
        p.Rect(6, -2, 46, 4).FillStroke(draw::Shade(wood, 0.05), dark, 0.8);
    }
    p.Circle(64, 64, 55).Circle(64, 64, 49);
    cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_EVEN_ODD);
    p.FillStroke(Paint::Radial(48, 48, 10, 64, 64, 58, { { 0, draw::Shade(wood, 0.25) }, { 1, draw::Shade(wood, -0.15) } }), dark, 1.2);
    cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_WINDING);
    p.Circle(64, 64, 9).FillStroke(draw::RoundLight(64, 64, 9, Rgb(110, 100, 96)), Rgb(50, 44, 40), 1.2);
    p.Circle(64, 64, 3.5).Fill(Rgb(50, 44, 40));
    return pic;
}

// Animals of the valley, frames of 48 x 40: ducks swimming (4), the heron (3: standing, head
// down, fishing) and the frog jumping out of the water (6).
draw::Picture Animals()
{
    draw::Picture pic(6 * 48, 3 * 40);
    Painter p(pic);
    const Colour ink = Rgb(40, 30, 24);
    for (int f = 0; f < 4; ++f) {
        auto keep = p.Saved();
        p.ClipRect(f * 48, 0, 48, 40);
        const double x = f * 48, bob = (f == 1 || f == 2) ? 1 : 0;
        p.MoveTo(x + 8, 33).QuadTo(x + 24, 31, x + 40, 33).Stroke(Rgb(190, 220, 240, 220), 1.5); // the ripple
        p.MoveTo(x + 11 - f * 2, 36).LineTo(x + 20 - f * 2, 36).Stroke(Rgb(190, 220, 240, 200), 1.2);
        p.MoveTo(x + 8, 24 + bob).QuadTo(x + 8, 33 + bob, x + 22, 33 + bob).QuadTo(x + 36, 33 + bob, x + 36, 24 + bob).Close();
        p.FillStroke(draw::RoundLight(x + 22, 26 + bob, 14, Rgb(156, 116, 74)), ink, 1);
        p.Ellipse(x + 19, 25 + bob, 8, 3.5).FillStroke(Rgb(124, 88, 56), ink, 0.8); // the wing
        p.Circle(x + 34, 17 + bob, 5).FillStroke(draw::RoundLight(x + 34, 17 + bob, 5, Rgb(44, 118, 64)), ink, 1);
        p.Polygon({ { x + 38, 16 + bob }, { x + 44, 17.5 + bob }, { x + 38, 19 + bob } }).FillStroke(Rgb(236, 176, 44), ink, 0.7);
        p.Circle(x + 35.5, 15.5 + bob, 1).Fill(Rgb(10, 10, 10));
    }
    const Colour grey = Rgb(156, 166, 176), darkGrey = Rgb(92, 98, 112), bill = Rgb(222, 182, 62);
    for (int f = 0; f < 3; ++f) {
        auto keep = p.Saved();
        p.ClipRect(f * 48, 40, 48, 40);
        const double x = f * 48, y = 40;
        p.MoveTo(x + 22, y + 28).LineTo(x + 20, y + 39).Stroke(darkGrey, 1.2);
        p.MoveTo(x + 26, y + 28).LineTo(x + 27, y + 39).Stroke(darkGrey, 1.2);
        const double hx = f == 0 ? x + 32 : x + 37, hy = f == 0 ? y + 5 : y + 14 + f * 6;
        p.MoveTo(x + 29, y + 18).QuadTo(f == 0 ? x + 34 : x + 36, f == 0 ? y + 12 : y + 14, hx, hy).Stroke(ink, 4.2);
        p.MoveTo(x + 29, y + 18).QuadTo(f == 0 ? x + 34 : x + 36, f == 0 ? y + 12 : y + 14, hx, hy).Stroke(grey, 2.4);
        p.Ellipse(x + 24, y + 22, 9, 7).FillStroke(draw::RoundLight(x + 24, y + 22, 9, grey), ink, 1);
        p.Ellipse(x + 19, y + 21, 6, 5).FillStroke(darkGrey, ink, 0.8);
        p.Circle(hx, hy, 3).FillStroke(draw::RoundLight(hx, hy, 3, grey), ink, 0.8);
        const double bx = f == 0 ? hx + 10 : hx + 8, by = f == 0 ? hy + 1 : hy + 3 + f;
        p.Polygon({ { hx + 2, hy - 1 }, { bx, by }, { hx + 2, hy + 1.5 } }).FillStroke(bill, ink, 0.6);
    }
    const Colour frog = Rgb(92, 164, 62), belly = Rgb(196, 214, 122), splash = Rgb(204, 228, 246);
    static const int kRise[6] = { 36, 30, 22, 14, 24, 34 };
    for (int f = 0; f < 6; ++f) {
        auto keep = p.Saved();
        p.ClipRect(f * 48, 80, 48, 40);
        const double x = f * 48 + 24, y = 80 + kRise[f];
        if (f == 0 || f == 5) {
            p.Ellipse(x, 80 + 36, 12, 3).FillStroke(draw::WithAlpha(splash, 0.8), Rgb(120, 160, 200), 0.8);
            continue;
        }
        if (f == 3)
            for (int side = -1; side <= 1; side += 2)
                p.MoveTo(x + side * 7, y + 4).LineTo(x + side * 13, y + 10).Stroke(draw::Shade(frog, -0.2), 2.4);
        p.Ellipse(x, y, 8, 6).FillStroke(draw::RoundLight(x, y, 8, frog), ink, 0.9);
        p.Ellipse(x, y + 2, 5, 3).Fill(belly);
        for (int side = -1; side <= 1; side += 2) {
            p.Circle(x + side * 4, y - 6, 2.2).FillStroke(draw::RoundLight(x + side * 4, y - 6, 2.2, frog), ink, 0.7);
            p.Circle(x + side * 4, y - 6.5, 0.9).Fill(Rgb(15, 15, 15));
        }
    }
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_background_art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    {
        Scene (*const makers[4])() = { Bk1, Bk2, Bk3, Bk4 };
        for (int k = 0; k < 4; ++k) {
            Scene s = makers[k]();
            ok = Write(dir, "bk" + std::to_string(k + 1), s, kSkyHeights[k]) && ok;
        }
    }
    ok = Sky(kSkyHeights[0], Rgb(90, 150, 230), Rgb(190, 220, 245), Rgb(252, 252, 255), 14, 1).WritePng(dir + "bk01_sky.png") && ok;
    ok = Sky(kSkyHeights[1], Rgb(130, 160, 210), Rgb(245, 215, 170), Rgb(250, 235, 215), 9, 2).WritePng(dir + "bk02_sky.png") && ok;
    ok = Sky(kSkyHeights[2], Rgb(80, 140, 220), Rgb(180, 215, 240), Rgb(245, 248, 255), 11, 3).WritePng(dir + "bk03_sky.png") && ok;
    ok = Sky(kSkyHeights[3], Rgb(110, 140, 210), Rgb(235, 200, 200), Rgb(250, 230, 235), 10, 4).WritePng(dir + "bk04_sky.png") && ok;
    ok = Water(64, 128, Rgb(70, 130, 190), 1).WritePng(dir + "bk01_water.png") && ok;
    ok = Water(64, 128, Rgb(60, 120, 180), 2).WritePng(dir + "bk03_river.png") && ok;
    ok = Water(256, 64, Rgb(55, 110, 165), 3).WritePng(dir + "bk03_pond.png") && ok;
    ok = Water(64, 128, Rgb(65, 125, 185), 4).WritePng(dir + "bk04_water.png") && ok;
    ok = Birds().WritePng(dir + "bk_birds.png") && ok;
    ok = WaterWheel().WritePng(dir + "bk03_whell.png") && ok;
    ok = Animals().WritePng(dir + "bk03_animals.png") && ok;
    if (!ok) {
        std::fprintf(stderr, "make_background_art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
