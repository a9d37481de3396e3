// Writes the pictures of the levels built in code into the folder given on the command line:
// three 1024 x 768 backgrounds (sky, hills and a fence in the colours of each kind), the stall
// and the store (RGBA, transparent around them) and the HUD bar. Integer arithmetic only, so
// every run writes the same bytes.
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

const Palette kPalettes[3] = {
    { { 96, 150, 220, 255 }, { 200, 225, 245, 255 }, { 120, 170, 100, 255 }, { 80, 140, 60, 255 }, { 120, 90, 55, 255 } },
    { { 230, 140, 90, 255 }, { 250, 215, 160, 255 }, { 170, 150, 90, 255 }, { 130, 120, 60, 255 }, { 110, 80, 50, 255 } },
    { { 40, 60, 120, 255 }, { 120, 130, 190, 255 }, { 70, 100, 110, 255 }, { 50, 80, 80, 255 }, { 80, 70, 60, 255 } },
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

Image Stall()
{
    Image img(128, 96);
    const Rgba red { 200, 50, 40, 255 }, white { 245, 240, 230, 255 }, wood { 140, 95, 55, 255 },
        dark { 90, 60, 35, 255 };
    // Striped awning over two posts and a counter.
    for (int x = 0; x < 128; ++x)
        img.Fill(x, 0, x + 1, 24 + (x % 16 < 8 ? 4 : 0), (x / 16) % 2 == 0 ? red : white);
    img.Fill(8, 24, 16, 96, wood);
    img.Fill(112, 24, 120, 96, wood);
    img.Fill(0, 60, 128, 96, wood);
    img.Outline(0, 60, 128, 96, 3, dark);
    // Goods on the counter.
    img.Disc(36, 54, 8, { 240, 130, 30, 255 });
    img.Disc(60, 54, 8, { 220, 40, 40, 255 });
    img.Disc(84, 54, 8, { 240, 130, 30, 255 });
    return img;
}

Image Store()
{
    Image img(128, 144);
    const Rgba wall { 170, 60, 50, 255 }, roof { 90, 70, 60, 255 }, trim { 240, 235, 220, 255 },
        door { 110, 70, 40, 255 };
    // A barn: a gable roof over a wall with a big door.
    for (int y = 0; y < 48; ++y) {
        const int half = y * 64 / 48;
        img.Fill(64 - half, y, 64 + half, y + 1, roof);
    }
    img.Fill(8, 48, 120, 144, wall);
    img.Outline(8, 48, 120, 144, 4, trim);
    img.Fill(40, 84, 88, 144, door);
    img.Outline(40, 84, 88, 144, 3, trim);
    for (int i = 0; i < 48; ++i) {
        img.Set(40 + i, 84 + i * 60 / 48, trim);
        img.Set(87 - i, 84 + i * 60 / 48, trim);
    }
    return img;
}

Image HudBar()
{
    Image img(420, 93);
    const Rgba face { 70, 50, 35, 230 }, edge { 200, 170, 110, 255 };
    img.Fill(0, 0, 420, 93, face);
    img.Outline(0, 0, 420, 93, 3, edge);
    img.Fill(3, 30, 417, 32, edge);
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
    for (int kind = 0; kind < 3; ++kind)
        ok = canvas::WriteJpeg(dir + "standin_bk" + std::to_string(kind + 1) + ".jpg", Background(kPalettes[kind], kind), 90)
            && ok;
    ok = canvas::WritePng(dir + "standin_stall.png", Stall()) && ok;
    ok = canvas::WritePng(dir + "standin_store.png", Store()) && ok;
    ok = canvas::WritePng(dir + "hud_standin.png", HudBar()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_level_art: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
