// Writes the start-up's demo pictures into the folder given on the command line: the logos,
// the border pair, the cursor and the loading screens' pictures. Integer formulas only, so
// every run writes the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CanvasJpeg.h"

namespace {


using canvas::Image;
using canvas::Rgba;

std::string gFolder;
bool gOk = true;

void SavePng(const std::string& name, const Image& image)
{
    const std::string path = gFolder + "/" + name;
    if (!canvas::WritePng(path, image)) {
        std::fprintf(stderr, "make-startup-images: cannot write %s\n", path.c_str());
        gOk = false;
    }
}

void WriteJpeg(const std::string& name, const Image& image)
{
    const std::string path = gFolder + "/" + name;
    if (!canvas::WriteJpeg(path, image, 90)) {
        std::fprintf(stderr, "make-startup-images: cannot write %s\n", path.c_str());
        gOk = false;
    }
}

// A 5 x 7 block font for the captions: upper-case letters, digits and a few signs.
const char* Glyph(char c)
{
    switch (c) {
    case 'A': return " ### #   ##   #######   ##   ##   #";
    case 'B': return "#### #   ##   ##### #   ##   ##### ";
    case 'C': return " ### #   ##    #    #    #   # ### ";
    case 'D': return "#### #   ##   ##   ##   ##   ##### ";
    case 'E': return "######    #    #### #    #    #####";
    case 'G': return " ### #   ##    # ####   ##   # ### ";
    case 'H': return "#   ##   ##   #######   ##   ##   #";
    case 'I': return " ###   #    #    #    #    #   ### ";
    case 'K': return "#   ##  # # #  ##   # #  #  # #   #";
    case 'L': return "#    #    #    #    #    #    #####";
    case 'M': return "#   ### ### # ##   ##   ##   ##   #";
    case 'N': return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O': return " ### #   ##   ##   ##   ##   # ### ";
    case 'P': return "#### #   ##   ##### #    #    #    ";
    case 'R': return "#### #   ##   ##### # #  #  # #   #";
    case 'S': return " ####    #     ###     #    #####  ";
    case 'T': return "#####  #    #    #    #    #    #  ";
    case 'U': return "#   ##   ##   ##   ##   ##   # ### ";
    case 'V': return "#   ##   ##   ##   ##   # # #   #  ";
    case 'W': return "#   ##   ##   ##   ## # ### ###   #";
    case 'Y': return "#   ##   # # #   #    #    #    #  ";
    case '1': return "  #   ##    #    #    #    #   ### ";
    case '2': return " ### #   #    #   #   #   #   #####";
    case '3': return " ### #   #    #  ##     ##   # ### ";
    case '4': return "   #   ##  # # #  # #####   #    # ";
    default: return "                                   ";
    }
}

void DrawText(Image& img, const char* text, int x, int y, int scale, Rgba colour)
{
    for (const char* p = text; *p != '\0'; ++p, x += 6 * scale) {
        const char* g = Glyph(*p);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g[row * 5 + col] == '#')
                    img.Fill(x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale, colour);
    }
}

int TextWidth(const char* text, int scale) { return int(std::strlen(text)) * 6 * scale - scale; }

Rgba Mix(Rgba a, Rgba b, int t, int range)
{
    auto m = [&](int x, int y) { return std::uint8_t(x + (y - x) * t / range); };
    return { m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a) };
}

void VerticalGradient(Image& img, Rgba top, Rgba bottom)
{
    for (int y = 0; y < img.height; ++y) {
        const Rgba c = Mix(top, bottom, y, img.height - 1);
        for (int x = 0; x < img.width; ++x)
            img.At(x, y) = c;
    }
}

// Logo n: its own colour scheme, a ring of dots and its number, so each is recognisable.
void MakeLogo(int n)
{
    static const Rgba kTop[4] = { { 20, 40, 90, 255 }, { 90, 30, 30, 255 }, { 20, 80, 40, 255 }, { 70, 50, 100, 255 } };
    static const Rgba kBottom[4] = { { 90, 150, 220, 255 }, { 240, 170, 60, 255 }, { 170, 220, 90, 255 }, { 220, 160, 230, 255 } };
    Image img(1024, 768);
    VerticalGradient(img, kTop[n - 1], kBottom[n - 1]);
    for (int i = 0; i < 24; ++i) {
        // Points on a circle from an integer table of sines (in 1/1000).
        static const int kSin[24] = { 0, 259, 500, 707, 866, 966, 1000, 966, 866, 707, 500, 259,
                                      0, -259, -500, -707, -866, -966, -1000, -966, -866, -707, -500, -259 };
        const int cx = 512 + 240 * kSin[(i + 6) % 24] / 1000;
        const int cy = 384 + 240 * kSin[i] / 1000;
        img.Disc(cx, cy, 10 + (i % 3) * 4, { 255, 255, 255, 255 });
    }
    const std::string label = "LOGO " + std::to_string(n);
    DrawText(img, label.c_str(), 512 - TextWidth(label.c_str(), 12) / 2, 384 - 42, 12, { 255, 255, 255, 255 });
    DrawText(img, "BRINDLEWICK", 512 - TextWidth("BRINDLEWICK", 4) / 2, 690, 4, { 255, 255, 255, 255 });
    WriteJpeg("logo" + std::to_string(n) + ".jpg", img);
}

// The border pair: hedges and fence posts, lighter towards the picture, so the mirrored copy
// on the other side is plain to see.
void MakeBorders()
{
    Image top(1024, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 1024; ++x) {
            const int leaf = ((x * 7 + y * 13) % 23) < 6 ? 30 : 0;
            top.At(x, y) = { std::uint8_t(30 + y), std::uint8_t(70 + y * 2 + leaf), std::uint8_t(30 + y / 2), 255 };
        }
    for (int x = 16; x < 1024; x += 64)
        top.Fill(x, 36, x + 10, 60, { 140, 100, 60, 255 });
    WriteJpeg("topborder.jpg", top);

    Image left(170, 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 170; ++x) {
            const int leaf = ((x * 11 + y * 5) % 19) < 5 ? 30 : 0;
            left.At(x, y) = { std::uint8_t(30 + x / 2), std::uint8_t(70 + x / 2 + leaf), std::uint8_t(30 + x / 4), 255 };
        }
    for (int y = 24; y < 768; y += 96)
        left.Fill(120, y, 170, y + 12, { 140, 100, 60, 255 });
    WriteJpeg("leftborder.jpg", left);
}

// A leaf-shaped pointer with its tip at the top-left corner (the hot spot 0, 0).
void MakeCursor()
{
    Image img(64, 64);
    for (int y = 0; y < 62; ++y)
        for (int x = 0; x < 62; ++x) {
            // Inside the wedge between the two edges from the tip, with a rounded end.
            const bool wedge = x * 2 >= y && y * 2 >= x && x + y < 80;
            if (!wedge)
                continue;
            const bool edge = x * 2 - y < 4 || y * 2 - x < 4 || x + y > 75;
            img.At(x, y) = edge ? Rgba { 40, 60, 20, 255 } : Rgba { 120, 200, 70, 235 };
        }
    SavePng("cursor.png", img);
}

void MakeMainLoad()
{
    Image bg(1024, 768);
    VerticalGradient(bg, { 30, 60, 110, 255 }, { 200, 170, 110, 255 });
    DrawText(bg, "LOADING", 512 - TextWidth("LOADING", 8) / 2, 520, 8, { 255, 255, 255, 255 });
    WriteJpeg("main_load_bg.jpg", bg);

    // 620 x 40: a green bar whose right-hand part is shown as it grows.
    Image bar(620, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 620; ++x) {
            const std::uint8_t shine = std::uint8_t(y < 20 ? 60 - y * 2 : 20);
            bar.At(x, y) = { std::uint8_t(40 + shine), std::uint8_t(170 + shine), std::uint8_t(50 + shine), 255 };
        }
    SavePng("main_load_bar.png", bar);

    // The frame around the bar: a border with a clear inside.
    Image panel(640, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 10 && x < 630 && y >= 10 && y < 50;
            panel.At(x, y) = inside ? Rgba { 0, 0, 0, 0 } : Rgba { 110, 70, 40, 255 };
        }
    SavePng("main_load_panel.png", panel);
}

void MakeFigure(const char* name, Rgba body, Rgba head, int w, int h)
{
    Image img(w, h);
    img.Fill(w / 4, h / 3, w * 3 / 4, h, body);
    img.Disc(w / 2, h / 5, w / 5, head);
    SavePng(name, img);
}

void MakeLevelLoad()
{
    Image bg(1024, 768);
    VerticalGradient(bg, { 110, 170, 230, 255 }, { 220, 235, 250, 255 });
    bg.Disc(850, 130, 60, { 255, 230, 120, 255 });
    WriteJpeg("level_load_bg.jpg", bg);

    Image far(1024, 120);
    for (int x = 0; x < 1024; x += 40)
        far.Fill(x, 20, x + 8, 120, { 150, 120, 80, 255 });
    far.Fill(0, 40, 1024, 50, { 150, 120, 80, 255 });
    SavePng("level_load_bgfence.png", far);

    Image fence(1024, 100);
    for (int x = 0; x < 1024; x += 60)
        fence.Fill(x, 0, x + 14, 100, { 180, 130, 70, 255 });
    fence.Fill(0, 30, 1024, 44, { 170, 120, 60, 255 });
    fence.Fill(0, 70, 1024, 84, { 170, 120, 60, 255 });
    SavePng("level_load_fence.png", fence);

    Image ground(1024, 140);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 1024; ++x)
            ground.At(x, y) = { std::uint8_t(90 + y / 4), std::uint8_t(150 - y / 3), std::uint8_t(50), 255 };
    SavePng("level_load_ground.png", ground);

    MakeFigure("level_load_fairy.png", { 230, 150, 230, 255 }, { 250, 220, 200, 255 }, 80, 120);
    MakeFigure("level_load_gardener.png", { 60, 110, 60, 255 }, { 240, 200, 170, 255 }, 100, 180);
    MakeFigure("level_load_girl.png", { 220, 80, 90, 255 }, { 240, 200, 170, 255 }, 80, 150);
    MakeFigure("level_load_boy.png", { 60, 80, 200, 255 }, { 240, 200, 170, 255 }, 80, 150);

    // The closing animations' picture: petals in four colours on a clear ground.
    Image petals(128, 128);
    static const Rgba kPetal[4] = { { 250, 120, 150, 255 }, { 250, 220, 90, 255 }, { 150, 200, 250, 255 }, { 200, 150, 250, 255 } };
    for (int i = 0; i < 4; ++i)
        petals.Disc(32 + (i % 2) * 64, 32 + (i / 2) * 64, 28, kPetal[i]);
    SavePng("loading_petals.png", petals);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-startup-images <folder>\n");
        return 2;
    }
    gFolder = argv[1];
    for (int n = 1; n <= 4; ++n)
        MakeLogo(n);
    MakeBorders();
    MakeCursor();
    MakeMainLoad();
    MakeLevelLoad();
    return gOk ? 0 : 1;
}
