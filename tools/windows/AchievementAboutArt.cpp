#include "AchievementAboutArt.h"

#include "WindowArt.h"

#include <cmath>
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

// One badge, drawn into the 100 x 100 cell at (ox, oy): a medal on ribbon tails with the emblem
// of its kind among five and one to three studs for its row.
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
    const Colour mark = draw::Shade(rim, -0.5);
    switch (id % 5) {
    case 0: // a sun
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            p.Polygon({ { cx + std::cos(a - 0.25) * 12, cy + std::sin(a - 0.25) * 12 }, { cx + std::cos(a) * 22, cy + std::sin(a) * 22 },
                { cx + std::cos(a + 0.25) * 12, cy + std::sin(a + 0.25) * 12 } });
            p.FillStroke(kGold, draw::Rim(kGold), 0.8);
        }
        p.Circle(cx, cy, 11).FillStroke(draw::RoundLight(cx, cy, 11, kGold), draw::Rim(kGold), 1);
        break;
    case 1: // a carrot
        draw::Goods(p, 84, cx, cy, 40);
        break;
    case 2: { // a house
        const Colour wall = Rgb(236, 222, 190), roof = Rgb(170, 64, 44);
        p.Rect(cx - 13, cy - 2, 26, 19).FillStroke(draw::BoxLight(cx - 13, cy - 2, 26, 19, wall), draw::Rim(wall), 1);
        p.Polygon({ { cx - 17, cy }, { cx, cy - 16 }, { cx + 17, cy } }).FillStroke(draw::BoxLight(cx - 17, cy - 16, 34, 16, roof),
            draw::Rim(roof), 1.2, draw::Join::Miter);
        p.Rect(cx - 4, cy + 6, 8, 11).FillStroke(Rgb(120, 76, 40), mark, 0.8);
        break;
    }
    case 3: // a stack of coins
        for (int k = 0; k < 4; ++k) {
            const double y = cy + 12 - k * 7;
            p.Ellipse(cx, y + 2, 14, 5).FillStroke(draw::Shade(kGold, -0.3), draw::Rim(kGold), 0.8);
            p.Ellipse(cx, y, 14, 5).FillStroke(draw::BandLight(cx - 14, cx + 14, kGold), draw::Rim(kGold), 0.8);
        }
        break;
    default: // a star
        p.Polygon(StarPoints(cx, cy, 19, 8, 5, 0)).FillStroke(draw::RoundLight(cx, cy, 19, draw::Shade(rim, 0.1)), mark, 1.2, draw::Join::Miter);
        break;
    }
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

// A farm at dusk: a warm sky, the sun, rolling hills, a red barn with a white cross door and a
// fence, in a dark frame.
void Farm(Painter& p)
{
    auto keep = p.Saved();
    p.ClipRect(0, 0, 400, 200);
    p.Rect(0, 0, 400, 200).Fill(draw::Paint::Linear(0, 0, 0, 150,
        { { 0, Rgb(250, 170, 120) }, { 0.6, Rgb(252, 206, 150) }, { 1, Rgb(255, 230, 180) } }));
    p.Circle(300, 92, 40).Fill(draw::Paint::Radial(300, 92, 20, 300, 92, 40, { { 0, Rgb(255, 240, 170, 160) }, { 1, Rgb(255, 240, 170, 0) } }));
    p.Circle(300, 92, 24).Fill(draw::RoundLight(300, 92, 24, Rgb(255, 216, 110)));
    const Colour far = Rgb(120, 156, 84), near = Rgb(86, 140, 62);
    p.MoveTo(0, 140);
    for (int x = 0; x <= 400; x += 8)
        p.LineTo(x, 128 + 10 * std::sin(x / 70.0 + 1.2));
    p.LineTo(400, 200).LineTo(0, 200).Close();
    p.FillStroke(far, draw::Shade(far, -0.3), 1);
    p.MoveTo(0, 160);
    for (int x = 0; x <= 400; x += 8)
        p.LineTo(x, 150 + 12 * std::sin(x / 60.0));
    p.LineTo(400, 200).LineTo(0, 200).Close();
    p.FillStroke(draw::Paint::Linear(0, 140, 0, 200, { { 0, draw::Shade(near, 0.15) }, { 1, draw::Shade(near, -0.2) } }),
        draw::Shade(near, -0.35), 1);
    // The barn.
    const Colour red = Rgb(170, 50, 40), white = Rgb(240, 236, 220);
    p.Rect(90, 80, 100, 70).Shadow(2, 2, 3, Rgb(0, 0, 0, 90));
    p.Rect(90, 80, 100, 70).FillStroke(draw::BoxLight(90, 80, 100, 70, red), draw::Rim(red), 1.5);
    p.Polygon({ { 82, 82 }, { 140, 48 }, { 198, 82 } }).FillStroke(draw::BoxLight(82, 48, 116, 34, Rgb(110, 40, 30)),
        draw::Rim(Rgb(110, 40, 30)), 1.5, draw::Join::Miter);
    p.Rect(122, 105, 36, 45).FillStroke(Rgb(150, 44, 36), white, 3, draw::Join::Miter);
    p.MoveTo(123, 106).LineTo(157, 149).MoveTo(157, 106).LineTo(123, 149).Stroke(white, 3, draw::Join::Miter, draw::Cap::Butt);
    // The fence.
    const Colour post = Rgb(230, 214, 170);
    for (double y : { 150.0, 164.0 })
        p.Rect(205, y - 2, 187, 4).FillStroke(post, draw::Rim(post), 0.8);
    for (int x = 210; x < 390; x += 18)
        p.RoundRect(x, 138, 5, 34, 1.5).FillStroke(draw::BandLight(x, x + 5, post), draw::Rim(post), 0.8);
    p.Rect(1, 1, 398, 198).Stroke(kWoodDark, 2, draw::Join::Miter);
}

// Four frames of a wing beat, each 48 x 40, side by side at y 200.
void Butterfly(Painter& p)
{
    const Colour wing = Rgb(250, 170, 60), spot = Rgb(120, 60, 20), body = Rgb(50, 36, 30);
    static const double kSpan[4] = { 1.0, 0.72, 0.35, 0.72 };
    for (int f = 0; f < 4; ++f) {
        const double cx = f * 48 + 24, cy = 220;
        for (int side : { -1, 1 }) {
            auto keep = p.Saved();
            p.Translate(cx, cy);
            p.Scale(side * kSpan[f], 1);
            p.MoveTo(1, -2).CurveTo(6, -16, 20, -20, 21, -10).CurveTo(22, -4, 12, 0, 1, 0).Close();
            p.FillStroke(draw::RoundLight(12, -10, 10, wing), draw::Rim(wing), 0.9);
            p.MoveTo(1, 1).CurveTo(10, 2, 16, 8, 13, 14).CurveTo(9, 17, 3, 10, 1, 1).Close();
            p.FillStroke(draw::RoundLight(8, 8, 8, draw::Shade(wing, -0.1)), draw::Rim(wing), 0.9);
            p.Circle(14, -10, 3).Fill(spot);
        }
        p.RoundRect(cx - 1.5, cy - 13, 3, 24, 1.5).Fill(body);
        p.MoveTo(cx - 0.5, cy - 12).QuadTo(cx - 4, cy - 18, cx - 6, cy - 17).MoveTo(cx + 0.5, cy - 12).QuadTo(cx + 4, cy - 18, cx + 6, cy - 17)
            .Stroke(body, 0.8);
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
