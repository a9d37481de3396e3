// Writes the animation demonstration's images into the folder given on the command line, drawn
// on the shared anti-aliased drawing layer, lit from the upper left. The same build always
// writes the same bytes.
#include "Draw.h"
#include "Lettering.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;

constexpr double kPi = 3.14159265358979323846;
const Colour kInk = Rgb(30, 28, 40);

// A line of the page's legend, its left end at x and its baseline at y, cream on a dark rim.
void Legend(Painter& p, double x, double y, const std::string& text)
{
    lettering::Centred(p, text, x + lettering::Width(text, 12) / 2, y, 12, 0.14, Rgb(240, 238, 215), kInk, 1.5);
}

// A rounded panel lit from the upper left, with a dark rim.
void Panel(Painter& p, double x, double y, double w, double h, Colour c)
{
    p.RoundRect(x, y, w, h, 6).FillStroke(draw::BoxLight(x, y, w, h, c), draw::Rim(c), 1.5);
}

// 256 x 128. Top row: four 64 x 64 frames of a ball circling a ring (the looping grid).
// Bottom row: four frames of a bar filling up (the one-shot list).
void MakeSheet(Painter& p)
{
    for (int f = 0; f < 4; ++f) {
        const double ox = f * 64;
        Panel(p, ox + 2, 2, 60, 60, Rgb(50, 72, 128));
        p.Circle(ox + 32, 32, 22).Stroke(Rgb(190, 196, 228, 200), 2);
        const double a = f * kPi / 2, bx = ox + 32 + 22 * std::cos(a), by = 32 + 22 * std::sin(a);
        p.Circle(bx, by, 8).Shadow(1.5, 2, 2, Rgb(0, 0, 0, 110));
        p.FillStroke(draw::RoundLight(bx, by, 8, Rgb(250, 180, 40)), draw::Rim(Rgb(250, 180, 40)), 1.2);
        Panel(p, ox + 2, 66, 60, 60, Rgb(76, 50, 48));
        const double top = 126 - 14 * (f + 1);
        p.RoundRect(ox + 10, top, 44, 122 - top, 3)
            .FillStroke(draw::BandLight(ox + 10, ox + 54, Rgb(90, 210, 90)), draw::Rim(Rgb(90, 210, 90)), 1.2);
        p.RoundRect(ox + 28, 70, 8, 4 * (f + 1), 2).Fill(Rgb(255, 255, 255));
    }
}

// 128 x 32 water, seamless left to right so scrolled texture coordinates wrap cleanly: a wave
// crest over deeper water, with a foam line along it.
void MakeWater(Painter& p)
{
    auto crest = [](double x) { return 12 + 5 * std::sin(x * 2 * kPi / 128) + 2 * std::sin(x * 6 * kPi / 128); };
    p.Rect(0, 0, 128, 32).Fill(Paint::Linear(0, 0, 0, 16, { { 0, Rgb(150, 206, 245) }, { 1, Rgb(110, 180, 236) } }));
    p.MoveTo(0, crest(0));
    for (int x = 2; x <= 128; x += 2)
        p.LineTo(x, crest(x));
    p.LineTo(128, 32).LineTo(0, 32).Close();
    p.Fill(Paint::Linear(0, 8, 0, 32, { { 0, Rgb(44, 110, 190) }, { 1, Rgb(24, 70, 150) } }));
    p.MoveTo(0, crest(0));
    for (int x = 2; x <= 128; x += 2)
        p.LineTo(x, crest(x));
    p.Stroke(Rgb(245, 250, 255), 2, draw::Join::Round, draw::Cap::Butt);
}

// 128 x 64: the farm's banner, terracotta and cream stripes with a green seed in the middle,
// so the wave shows in the stripes.
void MakeFlag(Painter& p)
{
    for (int s = 0; s < 8; ++s)
        p.Rect(0, s * 8, 128, 8).Fill(s % 2 == 0 ? Rgb(196, 98, 45) : Rgb(240, 228, 196));
    p.Rect(0, 0, 128, 64).Fill(Paint::Linear(0, 0, 128, 64, { { 0, Rgb(255, 255, 255, 40) }, { 1, Rgb(0, 0, 0, 50) } }));
    const Colour green = Rgb(70, 140, 60);
    p.Ellipse(64, 32, 11, 15).FillStroke(draw::RoundLight(64, 32, 15, green), draw::Rim(green), 1.5);
    p.MoveTo(64, 20).QuadTo(60, 32, 64, 44).Stroke(Rgb(240, 228, 196), 2.5);
}

// 64 x 96: a fat arrow pointing down, in one of two colours, lit and outlined.
void MakeHint(Painter& p, Colour fill)
{
    p.Polygon({ { 22, 5 }, { 42, 5 }, { 42, 52 }, { 59, 52 }, { 32, 90 }, { 5, 52 }, { 22, 52 } });
    p.Shadow(2, 2, 2, Rgb(0, 0, 0, 90));
    p.FillStroke(draw::BoxLight(5, 5, 54, 85, fill), kInk, 2.2, draw::Join::Round);
    p.MoveTo(26, 10).LineTo(26, 50).Stroke(Rgb(255, 255, 255, 120), 3);
}

// 128 x 128 dial: four coloured quadrants and a pointer, so a turn of its coordinates shows.
void MakeDial(Painter& p)
{
    const Colour quarters[4] = { Rgb(230, 80, 60), Rgb(80, 200, 90), Rgb(70, 110, 220), Rgb(240, 210, 70) };
    const double x0[4] = { 64, 64, 0, 0 }, y0[4] = { 0, 64, 64, 0 };
    for (int q = 0; q < 4; ++q)
        p.Rect(x0[q], y0[q], 64, 64).Fill(draw::BoxLight(x0[q], y0[q], 64, 64, quarters[q]));
    p.Circle(64, 64, 54).Stroke(Rgb(255, 255, 255, 110), 2);
    p.MoveTo(64, 64).LineTo(64, 10).Stroke(kInk, 7);
    p.MoveTo(64, 64).LineTo(64, 10).Stroke(Rgb(250, 250, 245), 3);
    p.Circle(64, 64, 8).FillStroke(draw::RoundLight(64, 64, 8, Rgb(250, 250, 245)), kInk, 1.5);
}

// 128 x 64 atlas of the figure's parts:
//   torso (0, 0, 32, 48), head (32, 0, 64, 32),
//   arm frames (64, 0, 76, 36) open and (76, 0, 88, 36) holding a ball,
//   leg (96, 0, 110, 40), far arm (112, 0, 124, 36).
void MakeFigure(Painter& p)
{
    const Colour shirt = Rgb(60, 120, 200), skin = Rgb(240, 200, 160), trousers = Rgb(80, 60, 40);
    p.RoundRect(2.5, 2.5, 27, 43, 6).FillStroke(draw::BandLight(2, 30, shirt), draw::Rim(shirt), 1.2);
    p.Rect(3, 38, 26, 5).Fill(Rgb(60, 40, 30));
    p.Circle(48, 17, 13).FillStroke(draw::RoundLight(48, 17, 13, skin), draw::Rim(skin), 1.2);
    p.MoveTo(35, 12).CurveTo(36, 1, 60, 1, 61, 12).CurveTo(55, 6, 42, 6, 35, 12).Close();
    p.FillStroke(Rgb(130, 78, 30), draw::Rim(Rgb(130, 78, 30)), 1);
    p.Circle(43, 15, 1.8).Fill(kInk);
    p.Circle(53, 15, 1.8).Fill(kInk);
    p.MoveTo(43, 22).QuadTo(48, 26, 53, 22).Stroke(Rgb(170, 60, 60), 1.6);
    for (int f = 0; f < 2; ++f) {
        const double ox = 64 + 12 * f;
        p.RoundRect(ox + 2, 0.5, 8, 28, 3.5).FillStroke(draw::BandLight(ox + 2, ox + 10, Rgb(100, 160, 235)), kInk, 1.2);
        p.Circle(ox + 6, 31, 3.8).FillStroke(draw::RoundLight(ox + 6, 31, 4, skin), draw::Rim(skin), 1);
        if (f == 1)
            p.Circle(ox + 6, 31.5, 4.8).FillStroke(draw::RoundLight(ox + 6, 31.5, 5, Rgb(240, 60, 60)), kInk, 1);
    }
    p.RoundRect(98, 0.5, 10, 34, 3).FillStroke(draw::BandLight(98, 108, trousers), draw::Rim(trousers), 1.2);
    p.RoundRect(96.5, 33.5, 13, 6, 2.5).FillStroke(Rgb(40, 34, 34), kInk, 1);
    p.RoundRect(114, 0.5, 8, 28, 3.5).FillStroke(draw::BandLight(114, 122, Rgb(40, 90, 160)), draw::Rim(Rgb(40, 90, 160)), 1.2);
    p.Circle(118, 31, 3.8).FillStroke(draw::RoundLight(118, 31, 4, Rgb(210, 170, 130)), draw::Rim(skin), 1);
}

// 192 x 64. Top row: six 32 x 32 frames of a butterfly beating its wings (looping).
// Bottom row: five frames of a flower opening (played once at a time).
void MakeDecor(Painter& p)
{
    const double spans[6] = { 14, 11, 7, 3, 7, 11 };
    for (int f = 0; f < 6; ++f) {
        const double cx = f * 32 + 16, w = spans[f];
        for (int side = -1; side <= 1; side += 2) {
            const double tip = cx + side * (w + 1);
            p.MoveTo(cx, 12).CurveTo(cx + side * w * 0.3, 5, tip, 5, tip, 12).CurveTo(tip, 16, cx + side * w * 0.4, 17, cx, 17).Close();
            p.FillStroke(draw::RoundLight(cx + side * w * 0.5, 11, w, Rgb(250, 150, 40)), kInk, 1);
            p.MoveTo(cx, 17).CurveTo(cx + side * w * 0.3, 17, tip - side * 2, 19, tip - side * 2, 23)
                .CurveTo(tip - side * 3, 27, cx + side * w * 0.2, 26, cx, 21).Close();
            p.FillStroke(draw::RoundLight(cx + side * w * 0.5, 21, w, Rgb(220, 80, 160)), kInk, 1);
        }
        p.Ellipse(cx, 17, 1.6, 8).Fill(kInk);
    }
    for (int f = 0; f < 5; ++f) {
        const double cx = f * 32 + 16;
        p.MoveTo(cx, 64).QuadTo(cx - 1, 56, cx, 47).Stroke(Rgb(40, 130, 40), 2.2);
        const double r = 3 + 2 * f, petal = 2 + f / 2;
        for (int k = 0; k < 5; ++k) {
            const double a = (k * 72 + f * 9) * kPi / 180;
            const double px = cx + r * std::cos(a), py = 44 + r * std::sin(a);
            p.Ellipse(px, py, petal + 0.5, petal + 0.5)
                .FillStroke(draw::RoundLight(px, py, petal + 0.5, Rgb(250, 245, 120)), draw::Rim(Rgb(250, 245, 120)), 0.8);
        }
        const double heart = 2 + f / 3;
        p.Circle(cx, 44, heart).FillStroke(draw::RoundLight(cx, 44, heart, Rgb(210, 110, 30)), draw::Rim(Rgb(210, 110, 30)), 0.8);
    }
}

// 512 x 64: the keys of the demonstration, as the page shows them.
void MakeKeys(Painter& p)
{
    Legend(p, 3, 15, "TAB: NEXT PAGE");
}

// A picture of w x h drawn by `draw`, written as PNG.
template <class Drawing> bool Write(const std::string& path, int w, int h, Drawing drawing)
{
    Picture pic(w, h);
    {
        Painter p(pic);
        drawing(p);
    }
    return pic.WritePng(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-anim-images OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const bool ok = Write(dir + "anim_sheet.png", 256, 128, MakeSheet) && Write(dir + "anim_water.png", 128, 32, MakeWater)
        && Write(dir + "anim_flag.png", 128, 64, MakeFlag)
        && Write(dir + "anim_hint0.png", 64, 96, [](Painter& p) { MakeHint(p, Rgb(250, 210, 40)); })
        && Write(dir + "anim_hint1.png", 64, 96, [](Painter& p) { MakeHint(p, Rgb(90, 220, 120)); })
        && Write(dir + "anim_dial.png", 128, 128, MakeDial) && Write(dir + "anim_figure.png", 128, 64, MakeFigure)
        && Write(dir + "anim_decor.png", 192, 64, MakeDecor) && Write(dir + "anim_keys.png", 512, 64, MakeKeys);
    if (!ok) {
        std::fprintf(stderr, "make-anim-images: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
