// Writes the demo images into the folder given on the command line, drawn on the shared drawing
// layer; every run writes the same bytes.
#include "Draw.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

constexpr double kPi = 3.14159265358979323846;

// 96 x 64, pointing right, with a see-through barb only on the upper side and a red tip, so
// mirroring and rotation are plain to see.
Picture MakeArrow()
{
    Picture img(96, 64);
    Painter p(img);
    const Colour blue = Rgb(70, 120, 215);
    auto outline = [&p] {
        p.MoveTo(4, 36).LineTo(56, 36).LineTo(56, 4).LineTo(92, 42).LineTo(56, 52).LineTo(56, 48).LineTo(4, 48).Close();
    };
    outline();
    p.Shadow(2, 3, 4, Rgb(0, 0, 0, 90));
    p.FillStroke(Paint::Linear(0, 4, 0, 52, { { 0, Shade(blue, 0.45) }, { 0.5, blue }, { 1, Shade(blue, -0.35) } }), draw::Rim(blue), 1.6,
        draw::Join::Miter);
    {
        // The tip, red from x 80 on.
        auto keep = p.Saved();
        p.ClipRect(80, 0, 16, 64);
        outline();
        const Colour red = Rgb(230, 40, 30);
        p.FillStroke(Paint::Linear(0, 20, 0, 50, { { 0, Shade(red, 0.3) }, { 1, Shade(red, -0.3) } }), draw::Rim(red), 1.6, draw::Join::Miter);
    }
    // The barb, half see-through.
    p.MoveTo(8, 36).LineTo(8, 20).LineTo(20, 36).Close();
    p.FillStroke(draw::WithAlpha(Shade(blue, 0.2), 0.63), draw::WithAlpha(draw::Rim(blue), 0.8), 1.2, draw::Join::Miter);
    p.MoveTo(6, 38.5).LineTo(54, 38.5);
    p.Stroke(Rgb(255, 255, 255, 110), 1.6);
    return img;
}

// 4 x 4 cells of 32 pixels, each a different hue with a different number of dots, in a dark frame.
Picture MakeAtlas()
{
    Picture img(128, 128);
    Painter p(img);
    for (int cell = 0; cell < 16; ++cell) {
        const double x0 = (cell % 4) * 32, y0 = (cell / 4) * 32;
        const int hue = cell * 96 / 16;
        const Colour c = Rgb((hue * 37) % 200 + 40, (hue * 71 + 90) % 200 + 40, (hue * 113 + 30) % 200 + 40);
        p.Rect(x0, y0, 32, 32).Fill(Rgb(20, 20, 20));
        p.Rect(x0 + 1, y0 + 1, 30, 30).Fill(draw::BoxLight(x0 + 1, y0 + 1, 30, 30, c));
        for (int dot = 0; dot <= cell; ++dot) {
            const double cx = x0 + (dot % 4) * 8 + 4, cy = y0 + (dot / 4) * 8 + 4;
            p.Circle(cx, cy, 2.3).FillStroke(Rgb(250, 250, 250), Rgb(40, 40, 40, 160), 0.6);
        }
    }
    return img;
}

// 1024 x 768: a sky over rolling hills, with fields striped across them.
Picture MakeBackdrop()
{
    Picture img(1024, 768);
    Painter p(img);
    draw::Sky(p, 0, 0, 1024, 768, Rgb(110, 160, 235), Rgb(210, 230, 245), true, 3);
    auto hills = [&p](double base, double amp, double phase) {
        p.MoveTo(0, 768);
        p.LineTo(0, base + amp * std::sin(phase));
        for (int x = 0; x <= 1024; x += 32)
            p.LineTo(x, base + amp * std::sin(x / 150.0 + phase) + amp * 0.4 * std::sin(x / 61.0 + phase * 2));
        p.LineTo(1024, 768).Close();
    };
    hills(430, 26, 1.3);
    p.Fill(Paint::Linear(0, 390, 0, 768, { { 0, Rgb(120, 170, 110) }, { 1, Rgb(80, 130, 80) } }));
    hills(490, 22, 0.2);
    p.FillKeep(Paint::Linear(0, 460, 0, 768, { { 0, Rgb(130, 185, 75) }, { 1, Rgb(80, 140, 55) } }));
    {
        auto keep = p.Saved();
        p.Clip();
        for (int k = -20; k < 30; k += 2) {
            const double x = k * 40;
            p.MoveTo(x, 768).LineTo(x + 40, 768).LineTo(x + 40 + 140, 420).LineTo(x + 140, 420).Close();
            p.Fill(Rgb(70, 120, 40, 70));
        }
    }
    hills(490, 22, 0.2);
    p.Stroke(Rgb(60, 100, 45), 2);
    return img;
}

// 128 x 128: a gold medal with a star, round on a transparent ground; written as a JPEG with its
// grey alpha companion, so the badge shows round.
Picture MakeBadge()
{
    Picture img(128, 128);
    Painter p(img);
    const Colour gold = Rgb(240, 190, 40);
    p.Circle(64, 64, 61).FillStroke(draw::RoundLight(64, 64, 61, gold), draw::Rim(gold), 2.5);
    p.Circle(64, 64, 50).Stroke(Shade(gold, -0.3), 2.5);
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, r = k % 2 == 0 ? 38 : 16;
        star.emplace_back(64 + r * std::cos(a), 66 + r * std::sin(a));
    }
    p.Polygon(star).FillStroke(draw::RoundLight(64, 64, 38, Rgb(250, 120, 30)), Rgb(120, 50, 10), 2, draw::Join::Miter);
    draw::ShineSpot(p, 40, 36, 16, 9);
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
    const bool ok = MakeArrow().WritePng(dir + "arrow.png") && MakeAtlas().WritePng(dir + "atlas.png")
        && MakeBackdrop().WriteJpeg(dir + "backdrop.jpg", 92) && MakeBadge().WriteJpeg(dir + "badge.jpg", 92, dir + "badge_a.jpg");
    if (!ok) {
        std::fprintf(stderr, "make-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
