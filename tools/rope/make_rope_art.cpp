// Writes the rope's picture into the folder given on the command line:
//  - rope_table.png: the 74 x 90 price board of a connection for sale: a coiled rope on a
//    wooden sign on a post, with a blank dark strip at y 34..56 where the price is written.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "Canvas.h"

#include <cstdio>
#include <string>

using canvas::Image;
using canvas::Rgba;

namespace {

constexpr Rgba kInk { 40, 28, 16, 255 };
constexpr Rgba kWood { 150, 100, 54, 255 };
constexpr Rgba kWoodDark { 104, 66, 34, 255 };
constexpr Rgba kStrip { 92, 60, 30, 255 };
constexpr Rgba kRope { 206, 170, 96, 255 };
constexpr Rgba kRopeDark { 150, 116, 58, 255 };

Image MakeBoard()
{
    Image img(74, 90);
    // The post, down to the ground below the sign.
    img.Fill(33, 60, 41, 90, kWoodDark);
    img.Fill(35, 60, 37, 90, kWood);
    // The sign: planks with a dark rim.
    img.Fill(2, 2, 72, 62, kWood);
    for (int y = 2; y < 62; y += 12)
        img.Fill(2, y, 72, y + 1, kWoodDark);
    img.Outline(2, 2, 72, 62, 2, kInk);
    // A coil of rope on the sign's upper part.
    for (int ring = 0; ring < 3; ++ring) {
        const int r = 13 - ring * 4;
        for (int y = -r; y <= r; ++y)
            for (int x = -r - 8; x <= r + 8; ++x) {
                const int dx = x * 10 / (10 + 8 * 10 / (r + 1));
                const int d = dx * dx + y * y * 4;
                if (d <= r * r && d >= (r - 2) * (r - 2))
                    img.Set(37 + x, 18 + y / 2, (x + y + ring) % 3 == 0 ? kRopeDark : kRope);
            }
    }
    // The loose end hanging down the left side.
    for (int y = 18; y < 34; ++y)
        img.Fill(12 + (y / 4) % 2, y, 15 + (y / 4) % 2, y + 1, y % 3 == 0 ? kRopeDark : kRope);
    // The price strip stays blank: the game writes the price there.
    img.Fill(4, 34, 70, 56, kStrip);
    img.Outline(4, 34, 70, 56, 1, kInk);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_rope_art <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!canvas::WritePng(folder + "/rope_table.png", MakeBoard())) {
        std::fprintf(stderr, "make_rope_art: cannot write %s/rope_table.png\n", folder.c_str());
        return 1;
    }
    return 0;
}
