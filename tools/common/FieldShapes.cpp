/*
 * Paints farm scenery and house parts in layers: later fills and strokes cover earlier ones, so
 * the order of statements is part of the picture. The drawing functions keep no state between
 * calls and work through the caller's Painter; those that clip hold a Saved scope, so the clip
 * ends with them. Scatter and tints come from Noise01 keyed by loop index and seed, so a repeated
 * call paints the same thing. Tree and Bush leave their crowns to Foliage, and Door its boards to
 * Planks. MapPixels and Grain bypass the Painter and rewrite a Picture's pixels directly.
 */
#include "FieldShapes.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace draw {
namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

void Hill(Painter& p, const std::function<double(double)>& top, double x0, double x1, double bottom, Colour upper,
          Colour lower)
{
    // Y grows downward, so the highest crest point is the smallest y met while sampling.
    double highest = bottom;
    p.NewPath().MoveTo(x0, bottom);
    for (double x = x0; x <= x1 + 0.5; x += 2) {
        // The loop may step up to 0.5 past x1, and the clamp keeps top from being asked beyond it:
        // x0 = 0 and x1 = 3.5 give samples at 0, 2 and 3.5.
        const double y = top(std::min(x, x1));
        highest = std::min(highest, y);
        p.LineTo(std::min(x, x1), y);
    }
    p.LineTo(x1, bottom).Close();
    // The ramp starts at the one highest point, not at the crest of each column, so a dip in the
    // hill begins further along it, already nearer to `lower`.
    p.FillKeep(Paint::Linear(0, highest, 0, bottom, { { 0, Shade(upper, 0.06) }, { 0.12, upper }, { 1, lower } }));
    p.NewPath();
    // The rim: a thin dark line along the crest, a lit band just under it.
    for (double x = x0; x <= x1 + 0.5; x += 2) {
        const double y = top(std::min(x, x1));
        if (x == x0)
            p.MoveTo(x, y);
        else
            p.LineTo(std::min(x, x1), y);
    }
    p.StrokeKeep(WithAlpha(Shade(upper, -0.45), 0.7), 1.2);
    auto s = p.Saved();
    p.Translate(0, 2.5);
    p.Stroke(WithAlpha(Shade(upper, 0.25), 0.35), 2.5);
}

void Tree(Painter& p, double x, double baseY, double size, Colour leaf, Colour trunk, int seed)
{
    // The trunk ends inside the crown, which is painted last and hides the cut. With size 100 the
    // trunk is 14 wide and 55 high, while the crown is centred 75 up with a vertical radius of 42.
    const double tw = std::max(2.0, size * 0.14);
    p.Ellipse(x + size * 0.1, baseY, size * 0.45, size * 0.09).Fill(Rgb(0, 0, 0, 50));
    p.MoveTo(x - tw * 0.5, baseY).LineTo(x - tw * 0.35, baseY - size * 0.55).LineTo(x + tw * 0.35, baseY - size * 0.55)
        .LineTo(x + tw * 0.6, baseY).Close();
    p.FillStroke(BandLight(x - tw * 0.6, x + tw * 0.6, trunk), Rim(trunk), std::max(0.6, size * 0.025));
    Foliage(p, x, baseY - size * 0.75, size * 0.5, size * 0.42, leaf, seed);
}

void Pine(Painter& p, double x, double baseY, double height, Colour needles, int seed)
{
    const double w = height * 0.36;
    p.Rect(x - height * 0.03, baseY - height * 0.2, height * 0.06, height * 0.2).Fill(Rgb(90, 60, 40));
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier's foot lies below the tip of the one before, so going upward they overlap
        // without gaps: for height 100 they span 15 to 55, 40 to 77 and 65 to 99 above the ground.
        const double t0 = baseY - height * (0.15 + tier * 0.25), t1 = baseY - height * (0.55 + tier * 0.22);
        // Tiers narrow to 1, 0.75 and 0.5 of w, and the noise varies each by up to a tenth either
        // way.
        const double half = w * (1.0 - tier * 0.25) * (0.9 + Noise01(tier, 0, seed) * 0.2);
        p.MoveTo(x - half, t0).QuadTo(x, t0 + height * 0.05, x + half, t0).LineTo(x, t1).Close();
        const Colour c = Shade(needles, tier * 0.06);
        p.FillStroke(BandLight(x - half, x + half, c), WithAlpha(Rim(needles), 0.8), std::max(0.6, height * 0.012));
    }
}

void Bush(Painter& p, double cx, double baseY, double rx, double ry, Colour leaf, int seed)
{
    // The centre sits 0.8 ry above the ground, so the crown's ellipse dips 0.2 ry below baseY and
    // the bush does not seem to float.
    Foliage(p, cx, baseY - ry * 0.8, rx, ry, leaf, seed);
}

void GrassEdge(Painter& p, double x0, double x1, double baseY, double height, Colour grass, int seed)
{
    int k = 0;
    // Noise is keyed by the blade's number, not its x, so moving x0 shifts the same row of blades
    // instead of growing a new one.
    for (double x = x0; x < x1; x += 1.6, ++k) {
        const double h = height * (0.45 + Noise01(k, 0, seed) * 0.55);
        const double lean = (Noise01(k, 1, seed) - 0.5) * height * 0.5;
        const Colour c = Shade(grass, (Noise01(k, 2, seed) - 0.55) * 0.35);
        p.MoveTo(x - 0.9, baseY).QuadTo(x + lean * 0.3, baseY - h * 0.6, x + lean, baseY - h)
            .QuadTo(x + lean * 0.3 + 0.6, baseY - h * 0.6, x + 0.9, baseY).Close();
        // The ramp is fitted to this blade's own height, so short and tall blades alike go from a
        // dark foot to a light tip.
        p.Fill(Paint::Linear(0, baseY - h, 0, baseY, { { 0, Shade(c, 0.2) }, { 1, Shade(c, -0.2) } }));
    }
}

void GrassTufts(Painter& p, double x, double y, double w, double h, int count, Colour grass, int seed,
                const std::function<bool(double, double)>& on)
{
    // `count` is the number of tries, not of tufts drawn. A place refused by `on` still uses up
    // its index, so changing the mask leaves the other tufts as they were.
    for (int k = 0; k < count; ++k) {
        const double tx = x + Noise01(k, 0, seed) * w, ty = y + Noise01(k, 1, seed) * h;
        if (!on(tx, ty))
            continue;
        // Tufts grow towards the bottom of the rectangle, as if nearer: size 2 at the top edge, 5
        // to 8 at the bottom one. The max avoids a division by zero for a flat rectangle.
        const double size = 2 + (ty - y) / std::max(1.0, h) * 5 * (0.6 + Noise01(k, 2, seed) * 0.6);
        const Colour c = Shade(grass, (Noise01(k, 3, seed) - 0.5) * 0.4);
        // Three blades fan out from one foot. The middle one reaches 1.2 size and the outer two
        // 0.9; the left one is lighter because it faces the light.
        for (int b = -1; b <= 1; ++b) {
            p.MoveTo(tx + b * size * 0.3, ty).QuadTo(tx + b * size * 0.35, ty - size * 0.6, tx + b * size * 0.8, ty - size * (1.2 - std::abs(b) * 0.3));
            p.Stroke(b == -1 ? Shade(c, 0.2) : c, std::max(0.7, size * 0.18));
        }
    }
}

void Flower(Painter& p, double cx, double cy, double r, Colour petal)
{
    // Separate petals would blur together at this size, so one dot stands for the flower.
    if (r < 1.6) {
        p.Circle(cx, cy, r).FillStroke(RoundLight(cx, cy, r, petal), WithAlpha(Rim(petal), 0.6), 0.4);
        return;
    }
    for (int k = 0; k < 5; ++k) {
        // Starting at minus a quarter turn points the first petal up. Here r is a radius: with r =
        // 10 a petal's centre is 5.5 out and its own radius 4.5, so it reaches exactly 10.
        const double a = k * 2 * kPi / 5 - kPi / 2;
        const double px = cx + std::cos(a) * r * 0.55, py = cy + std::sin(a) * r * 0.55;
        p.Circle(px, py, r * 0.45).FillStroke(RoundLight(px, py, r * 0.45, petal), WithAlpha(Rim(petal), 0.5), 0.4);
    }
    p.Circle(cx, cy, r * 0.3).Fill(Rgb(245, 200, 60));
}

void Reeds(Painter& p, double x, double y, int count, int seed)
{
    for (int k = 0; k < count; ++k) {
        // Sizes here are fixed, not parameters: feet spread up to 15 either side of x however many
        // reeds there are. A caller wanting another size must scale the painter.
        const double dx = (Noise01(k, 0, seed) - 0.5) * 30;
        const double h = 14 + Noise01(k, 1, seed) * 16;
        const double lean = (Noise01(k, 2, seed) - 0.5) * 8;
        p.MoveTo(x + dx, y).QuadTo(x + dx + lean * 0.2, y - h * 0.5, x + dx + lean, y - h);
        p.Stroke(Shade(Rgb(80, 120, 55), (Noise01(k, 3, seed) - 0.5) * 0.3), 1.3);
        // Stems 0, 3, 6 and so on carry a brown head, so a clump of one already has it; the others
        // get a leaf.
        if (k % 3 == 0) {
            const double bx = x + dx + lean * 0.85, by = y - h * 0.9;
            p.Ellipse(bx, by, 1.8, 4).FillStroke(RoundLight(bx, by, 4, Rgb(120, 76, 42)), Rgb(60, 36, 20), 0.6);
        } else {
            // A long leaf curving away.
            p.MoveTo(x + dx, y).QuadTo(x + dx + lean * 1.5, y - h * 0.5, x + dx + lean * 2.2, y - h * 0.7);
            p.Stroke(Rgb(96, 140, 62), 1.0);
        }
    }
}

void Bricks(Painter& p, double x, double y, double w, double h, Colour brick, double course, int seed)
{
    auto s = p.Saved();
    p.Rect(x, y, w, h).Clip();
    p.Rect(x, y, w, h).Fill(Shade(brick, -0.4)); // the mortar
    int row = 0;
    for (double cy = y; cy < y + h; cy += course, ++row) {
        const double len = course * 2.2;
        int k = 0;
        // Odd rows start half a brick to the left so the joints do not line up, and the clip cuts
        // what sticks out. With course 10 a brick steps 22 and is drawn 20.8 by 8.8, leaving 1.2
        // of mortar. Both loops advance by `course`, so it must be above zero.
        for (double cx = x - (row % 2) * len * 0.5; cx < x + w; cx += len, ++k) {
            const Colour c = Shade(brick, (Noise01(k, row, seed) - 0.5) * 0.22);
            p.RoundRect(cx + 0.6, cy + 0.6, len - 1.2, course - 1.2, course * 0.15);
            p.Fill(Paint::Linear(cx, cy, cx + len * 0.3, cy + course, { { 0, Shade(c, 0.15) }, { 1, Shade(c, -0.12) } }));
        }
    }
    // The wall's light from the upper left, and shade to the lower right.
    p.Rect(x, y, w, h).Fill(Paint::Linear(x, y, x + w, y + h, { { 0, Rgb(255, 255, 255, 30) }, { 0.5, Rgb(0, 0, 0, 0) },
                                                                  { 1, Rgb(0, 0, 0, 50) } }));
}

void TiledRoof(Painter& p, double x0, double x1, double y1, double rx0, double rx1, double y0, Colour tile, int seed)
{
    // Fill, Clip and Stroke use the path up, so the trapezoid is built again for each of the three
    // passes.
    auto outline = [&] { p.NewPath().MoveTo(x0, y1).LineTo(rx0, y0).LineTo(rx1, y0).LineTo(x1, y1).Close(); };
    outline();
    p.Shadow(2, 3, 3, Rgb(0, 0, 0, 80));
    p.Fill(Paint::Linear(x0, y0, x1, y1, { { 0, Shade(tile, 0.15) }, { 1, Shade(tile, -0.2) } }));
    {
        auto s = p.Saved();
        outline();
        p.Clip();
        // About seven rows, but none lower than 5: a roof 70 high gets rows of 10, one 21 high
        // gets five rows of 5.
        const double course = std::max(5.0, (y1 - y0) / 7);
        int row = 0;
        for (double y = y0; y < y1; y += course, ++row) {
            // A row of rounded tiles: each a scallop hanging from the row above.
            const double tw = course * 1.5;
            int k = 0;
            for (double x = x0 - (row % 2) * tw * 0.5; x < x1 + tw; x += tw, ++k) {
                const Colour c = Shade(tile, (Noise01(k, row, seed) - 0.5) * 0.18);
                // The curve's lowest point is halfway between its ends at 0.7 and its control at
                // 1.25, so 0.975 of a row. The base fill shows in the notches between tiles.
                p.MoveTo(x, y).LineTo(x, y + course * 0.7).QuadTo(x + tw * 0.5, y + course * 1.25, x + tw, y + course * 0.7)
                    .LineTo(x + tw, y).Close();
                p.FillStroke(Paint::Linear(x, 0, x + tw, 0, { { 0, Shade(c, 0.18) }, { 1, Shade(c, -0.15) } }),
                             WithAlpha(Shade(tile, -0.5), 0.8), 0.8);
            }
        }
        // Light falls on the roof's left side.
        p.Rect(x0, y0, x1 - x0, y1 - y0).Fill(Paint::Linear(x0, 0, x1, 0, { { 0, Rgb(255, 255, 255, 40) }, { 0.6, Rgb(0, 0, 0, 0) },
                                                                              { 1, Rgb(0, 0, 0, 60) } }));
    }
    // Stroked after the clip is gone; inside it the outer half of the line would be cut off.
    outline();
    p.Stroke(Rim(tile), 1.5);
    // The ridge.
    p.MoveTo(rx0, y0).LineTo(rx1, y0).Stroke(Shade(tile, -0.35), 3);
}

void Window(Painter& p, double x, double y, double w, double h, Colour frame, bool lit)
{
    p.Rect(x, y, w, h).Shadow(1.5, 2, 2, Rgb(0, 0, 0, 90));
    p.FillStroke(BoxLight(x, y, w, h, frame), Rim(frame), 1.0);
    const double m = std::max(2.0, w * 0.1);
    const Colour glass = lit ? Rgb(255, 214, 120) : Rgb(60, 76, 100);
    p.Rect(x + m, y + m, w - 2 * m, h - 2 * m)
        .Fill(lit ? Paint::Radial(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, std::max(w, h) * 0.6,
                                   { { 0, Rgb(255, 240, 170) }, { 1, Rgb(230, 150, 60) } })
                  : Paint::Linear(x, y, x + w, y + h, { { 0, Shade(glass, 0.35) }, { 0.5, glass }, { 1, Shade(glass, -0.3) } }));
    // A pane's shine, and the cross bars.
    p.MoveTo(x + m + 1, y + h * 0.45).LineTo(x + w * 0.45, y + m + 1).Stroke(Rgb(255, 255, 255, lit ? 70 : 110), std::max(1.0, w * 0.06));
    // Butt caps end the bars at the edge of the glass, where round ones would run onto the frame.
    p.MoveTo(x + w / 2, y + m).LineTo(x + w / 2, y + h - m).Stroke(Shade(frame, -0.1), std::max(1.5, m * 0.7), Join::Miter, Cap::Butt);
    p.MoveTo(x + m, y + h / 2).LineTo(x + w - m, y + h / 2).Stroke(Shade(frame, -0.1), std::max(1.5, m * 0.7), Join::Miter, Cap::Butt);
    p.Rect(x + m, y + m, w - 2 * m, h - 2 * m).Stroke(Rim(frame), 0.8, Join::Miter);
}

void Door(Painter& p, double x, double y, double w, double h, Colour wood, Colour trim)
{
    // The frame stands out 2 on the left, right and top. Its height is h + 2 from y - 2, so it
    // ends level with the door's foot and forms no sill.
    p.Rect(x - 2, y - 2, w + 4, h + 2).FillStroke(BoxLight(x - 2, y - 2, w + 4, h + 2, trim), Rim(trim), 1.0);
    {
        auto s = p.Saved();
        p.Rect(x, y, w, h).Clip();
        // The seed comes from the door's position, so doors in different places usually differ in
        // grain while each stays the same on every run.
        Planks(p, x, y, w, h, wood, std::max(4.0, w / 4), true, int(x * 7 + y));
    }
    for (double hy : { y + h * 0.2, y + h * 0.75 })
        p.Rect(x, hy, w * 0.55, 2.5).FillStroke(Rgb(70, 66, 64), Rgb(30, 28, 28), 0.6);
    p.Circle(x + w * 0.8, y + h * 0.55, std::max(1.3, w * 0.06)).FillStroke(RoundLight(x + w * 0.8, y + h * 0.55, 2, Rgb(230, 190, 80)),
                                                                           Rgb(90, 60, 20), 0.6);
    p.Rect(x, y, w, h).Stroke(Rim(wood), 1.0, Join::Miter);
}

void Post(Painter& p, double x, double baseY, double width, double height, Colour wood)
{
    const double top = baseY - height;
    // x is the left edge, not the middle as in Tree. The rounded top peaks 0.15 width below `top`:
    // a post 10 wide and 60 high reaches 58.5.
    p.MoveTo(x, baseY).LineTo(x, top + width * 0.5).QuadTo(x + width * 0.5, top - width * 0.2, x + width, top + width * 0.5)
        .LineTo(x + width, baseY).Close();
    p.FillStroke(BandLight(x, x + width, wood), Rim(wood), std::max(0.8, width * 0.1));
}

void MapPixels(Picture& picture, const std::function<Colour(Colour)>& f)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const Colour c = picture.Get(x, y);
            // Fully transparent pixels are skipped, so f never sees them and cannot colour the
            // empty background. The alpha f returns is written as it is.
            if (c.a > 0)
                picture.Set(x, y, f(c));
        }
}

void Grain(Picture& picture, int x, int y, int w, int h, double amount, int seed)
{
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const Colour c = picture.Get(px, py);
            // Noise from 0 to 1 becomes a shade from -amount to +amount: 0.75 with amount 0.1
            // lightens by 0.05. It is keyed by the pixel's place in the picture, so neighbouring
            // rectangles with one seed join without a seam.
            if (c.a > 0)
                picture.Set(px, py, Shade(c, (Noise01(px, py, seed) - 0.5) * 2 * amount));
        }
}

} // namespace draw
