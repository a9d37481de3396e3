// Writes the particle images into the folder given on the command line, drawn on the shared
// anti-aliased drawing layer: a soft white dot whose alpha falls off from the centre, a sheet of
// four star frames, each turned a little further, for effects that play a frame sequence over a
// particle's life, sheets of tumbling leaves and spinning coins, a water drop, and the page's
// keys. The same build always writes the same bytes.
#include "Draw.h"
#include "Lettering.h"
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
using draw::Rgb;

constexpr double kPi = 3.14159265358979323846;
constexpr int kCell = 32;

// White with alpha (1 - d)^2 over the disc, so additive blending builds a soft glow.
void MakeDot(Painter& p)
{
    auto at = [](double d) { return Rgb(255, 255, 255, int(std::lround(255 * (1 - d) * (1 - d)))); };
    p.Circle(16, 16, 16).Fill(Paint::Radial(16, 16, 0, 16, 16, 16,
        { { 0, at(0) }, { 0.25, at(0.25) }, { 0.5, at(0.5) }, { 0.75, at(0.75) }, { 1, at(1) } }));
}

// Five-pointed stars, frame f turned by f * 18 degrees (a point passes a fifth of the way to the
// next one over the four frames), warm yellow at the heart, orange at the tips, outlined.
void MakeStars(Painter& p)
{
    for (int f = 0; f < 4; ++f) {
        const double cx = f * kCell + 16, cy = 16, turn = (f * 18.0 - 90) * kPi / 180;
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? 14 : 6.2, a = turn + k * kPi / 5;
            points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        p.Polygon(points).FillStroke(Paint::Radial(cx - 2, cy - 2, 0, cx, cy, 14,
                                         { { 0, Rgb(255, 250, 200) }, { 0.45, Rgb(255, 215, 70) }, { 1, Rgb(245, 140, 30) } }),
            Rgb(170, 90, 20), 1.1, draw::Join::Round);
    }
}

// Four leaves of 32 x 32, each turned a quarter further: pointed at both ends, a vein down the
// middle, two greens alternating so a flurry does not look printed.
void MakeLeaves(Painter& p)
{
    for (int f = 0; f < 4; ++f) {
        auto keep = p.Saved();
        p.Translate(f * kCell + 16, 16);
        p.Rotate(f * kPi / 4);
        const Colour leaf = f % 2 == 0 ? Rgb(110, 185, 55) : Rgb(70, 145, 45);
        p.MoveTo(-14, 0).CurveTo(-6, -8, 6, -8, 14, 0).CurveTo(6, 8, -6, 8, -14, 0).Close();
        p.FillStroke(Paint::Linear(-6, -6, 6, 6, { { 0, draw::Shade(leaf, 0.25) }, { 1, draw::Shade(leaf, -0.25) } }),
            draw::Rim(leaf), 1);
        p.MoveTo(-12, 0).QuadTo(0, -1, 12, 0).Stroke(draw::Shade(leaf, -0.35), 1);
    }
}

// Four frames of 32 x 32 of a coin turning about its upright axis: the disc narrows to an edge
// and widens again.
void MakeCoins(Painter& p)
{
    const double widths[4] = { 1.0, 0.6, 0.15, 0.6 };
    for (int f = 0; f < 4; ++f) {
        auto keep = p.Saved();
        p.Translate(f * kCell + 16, 16);
        p.Scale(widths[f], 1);
        draw::Coin(p, 0, 0, 13);
    }
}

// A water drop of 32 x 32: round below, drawn to a point above, with a glint.
void MakeDrop(Painter& p) { draw::Drop(p, 16, 18, 10, Rgb(110, 180, 250, 235)); }

// 512 x 64: the keys of the particle page, as the other pages show theirs.
void MakeKeys(Painter& p)
{
    for (const auto& [y, text] : { std::pair<double, std::string> { 15, "TAB: NEXT PAGE   CLICK: A BURST" },
             std::pair<double, std::string> { 35, "THE SPARKLE FOLLOWS THE POINTER" } })
        lettering::Centred(p, text, 3 + lettering::Width(text, 12) / 2, y, 12, 0.14, Rgb(240, 238, 215), Rgb(30, 28, 40), 1.5);
}

template <class Drawing> bool Write(const std::string& path, int w, int h, Drawing drawing)
{
    draw::Picture pic(w, h);
    {
        Painter p(pic);
        drawing(p);
    }
    return pic.WritePng(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-particle-images <output folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const bool ok = Write(dir + "particle_dot.png", 32, 32, MakeDot) && Write(dir + "particle_star.png", 4 * kCell, kCell, MakeStars)
        && Write(dir + "particle_leaf.png", 4 * kCell, kCell, MakeLeaves)
        && Write(dir + "particle_coin.png", 4 * kCell, kCell, MakeCoins)
        && Write(dir + "particle_drop.png", 32, 32, MakeDrop) && Write(dir + "particle_keys.png", 512, 64, MakeKeys);
    if (!ok) {
        std::fprintf(stderr, "make-particle-images: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
