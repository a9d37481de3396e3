// Draws the hint windows' pictures: the framed parchment sheet that a hint cuts into nine pieces
// (corners kCorner x kCorner, edges and centre tiled), and the arrow corner that replaces the
// frame corner on the anchor's side: the window's corner with a pointed tail growing out of it,
// one outline round both. Shapes are measured by their signed distance, so every edge is
// anti-aliased and the tail's outline joins the window's without a seam; every run writes the same
// bytes.
#include "Draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using draw::Colour;
using draw::Rgb;

constexpr int kSheet = 64;  // the sheet is kSheet x kSheet
constexpr int kCorner = 12; // AngleScrSize of the hint files
constexpr double kRadius = 9; // of the sheet's rounded corners
constexpr double kBorder = 3;

const Colour kParchment = Rgb(246, 233, 198, 250);
const Colour kInk = Rgb(112, 72, 36);
const Colour kLine = Rgb(214, 190, 140);

// How far (x, y) lies inside the rectangle [x0, x1] x [y0, y1] with rounded corners; negative
// outside.
double InRounded(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = std::max({ x0 + kRadius - x, x - (x1 - kRadius), 0.0 });
    const double dy = std::max({ y0 + kRadius - y, y - (y1 - kRadius), 0.0 });
    if (dx > 0 && dy > 0) // in a corner's square: the distance from its arc
        return kRadius - std::hypot(dx, dy);
    return std::min({ x - x0, x1 - x, y - y0, y1 - y });
}

// How far (x, y) lies inside the convex polygon (corners in either order); negative outside
// (the distance to the nearest edge's line, which is exact near the polygon's sides).
template <std::size_t N>
double InConvex(double x, double y, const std::array<std::array<double, 2>, N>& p)
{
    double cx = 0, cy = 0;
    for (const auto& c : p)
        cx += c[0] / N, cy += c[1] / N;
    double inside = 1e9;
    for (std::size_t i = 0; i < N; ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % N];
        const double ex = b[0] - a[0], ey = b[1] - a[1], len = std::hypot(ex, ey);
        const auto side = [&](double px, double py) { return ((px - a[0]) * ey - (py - a[1]) * ex) / len; };
        inside = std::min(inside, side(cx, cy) > 0 ? side(x, y) : -side(x, y));
    }
    return inside;
}

// Paints a shape given by its inside distance: the ink border kBorder wide along its edge, a
// thin lighter line inside it, parchment with a faint fibre elsewhere, the outer edge
// anti-aliased. The fibre repeats every (kSheet - 2 kCorner) pixels, so the tiled edges and
// centre join without seams. Pixels `keep` refuses stay clear.
void PaintShape(draw::Picture& pic, const std::function<double(double, double)>& inside, const std::function<bool(int, int)>& keep)
{
    constexpr int period = kSheet - 2 * kCorner;
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            if (!keep(x, y))
                continue;
            const double d = inside(x + 0.5, y + 0.5);
            if (d <= -0.5)
                continue;
            const int fx = ((x % period) + period) % period, fy = ((y % period) + period) % period;
            Colour paper = draw::Shade(kParchment, (draw::Noise01(fx, fy, 17) - 0.5) * 0.05);
            if ((fx * 5 + fy * 3) % 17 == 0)
                paper = draw::Shade(paper, -0.05);
            Colour c = paper;
            const auto band = [&](double edge) { return std::clamp(d - edge + 0.5, 0.0, 1.0); };
            c = draw::Mix(kLine, c, band(kBorder + 1));
            c = draw::Mix(kInk, c, band(kBorder));
            c = draw::WithAlpha(c, c.a * band(0));
            pic.Set(x, y, c);
        }
}

draw::Picture Sheet()
{
    draw::Picture pic(kSheet, kSheet);
    PaintShape(pic, [](double x, double y) { return InRounded(x, y, 0, 0, kSheet, kSheet); }, [](int, int) { return true; });
    return pic;
}

// The arrow corner, unmirrored: the sheet's bottom-left corner at (21, 2) with a tail growing out
// of it down and to the left, its tip at (14, 9 + kCorner). A hint with corner 1 draws it at
// (window x - 21, window y + height - kCorner - 2), so the tip meets the anchor. The picture is
// 24 + kCorner wide and 30 + kCorner high: mirrored, the corner piece lands on the window's other
// corners too. Pixels that the window's own edges cover are left clear.
draw::Picture Arrow()
{
    constexpr int cornerX = 21, cornerY = 2;
    draw::Picture pic(24 + kCorner, 30 + kCorner);
    constexpr double bottom = cornerY + kCorner; // the window's bottom edge
    constexpr double tipX = 14, tipY = 9 + kCorner;
    // The tail: from the window's left edge to its bottom edge, reaching in past the rounded
    // corner so the two shapes share one outline. The tip is sharp: its last pixel is ink.
    const std::array<std::array<double, 2>, 4> tail { { { cornerX + 0.5, cornerY + 1.0 }, { cornerX + 10.0, cornerY + 3.0 },
        { cornerX + kCorner - 0.5, bottom - 0.5 }, { tipX, tipY } } };
    auto inside = [&](double x, double y) {
        const double window = InRounded(x, y, cornerX, bottom - kSheet, cornerX + kSheet, bottom);
        return std::max(window, InConvex(x, y, tail));
    };
    auto keep = [&](int x, int y) {
        const bool inPiece = x >= cornerX && x < cornerX + kCorner && y >= cornerY && y < bottom;
        const bool outsideWindowBox = x < cornerX || y >= bottom;
        return inPiece || outsideWindowBox;
    };
    PaintShape(pic, inside, keep);
    pic.Set(int(tipX), int(tipY), kInk);
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-hint-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (const auto& [name, picture] : { std::pair<const char*, draw::Picture>("hint_window.png", Sheet()),
             std::pair<const char*, draw::Picture>("hint_corner.png", Arrow()) }) {
        if (!picture.WritePng(dir + "/" + name)) {
            std::fprintf(stderr, "make-hint-art: cannot write %s\n", name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
