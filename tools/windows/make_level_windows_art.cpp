// Writes the pictures of the level windows into the folder given as the only argument:
// newcharacter_sheet.png (768 x 288: twelve 96 x 96 buyer portraits in rows of eight, then
// 96 x 48 pictures of one to four carried bags at y 192 and of four ways of walking at y 240),
// the three cups cup_normal.png, cup_gold.png and cup_silver.png (128 x 160 each) and the star
// of the bonus, lev_stat_star.png (32 x 32), on the shared drawing layer.
#include "Draw.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using draw::Colour;
using draw::Painter;
using draw::Picture;
using draw::Rgb;

constexpr double kPi = 3.14159265358979323846;

// A head and shoulders on a tinted card; each kind has its own coat, hat and skin tone.
void Portrait(Painter& p, double x0, double y0, int kind)
{
    const Colour cards[4] = { Rgb(214, 196, 150), Rgb(190, 206, 168), Rgb(200, 184, 204), Rgb(170, 196, 214) };
    const Colour coats[6] = { Rgb(150, 40, 40), Rgb(40, 80, 150), Rgb(60, 120, 50), Rgb(120, 80, 30), Rgb(110, 50, 130), Rgb(52, 52, 56) };
    const Colour skins[3] = { Rgb(240, 200, 160), Rgb(210, 160, 120), Rgb(160, 110, 80) };
    const Colour card = cards[kind % 4], coat = coats[kind % 6], skin = skins[kind % 3];
    auto keep = p.Saved();
    p.RoundRect(x0 + 3, y0 + 3, 90, 90, 8).Shadow(1.5, 2, 3, Rgb(0, 0, 0, 90));
    p.RoundRect(x0 + 3, y0 + 3, 90, 90, 8).FillStroke(draw::Paint::Radial(x0 + 40, y0 + 36, 4, x0 + 48, y0 + 48, 64,
        { { 0, draw::Shade(card, 0.3) }, { 1, draw::Shade(card, -0.15) } }), draw::Rim(card), 2);
    p.RoundRect(x0 + 4, y0 + 4, 88, 88, 7).Clip();
    // Shoulders in the coat, a collar, the neck and the head.
    p.MoveTo(x0 + 12, y0 + 96).CurveTo(x0 + 14, y0 + 76, x0 + 30, y0 + 70, x0 + 48, y0 + 70)
        .CurveTo(x0 + 66, y0 + 70, x0 + 82, y0 + 76, x0 + 84, y0 + 96).Close();
    p.FillStroke(draw::BoxLight(x0 + 12, y0 + 70, 72, 26, coat), draw::Rim(coat), 1.5);
    p.Rect(x0 + 42, y0 + 60, 12, 12).FillStroke(draw::BandLight(x0 + 42, x0 + 54, skin), draw::Rim(skin), 1);
    p.Polygon({ { x0 + 38, y0 + 70 }, { x0 + 48, y0 + 80 }, { x0 + 58, y0 + 70 } }).FillStroke(Rgb(240, 236, 226), Rgb(150, 146, 140), 1);
    p.Ellipse(x0 + 48, y0 + 46, 19, 22).FillStroke(draw::RoundLight(x0 + 48, y0 + 46, 22, skin), draw::Rim(skin), 1.5);
    for (double ex : { 41.0, 55.0 }) {
        p.Ellipse(x0 + ex, y0 + 44, 2.4, 2.8).Fill(Rgb(30, 20, 10));
        p.Circle(x0 + ex - 0.8, y0 + 43, 0.8).Fill(Rgb(255, 255, 255));
    }
    p.Ellipse(x0 + 36, y0 + 53, 4, 2.5).Fill(Rgb(230, 110, 100, 80));
    p.Ellipse(x0 + 60, y0 + 53, 4, 2.5).Fill(Rgb(230, 110, 100, 80));
    p.MoveTo(x0 + 42, y0 + 55).QuadTo(x0 + 48, y0 + 60, x0 + 54, y0 + 55).Stroke(draw::Shade(skin, -0.5), 1.5);
    // The hat tells the kinds apart: its height and brim grow with the kind.
    const Colour hat = draw::Shade(coat, 0.2);
    const double height = 6 + (kind % 4) * 4, brim = 20 + (kind % 3) * 4;
    p.RoundRect(x0 + 36, y0 + 28 - height, 24, height + 2, 3).FillStroke(draw::BandLight(x0 + 36, x0 + 60, hat), draw::Rim(hat), 1.2);
    p.Ellipse(x0 + 48, y0 + 28, brim, 3.5).FillStroke(draw::BandLight(x0 + 48 - brim, x0 + 48 + brim, hat), draw::Rim(hat), 1.2);
}

// One to four sacks standing side by side.
void Bags(Painter& p, double x0, double y0, int count)
{
    const Colour sack = Rgb(190, 150, 90), tie = Rgb(110, 70, 30);
    const double width = 96 / 4.0, left = x0 + (96 - count * width) / 2;
    for (int i = 0; i < count; ++i) {
        const double cx = left + i * width + width / 2;
        p.MoveTo(cx - 5, y0 + 18).CurveTo(cx - 13, y0 + 26, cx - 12, y0 + 44, cx, y0 + 44).CurveTo(cx + 12, y0 + 44, cx + 13, y0 + 26, cx + 5, y0 + 18)
            .LineTo(cx + 7, y0 + 12).LineTo(cx - 7, y0 + 12).Close();
        p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 80));
        p.FillStroke(draw::RoundLight(cx, y0 + 32, 13, sack), draw::Rim(sack), 1.2);
        p.MoveTo(cx - 6, y0 + 19).LineTo(cx + 6, y0 + 19).Stroke(tie, 2.2);
    }
}

// Footprints along the strip: their spacing and pattern show the way of walking.
void Walk(Painter& p, double x0, double y0, int type)
{
    const Colour foot = Rgb(90, 60, 30);
    const double step[4] = { 18, 12, 26, 16 };
    int i = 0;
    for (double x = x0 + 8; x < x0 + 88; x += step[type], ++i) {
        const double y = y0 + (i % 2 == 0 ? 16 : 30) + (type == 3 ? (i % 4 < 2 ? -4 : 4) : 0);
        p.Ellipse(x, y, 5, 3.4).Fill(foot);
        p.Ellipse(x + 6, y, 2.2, 2.2).Fill(foot);
    }
}

Picture MakeSheet()
{
    Picture pic(768, 288);
    Painter p(pic);
    for (int i = 0; i < 12; ++i)
        Portrait(p, 96 * (i % 8), 96 * (i / 8), i);
    for (int k = 1; k <= 4; ++k)
        Bags(p, 96 * (k - 1), 192, k);
    for (int w = 0; w < 4; ++w)
        Walk(p, 96 * w, 240, w);
    return pic;
}

// A cup on a stem and a foot, with two handles, lit from the upper left.
Picture MakeCup(Colour metal)
{
    Picture pic(128, 160);
    Painter p(pic);
    const draw::Paint across = draw::BandLight(18, 110, metal);
    const Colour rim = draw::Rim(metal);
    for (int side : { -1, 1 }) {
        const double cx = 64 + side * 46;
        p.Ellipse(cx, 40, 15, 19).Stroke(rim, 9);
        p.Ellipse(cx, 40, 15, 19).Stroke(side < 0 ? draw::Shade(metal, 0.2) : draw::Shade(metal, -0.2), 6);
    }
    p.MoveTo(18, 12).LineTo(110, 12).CurveTo(110, 60, 92, 84, 64, 86).CurveTo(36, 84, 18, 60, 18, 12).Close();
    p.Shadow(2, 3, 4, Rgb(0, 0, 0, 90));
    p.FillStroke(across, rim, 2);
    p.Ellipse(64, 12, 46, 6).FillStroke(draw::Shade(metal, -0.35), rim, 1.5);
    draw::ShineSpot(p, 36, 40, 7, 20);
    p.RoundRect(56, 84, 16, 34, 4).FillStroke(draw::BandLight(56, 72, metal), rim, 1.5);
    p.RoundRect(36, 116, 56, 12, 4).FillStroke(draw::BandLight(36, 92, draw::Shade(metal, -0.15)), rim, 1.5);
    p.RoundRect(28, 128, 72, 20, 5).FillStroke(draw::BandLight(28, 100, metal), rim, 1.5);
    return pic;
}

Picture MakeStar()
{
    Picture pic(32, 32);
    Painter p(pic);
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, r = k % 2 == 0 ? 15 : 6.5;
        star.emplace_back(16 + r * std::cos(a), 17 + r * std::sin(a));
    }
    const Colour gold = Rgb(255, 210, 60);
    p.Polygon(star).FillStroke(draw::RoundLight(16, 16, 15, gold), Rgb(190, 120, 20), 1.5, draw::Join::Round);
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-level-windows-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    ok &= MakeSheet().WritePng(dir + "/newcharacter_sheet.png");
    ok &= MakeCup(Rgb(176, 112, 64)).WritePng(dir + "/cup_normal.png");
    ok &= MakeCup(Rgb(232, 184, 40)).WritePng(dir + "/cup_gold.png");
    ok &= MakeCup(Rgb(190, 196, 206)).WritePng(dir + "/cup_silver.png");
    ok &= MakeStar().WritePng(dir + "/lev_stat_star.png");
    return ok ? 0 : 1;
}
