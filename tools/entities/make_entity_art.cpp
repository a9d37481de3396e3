// Writes the level objects' pictures into the folder given on the command line:
//  - buyersarrow.png: four 64 x 73 arrows pointing right, one colour per level background;
//  - guibuilding_icons.png: the 43 order icons of 23 x 24 (empty slot, padlock, one to three
//    drops, the five crops, then every product labelled with its goods code);
//  - demo_marker.png: a 48 x 48 flag for the demonstration levels' markers;
//  - guibuilding_progress.png: a production building's progress panel (frame and filling) and
//    its 43 icons of 24 x 24 (see ProgressSheet).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "Canvas.h"
#include "GoodsArt.h"
#include "PixelText.h"

#include <cstdio>
#include <string>

using canvas::Image;
using canvas::Rgba;

namespace {

constexpr Rgba kInk { 40, 28, 16, 255 };
constexpr Rgba kWhite { 255, 255, 255, 255 };

// Digits of 3 x 5 pixels, for the goods codes on the icons.
constexpr const char* kDigits[10][5] = {
    { "###", "# #", "# #", "# #", "###" }, { " # ", "## ", " # ", " # ", "###" }, { "###", "  #", "###", "#  ", "###" },
    { "###", "  #", "###", "  #", "###" }, { "# #", "# #", "###", "  #", "  #" }, { "###", "#  ", "###", "  #", "###" },
    { "###", "#  ", "###", "# #", "###" }, { "###", "  #", "  #", "  #", "  #" }, { "###", "# #", "###", "# #", "###" },
    { "###", "# #", "###", "  #", "###" },
};

void DrawNumber(Image& img, int x, int y, int value, int scale, Rgba ink)
{
    const std::string text = std::to_string(value);
    for (char c : text) {
        const auto& rows = kDigits[c - '0'];
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col)
                if (rows[r][col] == '#')
                    img.Fill(x + col * scale, y + r * scale, x + (col + 1) * scale, y + (r + 1) * scale, ink);
        x += 4 * scale;
    }
}

// A right-pointing arrow: a shaft and a head, outlined in ink.
void Arrow(Image& img, int x0, Rgba fill)
{
    const int w = 64;
    const int mid = 36;
    for (int y = 0; y < 73; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dy = y > mid ? y - mid : mid - y;
            const bool shaft = x >= 4 && x < 36 && dy <= 9;
            const bool head = x >= 32 && x < 62 && dy <= (62 - x);
            if (shaft || head)
                img.Set(x0 + x, y, fill);
        }
    }
    for (int y = 0; y < 73; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba here = img.At(x0 + x, y);
            if (here.a == 0)
                continue;
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == 72 || img.At(x0 + x - 1, y).a == 0
                || img.At(x0 + x + 1, y).a == 0 || img.At(x0 + x, y - 1).a == 0 || img.At(x0 + x, y + 1).a == 0;
            if (edge)
                img.Set(x0 + x, y, kInk);
        }
    }
}

// A drop of water: a disc with a point on top.
void Drop(Image& img, int cx, int cy)
{
    const Rgba blue { 60, 130, 230, 255 };
    img.Disc(cx, cy, 3, blue);
    for (int k = 1; k <= 4; ++k)
        img.Fill(cx - (4 - k) / 2, cy - 3 - k, cx + 1 + (4 - k) / 2, cy - 2 - k, blue);
}

Image Icons()
{
    const int w = 23;
    const int h = 24;
    const int count = 43;
    Image img(w * count, h);
    for (int f = 0; f < count; ++f) {
        const int x0 = f * w;
        if (f == 0) { // empty slot
            img.Fill(x0 + 1, 1, x0 + w - 1, h - 1, Rgba { 250, 240, 210, 120 });
            img.Outline(x0 + 1, 1, x0 + w - 1, h - 1, 1, Rgba { 120, 90, 50, 255 });
            continue;
        }
        if (f == 1) { // padlock
            img.Fill(x0 + 1, 1, x0 + w - 1, h - 1, Rgba { 90, 90, 90, 160 });
            img.Outline(x0 + 7, 4, x0 + 16, 13, 2, Rgba { 200, 200, 200, 255 });
            img.Fill(x0 + 5, 11, x0 + 18, 21, Rgba { 220, 180, 40, 255 });
            img.Fill(x0 + 11, 14, x0 + 13, 18, kInk);
            continue;
        }
        img.Fill(x0 + 1, 1, x0 + w - 1, h - 1, Rgba { 250, 240, 210, 255 });
        img.Outline(x0 + 1, 1, x0 + w - 1, h - 1, 1, Rgba { 120, 90, 50, 255 });
        if (f <= 4) { // one to three drops
            const int drops = f - 1;
            for (int d = 0; d < drops; ++d)
                Drop(img, x0 + 11 + (d - (drops - 1) / 2) * 6 - ((drops - 1) % 2) * 3, 14);
            continue;
        }
        if (f <= 9) { // the crops: a coloured round fruit and its letter
            const Rgba colours[5] = { { 240, 130, 30, 255 }, { 220, 40, 40, 255 }, { 190, 150, 90, 255 },
                { 250, 210, 30, 255 }, { 220, 190, 90, 255 } };
            const char* letters[5] = { "C", "T", "P", "S", "W" };
            img.Disc(x0 + 11, 12, 8, colours[f - 5]);
            canvas::DrawPixelText(img, x0 + 9, 9, letters[f - 5], 1, kInk);
            continue;
        }
        // Products: the goods code in a coloured band, so each icon tells its order apart.
        int code = f + 79;
        if (f >= 34 && f <= 36)
            code = f + 81;
        else if (f >= 37)
            code = f + 82;
        const Rgba band { static_cast<std::uint8_t>(80 + (f * 37) % 160), static_cast<std::uint8_t>(90 + (f * 53) % 150),
            static_cast<std::uint8_t>(70 + (f * 71) % 170), 255 };
        img.Fill(x0 + 2, 5, x0 + w - 2, 19, band);
        DrawNumber(img, x0 + (code >= 100 ? 6 : 8), 10, code, 1, kWhite);
    }
    return img;
}

Image Marker()
{
    Image img(48, 48);
    img.Fill(8, 4, 11, 46, kInk);
    img.Fill(11, 6, 40, 24, Rgba { 230, 60, 120, 255 });
    img.Outline(11, 6, 40, 24, 1, kInk);
    return img;
}


// The progress panel of a production building. Panel frame at 0..40 x 0..156 with a slot for
// the product (8, 7), the filling (9, 31, 22 x 100) and the ingredients (8, 129); the filling at
// 40..62 x 0..100; then 43 icons of 24 x 24 in a row at y 160: 0-4 the ingredient of the juicer,
// tomato, oil, packing and flour houses; 5 + 3k + n the product of the k-th kind in goods-code
// order with n + 1 marks; 38-42 the ingredient pairs of the sandwich, fried potato, roaster,
// dough and confectionery houses.
Image ProgressSheet()
{
    Image img(43 * 24, 184);
    img.Fill(0, 0, 40, 156, Rgba { 90, 62, 38, 230 });
    img.Outline(0, 0, 40, 156, 2, kInk);
    img.Fill(8, 30, 32, 132, Rgba { 40, 28, 16, 255 });
    for (int y = 0; y < 100; ++y) // green at the top, yellow at the bottom
        img.Fill(40, y, 62, y + 1, Rgba { static_cast<std::uint8_t>(120 + y), static_cast<std::uint8_t>(220 - y / 4), 40, 255 });
    img.Fill(40, 0, 62, 3, Rgba { 230, 255, 200, 255 });
    const int ingredients[5] = { 84, 85, 87, 86, 88 };
    const int products[11] = { 89, 92, 95, 98, 101, 104, 107, 110, 115, 119, 122 };
    const int pairs[5][2] = { { 115, 104 }, { 101, 95 }, { 114, 95 }, { 98, 113 }, { 110, 118 } };
    auto slot = [&img](int f) {
        const int x0 = f * 24;
        img.Fill(x0 + 1, 161, x0 + 23, 183, Rgba { 250, 240, 210, 255 });
        img.Outline(x0 + 1, 161, x0 + 23, 183, 1, Rgba { 120, 90, 50, 255 });
        return x0 + 12;
    };
    for (int f = 0; f < 5; ++f)
        canvas::DrawGoods(img, slot(f), 172, 8, ingredients[f]);
    for (int k = 0; k < 11; ++k)
        for (int n = 0; n < 3; ++n) {
            const int cx = slot(5 + 3 * k + n);
            canvas::DrawGoods(img, cx, 170, 7, products[k]);
            canvas::DrawMarks(img, cx, 178, n + 1, kInk);
        }
    for (int p = 0; p < 5; ++p) {
        const int cx = slot(38 + p);
        canvas::DrawGoods(img, cx - 5, 172, 5, pairs[p][0]);
        canvas::DrawGoods(img, cx + 5, 172, 5, pairs[p][1]);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_entity_art <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    Image arrows(64 * 4, 73);
    const Rgba colours[4] = { { 90, 200, 80, 255 }, { 240, 180, 40, 255 }, { 80, 160, 230, 255 }, { 220, 90, 200, 255 } };
    for (int f = 0; f < 4; ++f)
        Arrow(arrows, f * 64, colours[f]);
    bool ok = canvas::WritePng(dir + "/buyersarrow.png", arrows);
    ok = canvas::WritePng(dir + "/guibuilding_icons.png", Icons()) && ok;
    ok = canvas::WritePng(dir + "/demo_marker.png", Marker()) && ok;
    ok = canvas::WritePng(dir + "/guibuilding_progress.png", ProgressSheet()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make_entity_art: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
