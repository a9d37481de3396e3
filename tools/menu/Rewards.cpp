// The menu's rewards, one picture per achievement in the order of the sheet's frames: a
// scarecrow, a beehive, a birdhouse, pumpkins, a weather vane, a cart, a goose, a pie, a scythe,
// a well bucket, a sunflower, a lamb, a cheese, a harvest sheaf and a golden rooster. Each is
// drawn about its cell's centre in the shared light and stands on the cell's lower part, where
// the scene places it on the grass.
#include "Rewards.h"

#include "Shapes.h"

#include <cmath>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;
using draw::Shade;

constexpr double kPi = 3.14159265358979323846;

// Flattened soft shadow. The gradient fades over rx horizontally, but the ellipse is only 0.22 rx
// tall, so its upper and lower edges are still at about 78% of the centre's strength. Callers draw
// it before their other shapes so that the object covers it.
void Ground(Painter& p, double cx, double y, double rx)
{
    p.Ellipse(cx, y, rx, rx * 0.22).Fill(Paint::Radial(cx, y, 0, cx, y, rx, { { 0, Rgb(0, 0, 0, 90) }, { 1, Rgb(0, 0, 0, 0) } }));
}

// A body lit from the upper left with its darker rim.
void Solid(Painter& p, double cx, double cy, double r, Colour c, double line = 1.2)
{
    // Paints the path the caller has just built. cx, cy and r only place the light and need not
    // match the outline, so moving a shape means changing both its path and these arguments.
    p.FillStroke(draw::RoundLight(cx, cy, r, c), draw::Rim(c), line);
}

// Painted back to front: post and crossbar, coat, head, hat. A later shape hides the joins of the
// earlier ones, so the order matters.
void Scarecrow(Painter& p)
{
    const Colour wood = Rgb(130, 88, 48), straw = Rgb(230, 196, 100), coat = Rgb(90, 110, 170);
    Ground(p, 32, 60, 14);
    draw::Beam(p, 30, 16, 4, 46, wood);
    draw::Beam(p, 8, 27, 48, 4, wood);
    p.MoveTo(20, 26).LineTo(44, 26).LineTo(42, 46).LineTo(22, 46).Close();
    Solid(p, 32, 36, 14, coat);
    // side mirrors the straw about x 32. For side 1 both strands leave (54, 29) for (59, 26) and
    // (59, 33), starting just inside the crossbar's end at 56.
    for (int side = -1; side <= 1; side += 2)
        p.MoveTo(32 + side * 22, 29).LineTo(32 + side * 27, 26).MoveTo(32 + side * 22, 29).LineTo(32 + side * 27, 33).Stroke(straw, 1.6);
    p.Circle(32, 17, 7.5);
    Solid(p, 32, 17, 8, Rgb(236, 210, 150));
    for (int side = -1; side <= 1; side += 2)
        p.Circle(32 + side * 2.8, 16, 1.1).Fill(Rgb(50, 30, 20));
    p.Ellipse(32, 10, 13, 3);
    Solid(p, 32, 10, 13, Rgb(150, 110, 60));
    // The crown closes along y 10, the brim's centre line, so it has to follow the brim to sit on
    // it.
    p.MoveTo(25, 10).CurveTo(25, 1, 39, 1, 39, 10).Close();
    Solid(p, 32, 6, 8, Rgb(150, 110, 60));
}

void Beehive(Painter& p)
{
    const Colour hive = Rgb(232, 180, 70);
    Ground(p, 32, 58, 20);
    // Counts down so that the narrow top ring comes first and each wider ring overlaps the one
    // above. Ring 3 has half-width 9.5 at y 22, ring 0 has 20 at y 52. Rings are 10 apart and 14
    // tall, which leaves no gaps.
    for (int k = 3; k >= 0; --k) {
        const double w = 20 - k * 3.5, y = 52 - k * 10;
        p.Ellipse(32, y, w, 7);
        Solid(p, 32, y, w, Shade(hive, -k * 0.04));
    }
    p.Ellipse(32, 53, 5, 3.5).Fill(Rgb(60, 36, 16));
    for (int i = 0; i < 2; ++i) {
        const double bx = 14 + i * 34, by = 18 + i * 6;
        // The wing goes before the body, which then covers the wing's lower part. The bees'
        // centres are (14, 18) and (48, 24).
        p.Ellipse(bx - 2, by - 3, 3, 2).FillStroke(Rgb(255, 255, 255, 200), Rgb(120, 120, 140), 0.6);
        p.Ellipse(bx, by, 4, 2.8).FillStroke(Rgb(250, 200, 40), Rgb(60, 40, 10), 0.8);
        p.MoveTo(bx, by - 2.6).LineTo(bx, by + 2.6).Stroke(Rgb(40, 30, 10), 1.2);
    }
}

void Birdhouse(Painter& p)
{
    const Colour wall = Rgb(190, 130, 76), roof = Rgb(176, 60, 44);
    // The post starts at y 46, two units above the bottom of the wall, which is drawn over it and
    // hides the joint.
    draw::Beam(p, 30, 46, 5, 17, Rgb(120, 80, 44));
    p.Rect(19, 24, 26, 24);
    Solid(p, 32, 36, 14, wall);
    // The eaves at y 26 cover the wall's top edge at 24 and overhang it by 5 on both sides.
    p.Polygon({ { 14, 26 }, { 32, 8 }, { 50, 26 } });
    p.FillStroke(draw::BoxLight(14, 8, 36, 18, roof), draw::Rim(roof), 1.2);
    p.Circle(32, 34, 5).Fill(Rgb(40, 24, 12));
    p.MoveTo(32, 42).LineTo(32, 46).Stroke(Rgb(90, 60, 30), 2);
}

// Three overlapping ribs make the body, about 1.05 r to either side of cx and 0.8 r below cy. To
// stand it on a ground line, put cy at that line minus 0.8 r.
void Pumpkin(Painter& p, double cx, double cy, double r)
{
    const Colour orange = Rgb(240, 136, 30);
    for (int k = -1; k <= 1; ++k) {
        p.Ellipse(cx + k * r * 0.45, cy, r * 0.6, r * 0.8);
        Solid(p, cx + k * r * 0.45, cy, r * 0.7, Shade(orange, k == 0 ? 0.05 : -0.05), 1.0);
    }
    p.MoveTo(cx, cy - r * 0.75).QuadTo(cx + 1, cy - r * 1.1, cx + 4, cy - r * 1.2).Stroke(Rgb(70, 110, 40), 2.4);
}

void Pumpkins(Painter& p)
{
    Ground(p, 32, 56, 26);
    // The smaller pumpkin goes first because the larger one overlaps it between x 32 and 40. Both
    // bottoms come out at about 56, the shadow's centre line: 47 + 8.8 and 44 + 12.
    Pumpkin(p, 44, 47, 11);
    Pumpkin(p, 24, 44, 15);
    p.MoveTo(40, 36).QuadTo(52, 26, 56, 36).Stroke(Rgb(80, 140, 50), 1.5);
}

void WeatherVane(Painter& p)
{
    const Colour iron = Rgb(70, 74, 86), gold = Rgb(220, 170, 60);
    draw::Beam(p, 30, 22, 4, 40, iron);
    p.MoveTo(14, 22).LineTo(50, 22).Stroke(iron, 2.4);
    // The third point, (44, 22), lies inside the triangle's back edge and gives the arrowhead its
    // notch. The tail piece is notched the same way.
    p.Polygon({ { 50, 22 }, { 42, 16 }, { 44, 22 }, { 42, 28 } });
    p.FillStroke(iron, draw::Rim(iron), 1);
    p.Polygon({ { 12, 16 }, { 20, 22 }, { 12, 28 }, { 16, 22 } });
    p.FillStroke(iron, draw::Rim(iron), 1);
    // The cockerel on top.
    p.MoveTo(22, 14).CurveTo(24, 4, 34, 4, 36, 10).LineTo(40, 6).LineTo(40, 14).CurveTo(36, 20, 26, 20, 22, 14).Close();
    Solid(p, 31, 12, 9, gold);
    p.Circle(32, 8, 0.9).Fill(Rgb(40, 30, 10));
    p.MoveTo(28, 36).LineTo(36, 36).Stroke(Rgb(90, 94, 106), 1.5);
}

void Cart(Painter& p)
{
    const Colour wood = Rgb(176, 120, 66);
    Ground(p, 32, 57, 26);
    // The same line is stroked twice, 3.2 wide in the rim colour and then 2 wide in wood, leaving
    // a 0.6 outline on either side.
    p.MoveTo(40, 34).LineTo(62, 42).Stroke(draw::Rim(wood), 3.2);
    p.MoveTo(40, 34).LineTo(62, 42).Stroke(wood, 2);
    // The load is drawn before the cart's body, so whatever reaches below y 28 is hidden behind
    // the boards.
    draw::Goods(p, 84, 18, 24, 18);
    draw::Goods(p, 85, 30, 22, 18);
    draw::Goods(p, 86, 40, 25, 16);
    p.MoveTo(6, 28).LineTo(48, 28).LineTo(45, 42).LineTo(9, 42).Close();
    p.FillStroke(draw::BoxLight(6, 28, 42, 14, wood), draw::Rim(wood), 1.4);
    p.MoveTo(8, 35).LineTo(46, 35).Stroke(Shade(wood, -0.3), 1);
    for (int w = 0; w < 2; ++w) {
        const double cx = 15 + w * 22;
        p.Circle(cx, 46, 9);
        // The transparent fill leaves the cart visible between the spokes. The dark ring covers
        // radii 7.5 to 10.5, and the narrower light stroke that follows runs along its middle.
        p.FillStroke(Rgb(0, 0, 0, 0), Rgb(70, 44, 24), 3);
        p.Circle(cx, 46, 9).Stroke(Rgb(150, 100, 56), 1.5);
        // Each line is a full diameter, so four angles of 45 degrees across half a turn give eight
        // spokes. Their ends at radius 8 meet the ring, which begins at 7.5.
        for (int s = 0; s < 4; ++s) {
            const double a = s * kPi / 4;
            p.MoveTo(cx - 8 * std::cos(a), 46 - 8 * std::sin(a)).LineTo(cx + 8 * std::cos(a), 46 + 8 * std::sin(a)).Stroke(Rgb(110, 70, 36), 1.3);
        }
        p.Circle(cx, 46, 2.2).Fill(Rgb(60, 40, 20));
    }
}

void Goose(Painter& p)
{
    const Colour white = Rgb(246, 244, 236), beak = Rgb(240, 140, 30);
    Ground(p, 30, 58, 20);
    // The legs come before the body, whose outline covers their upper ends.
    for (int side = 0; side < 2; ++side)
        p.MoveTo(28 + side * 6, 48).LineTo(28 + side * 6, 57).LineTo(32 + side * 6, 58).Stroke(beak, 2);
    p.MoveTo(10, 36).CurveTo(10, 26, 30, 26, 40, 30).LineTo(42, 14).CurveTo(42, 8, 50, 8, 50, 14).LineTo(48, 34).CurveTo(48, 48, 30, 52, 18, 48).CurveTo(12, 46, 6, 42, 10, 36).Close();
    // White is held to 60% of the radius and only then turns grey, which keeps most of the body
    // pale and still rounds its edge.
    p.FillStroke(Paint::Radial(24, 28, 2, 34, 38, 30, { { 0, draw::Shade(white, 0.1) }, { 0.6, white }, { 1, Rgb(190, 190, 196) } }), Rgb(100, 100, 110), 1.3);
    p.MoveTo(16, 36).QuadTo(28, 34, 38, 42).Stroke(Rgb(180, 180, 190), 1.2);
    p.Polygon({ { 50, 12 }, { 58, 15 }, { 50, 17 } });
    p.FillStroke(beak, draw::Rim(beak), 0.8);
    p.Circle(46, 12, 1.3).Fill(Rgb(30, 30, 40));
}

void Pie(Painter& p)
{
    const Colour crust = Rgb(220, 160, 80), dish = Rgb(200, 200, 210);
    Ground(p, 32, 52, 26);
    p.Ellipse(32, 44, 27, 9);
    Solid(p, 32, 44, 27, dish);
    // Built upwards: dish, crust side, crust top. The top ellipse drawn next hides the straight
    // upper edge of this side piece at y 40.
    p.MoveTo(8, 40).LineTo(56, 40).LineTo(53, 48).CurveTo(40, 52, 24, 52, 11, 48).Close();
    p.FillStroke(draw::BandLight(8, 56, Shade(crust, -0.1)), draw::Rim(crust), 1.2);
    p.Ellipse(32, 38, 24, 11);
    Solid(p, 32, 36, 24, crust);
    for (int k = -1; k <= 1; ++k)
        p.MoveTo(32 + k * 8 - 3, 36).LineTo(32 + k * 8 + 3, 38).Stroke(Shade(crust, -0.45), 1.6);
    for (int k = 0; k < 3; ++k) {
        const double x = 20 + k * 12;
        // Two curves bending opposite ways make each wisp an S. The partly transparent white lets
        // what lies behind show through.
        p.MoveTo(x, 24).QuadTo(x - 3, 19, x, 14).QuadTo(x + 3, 9, x, 5).Stroke(Rgb(255, 255, 255, 110), 1.6);
    }
}

void Scythe(Painter& p)
{
    const Colour wood = Rgb(150, 100, 56), steel = Rgb(196, 204, 216);
    Ground(p, 32, 60, 16);
    p.MoveTo(18, 60).LineTo(40, 6).Stroke(draw::Rim(wood), 4.6);
    p.MoveTo(18, 60).LineTo(40, 6).Stroke(draw::BandLight(16, 42, wood), 3);
    p.MoveTo(28, 38).LineTo(36, 40).Stroke(draw::Rim(wood), 3.5);
    p.MoveTo(28, 38).LineTo(36, 40).Stroke(wood, 2);
    // The blade follows the handle so that its root covers the shaft near the top. The outline
    // runs out to the tip at (4, 18) and back along the lower edge.
    p.MoveTo(40, 8).CurveTo(30, 2, 12, 6, 4, 18).CurveTo(16, 12, 30, 11, 39, 13).Close();
    p.FillStroke(Paint::Linear(4, 4, 20, 20, { { 0, Rgb(250, 252, 255) }, { 1, Shade(steel, -0.3) } }), Rgb(70, 76, 90), 1.1);
}

void Bucket(Painter& p)
{
    const Colour wood = Rgb(160, 108, 60), iron = Rgb(80, 84, 96);
    Ground(p, 32, 58, 20);
    // The handle's ends at y 30 lie below the bucket's top at 28, so the body drawn next hides
    // them.
    p.MoveTo(14, 30).CurveTo(14, 6, 50, 6, 50, 30).Stroke(iron, 2);
    p.MoveTo(14, 28).LineTo(50, 28).LineTo(46, 56).LineTo(18, 56).Close();
    p.FillStroke(draw::BandLight(14, 50, wood), draw::Rim(wood), 1.3);
    // Seams for five staves: the top is 36 wide and the bottom 28, giving steps of 7.2 and 5.6.
    // Seam 1 runs from x 21.2 to 23.6, following the taper.
    for (int k = 1; k < 5; ++k)
        p.MoveTo(14 + k * 7.2, 28).LineTo(18 + k * 5.6, 56).Stroke(Shade(wood, -0.3), 0.9);
    for (int k = 0; k < 2; ++k)
        p.MoveTo(15 - k * 0.5, 34 + k * 16).LineTo(49 - k * 2.5, 34 + k * 16).Stroke(iron, 2.2);
    // The water spans x 14 to 50, exactly the bucket's mouth, and is drawn after the staves to
    // cover their upper ends.
    p.Ellipse(32, 28, 18, 4);
    p.FillStroke(draw::Paint::Linear(14, 24, 50, 32, { { 0, Rgb(150, 200, 250) }, { 1, Rgb(50, 110, 200) } }), draw::Rim(wood), 1.2);
    draw::Drop(p, 50, 44, 3.5);
}

void Sunflower(Painter& p)
{
    const Colour petal = Rgb(250, 200, 40), leaf = Rgb(90, 160, 60);
    p.MoveTo(32, 62).QuadTo(30, 44, 32, 26).Stroke(draw::Rim(leaf), 3.8);
    p.MoveTo(32, 62).QuadTo(30, 44, 32, 26).Stroke(leaf, 2.4);
    for (int side = -1; side <= 1; side += 2) {
        p.MoveTo(31, 46).QuadTo(31 + side * 10, 38, 31 + side * 16, 44).QuadTo(31 + side * 8, 50, 31, 46).Close();
        Solid(p, 31 + side * 8, 44, 8, leaf, 1);
    }
    for (int k = 0; k < 14; ++k) {
        const double a = k * 2 * kPi / 14;
        const double x = 32 + 12 * std::cos(a), y = 20 + 12 * std::sin(a);
        {
            // The saved state ends with this inner block, so each petal starts from the cell's own
            // axes. Without it the shifts and turns would add up from petal to petal.
            auto keep = p.Saved();
            p.Translate(x, y);
            // Turning by the petal's own angle points its long axis away from the flower's centre.
            p.Rotate(a);
            p.Ellipse(0, 0, 6.5, 3);
            p.FillStroke(Shade(petal, std::sin(a + kPi / 4) * 0.15), draw::Rim(petal), 0.8);
        }
    }
    // The petals reach inwards to radius 5.5, so this disc of radius 8 must come after them to
    // cover their inner ends.
    p.Circle(32, 20, 8);
    Solid(p, 32, 20, 8, Rgb(120, 72, 30), 1);
    for (int k = 0; k < 8; ++k)
        p.Circle(32 + 4 * std::cos(k * kPi / 4), 20 + 4 * std::sin(k * kPi / 4), 0.9).Fill(Rgb(70, 40, 16));
}

void Lamb(Painter& p)
{
    const Colour wool = Rgb(246, 244, 236), face = Rgb(70, 60, 60);
    Ground(p, 32, 58, 22);
    for (int l = 0; l < 4; ++l)
        p.MoveTo(16 + l * 9, 44).LineTo(16 + l * 9, 57).Stroke(face, 3);
    for (int k = 0; k < 9; ++k) {
        // Five puffs in the upper row and four in the lower, with odd ones 2 lower to break the
        // line. k = 7 gives column 2, row 1: x 29, y 42.
        const double x = 14 + (k % 5) * 7.5, y = 32 + (k / 5) * 8 + (k % 2) * 2;
        p.Circle(x, y, 7);
        Solid(p, x, y, 7, wool, 0.9);
    }
    p.Ellipse(48, 28, 7, 8);
    Solid(p, 48, 28, 7, face);
    p.Ellipse(42, 24, 4, 2).FillStroke(face, draw::Rim(face), 0.8);
    p.Circle(50, 26, 1.2).Fill(Rgb(255, 255, 255));
    p.Circle(48, 21, 4.5);
    Solid(p, 48, 21, 4.5, wool, 0.8);
}

void Cheese(Painter& p)
{
    const Colour cheese = Rgb(250, 206, 80);
    Ground(p, 32, 56, 26);
    // A wedge: the top, the front face and the side, each in its own light.
    p.Polygon({ { 8, 36 }, { 50, 22 }, { 58, 30 }, { 18, 44 } });
    p.FillStroke(Shade(cheese, 0.2), draw::Rim(cheese), 1.2);
    // The three faces share corners, and (18, 44) belongs to all of them. Move a corner in every
    // polygon that uses it or the wedge comes apart.
    p.Polygon({ { 8, 36 }, { 18, 44 }, { 18, 56 }, { 8, 48 } });
    p.FillStroke(Shade(cheese, -0.1), draw::Rim(cheese), 1.2);
    p.Polygon({ { 18, 44 }, { 58, 30 }, { 58, 42 }, { 18, 56 } });
    p.FillStroke(draw::BandLight(18, 58, cheese), draw::Rim(cheese), 1.2);
    // Each row is x, y and horizontal radius, placed to fall within the front face. The height is
    // 1.2 times the width.
    const double holes[4][3] = { { 28, 47, 3 }, { 44, 40, 2.5 }, { 36, 46, 1.6 }, { 52, 38, 1.5 } };
    for (const auto& h : holes)
        p.Ellipse(h[0], h[1], h[2], h[2] * 1.2).Fill(Shade(cheese, -0.3));
    p.Ellipse(30, 32, 3, 1.4).Fill(Shade(cheese, -0.2));
}

void Sheaf(Painter& p)
{
    const Colour straw = Rgb(230, 190, 90);
    Ground(p, 32, 60, 18);
    for (int k = -5; k <= 5; ++k) {
        const double top = 8 + std::abs(k) * 1.5, x0 = 32 + k * 1.5, x1 = 32 + k * 3.6;
        // A stalk runs from its foot in to the waist and out to the ear: k = 5 goes (39.5, 60),
        // (35, 38), (50, 21.5). In C++ k % 2 keeps the sign of k, so odd stalks get +0.2 left of
        // centre and -0.2 right of it.
        p.MoveTo(x0, 60).LineTo(32 + k * 0.6, 38).LineTo(x1, top + 6).Stroke(Shade(straw, (k % 2) * -0.2), 1.6);
        p.Ellipse(x1, top + 2, 2.2, 5);
        Solid(p, x1, top + 2, 4, Rgb(220, 170, 60), 0.7);
    }
    // The band spans x 24 to 40 and covers the waist, where the stalks lie between 29 and 35.
    p.RoundRect(24, 36, 16, 5, 2);
    Solid(p, 32, 38, 8, Rgb(170, 60, 40), 1);
}

void Rooster(Painter& p)
{
    const Colour gold = Rgb(240, 190, 50), comb = Rgb(220, 50, 40);
    Ground(p, 32, 58, 20);
    for (int side = 0; side < 2; ++side)
        p.MoveTo(28 + side * 7, 46).LineTo(28 + side * 7, 57).Stroke(Rgb(200, 140, 30), 2.2);
    // Tail feathers.
    for (int k = 0; k < 3; ++k) {
        // The feathers start and end inside the body's outline, so they must be drawn before it to
        // have their roots hidden.
        p.MoveTo(18, 36).CurveTo(4 - k * 2, 28 - k * 4, 6 + k * 3, 12 + k * 2, 14 + k * 2, 16 + k * 6).CurveTo(14, 24, 18, 30, 22, 32).Close();
        Solid(p, 10, 22, 10, Shade(gold, -0.15 - k * 0.08), 1);
    }
    p.MoveTo(16, 36).CurveTo(16, 26, 32, 26, 40, 28).LineTo(42, 14).CurveTo(42, 8, 50, 8, 50, 16).LineTo(48, 34).CurveTo(46, 48, 22, 50, 16, 36).Close();
    p.FillStroke(draw::RoundLight(34, 32, 18, gold), Rgb(130, 86, 10), 1.3);
    p.MoveTo(41, 10).QuadTo(43, 4, 46, 8).QuadTo(48, 3, 50, 9).QuadTo(53, 7, 51, 12).Close();
    p.FillStroke(comb, draw::Rim(comb), 0.8);
    p.Ellipse(48, 22, 2, 3).FillStroke(comb, draw::Rim(comb), 0.6);
    p.Polygon({ { 50, 14 }, { 56, 16 }, { 50, 18 } });
    p.FillStroke(Rgb(250, 170, 40), Rgb(140, 80, 10), 0.8);
    p.Circle(46, 13, 1.2).Fill(Rgb(30, 20, 10));
    draw::ShineSpot(p, 28, 32, 6, 4);
}

} // namespace

draw::Picture RewardsSheet()
{
    using Drawing = void (*)(Painter&);
    // The position here is the frame number in the sheet, so reordering changes which picture a
    // frame shows. A new entry also needs the array size, the loop bound and perhaps the sheet's
    // size changed.
    static const Drawing kRewards[15] = { Scarecrow, Beehive, Birdhouse, Pumpkins, WeatherVane, Cart, Goose, Pie,
                                          Scythe, Bucket, Sunflower, Lamb, Cheese, Sheaf, Rooster };
    draw::Picture sheet(320, 192);
    Painter p(sheet);
    for (int i = 0; i < 15; ++i) {
        // Restores clip and origin after each picture. Otherwise the next cell's clip would be cut
        // by the previous one and the shifts would accumulate.
        auto keep = p.Saved();
        // The clip is set before the shift because it is given in sheet coordinates. It stops a
        // drawing from spilling into its neighbours. Frame 7, the pie, is column 2, row 1, with
        // its corner at (128, 64).
        p.ClipRect(i % 5 * 64, i / 5 * 64, 64, 64);
        p.Translate(i % 5 * 64, i / 5 * 64);
        kRewards[i](p);
    }
    return sheet;
}
