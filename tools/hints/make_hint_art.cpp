// Draws the hint windows' pictures: the framed parchment sheet that a hint cuts into nine pieces
// (corners kCorner x kCorner), the arrow corner that replaces the frame corner on the anchor's
// side. Plain arithmetic on fixed inputs only, so every run writes the same bytes.
#include "Canvas.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using canvas::Image;
using canvas::Rgba;

constexpr int kSheet = 64;  // the sheet is kSheet x kSheet
constexpr int kCorner = 12; // AngleScrSize of the hint files
constexpr int kRadius = 9;  // of the sheet's rounded corners
constexpr int kBorder = 3;

const Rgba kParchment { 243, 228, 190, 250 };
const Rgba kInk { 112, 72, 36, 255 };
const Rgba kLine { 204, 178, 128, 255 };

// A point inside the rectangle [x0, x1) x [y0, y1) with rounded corners of radius kRadius;
// pixel centres are tested in doubled coordinates, so everything stays integer.
bool InRounded(int x, int y, int x0, int y0, int x1, int y1)
{
    if (x < x0 || y < y0 || x >= x1 || y >= y1)
        return false;
    const int px = 2 * x + 1, py = 2 * y + 1;
    const int l = 2 * (x0 + kRadius), r = 2 * (x1 - kRadius), t = 2 * (y0 + kRadius), b = 2 * (y1 - kRadius);
    const int dx = px < l ? l - px : (px > r ? px - r : 0);
    const int dy = py < t ? t - py : (py > b ? py - b : 0);
    return dx * dx + dy * dy <= 4 * kRadius * kRadius;
}

// Paints a shape given as a mask: the ink border where a pixel within kBorder lies outside,
// a thin lighter line inside the border, parchment with a faint fibre elsewhere. The fibre
// repeats every (kSheet - 2 kCorner) pixels so the tiled edges and centre join without seams.
void PaintShape(Image& img, const std::function<bool(int, int)>& inside, const std::function<bool(int, int)>& keep)
{
    constexpr int period = kSheet - 2 * kCorner;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (!keep(x, y) || !inside(x, y))
                continue;
            int nearest = kBorder + 2;
            for (int dy = -kBorder - 1; dy <= kBorder + 1; ++dy)
                for (int dx = -kBorder - 1; dx <= kBorder + 1; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d <= (kBorder + 1) * (kBorder + 1) && !inside(x + dx, y + dy)) {
                        int ring = 0;
                        while (ring * ring < d)
                            ++ring;
                        if (ring < nearest)
                            nearest = ring;
                    }
                }
            Rgba c = kParchment;
            if (nearest <= kBorder)
                c = kInk;
            else if (nearest == kBorder + 1)
                c = kLine;
            else {
                const int fx = ((x % period) + period) % period, fy = ((y % period) + period) % period;
                const int fibre = ((fx * 5 + fy * 3) % 17 == 0) ? -14 : ((fx * 7 + fy * 11) % 23 == 0 ? 8 : 0);
                c.r = std::uint8_t(c.r + fibre);
                c.g = std::uint8_t(c.g + fibre);
                c.b = std::uint8_t(c.b + fibre);
            }
            img.Set(x, y, c);
        }
}

Image Sheet()
{
    Image img(kSheet, kSheet);
    PaintShape(img, [](int x, int y) { return InRounded(x, y, 0, 0, kSheet, kSheet); }, [](int, int) { return true; });
    return img;
}

// Point (x, y) inside the triangle a, b, c (either winding), in doubled coordinates.
bool InTriangle(int x, int y, const int a[2], const int b[2], const int c[2])
{
    const int px = 2 * x + 1, py = 2 * y + 1;
    auto side = [&](const int p[2], const int q[2]) {
        return (2 * q[0] - 2 * p[0]) * (py - 2 * p[1]) - (2 * q[1] - 2 * p[1]) * (px - 2 * p[0]);
    };
    const int d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// The arrow corner, unmirrored: the sheet's bottom-left corner at (21, 2) with a pointer
// growing out of it down and to the left, its tip at (14, 9 + kCorner). A hint with corner 1
// draws it at (window x - 21, window y + height - kCorner - 2), so the tip meets the anchor.
// The picture is 24 + kCorner wide and 30 + kCorner high: mirrored, the corner piece lands on
// the window's other corners too. Pixels that the window's own edges cover are left clear.
Image Arrow()
{
    constexpr int cornerX = 21, cornerY = 2;
    Image img(24 + kCorner, 30 + kCorner);
    const int bottom = cornerY + kCorner; // the window's bottom edge
    // The window continues up and to the right of its bottom-left corner.
    auto window = [&](int x, int y) { return InRounded(x, y, cornerX, bottom - kSheet, cornerX + kSheet, bottom); };
    const int a[2] = { cornerX + 1, bottom - 8 };
    const int b[2] = { cornerX + 8, bottom - 1 };
    const int tip[2] = { 14, 9 + kCorner };
    auto inside = [&](int x, int y) { return window(x, y) || InTriangle(x, y, a, b, tip); };
    auto keep = [&](int x, int y) {
        const bool inPiece = x >= cornerX && x < cornerX + kCorner && y >= cornerY && y < bottom;
        const bool outsideWindowBox = x < cornerX || y >= bottom;
        return inPiece || outsideWindowBox;
    };
    PaintShape(img, inside, keep);
    // The tip itself: one ink pixel, so the point is exact.
    img.Set(tip[0], tip[1], kInk);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-hint-art OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Image image;
    };
    const Out outs[] = { { "hint_window.png", Sheet() }, { "hint_corner.png", Arrow() } };
    bool ok = true;
    for (const Out& out : outs) {
        if (!canvas::WritePng(dir + "/" + out.name, out.image)) {
            std::fprintf(stderr, "make-hint-art: cannot write %s\n", out.name);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
