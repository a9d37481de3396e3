// Writes the GUI page's images into the folder given on the command line: the window's frame
// sheet, the button sheet, the icon frames and the widgets' sheet, drawn on the shared drawing
// layer; every run writes the same bytes.
#include "Draw.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;
using draw::WithAlpha;

constexpr double kPi = 3.14159265358979323846;

// A vertical gradient of a face lit from above.
Paint FaceLight(double y, double h, Colour c)
{
    return Paint::Linear(0, y, 0, y + h, { { 0, Shade(c, 0.3) }, { 0.5, c }, { 1, Shade(c, -0.25) } });
}

// A raised face in the box: a rounded body with a light upper rim and a dark outline.
void Raised(Painter& p, double x, double y, double w, double h, double r, Colour face, Colour rim)
{
    p.RoundRect(x + 1, y + 1, w - 2, h - 2, r).FillStroke(FaceLight(y, h, face), rim, 1.6);
    p.MoveTo(x + r + 1, y + 3).LineTo(x + w - r - 1, y + 3);
    p.Stroke(WithAlpha(Rgb(255, 255, 255), 0.45), 1.2);
}

// 64 x 64: 16 x 16 corners, edges and a translucent centre for the nine-slice frame. The edges
// change only across their width, so they stretch without seams.
Picture MakeFrame()
{
    Picture img(64, 64);
    Painter p(img);
    const Colour wood = Rgb(180, 150, 90);
    const Colour light = Rgb(240, 222, 165);
    // The frame: a rounded band round a square hole 32 px wide, lit on its upper and left sides.
    p.RoundRect(0.5, 0.5, 63, 63, 8).Fill(Rgb(24, 40, 72, 220));
    {
        auto keep = p.Saved();
        p.RoundRect(1, 1, 62, 62, 7.5).Rect(16, 16, 32, 32);
        cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_EVEN_ODD);
        p.Clip();
        p.PaintAll(wood);
        p.Rect(0, 0, 64, 16).Fill(Paint::Linear(0, 1, 0, 16, { { 0, WithAlpha(Rgb(255, 255, 255), 0.35) }, { 1, WithAlpha(Rgb(255, 255, 255), 0) } }));
        p.Rect(0, 0, 16, 64).Fill(Paint::Linear(1, 0, 16, 0, { { 0, WithAlpha(Rgb(255, 255, 255), 0.3) }, { 1, WithAlpha(Rgb(255, 255, 255), 0) } }));
        p.Rect(0, 48, 64, 16).Fill(Paint::Linear(0, 48, 0, 63, { { 0, WithAlpha(Rgb(0, 0, 0), 0) }, { 1, WithAlpha(Rgb(0, 0, 0), 0.3) } }));
        p.Rect(48, 0, 16, 64).Fill(Paint::Linear(48, 0, 63, 0, { { 0, WithAlpha(Rgb(0, 0, 0), 0) }, { 1, WithAlpha(Rgb(0, 0, 0), 0.3) } }));
    }
    p.RoundRect(1, 1, 62, 62, 7.5).Stroke(draw::Rim(wood), 1.4);
    p.Rect(15.4, 15.4, 33.2, 33.2).Stroke(draw::Rim(wood), 1.2); // outside the centre, which tiles
    // A light inner line along the edges and a stud in each corner.
    p.RoundRect(12, 12, 40, 40, 3).Stroke(light, 1.6);
    for (const double cx : { 6.5, 57.5 })
        for (const double cy : { 6.5, 57.5 })
            p.Circle(cx, cy, 3).FillStroke(draw::RoundLight(cx, cy, 3, light), draw::Rim(wood), 0.8);
    return img;
}

// 192 x 192: four 128 x 40 looks of the text buttons down the left (normal, over, pressed,
// disabled) and four 48 x 48 looks of the icon button on the right.
Picture MakeButtons()
{
    Picture img(192, 192);
    Painter p(img);
    const Colour faces[4] = { Rgb(60, 110, 180), Rgb(90, 150, 220), Rgb(36, 76, 136), Rgb(120, 120, 120) };
    const Colour rims[4] = { Rgb(20, 40, 80), Rgb(30, 55, 100), Rgb(12, 26, 56), Rgb(70, 70, 70) };
    for (int i = 0; i < 4; ++i) {
        Raised(p, 0, i * 40, 128, 40, 8, faces[i], rims[i]);
        Raised(p, 128, i * 48, 48, 48, 9, faces[i], rims[i]);
        if (i == 2) {
            // Pressed: the top edge in shade instead of light.
            p.RoundRect(2, 82, 124, 6, 4).Fill(Paint::Linear(0, 82, 0, 88, { { 0, Rgb(0, 0, 0, 90) }, { 1, Rgb(0, 0, 0, 0) } }));
            p.RoundRect(130, 98, 44, 6, 4).Fill(Paint::Linear(0, 98, 0, 104, { { 0, Rgb(0, 0, 0, 90) }, { 1, Rgb(0, 0, 0, 0) } }));
        }
    }
    return img;
}

// 128 x 32: four icon frames (square, diamond, cross, ring).
Picture MakeIcons()
{
    Picture img(128, 32);
    Painter p(img);
    const Colour colours[4] = { Rgb(250, 200, 60), Rgb(120, 220, 90), Rgb(230, 90, 80), Rgb(170, 120, 240) };
    for (int f = 0; f < 4; ++f) {
        const double cx = f * 32 + 16, cy = 16;
        const Colour c = colours[f];
        switch (f) {
        case 0: p.RoundRect(cx - 11, cy - 11, 22, 22, 3); break;
        case 1: p.Polygon({ { cx, cy - 14 }, { cx + 14, cy }, { cx, cy + 14 }, { cx - 14, cy } }); break;
        case 2:
            p.Polygon({ { cx - 4, cy - 13 }, { cx + 4, cy - 13 }, { cx + 4, cy - 4 }, { cx + 13, cy - 4 }, { cx + 13, cy + 4 },
                { cx + 4, cy + 4 }, { cx + 4, cy + 13 }, { cx - 4, cy + 13 }, { cx - 4, cy + 4 }, { cx - 13, cy + 4 },
                { cx - 13, cy - 4 }, { cx - 4, cy - 4 } });
            break;
        default:
            p.Circle(cx, cy, 13).Circle(cx, cy, 7);
            cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_EVEN_ODD);
            break;
        }
        p.FillStroke(draw::RoundLight(cx, cy, 14, c), draw::Rim(c), 1.2, draw::Join::Miter);
        cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_WINDING);
    }
    return img;
}

// An arrow head pointing up (dir 0) or down in the box (x, y, 24 x 24).
void ScrollArrow(Painter& p, double x, double y, int dir, Colour c)
{
    const double top = dir == 0 ? y + 8 : y + 16, bottom = dir == 0 ? y + 16 : y + 8;
    p.Polygon({ { x + 12, top }, { x + 19, bottom }, { x + 5, bottom } }).FillStroke(c, Rgb(30, 40, 70), 1.0);
}

// 448 x 256: the widgets' sheet. Top row: the music slider (track 0,0..200,16, fill
// 0,16..200,32, thumb 200,0..220,28), the list's vertical slider (track 224,0..240,80, fill
// 240,0..256,80, thumb 256,0..272,20), the check box (unchecked 280,0..304,24, checked
// 304,0..328,24), the scroll buttons (up 336..408 x 0..24 and down 336..408 x 24..48, three
// looks of 24 each) and a 32 x 32 speaker picture at 416,0. Below: the list's background
// (0,40..180,180), its hover and select rows (0,180..160,206 and 160,180..320,206) and the
// name entry's field (0,210..220,242).
Picture MakeWidgets()
{
    Picture img(448, 256);
    Painter p(img);
    const Colour groove = Rgb(56, 70, 104), rim = Rgb(150, 170, 210), fill = Rgb(240, 190, 70);
    const Colour knob = Rgb(230, 235, 245), knobRim = Rgb(90, 110, 150);
    // Music slider: a sunken track, its golden fill, the thumb.
    p.RoundRect(0.5, 0.5, 199, 15, 6).FillStroke(Paint::Linear(0, 0, 0, 16, { { 0, Shade(groove, -0.35) }, { 1, Shade(groove, 0.15) } }), rim, 1);
    p.RoundRect(0.5, 16.5, 199, 15, 6).FillStroke(FaceLight(16, 16, fill), Rgb(150, 110, 30), 1);
    p.RoundRect(201, 1, 18, 26, 4).FillStroke(FaceLight(0, 28, knob), knobRim, 1.6);
    p.MoveTo(210, 7).LineTo(210, 21);
    p.Stroke(knobRim, 1.6);
    // The list's slider, standing up.
    p.RoundRect(224.5, 0.5, 15, 79, 6).FillStroke(Paint::Linear(224, 0, 240, 0, { { 0, Shade(groove, -0.35) }, { 1, Shade(groove, 0.15) } }), rim, 1);
    p.RoundRect(240.5, 0.5, 15, 79, 6).FillStroke(Paint::Linear(240, 0, 256, 0, { { 0, Rgb(130, 185, 240) }, { 1, Rgb(60, 115, 190) } }),
        Rgb(30, 60, 110), 1);
    p.RoundRect(257, 1, 14, 18, 4).FillStroke(Paint::Linear(256, 0, 272, 0, { { 0, Shade(knob, 0.1) }, { 1, Shade(knob, -0.2) } }), knobRim, 1.6);
    // Check box: an empty box, and the same with a tick.
    for (int i = 0; i < 2; ++i) {
        const double x0 = 280 + i * 24;
        p.RoundRect(x0 + 1, 1, 22, 22, 4).FillStroke(Paint::Linear(0, 0, 0, 24, { { 0, Rgb(225, 225, 220) }, { 1, Rgb(252, 252, 248) } }), knobRim, 1.8);
    }
    draw::Tick(p, 304, 0, 24);
    // Scroll buttons: normal, over, pressed; an arrow up on the first row, down on the second.
    const Colour faces[3] = { Rgb(60, 110, 180), Rgb(90, 150, 220), Rgb(36, 76, 136) };
    for (int look = 0; look < 3; ++look)
        for (int dir = 0; dir < 2; ++dir) {
            const double x0 = 336 + look * 24, y0 = dir * 24;
            p.RoundRect(x0 + 0.5, y0 + 0.5, 23, 23, 4).FillStroke(FaceLight(y0, 24, faces[look]), rim, 1);
            ScrollArrow(p, x0, y0, dir, knob);
        }
    // Speaker: a box, a cone and two sound arcs.
    {
        const Colour gold = Rgb(250, 220, 120);
        p.Polygon({ { 420, 11 }, { 426, 11 }, { 433, 5 }, { 433, 27 }, { 426, 21 }, { 420, 21 } })
            .FillStroke(draw::RoundLight(426, 14, 10, gold), Rgb(120, 90, 30), 1.2, draw::Join::Miter);
        for (const double r : { 5.0, 10.0 }) {
            p.Arc(432, 16, r, -kPi / 4, kPi / 4);
            p.StrokeKeep(Rgb(120, 90, 30), 3.2);
            p.Stroke(gold, 1.8);
        }
    }
    // List background, rows and entry field.
    p.RoundRect(1, 41, 178, 138, 5).FillStroke(Paint::Linear(0, 40, 0, 180, { { 0, Rgb(22, 32, 56, 235) }, { 1, Rgb(12, 18, 34, 235) } }), rim, 2);
    p.Rect(0, 180, 160, 26).Fill(Paint::Linear(0, 180, 0, 206, { { 0, Rgb(100, 140, 210, 170) }, { 1, Rgb(70, 110, 180, 150) } }));
    p.RoundRect(160.5, 180.5, 159, 25, 4).FillStroke(Paint::Linear(0, 180, 0, 206, { { 0, Rgb(225, 175, 70, 215) }, { 1, Rgb(185, 135, 40, 200) } }), fill, 1);
    p.RoundRect(1, 211, 218, 30, 5).FillStroke(Rgb(245, 245, 235), knobRim, 2);
    p.RoundRect(3, 213, 214, 26, 4).Fill(Paint::Linear(0, 213, 0, 239, { { 0, Rgb(20, 28, 52) }, { 1, Rgb(36, 48, 80) } }));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-guidemo OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const bool ok = MakeFrame().WritePng(dir + "guidemo_frame.png") && MakeButtons().WritePng(dir + "guidemo_buttons.png")
        && MakeIcons().WritePng(dir + "guidemo_icons.png") && MakeWidgets().WritePng(dir + "guidemo_widgets.png");
    if (!ok) {
        std::fprintf(stderr, "make-guidemo: writing into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
