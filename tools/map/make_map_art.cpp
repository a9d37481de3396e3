// Draws every picture of the world map: the valley with its road of stepping stones, the sky,
// the water, the level buttons and their selections, the scenery items, the mill's sails, the
// water wheel, the animals and the butterflies.
#include "Canvas.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using canvas::Image;
using canvas::Rgba;

namespace {

constexpr int kStones = 67;

// Top-left of level button i; map.lua lays its buttons with the same rule.
void StonePos(int i, int& x, int& y)
{
    const int row = i / 10;
    int col = i % 10;
    if (row % 2 == 1)
        col = 9 - col;
    x = 50 + col * 78;
    y = 680 - row * 92;
}

// A pseudo-random value from a position, the same on every run.
unsigned Hash(int x, int y)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

Rgba Shade(Rgba c, int amount)
{
    auto ch = [amount](int v) { v += amount; return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return { ch(c.r), ch(c.g), ch(c.b), c.a };
}

bool InQuad(float px, float py, const float q[4][2])
{
    // Corners in order around the quad; inside when on one side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const float* a = q[i];
        const float* b = q[(i + 1) % 4];
        const float cross = (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0) {
            if (sign != 0 && s != sign)
                return false;
            sign = s;
        }
    }
    return true;
}

// The river strips as Map lays them: rows of {left x, y, right x, y}.
struct Strip {
    int rows;
    float p[7][4];
};
const Strip kRivers[4] = {
    { 4, { { 879, 295, 881, 340 }, { 933, 301, 911, 341 }, { 999, 349, 917, 348 }, { 989, 432, 875, 392 } } },
    { 4, { { 875, 392, 989, 432 }, { 760, 420, 800, 470 }, { 640, 440, 660, 500 }, { 520, 470, 530, 520 } } },
    { 4, { { 520, 470, 530, 520 }, { 420, 480, 430, 520 }, { 410, 430, 410, 490 }, { 408, 410, 408, 480 } } },
    { 3, { { 140, 496, 300, 496 }, { 130, 600, 290, 610 }, { 120, 768, 280, 768 } } },
};

bool InWater(int x, int y)
{
    if (x >= 48 && x < 408 && y >= 402 && y < 496)
        return true;
    for (const Strip& s : kRivers)
        for (int r = 0; r + 1 < s.rows; ++r) {
            const float q[4][2] = { { s.p[r][0], s.p[r][1] }, { s.p[r][2], s.p[r][3] },
                                    { s.p[r + 1][2], s.p[r + 1][3] }, { s.p[r + 1][0], s.p[r + 1][1] } };
            if (InQuad(float(x) + 0.5f, float(y) + 0.5f, q))
                return true;
        }
    return false;
}

Image Background()
{
    Image img(1024, 768);
    const Rgba fields[4] = { { 118, 168, 70, 255 }, { 150, 180, 80, 255 }, { 196, 180, 96, 255 }, { 98, 150, 64, 255 } };
    for (int y = 110; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            // Fields in a skewed grid, hedges between them.
            const int fx = (x + y / 3) / 128, fy = y / 96;
            const int hx = (x + y / 3) % 128, hy = y % 96;
            Rgba c = fields[(fx * 7 + fy * 3) % 4];
            if (hx < 4 || hy < 4)
                c = { 52, 96, 40, 255 };
            c = Shade(c, int(Hash(x, y) % 13) - 6);
            img.Set(x, y, c);
        }
    // The hill at the top of the valley, under the sky.
    for (int y = 90; y < 200; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int top = 110 - int(60 * std::exp(-((x - 350) * (x - 350)) / 40000.0));
            if (y >= top && y < 200 && (y < 140 || img.At(x, y).a == 0))
                img.Set(x, y, Shade({ 108, 150, 74, 255 }, int(Hash(x, y) % 9) - 4));
        }
    // The road through the stones, then the stones; what they cover stays dry.
    const std::vector<canvas::Rgba> before = img.pixels;
    for (int i = 0; i + 1 < kStones; ++i) {
        int x0, y0, x1, y1;
        StonePos(i, x0, y0);
        StonePos(i + 1, x1, y1);
        img.Line(x0 + 18, y0 + 34, x1 + 18, y1 + 34, 7, { 168, 132, 86, 255 });
    }
    for (int i = 0; i < kStones; ++i) {
        int x, y;
        StonePos(i, x, y);
        img.Ellipse(x + 18, y + 36, 17, 9, { 122, 118, 110, 255 });
        img.Ellipse(x + 18, y + 34, 15, 7, { 160, 156, 146, 255 });
    }
    std::vector<bool> dry(img.pixels.size());
    for (std::size_t i = 0; i < dry.size(); ++i) {
        const canvas::Rgba a = before[i], b = img.pixels[i];
        dry[i] = a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
    // Sky and water stay open: the sky, rivers and pond are drawn beneath. The road and its
    // stones cross the water as a causeway.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (dry[std::size_t(y) * 1024 + x])
                continue;
            else if (InWater(x, y))
                img.At(x, y) = {};
            else if (img.At(x, y).a != 0 && InWater(x - 2, y) != InWater(x + 2, y))
                img.At(x, y) = { 92, 80, 56, 255 };
    return img;
}

Image Sky()
{
    Image img(2048, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 2048; ++x)
            img.At(x, y) = { std::uint8_t(110 + y / 4), std::uint8_t(160 + y / 5), 235, 255 };
    for (int k = 0; k < 12; ++k) {
        const int cx = int(Hash(k, 1) % 1024), cy = 20 + int(Hash(k, 2) % 70);
        for (int copy = 0; copy < 2; ++copy)
            for (int p = 0; p < 5; ++p)
                img.Ellipse(cx + copy * 1024 + p * 18 - 36, cy + (p % 2) * 6, 26, 14, { 248, 250, 255, 255 });
    }
    return img;
}

Image Water(int w, int h, Rgba base)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int wave = int(12 * std::sin((x + 2.0 * y) * 6.2831853 / double(w))) ;
            img.At(x, y) = Shade(base, wave + int(Hash(x, y) % 7));
        }
    return img;
}

void Padlock(Image& img, int x, int y)
{
    img.Fill(x + 11, y + 16, x + 25, y + 28, { 200, 170, 60, 255 });
    img.Outline(x + 13, y + 8, x + 23, y + 18, 2, { 120, 120, 120, 255 });
}

void Cup(Image& img, int x, int y, Rgba c)
{
    img.Fill(x + 10, y + 8, x + 26, y + 20, c);
    img.Fill(x + 16, y + 20, x + 20, y + 26, Shade(c, -30));
    img.Fill(x + 12, y + 26, x + 24, y + 29, Shade(c, -50));
    img.Disc(x + 9, y + 12, 3, Shade(c, -20));
    img.Disc(x + 27, y + 12, 3, Shade(c, -20));
}

Image ButtonIcons()
{
    Image img(6 * 36, 3 * 48);
    const Rgba stones[3] = { { 150, 146, 136, 255 }, { 170, 150, 120, 255 }, { 136, 146, 160, 255 } };
    for (int type = 0; type < 3; ++type)
        for (int f = 0; f < 6; ++f) {
            const int x = f * 36, y = type * 48;
            img.Ellipse(x + 18, y + 36, 16, 8, stones[type]);
            switch (f) {
            case 0: Padlock(img, x, y); break;
            case 1:
                img.Fill(x + 17, y + 4, x + 20, y + 34, { 90, 60, 30, 255 });
                img.Fill(x + 20, y + 4, x + 32, y + 14, { 230, 40, 40, 255 });
                break;
            case 2: Cup(img, x, y, { 190, 110, 60, 255 }); break;
            case 3: Cup(img, x, y, { 240, 200, 50, 255 }); break;
            case 4: Cup(img, x, y, { 200, 205, 215, 255 }); break;
            default:
                img.Fill(x + 16, y + 12, x + 20, y + 32, { 120, 80, 40, 255 });
                img.Fill(x + 9, y + 8, x + 27, y + 15, { 110, 110, 120, 255 });
                break;
            }
        }
    return img;
}

Image Selections()
{
    Image img(72, 48);
    for (int s = 0; s < 2; ++s) {
        const Rgba c = s == 0 ? Rgba { 255, 255, 200, 200 } : Rgba { 255, 230, 90, 220 };
        for (int a = 0; a < 360; ++a) {
            const double t = a * 3.14159265 / 180;
            for (int w = 0; w < 2; ++w)
                img.Set(s * 36 + 18 + int((17 - w) * std::cos(t)), 26 + int((21 - w) * std::sin(t)), c);
        }
    }
    return img;
}

void House(Image& img, int x, int y, Rgba wall, Rgba roof)
{
    img.Fill(x + 20, y + 46, x + 76, y + 86, wall);
    for (int r = 0; r < 30; ++r)
        img.Fill(x + 48 - r - 6, y + 18 + r, x + 48 + r + 6, y + 19 + r, roof);
    img.Fill(x + 42, y + 64, x + 54, y + 86, { 90, 60, 36, 255 });
}

void Tree(Image& img, int cx, int cy, Rgba leaves)
{
    img.Fill(cx - 3, cy, cx + 3, cy + 22, { 100, 70, 40, 255 });
    img.Disc(cx, cy - 4, 14, leaves);
    img.Disc(cx - 8, cy + 2, 9, Shade(leaves, -20));
}

Image Items()
{
    Image img(10 * 96, 3 * 96);
    for (int i = 0; i < 30; ++i) {
        const int x = (i % 10) * 96, y = (i / 10) * 96;
        switch (i) {
        case 0: case 3: case 9: case 13: case 19: case 23:
            House(img, x, y, { 236, 224, 196, 255 }, { 170, 70, 50, 255 }); break;
        case 1: case 14: case 24:
            House(img, x, y, { 170, 50, 40, 255 }, { 90, 80, 70, 255 }); break; // barns
        case 2: case 12: case 22:
            for (int k = 0; k < 5; ++k) img.Fill(x + 8 + k * 18, y + 50, x + 13 + k * 18, y + 84, { 180, 140, 90, 255 });
            img.Fill(x + 6, y + 58, x + 90, y + 62, { 160, 120, 80, 255 });
            img.Fill(x + 6, y + 72, x + 90, y + 76, { 160, 120, 80, 255 });
            break;                                                              // fences
        case 4: case 15: case 25:
            Tree(img, x + 26, y + 50, { 70, 140, 50, 255 }); Tree(img, x + 66, y + 56, { 80, 150, 56, 255 });
            img.Disc(x + 22, y + 46, 3, { 220, 40, 40, 255 }); img.Disc(x + 70, y + 52, 3, { 220, 40, 40, 255 });
            break;                                                              // orchard
        case 5: case 16: case 26:
            for (int k = 0; k < 3; ++k) {
                img.Ellipse(x + 20 + k * 28, y + 70, 11, 14, { 220, 180, 70, 255 });
                img.Fill(x + 10 + k * 28, y + 64, x + 30 + k * 28, y + 66, { 160, 120, 40, 255 });
            }
            break;                                                              // beehives
        case 6: case 17:
            for (int k = 0; k < 80; ++k) img.Fill(x + 8 + k, y + 60 - int(14 * std::sin(k * 3.14159 / 80)), x + 9 + k, y + 70 - int(14 * std::sin(k * 3.14159 / 80)), { 150, 120, 90, 255 });
            break;                                                              // bridge
        case 7: case 18: case 27:
            img.Ellipse(x + 30, y + 70, 20, 16, { 230, 200, 90, 255 }); img.Ellipse(x + 66, y + 74, 18, 13, { 220, 190, 80, 255 });
            break;                                                              // haystacks
        case 8:
            img.Fill(x + 34, y + 20, x + 62, y + 90, { 200, 190, 170, 255 });
            for (int r = 0; r < 16; ++r) img.Fill(x + 48 - r, y + 4 + r, x + 48 + r, y + 5 + r, { 120, 70, 50, 255 });
            break;                                                              // windmill
        case 10:
            House(img, x, y, { 200, 190, 160, 255 }, { 80, 90, 110, 255 }); break; // mill house
        case 11:
            img.Fill(x + 4, y + 56, x + 92, y + 74, { 130, 130, 130, 255 });
            for (int k = 0; k < 8; ++k) img.Fill(x + 6 + k * 11, y + 74, x + 12 + k * 11, y + 90, { 120, 170, 230, 200 });
            break;                                                              // weir
        case 20: case 21:
            Tree(img, x + 48, y + 50, { 60, 120, 60, 255 }); break;
        case 28:
            img.Fill(x + 4, y + 58, x + 92, y + 72, { 110, 76, 44, 255 });
            img.Disc(x + 8, y + 65, 9, { 130, 90, 50, 255 });
            img.Disc(x + 80, y + 50, 16, { 70, 130, 50, 255 });
            img.Disc(x + 66, y + 46, 12, { 60, 120, 44, 255 });
            break;                                                              // fallen tree
        default:
            img.Ellipse(x + 30, y + 74, 22, 14, { 120, 116, 108, 255 });
            img.Ellipse(x + 62, y + 72, 24, 16, { 140, 136, 126, 255 });
            img.Ellipse(x + 46, y + 56, 20, 14, { 128, 124, 116, 255 });
            break;                                                              // rock pile
        }
    }
    return img;
}

Image Sails()
{
    Image img(64, 64);
    for (int k = 0; k < 4; ++k) {
        const double a = k * 3.14159265 / 2 + 0.3;
        for (int r = 4; r < 30; ++r)
            for (int w = -4; w <= 4; ++w)
                img.Set(32 + int(r * std::cos(a) - w * std::sin(a)), 32 + int(r * std::sin(a) + w * std::cos(a)),
                        w == 0 ? Rgba { 110, 80, 50, 255 } : Rgba { 236, 230, 214, 255 });
    }
    img.Disc(32, 32, 4, { 90, 60, 40, 255 });
    return img;
}

Image Wheel()
{
    Image img(64, 64);
    for (int a = 0; a < 720; ++a) {
        const double t = a * 3.14159265 / 360;
        for (int w = 0; w < 3; ++w)
            img.Set(32 + int((28 - w) * std::cos(t)), 32 + int((28 - w) * std::sin(t)), { 120, 84, 50, 255 });
    }
    for (int k = 0; k < 8; ++k) {
        const double t = k * 3.14159265 / 4;
        for (int r = 0; r < 27; ++r)
            img.Set(32 + int(r * std::cos(t)), 32 + int(r * std::sin(t)), { 140, 100, 60, 255 });
    }
    return img;
}

// 4 frames of 48 x 32 per row: sheep, hen, dog; then the butterflies (4 frames of 64 x 64,
// three colours), drawn at a quarter to two fifths of that.
Image Animals()
{
    Image img(256, 288);
    for (int f = 0; f < 4; ++f) {
        const int x = f * 48, bob = f % 2;
        img.Ellipse(x + 22, 14 + bob, 14, 9, { 245, 245, 240, 255 });
        img.Ellipse(x + 38, 12, 6, 5, { 60, 60, 60, 255 });
        img.Fill(x + 12, 22, x + 15, 30, { 50, 50, 50, 255 });
        img.Fill(x + 28, 22, x + 31, 30, { 50, 50, 50, 255 });
        img.Ellipse(x + 22, 32 + 18, 9, 7, { 200, 120, 60, 255 });
        img.Ellipse(x + 30, 32 + 10 + (f == 2 ? 6 : 0), 4, 4, { 210, 130, 70, 255 });
        img.Set(x + 33, 32 + 10 + (f == 2 ? 6 : 0), { 240, 200, 40, 255 });
        img.Ellipse(x + 22, 64 + 16, 13, 6, { 150, 110, 70, 255 });
        img.Ellipse(x + 36, 64 + 11, 6, 5, { 130, 90, 60, 255 });
        img.Fill(x + 10 + f, 64 + 20, x + 13 + f, 64 + 29, { 110, 80, 50, 255 });
        img.Fill(x + 30 - f, 64 + 20, x + 33 - f, 64 + 29, { 110, 80, 50, 255 });
    }
    const Rgba wings[3] = { { 250, 190, 60, 255 }, { 120, 170, 250, 255 }, { 240, 120, 200, 255 } };
    for (int b = 0; b < 3; ++b)
        for (int f = 0; f < 4; ++f) {
            const int x = f * 64, y = 96 + b * 64, span = 8 + (f < 2 ? f : 3 - f) * 8;
            img.Ellipse(x + 32 - span / 2 - 6, y + 28, span / 2 + 4, 16, wings[b]);
            img.Ellipse(x + 32 + span / 2 + 6, y + 28, span / 2 + 4, 16, wings[b]);
            img.Fill(x + 30, y + 16, x + 34, y + 48, { 50, 40, 30, 255 });
        }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-map-art <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = true;
    ok &= canvas::WritePng(out + "/map_background.png", Background());
    ok &= canvas::WritePng(out + "/map_sky.png", Sky());
    ok &= canvas::WritePng(out + "/map_river.png", Water(64, 64, { 70, 130, 200, 255 }));
    ok &= canvas::WritePng(out + "/map_pond.png", Water(128, 64, { 60, 120, 190, 255 }));
    ok &= canvas::WritePng(out + "/map_buttons.png", ButtonIcons());
    ok &= canvas::WritePng(out + "/map_selection.png", Selections());
    ok &= canvas::WritePng(out + "/map_items.png", Items());
    ok &= canvas::WritePng(out + "/mill01.png", Sails());
    ok &= canvas::WritePng(out + "/map_whell.png", Wheel());
    ok &= canvas::WritePng(out + "/map_animals.png", Animals());
    return ok ? 0 : 1;
}
