// Writes the rope's picture into the folder given on the command line:
//  - rope_table.png: the 74 x 90 price board of a connection for sale: a coiled rope on a
//    wooden sign on a post, with a blank dark strip at y 34..56 where the price is written;
//    transparent round the sign and the post.
#include "Draw.h"
#include "Shapes.h"

#include <cstdio>
#include <string>

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

namespace {

const Colour kInk = Rgb(40, 28, 16);
const Colour kWood = Rgb(150, 100, 54);
const Colour kStrip = Rgb(92, 60, 30);
const Colour kRope = Rgb(206, 170, 96);

Picture MakeBoard()
{
    Picture pic(74, 90);
    Painter p(pic);
    // The post, down to the ground below the sign.
    draw::Beam(p, 33, 56, 8, 34, Shade(kWood, -0.2));
    // The sign: planks with a dark rim and a soft shadow.
    p.RoundRect(2, 2, 70, 60, 4).Shadow(2, 3, 3, Rgb(0, 0, 0, 90));
    p.NewPath();
    {
        auto keep = p.Saved();
        p.RoundRect(2, 2, 70, 60, 4).Clip();
        draw::Planks(p, 2, 2, 70, 60, kWood, 12, false, 7);
    }
    p.RoundRect(3, 3, 68, 58, 3.5).Stroke(kInk, 2);
    // A coil of rope on the sign's upper part, its loose end hanging down the left.
    p.MoveTo(16, 19).CurveTo(12, 24, 15, 28, 13, 33).Stroke(Shade(kRope, -0.5), 3.6);
    p.MoveTo(16, 19).CurveTo(12, 24, 15, 28, 13, 33).Stroke(kRope, 2.2);
    for (int ring = 0; ring < 3; ++ring) {
        const double rx = 19 - ring * 5, ry = 9 - ring * 2.2;
        p.Ellipse(37, 18, rx, ry).Stroke(Shade(kRope, -0.55), 4.2);
        p.Ellipse(37, 18, rx, ry).Stroke(Paint::Linear(20, 8, 50, 28, { { 0, Shade(kRope, 0.3) }, { 1, Shade(kRope, -0.2) } }), 2.6);
    }
    // The price strip stays blank: the game writes the price there.
    p.RoundRect(4.5, 34.5, 65, 21, 2).FillStroke(Paint::Linear(0, 34, 0, 56, { { 0, Shade(kStrip, -0.25) }, { 1, kStrip } }), kInk, 1);
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_rope_art <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!MakeBoard().WritePng(folder + "/rope_table.png")) {
        std::fprintf(stderr, "make_rope_art: cannot write %s/rope_table.png\n", folder.c_str());
        return 1;
    }
    return 0;
}
