// Writes the demo images into the folder given on the command line. Everything is computed
// from integer formulas, so every run writes the same bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CanvasJpeg.h"

namespace {


using canvas::Image;
using canvas::Rgba;
using canvas::WritePng;

bool WriteJpeg(const std::string& path, const Image& image, bool grey)
{
    return canvas::WriteJpeg(path, image, 92, grey);
}



// 96 x 64, pointing right, with a barb only on the upper side and a red tip, so mirroring
// and rotation are plain to see.
Image MakeArrow()
{
    Image img(96, 64);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            bool shaft = x >= 4 && x < 60 && y >= 36 && y < 48;
            // The head: a triangle from x 56 to 92, its upper edge reaching y 4, lower y 52.
            bool head = x >= 56 && x < 92 && y >= 4 + (x - 56) * 38 / 36 && y < 52 - (x - 56) * 10 / 36;
            bool barb = x >= 8 && x < 20 && y >= 20 && y < 36 && (x - 8) >= (y - 20) * 12 / 16 - 2;
            if (!(shaft || head || barb))
                continue;
            Rgba& p = img.At(x, y);
            if (x >= 80) {
                p = Rgba { 230, 40, 30, 255 };
            } else {
                p.r = std::uint8_t(40 + x * 2);
                p.g = std::uint8_t(90 + y * 2);
                p.b = std::uint8_t(220 - x);
                p.a = barb ? 160 : 255;
            }
        }
    }
    return img;
}

// 4 x 4 cells of 32 pixels, each a different hue with a different number of dots.
Image MakeAtlas()
{
    Image img(128, 128);
    for (int cell = 0; cell < 16; ++cell) {
        const int cx = (cell % 4) * 32;
        const int cy = (cell / 4) * 32;
        const int hue = cell * 96 / 16;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                Rgba& p = img.At(cx + x, cy + y);
                bool frame = x == 0 || y == 0 || x == 31 || y == 31;
                int dot = (x / 8) + 4 * (y / 8);
                bool dotOn = dot <= cell && (x % 8) >= 2 && (x % 8) < 6 && (y % 8) >= 2 && (y % 8) < 6;
                if (frame) {
                    p = Rgba { 20, 20, 20, 255 };
                } else if (dotOn) {
                    p = Rgba { 250, 250, 250, 255 };
                } else {
                    p.r = std::uint8_t((hue * 37) % 200 + 40);
                    p.g = std::uint8_t((hue * 71 + 90) % 200 + 40);
                    p.b = std::uint8_t((hue * 113 + 30) % 200 + 40);
                    p.a = 255;
                }
            }
        }
    }
    return img;
}

// 1024 x 768: a vertical sky gradient over rolling hills, with field stripes.
Image MakeBackdrop()
{
    Image img(1024, 768);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Rgba& p = img.At(x, y);
            // A hill line from a fixed table of integer bumps.
            int hill = 470 + ((x * 7) % 90 > 45 ? (x * 7) % 45 : 45 - (x * 7) % 45) - 20 +
                       (x / 128 % 2 == 0 ? (x % 128) / 4 : 32 - (x % 128) / 4);
            if (y < hill) {
                p.r = std::uint8_t(110 + y * 100 / 768);
                p.g = std::uint8_t(160 + y * 80 / 768);
                p.b = std::uint8_t(235 - y * 40 / 768);
            } else {
                bool stripe = ((x + y * 2) / 40) % 2 == 0;
                p.r = std::uint8_t(stripe ? 90 : 120);
                p.g = std::uint8_t(stripe ? 150 : 175);
                p.b = std::uint8_t(stripe ? 60 : 70);
            }
            p.a = 255;
        }
    }
    return img;
}

// 128 x 128 badge picture; its companion is white inside a circle and black outside, with
// a two-pixel soft edge, so the badge shows round.
Image MakeBadge()
{
    Image img(128, 128);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Rgba& p = img.At(x, y);
            bool star = ((x / 16) + (y / 16)) % 2 == 0;
            p.r = std::uint8_t(star ? 240 : 200);
            p.g = std::uint8_t(star ? 190 : 120);
            p.b = std::uint8_t(star ? 40 : 30);
            p.a = 255;
        }
    }
    return img;
}

Image MakeBadgeAlpha()
{
    Image img(128, 128);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const int dx = 2 * x + 1 - 128;
            const int dy = 2 * y + 1 - 128;
            const int d2 = dx * dx + dy * dy;   // in half pixels squared
            std::uint8_t v = 0;
            if (d2 <= 116 * 116)
                v = 255;
            else if (d2 <= 124 * 124)
                v = 128;
            img.At(x, y) = Rgba { v, v, v, 255 };
        }
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-images OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = WritePng(dir + "arrow.png", MakeArrow()) && WritePng(dir + "atlas.png", MakeAtlas()) &&
              WriteJpeg(dir + "backdrop.jpg", MakeBackdrop(), false) &&
              WriteJpeg(dir + "badge.jpg", MakeBadge(), false) &&
              WriteJpeg(dir + "badge_a.jpg", MakeBadgeAlpha(), true);
    if (!ok) {
        std::fprintf(stderr, "make-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
