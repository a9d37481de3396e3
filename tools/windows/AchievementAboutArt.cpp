#include "AchievementAboutArt.h"

#include "Trophy.h"
#include "WindowArt.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace windowart {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<std::pair<double, double>> StarPoints(double cx, double cy, double outer, double inner, int points, double turn)
{
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 2 * points; ++k) {
        const double a = turn - kPi / 2 + k * kPi / points, r = k % 2 == 0 ? outer : inner;
        star.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return star;
}

// The emblem of each achievement, centred on (cx, cy) inside the medal's 28-pixel face, in the
// order of achievementgui.lua's ids. `mark` is a dark shade of the medal for lines.
void EmblemPicture(Painter& p, int id, double cx, double cy, Colour mark)
{
    const Colour wood = Rgb(150, 96, 52), iron = Rgb(120, 124, 132), gold = kGold;
    switch (id) {
    case 0: { // Master Builder: a hammer over a brick wall
        const Colour brick = Rgb(184, 84, 56);
        for (int row = 0; row < 3; ++row)
            for (int k = -2; k <= 2; ++k) {
                const double x = cx + k * 10 - (row % 2 ? 5 : 0) - 5, y = cy + 4 + row * 6;
                if (x < cx - 20 || x + 9 > cx + 20)
                    continue;
                p.Rect(x, y, 9, 5).FillStroke(draw::BoxLight(x, y, 9, 5, brick), draw::Rim(brick), 0.7, draw::Join::Miter);
            }
        auto keep = p.Saved();
        p.Translate(cx + 2, cy - 6);
        p.Rotate(-0.6);
        p.RoundRect(-2.5, -4, 5, 26, 2).FillStroke(draw::BandLight(-2.5, 2.5, wood), draw::Rim(wood), 1);
        p.RoundRect(-11, -10, 22, 9, 2).FillStroke(draw::BoxLight(-11, -10, 22, 9, iron), draw::Rim(iron), 1);
        break;
    }
    case 1: // Golden Fields: a sheaf of wheat
        draw::Goods(p, 88, cx, cy, 48);
        break;
    case 2: { // Thief Catcher: a barred cage
        p.MoveTo(cx - 16, cy + 16).LineTo(cx - 16, cy - 6).CurveTo(cx - 16, cy - 24, cx + 16, cy - 24, cx + 16, cy - 6)
            .LineTo(cx + 16, cy + 16).Close();
        p.Fill(Rgb(60, 44, 40, 120));
        // A thief's masked eyes behind the bars.
        p.Ellipse(cx, cy - 1, 10, 4).Fill(Rgb(30, 28, 34));
        for (double ex : { cx - 4.5, cx + 4.5 })
            p.Circle(ex, cy - 1, 1.8).Fill(Rgb(250, 250, 240));
        for (int k = -2; k <= 2; ++k) {
            const double x = cx + k * 8;
            const double top = cy - 6 - std::sqrt(std::max(0.0, 256.0 - (x - cx) * (x - cx))) * 0.95 + 1;
            p.MoveTo(x, cy + 16).LineTo(x, top).Stroke(draw::Rim(iron), 3.4);
            p.MoveTo(x, cy + 16).LineTo(x, top).Stroke(draw::Shade(iron, 0.25), 1.8);
        }
        p.MoveTo(cx - 16, cy - 6).CurveTo(cx - 16, cy - 24, cx + 16, cy - 24, cx + 16, cy - 6).Stroke(draw::Rim(iron), 3);
        p.RoundRect(cx - 19, cy + 14, 38, 6, 2).FillStroke(draw::BoxLight(cx - 19, cy + 14, 38, 6, iron), draw::Rim(iron), 1);
        p.Circle(cx, cy - 22, 3).Stroke(draw::Rim(iron), 1.6);
        break;
    }
    case 3: // Sunny Side: a sunflower
        draw::Goods(p, 87, cx, cy, 42);
        break;
    case 4: { // Busy Counter: a market stall with a striped awning and goods on its counter
        const Colour red = Rgb(200, 60, 50), cream = Rgb(246, 236, 210);
        p.Rect(cx - 18, cy - 8, 3, 26).Fill(draw::BandLight(cx - 18, cx - 15, wood));
        p.Rect(cx + 15, cy - 8, 3, 26).Fill(draw::BandLight(cx + 15, cx + 18, wood));
        for (int k = 0; k < 5; ++k) {
            const double x = cx - 20 + k * 8;
            p.Polygon({ { x, cy - 18 }, { x + 8, cy - 18 }, { x + 8, cy - 6 }, { x + 4, cy - 3 }, { x, cy - 6 } });
            p.Fill(k % 2 ? cream : red);
        }
        p.MoveTo(cx - 20, cy - 18).LineTo(cx + 20, cy - 18).LineTo(cx + 20, cy - 6).LineTo(cx - 20, cy - 6).Close();
        p.Stroke(draw::Rim(red), 1, draw::Join::Miter);
        p.Rect(cx - 20, cy + 8, 40, 10).FillStroke(draw::BoxLight(cx - 20, cy + 8, 40, 10, wood), draw::Rim(wood), 1, draw::Join::Miter);
        draw::Goods(p, 84, cx - 9, cy + 2, 13);
        draw::Goods(p, 85, cx, cy + 3, 11);
        draw::Goods(p, 86, cx + 9, cy + 3, 11);
        break;
    }
    case 5: { // Full Purse: a bulging purse with coins spilling
        const Colour leather = Rgb(150, 92, 48);
        p.MoveTo(cx - 6, cy - 10).CurveTo(cx - 22, cy - 4, cx - 20, cy + 18, cx, cy + 18).CurveTo(cx + 20, cy + 18, cx + 22, cy - 4, cx + 6, cy - 10).Close();
        p.FillStroke(draw::RoundLight(cx, cy + 4, 18, leather), draw::Rim(leather), 1.2);
        p.MoveTo(cx - 6, cy - 10).LineTo(cx - 9, cy - 17).LineTo(cx + 9, cy - 17).LineTo(cx + 6, cy - 10).Close();
        p.FillStroke(draw::BandLight(cx - 9, cx + 9, leather), draw::Rim(leather), 1);
        p.MoveTo(cx - 7, cy - 10).LineTo(cx + 7, cy - 10).Stroke(gold, 2);
        draw::Coin(p, cx, cy + 5, 7);
        draw::Coin(p, cx + 15, cy + 15, 5);
        break;
    }
    case 6: { // Long Road: a road winding to a flag on a hill
        const Colour grass = Rgb(110, 170, 80), road = Rgb(226, 200, 150);
        auto keep = p.Saved();
        p.Circle(cx, cy, 27).Clip();
        p.Rect(cx - 28, cy - 28, 56, 56).Fill(draw::Paint::Linear(0, cy - 28, 0, cy, { { 0, Rgb(170, 214, 240) }, { 1, Rgb(220, 238, 246) } }));
        p.MoveTo(cx - 30, cy + 30).LineTo(cx - 30, cy - 2).QuadTo(cx, cy - 16, cx + 30, cy - 4).LineTo(cx + 30, cy + 30).Close();
        p.FillStroke(draw::BoxLight(cx - 30, cy - 16, 60, 46, grass), draw::Rim(grass), 1);
        p.MoveTo(cx - 12, cy + 30).CurveTo(cx - 6, cy + 14, cx + 18, cy + 12, cx + 8, cy + 2).CurveTo(cx, cy - 4, cx - 4, cy - 8, cx + 2, cy - 10)
            .LineTo(cx + 4, cy - 10).CurveTo(cx + 2, cy - 7, cx + 6, cy - 3, cx + 13, cy + 3).CurveTo(cx + 24, cy + 14, cx + 8, cy + 20, cx + 6, cy + 30).Close();
        p.FillStroke(road, draw::Rim(road), 0.8);
        p.MoveTo(cx + 3, cy - 10).LineTo(cx + 3, cy - 24).Stroke(mark, 1.4);
        p.Polygon({ { cx + 3, cy - 24 }, { cx + 13, cy - 21 }, { cx + 3, cy - 18 } }).FillStroke(Rgb(210, 50, 40), Rgb(120, 20, 20), 0.8);
        break;
    }
    case 7: // Carrot Patch: a carrot
        draw::Goods(p, 84, cx, cy, 42);
        break;
    case 8: // Red and Round: a tomato
        draw::Goods(p, 85, cx, cy, 40);
        break;
    case 9: { // Quick Hands: a stopwatch
        const Colour steel = Rgb(200, 204, 212);
        p.RoundRect(cx - 3.5, cy - 24, 7, 6, 1.5).FillStroke(draw::BandLight(cx - 3.5, cx + 3.5, steel), draw::Rim(steel), 1);
        p.Circle(cx, cy + 2, 19).FillStroke(draw::RoundLight(cx, cy + 2, 19, steel), draw::Rim(steel), 1.5);
        p.Circle(cx, cy + 2, 15).FillStroke(Rgb(252, 250, 240), Rgb(120, 120, 124), 1);
        for (int k = 0; k < 12; ++k) {
            const double a = k * kPi / 6;
            p.MoveTo(cx + std::cos(a) * 12, cy + 2 + std::sin(a) * 12).LineTo(cx + std::cos(a) * 14, cy + 2 + std::sin(a) * 14)
                .Stroke(Rgb(60, 60, 64), k % 3 ? 0.8 : 1.6);
        }
        p.MoveTo(cx, cy + 2).LineTo(cx + 8, cy - 6).Stroke(Rgb(200, 40, 30), 1.6);
        p.MoveTo(cx, cy + 2).LineTo(cx, cy - 8).Stroke(Rgb(40, 40, 44), 2);
        p.Circle(cx, cy + 2, 1.8).Fill(Rgb(40, 40, 44));
        // Speed lines behind it.
        for (int k = 0; k < 3; ++k)
            p.MoveTo(cx - 26, cy - 4 + k * 7).LineTo(cx - 21, cy - 4 + k * 7).Stroke(mark, 1.4);
        break;
    }
    case 10: // Spud Seller: a potato
        draw::Goods(p, 86, cx, cy, 48);
        break;
    case 11: { // Sharp Eye: an open eye
        const Colour white = Rgb(250, 248, 240);
        p.MoveTo(cx - 22, cy).QuadTo(cx, cy - 20, cx + 22, cy).QuadTo(cx, cy + 20, cx - 22, cy).Close();
        p.FillStroke(white, mark, 1.6);
        {
            auto keep = p.Saved();
            p.MoveTo(cx - 22, cy).QuadTo(cx, cy - 20, cx + 22, cy).QuadTo(cx, cy + 20, cx - 22, cy).Close();
            p.Clip();
            const Colour iris = Rgb(70, 130, 190);
            p.Circle(cx, cy, 9).FillStroke(draw::RoundLight(cx, cy, 9, iris), draw::Rim(iris), 1);
            p.Circle(cx, cy, 4).Fill(Rgb(20, 20, 24));
            p.Circle(cx - 3, cy - 3, 2).Fill(Rgb(255, 255, 255));
        }
        for (int k = -2; k <= 2; ++k)
            p.MoveTo(cx + k * 7, cy - 10 - (k == 0 ? 1 : 0)).LineTo(cx + k * 9, cy - 16 + std::abs(k)).Stroke(mark, 1.4);
        break;
    }
    case 12: { // All That Glitters: a gold cup with sparkles
        {
            auto keep = p.Saved();
            p.Translate(cx - 64 * 0.28, cy - 80 * 0.28);
            p.Scale(0.28, 0.28);
            Trophy(p, gold);
        }
        for (auto [sx, sy, r] : { std::tuple { cx - 19.0, cy - 14.0, 5.0 }, std::tuple { cx + 19.0, cy - 8.0, 4.0 }, std::tuple { cx + 15.0, cy + 15.0, 3.0 } })
            p.Polygon(StarPoints(sx, sy, r, r * 0.3, 4, 0)).FillStroke(Rgb(255, 250, 210), draw::Rim(gold), 0.6, draw::Join::Miter);
        break;
    }
    case 13: // Hundredfold: three tall stacks of coins
        for (int s = 0; s < 3; ++s) {
            const double x = cx - 13 + s * 13, base = cy + 16 - (s == 1 ? 0 : 2);
            const int high = s == 1 ? 6 : 4;
            for (int k = 0; k < high; ++k) {
                const double y = base - k * 5;
                p.Ellipse(x, y + 1.5, 7, 3).FillStroke(draw::Shade(gold, -0.3), draw::Rim(gold), 0.7);
                p.Ellipse(x, y, 7, 3).FillStroke(draw::BandLight(x - 7, x + 7, gold), draw::Rim(gold), 0.7);
            }
        }
        break;
    default: { // Patient Farmer: an hourglass in a wooden frame
        const Colour glass = Rgb(220, 236, 244, 170), sand = Rgb(230, 190, 110);
        p.MoveTo(cx - 11, cy - 17).CurveTo(cx - 11, cy - 4, cx - 2, cy - 3, cx - 2, cy).CurveTo(cx - 2, cy + 3, cx - 11, cy + 4, cx - 11, cy + 17)
            .LineTo(cx + 11, cy + 17).CurveTo(cx + 11, cy + 4, cx + 2, cy + 3, cx + 2, cy).CurveTo(cx + 2, cy - 3, cx + 11, cy - 4, cx + 11, cy - 17).Close();
        p.FillStroke(glass, Rgb(110, 130, 140), 1);
        p.MoveTo(cx - 7, cy - 8).QuadTo(cx, cy - 6, cx + 7, cy - 8).QuadTo(cx + 3, cy - 2, cx, cy).QuadTo(cx - 3, cy - 2, cx - 7, cy - 8).Close();
        p.Fill(draw::BandLight(cx - 7, cx + 7, sand));
        p.MoveTo(cx, cy).LineTo(cx, cy + 10).Stroke(sand, 1.2);
        p.MoveTo(cx - 10, cy + 16).QuadTo(cx, cy + 6, cx + 10, cy + 16).Close();
        p.FillStroke(draw::BandLight(cx - 10, cx + 10, sand), draw::Rim(sand), 0.8);
        for (double y : { cy - 21.0, cy + 17.0 })
            p.RoundRect(cx - 15, y, 30, 4, 1.5).FillStroke(draw::BandLight(cx - 15, cx + 15, wood), draw::Rim(wood), 1);
        for (double x : { cx - 14.0, cx + 12.0 })
            p.Rect(x, cy - 17, 2, 34).FillStroke(draw::BandLight(x, x + 2, wood), draw::Rim(wood), 0.6);
        break;
    }
    }
}

// One badge, drawn into the 100 x 100 cell at (ox, oy): a medal on ribbon tails with the
// achievement's own emblem and one to three studs for its row.
void Emblem(Painter& p, double ox, double oy, int id)
{
    static const Colour kRims[5] = { Rgb(200, 150, 40), Rgb(170, 60, 50), Rgb(60, 120, 170), Rgb(80, 140, 60), Rgb(130, 80, 150) };
    const Colour rim = kRims[id % 5];
    const double cx = ox + 50, cy = oy + 44;
    for (int side : { -1, 1 }) {
        p.Polygon({ { cx + side * 10, cy + 18 }, { cx + side * 26, cy + 18 }, { cx + side * 18, cy + 52 }, { cx + side * 12, cy + 45 },
            { cx + side * 4, cy + 50 } });
        p.FillStroke(draw::BandLight(cx + side * 4, cx + side * 26, draw::Shade(rim, -0.25)), draw::Rim(rim), 1, draw::Join::Miter);
    }
    p.Circle(cx, cy, 37).Shadow(1.5, 2, 3, Rgb(0, 0, 0, 100));
    p.Circle(cx, cy, 37).FillStroke(draw::RoundLight(cx, cy, 37, rim), draw::Rim(rim), 2);
    p.Circle(cx, cy, 28).FillStroke(draw::RoundLight(cx, cy, 28, draw::Shade(rim, 0.55)), draw::Shade(rim, -0.3), 1.5);
    EmblemPicture(p, id, cx, cy, draw::Shade(rim, -0.5));
    draw::ShineSpot(p, cx - 16, cy - 20, 9, 5);
    for (int d = 0; d <= id / 5; ++d)
        Rivet(p, cx - 8 * (id / 5) + 16 * d, oy + 92, 3.2, draw::Shade(rim, -0.1));
}

Picture Badges()
{
    Picture pic(500, 600);
    {
        Painter p(pic);
        for (int id = 0; id < 15; ++id)
            Emblem(p, (id % 5) * 100, (id / 5) * 100, id);
    }
    // The grey copies: each pixel's lightness, softened towards a mid grey.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 500; ++x) {
            const Colour c = pic.Get(x, y);
            const double l = (c.r * 0.3 + c.g * 0.59 + c.b * 0.11) * 0.5 + 0.27;
            pic.Set(x, y + 300, Colour { l, l, l, c.a });
        }
    return pic;
}

// The shared pieces, in the places achievementgui.lua names.
Picture Parts()
{
    Picture pic(560, 520);
    Painter p(pic);
    // Enabled mount (0, 0, 510, 124): a framed parchment board with a badge niche.
    {
        auto keep = p.Saved();
        p.RoundRect(0, 0, 510, 124, 6).Clip();
        Parchment(p, 0, 0, 510, 124, kParchment, 41);
    }
    p.RoundRect(2, 2, 506, 120, 5).Stroke(kWood, 4);
    p.RoundRect(0.5, 0.5, 509, 123, 6).Stroke(kInk, 1);
    Inset(p, 16, 8, 124, 116);
    // Disabled mount (0, 124, 510, 248): the same frame in grey, open inside.
    p.RoundRect(2, 126, 506, 120, 5).Stroke(Rgb(120, 116, 108), 4);
    p.RoundRect(0.5, 124.5, 509, 123, 6).Stroke(Rgb(70, 68, 64), 1);
    // Grey wash (0, 248, 490, 360).
    p.Rect(0, 248, 490, 112).Fill(Rgb(90, 88, 84, 110));
    // Progress bar (0, 360, 170, 376) and its back (170, 360, 340, 376).
    p.Rect(0, 360, 170, 16).Fill(draw::Paint::Linear(0, 360, 0, 376,
        { { 0, Rgb(190, 230, 150) }, { 0.35, Rgb(110, 180, 70) }, { 1, Rgb(60, 120, 40) } }));
    p.Rect(170, 360, 170, 16).Fill(draw::Paint::Linear(0, 360, 0, 376, { { 0, Rgb(64, 44, 26) }, { 1, Rgb(110, 80, 50) } }));
    p.Rect(170.5, 360.5, 169, 15).Stroke(kWoodDark, 1, draw::Join::Miter);
    // Three tab strips of 540 x 36 at y 380, 416, 452: the tab of the row is raised.
    for (int row = 0; row < 3; ++row) {
        const double y0 = 380 + row * 36;
        auto keep = p.Saved();
        p.ClipRect(0, y0, 540, 36); // each strip is drawn alone: nothing of the next row's tabs
        for (int tab = 0; tab < 3; ++tab) {
            const double x0 = tab * 180 + 4;
            const bool raised = tab == row;
            const double top = y0 + (raised ? 1 : 7);
            p.MoveTo(x0, y0 + 38).LineTo(x0, top + 6).Arc(x0 + 6, top + 6, 6, kPi, 1.5 * kPi).Arc(x0 + 164, top + 6, 6, 1.5 * kPi, 2 * kPi)
                .LineTo(x0 + 170, y0 + 38).Close();
            const Colour face = raised ? Rgb(244, 232, 196) : Rgb(206, 186, 144);
            p.FillStroke(draw::Paint::Linear(0, top, 0, y0 + 36, { { 0, draw::Shade(face, 0.15) }, { 1, draw::Shade(face, -0.08) } }),
                raised ? kGold : kWood, 2);
        }
    }
    // Vertical slider: track (512, 0, 528, 340), fill (532, 0, 548, 340), thumb (512, 344, 540, 364).
    p.RoundRect(512.5, 0.5, 15, 339, 6).FillStroke(draw::BandLight(512, 528, Rgb(96, 70, 44)), kWoodDark, 1);
    p.RoundRect(532.5, 0.5, 15, 339, 6).FillStroke(draw::BandLight(532, 548, Rgb(150, 108, 64)), kWoodDark, 1);
    p.RoundRect(513, 345, 26, 18, 5).FillStroke(draw::Paint::Linear(0, 345, 0, 363,
        { { 0, draw::Shade(kGold, 0.3) }, { 0.5, kGold }, { 1, draw::Shade(kGold, -0.3) } }), draw::Rim(kGold), 1.5);
    return pic;
}

// A farm at dusk: a warm sky with clouds and the low sun, far hills with trees, a red plank barn
// with a shingled roof, a hayloft and a silo, a ploughed field in rows, a path to the barn doors,
// a fence and an apple tree, in a dark frame.
void Farm(Painter& p)
{
    auto keep = p.Saved();
    p.ClipRect(0, 0, 400, 200);
    draw::Sky(p, 0, 0, 400, 150, Rgb(246, 158, 112), Rgb(255, 228, 178), true, 17);
    p.Circle(300, 92, 46).Fill(draw::Paint::Radial(300, 92, 18, 300, 92, 46, { { 0, Rgb(255, 240, 170, 170) }, { 1, Rgb(255, 240, 170, 0) } }));
    p.Circle(300, 92, 22).Fill(draw::RoundLight(300, 92, 22, Rgb(255, 214, 110)));
    // Far hills in haze, a row of trees on them, then the near meadow.
    const Colour far = Rgb(138, 160, 102), near = Rgb(92, 146, 64);
    p.MoveTo(0, 130);
    for (int x = 0; x <= 400; x += 8)
        p.LineTo(x, 122 + 12 * std::sin(x / 70.0 + 1.2));
    p.LineTo(400, 200).LineTo(0, 200).Close();
    p.FillStroke(draw::Paint::Linear(0, 110, 0, 150, { { 0, far }, { 1, draw::Shade(far, -0.1) } }), draw::Shade(far, -0.25), 1);
    for (int k = 0; k < 7; ++k) {
        const double x = 228 + k * 24 + (k % 2) * 6, y = 122 + 12 * std::sin(x / 70.0 + 1.2);
        draw::Foliage(p, x, y - 5, 8, 7, Rgb(92, 122, 70), 30 + k);
    }
    p.MoveTo(0, 150);
    for (int x = 0; x <= 400; x += 8)
        p.LineTo(x, 146 + 8 * std::sin(x / 60.0));
    p.LineTo(400, 200).LineTo(0, 200).Close();
    p.FillStroke(draw::Paint::Linear(0, 138, 0, 200, { { 0, draw::Shade(near, 0.15) }, { 1, draw::Shade(near, -0.2) } }),
        draw::Shade(near, -0.35), 1);
    // The ploughed field on the right: brown rows with green shoots, wider towards the viewer.
    {
        auto f = p.Saved();
        p.MoveTo(214, 160).LineTo(400, 152).LineTo(400, 200).LineTo(180, 200).Close();
        p.Clip();
        p.Rect(170, 150, 240, 50).Fill(Rgb(140, 96, 58));
        for (int r = 0; r < 6; ++r) {
            const double y = 160 + r * r * 1.4 + r * 4;
            p.MoveTo(170, y + 2).LineTo(400, y - 6).Stroke(Rgb(108, 70, 40), 1.5 + r * 0.5);
            for (double x = 200 + r * 3; x < 400; x += 14 + r * 2) {
                const double gy = y - (x - 170) * 8 / 230.0;
                p.Ellipse(x, gy - 1, 2 + r * 0.4, 1.4 + r * 0.3).Fill(Rgb(110, 170, 70));
            }
        }
    }
    // The silo behind the barn's right side.
    const Colour silo = Rgb(196, 196, 188);
    p.Rect(170, 62, 28, 92).FillStroke(draw::BandLight(170, 198, silo), draw::Rim(silo), 1.2, draw::Join::Miter);
    for (double y = 74; y < 150; y += 12)
        p.MoveTo(170, y).LineTo(198, y).Stroke(draw::Shade(silo, -0.2), 0.8);
    p.MoveTo(168, 63).CurveTo(168, 46, 200, 46, 200, 63).Close();
    p.FillStroke(draw::RoundLight(180, 52, 16, Rgb(150, 70, 52)), draw::Rim(Rgb(150, 70, 52)), 1.2);
    // The barn: plank walls, a gambrel roof of shingles, white trim, a hayloft and the doors.
    const Colour red = Rgb(176, 52, 40), white = Rgb(244, 238, 222), roof = Rgb(96, 52, 42);
    p.Rect(70, 84, 110, 74).Shadow(2, 2, 4, Rgb(0, 0, 0, 100));
    draw::Planks(p, 70, 84, 110, 74, red, 9, true, 5);
    p.Rect(70, 84, 110, 74).Fill(draw::Paint::Linear(70, 0, 180, 0, { { 0, Rgb(255, 220, 180, 40) }, { 1, Rgb(40, 0, 0, 70) } }));
    p.Rect(70, 84, 110, 74).Stroke(draw::Rim(red), 1.5, draw::Join::Miter);
    p.MoveTo(62, 88).LineTo(78, 58).LineTo(125, 38).LineTo(172, 58).LineTo(188, 88).Close();
    p.FillStroke(draw::BoxLight(62, 38, 126, 50, roof), draw::Rim(roof), 1.5, draw::Join::Miter);
    {
        auto r = p.Saved();
        p.MoveTo(62, 88).LineTo(78, 58).LineTo(125, 38).LineTo(172, 58).LineTo(188, 88).Close();
        p.Clip();
        for (int row = 0; row < 9; ++row) {
            const double y = 42 + row * 5.5;
            p.MoveTo(50, y).LineTo(200, y).Stroke(draw::Shade(roof, -0.3), 0.8);
            for (double x = 52 + (row % 2) * 4; x < 200; x += 8)
                p.MoveTo(x, y).LineTo(x, y + 5.5).Stroke(draw::Shade(roof, -0.22), 0.6);
        }
    }
    p.MoveTo(62, 88).LineTo(78, 58).LineTo(125, 38).LineTo(172, 58).LineTo(188, 88).Stroke(white, 2.2, draw::Join::Miter);
    // The hayloft with hay inside, the doors framed in white with their crosses.
    p.Rect(114, 62, 22, 18).FillStroke(Rgb(60, 34, 24), white, 2, draw::Join::Miter);
    p.MoveTo(116, 80).QuadTo(125, 70, 134, 80).Close();
    p.Fill(Rgb(226, 190, 90));
    for (double x0 : { 104.0, 125.0 }) {
        p.Rect(x0, 112, 21, 46).FillStroke(draw::BoxLight(x0, 112, 21, 46, draw::Shade(red, -0.12)), white, 2.2, draw::Join::Miter);
        p.MoveTo(x0 + 1, 113).LineTo(x0 + 20, 157).MoveTo(x0 + 20, 113).LineTo(x0 + 1, 157).Stroke(white, 2, draw::Join::Miter, draw::Cap::Butt);
    }
    for (double x0 : { 80.0, 158.0 })
        p.Rect(x0, 100, 12, 12).FillStroke(Rgb(250, 220, 140), white, 1.8, draw::Join::Miter);
    // The path from the doors down to the picture's edge.
    p.MoveTo(104, 158).LineTo(146, 158).CurveTo(150, 176, 166, 186, 176, 200).LineTo(120, 200).CurveTo(116, 184, 106, 172, 104, 158).Close();
    p.FillStroke(draw::Paint::Linear(0, 158, 0, 200, { { 0, Rgb(214, 184, 132) }, { 1, Rgb(190, 156, 104) } }), Rgb(150, 118, 74), 1);
    // An apple tree on the left.
    p.RoundRect(26, 120, 8, 40, 3).FillStroke(draw::BandLight(26, 34, Rgb(110, 72, 40)), Rgb(70, 44, 24), 1);
    draw::Foliage(p, 30, 108, 26, 22, Rgb(82, 140, 58), 9);
    for (auto [ax, ay] : { std::pair { 20.0, 104.0 }, std::pair { 36.0, 96.0 }, std::pair { 42.0, 114.0 }, std::pair { 24.0, 118.0 } })
        p.Circle(ax, ay, 2.6).FillStroke(draw::RoundLight(ax, ay, 2.6, Rgb(214, 50, 40)), Rgb(120, 20, 16), 0.6);
    // The fence along the meadow.
    const Colour post = Rgb(228, 210, 166);
    for (double y : { 164.0, 176.0 })
        p.Rect(196, y - 2, 204, 4).FillStroke(draw::BandLight(196, 400, post), draw::Rim(post), 0.8);
    for (int x = 200; x < 400; x += 20)
        p.RoundRect(x, 154, 6, 32, 1.5).FillStroke(draw::BandLight(x, x + 6, post), draw::Rim(post), 0.8);
    // Flowers in the grass in front.
    for (int k = 0; k < 14; ++k) {
        const double x = 8 + k * 13 + (k % 3) * 3, y = 180 + (k * 7) % 16;
        if (x > 96 && x < 180)
            continue;
        p.Circle(x, y, 1.8).Fill(k % 2 ? Rgb(250, 246, 230) : Rgb(250, 210, 70));
    }
    p.Rect(1, 1, 398, 198).Stroke(kWoodDark, 2, draw::Join::Miter);
}

// Four frames of a wing beat, each 48 x 40, side by side at y 200: a butterfly seen from above,
// its wings spread, lifted and coming down; even at the top of the beat they show.
void Butterfly(Painter& p)
{
    const Colour wing = Rgb(250, 160, 50), edge = Rgb(70, 40, 24), spot = Rgb(255, 240, 210), body = Rgb(50, 36, 30);
    static const double kSpan[4] = { 1.0, 0.8, 0.6, 0.8 };
    for (int f = 0; f < 4; ++f) {
        const double cx = f * 48 + 24, cy = 221;
        for (int side : { -1, 1 }) {
            auto keep = p.Saved();
            p.Translate(cx, cy);
            p.Scale(side * kSpan[f], 1);
            // The fore wing, with a dark border and light spots, and the hind wing below it.
            p.MoveTo(1, -2).CurveTo(5, -17, 20, -19, 21, -9).CurveTo(21.5, -3, 12, 0, 1, 0).Close();
            p.FillStroke(draw::RoundLight(11, -9, 11, wing), edge, 1.6);
            p.MoveTo(1, 1).CurveTo(10, 1, 17, 7, 14, 14).CurveTo(10, 18, 3, 11, 1, 1).Close();
            p.FillStroke(draw::RoundLight(8, 7, 9, draw::Shade(wing, -0.08)), edge, 1.6);
            for (auto [sx, sy] : { std::pair { 17.5, -10.0 }, std::pair { 14.0, -14.0 }, std::pair { 11.0, 11.0 } })
                p.Circle(sx, sy, 1.3).Fill(spot);
            p.Circle(9, -8, 2.2).Fill(draw::WithAlpha(edge, 0.8));
        }
        p.Ellipse(cx, cy, 1.8, 11).Fill(draw::BandLight(cx - 2, cx + 2, body));
        p.Circle(cx, cy - 11, 2.2).Fill(body);
        p.MoveTo(cx - 0.5, cy - 12).QuadTo(cx - 4, cy - 18, cx - 6, cy - 18).MoveTo(cx + 0.5, cy - 12).QuadTo(cx + 4, cy - 18, cx + 6, cy - 18)
            .Stroke(body, 0.9);
        p.Circle(cx - 6, cy - 18, 1).Fill(body);
        p.Circle(cx + 6, cy - 18, 1).Fill(body);
    }
}

} // namespace

bool WriteAchievementArt(const std::string& dir)
{
    Picture panel = Panel(640, 600, 14, false);
    {
        Painter p(panel);
        Inset(p, 60, 120, 580, 540); // the view ends at 539; OK stands below it, clear of the frame
    }
    bool ok = panel.WritePng(dir + "/achiev_window.png");
    ok &= Parts().WritePng(dir + "/achiev_parts.png");
    ok &= Badges().WritePng(dir + "/achiev_badges.png");
    return ok;
}

bool WriteAboutArt(const std::string& dir)
{
    Picture panel = Panel(560, 560, 14, false);
    {
        Painter p(panel);
        Inset(p, 36, 56, 500, 490);
    }
    bool ok = panel.WritePng(dir + "/about_window.png");
    Picture pictures(400, 240);
    {
        Painter p(pictures);
        Farm(p);
        Butterfly(p);
    }
    ok &= pictures.WritePng(dir + "/about_pictures.png");
    return ok;
}

} // namespace windowart
