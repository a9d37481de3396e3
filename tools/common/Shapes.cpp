/*
 * Paints the shared objects of the art by laying filled and stroked paths over each other from
 * back to front. Goods reduces a code with ProductOfOrder, fits a 32 x 32 box to the caller's
 * square and lets GoodsIn32 pick the drawing, which is why those drawings use fixed coordinates.
 * Lit, Across and Outline give bodies a common light and edge. Shadow leaves its path in place
 * while fills and strokes use theirs up, so a shape that is only shadowed needs NewPath before the
 * next begins. Textures vary through Noise01 on index and seed, and clip whatever runs past their
 * rectangle.
 */
#include "Shapes.h"

#include <cmath>

namespace draw {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kInk = Rgb(58, 36, 20);
const Colour kLeaf = Rgb(80, 165, 60);

// A body lit from the upper left: light at the top left, the colour, darker at the lower right.
Paint Lit(double cx, double cy, double r, Colour c)
{
    // The bright spot sits up and left of the centre, and the outer circle is larger than the
    // body, so the rim stops short of the darkest shade. For r = 10 at the origin the light is at
    // (-4, -4.5) and the ramp ends 12.5 out.
    return Paint::Radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r * 1.25,
                         { { 0, Shade(c, 0.45) }, { 0.45, c }, { 1, Shade(c, -0.35) } });
}

// Light falls from the left: a band across x0..x1.
Paint Across(double x0, double x1, Colour c)
{
    // Both ends share one y, so the colour changes with x alone and the height of the shape does
    // not matter.
    return Paint::Linear(x0, 0, x1, 0, { { 0, Shade(c, 0.3) }, { 0.35, c }, { 1, Shade(c, -0.3) } });
}

// Shade keeps the alpha, so it is set to 1 here to give even a translucent colour a solid edge.
Colour Outline(Colour c) { return WithAlpha(Shade(c, -0.6), 1.0); }

// The fade is measured along the longer radius, so it reaches zero only there. With radii 4 and 2
// the short side is cut off at about half strength, alpha 100.
void Shine(Painter& p, double cx, double cy, double rx, double ry)
{
    p.Ellipse(cx, cy, rx, ry).Fill(Paint::Radial(cx, cy, 0, cx, cy, std::max(rx, ry),
                                                 { { 0, Rgb(255, 255, 255, 200) }, { 1, Rgb(255, 255, 255, 0) } }));
}

// Drawn along the x axis from the stem and then turned, so a negative angle points it upward.
// `width` places the control points, and the curve reaches three quarters of it: 2 gives 1.5 on
// each side of the middle.
void Leaf(Painter& p, double x, double y, double angle, double length, double width, Colour c)
{
    auto s = p.Saved();
    p.Translate(x, y);
    p.Rotate(angle);
    p.MoveTo(0, 0).CurveTo(length * 0.3, -width, length * 0.7, -width, length, 0).CurveTo(length * 0.7, width, length * 0.3, width, 0, 0).Close();
    p.FillStroke(Paint::Linear(0, -width, 0, width, { { 0, Shade(c, 0.25) }, { 1, Shade(c, -0.25) } }), Outline(c), 0.8);
}

void Carrot(Painter& p)
{
    const Colour orange = Rgb(245, 130, 30);
    // The leaves go first, so the root painted afterwards covers the point where they meet.
    Leaf(p, 20, 9, -2.2, 9, 2.2, kLeaf);
    Leaf(p, 20, 9, -1.5, 10, 2.2, Shade(kLeaf, -0.1));
    Leaf(p, 20, 9, -0.9, 8, 2.0, kLeaf);
    p.MoveTo(14, 9).CurveTo(19, 6, 25, 10, 23, 14).CurveTo(19, 20, 12, 26, 7, 29).CurveTo(8, 23, 10, 14, 14, 9).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Paint::Linear(12, 8, 20, 16, { { 0, Shade(orange, 0.3) }, { 0.5, orange }, { 1, Shade(orange, -0.3) } }),
                 Outline(orange), 1.1);
    for (int k = 0; k < 3; ++k) { // the rings of the root
        const double t = 0.3 + 0.2 * k;
        // Follows the slanting root from its shoulder to its tip: t is 0.3, 0.5 and 0.7, and the
        // first ring lies at (13.2, 15.6).
        const double x = 15 - 6 * t, y = 12 + 12 * t;
        p.MoveTo(x - 1, y - 2).LineTo(x + 3, y).Stroke(Shade(orange, -0.35), 0.8);
    }
}

// Everything but the shadow and the line widths scales with r, because the same drawing serves as
// a good of its own and as the small picture on a bottle label.
void Tomato(Painter& p, double cx, double cy, double r)
{
    const Colour red = Rgb(220, 40, 35);
    p.MoveTo(cx, cy - r * 0.8).CurveTo(cx + r * 1.3, cy - r * 1.05, cx + r * 1.2, cy + r * 1.0, cx, cy + r * 0.95)
        .CurveTo(cx - r * 1.2, cy + r * 1.0, cx - r * 1.3, cy - r * 1.05, cx, cy - r * 0.8).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Lit(cx, cy, r, red), Outline(red), 1.1);
    Shine(p, cx - r * 0.45, cy - r * 0.3, r * 0.25, r * 0.18);
    // The five leaves fan out 0.75 radians apart around straight up, from 1.5 to the left to 1.5
    // to the right.
    for (int k = 0; k < 5; ++k) // the green star on top
        Leaf(p, cx, cy - r * 0.75, -kPi / 2 + (k - 2) * 0.75 + (k == 2 ? 0 : 0.0), r * 0.55, r * 0.16, kLeaf);
    p.Circle(cx, cy - r * 0.78, r * 0.1).Fill(Shade(kLeaf, -0.3));
}

void Potato(Painter& p, double cx, double cy, double rx, double ry, double tilt)
{
    const Colour skin = Rgb(196, 152, 92);
    auto s = p.Saved();
    // The outline is built around the origin, so the tilt turns the potato about its own middle.
    p.Translate(cx, cy);
    p.Rotate(tilt);
    p.MoveTo(-rx, 0).CurveTo(-rx, -ry * 1.2, rx * 0.2, -ry * 0.9, rx, -ry * 0.3).CurveTo(rx * 1.1, ry * 0.6, 0, ry * 1.2, -rx * 0.6, ry * 0.8)
        .CurveTo(-rx * 0.9, ry * 0.6, -rx, ry * 0.3, -rx, 0).Close();
    p.Shadow(1, 1.2, 2, Rgb(0, 0, 0, 60));
    p.FillStroke(Lit(0, 0, rx, skin), Outline(skin), 1.0);
    // Places are fractions of the radii, so the eyes keep their spots at each size, while the dots
    // themselves stay 0.9 by 0.6. With radii 8 and 6 the first lies at (-3.2, -1.2).
    const double eyes[3][2] = { { -0.4, -0.2 }, { 0.3, 0.1 }, { -0.05, 0.45 } };
    for (const auto& e : eyes)
        p.Ellipse(e[0] * rx, e[1] * ry, 0.9, 0.6).Fill(Shade(skin, -0.45));
}

void Sunflower(Painter& p)
{
    const Colour petal = Rgb(252, 205, 35);
    p.MoveTo(16, 22).CurveTo(17, 26, 15, 28, 16, 31).Stroke(Rgb(70, 130, 50), 2.2);
    Leaf(p, 16, 27, 0.3, 7, 2.0, kLeaf);
    // One circle as wide as the petals reach casts the shadow for the whole head, so petals do not
    // darken each other. NewPath then drops it; otherwise the first petal's fill would paint the
    // full disc.
    p.Circle(16, 13, 11).Shadow(1, 1.5, 2.5, Rgb(0, 0, 0, 60));
    p.NewPath();
    for (int k = 0; k < 14; ++k) {
        // Each petal has its own scope, so its turn is measured from the start and does not add to
        // the last one. The step is a fourteenth of a circle, about 25.7 degrees.
        auto s = p.Saved();
        p.Translate(16, 13);
        p.Rotate(k * 2 * kPi / 14);
        p.MoveTo(4, 0).CurveTo(6.5, -2.6, 9.5, -1.8, 11, 0).CurveTo(9.5, 1.8, 6.5, 2.6, 4, 0).Close();
        p.FillStroke(Paint::Linear(4, 0, 11, 0, { { 0, Shade(petal, -0.15) }, { 1, Shade(petal, 0.2) } }), Outline(petal), 0.7);
    }
    const Colour seed = Rgb(110, 65, 30);
    // The disc's radius of 5 hides the petals' inner ends, which start 4 from the centre.
    p.Circle(16, 13, 5).FillStroke(Lit(16, 13, 5, seed), Outline(seed), 0.9);
    // Steps of 0.9 radians bring seven seeds almost evenly round the ring, since 7 x 0.9 = 6.3 is
    // just over a full turn.
    for (int k = 0; k < 7; ++k)
        p.Circle(16 + 2.7 * std::cos(k * 0.9), 13 + 2.7 * std::sin(k * 0.9), 0.55).Fill(Shade(seed, 0.35));
}

void WheatEar(Painter& p, double x0, double y0, double x1, double y1)
{
    const Colour straw = Rgb(222, 178, 70);
    p.MoveTo(x0, y0).LineTo(x1, y1).Stroke(Shade(straw, -0.2), 1.3);
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::sqrt(dx * dx + dy * dy);
    const double angle = std::atan2(dy, dx);
    for (int k = 0; k < 4; ++k) {
        // Pairs of grains sit at 0.55, 0.67, 0.79 and 0.91 of the stalk, leaving its lower half
        // bare. Each pair leans 0.55 radians off the stalk, one grain to either side.
        const double t = 0.55 + 0.12 * k;
        const double x = x0 + dx * t, y = y0 + dy * t;
        for (int side = -1; side <= 1; side += 2) {
            auto s = p.Saved();
            p.Translate(x, y);
            p.Rotate(angle + side * 0.55);
            p.Ellipse(len * 0.06, 0, len * 0.09, len * 0.045).FillStroke(Lit(0, 0, 2, straw), Outline(straw), 0.6);
        }
    }
    p.Ellipse(x1, y1, 1.2, 1.2).Fill(straw);
}

void Wheat(Painter& p)
{
    // The three ears share one foot. The upright one comes last to lie in front, and the band then
    // covers the stalks where they draw together.
    WheatEar(p, 16, 30, 9, 4);
    WheatEar(p, 16, 30, 23, 4);
    WheatEar(p, 16, 30, 16, 2);
    p.RoundRect(12.5, 20, 7, 3, 1).FillStroke(Rgb(180, 80, 50), Outline(Rgb(180, 80, 50)), 0.7); // the band
}

void Glass(Painter& p, Colour drink)
{
    // The straw is painted first, so the translucent glass and the drink lie over its lower end.
    p.MoveTo(24, 6).LineTo(19, 14).Stroke(Rgb(230, 60, 90), 1.6); // the straw
    p.MoveTo(8, 7).LineTo(24, 7).LineTo(22, 29).LineTo(10, 29).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 60));
    p.Fill(Rgb(235, 245, 250, 110));
    p.MoveTo(8.9, 12).LineTo(23.1, 12).LineTo(21.8, 28).LineTo(10.2, 28).Close();
    p.Fill(Across(9, 23, drink));
    // The outline is built again because the fill used it up. Stroking it after the drink keeps
    // the wall of the glass on top.
    p.MoveTo(8, 7).LineTo(24, 7).LineTo(22, 29).LineTo(10, 29).Close();
    p.Stroke(Rgb(90, 110, 130), 1.1);
    p.MoveTo(11, 9).LineTo(12.5, 26).Stroke(Rgb(255, 255, 255, 170), 1.3);
}

void Bottle(Painter& p, Colour content, Colour cap, bool dropOnLabel)
{
    p.MoveTo(13, 3).LineTo(19, 3).LineTo(19, 10).CurveTo(24, 12, 24, 14, 24, 17).LineTo(24, 28).CurveTo(24, 30, 23, 30, 21, 30)
        .LineTo(11, 30).CurveTo(9, 30, 8, 30, 8, 28).LineTo(8, 17).CurveTo(8, 14, 8, 12, 13, 10).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Across(8, 24, content), Outline(content), 1.1);
    p.RoundRect(12.5, 1.5, 7, 4, 1).FillStroke(Across(12, 20, cap), Outline(cap), 0.8);
    // The label must follow the body, and the mark must follow the label. A drop takes the colour
    // of the content; the other mark is a small tomato in its own red.
    p.RoundRect(9.5, 17, 13, 8, 1.5).FillStroke(Rgb(250, 244, 225), Rgb(150, 130, 100), 0.7); // label
    if (dropOnLabel)
        Drop(p, 16, 21.3, 2.3, content);
    else
        Tomato(p, 16, 21.2, 2.6);
    p.MoveTo(10.5, 15).LineTo(10.5, 27).Stroke(Rgb(255, 255, 255, 120), 1.2);
}

void Sack(Painter& p, Colour cloth, bool wheatMark)
{
    p.MoveTo(11, 9).CurveTo(6, 13, 4, 22, 6, 28).CurveTo(10, 31, 22, 31, 26, 28).CurveTo(28, 22, 26, 13, 21, 9).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Lit(15, 20, 12, cloth), Outline(cloth), 1.1);
    // The gathered top overlaps the body at y = 9, and the string drawn next along that height
    // hides the joint.
    p.MoveTo(11, 9).CurveTo(9, 5, 10, 3, 12, 2).LineTo(16, 5).LineTo(20, 2).CurveTo(22, 3, 23, 5, 21, 9).Close();
    p.FillStroke(Lit(16, 5, 5, Shade(cloth, -0.05)), Outline(cloth), 1.0);
    p.MoveTo(10.5, 9).CurveTo(14, 10.5, 18, 10.5, 21.5, 9).Stroke(Rgb(150, 90, 50), 1.6); // the string
    if (wheatMark) {
        p.MoveTo(16, 27).LineTo(16, 15).Stroke(Rgb(200, 160, 60), 0.9);
        for (int k = 0; k < 3; ++k) {
            p.Ellipse(14.6, 16 + 3 * k, 1.3, 0.8).Fill(Rgb(215, 170, 60));
            p.Ellipse(17.4, 16 + 3 * k, 1.3, 0.8).Fill(Rgb(215, 170, 60));
        }
    }
}

void PaperBag(Painter& p)
{
    const Colour paper = Rgb(205, 170, 115);
    // These two potatoes are painted before the bag, whose front starts at y = 10 and hides their
    // lower parts, so they seem to stick out of it.
    Potato(p, 12, 9, 5, 3.5, -0.3);
    Potato(p, 20, 8, 5, 3.5, 0.4);
    p.MoveTo(6, 10).LineTo(26, 10).LineTo(27, 30).LineTo(5, 30).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Across(5, 27, paper), Outline(paper), 1.1);
    p.MoveTo(6, 10).LineTo(8, 13).LineTo(10, 10).LineTo(12, 13).LineTo(14, 10).LineTo(16, 13).LineTo(18, 10).LineTo(20, 13)
        .LineTo(22, 10).LineTo(24, 13).LineTo(26, 10).Stroke(Shade(paper, -0.3), 0.8, Join::Miter);
    Potato(p, 16, 22, 4, 2.8, 0.1); // the print on the bag
}

void Loaf(Painter& p)
{
    const Colour crust = Rgb(196, 122, 52);
    // The outline is closed in one go, so the shadow, the light and the edge treat the loaf as a
    // single body. The pale cuts come last and lie on top of the crust.
    p.MoveTo(3, 24).CurveTo(2, 12, 10, 9, 16, 9).CurveTo(22, 9, 30, 12, 29, 24).CurveTo(29, 27, 27, 28, 24, 28).LineTo(8, 28)
        .CurveTo(5, 28, 3, 27, 3, 24).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Lit(14, 16, 14, crust), Outline(crust), 1.1);
    for (int k = 0; k < 3; ++k) {
        const double x = 10 + 6 * k;
        p.MoveTo(x - 2, 17).CurveTo(x - 1, 13, x + 1, 12, x + 2, 12).Stroke(Rgb(245, 205, 135), 1.6);
    }
}

void Fries(Painter& p)
{
    const Colour fry = Rgb(250, 210, 70);
    for (int k = 0; k < 6; ++k) {
        const double x = 9 + 2.8 * k;
        const double lean = (k - 2.5) * 0.5;
        // Each fry is stroked twice: 3.0 wide in the dark tone, then 1.9 in its own colour, which
        // leaves a rim of 0.55 on either side. The second starts 0.6 lower to leave a rim at the
        // tip too, and that needs the butt caps.
        p.MoveTo(x, 16).LineTo(x + lean, 4 + (k % 2) * 2.5).Stroke(Outline(fry), 3.0, Join::Round, Cap::Butt);
        p.MoveTo(x, 16).LineTo(x + lean, 4.6 + (k % 2) * 2.5).Stroke(Shade(fry, (k % 2) * -0.08), 1.9, Join::Round, Cap::Butt);
    }
    const Colour box = Rgb(215, 40, 40);
    // The box starts at y = 12 and the fries end at 16, so painting it after them hides their cut
    // ends.
    p.MoveTo(6, 12).LineTo(26, 12).LineTo(23, 30).LineTo(9, 30).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Across(6, 26, box), Outline(box), 1.1);
    p.MoveTo(6, 12).QuadTo(16, 17, 26, 12).Stroke(Shade(box, -0.3), 1.0);
    p.Circle(16, 22, 3).Fill(Rgb(255, 230, 120));
}

// Gives only the empty bowl with its dark opening around y = 18. Callers paint the contents
// afterwards, over that opening.
void Bowl(Painter& p, Colour glaze)
{
    p.MoveTo(4, 18).LineTo(28, 18).CurveTo(28, 25, 23, 29, 16, 29).CurveTo(9, 29, 4, 25, 4, 18).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Across(4, 28, glaze), Outline(glaze), 1.1);
    p.Ellipse(16, 18, 12, 2).FillStroke(Shade(glaze, -0.3), Outline(glaze), 0.8);
    p.MoveTo(8, 22).QuadTo(16, 25, 24, 22).Stroke(Rgb(255, 255, 255, 150), 1.0);
}

void Dough(Painter& p)
{
    const Colour dough = Rgb(245, 225, 185);
    Bowl(p, Rgb(110, 150, 200));
    // The flat foot lies at y = 18, the middle line of the bowl's opening, so the front half of
    // the rim stays visible before the dough.
    p.MoveTo(6, 18).CurveTo(6, 8, 12, 6, 16, 6).CurveTo(20, 6, 26, 8, 26, 18).Close();
    p.FillStroke(Lit(14, 12, 10, dough), Outline(dough), 1.0);
    p.MoveTo(11, 11).QuadTo(14, 9, 17, 10).Stroke(Shade(dough, -0.2), 0.8);
}

// The centre is not halfway up: the narrow end reaches 1.3 r above it and the broad end r below.
// The tilt turns the egg about that point.
void Egg(Painter& p, double cx, double cy, double r, double tilt)
{
    const Colour shell = Rgb(250, 244, 230);
    auto s = p.Saved();
    p.Translate(cx, cy);
    p.Rotate(tilt);
    p.MoveTo(0, -r * 1.3).CurveTo(r * 0.8, -r * 1.3, r, r * 0.1, r, r * 0.35).CurveTo(r, r * 0.9, r * 0.55, r, 0, r)
        .CurveTo(-r * 0.55, r, -r, r * 0.9, -r, r * 0.35).CurveTo(-r, r * 0.1, -r * 0.8, -r * 1.3, 0, -r * 1.3).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Lit(0, 0, r * 1.2, shell), Rgb(150, 130, 110), 1.0);
    Shine(p, -r * 0.4, -r * 0.5, r * 0.22, r * 0.35);
}

void Nut(Painter& p, double cx, double cy, double r, Colour shell)
{
    // Has no shadow of its own, so callers that want one must paint it beneath the nuts first.
    p.MoveTo(cx, cy - r * 1.1).CurveTo(cx + r * 1.1, cy - r * 0.6, cx + r, cy + r, cx, cy + r).CurveTo(cx - r, cy + r, cx - r * 1.1, cy - r * 0.6, cx, cy - r * 1.1).Close();
    p.FillStroke(Lit(cx, cy, r, shell), Outline(shell), 0.9);
    // The rough cap at the nut's foot, and its point.
    p.Ellipse(cx, cy + r * 0.55, r * 0.8, r * 0.4).Fill(WithAlpha(Shade(shell, -0.25), 0.55));
    p.MoveTo(cx, cy - r * 1.1).LineTo(cx, cy - r * 0.75).Stroke(Outline(shell), std::max(0.6, r * 0.15));
    Shine(p, cx - r * 0.35, cy - r * 0.35, r * 0.2, r * 0.3);
}

void Nuts(Painter& p, bool roasted)
{
    const Colour shell = roasted ? Rgb(140, 80, 35) : Rgb(200, 150, 85);
    if (roasted) {
        Bowl(p, Rgb(80, 120, 190));
        Nut(p, 10, 14, 4, shell);
        Nut(p, 22, 14, 4, Shade(shell, -0.1));
        Nut(p, 16, 11, 4.2, Shade(shell, 0.08));
        return;
    }
    // One soft ellipse serves as the shadow of the whole heap. Shadow leaves that ellipse in the
    // path, so without NewPath the first nut's fill would colour it as well.
    p.Ellipse(16, 19, 11, 9).Shadow(1, 2, 3, Rgb(0, 0, 0, 60));
    p.NewPath();
    Nut(p, 10, 22, 5, shell);
    Nut(p, 22, 22, 5, Shade(shell, -0.08));
    Nut(p, 16, 12, 5.4, Shade(shell, 0.05));
}

// (x, y) is the top left of the cube's bounds, s wide and 1.3 s high, so 13 gives 13 by 16.9. The
// three faces meet at (x + 0.5 s, y + 0.6 s); moving that point in one face alone would open a
// gap.
void Cube(Painter& p, double x, double y, double s)
{
    const Colour top = Rgb(255, 255, 255), left = Rgb(236, 238, 246), right = Rgb(200, 205, 222);
    const Colour edge = Rgb(140, 145, 170);
    p.Polygon({ { x, y + s * 0.3 }, { x + s * 0.5, y }, { x + s, y + s * 0.3 }, { x + s * 0.5, y + s * 0.6 } }).FillStroke(top, edge, 0.7);
    p.Polygon({ { x, y + s * 0.3 }, { x + s * 0.5, y + s * 0.6 }, { x + s * 0.5, y + s * 1.3 }, { x, y + s } }).FillStroke(left, edge, 0.7);
    p.Polygon({ { x + s, y + s * 0.3 }, { x + s * 0.5, y + s * 0.6 }, { x + s * 0.5, y + s * 1.3 }, { x + s, y + s } }).FillStroke(right, edge, 0.7);
}

void Sugar(Painter& p)
{
    p.Ellipse(16, 27, 13, 3).Fill(Rgb(0, 0, 0, 50));
    Cube(p, 3, 15, 13);
    Cube(p, 16, 15, 13);
    // The upper cube comes last, since its lower part must cover the tops of the two it stands on.
    Cube(p, 9.5, 5, 13);
}

void Sandwich(Painter& p)
{
    const Colour bread = Rgb(230, 180, 105);
    const Colour crumb = Rgb(250, 230, 185);
    p.MoveTo(3, 22).LineTo(29, 22).LineTo(29, 28).LineTo(3, 28).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Paint::Linear(0, 22, 0, 28, { { 0, crumb }, { 1, bread } }), Outline(bread), 1.0);
    // The layers are painted from the bottom up, each overlapping the one below, so no background
    // shows between them. A new layer has to go in at its own height in this order.
    p.MoveTo(2, 21).CurveTo(8, 17, 12, 23, 16, 19).CurveTo(20, 16, 24, 22, 30, 19).LineTo(30, 23).LineTo(2, 23).Close();
    p.FillStroke(kLeaf, Outline(kLeaf), 0.8); // lettuce
    p.RoundRect(4, 16, 24, 4, 1.5).FillStroke(Rgb(215, 60, 50), Outline(Rgb(215, 60, 50)), 0.8); // tomato slices
    p.RoundRect(5, 13, 22, 3.5, 1.2).FillStroke(Rgb(250, 210, 80), Outline(Rgb(250, 210, 80)), 0.8); // cheese
    p.MoveTo(3, 13).CurveTo(3, 5, 29, 5, 29, 13).Close();
    p.FillStroke(Lit(12, 8, 12, bread), Outline(bread), 1.0);
    for (int k = 0; k < 4; ++k)
        p.Ellipse(10 + 4 * k, 9 + (k % 2), 0.9, 0.5).Fill(Rgb(255, 245, 215));
}

void Cake(Painter& p)
{
    const Colour sponge = Rgb(180, 110, 60);
    const Colour cream = Rgb(250, 170, 200);
    p.MoveTo(3, 15).LineTo(3, 25).CurveTo(3, 31, 29, 31, 29, 25).LineTo(29, 15).Close();
    p.Shadow(1, 1.5, 2, Rgb(0, 0, 0, 70));
    p.FillStroke(Across(3, 29, sponge), Outline(sponge), 1.1);
    p.MoveTo(3, 21).CurveTo(3, 26, 29, 26, 29, 21).Stroke(Rgb(250, 235, 210), 1.6); // filling
    p.Ellipse(16, 15, 13, 5).FillStroke(Lit(14, 13, 12, cream), Outline(cream), 1.0);
    // Drips sit at x = 5, 10.5, 16, 21.5 and 27, alternating by 1 in height. They have the icing's
    // colour and no outline, so they cover parts of its edge and seem to flow from it.
    for (int k = 0; k < 5; ++k) // the cream runs over the rim
        p.Ellipse(5 + 5.5 * k, 18.5 + (k % 2), 2, 2.5).Fill(cream);
    p.MoveTo(16, 10).QuadTo(18, 5, 21, 4).Stroke(Rgb(70, 120, 40), 0.9);
    p.Circle(16, 10, 3).FillStroke(Lit(16, 10, 3, Rgb(210, 20, 40)), Outline(Rgb(210, 20, 40)), 0.8);
    Shine(p, 15, 9, 0.9, 0.8);
}

// The drawings in a 32 x 32 box.
bool GoodsIn32(Painter& p, int code)
{
    // These cases must match the codes HasGoodsPicture accepts, as Goods ignores the result here:
    // a code accepted there but absent here would paint nothing and still report success.
    switch (code) {
    case 84: Carrot(p); return true;
    case 85: Tomato(p, 16, 18, 12); return true;
    case 86:
        Potato(p, 11, 20, 8, 6, -0.3);
        Potato(p, 21, 16, 8, 6, 0.35);
        return true;
    case 87: Sunflower(p); return true;
    case 88: Wheat(p); return true;
    case 89: Glass(p, Rgb(250, 145, 30)); return true;
    case 92: Bottle(p, Rgb(200, 30, 40), Rgb(240, 240, 235), false); return true;
    case 95: Bottle(p, Rgb(235, 195, 40), Rgb(150, 100, 50), true); return true;
    case 98: Sack(p, Rgb(245, 240, 225), true); return true;
    case 101: PaperBag(p); return true;
    case 104: Loaf(p); return true;
    case 107: Fries(p); return true;
    case 110: Dough(p); return true;
    case 113:
        Egg(p, 12, 19, 6.5, -0.2);
        Egg(p, 21, 20, 6.5, 0.25);
        return true;
    case 114: Nuts(p, false); return true;
    case 115: Nuts(p, true); return true;
    case 118: Sugar(p); return true;
    case 119: Sandwich(p); return true;
    case 122: Cake(p); return true;
    case 125: Coin(p, 16, 16, 13); return true;
    // Codes 126 to 128 show one, two and three drops, with the radius falling from 9 to 7 to 5.5
    // so that they all fit the box.
    case 126:
        Drop(p, 16, 18, 9);
        return true;
    case 127:
        Drop(p, 10, 19, 7);
        Drop(p, 22, 17, 7);
        return true;
    case 128:
        Drop(p, 8, 21, 5.5);
        Drop(p, 16, 13, 5.5);
        Drop(p, 24, 21, 5.5);
        return true;
    default: return false;
    }
}

} // namespace

// A listed product stands for its own code and the next two: 92, 93 and 94 all give 92. Any other
// code comes back unchanged, such as 113 or 118. Entries must stay at least 3 apart, or the
// earlier one would claim codes of the next.
int ProductOfOrder(int code)
{
    static const int products[] = { 89, 92, 95, 98, 101, 104, 107, 110, 115, 119, 122 };
    for (int product : products)
        if (code >= product && code <= product + 2)
            return product;
    return code;
}

bool HasGoodsPicture(int code)
{
    // Reducing first lets order codes share their product's picture: 90 passes as 89. Taken
    // together, codes 84 to 128 are accepted and no others.
    code = ProductOfOrder(code);
    return (code >= 84 && code <= 89) || code == 92 || code == 95 || code == 98 || code == 101 || code == 104 || code == 107
        || code == 110 || code == 113 || code == 114 || code == 115 || (code >= 118 && code <= 119) || code == 122
        || (code >= 125 && code <= 128);
}

bool Goods(Painter& p, int code, double cx, double cy, double size)
{
    // Unknown codes are refused before the painter is touched, so a caller that gets false finds
    // its path and state as they were.
    if (!HasGoodsPicture(code))
        return false;
    auto s = p.Saved();
    // Move first, then scale, so the offset is in the caller's units. For size 64 at (100, 100)
    // the box starts at (68, 68) and doubles, putting its middle (16, 16) back at (100, 100). Line
    // widths grow with it.
    p.Translate(cx - size / 2, cy - size / 2);
    p.Scale(size / 32.0, size / 32.0);
    // Drops any path the caller left, which the first shape would otherwise paint too. The scope
    // restores transform and clip only, so that path is lost.
    p.NewPath();
    GoodsIn32(p, ProductOfOrder(code));
    return true;
}

void OrderMarks(Painter& p, double cx, double y, int count, double size, Colour colour)
{
    const double gap = size * 1.7;
    for (int k = 0; k < count; ++k) {
        // Dividing by 2.0 keeps the half step that centres an even row. With size 10 the gap is
        // 17: two marks stand at 8.5 either side of cx, three at -17, 0 and 17. A count of zero
        // draws nothing.
        const double x = cx + (k - (count - 1) / 2.0) * gap;
        p.Circle(x, y, size / 2).FillStroke(Lit(x, y, size / 2, colour), Outline(colour), std::max(0.6, size / 6));
    }
}

void Coin(Painter& p, double cx, double cy, double r)
{
    const Colour gold = Rgb(240, 190, 50);
    p.Circle(cx, cy, r).Shadow(r * 0.08, r * 0.12, r * 0.2, Rgb(0, 0, 0, 80));
    // Widths follow the radius but have a floor, so a small coin keeps its edge: r = 13 gives
    // 1.17, and below about r = 8.9 it stays 0.8.
    p.FillStroke(Lit(cx, cy, r, gold), Outline(gold), std::max(0.8, r * 0.09));
    p.Circle(cx, cy, r * 0.72).Stroke(Shade(gold, -0.3), std::max(0.6, r * 0.07));
    // A stamped leaf on the face.
    auto s = p.Saved();
    // The leaf and the shine are given relative to the coin's middle from here on; the scope puts
    // the caller's transform back at the end.
    p.Translate(cx, cy);
    p.MoveTo(0, r * 0.45).CurveTo(r * 0.45, r * 0.1, r * 0.3, -r * 0.35, 0, -r * 0.5).CurveTo(-r * 0.3, -r * 0.35, -r * 0.45, r * 0.1, 0, r * 0.45).Close();
    p.FillStroke(Shade(gold, 0.2), Shade(gold, -0.35), std::max(0.5, r * 0.06));
    Shine(p, -r * 0.4, -r * 0.45, r * 0.25, r * 0.15);
}

void Tick(Painter& p, double x, double y, double size)
{
    const double u = size / 24.0;
    p.MoveTo(x + 4 * u, y + 12.5 * u).LineTo(x + 10 * u, y + 19 * u).LineTo(x + 21 * u, y + 4.5 * u);
    // The path is kept for a second, narrower stroke, so the dark one shows as a rim of 1 u on
    // each side. For size 48, u is 2 and the rim 2.
    p.StrokeKeep(Rgb(20, 90, 30), 5.2 * u);
    p.Stroke(Rgb(60, 185, 75), 3.2 * u);
}

// (cx, cy) is the middle of the round part, not of the whole drop: the tip reaches 1.6 r above it
// and the foot r below. With cy = 18 and r = 9 it spans 3.6 to 27.
void Drop(Painter& p, double cx, double cy, double r, Colour water)
{
    p.MoveTo(cx, cy - r * 1.6).CurveTo(cx + r * 0.4, cy - r * 0.9, cx + r, cy - r * 0.4, cx + r, cy + r * 0.1)
        .CurveTo(cx + r, cy + r * 0.7, cx + r * 0.55, cy + r, cx, cy + r).CurveTo(cx - r * 0.55, cy + r, cx - r, cy + r * 0.7, cx - r, cy + r * 0.1)
        .CurveTo(cx - r, cy - r * 0.4, cx - r * 0.4, cy - r * 0.9, cx, cy - r * 1.6).Close();
    p.FillStroke(Lit(cx, cy, r, water), Outline(water), std::max(0.6, r * 0.12));
    Shine(p, cx - r * 0.35, cy - r * 0.1, r * 0.2, r * 0.35);
}

void Padlock(Painter& p, double cx, double cy, double size)
{
    const double u = size / 24.0;
    const Colour brass = Rgb(225, 180, 45);
    const Colour steel = Rgb(190, 195, 205);
    // From pi to 2 pi the arc passes over the top, because y grows downward. It starts where the
    // left leg ends, so the shackle is one unbroken line.
    p.MoveTo(cx - 5 * u, cy).LineTo(cx - 5 * u, cy - 5 * u).Arc(cx, cy - 5 * u, 5 * u, kPi, 2 * kPi).LineTo(cx + 5 * u, cy);
    p.Stroke(Outline(steel), 3.6 * u, Join::Round, Cap::Butt);
    // Stroke used the path up, so it is built again for the steel. The narrower line leaves 0.8 u
    // of the dark one on each side.
    p.MoveTo(cx - 5 * u, cy).LineTo(cx - 5 * u, cy - 5 * u).Arc(cx, cy - 5 * u, 5 * u, kPi, 2 * kPi).LineTo(cx + 5 * u, cy);
    p.Stroke(Across(cx - 6 * u, cx + 6 * u, steel), 2.0 * u, Join::Round, Cap::Butt);
    // The body starts 1 u above the shackle's ends, so painting it later hides them.
    p.RoundRect(cx - 8 * u, cy - 1 * u, 16 * u, 12 * u, 2 * u).Shadow(u, 1.5 * u, 2 * u, Rgb(0, 0, 0, 80));
    p.FillStroke(Lit(cx, cy + 5 * u, 9 * u, brass), Outline(brass), 1.1 * u);
    p.Circle(cx, cy + 3.5 * u, 1.6 * u).Fill(kInk);
    p.MoveTo(cx, cy + 4 * u).LineTo(cx, cy + 7.5 * u).Stroke(kInk, 1.3 * u);
}

void Planks(Painter& p, double x, double y, double w, double h, Colour wood, double plank, bool vertical, int seed)
{
    auto s = p.Saved();
    p.Rect(x, y, w, h).Clip();
    const double across = vertical ? w : h;
    // Rounding up fills the rectangle to its far edge, and the clip trims the last board: a width
    // of 45 with boards of 10 gives five, the fifth cut to half. `plank` must be above zero.
    const int count = int(std::ceil(across / plank));
    for (int k = 0; k < count; ++k) {
        const double a0 = k * plank;
        const double tint = (Noise01(k, 0, seed) - 0.5) * 0.16;
        const Colour c = tint > 0 ? Shade(wood, tint) : Shade(wood, tint);
        double bx = x, by = y, bw = w, bh = h;
        if (vertical) {
            bx = x + a0;
            bw = plank;
        } else {
            by = y + a0;
            bh = plank;
        }
        const Paint face = vertical ? Paint::Linear(bx, 0, bx + bw, 0, { { 0, Shade(c, 0.18) }, { 0.25, c }, { 1, Shade(c, -0.2) } })
                                    : Paint::Linear(0, by, 0, by + bh, { { 0, Shade(c, 0.18) }, { 0.25, c }, { 1, Shade(c, -0.2) } });
        p.Rect(bx, by, bw, bh).Fill(face);
        // Grain: a few long, gently waving lines along the board.
        for (int g = 0; g < 3; ++g) {
            // The lines start near 0.2, 0.5 and 0.8 of the board, shifted by at most 0.075, so
            // both ends stay within it. The changed seeds here and for the wave keep place, wave
            // and tint from following one another.
            const double off = (0.2 + 0.3 * g + (Noise01(k, g, seed + 1) - 0.5) * 0.15) * plank;
            const double length = vertical ? h : w;
            const double wave = 1.0 + Noise01(k, g, seed + 2) * 1.5;
            if (vertical) {
                p.MoveTo(bx + off, y);
                p.CurveTo(bx + off + wave, y + length * 0.33, bx + off - wave, y + length * 0.66, bx + off, y + length);
            } else {
                p.MoveTo(x, by + off);
                p.CurveTo(x + length * 0.33, by + off + wave, x + length * 0.66, by + off - wave, x + length, by + off);
            }
            p.Stroke(WithAlpha(Shade(c, -0.3), 0.35), 0.7);
        }
        // The seam between boards.
        if (vertical)
            p.MoveTo(bx + 0.5, y).LineTo(bx + 0.5, y + h);
        else
            p.MoveTo(x, by + 0.5).LineTo(x + w, by + 0.5);
        // Half a unit in with a width of 1, the seam fills exactly one unit at the board's near
        // edge, which stays crisp when that edge falls on a whole pixel.
        p.Stroke(Shade(wood, -0.5), 1.0, Join::Miter, Cap::Butt);
    }
}

void Beam(Painter& p, double x, double y, double w, double h, Colour wood)
{
    // The light runs across the shorter side, so the beam looks rounded along its length. A square
    // counts as lying flat.
    const bool vertical = h > w;
    const Paint face = vertical ? Paint::Linear(x, 0, x + w, 0, { { 0, Shade(wood, 0.3) }, { 0.3, wood }, { 1, Shade(wood, -0.35) } })
                                : Paint::Linear(0, y, 0, y + h, { { 0, Shade(wood, 0.3) }, { 0.3, wood }, { 1, Shade(wood, -0.35) } });
    p.RoundRect(x, y, w, h, std::min(w, h) * 0.18).FillStroke(face, Outline(wood), 1.0);
}

void Stones(Painter& p, double x, double y, double w, double h, Colour stone, int seed)
{
    auto s = p.Saved();
    p.Rect(x, y, w, h).Clip();
    p.Rect(x, y, w, h).Fill(Shade(stone, -0.45)); // the mortar
    // Two rows where the height allows, with each row held between 6 and 14: a height of 20 gives
    // rows of 10, while 40 gives 14 and so a third row that the clip cuts.
    const double course = std::max(6.0, std::min(14.0, h / 2));
    int row = 0;
    for (double cy = y; cy < y + h; cy += course, ++row) {
        double cx = x - (row % 2) * course * 0.8;
        int k = 0;
        while (cx < x + w) {
            // Each stone is 1.2 to 2.1 rows wide, so the loop moves on at every step. With rows of
            // 10 and noise 0.5 it steps 16.5 and draws 14.9, leaving the rest as mortar. The
            // colour uses another seed, so width does not decide shade.
            const double sw = course * (1.2 + Noise01(k, row, seed) * 0.9);
            const Colour c = Shade(stone, (Noise01(k, row, seed + 7) - 0.5) * 0.25);
            p.RoundRect(cx + 0.8, cy + 0.8, sw - 1.6, course - 1.6, course * 0.3);
            p.FillStroke(Paint::Linear(cx, cy, cx + sw * 0.4, cy + course, { { 0, Shade(c, 0.25) }, { 1, Shade(c, -0.2) } }),
                         Shade(stone, -0.5), 0.8);
            cx += sw;
            ++k;
        }
    }
}

void Foliage(Painter& p, double cx, double cy, double rx, double ry, Colour leaf, int seed)
{
    // One shadow for the whole crown, moved slightly to the lower right. The path it leaves is
    // dropped so the first clump does not fill the full ellipse.
    p.Ellipse(cx + rx * 0.1, cy + ry * 0.15, rx, ry).Shadow(rx * 0.05, ry * 0.1, std::max(2.0, rx * 0.15), Rgb(0, 0, 0, 60));
    p.NewPath();
    // Dark clumps at the back, lighter ones over them towards the upper left.
    for (int layer = 0; layer < 3; ++layer) {
        const int count = 7 + layer * 2;
        for (int k = 0; k < count; ++k) {
            const double a = Noise01(k, layer, seed) * 2 * kPi;
            // The square root spreads clumps evenly over the disc; plain noise would crowd them in
            // the middle. The factor draws the layers in to 1, 0.75 and 0.5 of the spread.
            const double d = std::sqrt(Noise01(k, layer, seed + 1)) * (1.0 - layer * 0.25);
            const double bx = cx + std::cos(a) * rx * 0.7 * d - layer * rx * 0.08;
            const double by = cy + std::sin(a) * ry * 0.7 * d - layer * ry * 0.1;
            // Layers go from 7 large dark clumps to 9 and then 11 smaller, lighter ones: the
            // radius factor falls from 0.35 to 0.29 and 0.23, the shade rises from -0.25 to -0.10
            // and 0.05. Reversing the order would bury the lit ones.
            const double r = std::min(rx, ry) * (0.35 - layer * 0.06);
            const Colour c = Shade(leaf, -0.25 + layer * 0.15);
            p.Circle(bx, by, r).FillStroke(Lit(bx, by, r, c), WithAlpha(Shade(leaf, -0.5), 0.8), std::max(0.6, r * 0.08));
        }
    }
}

void Water(Painter& p, double x, double y, double w, double h, Colour water, int seed)
{
    p.Rect(x, y, w, h).Fill(Paint::Linear(0, y, 0, y + h, { { 0, Shade(water, 0.25) }, { 1, Shade(water, -0.3) } }));
    auto s = p.Saved();
    p.Rect(x, y, w, h).Clip();
    // One ripple for every 400 square units, and at least two: 100 by 60 gives 15.
    const int ripples = std::max(2, int(w * h / 400));
    for (int k = 0; k < ripples; ++k) {
        const double rx = x + Noise01(k, 0, seed) * w, ry = y + Noise01(k, 1, seed) * h;
        const double len = 4 + Noise01(k, 2, seed) * 8;
        // Ripples are centred inside the rectangle but reach up to 12 to either side, so the clip
        // is needed at the banks.
        p.MoveTo(rx - len, ry).QuadTo(rx, ry - 1.5, rx + len, ry).Stroke(Rgb(255, 255, 255, 110), 1.0);
    }
}

void Sky(Painter& p, double x, double y, double w, double h, Colour top, Colour bottom, bool clouds, int seed)
{
    p.Rect(x, y, w, h).Fill(Paint::Linear(0, y, 0, y + h, { { 0, top }, { 1, bottom } }));
    if (!clouds)
        return;
    auto s = p.Saved();
    p.Rect(x, y, w, h).Clip();
    const int count = std::max(1, int(w / 160));
    for (int k = 0; k < count; ++k) {
        // Each cloud stays between 0.3 and 0.7 of its own slot, so their centres cannot bunch up.
        // With w = 640 there are four slots, and the second cloud lies 208 to 272 from x.
        const double cx = x + (k + 0.3 + Noise01(k, 0, seed) * 0.4) * w / count;
        const double cy = y + h * (0.15 + Noise01(k, 1, seed) * 0.35);
        const double r = 10 + Noise01(k, 2, seed) * 14;
        // The five circles are gathered in one path and filled together, so the translucent white
        // is not laid on twice where they overlap.
        p.NewPath();
        for (int b = 0; b < 5; ++b)
            p.Circle(cx + (b - 2) * r * 0.8, cy - (b == 1 || b == 3 ? r * 0.35 : b == 2 ? r * 0.6 : 0), r * (b == 2 ? 1.0 : 0.75));
        p.Fill(Paint::Linear(0, cy - r * 1.5, 0, cy + r, { { 0, Rgb(255, 255, 255, 235) }, { 1, Rgb(225, 235, 245, 200) } }));
    }
}

void Rope(Painter& p, double x, double y0, double y1, double width, double period, Colour rope)
{
    auto s = p.Saved();
    p.Rect(x - width, y0, width * 2, y1 - y0).Clip();
    const double half = width / 2;
    // Strands: slanted lozenges, one per half period, starting on a period boundary.
    const double first = std::floor(y0 / period) * period;
    const Colour dark = Shade(rope, -0.45);
    p.RoundRect(x - half, y0 - 1, width, y1 - y0 + 2, 0).Fill(Across(x - half, x + half, Shade(rope, -0.1)));
    // Starts a period early and ends a period late, so slanting strands that cross either end are
    // there for the clip to cut cleanly.
    for (double y = first - period; y < y1 + period; y += period / 2) {
        p.MoveTo(x - half, y).CurveTo(x - half * 0.2, y + period * 0.08, x + half * 0.2, y + period * 0.28, x + half, y + period * 0.42)
            .LineTo(x + half, y + period * 0.5)
            .CurveTo(x + half * 0.2, y + period * 0.78, x - half * 0.2, y + period * 0.58, x - half, y + period * 0.5).Close();
        p.FillStroke(Across(x - half, x + half, rope), WithAlpha(dark, 0.9), 0.7);
    }
    // The side lines run 1 past both ends, and the clip trims them level with the rope.
    p.MoveTo(x - half, y0 - 1).LineTo(x - half, y1 + 1).Stroke(dark, 0.9, Join::Miter, Cap::Butt);
    p.MoveTo(x + half, y0 - 1).LineTo(x + half, y1 + 1).Stroke(dark, 0.9, Join::Miter, Cap::Butt);
}

void Figure(Painter& p, double cx, double footY, double height, const FigureLook& look)
{
    // One u is a hundredth of the height, so offsets from `top` read as percentages. Most outlines
    // add a fixed amount to their scaled width, so small figures keep a visible edge: 1.0 u + 0.4
    // is 0.8 at height 40.
    const double u = height / 100.0;
    const double top = footY - height;
    p.Ellipse(cx, footY, 18 * u, 4 * u).Fill(Paint::Radial(cx, footY, 0, cx, footY, 18 * u, { { 0, Rgb(0, 0, 0, 80) }, { 1, Rgb(0, 0, 0, 0) } }));
    // Legs, shoes.
    if (!look.skirt) {
        for (int side = -1; side <= 1; side += 2)
            p.RoundRect(cx + side * 7 * u - 4.5 * u, top + 58 * u, 9 * u, 38 * u, 3 * u)
                .FillStroke(Across(cx - 12 * u, cx + 12 * u, look.legs), Outline(look.legs), 1.0 * u + 0.4);
    } else {
        for (int side = -1; side <= 1; side += 2)
            p.RoundRect(cx + side * 6 * u - 3 * u, top + 74 * u, 6 * u, 22 * u, 2 * u)
                .FillStroke(Across(cx - 10 * u, cx + 10 * u, look.skin), Outline(look.skin), 1.0 * u + 0.4);
        // The skirt hangs to 78 while the legs start at 74, so painting it after them hides their
        // upper ends.
        p.MoveTo(cx - 10 * u, top + 52 * u).LineTo(cx + 10 * u, top + 52 * u).LineTo(cx + 18 * u, top + 78 * u).LineTo(cx - 18 * u, top + 78 * u).Close();
        p.FillStroke(Across(cx - 18 * u, cx + 18 * u, look.legs), Outline(look.legs), 1.0 * u + 0.4);
    }
    for (int side = -1; side <= 1; side += 2)
        p.Ellipse(cx + side * 8 * u, footY - 2 * u, 7 * u, 3.5 * u).FillStroke(Rgb(80, 50, 30), Outline(Rgb(80, 50, 30)), 0.8 * u + 0.3);
    // Arms behind the body, then the body.
    for (int side = -1; side <= 1; side += 2)
        p.MoveTo(cx + side * 12 * u, top + 32 * u).QuadTo(cx + side * 19 * u, top + 45 * u, cx + side * 17 * u, top + 58 * u)
            .Stroke(Outline(look.shirt), 8.5 * u + 1.2);
    // Both arms already have a wider dark stroke beneath, which now remains as their outline. At u
    // = 1 the widths are 9.7 and 7, leaving 1.35 on each side.
    for (int side = -1; side <= 1; side += 2) {
        p.MoveTo(cx + side * 12 * u, top + 32 * u).QuadTo(cx + side * 19 * u, top + 45 * u, cx + side * 17 * u, top + 58 * u)
            .Stroke(look.shirt, 7 * u);
        p.Circle(cx + side * 17 * u, top + 60 * u, 3.5 * u).FillStroke(look.skin, Outline(look.skin), 0.8 * u + 0.3);
    }
    // The body follows the arms so that it covers the shoulders, where their rounded ends would
    // show.
    p.MoveTo(cx - 12 * u, top + 30 * u).CurveTo(cx - 14 * u, top + 45 * u, cx - 13 * u, top + 55 * u, cx - 12 * u, top + 62 * u)
        .LineTo(cx + 12 * u, top + 62 * u).CurveTo(cx + 13 * u, top + 55 * u, cx + 14 * u, top + 45 * u, cx + 12 * u, top + 30 * u)
        .QuadTo(cx, top + 26 * u, cx - 12 * u, top + 30 * u).Close();
    p.FillStroke(Across(cx - 14 * u, cx + 14 * u, look.shirt), Outline(look.shirt), 1.0 * u + 0.4);
    // Head and hair.
    p.RoundRect(cx - 3 * u, top + 23 * u, 6 * u, 6 * u, 2 * u).Fill(Shade(look.skin, -0.15));
    p.Ellipse(cx, top + 14 * u, 10.5 * u, 11.5 * u).FillStroke(Lit(cx, top + 14 * u, 11 * u, look.skin), Outline(look.skin), 1.0 * u + 0.4);
    // The hair is a cap whose lower edge sweeps across the forehead, so it must be painted after
    // the head.
    p.MoveTo(cx - 11 * u, top + 14 * u).CurveTo(cx - 12 * u, top + 1 * u, cx + 12 * u, top + 1 * u, cx + 11 * u, top + 14 * u)
        .QuadTo(cx + 6 * u, top + 7 * u, cx - 2 * u, top + 8 * u).QuadTo(cx - 8 * u, top + 9 * u, cx - 11 * u, top + 14 * u).Close();
    p.FillStroke(Lit(cx, top + 6 * u, 11 * u, look.hair), Outline(look.hair), 1.0 * u + 0.3);
    // `skirt` also selects the long hair at the sides, not only the clothing below.
    if (look.skirt)
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(cx + side * 11 * u, top + 19 * u, 3 * u, 7 * u).FillStroke(look.hair, Outline(look.hair), 0.8 * u + 0.3);
    for (int side = -1; side <= 1; side += 2)
        p.Ellipse(cx + side * 4 * u, top + 15 * u, 1.4 * u, 1.8 * u).Fill(kInk);
    p.MoveTo(cx - 3.5 * u, top + 20 * u).QuadTo(cx, top + 23 * u, cx + 3.5 * u, top + 20 * u).Stroke(Rgb(150, 60, 50), 1.0 * u + 0.3);
    if (look.hat) {
        p.Ellipse(cx, top + 6 * u, 17 * u, 4 * u).FillStroke(Across(cx - 17 * u, cx + 17 * u, look.hatColour), Outline(look.hatColour), 0.8 * u + 0.3);
        // The crown is last so that it covers the hair and the back of the brim. Its curve peaks
        // at 3 u above `top`, so a figure with a hat stands taller than `height`: 103 for 100.
        p.MoveTo(cx - 9 * u, top + 6 * u).CurveTo(cx - 9 * u, top - 6 * u, cx + 9 * u, top - 6 * u, cx + 9 * u, top + 6 * u).Close();
        p.FillStroke(Across(cx - 9 * u, cx + 9 * u, look.hatColour), Outline(look.hatColour), 0.8 * u + 0.3);
    }
}

} // namespace draw
