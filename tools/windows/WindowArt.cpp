/*
 * Builds window pictures back to front: a surface first, then beams or planks, then outlines,
 * shadows and rivets. Functions that take a Painter draw on the caller's picture, while Panel and
 * FrameSheet make a picture of their own and return it. Panel combines Parchment, WoodFrame and
 * Rivet; FrameSheet computes wood and centre pixel by pixel, since its strips must repeat without
 * a seam, and uses the painter just for the corners, outline and studs. Grain and fibres come from
 * noise keyed by a seed instead of a running random state. Clips and dashes last as long as their
 * Saved guard, so its scope decides what they affect.
 */
#include "WindowArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace windowart {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Takes alpha as 0 to 1 and cuts the fraction: 0.35 gives 89 of 255.
Colour Black(double alpha) { return Rgb(0, 0, 0, int(alpha * 255)); }

// A soft band of shadow falling from the edge at `from` towards `to` (a horizontal or vertical
// strip): strongest at the edge, gone `depth` pixels in.
void EdgeShadow(Painter& p, double x, double y, double w, double h, bool vertical, double strength)
{
    // The fade spans the strip's own thickness, w when vertical and h otherwise, so callers set
    // the shadow's depth through the rectangle's size.
    const draw::Paint fade = vertical
        ? draw::Paint::Linear(x, 0, x + w, 0, { { 0, Black(strength) }, { 1, Black(0) } })
        : draw::Paint::Linear(0, y, 0, y + h, { { 0, Black(strength) }, { 1, Black(0) } });
    p.Rect(x, y, w, h).Fill(fade);
}

} // namespace

void Parchment(Painter& p, double x, double y, double w, double h, Colour base, int seed)
{
    // With r as half the diagonal, the gradient reaches its darkest colour just at the corners.
    const double cx = x + w / 2, cy = y + h / 2, r = std::hypot(w, h) / 2;
    p.Rect(x, y, w, h).Fill(draw::Paint::Radial(cx - w * 0.1, cy - h * 0.12, 0, cx, cy, r,
        { { 0, draw::Shade(base, 0.1) }, { 0.6, base }, { 1, draw::Shade(base, -0.1) } }));
    // Fibres may start close to the border and run up to 10 pixels on, so the clip keeps them off
    // whatever lies around the sheet.
    auto keep = p.Saved();
    p.ClipRect(x, y, w, h);
    // One fibre per 90 square pixels keeps the density equal at any size: 452 x 472 gets 2370.
    const int fibres = int(w * h / 90);
    for (int k = 0; k < fibres; ++k) {
        const double fx = x + draw::Noise01(k, 0, seed) * w, fy = y + draw::Noise01(k, 1, seed) * h;
        // The angle stays within 0.4 radians of horizontal, so the fibres share one direction.
        const double a = (draw::Noise01(k, 2, seed) - 0.5) * 0.8, len = 3 + draw::Noise01(k, 3, seed) * 7;
        const bool dark = draw::Hash(k, 4, seed) % 3 != 0;
        p.MoveTo(fx, fy).LineTo(fx + std::cos(a) * len, fy + std::sin(a) * len);
        p.Stroke(dark ? draw::WithAlpha(draw::Shade(base, -0.4), 0.12) : Rgb(255, 255, 255, 40), 0.7);
    }
}

void WoodFrame(Painter& p, double x, double y, double w, double h, double rim, Colour wood, int seed)
{
    struct Side {
        std::vector<std::pair<double, double>> corners;
        double light;     // how much the side faces the light
        bool alongX;      // grain runs along x
        // `from` is the outer edge and `to` the inner one, so on the right and bottom beams `from`
        // is the larger. Shading and grain then run from outside to inside on all four.
        double from, to;  // the beam's extent across (y or x)
    };
    const double r = x + w, b = y + h;
    // The order is top, left, right, bottom, with the same light values as kLight in FrameSheet;
    // change both together to keep panels and sheets matching.
    const Side sides[4] = {
        { { { x, y }, { r, y }, { r - rim, y + rim }, { x + rim, y + rim } }, 0.22, true, y, y + rim },
        { { { x, y }, { x + rim, y + rim }, { x + rim, b - rim }, { x, b } }, 0.1, false, x, x + rim },
        { { { r, y }, { r, b }, { r - rim, b - rim }, { r - rim, y + rim } }, -0.2, false, r, r - rim },
        { { { x, b }, { x + rim, b - rim }, { r - rim, b - rim }, { r, b } }, -0.3, true, b, b - rim },
    };
    for (int s = 0; s < 4; ++s) {
        const Side& side = sides[s];
        const Colour c = draw::Shade(wood, side.light);
        auto keep = p.Saved();
        // Clipping to the beam's trapezoid forms the mitre and cuts off grain that waves past the
        // beam or overruns its end.
        p.Polygon(side.corners).Clip();
        const draw::Paint across = side.alongX
            ? draw::Paint::Linear(0, side.from, 0, side.to, { { 0, draw::Shade(c, 0.25) }, { 0.3, c }, { 1, draw::Shade(c, -0.25) } })
            : draw::Paint::Linear(side.from, 0, side.to, 0, { { 0, draw::Shade(c, 0.25) }, { 0.3, c }, { 1, draw::Shade(c, -0.25) } });
        p.PaintAll(across);
        // Grain: long waving lines along the beam.
        const double length = side.alongX ? w : h;
        for (int g = 0; g < 5; ++g) {
            // The five lines sit near 0.12, 0.31, 0.50, 0.69 and 0.88 of the way across, each
            // shifted by at most 0.04, so they never swap places.
            const double t = (0.12 + 0.19 * g + (draw::Noise01(s, g, seed) - 0.5) * 0.08);
            const double at = side.from + (side.to - side.from) * t;
            const double wave = 0.6 + draw::Noise01(g, s, seed + 1) * 0.9, period = 30 + 20 * draw::Noise01(s, g, seed + 2);
            for (double u = 0; u < length; u += 2) {
                const double off = at + wave * std::sin((u + g * 11) * 2 * kPi / period);
                // This is the value `off` takes in the next step, so the short segments meet
                // without a gap.
                const double off2 = at + wave * std::sin((u + 2 + g * 11) * 2 * kPi / period);
                if (side.alongX)
                    p.MoveTo(x + u, off).LineTo(x + u + 2, off2);
                else
                    p.MoveTo(off, y + u).LineTo(off2, y + u + 2);
            }
            // One stroke for the whole line keeps the translucent colour even where segments
            // touch.
            p.Stroke(draw::WithAlpha(draw::Shade(c, -0.45), 0.35), 0.8, draw::Join::Round, draw::Cap::Butt);
        }
    }
    // The mitres, the outer and the inner outline.
    for (auto [ox, oy, ix, iy] : { std::array<double, 4> { x, y, x + rim, y + rim }, { r, y, r - rim, y + rim },
             { x, b, x + rim, b - rim }, { r, b, r - rim, b - rim } })
        p.MoveTo(ox, oy).LineTo(ix, iy).Stroke(draw::WithAlpha(kInk, 0.55), 1);
    p.Rect(x + 0.5, y + 0.5, w - 1, h - 1).Stroke(kInk, 1, draw::Join::Miter);
    // The inner outline covers the rim's last pixel, not the contents: with a rim of 14 at x = 0
    // it fills 13 to 14.
    p.Rect(x + rim - 0.5, y + rim - 0.5, w - 2 * rim + 1, h - 2 * rim + 1).Stroke(kInk, 1, draw::Join::Miter);
    // The frame's shadow on what it holds, from the upper left.
    auto keep = p.Saved();
    // In a very small opening the clip stops the shadows from reaching the opposite beams.
    p.ClipRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim);
    EdgeShadow(p, x + rim, y + rim, w - 2 * rim, 7, false, 0.3);
    EdgeShadow(p, x + rim, y + rim, 6, h - 2 * rim, true, 0.25);
}

Picture Panel(int w, int h, int rim, bool riveted)
{
    Picture pic(w, h);
    Painter p(pic);
    {
        auto keep = p.Saved();
        p.RoundRect(0, 0, w, h, std::max(4, rim / 2)).Clip();
        // The parchment must come before the frame, because WoodFrame ends by casting its shadow
        // on what is already there.
        Parchment(p, rim, rim, w - 2 * rim, h - 2 * rim, kParchment, w * 7 + h);
        WoodFrame(p, 0, 0, w, h, rim, kWood, w + h);
    }
    p.RoundRect(0.5, 0.5, w - 1, h - 1, std::max(4, rim / 2)).Stroke(kInk, 1);
    if (riveted)
        for (double cx : { rim / 2.0, w - rim / 2.0 })
            for (double cy : { rim / 2.0, h - rim / 2.0 })
                Rivet(p, cx, cy, std::max(2.5, rim * 0.24));
    return pic;
}

void Inset(Painter& p, double x0, double y0, double x1, double y1)
{
    const double w = x1 - x0, h = y1 - y0, r = 6;
    // The lip lies half a pixel down and right. The board and its wooden outline then cover it
    // except for a thin line at the lower and right edges.
    p.RoundRect(x0 + 0.5, y0 + 0.5, w, h, r).Stroke(draw::WithAlpha(Rgb(255, 246, 220), 0.7), 1.5);
    {
        auto keep = p.Saved();
        p.RoundRect(x0, y0, w, h, r).Clip();
        p.Rect(x0, y0, w, h).Fill(draw::Paint::Linear(0, y0, 0, y1,
            { { 0, draw::Shade(kParchmentDeep, -0.05) }, { 1, draw::Shade(kParchmentDeep, 0.04) } }));
        EdgeShadow(p, x0, y0, w, 6, false, 0.28);
        EdgeShadow(p, x0, y0, 5, h, true, 0.22);
    }
    p.RoundRect(x0, y0, w, h, r).Stroke(draw::Shade(kWood, 0.05), 1.5);
}

void Rivet(Painter& p, double cx, double cy, double r, Colour metal)
{
    p.Circle(cx, cy, r).Shadow(r * 0.2, r * 0.3, r * 0.4, Black(0.35));
    // The outline has a floor of 0.7, so small rivets such as PlankButton's, with radius 2.2,
    // still get a visible edge.
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, metal), draw::Rim(metal), std::max(0.7, r * 0.18));
    draw::ShineSpot(p, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.25);
}

void Plate(Painter& p, double x, double y, double w, double h, double r, Colour face, Colour rim, bool shadow)
{
    if (shadow)
        p.RoundRect(x + 1, y + 1, w - 2, h - 2, r).Shadow(1, 1.5, 2.5, Black(0.35));
    // Inset by one pixel, the 2 pixel outline ends exactly at the given rectangle.
    p.RoundRect(x + 1, y + 1, w - 2, h - 2, r);
    p.FillStroke(draw::Paint::Linear(0, y, 0, y + h, { { 0, draw::Shade(face, 0.18) }, { 0.45, face }, { 1, draw::Shade(face, -0.22) } }),
        rim, 2);
    p.RoundRect(x + 4, y + 3.5, w - 8, h * 0.32, std::max(1.0, r * 0.6)).Fill(Rgb(255, 255, 255, 28));
}

void Ribbon(Painter& p, double x0, double y0, double x1, double y1)
{
    const Colour red = Rgb(140, 38, 30); // deep enough for a cream caption
    const double h = y1 - y0, tail = h * 0.7, mid = (y0 + y1) / 2;
    for (int side : { -1, 1 }) {
        // Each tail reaches 0.3 h beneath the band. For h = 40 the band starts 28 pixels in and
        // the tail ends at 40, so no gap shows. The tails are drawn first for this reason.
        const double outer = side < 0 ? x0 : x1, inner = side < 0 ? x0 + tail + h * 0.3 : x1 - tail - h * 0.3;
        p.Polygon({ { outer, y0 + 5 }, { inner, y0 + 5 }, { inner, y1 + 2 }, { outer, y1 + 2 }, { outer - side * h * 0.28, mid + 3.5 } });
        p.Shadow(1, 2, 2.5, Black(0.3));
        p.FillStroke(draw::Paint::Linear(0, y0 + 5, 0, y1 + 2, { { 0, draw::Shade(red, -0.15) }, { 1, draw::Shade(red, -0.45) } }),
            draw::Rim(red), 1.2, draw::Join::Miter);
    }
    // The ribbon must be wider than 1.4 h, or the band's two ends would cross.
    const double bx0 = x0 + tail, bx1 = x1 - tail;
    p.MoveTo(bx0, y0).LineTo(bx1, y0).LineTo(bx1, y1).LineTo(bx0, y1).Close();
    p.Shadow(1, 2, 3, Black(0.35));
    p.FillStroke(draw::Paint::Linear(0, y0, 0, y1, { { 0, draw::Shade(red, 0.25) }, { 0.4, red }, { 1, draw::Shade(red, -0.3) } }),
        draw::Rim(red), 1.2, draw::Join::Miter);
    // Stitching along both edges.
    for (double yy : { y0 + 3.5, y1 - 3.5 }) {
        // The dash belongs to the saved state, so later strokes are solid again.
        auto keep = p.Saved();
        cairo_set_dash(p.Raw(), std::array<double, 2> { 4, 3 }.data(), 2, 0);
        p.MoveTo(bx0 + 3, yy).LineTo(bx1 - 3, yy).Stroke(Rgb(236, 170, 130, 170), 1, draw::Join::Round, draw::Cap::Butt);
    }
}

void PlankButton(Painter& p, double top, Colour face, bool pressed)
{
    // The face stands 3 pixels inside its cell, so a button placed by a window's edge keeps a
    // gap from the frame.
    const double x = 3, y = top + 3, w = 122, h = 34;
    p.RoundRect(x, y, w, h, 7).Shadow(1, 1.5, 2, Black(pressed ? 0.15 : 0.35));
    {
        auto keep = p.Saved();
        p.RoundRect(x, y, w, h, 7).Clip();
        draw::Planks(p, x, y, w, h, face, h / 3, false, int(top) + 5);
        if (pressed) {
            EdgeShadow(p, x, y, w, 8, false, 0.45);
            EdgeShadow(p, x, y, 8, h, true, 0.3);
        } else {
            p.RoundRect(x + 3, y + 2, w - 6, 8, 4).Fill(Rgb(255, 255, 255, 24));
        }
    }
    // Stroked after the clip has ended, since half of the 2 pixel outline lies outside the face.
    p.RoundRect(x, y, w, h, 7).Stroke(draw::Rim(face), 2);
    for (double cx : { x + 7, x + w - 7 })
        Rivet(p, cx, y + h / 2, 2.2, Rgb(170, 140, 90));
}

Picture FrameSheet(int size, int corner, double rim, Colour wood, Colour centre, Colour trim, Colour stud, int seed)
{
    // Must be above zero, as it divides below, and corner may be at most four periods, so that the
    // sums before each remainder stay non-negative.
    const int period = size - 2 * corner;
    Picture pic(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d[4] = { y, x, size - 1 - x, size - 1 - y }; // top, left, right, bottom
            // On a tie the first entry wins, so the diagonals split the corners into mitres, top
            // before left before right before bottom.
            const int side = int(std::min_element(d, d + 4) - d);
            const int m = d[side];
            // Along the edge, measured from where the tiled part starts, so every tile repeats.
            const int along = ((side == 0 || side == 3 ? x : y) - corner + period * 4) % period;
            Colour c;
            if (m < rim) {
                static const double kLight[4] = { 0.22, 0.1, -0.2, -0.3 };
                const double across = double(m) / rim;
                c = draw::Shade(wood, kLight[side] + 0.22 - 0.45 * across);
                // The sines make two and one whole waves per period, so the grain joins at the
                // seam; m shifts their phase from row to row.
                const double grain = std::sin(2 * kPi * (along / double(period)) * 2 + m * 1.3) * 0.5
                    + std::sin(2 * kPi * (along / double(period)) + m * 0.7) * 0.5;
                c = draw::Shade(c, grain * 0.09 + (draw::Noise01(along, m + side * 64, seed) - 0.5) * 0.06);
                // With a rim of 14, ink falls on rings 0 and 13 and the trim on rings 10 and 11.
                if (m == 0 || m == int(rim) - 1)
                    c = kInk;
                else if (m == int(rim) - 4 || m == int(rim) - 3)
                    c = draw::Mix(c, trim, 0.85);
            } else {
                // The centre tiles as a whole, so it carries no shadow of the rim: only a fibre.
                c = draw::Shade(centre, (draw::Noise01((x - corner + period * 4) % period, (y - corner + period * 4) % period, seed + 9) - 0.5) * 0.05);
            }
            pic.Set(x, y, c);
        }
    Painter p(pic);
    // Rounded outer corners, small enough that everything inside the outermost ring stays opaque.
    {
        auto keep = p.Saved();
        const double r = 2;
        p.Rect(0, 0, size, size);
        cairo_new_sub_path(p.Raw());
        p.RoundRect(0, 0, size, size, r);
        // Under the even-odd rule the square minus the rounded one leaves four corner slivers, and
        // just these are cleared.
        cairo_set_fill_rule(p.Raw(), CAIRO_FILL_RULE_EVEN_ODD);
        p.Clip();
        p.Clear();
    }
    p.RoundRect(0.5, 0.5, size - 1, size - 1, 1.5).Stroke(kInk, 1);
    // Studs and their shadows must fit inside the corner squares, or parts of them would repeat
    // along the tiled edges.
    const double c = rim / 2 - 1;
    for (double cx : { c, size - c })
        for (double cy : { c, size - c })
            Rivet(p, cx, cy, std::max(2.5, rim * 0.22), stud);
    return pic;
}

} // namespace windowart
