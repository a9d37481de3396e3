// Writes the stand-in level pictures into the folder given on the command line:
// four 1024 x 768 backgrounds (sky, hills and a fence in the colours of each kind). Integer arithmetic only, so every run writes the same bytes.
#include "Canvas.h"
#include "CanvasJpeg.h"

#include <cstdio>
#include <string>

using canvas::Image;
using canvas::Rgba;

namespace {

struct Palette {
    Rgba skyTop, skyBottom, hillFar, hillNear, ground;
};

const Palette kPalettes[4] = {
    { { 96, 150, 220, 255 }, { 200, 225, 245, 255 }, { 120, 170, 100, 255 }, { 80, 140, 60, 255 }, { 120, 90, 55, 255 } },
    { { 230, 140, 90, 255 }, { 250, 215, 160, 255 }, { 170, 150, 90, 255 }, { 130, 120, 60, 255 }, { 110, 80, 50, 255 } },
    { { 40, 60, 120, 255 }, { 120, 130, 190, 255 }, { 70, 100, 110, 255 }, { 50, 80, 80, 255 }, { 80, 70, 60, 255 } },
    // The fourth kind: a pale winter sky over grey-green hills.
    { { 150, 170, 200, 255 }, { 225, 232, 240, 255 }, { 140, 160, 150, 255 }, { 105, 125, 115, 255 }, { 95, 85, 80, 255 } },
};

std::uint8_t Mix(int a, int b, int num, int den)
{
    return std::uint8_t(a + (b - a) * num / den);
}

Rgba Mix(Rgba a, Rgba b, int num, int den)
{
    return { Mix(a.r, b.r, num, den), Mix(a.g, b.g, num, den), Mix(a.b, b.b, num, den), 255 };
}

// A hill line: a sum of two triangle waves, so no floating point is needed.
int HillHeight(int x, int period, int amplitude, int phase)
{
    const int t = (x + phase) % period;
    const int tri = t < period / 2 ? t : period - t;
    return amplitude * tri / (period / 2);
}

Image Background(const Palette& p, int kind)
{
    Image img(1024, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            img.At(x, y) = Mix(p.skyTop, p.skyBottom, y, 767);
    for (int x = 0; x < 1024; ++x) {
        const int far = 300 - HillHeight(x, 360, 70, kind * 90) - HillHeight(x, 140, 20, 30);
        const int near = 420 - HillHeight(x, 520, 90, 200 + kind * 60);
        for (int y = far; y < 768; ++y)
            img.Set(x, y, p.hillFar);
        for (int y = near; y < 768; ++y)
            img.Set(x, y, Mix(p.hillNear, p.ground, y - near, 768 - near));
    }
    // A fence along the lower floor.
    const Rgba wood { 150, 110, 70, 255 };
    for (int x = 8; x < 1024; x += 48)
        img.Fill(x, 440, x + 10, 520, wood);
    img.Fill(0, 456, 1024, 464, wood);
    img.Fill(0, 488, 1024, 496, wood);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_level_art OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    for (int kind = 0; kind < 4; ++kind)
        ok = canvas::WriteJpeg(dir + "standin_bk" + std::to_string(kind + 1) + ".jpg", Background(kPalettes[kind], kind), 90)
            && ok;
    if (!ok) {
        std::fprintf(stderr, "make_level_art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
