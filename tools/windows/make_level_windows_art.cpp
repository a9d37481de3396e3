// Writes the pictures of the level windows into the folder given as the only argument:
// newcharacter_sheet.png (768 x 288: twelve 96 x 96 buyer portraits in rows of eight, then
// 96 x 48 pictures of one to four carried bags at y 192 and of four ways of walking at y 240),
// the three cups cup_normal.png, cup_gold.png and cup_silver.png (128 x 160 each) and the star
// of the bonus, lev_stat_star.png (32 x 32), and the result window's panel levelstat_window.png
// (480 x 500), on the shared drawing layer.
#include "Buyers.h"
#include "Draw.h"
#include "Shapes.h"
#include "Trophy.h"
#include "WindowArt.h"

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

// A buyer's head and shoulders on a card in its portrait plate's colour, drawn as the figure
// walks in the level and as the HUD's portrait shows it.
void Portrait(Painter& p, double x0, double y0, const chars::BuyerKind& kind)
{
    const Colour card = chars::C(kind.plate);
    auto keep = p.Saved();
    p.ClipRect(x0, y0, 96, 96); // the card's shadow stays in its frame, off the bags' strip below
    p.RoundRect(x0 + 3, y0 + 3, 90, 90, 8).Shadow(1.5, 2, 3, Rgb(0, 0, 0, 90));
    p.RoundRect(x0 + 3, y0 + 3, 90, 90, 8).FillStroke(draw::Paint::Radial(x0 + 40, y0 + 36, 4, x0 + 48, y0 + 48, 64,
        { { 0, draw::Shade(card, 0.3) }, { 1, draw::Shade(card, -0.15) } }), draw::Rim(card), 2);
    p.RoundRect(x0 + 4, y0 + 4, 88, 88, 7).Clip();
    // The bust is 55 high in portrait units; at 1.6 times it fills the card to its lower edge.
    constexpr double kScale = 1.6;
    p.Translate(x0 + 48 - 27 * kScale, y0 + 95 - 58 * kScale);
    p.Scale(kScale, kScale);
    chars::DrawBust(p, kind.look, kind.body);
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
    // Frame i: the buyer kind that mapsettings.lua's i-th new visitor brings, the kinds from the
    // prince (141) to the grandmother (152) in order.
    const std::vector<chars::BuyerKind> kinds = chars::BuyerKinds();
    for (int i = 0; i < 12; ++i)
        Portrait(p, 96 * (i % 8), 96 * (i / 8), kinds[std::size_t(i + 141 - chars::kFirstBuyerKind)]);
    for (int k = 1; k <= 4; ++k)
        Bags(p, 96 * (k - 1), 192, k);
    for (int w = 0; w < 4; ++w)
        Walk(p, 96 * w, 240, w);
    return pic;
}

// A trophy of the cup's metal.
Picture MakeCup(Colour metal)
{
    Picture pic(128, 160);
    Painter p(pic);
    windowart::Trophy(p, metal);
    return pic;
}

// The level result window's panel, 480 x 500: the wooden frame round parchment, and in the
// band under the cup (y 230 .. 318, between the stars' row and the best time's) a picture of the
// harvest brought in: a field in rows under an evening sky, a crate of crops and a basket full
// of the farm's goods at its front.
Picture MakeResultPanel()
{
    Picture pic = windowart::Panel(480, 500, 14, true);
    Painter p(pic);
    const double x0 = 36, y0 = 230, w = 408, h = 88;
    p.RoundRect(x0, y0, w, h, 8).Shadow(1, 2, 3, Rgb(0, 0, 0, 70));
    {
        auto clip = p.Saved();
        p.RoundRect(x0, y0, w, h, 8).Clip();
        draw::Sky(p, x0, y0, w, 50, Rgb(150, 196, 236), Rgb(250, 226, 180), true, 23);
        p.Circle(x0 + 330, y0 + 36, 26).Fill(draw::Paint::Radial(x0 + 330, y0 + 36, 8, x0 + 330, y0 + 36, 26,
            { { 0, Rgb(255, 244, 190, 200) }, { 1, Rgb(255, 244, 190, 0) } }));
        p.Circle(x0 + 330, y0 + 36, 11).Fill(draw::RoundLight(x0 + 330, y0 + 36, 11, Rgb(255, 220, 120)));
        const Colour hill = Rgb(132, 170, 96), meadow = Rgb(100, 154, 68), soil = Rgb(150, 104, 62);
        p.MoveTo(x0, y0 + 44);
        for (double x = 0; x <= w; x += 8)
            p.LineTo(x0 + x, y0 + 40 + 6 * std::sin(x / 50.0 + 0.6));
        p.LineTo(x0 + w, y0 + h).LineTo(x0, y0 + h).Close();
        p.FillStroke(hill, draw::Shade(hill, -0.25), 1);
        for (int k = 0; k < 6; ++k) {
            const double x = x0 + 24 + k * 70 + (k % 2) * 14;
            draw::Foliage(p, x, y0 + 38 + 6 * std::sin((x - x0) / 50.0 + 0.6) - 4, 9, 7, Rgb(84, 126, 62), 50 + k);
        }
        // The field in rows running away to the hill, a meadow strip in front.
        p.MoveTo(x0, y0 + 52).LineTo(x0 + w, y0 + 50).LineTo(x0 + w, y0 + h).LineTo(x0, y0 + h).Close();
        p.Fill(draw::Paint::Linear(0, y0 + 50, 0, y0 + h, { { 0, draw::Shade(soil, 0.1) }, { 1, draw::Shade(soil, -0.15) } }));
        for (int r = 0; r < 5; ++r) {
            const double y = y0 + 54 + r * (3 + r * 1.6);
            p.MoveTo(x0, y).LineTo(x0 + w, y - 1.5).Stroke(draw::Shade(soil, -0.3), 1 + r * 0.4);
            for (double x = x0 + 6 + r * 5; x < x0 + w; x += 12 + r * 3)
                p.Ellipse(x, y - 2, 2 + r * 0.5, 1.3 + r * 0.35).Fill(Rgb(112, 172, 72));
        }
        p.MoveTo(x0, y0 + 78).QuadTo(x0 + w / 2, y0 + 72, x0 + w, y0 + 78).LineTo(x0 + w, y0 + h).LineTo(x0, y0 + h).Close();
        p.FillStroke(draw::BoxLight(x0, y0 + 72, w, 16, meadow), draw::Shade(meadow, -0.3), 1);
        // A crate of the crops on the left and a basket of the products on the right.
        const Colour crate = Rgb(178, 128, 74);
        for (auto [code, dx] : { std::pair { 88, 30.0 }, std::pair { 84, 46.0 }, std::pair { 85, 60.0 }, std::pair { 86, 74.0 } })
            draw::Goods(p, code, x0 + dx, y0 + 56, 26);
        draw::Planks(p, x0 + 20, y0 + 62, 66, 22, crate, 7, false, 8);
        p.Rect(x0 + 20, y0 + 62, 66, 22).Stroke(draw::Rim(crate), 1.2, draw::Join::Miter);
        const Colour wicker = Rgb(196, 150, 84);
        for (auto [code, dx] : { std::pair { 104, 326.0 }, std::pair { 89, 342.0 }, std::pair { 122, 360.0 }, std::pair { 87, 376.0 } })
            draw::Goods(p, code, x0 + dx, y0 + 58, 22);
        p.MoveTo(x0 + 316, y0 + 64).LineTo(x0 + 388, y0 + 64).CurveTo(x0 + 386, y0 + 78, x0 + 380, y0 + 85, x0 + 370, y0 + 85)
            .LineTo(x0 + 334, y0 + 85).CurveTo(x0 + 324, y0 + 85, x0 + 318, y0 + 78, x0 + 316, y0 + 64).Close();
        p.FillStroke(draw::BoxLight(x0 + 316, y0 + 64, 72, 21, wicker), draw::Rim(wicker), 1.2);
        for (double y = y0 + 69; y < y0 + 84; y += 5)
            p.MoveTo(x0 + 319, y).LineTo(x0 + 385, y).Stroke(draw::Shade(wicker, -0.25), 1);
        for (double x = x0 + 324; x < x0 + 384; x += 8)
            p.MoveTo(x, y0 + 65).LineTo(x + 1, y0 + 84).Stroke(draw::WithAlpha(draw::Shade(wicker, -0.3), 0.6), 0.8);
    }
    p.RoundRect(x0 + 0.5, y0 + 0.5, w - 1, h - 1, 8).Stroke(windowart::kWoodDark, 1.5);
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
    ok &= MakeResultPanel().WritePng(dir + "/levelstat_window.png");
    return ok ? 0 : 1;
}
