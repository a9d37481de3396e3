// Writes the animation demonstration's images into the folder given on the command line.
// Shapes come from integer tests and a few fixed sine tables, so every run writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Canvas.h"
#include "PixelText.h"

namespace {


using canvas::Image;
using canvas::Rgba;
using canvas::WritePng;

// A thick segment from (x0, y0) to (x1, y1).
void Line(Image& img, int x0, int y0, int x1, int y1, int r, Rgba c)
{
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
    for (int i = 0; i <= steps; ++i)
        img.Disc(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, r, c);
}


constexpr Rgba kWhite { 255, 255, 255, 255 };
constexpr Rgba kBlack { 20, 20, 30, 255 };

// Sine in thousandths for whole degrees, rounded, so nothing depends on the libm's last bit.
int Sin1000(int degrees)
{
    degrees = ((degrees % 360) + 360) % 360;
    return int(std::lround(std::sin(degrees * 3.14159265358979 / 180.0) * 1000.0));
}
int Cos1000(int degrees) { return Sin1000(degrees + 90); }

// 256 x 128. Top row: four 64 x 64 frames of a dot circling a ring (the looping grid).
// Bottom row: four frames of a bar filling up (the one-shot list).
Image MakeSheet()
{
    Image img(256, 128);
    for (int f = 0; f < 4; ++f) {
        const int ox = f * 64;
        img.Fill(ox + 2, 2, ox + 62, 62, Rgba { 40, 60, 110, 255 });
        for (int a = 0; a < 360; a += 3)
            img.Disc(ox + 32 + 22 * Cos1000(a) / 1000, 32 + 22 * Sin1000(a) / 1000, 1, Rgba { 200, 200, 230, 255 });
        const int a = f * 90;
        img.Disc(ox + 32 + 22 * Cos1000(a) / 1000, 32 + 22 * Sin1000(a) / 1000, 8, Rgba { 250, 180, 40, 255 });
        img.Fill(ox + 2, 66, ox + 62, 126, Rgba { 60, 40, 40, 255 });
        img.Fill(ox + 10, 126 - 14 * (f + 1), ox + 54, 122, Rgba { 90, 220, 90, 255 });
        img.Fill(ox + 28 + 0 * f, 70, ox + 36, 70 + 4 * (f + 1), kWhite);
    }
    return img;
}

// 128 x 32 water, seamless left to right so scrolled texture coordinates wrap cleanly.
Image MakeWater()
{
    Image img(128, 32);
    for (int x = 0; x < 128; ++x) {
        const int crest = 12 + 5 * Sin1000(x * 360 / 128) / 1000 + 2 * Sin1000(x * 3 * 360 / 128) / 1000;
        for (int y = 0; y < 32; ++y) {
            Rgba c { 30, 90, 170, 255 };
            if (y < crest)
                c = Rgba { 120, 190, 240, 255 };
            else if (y < crest + 2)
                c = kWhite;
            else
                c.b = std::uint8_t(170 + (y - crest) * 2);
            img.At(x, y) = c;
        }
    }
    return img;
}

// 128 x 64: the farm's banner, terracotta and cream stripes with a green seed in the middle,
// so the wave shows in the stripes.
Image MakeFlag()
{
    Image img(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            img.At(x, y) = ((y / 8) % 2 == 0) ? Rgba { 196, 98, 45, 255 } : Rgba { 240, 228, 196, 255 };
    img.Disc(64, 32, 14, Rgba { 70, 140, 60, 255 });
    img.Disc(64, 32, 6, Rgba { 240, 228, 196, 255 });
    return img;
}

// 64 x 96: a fat arrow pointing down, in one of two colours, with a dark rim.
Image MakeHint(Rgba fill)
{
    Image img(64, 96);
    auto inside = [](int x, int y) {
        const bool shaft = x >= 20 && x < 44 && y >= 4 && y < 56;
        const bool head = y >= 50 && y < 92 && std::abs(x - 32) < (92 - y) * 30 / 42;
        return shaft || head;
    };
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 64; ++x) {
            if (!inside(x, y))
                continue;
            const bool rim = !inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2);
            img.At(x, y) = rim ? kBlack : fill;
        }
    return img;
}

// 128 x 128 dial: four coloured quadrants and a pointer, so a turn of its coordinates shows.
Image MakeDial()
{
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int dx = x - 64, dy = y - 64;
            Rgba c;
            if (dx >= 0 && dy < 0)
                c = Rgba { 230, 80, 60, 255 };
            else if (dx >= 0)
                c = Rgba { 80, 200, 90, 255 };
            else if (dy >= 0)
                c = Rgba { 70, 110, 220, 255 };
            else
                c = Rgba { 240, 210, 70, 255 };
            img.At(x, y) = c;
        }
    Line(img, 64, 64, 64, 8, 4, kBlack);
    img.Disc(64, 64, 8, kWhite);
    return img;
}

// 128 x 64 atlas of the figure's parts:
//   torso (0, 0, 32, 48), head (32, 0, 64, 32),
//   arm frames (64, 0, 76, 36) open and (76, 0, 88, 36) holding a ball,
//   leg (96, 0, 110, 40), far arm (112, 0, 124, 36).
Image MakeFigure()
{
    Image img(128, 64);
    const Rgba shirt { 60, 120, 200, 255 }, skin { 240, 200, 160, 255 }, trousers { 80, 60, 40, 255 };
    img.Fill(2, 2, 30, 46, shirt);
    img.Fill(2, 40, 30, 46, kBlack); // belt
    img.Disc(48, 16, 14, skin);
    img.Disc(43, 13, 2, kBlack);
    img.Disc(53, 13, 2, kBlack);
    img.Fill(42, 22, 55, 24, Rgba { 180, 60, 60, 255 });
    img.Fill(36, 0, 60, 5, Rgba { 120, 70, 20, 255 }); // hair
    for (int f = 0; f < 2; ++f) {
        const int ox = 64 + 12 * f;
        img.Fill(ox + 1, 0, ox + 11, 28, kBlack); // outlined, so it shows over the torso
        img.Fill(ox + 3, 0, ox + 9, 27, Rgba { 100, 160, 235, 255 });
        img.Disc(ox + 6, 31, 4, skin);
        if (f == 1)
            img.Disc(ox + 6, 32, 5, Rgba { 240, 60, 60, 255 });
    }
    img.Fill(98, 0, 108, 34, trousers);
    img.Fill(96, 34, 110, 40, kBlack); // shoe
    img.Fill(114, 0, 122, 28, Rgba { 40, 90, 160, 255 });
    img.Disc(118, 31, 4, Rgba { 210, 170, 130, 255 });
    return img;
}

// 192 x 64. Top row: six 32 x 32 frames of a butterfly beating its wings (looping).
// Bottom row: five frames of a flower opening (played once at a time).
Image MakeDecor()
{
    Image img(192, 64);
    const int spans[6] = { 14, 11, 7, 3, 7, 11 };
    for (int f = 0; f < 6; ++f) {
        const int ox = f * 32;
        const int w = spans[f];
        img.Fill(ox + 15, 8, ox + 17, 26, kBlack);
        for (int y = 8; y < 26; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba wing = y < 17 ? Rgba { 250, 140, 30, 255 } : Rgba { 220, 80, 160, 255 };
                img.Set(ox + 14 - x, y, wing);
                img.Set(ox + 17 + x, y, wing);
            }
    }
    for (int f = 0; f < 5; ++f) {
        const int ox = f * 32;
        img.Fill(ox + 15, 48, ox + 17, 64, Rgba { 40, 140, 40, 255 });
        const int r = 3 + 2 * f;
        for (int p = 0; p < 5; ++p) {
            const int a = p * 72 + f * 9;
            img.Disc(ox + 16 + r * Cos1000(a) / 1000, 44 + r * Sin1000(a) / 1000, 2 + f / 2, Rgba { 250, 250, 120, 255 });
        }
        img.Disc(ox + 16, 44, 2 + f / 3, Rgba { 200, 100, 20, 255 });
    }
    return img;
}


void Text(Image& img, int x, int y, const char* text, int scale, Rgba ink)
{
    canvas::DrawPixelText(img, x, y, text, scale, ink);
}

// 512 x 64: the keys of the demonstration, as the page shows them.
Image MakeKeys()
{
    Image img(512, 64);
    const Rgba ink { 235, 235, 210, 255 };
    Text(img, 2, 2, "TAB: NEXT PAGE", 2, ink);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-anim-images OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const bool ok = WritePng(dir + "anim_sheet.png", MakeSheet()) && WritePng(dir + "anim_water.png", MakeWater())
        && WritePng(dir + "anim_flag.png", MakeFlag())
        && WritePng(dir + "anim_hint0.png", MakeHint(Rgba { 250, 210, 40, 255 }))
        && WritePng(dir + "anim_hint1.png", MakeHint(Rgba { 90, 220, 120, 255 }))
        && WritePng(dir + "anim_dial.png", MakeDial()) && WritePng(dir + "anim_figure.png", MakeFigure())
        && WritePng(dir + "anim_decor.png", MakeDecor()) && WritePng(dir + "anim_keys.png", MakeKeys());
    if (!ok) {
        std::fprintf(stderr, "make-anim-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
