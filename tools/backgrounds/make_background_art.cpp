// Draws the pictures of the four level backgrounds into the folder given on the command line:
// bk1.jpg to bk4.jpg with their grey alpha companions (sky and water left transparent, so the
// clouds and the flowing water drawn under them show through), the wide cloud skies, the
// rippled water textures, the birds, the water wheel and the animals of the valley.
// The same build always writes the same bytes.
#include "Canvas.h"
#include "CanvasJpeg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using canvas::Image;
using canvas::Rgba;

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr double kPi = 3.14159265358979;

// A pseudo-random value from a position, the same on every run.
unsigned Hash(int x, int y, int salt = 0)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

std::uint8_t Clamp8(int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }

Rgba Shade(Rgba c, int amount) { return { Clamp8(c.r + amount), Clamp8(c.g + amount), Clamp8(c.b + amount), c.a }; }

Rgba Mix(Rgba a, Rgba b, int num, int den)
{
    if (den <= 0)
        return a;
    num = std::clamp(num, 0, den);
    auto m = [num, den](int p, int q) { return std::uint8_t(p + (q - p) * num / den); };
    return { m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a) };
}

void Triangle(Image& img, double ax, double ay, double bx, double by, double cx, double cy, Rgba c)
{
    const int x0 = int(std::floor(std::min({ ax, bx, cx }))), x1 = int(std::ceil(std::max({ ax, bx, cx })));
    const int y0 = int(std::floor(std::min({ ay, by, cy }))), y1 = int(std::ceil(std::max({ ay, by, cy })));
    const double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0)
        return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double w0 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area;
            const double w1 = ((cx - px) * (ay - py) - (cy - py) * (ax - px)) / area;
            const double w2 = 1 - w0 - w1;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0)
                img.Set(x, y, c);
        }
}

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

// ---------------------------------------------------------------------------------------------
// A picture under construction: colour and the alpha written to the companion file.

// Its colour's alpha is the companion file: the sky is opened once the land is drawn, so
// anything painted afterwards (towers, tree tops) stands against the sky.
struct Picture {
    Image colour { kW, kH, { 0, 0, 0, 255 } };
    std::vector<int> horizon = std::vector<int>(kW, kH); // first ground row of each column
    Mask water;                                          // left open for the water meshes

    bool IsSky(int x, int y) const { return y < horizon[std::size_t(x)]; }
    void OpenSky()
    {
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < horizon[std::size_t(x)]; ++y)
                colour.At(x, y) = { 170, 200, 235, 0 };
    }
};

// The ground under everything: a vertical gradient from `top` down with speckles of grass.
// Hills drawn later raise the horizon; everything above it is left to the sky.
void Ground(Picture& p, Rgba farColour, Rgba nearColour, int speckle, int salt, int top = 200)
{
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba base = Mix(farColour, nearColour, y - top, kH - top);
            const int noise = int(Hash(x / 2, y / 2, salt) % unsigned(2 * speckle + 1)) - speckle;
            p.colour.At(x, y) = Shade(base, noise);
        }
}

// A band of hills over the ground, its top line given by `line`; only drawn below the horizon
// it raises (the sky stays where it is higher).
template <class F> void Hills(Picture& p, F line, Rgba top, Rgba bottom, int depth, int salt)
{
    for (int x = 0; x < kW; ++x) {
        const int h = line(x);
        p.horizon[std::size_t(x)] = std::min(p.horizon[std::size_t(x)], h);
        for (int y = std::max(h, 0); y < std::min(h + depth, kH); ++y) {
            const int noise = int(Hash(x / 3, y / 3, salt) % 9u) - 4;
            p.colour.At(x, y) = Shade(Mix(top, bottom, y - h, depth), noise);
        }
    }
}

void Tree(Image& img, int x, int y, int size, Rgba leaves, Rgba trunk, int salt)
{
    img.Fill(x - size / 8, y - size / 2, x + size / 8 + 1, y + 1, trunk);
    for (int k = 0; k < 6; ++k) {
        const int dx = int(Hash(k, salt, 11) % unsigned(size)) - size / 2;
        const int dy = int(Hash(k, salt, 12) % unsigned(size / 2 + 1));
        img.Disc(x + dx * 2 / 3, y - size / 2 - dy, size / 3 + int(Hash(k, salt, 13) % 4u), Shade(leaves, int(k * 5) - 12));
    }
}

void Flowers(Image& img, const Picture& p, int count, const Rgba* colours, int colourCount, int salt)
{
    for (int k = 0; k < count; ++k) {
        const int x = int(Hash(k, 1, salt) % unsigned(kW));
        const int y = int(Hash(k, 2, salt) % unsigned(kH));
        if (p.IsSky(x, y) || p.water.At(x, y) || y < p.horizon[std::size_t(x)] + 30)
            continue;
        const int r = 1 + (y - p.horizon[std::size_t(x)]) / 160;
        img.Disc(x, y, r, colours[Hash(k, 3, salt) % unsigned(colourCount)]);
    }
}

// Reeds along a bank.
void Reeds(Image& img, int x, int y, int count, int salt)
{
    for (int k = 0; k < count; ++k) {
        const int dx = int(Hash(k, salt, 21) % 28u) - 14;
        const int h = 10 + int(Hash(k, salt, 22) % 14u);
        img.Line(x + dx, y, x + dx + (k % 3) - 1, y - h, 0, { 70, 110, 50, 255 });
        if (k % 3 == 0)
            img.Ellipse(x + dx + (k % 3) - 1, y - h, 1, 3, { 110, 70, 40, 255 });
    }
}

// The banks: opaque mud and grass around the open water, with a darker edge in the water.
void WaterBanks(Picture& p, const Mask& lake, Rgba bank, Rgba shallow)
{
    const std::vector<int> outside = Distance(lake, true);
    const std::vector<int> inside = Distance(lake, false);
    Mask open;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = std::size_t(y) * kW + x;
            if (lake.on[i]) {
                // Two pixels of the edge stay painted, so the water meets a clean shore.
                if (inside[i] > 6)
                    open.Set(x, y);
                else
                    p.colour.At(x, y) = shallow;
            } else if (outside[i] <= 18 && !p.IsSky(x, y)) {
                const int noise = int(Hash(x, y, 5) % 11u) - 5;
                p.colour.At(x, y) = Shade(Mix(shallow, bank, outside[i], 18), noise);
            }
        }
    for (std::size_t i = 0; i < open.on.size(); ++i)
        p.water.on[i] = std::uint8_t(p.water.on[i] || open.on[i]);
}

bool Write(const std::string& dir, const std::string& name, Picture& p, int skyHeight)
{
    for (int x = 0; x < kW; ++x)
        if (p.horizon[std::size_t(x)] > skyHeight) {
            std::fprintf(stderr, "make_background_art: %s: the horizon at x %d lies below the sky\n", name.c_str(), x);
            return false;
        }
    Image alpha(kW, kH, { 255, 255, 255, 255 });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (p.water.At(x, y)) {
                alpha.At(x, y) = { 0, 0, 0, 255 };
                // What shows through an edge the JPEG softens: the water's colour.
                p.colour.At(x, y) = { 70, 120, 170, 255 };
            } else if (p.colour.At(x, y).a == 0) {
                alpha.At(x, y) = { 0, 0, 0, 255 };
            }
    return canvas::WriteJpeg(dir + name + ".jpg", p.colour, 90)
        && canvas::WriteJpeg(dir + name + "_a.jpg", alpha, 95, true);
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
// The four pictures.

// Something standing in the water (a wall, a beam): painted, not left open.
void Solid(Picture& p, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x)
            p.water.on[std::size_t(y) * kW + x] = 0;
}

void MillTower(Image& img, int hubX, int hubY, int baseY)
{
    const Rgba stone { 205, 190, 165, 255 };
    const int top = hubY + 4;
    for (int y = top; y <= baseY; ++y) {
        const int half = 7 + (y - top) * 6 / std::max(1, baseY - top);
        img.Fill(hubX - half, y, hubX + half + 1, y + 1, Shade(stone, (y % 9 == 0) ? -25 : 0));
        img.Set(hubX + half, y, Shade(stone, -45));
    }
    Triangle(img, hubX - 11, top + 2, hubX + 11, top + 2, hubX, hubY - 12, { 150, 70, 50, 255 });
    img.Fill(hubX - 3, baseY - 14, hubX + 4, baseY + 1, { 110, 75, 45, 255 });
    img.Fill(hubX - 2, top + 14, hubX + 3, top + 20, { 80, 70, 60, 255 });
}

// Spring meadow: the mill hill at the left with its three towers, the river bend coming over the
// hills and widening to the bottom right, flowers in the grass.
Picture Bk1()
{
    Picture p;
    Ground(p, { 150, 200, 90, 255 }, { 90, 160, 60, 255 }, 6, 1);
    // Far hills, then the mill hill.
    Hills(p, [](int x) { return 262 + int(18 * std::sin(x * 0.011) + 10 * std::sin(x * 0.029 + 1)); },
        { 130, 175, 110, 255 }, { 150, 200, 90, 255 }, 90, 2);
    Hills(p, [](int x) {
        const double d = (x - 235) / 260.0;
        return int(185 + 130 * d * d);
    }, { 125, 190, 80, 255 }, { 110, 178, 70, 255 }, 300, 3);
    p.OpenSky();
    for (int k = 0; k < 9; ++k)
        Tree(p.colour, 620 + k * 45 + int(Hash(k, 4) % 20u), 275 + int(Hash(k, 5) % 10u), 22, { 70, 130, 60, 255 },
            { 100, 70, 40, 255 }, k);
    // Mill towers under the hubs of the sails (C, A, B from back to front).
    MillTower(p.colour, 300, 117, 200);
    MillTower(p.colour, 266, 97, 190);
    MillTower(p.colour, 180, 127, 215);
    // The river.
    p.water = Mask();
    WaterBanks(p, RiverInStrip(kBk01Water, 0.92), { 120, 160, 70, 255 }, { 120, 110, 80, 255 });
    const Rgba flowers[] = { { 250, 240, 120, 255 }, { 255, 255, 255, 255 }, { 240, 150, 190, 255 },
        { 200, 160, 240, 255 } };
    Flowers(p.colour, p, 2200, flowers, 4, 6);
    Reeds(p.colour, 470, 455, 10, 1);
    Reeds(p.colour, 600, 470, 8, 2);
    Reeds(p.colour, 560, 600, 12, 3);
    return p;
}

// Autumn orchard: rows of trees in red, orange and gold on a warm hillside, a fence and leaves.
Picture Bk2()
{
    Picture p;
    Ground(p, { 190, 170, 90, 255 }, { 150, 120, 60, 255 }, 7, 11);
    Hills(p, [](int x) { return 250 + int(22 * std::sin(x * 0.008 + 2) + 9 * std::sin(x * 0.033)); },
        { 170, 140, 90, 255 }, { 190, 170, 90, 255 }, 100, 12);
    p.OpenSky();
    const Rgba leaves[] = { { 200, 80, 40, 255 }, { 230, 140, 40, 255 }, { 220, 180, 60, 255 }, { 170, 60, 40, 255 } };
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 12 - row * 2; ++k) {
            const int size = 24 + row * 14;
            const int x = 40 + k * (kW / (12 - row * 2)) + (row % 2) * 30 + int(Hash(k, row, 13) % 20u);
            const int y = 300 + row * 75;
            Tree(p.colour, x, y, size, leaves[Hash(k, row, 14) % 4u], { 110, 70, 40, 255 }, k * 7 + row);
            for (int a = 0; a < 3 + row; ++a)
                p.colour.Disc(x + int(Hash(a, k, row) % unsigned(size)) - size / 2,
                    y - size / 2 - int(Hash(a, k, row + 9) % unsigned(size / 2 + 1)), 1 + row / 2, { 200, 30, 30, 255 });
        }
    const Rgba wood { 140, 100, 60, 255 };
    for (int x = 10; x < kW; x += 44)
        p.colour.Fill(x, 560, x + 8, 620, wood);
    p.colour.Fill(0, 572, kW, 578, wood);
    p.colour.Fill(0, 596, kW, 602, wood);
    const Rgba fallen[] = { { 210, 90, 40, 255 }, { 230, 160, 50, 255 }, { 180, 70, 30, 255 } };
    Flowers(p.colour, p, 1600, fallen, 3, 15);
    return p;
}

// River valley: hills either side, the river coming down from the pass past the water-wheel
// house, and the pond across the foot of the picture with reeds.
Picture Bk3()
{
    Picture p;
    Ground(p, { 130, 180, 90, 255 }, { 80, 140, 60, 255 }, 6, 21);
    Hills(p, [](int x) {
        const double d = (x - 340) / 300.0;
        return int(275 - 140 * std::max(0.0, std::min(1.0, d * d)) + 8 * std::sin(x * 0.05));
    }, { 100, 150, 100, 255 }, { 130, 180, 90, 255 }, 140, 22);
    p.OpenSky();
    for (int k = 0; k < 14; ++k) {
        const int x = k < 7 ? 20 + k * 38 : 560 + (k - 7) * 62;
        const int h = p.horizon[std::size_t(std::min(x, kW - 1))];
        Tree(p.colour, x, h + 26, 26, { 60, 120, 60, 255 }, { 90, 60, 40, 255 }, k + 40);
    }
    const Mask river = RiverInStrip(kBk03River, 0.7);
    const Mask pond = Lake(560, 622, 470, 82, StripMask(kBk03Pond), 3);
    Mask both;
    for (std::size_t i = 0; i < both.on.size(); ++i)
        both.on[i] = std::uint8_t(river.on[i] || pond.on[i]);
    WaterBanks(p, both, { 110, 160, 70, 255 }, { 120, 110, 80, 255 });
    Reeds(p.colour, 120, 560, 14, 4);
    Reeds(p.colour, 900, 585, 16, 5);
    Reeds(p.colour, 700, 545, 10, 6);
    const Rgba flowers[] = { { 250, 250, 250, 255 }, { 250, 220, 80, 255 }, { 180, 120, 220, 255 } };
    Flowers(p.colour, p, 1200, flowers, 3, 7);
    // The water-wheel house beside the wheel (drawn over the picture at 248, 302), and the
    // wheel's axle beam reaching out to it over the water.
    const Rgba wall { 220, 205, 175, 255 }, roof { 140, 60, 45, 255 }, beam { 110, 75, 45, 255 };
    Solid(p, 384, 318, 482, 420);
    p.colour.Fill(384, 318, 482, 420, wall);
    p.colour.Outline(384, 318, 482, 420, 3, beam);
    Triangle(p.colour, 374, 320, 492, 320, 433, 262, roof);
    p.colour.Fill(412, 350, 432, 372, { 80, 110, 150, 255 });
    p.colour.Fill(442, 380, 462, 420, beam);
    p.colour.Fill(452, 275, 464, 300, { 120, 110, 100, 255 });
    Solid(p, 306, 361, 384, 371);
    p.colour.Fill(306, 361, 384, 371, beam);
    return p;
}

// Lakeside: blue mountains behind a lake at the upper right, the long river winding out of it
// round the meadow and back up to the marsh at the left.
Picture Bk4()
{
    Picture p;
    Ground(p, { 120, 170, 100, 255 }, { 70, 130, 70, 255 }, 6, 31);
    Hills(p, [](int x) { return 250 + int(60 * std::fabs(std::sin(x * 0.006 + 0.3)) + 12 * std::sin(x * 0.04)); },
        { 120, 130, 170, 255 }, { 110, 140, 150, 255 }, 120, 32);
    Hills(p, [](int x) { return 345 + int(10 * std::sin(x * 0.02)); }, { 110, 160, 100, 255 }, { 120, 170, 100, 255 },
        200, 33);
    p.OpenSky();
    // The lake, painted (it lies beyond the sky's reach), with its light stripes.
    p.colour.Ellipse(820, 395, 230, 38, { 80, 130, 180, 255 });
    for (int k = 0; k < 12; ++k)
        p.colour.Fill(640 + k * 30, 380 + (k % 4) * 8, 660 + k * 30, 382 + (k % 4) * 8, { 170, 200, 230, 255 });
    WaterBanks(p, RiverInStrip(kBk04River, 0.85), { 110, 160, 80, 255 }, { 115, 105, 80, 255 });
    Reeds(p.colour, 300, 470, 18, 7);
    Reeds(p.colour, 250, 520, 12, 8);
    Reeds(p.colour, 700, 440, 10, 9);
    for (int k = 0; k < 6; ++k)
        Tree(p.colour, 60 + k * 70, 400 + int(Hash(k, 33) % 20u), 28, { 50, 110, 70, 255 }, { 90, 60, 40, 255 }, k + 60);
    const Rgba flowers[] = { { 250, 250, 250, 255 }, { 240, 200, 90, 255 }, { 120, 150, 240, 255 } };
    Flowers(p.colour, p, 1400, flowers, 3, 8);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Textures.

// Cloudy sky, 2048 wide and repeating every 1024, so the track that slides it from x 1024 to 0
// starts over without a seam. It is drawn over the water meshes, so it ends above the water's
// first row and below the lowest point of the horizon.
Image Sky(int height, Rgba top, Rgba bottom, Rgba cloud, int clouds, int salt)
{
    Image img(2048, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 2048; ++x)
            img.At(x, y) = Mix(top, bottom, y, height - 1);
    for (int k = 0; k < clouds; ++k) {
        const int cx = int(Hash(k, 1, salt) % 1024u), cy = 30 + int(Hash(k, 2, salt) % unsigned(height / 2));
        const int puffs = 4 + int(Hash(k, 3, salt) % 4u);
        for (int copy = -1; copy <= 2; ++copy)
            for (int q = 0; q < puffs; ++q) {
                const int rx = 22 + int(Hash(k, q, salt + 4) % 16u);
                img.Ellipse(cx + copy * 1024 + q * 22 - puffs * 11, cy + (q % 2) * 7, rx, rx * 3 / 5,
                    Shade(cloud, -int(q % 3) * 6));
            }
    }
    return img;
}

// Water that repeats both ways: crossing ripples and glints over a base colour.
Image Water(int w, int h, Rgba base, int salt)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = x * 2 * kPi / w, fy = y * 2 * kPi / h;
            const int wave = int(10 * std::sin(fx * 2 + fy * 3) + 7 * std::sin(fy * 5 - fx) + 4 * std::sin(fy * 11));
            const int glint = Hash(x / 2, y / 3, salt) % 61u == 0 ? 40 : 0;
            img.At(x, y) = Shade(base, wave + glint + int(Hash(x, y, salt) % 5u));
        }
    return img;
}

// Six wing-beat frames of 64 x 48 per row: swallows, rooks and gulls.
Image Birds()
{
    Image img(6 * 64, 3 * 48);
    const Rgba body[3] = { { 40, 45, 70, 255 }, { 30, 30, 35, 255 }, { 235, 235, 230, 255 } };
    const Rgba tip[3] = { { 20, 25, 40, 255 }, { 15, 15, 20, 255 }, { 90, 90, 95, 255 } };
    for (int row = 0; row < 3; ++row)
        for (int f = 0; f < 6; ++f) {
            const int ox = f * 64 + 32, oy = row * 48 + 24;
            // Wing tips from high to low and back over the six frames.
            const int lift = int(std::lround(14 * std::cos(f * 2 * kPi / 6)));
            img.Ellipse(ox, oy, 9, 4, body[row]);
            img.Disc(ox + 9, oy - 2, 3, body[row]);
            img.Line(ox - 2, oy, ox - 26, oy - lift, 2, body[row]);
            img.Line(ox + 2, oy, ox + 26, oy - lift, 2, body[row]);
            img.Disc(ox - 26, oy - lift, 2, tip[row]);
            img.Disc(ox + 26, oy - lift, 2, tip[row]);
            Triangle(img, ox - 9, oy, ox - 18, oy - 5, ox - 18, oy + 5, body[row]);
        }
    return img;
}

// The valley's water wheel, 128 x 128 on a clear ground: rim, spokes and paddles.
Image WaterWheel()
{
    Image img(128, 128);
    const Rgba wood { 125, 85, 50, 255 }, dark { 90, 60, 35, 255 };
    for (int a = 0; a < 1440; ++a) {
        const double t = a * kPi / 720;
        for (int r = 50; r <= 55; ++r)
            img.Set(64 + int(r * std::cos(t)), 64 + int(r * std::sin(t)), r == 50 || r == 55 ? dark : wood);
    }
    for (int k = 0; k < 8; ++k) {
        const double t = k * kPi / 4;
        img.Line(64, 64, 64 + int(50 * std::cos(t)), 64 + int(50 * std::sin(t)), 1, wood);
    }
    for (int k = 0; k < 16; ++k) {
        const double t = k * kPi / 8;
        const double c = std::cos(t), s = std::sin(t);
        img.Line(64 + int(54 * c), 64 + int(54 * s), 64 + int(62 * c), 64 + int(62 * s), 3, dark);
    }
    img.Disc(64, 64, 8, dark);
    img.Disc(64, 64, 4, { 60, 50, 40, 255 });
    return img;
}

// Animals of the valley, frames of 48 x 40: ducks swimming (4), the heron (3: standing, head
// down, fishing) and the frog jumping out of the water (6).
Image Animals()
{
    Image img(6 * 48, 3 * 40);
    for (int f = 0; f < 4; ++f) {
        const int x = f * 48, bob = (f == 1 || f == 2) ? 1 : 0;
        img.Ellipse(x + 22, 26 + bob, 14, 7, { 150, 110, 70, 255 });
        img.Ellipse(x + 18, 24 + bob, 8, 4, { 120, 85, 55, 255 });
        img.Disc(x + 34, 16 + bob, 5, { 40, 110, 60, 255 });
        img.Fill(x + 38, 15 + bob, x + 44, 18 + bob, { 230, 170, 40, 255 });
        img.Fill(x + 8, 32, x + 38, 34, { 180, 210, 235, 255 });
        img.Fill(x + 10 - f * 2, 35, x + 20 - f * 2, 36, { 180, 210, 235, 255 });
    }
    const Rgba grey { 150, 160, 170, 255 }, darkGrey { 90, 95, 110, 255 }, bill { 220, 180, 60, 255 };
    for (int f = 0; f < 3; ++f) {
        const int x = f * 48, y = 40;
        img.Line(x + 22, y + 28, x + 20, y + 39, 0, darkGrey);
        img.Line(x + 26, y + 28, x + 27, y + 39, 0, darkGrey);
        img.Ellipse(x + 24, y + 22, 9, 7, grey);
        img.Ellipse(x + 19, y + 21, 6, 5, darkGrey);
        if (f == 0) {
            img.Line(x + 30, y + 18, x + 31, y + 6, 1, grey);
            img.Disc(x + 32, y + 5, 3, grey);
            img.Line(x + 34, y + 5, x + 42, y + 6, 0, bill);
        } else {
            img.Line(x + 30, y + 18, x + 36, y + 14 + f * 6, 1, grey);
            img.Disc(x + 37, y + 14 + f * 6, 3, grey);
            img.Line(x + 39, y + 15 + f * 6, x + 46, y + 17 + f * 7, 0, bill);
        }
    }
    const Rgba frog { 90, 160, 60, 255 }, belly { 190, 210, 120, 255 }, splash { 200, 225, 245, 255 };
    static const int kRise[6] = { 36, 30, 22, 14, 24, 34 };
    for (int f = 0; f < 6; ++f) {
        const int x = f * 48 + 24, y = 80 + kRise[f];
        if (f == 0 || f == 5) {
            img.Ellipse(x, 80 + 36, 12, 3, splash);
            continue;
        }
        img.Ellipse(x, y, 8, 6, frog);
        img.Ellipse(x, y + 2, 5, 3, belly);
        img.Disc(x - 4, y - 6, 2, frog);
        img.Disc(x + 4, y - 6, 2, frog);
        img.Set(x - 4, y - 7, { 20, 20, 20, 255 });
        img.Set(x + 4, y - 7, { 20, 20, 20, 255 });
        if (f == 3) {
            img.Line(x - 7, y + 4, x - 13, y + 10, 1, frog);
            img.Line(x + 7, y + 4, x + 13, y + 10, 1, frog);
        }
    }
    return img;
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
        Picture pictures[4] = { Bk1(), Bk2(), Bk3(), Bk4() };
        for (int k = 0; k < 4; ++k)
            ok = Write(dir, "bk" + std::to_string(k + 1), pictures[k], kSkyHeights[k]) && ok;
    }
    ok = canvas::WritePng(dir + "bk01_sky.png", Sky(kSkyHeights[0], { 90, 150, 230, 255 }, { 190, 220, 245, 255 }, { 252, 252, 255, 255 }, 14, 1)) && ok;
    ok = canvas::WritePng(dir + "bk02_sky.png", Sky(kSkyHeights[1], { 130, 160, 210, 255 }, { 245, 215, 170, 255 }, { 250, 235, 215, 255 }, 9, 2)) && ok;
    ok = canvas::WritePng(dir + "bk03_sky.png", Sky(kSkyHeights[2], { 80, 140, 220, 255 }, { 180, 215, 240, 255 }, { 245, 248, 255, 255 }, 11, 3)) && ok;
    ok = canvas::WritePng(dir + "bk04_sky.png", Sky(kSkyHeights[3], { 110, 140, 210, 255 }, { 235, 200, 200, 255 }, { 250, 230, 235, 255 }, 10, 4)) && ok;
    ok = canvas::WritePng(dir + "bk01_water.png", Water(64, 128, { 70, 130, 190, 255 }, 1)) && ok;
    ok = canvas::WritePng(dir + "bk03_river.png", Water(64, 128, { 60, 120, 180, 255 }, 2)) && ok;
    ok = canvas::WritePng(dir + "bk03_pond.png", Water(256, 64, { 55, 110, 165, 255 }, 3)) && ok;
    ok = canvas::WritePng(dir + "bk04_water.png", Water(64, 128, { 65, 125, 185, 255 }, 4)) && ok;
    ok = canvas::WritePng(dir + "bk_birds.png", Birds()) && ok;
    ok = canvas::WritePng(dir + "bk03_whell.png", WaterWheel()) && ok;
    ok = canvas::WritePng(dir + "bk03_animals.png", Animals()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_background_art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
