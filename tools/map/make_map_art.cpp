// Draws every picture of the world map: the valley with the road that winds up the hill through
// the level stones (their places read from map.lua), the sky, the water, the level buttons and
// their selections, the scenery items, the mill's sails, the water wheel, the animals and the
// butterflies. Usage: make-map-art <output folder> [map.lua, by default the source tree's]
#include "Draw.h"
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace draw;

namespace {

constexpr double kPi = 3.14159265358979;
using Point = std::pair<double, double>;

// The top-left corners of the level buttons, in the order of the levels.
std::vector<Point> ReadStones(const std::string& mapFile)
{
    std::ifstream in(mapFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::vector<Point> stones;
    const std::size_t start = all.find("\nbuttons = {");
    if (start == std::string::npos)
        return stones;
    const std::size_t end = all.find("\n}", start);
    const std::string table = all.substr(start, end - start);
    // Each stone's "Pos = { x, y }", in order.
    const std::string key = "Pos = {";
    for (std::size_t at = table.find(key); at != std::string::npos; at = table.find(key, at + key.size())) {
        int x = 0, y = 0;
        if (std::sscanf(table.c_str() + at + key.size(), " %d , %d }", &x, &y) == 2)
            stones.push_back({ double(x), double(y) });
    }
    return stones;
}

// A smooth path through the points (a Catmull-Rom curve as cubic pieces).
void SmoothPath(Painter& p, const std::vector<Point>& pts, bool closed = false, bool fresh = true)
{
    const std::size_t n = pts.size();
    if (n < 2)
        return;
    if (fresh)
        p.NewPath();
    p.MoveTo(pts[0].first, pts[0].second);
    const std::size_t pieces = closed ? n : n - 1;
    for (std::size_t i = 0; i < pieces; ++i) {
        auto at = [&](long k) {
            if (closed)
                return pts[std::size_t((k % long(n) + long(n)) % long(n))];
            return pts[std::size_t(std::clamp(k, 0L, long(n) - 1))];
        };
        const Point p0 = at(long(i) - 1), p1 = at(long(i)), p2 = at(long(i) + 1), p3 = at(long(i) + 2);
        p.CurveTo(p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
            p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6, p2.first, p2.second);
    }
    if (closed)
        p.Close();
}

// The river strips as the map lays its water meshes: rows of {left x, y, right x, y}.
struct Strip {
    int rows;
    double p[4][4];
};
const Strip kRivers[4] = {
    { 4, { { 879, 295, 881, 340 }, { 933, 301, 911, 341 }, { 999, 349, 917, 348 }, { 989, 432, 875, 392 } } },
    { 4, { { 875, 392, 989, 432 }, { 760, 420, 800, 470 }, { 640, 440, 660, 500 }, { 520, 470, 530, 520 } } },
    { 4, { { 520, 470, 530, 520 }, { 455, 462, 462, 512 }, { 410, 446, 414, 494 }, { 380, 436, 380, 466 } } },
    { 3, { { 140, 496, 300, 496 }, { 130, 600, 290, 610 }, { 120, 768, 280, 768 } } },
};

// The water the meshes show through: a bed inside each strip, its banks drawn in from the strip's
// edges by `inset` so they curve, and the pond's oval; `piece` 0..3 one river alone, 4 the pond,
// -1 all. A river's first and last quads are added whole, so where two strips meet their
// straight shared row is water through and through (the curved outlines alone leave a sliver
// of land between them).
void WaterPath(Painter& p, double inset, int piece = -1)
{
    p.NewPath();
    for (int k = 0; k < 4; ++k) {
        if (piece != -1 && piece != k)
            continue;
        const Strip& s = kRivers[k];
        auto left = [&](int r) {
            const double t = (r == 0 || r == s.rows - 1) ? 0.0 : inset;
            const double* row = s.p[r];
            return Point { row[0] + (row[2] - row[0]) * t, row[1] + (row[3] - row[1]) * t };
        };
        auto right = [&](int r) {
            const double t = (r == 0 || r == s.rows - 1) ? 0.0 : inset;
            const double* row = s.p[r];
            return Point { row[2] + (row[0] - row[2]) * t, row[3] + (row[1] - row[3]) * t };
        };
        std::vector<Point> outline;
        for (int r = 0; r < s.rows; ++r)
            outline.push_back(left(r));
        for (int r = s.rows - 1; r >= 0; --r)
            outline.push_back(right(r));
        SmoothPath(p, outline, true, false);
        // The end quads, turning the same way as the outline.
        for (const auto& [a, b] : { std::pair { 0, 1 }, std::pair { s.rows - 2, s.rows - 1 } }) {
            cairo_new_sub_path(p.Raw());
            p.MoveTo(left(a).first, left(a).second).LineTo(left(b).first, left(b).second);
            p.LineTo(right(b).first, right(b).second).LineTo(right(a).first, right(a).second).Close();
        }
    }
    if (piece != -1 && piece != 4)
        return;
    // The pond's oval runs the same way round as the rivers' outlines (against the clock on the
    // screen), so where the third river runs into it the two fill as one water.
    cairo_t* cr = p.Raw();
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 228, 449);
    cairo_scale(cr, 178 - inset * 20, 45 - inset * 6);
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
}

Picture Background(const std::vector<Point>& stones)
{
    Picture pic(1024, 768);
    Painter p(pic);
    // Meadows from the far hills (paler) down to the valley floor.
    p.NewPath().MoveTo(0, 118);
    p.CurveTo(160, 70, 300, 58, 420, 84).CurveTo(560, 112, 640, 60, 780, 66).CurveTo(900, 72, 980, 96, 1024, 90);
    p.LineTo(1024, 768).LineTo(0, 768).Close();
    p.Fill(Paint::Linear(0, 60, 0, 768,
        { { 0, Rgb(150, 190, 110) }, { 0.35, Rgb(118, 172, 78) }, { 1, Rgb(92, 150, 62) } }));
    // The far ridge, its crest lit from the upper left.
    p.NewPath().MoveTo(0, 118);
    p.CurveTo(160, 70, 300, 58, 420, 84).CurveTo(560, 112, 640, 60, 780, 66).CurveTo(900, 72, 980, 96, 1024, 90);
    p.Stroke(Rgb(70, 110, 60), 3);
    // Field patches: soft ovals of crop and fallow.
    const Colour fields[4] = { Rgb(170, 190, 90, 150), Rgb(196, 180, 100, 140), Rgb(100, 160, 70, 150),
                               Rgb(140, 180, 80, 140) };
    for (int k = 0; k < 46; ++k) {
        const double x = Noise01(k, 1, 7) * 1024, y = 120 + Noise01(k, 2, 7) * 640;
        const double rx = 40 + Noise01(k, 3, 7) * 70, ry = 16 + Noise01(k, 4, 7) * 26;
        p.Ellipse(x, y, rx, ry).FillStroke(fields[k % 4], Rgb(70, 120, 50, 90), 1.5);
    }
    // The mill stream from the hill past the wheel into the pond (painted: it has no mesh).
    SmoothPath(p, { { 160, 230 }, { 150, 280 }, { 148, 330 }, { 158, 372 }, { 170, 412 } });
    p.Stroke(Rgb(120, 100, 60), 22);
    SmoothPath(p, { { 160, 230 }, { 150, 280 }, { 148, 330 }, { 158, 372 }, { 170, 412 } });
    p.Stroke(Paint::Linear(130, 0, 175, 0, { { 0, Rgb(80, 140, 205) }, { 1, Rgb(60, 115, 185) } }), 15);
    // The banks of the rivers and the pond, then their water cut open for the meshes beneath.
    WaterPath(p, 0.1);
    p.Stroke(Rgb(120, 100, 62), 12);
    WaterPath(p, 0.1);
    p.Stroke(Rgb(196, 178, 120), 6);
    {
        auto s = p.Saved();
        // Only inside the meshes: past them there is no water to show.
        p.NewPath();
        for (const Strip& s : kRivers)
            for (int r = 0; r + 1 < s.rows; ++r)
                p.Polygon({ { s.p[r][0], s.p[r][1] }, { s.p[r][2], s.p[r][3] }, { s.p[r + 1][2], s.p[r + 1][3] },
                    { s.p[r + 1][0], s.p[r + 1][1] } });
        p.Rect(48, 402, 360, 94);
        cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_WINDING);
        p.Clip();
        // Piece by piece, so the pieces' overlaps are cleared whichever way each turns.
        cairo_set_operator(p.Raw(), CAIRO_OPERATOR_CLEAR);
        for (int piece = 0; piece < 5; ++piece) {
            WaterPath(p, 0.1, piece);
            cairo_fill(p.Raw());
        }
    }
    // The third river's and the pond's water pictures meet at the pond's edge (x 408): a low
    // stone sill across the river's mouth covers the join.
    {
        auto s = p.Saved();
        WaterPath(p, 0.1);
        p.Clip();
        p.RoundRect(400, 426, 16, 84, 5).Shadow(1, 2, 2, Rgb(0, 0, 0, 90));
        p.Fill(Rgb(110, 106, 98));
        Stones(p, 401, 426, 14, 84, Rgb(156, 150, 140), 408);
    }
    // The road through the stones: a worn edge, the sandy track, its ruts; over water a bridge.
    std::vector<Point> road;
    for (const Point& s : stones)
        road.push_back({ s.first + 18, s.second + 34 });
    if (!road.empty())
        road.push_back({ road.back().first - 40, road.back().second - 6 });
    SmoothPath(p, road);
    p.Stroke(Rgb(118, 92, 58), 24);
    SmoothPath(p, road);
    p.Stroke(Paint::Linear(0, 0, 0, 768, { { 0, Rgb(220, 196, 140) }, { 1, Rgb(200, 168, 110) } }), 18);
    SmoothPath(p, road);
    p.Stroke(Rgb(186, 150, 98, 120), 2);
    {
        auto s = p.Saved();
        WaterPath(p, 0.1);
        p.Clip();
        SmoothPath(p, road);
        p.Stroke(Rgb(84, 56, 30), 30, Join::Round, Cap::Butt);
        SmoothPath(p, road);
        p.Stroke(Rgb(160, 112, 62), 24, Join::Round, Cap::Butt);
        SmoothPath(p, road);
        cairo_set_dash(p.Raw(), std::vector<double> { 2, 5 }.data(), 2, 0);
        p.Stroke(Rgb(96, 64, 34), 24, Join::Round, Cap::Butt);
    }
    // Tree clumps along the hedgerows, kept off the road.
    for (int k = 0; k < 70; ++k) {
        const double x = 10 + Noise01(k, 5, 9) * 1004, y = 110 + Noise01(k, 6, 9) * 650;
        bool clear = true;
        for (std::size_t r = 0; r + 1 < road.size(); ++r)
            for (double t = 0; t < 1; t += 0.1)
                clear = clear
                    && std::hypot(road[r].first + (road[r + 1].first - road[r].first) * t - x,
                           road[r].second + (road[r + 1].second - road[r].second) * t - y)
                        > 40;
        cairo_surface_flush(pic.Surface());
        for (const auto& [dx, dy] : { Point { 0, 0 }, { -22, 0 }, { 22, 0 }, { 0, -18 }, { 0, 22 } })
            clear = clear && pic.Get(int(x + dx), int(y + dy)).a > 0.9;
        if (!clear)
            continue;
        const double r = 9 + Noise01(k, 7, 9) * 8;
        Foliage(p, x, y, r * 1.2, r, Rgb(60 + k % 3 * 12, 118 + k % 4 * 8, 50), k);
    }
    // Sky above the ridge stays open for the drifting sky behind.
    {
        auto s = p.Saved();
        p.NewPath().MoveTo(0, 0).LineTo(1024, 0).LineTo(1024, 90);
        p.CurveTo(980, 96, 900, 72, 780, 66).CurveTo(640, 60, 560, 112, 420, 84).CurveTo(300, 58, 160, 70, 0, 117);
        p.Close();
        cairo_set_operator(p.Raw(), CAIRO_OPERATOR_CLEAR);
        cairo_fill(p.Raw());
    }
    return pic;
}

void Cloud(Painter& p, double cx, double cy, double w)
{
    p.NewPath();
    for (int k = 0; k < 5; ++k)
        p.Ellipse(cx - w / 2 + k * w / 4, cy - (k % 2) * w * 0.12, w * 0.22, w * 0.16);
    p.Fill(Paint::Linear(0, cy - w * 0.3, 0, cy + w * 0.2, { { 0, Rgb(255, 255, 255, 240) }, { 1, Rgb(214, 226, 244, 230) } }));
}

Picture Sky()
{
    Picture pic(2048, 256);
    Painter p(pic);
    p.Rect(0, 0, 2048, 256).Fill(Paint::Linear(0, 0, 0, 256, { { 0, Rgb(84, 146, 226) }, { 1, Rgb(184, 214, 244) } }));
    // Each cloud also at one sky's width left and right, so the two halves join seamlessly.
    for (int k = 0; k < 12; ++k) {
        const double cx = Noise01(k, 1, 3) * 1024, cy = 26 + Noise01(k, 2, 3) * 60, w = 70 + Noise01(k, 3, 3) * 70;
        for (double shift : { -1024.0, 0.0, 1024.0, 2048.0 })
            Cloud(p, cx + shift, cy, w);
    }
    return pic;
}

// Water that repeats across both edges: ripples whose periods divide the picture.
Picture WaterTexture(int w, int h, Colour base)
{
    Picture pic(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double a = 2 * kPi * x / w, b = 2 * kPi * y / h;
            const double wave = 0.5 + 0.5 * std::sin(2 * b + std::sin(a) * 1.5) * std::cos(a + b);
            const double glint = std::pow(std::max(0.0, std::sin(3 * b + 2 * std::sin(2 * a))), 12);
            pic.Set(x, y, Mix(Shade(base, 0.12 * (wave - 0.5)), Rgb(220, 240, 255), glint * 0.45));
        }
    return pic;
}

void Cup(Painter& p, double cx, double cy, Colour metal)
{
    p.NewPath().MoveTo(cx - 9, cy - 10).LineTo(cx + 9, cy - 10).CurveTo(cx + 9, cy + 2, cx + 4, cy + 5, cx, cy + 5);
    p.CurveTo(cx - 4, cy + 5, cx - 9, cy + 2, cx - 9, cy - 10).Close();
    p.FillStroke(Paint::Linear(cx - 9, 0, cx + 9, 0, { { 0, Shade(metal, 0.3) }, { 0.5, metal }, { 1, Shade(metal, -0.3) } }),
        Shade(metal, -0.5), 1.2);
    p.NewPath().Arc(cx - 9, cy - 5, 4, kPi * 0.5, kPi * 1.5);
    p.Stroke(Shade(metal, -0.2), 2);
    p.NewPath().Arc(cx + 9, cy - 5, 4, -kPi * 0.5, kPi * 0.5);
    p.Stroke(Shade(metal, -0.2), 2);
    p.Rect(cx - 2, cy + 5, 4, 5).FillStroke(metal, Shade(metal, -0.5), 1);
    p.RoundRect(cx - 7, cy + 10, 14, 4, 1.5).FillStroke(Shade(metal, -0.15), Shade(metal, -0.5), 1);
}

// The stepping stone under every button, one tint per button type.
void SteppingStone(Painter& p, double cx, double cy, Colour stone)
{
    p.Ellipse(cx + 1, cy + 3, 16, 8).Fill(Rgb(0, 0, 0, 70));
    p.Ellipse(cx, cy, 16, 8).FillStroke(
        Paint::Radial(cx - 6, cy - 4, 1, cx, cy, 17, { { 0, Shade(stone, 0.35) }, { 1, Shade(stone, -0.2) } }),
        Shade(stone, -0.5), 1.2);
}

Picture ButtonIcons()
{
    Picture pic(6 * 36, 3 * 48);
    Painter p(pic);
    const Colour stones[3] = { Rgb(160, 156, 146), Rgb(182, 160, 128), Rgb(146, 156, 172) };
    for (int type = 0; type < 3; ++type)
        for (int f = 0; f < 6; ++f) {
            const double x = f * 36, y = type * 48;
            SteppingStone(p, x + 18, y + 36, stones[type]);
            switch (f) {
            case 0: Padlock(p, x + 18, y + 22, 20); break;
            case 1: // the next level's flag
                Beam(p, x + 16, y + 6, 3, 30, Rgb(110, 76, 40));
                p.NewPath().MoveTo(x + 19, y + 6).CurveTo(x + 25, y + 4, x + 28, y + 10, x + 33, y + 8);
                p.LineTo(x + 33, y + 18).CurveTo(x + 28, y + 20, x + 25, y + 14, x + 19, y + 16).Close();
                p.FillStroke(Paint::Linear(x + 19, 0, x + 33, 0, { { 0, Rgb(240, 70, 60) }, { 1, Rgb(190, 30, 30) } }),
                    Rgb(110, 20, 20), 1);
                break;
            case 2: Cup(p, x + 18, y + 20, Rgb(196, 120, 64)); break;
            case 3: Cup(p, x + 18, y + 20, Rgb(240, 200, 60)); break;
            case 4: Cup(p, x + 18, y + 20, Rgb(206, 212, 222)); break;
            default: { // a hammer: the level needs upgrades
                auto s = p.Saved();
                p.Translate(x + 18, y + 20);
                p.Rotate(-0.5);
                Beam(p, -2, -6, 4, 22, Rgb(150, 100, 54));
                p.RoundRect(-9, -11, 18, 7, 1.5).FillStroke(
                    Paint::Linear(0, -11, 0, -4, { { 0, Rgb(180, 184, 196) }, { 1, Rgb(100, 104, 116) } }), Rgb(60, 60, 70), 1);
                break;
            }
            }
        }
    return pic;
}

Picture Selections()
{
    Picture pic(72, 48);
    Painter p(pic);
    for (int s = 0; s < 2; ++s) {
        const Colour c = s == 0 ? Rgb(255, 250, 200, 230) : Rgb(255, 220, 80, 240);
        p.Ellipse(s * 36 + 18, 36, 16, 9).Glow(3, WithAlpha(c, 0.6));
        p.Ellipse(s * 36 + 18, 36, 16, 9).Stroke(c, 2);
    }
    return pic;
}

void Roof(Painter& p, double x, double y, double w, double h, Colour roof)
{
    p.Polygon({ { x - 4, y + h }, { x + w / 2, y }, { x + w + 4, y + h } });
    p.FillStroke(Paint::Linear(x, y, x + w, y + h, { { 0, Shade(roof, 0.2) }, { 1, Shade(roof, -0.25) } }), Shade(roof, -0.5), 1.5);
}

// A house in the frame's lower part: walls, a pitched roof, a door and a window.
void House(Painter& p, double x, double y, Colour wall, Colour roof, bool barn)
{
    p.Ellipse(x + 48, y + 88, 38, 5).Fill(Rgb(0, 0, 0, 50));
    p.Rect(x + 20, y + 56, 56, 32).FillStroke(
        Paint::Linear(x + 20, 0, x + 76, 0, { { 0, Shade(wall, 0.1) }, { 1, Shade(wall, -0.2) } }), Shade(wall, -0.5), 1.5);
    Roof(p, x + 20, y + 28, 56, 28, roof);
    if (barn) {
        p.Rect(x + 38, y + 64, 20, 24).FillStroke(Rgb(240, 230, 210), Shade(wall, -0.5), 1.2);
        p.NewPath().MoveTo(x + 38, y + 64).LineTo(x + 58, y + 88).MoveTo(x + 58, y + 64).LineTo(x + 38, y + 88);
        p.Stroke(Rgb(240, 230, 210), 2);
    } else {
        p.RoundRect(x + 28, y + 68, 12, 20, 2).FillStroke(Rgb(110, 72, 40), Rgb(60, 36, 20), 1.2);
        p.Rect(x + 52, y + 64, 14, 12).FillStroke(Paint::Linear(0, y + 64, 0, y + 76, { { 0, Rgb(250, 236, 150) }, { 1, Rgb(210, 170, 80) } }),
            Rgb(80, 60, 40), 1.5);
        Beam(p, x + 62, y + 26, 6, 14, Rgb(150, 80, 60));
    }
}

void FruitTree(Painter& p, double cx, double cy, int seed)
{
    Beam(p, cx - 3, cy, 6, 22, Rgb(110, 76, 44));
    Foliage(p, cx, cy - 6, 18, 16, Rgb(80, 150, 56), seed);
    for (int k = 0; k < 4; ++k)
        p.Circle(cx - 10 + k * 7, cy - 8 + (k % 2) * 9, 2.6).FillStroke(Rgb(222, 50, 40), Rgb(120, 20, 20), 0.8);
}

void Hive(Painter& p, double cx, double by)
{
    for (int r = 0; r < 4; ++r)
        p.Ellipse(cx, by - 6 - r * 7, 12 - r * 2, 5).FillStroke(
            Paint::Linear(cx - 12, 0, cx + 12, 0, { { 0, Rgb(240, 204, 100) }, { 1, Rgb(190, 140, 50) } }), Rgb(120, 80, 30), 1);
    p.Ellipse(cx, by - 6, 3, 2).Fill(Rgb(60, 40, 20));
}

void Hay(Painter& p, double cx, double by, double r)
{
    p.Ellipse(cx, by - 2, r, 4).Fill(Rgb(0, 0, 0, 50));
    p.NewPath().MoveTo(cx - r, by).CurveTo(cx - r, by - r * 1.6, cx + r, by - r * 1.6, cx + r, by).Close();
    p.FillStroke(Paint::Radial(cx - r * 0.3, by - r, 2, cx, by - r * 0.5, r * 1.4,
                     { { 0, Rgb(250, 226, 120) }, { 1, Rgb(200, 160, 60) } }),
        Rgb(140, 100, 30), 1.2);
}

// The scenery frames, each drawn inside x 8..88, y 24..92 of its 96 square (the map keeps the
// road and stones clear of that part); the fallen tree and rock pile inside x 20..76.
Picture Items()
{
    Picture pic(10 * 96, 3 * 96);
    Painter p(pic);
    for (int i = 0; i < 30; ++i) {
        const double x = (i % 10) * 96, y = (i / 10) * 96;
        auto s = p.Saved();
        p.ClipRect(x + 8, y + 24, 80, 68);
        switch (i) {
        case 0: case 3: case 9: case 13: case 19: case 23:
            House(p, x, y, Rgb(236, 224, 196), Rgb(180, 76, 52), false); break;
        case 1: case 14: case 24:
            House(p, x, y, Rgb(176, 58, 44), Rgb(96, 84, 74), true); break;
        case 2: case 12: case 22: // fences
            for (int k = 0; k < 5; ++k)
                Beam(p, x + 12 + k * 17, y + 52, 5, 34, Rgb(170, 128, 80));
            Beam(p, x + 10, y + 58, 76, 5, Rgb(186, 140, 90));
            Beam(p, x + 10, y + 72, 76, 5, Rgb(186, 140, 90));
            break;
        case 4: case 15: case 25:
            FruitTree(p, x + 30, y + 62, i);
            FruitTree(p, x + 66, y + 66, i + 1);
            break;
        case 5: case 16: case 26:
            for (int k = 0; k < 3; ++k)
                Hive(p, x + 22 + k * 26, y + 86 - (k % 2) * 6);
            break;
        case 6: case 17: { // a footbridge
            SmoothPath(p, { { x + 10, y + 78 }, { x + 48, y + 58 }, { x + 86, y + 78 } });
            p.Stroke(Rgb(80, 52, 28), 14, Join::Round, Cap::Butt);
            SmoothPath(p, { { x + 10, y + 78 }, { x + 48, y + 58 }, { x + 86, y + 78 } });
            p.Stroke(Rgb(168, 120, 70), 10, Join::Round, Cap::Butt);
            SmoothPath(p, { { x + 10, y + 62 }, { x + 48, y + 42 }, { x + 86, y + 62 } });
            p.Stroke(Rgb(120, 80, 44), 3);
            for (int k = 0; k < 5; ++k) {
                const double px = x + 14 + k * 17, py = y + 78 - 20 * std::sin(kPi * (px - x - 10) / 76);
                Beam(p, px - 1.5, py - 16, 3, 16, Rgb(130, 88, 48));
            }
            break;
        }
        case 7: case 18: case 27:
            Hay(p, x + 32, y + 86, 20);
            Hay(p, x + 64, y + 88, 16);
            break;
        case 8: { // three windmills: their towers stand under the sails the map turns
            const double towers[3][3] = { { 6, 56, 8 }, { 64, 38, 13 }, { 88, 52, 8 } };
            for (const auto& t : towers) {
                const double cx = x + t[0], top = y + t[1], half = t[2];
                p.Polygon({ { cx - half * 0.6, top }, { cx + half * 0.6, top }, { cx + half, y + 92 }, { cx - half, y + 92 } });
                p.FillStroke(Paint::Linear(cx - half, 0, cx + half, 0, { { 0, Rgb(236, 228, 210) }, { 1, Rgb(170, 160, 140) } }),
                    Rgb(100, 90, 80), 1.2);
                p.Ellipse(cx, top, half * 0.8, half * 0.5).FillStroke(Rgb(150, 80, 56), Rgb(90, 40, 30), 1);
                p.RoundRect(cx - half * 0.25, y + 80, half * 0.5, 12, 1).Fill(Rgb(100, 66, 36));
            }
            break;
        }
        case 10: { // the mill house right of its wheel, low enough to stand clear of the race board
            const Colour wall = Rgb(222, 210, 182), timber = Rgb(110, 74, 44);
            p.Ellipse(x + 48, y + 93, 34, 4).Fill(Rgb(0, 0, 0, 50));
            Stones(p, x + 18, y + 80, 60, 14, Rgb(150, 146, 136), i);
            p.Rect(x + 18, y + 62, 60, 18).FillStroke(
                Paint::Linear(x + 18, 0, x + 78, 0, { { 0, Shade(wall, 0.1) }, { 1, Shade(wall, -0.2) } }), Rgb(100, 90, 70), 1.5);
            for (double bx : { 18.0, 47.0, 75.0 })
                Beam(p, x + bx, y + 62, 3, 18, timber);
            Roof(p, x + 18, y + 42, 60, 20, Rgb(90, 100, 120));
            p.RoundRect(x + 56, y + 66, 10, 26, 2).FillStroke(Rgb(110, 72, 40), Rgb(60, 36, 20), 1);
            p.Rect(x + 27, y + 66, 12, 9).FillStroke(Rgb(250, 216, 130), timber, 1.2);
            p.MoveTo(x + 33, y + 66).LineTo(x + 33, y + 75).Stroke(timber, 1);
            Beam(p, x + 1, y + 51, 17, 4, timber); // the wheel's axle into the wall
            break;
        }
        case 11: // the weir across the mill stream
            Stones(p, x + 30, y + 64, 44, 12, Rgb(150, 146, 136), i);
            for (int k = 0; k < 5; ++k) {
                SmoothPath(p, { { x + 34 + k * 8, y + 76 }, { x + 35 + k * 8, y + 84 }, { x + 37 + k * 8, y + 90 } });
                p.Stroke(Rgb(220, 240, 255, 200), 2);
            }
            break;
        case 20: case 21:
            Beam(p, x + 45, y + 60, 7, 30, Rgb(110, 76, 44));
            Foliage(p, x + 48, y + 54, 28, 24, Rgb(64, 124, 60), i);
            break;
        case 28: { // the fallen tree lying across the road
            auto t = p.Saved();
            p.Translate(x + 48, y + 58);
            p.Rotate(1.2);
            p.RoundRect(-32, -6, 64, 12, 6).FillStroke(
                Paint::Linear(0, -6, 0, 6, { { 0, Rgb(150, 104, 60) }, { 1, Rgb(90, 60, 34) } }), Rgb(60, 38, 20), 1.5);
            p.Ellipse(-32, 0, 4, 6).FillStroke(Rgb(220, 190, 140), Rgb(60, 38, 20), 1);
            Foliage(p, 24, 0, 14, 12, Rgb(70, 130, 50), 5);
            break;
        }
        default: { // the rock pile
            auto t = p.Saved();
            p.Rect(x + 20, y + 24, 56, 68);
            p.Clip();
            Stones(p, x + 24, y + 40, 48, 36, Rgb(140, 136, 126), 29);
            for (const auto& b : { std::array<double, 3> { 34, 74, 11 }, { 60, 76, 12 }, { 47, 50, 12 } })
                p.Ellipse(x + b[0], y + b[1], b[2] * 1.2, b[2]).FillStroke(
                    Paint::Radial(x + b[0] - 4, y + b[1] - 4, 1, x + b[0], y + b[1], b[2] * 1.3,
                        { { 0, Rgb(190, 186, 176) }, { 1, Rgb(110, 106, 98) } }),
                    Rgb(70, 66, 60), 1.2);
            break;
        }
        }
    }
    return pic;
}

Picture Sails()
{
    Picture pic(64, 64);
    Painter p(pic);
    for (int k = 0; k < 4; ++k) {
        auto s = p.Saved();
        p.Translate(32, 32);
        p.Rotate(k * kPi / 2 + 0.3);
        p.Rect(4, -1.5, 26, 3).Fill(Rgb(110, 80, 50));
        p.Rect(8, 1.5, 22, 7).FillStroke(Rgb(240, 234, 218), Rgb(120, 100, 80), 1);
    }
    p.Circle(32, 32, 4).FillStroke(Rgb(110, 76, 46), Rgb(60, 40, 20), 1);
    return pic;
}

Picture Wheel()
{
    Picture pic(64, 64);
    Painter p(pic);
    for (int k = 0; k < 8; ++k) {
        auto s = p.Saved();
        p.Translate(32, 32);
        p.Rotate(k * kPi / 4);
        p.Rect(0, -1.5, 26, 3).Fill(Rgb(140, 100, 60));
        p.Rect(22, -4, 8, 8).FillStroke(Rgb(160, 116, 70), Rgb(80, 52, 28), 1);
    }
    p.Circle(32, 32, 24).Stroke(Rgb(120, 84, 50), 3);
    p.Circle(32, 32, 5).FillStroke(Rgb(100, 70, 40), Rgb(60, 40, 20), 1);
    return pic;
}

// 4 frames of 48 x 32 per row: sheep, hen, dog; then the butterflies (4 frames of 64 x 64,
// three colours), drawn at a quarter to two fifths of that.
Picture Animals()
{
    Picture pic(256, 288);
    Painter p(pic);
    for (int f = 0; f < 4; ++f) {
        const double x = f * 48, bob = f % 2;
        // Sheep.
        Beam(p, x + 13, 20, 3, 10, Rgb(50, 50, 50));
        Beam(p, x + 29, 20, 3, 10, Rgb(50, 50, 50));
        p.Ellipse(x + 22, 15 + bob, 14, 9).FillStroke(
            Paint::Radial(x + 17, 10, 1, x + 22, 15, 15, { { 0, Rgb(255, 255, 252) }, { 1, Rgb(214, 212, 204) } }), Rgb(120, 118, 110), 1);
        p.Ellipse(x + 37, 12, 6, 5).FillStroke(Rgb(70, 66, 64), Rgb(30, 30, 30), 1);
        // Hen.
        const double peck = f == 2 ? 6 : 0;
        p.Ellipse(x + 22, 50, 9, 7).FillStroke(Rgb(206, 126, 64), Rgb(120, 60, 30), 1);
        p.Circle(x + 30, 42 + peck, 4).FillStroke(Rgb(214, 136, 72), Rgb(120, 60, 30), 1);
        p.Polygon({ { x + 33, 41 + peck }, { x + 37, 43 + peck }, { x + 33, 44 + peck } }).Fill(Rgb(240, 190, 40));
        p.Circle(x + 29, 38 + peck, 2).Fill(Rgb(220, 40, 40));
        // Dog.
        Beam(p, x + 11 + f, 84, 3, 9, Rgb(110, 80, 50));
        Beam(p, x + 30 - f, 84, 3, 9, Rgb(110, 80, 50));
        p.Ellipse(x + 22, 80, 13, 6).FillStroke(Rgb(156, 114, 72), Rgb(90, 60, 34), 1);
        p.Ellipse(x + 36, 75, 6, 5).FillStroke(Rgb(136, 94, 60), Rgb(80, 50, 30), 1);
    }
    const Colour wings[3] = { Rgb(250, 190, 60), Rgb(120, 170, 250), Rgb(240, 120, 200) };
    for (int b = 0; b < 3; ++b)
        for (int f = 0; f < 4; ++f) {
            const double x = f * 64, y = 96 + b * 64, span = 8 + (f < 2 ? f : 3 - f) * 8;
            for (int side : { -1, 1 })
                p.Ellipse(x + 32 + side * (span / 2 + 6), y + 28, span / 2 + 4, 16).FillStroke(
                    Paint::Radial(x + 32, y + 28, 2, x + 32, y + 28, span + 14, { { 0, Shade(wings[b], 0.3) }, { 1, wings[b] } }),
                    Shade(wings[b], -0.5), 1.5);
            p.RoundRect(x + 30, y + 16, 4, 32, 2).Fill(Rgb(50, 40, 30));
        }
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make-map-art <output folder> [map.lua]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string mapFile = argc == 3 ? argv[2] : MAP_LUA;
    const std::vector<Point> stones = ReadStones(mapFile);
    if (stones.empty()) {
        std::fprintf(stderr, "make-map-art: no buttons in %s\n", mapFile.c_str());
        return 1;
    }
    bool ok = true;
    ok &= Background(stones).WritePng(out + "/map_background.png");
    ok &= Sky().WritePng(out + "/map_sky.png");
    ok &= WaterTexture(64, 64, Rgb(70, 130, 200)).WritePng(out + "/map_river.png");
    ok &= WaterTexture(128, 64, Rgb(60, 120, 190)).WritePng(out + "/map_pond.png");
    ok &= ButtonIcons().WritePng(out + "/map_buttons.png");
    ok &= Selections().WritePng(out + "/map_selection.png");
    ok &= Items().WritePng(out + "/map_items.png");
    ok &= Sails().WritePng(out + "/mill01.png");
    ok &= Wheel().WritePng(out + "/map_whell.png");
    ok &= Animals().WritePng(out + "/map_animals.png");
    return ok ? 0 : 1;
}
