#include "PlayerWindowsArt.h"

#include "WindowArt.h"

#include <cmath>
#include <vector>

namespace windowart {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWalnut = Rgb(92, 60, 34);

// A small wooden button with an arrow pointing up or down.
void ScrollButton(Painter& p, double x, double y, bool up, Colour face)
{
    p.RoundRect(x + 1, y + 1, 22, 22, 4).FillStroke(draw::Paint::Linear(0, y, 0, y + 24,
        { { 0, draw::Shade(face, 0.2) }, { 0.5, face }, { 1, draw::Shade(face, -0.25) } }), kInk, 1.2);
    const double tip = up ? y + 7 : y + 17, base = up ? y + 16 : y + 8;
    p.Polygon({ { x + 12, tip }, { x + 18, base }, { x + 6, base } }).FillStroke(kInk, kInk, 1, draw::Join::Round);
}

// A dark walnut well in a wooden rim, for font02's light letters.
void Well(Painter& p, double x, double y, double w, double h, double rim)
{
    p.RoundRect(x + 0.5, y + 0.5, w - 1, h - 1, 5).FillStroke(draw::BandLight(x, x + w, kWood), kInk, 1);
    auto keep = p.Saved();
    p.RoundRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, 3).Clip();
    p.PaintAll(draw::Paint::Linear(0, y, 0, y + h, { { 0, draw::Shade(kWalnut, -0.25) }, { 1, kWalnut } }));
    p.Rect(x, y + rim, w, 5).Fill(draw::Paint::Linear(0, y + rim, 0, y + rim + 5, { { 0, Rgb(0, 0, 0, 90) }, { 1, Rgb(0, 0, 0, 0) } }));
}

} // namespace

bool WritePlayerWindowsArt(const std::string& dir)
{
    Picture pic(280, 240);
    Painter p(pic);
    // The list's inset, with faint ruled lines between the names.
    Well(p, 0, 0, 200, 150, 3);
    for (int y = 30; y < 146; y += 26)
        p.MoveTo(8, y + 0.5).LineTo(192, y + 0.5).Stroke(draw::WithAlpha(draw::Shade(kWalnut, 0.25), 0.8), 1);
    // Hover: a lighter wood band; selection: a leaf-green band with a darker edge.
    p.RoundRect(0.5, 150.5, 179, 25, 4).FillStroke(draw::Paint::Linear(0, 150, 0, 176,
        { { 0, Rgb(150, 106, 60, 230) }, { 1, Rgb(120, 82, 44, 230) } }), Rgb(70, 42, 20, 200), 1);
    p.RoundRect(0.5, 176.5, 179, 25, 4).FillStroke(draw::Paint::Linear(0, 176, 0, 202,
        { { 0, Rgb(92, 138, 62, 235) }, { 1, Rgb(60, 100, 40, 235) } }), Rgb(40, 70, 30), 1);
    const Colour faces[3] = { Rgb(196, 150, 92), Rgb(222, 180, 112), Rgb(150, 110, 60) };
    for (int look = 0; look < 3; ++look) {
        ScrollButton(p, 200 + look * 24, 0, true, faces[look]);
        ScrollButton(p, 200 + look * 24, 24, false, faces[look]);
    }
    // The slider: its groove, its green fill and its thumb.
    p.RoundRect(201, 48.5, 14, 79, 4).FillStroke(draw::Paint::Linear(201, 0, 215, 0,
        { { 0, draw::Shade(kParchmentDeep, -0.45) }, { 1, draw::Shade(kParchmentDeep, -0.15) } }), kInk, 1);
    p.RoundRect(217, 48.5, 14, 79, 4).FillStroke(draw::BandLight(217, 231, Rgb(110, 160, 80)), kInk, 1);
    p.RoundRect(232.5, 48.5, 15, 19, 3).FillStroke(draw::BandLight(232, 248, faces[0]), kInk, 1);
    // The name entry's field.
    Well(p, 0, 202, 260, 36, 3);
    return pic.WritePng(dir + "/players_widgets.png");
}

bool WriteRewardArt(const std::string& dir)
{
    Picture pic(800, 480);
    Painter p(pic);
    const Colour metals[3] = { Rgb(214, 176, 84), Rgb(196, 200, 206), Rgb(196, 132, 80) };
    const Colour fields[5] = { Rgb(92, 150, 70), Rgb(70, 120, 180), Rgb(180, 80, 70), Rgb(140, 90, 160), Rgb(230, 160, 60) };
    for (int id = 0; id < 15; ++id) {
        const double cx = (id % 5) * 160 + 80, cy = (id / 5) * 160 + 76;
        const Colour metal = metals[id % 3], field = fields[id % 5];
        // Two ribbon tails behind the medal.
        for (int side : { -1, 1 }) {
            p.Polygon({ { cx + side * 6, cy + 20 }, { cx + side * 28, cy + 20 }, { cx + side * 28, cy + 78 },
                { cx + side * 17, cy + 70 }, { cx + side * 6, cy + 78 } });
            p.FillStroke(draw::BandLight(cx + side * 6, cx + side * 28, draw::Shade(field, -0.25)), draw::Rim(field), 1.2, draw::Join::Miter);
        }
        p.Circle(cx, cy, 62).Shadow(2, 3, 4, Rgb(0, 0, 0, 100));
        p.Circle(cx, cy, 62).FillStroke(draw::RoundLight(cx, cy, 62, metal), draw::Rim(metal), 2);
        p.Circle(cx, cy, 47).FillStroke(draw::RoundLight(cx, cy, 47, field), draw::Shade(metal, -0.45), 2);
        // The emblem: a polygon of three to six corners, raised, with a sunk centre.
        const int corners = 3 + id % 4;
        std::vector<std::pair<double, double>> outer, inner;
        for (int k = 0; k < corners; ++k) {
            const double a = id * 0.4 + 2 * kPi * k / corners;
            outer.emplace_back(cx + 30 * std::sin(a), cy - 30 * std::cos(a));
            inner.emplace_back(cx + 14 * std::sin(a), cy - 14 * std::cos(a));
        }
        p.Polygon(outer).FillStroke(draw::RoundLight(cx, cy, 30, draw::Shade(metal, 0.2)), draw::Rim(metal), 1.4, draw::Join::Miter);
        p.Polygon(inner).FillStroke(draw::Shade(metal, -0.3), draw::Rim(metal), 1, draw::Join::Miter);
        draw::ShineSpot(p, cx - 24, cy - 30, 14, 8);
        // Dots round the rim tell the badges of one colour apart.
        for (int d = 0; d <= id / 5; ++d) {
            const double a = kPi + (d - id / 5 * 0.5) * 0.35;
            Rivet(p, cx + 54.5 * std::sin(a), cy - 54.5 * std::cos(a), 3.5, draw::Shade(metal, -0.2));
        }
    }
    return pic.WritePng(dir + "/reward_cards.png");
}

} // namespace windowart
