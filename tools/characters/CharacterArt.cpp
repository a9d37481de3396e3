/*
 * Paints the characters' body parts, hats, props, portraits and bubbles as pictures with a vector
 * painter. A drawing function makes a blank picture, opens a painter on it, lays paths, fills or
 * strokes them and hands the picture back; nothing is kept between calls but constants. Whatever
 * is painted later covers what came before, so the order of the steps is the order of depth.
 * DrawHead works in units of its own, ends with DrawHat, and serves the walking heads, the
 * portraits' busts and the fairies alike. Sheets place their cells at fixed steps, so a frame's
 * number follows from its place, and blank cells are there to keep that numbering.
 */
#include "CharacterArt.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace chars {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Rim;
using draw::Shade;
using draw::WithAlpha;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The outline colour of the thought bubbles and of the tag under their digits; the figures'
// outlines come from Rim of the part's own colour instead.
const Colour kInk = Rgb(50, 34, 24);
const Colour kEye = Rgb(40, 28, 24);

// The two shadings used throughout: Lit for round things, with a centre and a radius, Band for
// upright ones, with a left and a right edge. Both take the coordinates of the path being filled,
// so a shape that moves must move its light too.
Paint Lit(double cx, double cy, double r, Colour c) { return draw::RoundLight(cx, cy, r, c); }
Paint Band(double x0, double x1, Colour c) { return draw::BandLight(x0, x1, c); }

// A crease or seam: a soft darker stroke of the cloth's own colour.
void Fold(Painter& p, Colour cloth, double width = 0.8, double alpha = 0.7)
{
    // Strokes whatever path the caller has just laid, so a call belongs right after the MoveTo and
    // its curves.
    p.Stroke(WithAlpha(Shade(cloth, -0.35), alpha), width);
}

// A jersey's light stripes across the box (0, 0, w, h), into the current clip.
void Stripes(Painter& p, double w, double h)
{
    // The first stripe starts a full step down, leaving the top edge plain. For a height of 30
    // they start at 4.5, 9, 13.5, 18, 22.5 and 27; the clip then decides which show, and on a
    // shirt that ends at 24 the last one is lost.
    for (double y = 4.5; y < h; y += 4.5)
        p.Rect(0, y, w, 1.8).Fill(Rgb(215, 215, 222, 220));
}

// Only figures in a dress have hair down the back, and a bun, a night cap or curls replace it.
// FairyHead sets the dress flag just to get this hair.
bool LongHair(const Look& l) { return l.dress && l.hat != Hat::Bun && l.hat != Hat::NightCap && l.hat != Hat::Curls; }

// --- the head ------------------------------------------------------------------------------

// The hat of a head, in the head's units (radius 9, centre at the origin, facing left).
void DrawHat(Painter& p, const Look& l)
{
    const Colour hc = C(l.hatColour);
    // The bun and the curls are hair, so they take this colour and leave the hat's colour unused.
    const Colour hair = C(l.hair);
    switch (l.hat) {
    // The mask draws nothing here: it must lie over the eyes and under their holes, so DrawHead
    // paints it itself before it calls this.
    case Hat::None:
    case Hat::Mask:
        break;
    case Hat::Cap:
        p.MoveTo(-9, -3.6).CurveTo(-9.4, -11.5, 9, -12.2, 9.6, -3.2).CurveTo(4, -5.2, -4, -5.0, -9, -3.6).Close();
        p.FillStroke(Lit(-2, -8, 10, hc), Rim(hc), 1);
        p.MoveTo(-1, -11.2).CurveTo(-2, -8, -1.5, -6, -1, -4.8);
        Fold(p, hc, 0.7);
        // The peak comes after the crown and overlaps its front edge. It reaches to the left, the
        // way the head looks.
        p.MoveTo(-8.2, -4.6).CurveTo(-11.5, -5.2, -14.2, -4.2, -13.6, -2.6).CurveTo(-11.4, -2.6, -9.4, -2.8, -7.4, -2.4).Close();
        p.FillStroke(Shade(hc, -0.25), Rim(hc), 0.9);
        p.Circle(0.6, -11.4, 1.2).FillStroke(Shade(hc, 0.2), Rim(hc), 0.6);
        break;
    case Hat::Crown: {
        const Colour gold = hc;
        p.MoveTo(-7.5, -5.5).LineTo(-8.5, -14.5).LineTo(-4.5, -10.5).LineTo(0, -16.5).LineTo(4.5, -10.5)
            .LineTo(8.5, -14.5).LineTo(7.5, -5.5).CurveTo(3, -4.2, -3, -4.2, -7.5, -5.5).Close();
        p.FillStroke(Band(-8.5, 8.5, gold), Rim(gold), 0.9);
        p.MoveTo(-7.8, -7.8).CurveTo(-3, -6.6, 3, -6.6, 7.8, -7.8);
        p.Stroke(Shade(gold, -0.3), 0.8);
        // A ball on each of the three points; the corners at -4.5 and 4.5 are the dips between
        // them.
        for (const auto& [x, y] : { std::pair { -8.5, -14.5 }, std::pair { 0.0, -16.5 }, std::pair { 8.5, -14.5 } })
            p.Circle(x, y, 1.2).FillStroke(Shade(gold, 0.35), Rim(gold), 0.5);
        p.Circle(0, -7.2, 1.5).FillStroke(Lit(0, -7.2, 1.5, Rgb(210, 30, 45)), Rgb(100, 10, 20), 0.5);
        break;
    }
    case Hat::TopHat:
        p.MoveTo(-6.8, -8.5).LineTo(-7.4, -19.2).CurveTo(-2, -20.4, 2, -20.4, 7.4, -19.2).LineTo(6.8, -8.5).Close();
        // The outline is derived from a lightened hat colour, not from the colour itself as on the
        // cap, which keeps it apart from a very dark hat.
        p.FillStroke(Band(-7.4, 7.4, hc), Rim(Shade(hc, 0.4)), 0.9);
        p.Rect(-7.0, -11.8, 14.0, 2.4).Fill(Band(-7, 7, Rgb(170, 40, 45)));
        // The brim is painted after the crown and the ribbon, so it hides the crown's open foot.
        p.Ellipse(0, -8.4, 11.5, 2.1).FillStroke(Band(-11.5, 11.5, Shade(hc, 0.1)), Rim(Shade(hc, 0.4)), 0.9);
        p.MoveTo(-5.6, -18).LineTo(-5.2, -12.5);
        p.Stroke(WithAlpha(Shade(hc, 0.5), 0.6), 1.0);
        break;
    case Hat::NightCap:
        p.MoveTo(-9.2, -3.4).CurveTo(-9.2, -11, -2, -14.5, 6, -12.5).CurveTo(9.6, -11.6, 11.4, -8.5, 11.2, -4.6)
            .CurveTo(9, -7.2, 7, -6.8, 9.4, -2.4).CurveTo(4, -5, -4, -5, -9.2, -3.4).Close();
        p.FillStroke(Lit(-2, -9, 11, hc), Rim(hc), 1);
        p.MoveTo(-2, -12.4).CurveTo(1, -10, 3, -8, 4.6, -5.2);
        Fold(p, hc);
        p.MoveTo(-9.6, -3.2).CurveTo(-4, -5.6, 4, -5.6, 9.8, -2.6);
        // An outlined line is made of two strokes on one path: the wide one keeps the path, the
        // narrow one on top uses it up. Here 3.2 under 2.0 leaves an edge of 0.6 on either side.
        // The tiara, the headband and the can's handle are made the same way.
        p.StrokeKeep(Rim(Rgb(245, 245, 250)), 3.2);
        p.Stroke(Band(-9, 9, Rgb(245, 245, 250)), 2.0);
        p.Circle(11.0, -3.2, 2.3).FillStroke(Lit(11, -3.2, 2.3, Rgb(250, 250, 252)), Rgb(150, 150, 170), 0.7);
        break;
    case Hat::Feather:
        // The feather goes first, so that the hat painted over it hides the quill's lower end.
        p.MoveTo(1.5, -9.5).CurveTo(4, -14, 7, -17.5, 10.5, -19).CurveTo(9.5, -15, 7, -11, 3.5, -8.8).Close();
        p.FillStroke(Paint::Linear(2, -9, 10, -19, { { 0, Rgb(200, 50, 40) }, { 1, Rgb(250, 120, 80) } }), Rgb(110, 25, 20), 0.7);
        p.MoveTo(2.5, -9.2).CurveTo(5, -12.5, 7.5, -15.5, 10.5, -19);
        p.Stroke(Rgb(255, 200, 170), 0.5);
        p.MoveTo(-10.2, -4.6).CurveTo(-10.6, -11, 8, -12.2, 10.4, -5.4).CurveTo(6, -3.8, -6, -3.4, -10.2, -4.6).Close();
        p.FillStroke(Lit(-3, -8, 11, hc), Rim(hc), 1);
        p.MoveTo(-9.6, -5.6).CurveTo(-4, -4.6, 4, -5.0, 10, -6.4);
        p.Stroke(Shade(hc, -0.35), 1.0);
        break;
    case Hat::Tiara: {
        const Colour gold = hc;
        p.MoveTo(-6.8, -7.2).CurveTo(-3, -10.2, 3, -10.4, 7, -7.8);
        p.StrokeKeep(Rim(gold), 2.4);
        p.Stroke(Band(-7, 7, gold), 1.4);
        p.MoveTo(-2.4, -9.2).LineTo(-1.2, -13.2).LineTo(0.2, -9.4).Close();
        p.FillStroke(Shade(gold, 0.2), Rim(gold), 0.6);
        p.Circle(-1.2, -9.6, 1.1).FillStroke(Lit(-1.2, -9.6, 1.1, Rgb(120, 180, 255)), Rgb(30, 60, 130), 0.4);
        break;
    }
    case Hat::Bun:
        p.Circle(6.6, -8.0, 4.4).FillStroke(Lit(6.6, -8, 4.4, hair), Rim(hair), 0.9);
        p.MoveTo(3.6, -9.6).CurveTo(5.5, -11.2, 8.5, -10.8, 9.8, -8.2);
        Fold(p, hair, 0.7);
        p.MoveTo(3.8, -6.6).CurveTo(6, -5.4, 8.6, -5.8, 10.2, -7.6);
        Fold(p, hair, 0.7);
        break;
    case Hat::Chef:
        p.MoveTo(-7.2, -5.2).LineTo(-8, -12).CurveTo(-12, -13, -10, -19.5, -5, -17.5).CurveTo(-3.5, -21, 3.5, -21, 5, -17.5)
            .CurveTo(10, -19.5, 12, -13, 8, -12).LineTo(7.2, -5.2).Close();
        p.FillStroke(Lit(-2, -15, 11, hc), Rgb(150, 150, 160), 0.9);
        p.MoveTo(-2.6, -17.2).CurveTo(-2.2, -14.6, -2.0, -12.8, -2.2, -10.6);
        p.Stroke(WithAlpha(Rgb(170, 170, 185), 0.8), 0.7);
        p.MoveTo(2.8, -17.2).CurveTo(2.6, -14.6, 2.4, -12.8, 2.6, -10.6);
        p.Stroke(WithAlpha(Rgb(170, 170, 185), 0.8), 0.7);
        // The band comes last and covers the lower ends of the puffed crown and its creases.
        p.Rect(-7.6, -8.6, 15.2, 3.6).FillStroke(Band(-7.6, 7.6, Shade(hc, -0.06)), Rgb(150, 150, 160), 0.8);
        break;
    case Hat::Straw:
        p.MoveTo(-7.2, -6.2).CurveTo(-7.4, -13.2, 7.4, -13.2, 7.2, -6.2).Close();
        p.FillStroke(Lit(-2, -10, 8, hc), Rim(hc), 0.9);
        p.Rect(-7.3, -8.4, 14.6, 2.2).Fill(Shade(hc, -0.35));
        p.Ellipse(0, -6.2, 11.6, 2.6).FillStroke(Band(-11.6, 11.6, hc), Rim(hc), 0.9);
        // Seven strands of straw across the brim. The lower end is spread a little wider than the
        // upper, 10.8 against 9.6 for the outermost, so they fan out from the middle one.
        for (int k = -3; k <= 3; ++k) {
            p.MoveTo(k * 3.2, -7.8).LineTo(k * 3.6, -4.6);
            p.Stroke(WithAlpha(Shade(hc, -0.25), 0.55), 0.5);
        }
        break;
    case Hat::Band:
        p.MoveTo(-9.2, -3.6).CurveTo(-5, -7.6, 4, -8.2, 9.8, -3.4);
        p.StrokeKeep(Rim(hc), 3.0);
        p.Stroke(Band(-9, 9, hc), 2.0);
        p.Circle(9.4, -3.6, 1.6).FillStroke(Shade(hc, 0.1), Rim(hc), 0.6);
        break;
    case Hat::Curls:
        // Six curls, each overlapping its neighbours. They stand on a bare crown, since DrawHead
        // leaves out the hair for this hat.
        for (const auto& [x, y, r] : { std::tuple { -7.0, -5.5, 3.0 }, std::tuple { -3.2, -8.6, 3.4 },
                 std::tuple { 1.4, -9.4, 3.4 }, std::tuple { 5.8, -8.0, 3.2 }, std::tuple { 8.6, -4.2, 2.8 },
                 std::tuple { 0.0, -12.6, 3.0 } }) {
            p.Circle(x, y, r).FillStroke(Lit(x, y, r, hair), Rim(hair), 0.8);
            // The light arc is sized and shifted by the curl's own radius, so it sits alike in the
            // small curls and the large ones.
            p.Arc(x + r * 0.1, y + r * 0.1, r * 0.5, kPi * 0.9, kPi * 1.9);
            p.Stroke(WithAlpha(Shade(hair, 0.35), 0.6), 0.6);
        }
        break;
    }
}

// A head facing left (a three-quarter view: both eyes, the nose to the left, the ear towards
// the back), centred on (cx, cy) with radius r.
void DrawHead(Painter& p, const Look& l, double cx, double cy, double r, bool closed)
{
    const Colour skin = C(l.skin);
    const Colour hair = C(l.hair);
    // The saved state comes back when this object goes out of scope, so the move and the scale
    // below end with the head and the caller's coordinates are untouched.
    auto s = p.Saved();
    p.Translate(cx, cy);
    // All numbers below are for a radius of 9. An adult's head of 18 gives radius 9 and scale 1, a
    // small one of 16 gives radius 8 and about 0.89, a fairy's 6.8 about 0.76; outlines shrink
    // along with the shapes.
    p.Scale(r / 9.0, r / 9.0);
    // Long hair falls behind the head and the neck.
    if (LongHair(l)) {
        // This has to be the first layer: the neck and the face are painted over its front part,
        // leaving only what falls behind them.
        p.MoveTo(-2, -8).CurveTo(9, -10.5, 12.2, -2, 11.6, 6).CurveTo(11.4, 8.5, 11.6, 10, 12, 11).LineTo(2, 11)
            .CurveTo(3, 6, 1, 0, -2, -8).Close();
        p.FillStroke(Lit(6, -2, 11, Shade(hair, -0.1)), Rim(hair), 1);
        p.MoveTo(8, -3).CurveTo(9.5, 2, 8.8, 6, 9.6, 10.5);
        Fold(p, hair, 0.7);
    }
    // The neck under the jaw.
    p.MoveTo(-2.4, 6).LineTo(-1.8, 11).LineTo(4.6, 11).LineTo(4.8, 5).Close();
    // The neck is darker than the face, as it lies in the jaw's shadow, and is painted before it
    // so the jaw covers its upper edge.
    p.FillStroke(Band(-2.4, 4.8, Shade(skin, -0.18)), Rim(skin), 1);
    // The face.
    p.MoveTo(4.6, 8.0)
        .CurveTo(8.5, 6.0, 9.6, 1.0, 9.2, -2.0)
        .CurveTo(8.8, -7.5, 4.0, -9.6, 0.0, -9.6)
        .CurveTo(-5.0, -9.6, -8.6, -6.5, -9.0, -2.5)
        .CurveTo(-9.2, -1.0, -9.8, 0.2, -10.9, 1.7)
        .CurveTo(-11.2, 2.3, -10.5, 2.9, -9.4, 3.0)
        .CurveTo(-9.5, 4.1, -9.3, 5.2, -8.7, 6.3)
        .CurveTo(-7.9, 8.2, -5.6, 9.5, -2.6, 9.5)
        .CurveTo(0.0, 9.5, 2.6, 9.2, 4.6, 8.0)
        .Close();
    // The nose is part of this outline, the bulge on the left near y 1.7, so the face and the nose
    // are filled as one with no seam.
    p.FillStroke(Lit(-2.5, -1.5, 11, skin), Rim(skin), 1.1);
    // Cheek, nose shade, mouth.
    p.Circle(-4.2, 4.2, 2.6).Fill(Paint::Radial(-4.2, 4.2, 0, -4.2, 4.2, 2.6, { { 0, Rgb(235, 110, 110, 110) }, { 1, Rgb(235, 110, 110, 0) } }));
    p.MoveTo(-8.8, 0.6).QuadTo(-9.8, 2.3, -8.6, 2.7);
    p.Stroke(WithAlpha(Shade(skin, -0.35), 0.8), 0.8);
    p.MoveTo(-8.0, 5.5).QuadTo(-6.8, 6.4, -5.4, 5.6);
    p.Stroke(Rgb(150, 60, 55), 0.9);
    // The eyes.
    if (closed) {
        // Shut eyes are two lids curving downwards, used by the closed head pictures. On a masked
        // head these strokes end up under the mask, which draws lids of its own.
        p.MoveTo(-7.2, 0.4).QuadTo(-6.2, 1.4, -5.2, 0.4);
        p.Stroke(kEye, 0.8);
        p.MoveTo(-3.4, 0.4).QuadTo(-2.1, 1.6, -0.8, 0.4);
        p.Stroke(kEye, 0.8);
    } else if (l.hat != Hat::Mask) {
        // Open eyes are skipped for a masked head, which gets its pupils inside the mask's holes
        // further down.
        p.Ellipse(-6.2, 0.3, 1.0, 1.4).Fill(kEye);
        p.Ellipse(-2.1, 0.3, 1.2, 1.6).Fill(kEye);
        // The glints sit up and to the left of each pupil, on the side from which the face is lit.
        p.Circle(-6.5, -0.2, 0.4).Fill(Rgb(255, 255, 255, 230));
        p.Circle(-2.5, -0.3, 0.5).Fill(Rgb(255, 255, 255, 230));
    }
    // The beard and moustache, over the jaw.
    if (l.beard) {
        // The beard has a colour of its own and need not match the hair or the brows.
        const Colour beard = C(l.beardColour);
        p.MoveTo(3.6, 0.6).CurveTo(4.0, 6.5, 0.5, 10.6, -4.4, 10.6).CurveTo(-8.0, 10.6, -9.8, 8.4, -9.3, 5.4)
            .CurveTo(-8.0, 6.6, -6.0, 6.9, -4.4, 6.2).CurveTo(-2.4, 5.2, 0.4, 4.0, 1.8, 0.6).Close();
        p.FillStroke(Lit(-3, 4, 8, beard), Rim(beard), 0.9);
        // The moustache comes after the beard, so it lies over the beard's upper edge; it is a
        // touch darker to stand apart.
        p.MoveTo(-9.6, 3.8).CurveTo(-8.6, 2.9, -6.4, 2.9, -4.6, 4.3).CurveTo(-6.4, 5.3, -8.6, 5.2, -9.6, 3.8).Close();
        p.FillStroke(Shade(beard, -0.05), Rim(beard), 0.7);
        for (const double x : { -5.5, -2.5, 0.5 }) {
            p.MoveTo(x, 7.2).QuadTo(x - 0.4, 8.6, x - 1.0, 9.8);
            Fold(p, beard, 0.6);
        }
    }
    // The hair: over the crown and down the back, a fringe at the brow.
    const bool bald = l.hat == Hat::Curls;
    // With curls for a hat the crown stays bare, because DrawHat sets the curls on it at the end.
    // The hair colour still matters then, for the curls and for the brows.
    if (!bald) {
        // The outline runs from the brow over the crown and down the nape, then back along the
        // front, where three curves form the points of the fringe. It is painted after the face
        // and the beard, so it lies over their edges.
        p.MoveTo(-8.9, -3.2)
            .CurveTo(-9.4, -8.2, -4.0, -10.9, 1.0, -10.7)
            .CurveTo(6.6, -10.5, 10.5, -6.0, 10.1, -0.5)
            .CurveTo(9.9, 3.0, 8.6, 6.0, 6.0, 7.6)
            .CurveTo(4.8, 4.8, 5.0, 1.6, 4.6, -0.6)
            .CurveTo(4.2, -2.6, 2.4, -4.0, 0.2, -4.6)
            .QuadTo(-0.8, -3.0, -2.2, -5.0)
            .QuadTo(-3.6, -3.4, -5.0, -5.2)
            .QuadTo(-6.4, -3.2, -8.9, -3.2)
            .Close();
        p.FillStroke(Lit(-1, -7, 11, hair), Rim(hair), 1);
        p.MoveTo(-5.0, -8.6).CurveTo(-1.5, -9.4, 3.0, -9.2, 6.0, -7.0);
        p.Stroke(WithAlpha(Shade(hair, 0.45), 0.7), 0.9);
        p.MoveTo(7.4, -4.0).CurveTo(8.2, -1.0, 7.8, 2.0, 6.6, 5.0);
        Fold(p, hair, 0.7);
        p.MoveTo(-2.0, -5.0).QuadTo(-3.0, -7.0, -1.0, -8.8);
        Fold(p, hair, 0.6);
    }
    // The ear, in front of the hair.
    p.Ellipse(3.8, 1.4, 1.3, 2.0).FillStroke(Lit(3.4, 1.0, 2.0, skin), Rim(skin), 0.7);
    // The small curve inside the ear.
    p.MoveTo(4.0, 0.4).QuadTo(3.3, 1.4, 4.0, 2.4);
    p.Stroke(WithAlpha(Shade(skin, -0.4), 0.8), 0.5);
    // The brows.
    if (l.hat != Hat::Mask) {
        // The brows take the hair's colour, darkened. They would lie under the mask, so a masked
        // head does without them.
        p.MoveTo(-7.4, -2.0).QuadTo(-6.4, -2.8, -5.2, -2.4);
        p.Stroke(Shade(hair, -0.2), 0.8);
        p.MoveTo(-3.6, -2.6).QuadTo(-2.2, -3.2, -0.8, -2.4);
        p.Stroke(Shade(hair, -0.2), 0.8);
    }
    if (l.hat == Hat::Mask) {
        // A robber's mask over the eyes, knotted at the back.
        const Colour cloth = C(l.hatColour);
        // The mask is filled over the face, the hair and the ear, with its edges at x -9.8 and 9.8
        // just past the radius of 9, so the cloth seems to go round the head.
        p.MoveTo(-9.6, -2.2).CurveTo(-5, -3.4, 3, -3.4, 9.8, -1.6).LineTo(9.8, 1.8).CurveTo(3, 0.4, -4, 2.6, -9.8, 2.0).Close();
        p.FillStroke(Band(-9.8, 9.8, cloth), Rgb(10, 10, 12), 0.8);
        // The loose end of the knot, hanging behind the head.
        p.MoveTo(9.4, 0).CurveTo(11, -1, 11.6, 1, 12.2, 3.4);
        p.StrokeKeep(Rgb(10, 10, 12), 2.0);
        p.Stroke(cloth, 1.2);
        // The eye holes: eyes open, or lids shut.
        p.Ellipse(-6.2, 0.2, 1.2, 1.0).Fill(closed ? skin : Rgb(250, 250, 245));
        // A hole is just a patch of colour on top of the cloth: near white for an open eye, the
        // skin's colour for a shut one. It cannot show what was painted beneath.
        p.Ellipse(-2.1, 0.2, 1.4, 1.1).Fill(closed ? skin : Rgb(250, 250, 245));
        if (closed) {
            // Both lids are one path with two starts, so a single stroke draws them.
            p.MoveTo(-7.2, 0.2).QuadTo(-6.2, 0.9, -5.2, 0.2).MoveTo(-3.3, 0.2).QuadTo(-2.1, 1.0, -0.9, 0.2);
            p.Stroke(kEye, 0.6);
        } else {
            p.Circle(-6.5, 0.3, 0.6).Fill(kEye);
            p.Circle(-2.5, 0.3, 0.7).Fill(kEye);
        }
    }
    // The hat is the last layer, as it has to cover the hair, the brow and the mask's upper edge.
    DrawHat(p, l);
}

// --- a watering can, a seed bag ---------------------------------------------------------------

// A watering can in a 20 x 20 frame: tin of one of three colours, the water level 0..8 showing
// through its gauge.
void Can(Painter& p, int can, int level)
{
    // Can 0 and can 1 have their own tin; whatever other number comes in gets the third colour.
    const Colour tin = can == 0 ? Rgb(160, 170, 180) : (can == 1 ? Rgb(90, 140, 205) : Rgb(205, 110, 60));
    p.MoveTo(12.5, 6.2).CurveTo(15.5, 2.2, 19, 5, 16.6, 10);
    p.StrokeKeep(Rim(tin), 2.4);
    p.Stroke(Shade(tin, 0.15), 1.2);
    p.MoveTo(6, 11.5).LineTo(1.8, 6.4).LineTo(3.0, 5.4).LineTo(7, 9).Close();
    p.FillStroke(Band(1.8, 7, tin), Rim(tin), 0.8);
    p.Ellipse(2.2, 5.6, 1.8, 1.2).FillStroke(Shade(tin, -0.15), Rim(tin), 0.7);
    // The body is painted after the handle and the spout and hides where they join it.
    p.RoundRect(5.2, 6.2, 10.6, 12, 1.6).FillStroke(Band(5.2, 15.8, tin), Rim(tin), 0.9);
    p.RoundRect(7.4, 8.0, 3.2, 8.8, 1.2).FillStroke(Rgb(40, 45, 55), Rim(tin), 0.6);
    // An empty can shows the dark gauge alone, with no sliver of water at its foot.
    if (level > 0) {
        // The gauge runs from 8.0 down to 16.8, and the water fills it from below, 1.1 for each
        // level. Level 4 has its surface at 12.4, level 8 at 8.0, the gauge's top. A level above 8
        // would rise out of the gauge.
        const double top = 16.8 - 8.8 * level / 8.0;
        p.RoundRect(7.4, top, 3.2, 16.8 - top, 1.0).Fill(Paint::Linear(0, top, 0, 16.8, { { 0, Rgb(120, 185, 250) }, { 1, Rgb(40, 100, 210) } }));
    }
    p.Rect(5.6, 6.8, 9.8, 1.2).Fill(WithAlpha(Shade(tin, 0.4), 0.8));
}

// A paper bag in a 20 x 20 frame with a crop on its front. The crop is a goods code as draw::Goods
// takes it, not an index; GardenerObjFrames passes 84 to 88.
void SeedBag(Painter& p, int crop)
{
    const Colour paper = Rgb(220, 200, 155);
    // The upper edge zigzags between 3.4 and 5 like torn or pinked paper; the rest is a box with
    // rounded lower corners.
    p.MoveTo(4.4, 5).LineTo(6.2, 3.4).LineTo(8.0, 5).LineTo(9.9, 3.4).LineTo(11.8, 5).LineTo(13.7, 3.4).LineTo(15.6, 5)
        .LineTo(15.8, 16.4).QuadTo(15.8, 18, 14.2, 18).LineTo(5.8, 18).QuadTo(4.2, 18, 4.2, 16.4).Close();
    p.FillStroke(Band(4.2, 15.8, paper), Rim(paper), 0.9);
    p.MoveTo(4.6, 6.6).LineTo(15.4, 6.6);
    Fold(p, paper, 0.7);
    draw::Goods(p, crop, 10, 12.2, 9.5);
}

} // namespace

// Turns a look's plain colour into the painter's, its alpha included.
Colour C(Rgba c) { return Rgb(c.r, c.g, c.b, c.a); }

// --- the walking figures' parts ---------------------------------------------------------------

Picture HeadPicture(const Look& look, const Lengths& body, bool closed)
{
    // The picture is 12 higher than the head to leave room for a hat above it. An adult's head of
    // 18 gives a picture 24 x 30.
    const int w = 24, hh = int(body.head) + 12;
    Picture img(w, hh);
    Painter p(img);
    // This is a whole-number division, so a head of 17 gets a radius of 8, not 8.5. DrawBust
    // repeats the same sums and has to change along with these.
    const double rad = int(body.head) / 2;
    // The centre stands one radius and one pixel above the lower edge: 30 - 9 - 1 = 20 for an
    // adult. The neck reaches 11 units below the centre and so runs off the picture, leaving no
    // gap under the chin.
    DrawHead(p, look, 12, hh - rad - 1, rad, closed);
    return img;
}

Picture TorsoPicture(const Look& l, const Lengths& body)
{
    // Counted from the figure's hip at 0: the picture starts 2 above the shoulders and ends 3
    // below the hip, or for a dress three quarters of the way down the leg. An adult's torso of 24
    // gives -26 to 3; with a dress and a leg of 22 it is -26 to 16.
    const int top = int(-body.torso - 2);
    const int bottom = l.dress ? int(body.leg * 0.75f) : 3;
    int height = bottom - top;
    // Rounds an odd height up to an even one, so that half of it is a whole number: 29 becomes 30,
    // while the dress's 42 stays.
    height += height % 2;
    // One pixel of margin on either side for the outline and a stout figure's belly. A torso 16
    // wide gives 18, with its middle at 9.
    const int w = l.torsoWidth + 2;
    const double m = w / 2.0;
    Picture img(w, height);
    Painter p(img);
    const Colour shirt = C(l.shirt);
    const Colour skin = C(l.skin);
    // From a width of 22 on the shirt bulges at the belly and gets a crease above the belt. It
    // depends on the look's width alone, not on the body's lengths.
    const bool stout = l.torsoWidth >= 22;
    if (l.dress) {
        // A bodice to the waist, then a skirt flaring to a hem with folds.
        const double waist = height * 0.36;
        // For an adult's dress 42 high the waist is near 15 and the hem at 40.8, so about a third
        // is bodice and the rest is skirt.
        const double hem = height - 1.2;
        // The outline goes over the shoulders, down the right side, back along the wavy hem and up
        // the left. The sides draw in to the waist and flare to nearly the full width of the
        // picture.
        p.MoveTo(2.4, 5).CurveTo(2.4, 2.2, 4.4, 1.2, 6.4, 1.2).LineTo(w - 6.4, 1.2).CurveTo(w - 4.4, 1.2, w - 2.4, 2.2, w - 2.4, 5)
            .LineTo(w - 3.4, waist).CurveTo(w - 1.6, waist + 6, w - 0.9, hem - 6, w - 0.8, hem - 1)
            .CurveTo(w * 0.8, hem + 0.6, w * 0.65, hem - 1.2, m, hem - 0.2).CurveTo(w * 0.35, hem + 0.8, w * 0.2, hem - 1.0, 0.8, hem - 1)
            .CurveTo(0.9, hem - 6, 1.6, waist + 6, 3.4, waist).Close();
        p.FillStroke(Band(0.8, w - 0.8, shirt), Rim(shirt), 1.0);
        // Folds of the skirt.
        for (const double f : { 0.3, 0.5, 0.72 }) {
            // The factor tells how far a fold lies from the middle, and it is multiplied by more
            // the lower the point is. For 0.3 and a width of 18 the fold starts 1.2 left of the
            // middle and ends 3.2 left of it; for 0.5 it falls straight.
            p.MoveTo(m + (f - 0.5) * 6, waist + 2).CurveTo(m + (f - 0.5) * 9, waist + 8, m + (f - 0.5) * 13, hem - 6, m + (f - 0.5) * (w - 2), hem - 1.5);
            Fold(p, shirt, 0.9, 0.6);
        }
        // A hem trim and a sash at the waist.
        p.MoveTo(1.4, hem - 3.2).CurveTo(w * 0.3, hem - 2.0, w * 0.7, hem - 2.6, w - 1.4, hem - 3.2);
        p.Stroke(WithAlpha(Shade(shirt, 0.45), 0.8), 1.0);
        p.MoveTo(3.2, waist - 0.6).CurveTo(m - 2, waist + 0.6, m + 2, waist + 0.6, w - 3.2, waist - 0.6);
        // The sash is laid over the folds and covers their upper ends at the waist.
        p.StrokeKeep(Rim(shirt), 2.6);
        p.Stroke(Shade(shirt, -0.22), 1.6);
    } else {
        // A shirt with rounded shoulders over a belt and the top of the trousers.
        const double belly = stout ? 1.6 : 0;
        // The lowest 6 pixels are kept for the belt and the trousers, so a picture 30 high has its
        // waist at 24.
        const double waistY = height - 6.0;
        // Only lays the shirt's path. It is called once to fill and once more to clip the stripes,
        // since filling uses the path up. The name hides the parameter for the rest of this
        // branch, so the lengths cannot be read here.
        auto body = [&] {
            p.MoveTo(1.4, 5.4).CurveTo(1.4, 2.4, 3.6, 1.2, 6.0, 1.2).LineTo(w - 6.0, 1.2).CurveTo(w - 3.6, 1.2, w - 1.4, 2.4, w - 1.4, 5.4)
                .CurveTo(w - 1.4 + belly, height * 0.5, w - 1.6 + belly, waistY - 3, w - 2.0, waistY)
                .LineTo(2.0, waistY).CurveTo(1.6 - belly, waistY - 3, 1.4 - belly, height * 0.5, 1.4, 5.4).Close();
        };
        body();
        p.FillStroke(Band(1, w - 1, shirt), Rim(shirt), 1.0);
        if (l.stripes) {
            // Ends the clip with this block. Without it the trousers, the belt and the collar
            // below would be cut to the shirt's outline.
            auto keep = p.Saved();
            body();
            p.Clip();
            Stripes(p, w, height);
        }
        // Folds at the sides and under the arms.
        p.MoveTo(3.4, waistY - 1.5).QuadTo(5.5, waistY - 5, 4.4, waistY - 9);
        Fold(p, shirt);
        // The right fold runs up to a fixed height of 9, near the armpit, so it grows longer with
        // the torso, while the left one keeps its length.
        p.MoveTo(w - 3.6, waistY - 1.5).QuadTo(w - 5.8, waistY - 6, w - 4.4, 9);
        Fold(p, shirt);
        if (stout) {
            p.MoveTo(m - 5, waistY - 2.2).QuadTo(m, waistY + 0.2, m + 5, waistY - 2.2);
            Fold(p, shirt);
        }
        // The placket and its buttons.
        p.MoveTo(m, 5).LineTo(m, waistY - 0.5);
        p.Stroke(WithAlpha(Shade(shirt, -0.25), 0.7), 0.7);
        // A button every 5 pixels, stopping short of the belt: with the waist at 24 they sit at
        // 7.5, 12.5 and 17.5. A longer torso gets more of them.
        for (double y = 7.5; y < waistY - 2; y += 5)
            p.Circle(m + 0.8, y, 0.8).FillStroke(Shade(shirt, 0.35), Rim(shirt), 0.4);
        // The trousers' top and the belt.
        const Colour legs = C(l.trousers);
        // The trousers start a little above the waist, over the shirt's lower edge, and the belt
        // then covers that join. Their colour should match the legs', which are separate pictures
        // using the same field.
        p.MoveTo(2.0, waistY - 0.6).LineTo(w - 2.0, waistY - 0.6).LineTo(w - 2.2, height - 1.2).QuadTo(m, height - 0.4, 2.2, height - 1.2).Close();
        p.FillStroke(Band(2, w - 2, legs), Rim(legs), 0.9);
        const Colour belt = Rgb(90, 60, 35);
        p.Rect(1.8, waistY - 1.2, w - 3.6, 2.2).FillStroke(Band(1.8, w - 1.8, belt), Rim(belt), 0.6);
        p.RoundRect(m - 1.6, waistY - 1.5, 3.2, 2.8, 0.6).FillStroke(Rgb(230, 190, 80), Rgb(120, 90, 30), 0.6);
    }
    // The neckline and a collar.
    p.MoveTo(m - 3.2, 1.0).QuadTo(m, 5.4, m + 3.2, 1.0).Close();
    // The bare neck shows for both shirts and dresses, so it is drawn after either has covered the
    // chest.
    p.FillStroke(Shade(skin, -0.12), Rim(skin), 0.8);
    if (!l.dress) {
        // Two collar flaps, for shirts only. The left one is lighter, being nearer the light.
        p.MoveTo(m - 3.6, 0.8).LineTo(m - 0.6, 4.4).LineTo(m - 3.8, 4.0).Close();
        p.FillStroke(Shade(shirt, 0.3), Rim(shirt), 0.6);
        p.MoveTo(m + 3.6, 0.8).LineTo(m + 0.6, 4.4).LineTo(m + 3.8, 4.0).Close();
        p.FillStroke(Shade(shirt, 0.15), Rim(shirt), 0.6);
    }
    return img;
}

// One arm in a strip 8 wide, the shoulder at the top and the hand at the foot, 4 longer than the
// arm itself. Only the length changes between figures: 19 gives a strip of 23 with the sleeve
// ending at 16.6.
Picture ArmPicture(const Look& l, const Lengths& body)
{
    const int len = int(body.arm) + 4;
    Picture img(8, len);
    Painter p(img);
    // The sleeve is slightly darker than the shirt, so the arm can be told from the torso it
    // swings across.
    const Colour sleeve = Shade(C(l.shirt), -0.08);
    const Colour skin = C(l.skin);
    const double cuff = len - 6.4;
    // The sleeve, tapering from the shoulder to the wrist, with an elbow crease.
    auto arm = [&] { p.MoveTo(1.0, 3.2).CurveTo(1.0, 0.6, 7.0, 0.6, 7.0, 3.2).LineTo(6.4, cuff).LineTo(1.6, cuff).Close(); };
    // Laid twice, as in the torso: once for the fill and, on a striped jersey, once more for the
    // clip.
    arm();
    p.FillStroke(Band(1, 7, sleeve), Rim(sleeve), 0.9);
    if (l.stripes) {
        // The clip has to end before the cuff and the hand are drawn, since both reach outside the
        // sleeve's outline.
        auto keep = p.Saved();
        arm();
        p.Clip();
        Stripes(p, 8, len);
    }
    p.MoveTo(1.8, len * 0.48).QuadTo(4, len * 0.52, 6.2, len * 0.45);
    Fold(p, sleeve);
    // The cuff straddles the sleeve's lower edge. The hand follows it and is painted over the cuff
    // where they meet.
    p.RoundRect(1.3, cuff - 1.8, 5.4, 2.2, 0.8).FillStroke(Shade(sleeve, 0.25), Rim(sleeve), 0.6);
    // The hand: a palm, the thumb forward (to the left), the fingers' line.
    const double hy = len - 3.8;
    p.Ellipse(4.2, hy, 2.3, 2.7).FillStroke(Lit(3.6, hy - 0.6, 2.8, skin), Rim(skin), 0.8);
    p.Ellipse(2.0, hy - 0.8, 1.0, 1.6).FillStroke(Lit(1.8, hy - 1, 1.6, skin), Rim(skin), 0.6);
    p.MoveTo(3.4, hy + 1.0).LineTo(5.6, hy + 0.8);
    p.Stroke(WithAlpha(Shade(skin, -0.35), 0.8), 0.5);
    return img;
}

// One leg with its shoe, the toe to the left. The length adds 2 to the leg, and the picture is
// made one row higher when that is odd; the drawing keeps to the true length, so the extra row
// stays blank at the bottom.
Picture LegPicture(const Look& l, const Lengths& body)
{
    const int len = int(body.leg) + 2;
    Picture img(14, len + (len % 2));
    Painter p(img);
    const Colour shoes = C(l.shoes);
    const double ankle = len - 4.6;
    // Under a dress the leg is a slim stocking close to the skin's colour, and the trousers'
    // colour is not used.
    if (l.dress) {
        const Colour stocking = Shade(C(l.skin), 0.05);
        p.MoveTo(4.8, 0).LineTo(9.2, 0).LineTo(8.8, ankle + 0.5).LineTo(5.2, ankle + 0.5).Close();
        p.FillStroke(Band(4.8, 9.2, stocking), Rim(C(l.skin)), 0.8);
    } else {
        const Colour cloth = C(l.trousers);
        // The cloth starts at the very top of the picture with no margin, as the leg goes on under
        // the torso there.
        p.MoveTo(3.4, 0).LineTo(10.6, 0).LineTo(10.0, ankle).LineTo(4.2, ankle).Close();
        p.FillStroke(Band(3.4, 10.6, cloth), Rim(cloth), 0.9);
        p.MoveTo(4.4, len * 0.5).QuadTo(6.5, len * 0.56, 8.4, len * 0.48);
        Fold(p, cloth);
        p.MoveTo(8.8, 2).LineTo(8.6, ankle - 1);
        p.Stroke(WithAlpha(Shade(cloth, -0.25), 0.5), 0.6);
        p.MoveTo(4.2, ankle - 0.8).LineTo(10.0, ankle - 0.8);
        Fold(p, cloth, 0.9, 0.8);
    }
    // The shoe, its toe forward (to the left), with a sole and a shine.
    p.MoveTo(10.2, ankle - 0.6).LineTo(10.4, len - 1.4).LineTo(2.2, len - 1.4).CurveTo(0.8, len - 1.4, 0.7, len - 3.6, 2.4, len - 4.0)
        .CurveTo(4.0, len - 4.4, 4.8, ankle - 0.6, 6.0, ankle - 0.6).Close();
    // The shoe covers the lower end of the leg. Its outline comes from a lighter shade than the
    // leather, as with the top hat.
    p.FillStroke(Lit(4, len - 4.2, 5, shoes), Rim(Shade(shoes, 0.3)), 0.9);
    p.MoveTo(1.4, len - 1.3).LineTo(10.4, len - 1.3);
    // Flat line ends keep the sole exactly as long as drawn; round ones would stick out past the
    // heel and the toe.
    p.Stroke(Shade(shoes, -0.45), 1.1, draw::Join::Round, draw::Cap::Butt);
    draw::ShineSpot(p, 3.4, len - 3.4, 1.4, 0.7);
    return img;
}

std::vector<Picture> GardenerHat(int which)
{
    std::vector<Picture> frames;
    // Hat 1 is the straw hat with three frames: plain, worn and with a red ribbon. For other
    // numbers there are two frames, an empty one and the flower.
    const int n = which == 1 ? 3 : 2;
    for (int f = 0; f < n; ++f) {
        Picture img(28, 12);
        {
            // The inner block ends the painter before the picture is moved into the list, so none
            // is left drawing on a moved picture. The other frame lists do the same.
            Painter p(img);
            if (which == 1) {
                const Colour straw = f == 1 ? Rgb(185, 155, 80) : Rgb(228, 198, 112);
                const Colour ribbon = f == 2 ? Rgb(225, 55, 70) : Rgb(120, 80, 40);
                // The crown, the brim round it, the ribbon; a worn hat has a patch and a frayed edge.
                p.MoveTo(7, 9.2).CurveTo(7, 1.0, 21, 1.0, 21, 9.2).Close();
                p.FillStroke(Lit(11, 4, 9, straw), Rim(straw), 0.9);
                // The brim is painted over the crown's foot, and the ribbon then over both.
                p.Ellipse(14, 9.3, 12.8, 2.2).FillStroke(Band(1.2, 26.8, straw), Rim(straw), 0.9);
                p.MoveTo(7.1, 7.2).CurveTo(11, 8.2, 17, 8.2, 20.9, 7.2).LineTo(20.9, 8.9).CurveTo(17, 9.9, 11, 9.9, 7.1, 8.9).Close();
                p.FillStroke(ribbon, Rim(ribbon), 0.5);
                for (int k = 0; k < 5; ++k) {
                    p.MoveTo(8.5 + k * 2.8, 6.6).QuadTo(9 + k * 2.6, 4.2, 11 + k * 1.5, 2.4);
                    p.Stroke(WithAlpha(Shade(straw, -0.3), 0.5), 0.5);
                }
                // The worn hat: a patch on the crown and two loose straws below the brim, on straw
                // already darker than in the other frames.
                if (f == 1) {
                    p.RoundRect(15.5, 3.2, 3.4, 3.0, 0.6).FillStroke(Rgb(150, 120, 70), Rgb(90, 70, 40), 0.5);
                    p.MoveTo(3, 10.4).LineTo(2.2, 11.6).MoveTo(23, 10.8).LineTo(24, 11.8);
                    p.Stroke(Shade(straw, -0.4), 0.6);
                }
                if (f == 2) {
                    // The new ribbon's tail, hanging over the brim at the back.
                    p.MoveTo(20.6, 8).CurveTo(23, 9, 24, 10.4, 24.4, 11.6);
                    p.StrokeKeep(Rim(ribbon), 1.8);
                    p.Stroke(ribbon, 1.0);
                }
            } else if (f == 1) {
                // A daisy tucked in the ribbon at the back.
                for (int k = 0; k < 6; ++k) {
                    // Six petals, 60 degrees apart, on a circle of 2.2 round the flower's middle
                    // at (20, 5).
                    const double a = k * kPi / 3;
                    p.Ellipse(20 + 2.2 * std::cos(a), 5 + 2.2 * std::sin(a), 1.5, 1.5)
                        .FillStroke(Lit(20, 4, 3, Rgb(250, 225, 70)), Rgb(170, 120, 20), 0.5);
                }
                // Painted last, so it covers the petals' inner ends.
                p.Circle(20, 5, 1.4).FillStroke(Lit(20, 5, 1.4, Rgb(225, 110, 30)), Rgb(120, 50, 10), 0.5);
            }
        }
        frames.push_back(std::move(img));
    }
    return frames;
}

Picture BushPicture()
{
    Picture img(60, 48);
    Painter p(img);
    const Colour leaf = Rgb(62, 140, 60);
    // The shadow on the ground fades out towards its edge and lies under all the lobes.
    p.Ellipse(30, 45, 27, 2.8).Fill(Paint::Radial(30, 45, 0, 30, 45, 27, { { 0, Rgb(0, 0, 0, 80) }, { 1, Rgb(0, 0, 0, 0) } }));
    // A dense mound of four lobes (thick enough to hide a crouching figure): the outline of
    // them all, then each lobe lit from the upper left over it.
    struct Lobe {
        // The last field lightens or darkens the lobe's green: negative is darker.
        double x, y, rx, ry, light;
    };
    // Listed from the back to the front: the wide low lobe first and darkest, the top one last and
    // lightest.
    const Lobe lobes[4] = { { 30, 31, 28, 15, -0.2 }, { 16, 24, 14, 13, 0 }, { 42, 22, 15, 14, 0.1 }, { 29, 15, 12, 12, 0.2 } };
    for (const Lobe& b : lobes)
        p.Ellipse(b.x, b.y, b.rx, b.ry).Stroke(Rim(leaf), 2.0);
    // These fills hide the inner half of each outline and whatever outline crosses another lobe,
    // leaving one line, 1 pixel wide, round the mound as a whole. Drawing each lobe's outline with
    // its fill would leave lines inside the bush.
    for (const Lobe& b : lobes)
        p.Ellipse(b.x, b.y, b.rx, b.ry).Fill(Lit(b.x, b.y, std::max(b.rx, b.ry), Shade(leaf, b.light)));
    // Leaves over it: small lit tufts, darker low down, with a few light edges.
    for (int k = 0; k < 26; ++k) {
        // The second argument tells the three values of a tuft apart: 1 for x, 2 for y, 3 for the
        // radius. Changing the last one gives another scatter.
        const double x = 5 + draw::Noise01(k, 1, 5) * 50, y = 6 + draw::Noise01(k, 2, 5) * 36;
        bool inside = false;
        for (const Lobe& b : lobes) {
            // Each lobe is taken 3 smaller than it is, which keeps the tufts off the outline. In
            // the top lobe, 12 in radius, the point (29, 7) is 8 from the centre against 9
            // allowed, so it counts as inside.
            const double dx = (x - b.x) / (b.rx - 3), dy = (y - b.y) / (b.ry - 3);
            inside = inside || dx * dx + dy * dy < 1;
        }
        // Points in no lobe are dropped and not drawn again, so 26 is the upper limit of the tufts
        // and not their number.
        if (!inside)
            continue;
        const double r = 2.2 + draw::Noise01(k, 3, 5) * 1.6;
        // Lighter than the leaf high up, darker low down: about 0.19 at y 6, nothing at y 24, and
        // -0.19 at y 42.
        const Colour c = Shade(leaf, 0.25 - (y / 48.0) * 0.5);
        p.Arc(x, y, r, 3.5, 6.0);
        p.Stroke(WithAlpha(Shade(c, 0.35), 0.9), 1.0);
        p.Arc(x, y + 0.6, r, 0.3, 2.8);
        p.Stroke(WithAlpha(Shade(leaf, -0.4), 0.6), 0.8);
    }
    // A few berries among the leaves.
    for (const auto& [x, y] : { std::pair { 16.0, 22.0 }, std::pair { 40.0, 17.0 }, std::pair { 33.0, 33.0 }, std::pair { 9.0, 34.0 } })
        p.Circle(x, y, 1.6).FillStroke(Lit(x, y, 1.6, Rgb(210, 50, 60)), Rgb(100, 20, 30), 0.5);
    return img;
}

// --- goods in a hand ------------------------------------------------------------------------

std::vector<Picture> GoodsFrames(int count)
{
    std::vector<Picture> frames;
    // Frame 0 stays empty, for a hand that holds nothing. Item k is therefore frame k + 1, and the
    // list has one frame more than the count.
    frames.emplace_back(20, 20);
    for (int k = 0; k < count; ++k) {
        Picture img(20, 20);
        {
            Painter p(img);
            // The table is read only below 28; later items get code 0 and a blank frame, which
            // keeps the numbering. Codes 126 to 128 are the three cans, drawn full, so 127 becomes
            // can 1; 125 is the coin.
            const int code = k < 28 ? draw::kGoodsByIndex[k] : 0;
            if (code >= 126 && code <= 128)
                Can(p, code - 126, 8);
            else if (code == 125)
                draw::Coin(p, 10, 10, 7.4);
            else if (code != 0)
                draw::Goods(p, code, 10, 10, 18);
        }
        frames.push_back(std::move(img));
    }
    return frames;
}

// What the gardener holds, in a fixed order: frame 0 empty, 1 to 5 the seed bags, 6 to 20 the
// plants in three sizes, from 21 on the cans by water level. Plant c in size s is frame 6 + 3c +
// s, and a can's frame is 21 + 9 * can + level. Adding a frame in the middle shifts all that
// follow.
std::vector<Picture> GardenerObjFrames()
{
    std::vector<Picture> frames;
    frames.emplace_back(20, 20);
    for (int k = 0; k < 5; ++k) {
        Picture img(20, 20);
        {
            Painter p(img);
            SeedBag(p, 84 + k); // carrot, tomato, potatoes, sunflower, wheat
        }
        frames.push_back(std::move(img));
    }
    // Not the bags' order: sunflower and potatoes change places. The potato bag is frame 3, but
    // the potato plants are frames 15 to 17, the fourth group and not the third.
    const int plants[5] = { 84, 85, 87, 86, 88 }; // carrot, tomato, sunflower, potatoes, wheat
    for (int c = 0; c < 5; ++c)
        for (int s = 0; s < 3; ++s) {
            Picture img(20, 20);
            {
                Painter p(img);
                // The sizes are 13, 15.5 and 18.
                draw::Goods(p, plants[c], 10, 11, 13 + 2.5 * s);
            }
            frames.push_back(std::move(img));
        }
    for (int can = 0; can < 3; ++can)
        for (int level = 0; level < 9; ++level) {
            Picture img(20, 20);
            {
                Painter p(img);
                Can(p, can, level);
            }
            frames.push_back(std::move(img));
        }
    // The loops make 1 + 5 + 15 + 27 = 48 frames; the one dropped is the last can at level 8.
    frames.pop_back(); // 47 frames: 0..46
    return frames;
}

// --- the thief's cage and bag ---------------------------------------------------------------

Picture CagePicture(const int frames[3], int cw, int ch)
{
    // Three columns for the frames and two rows for each of three levels, the bars above and the
    // shadow below. A level may have at most three frames, or its drawing would run past the right
    // edge.
    Picture img(3 * cw, 6 * ch);
    Painter p(img);
    const Colour iron = Rgb(92, 94, 106);
    for (int level = 0; level < 3; ++level) {
        const int n = frames[level];
        for (int f = 1; f < n; ++f) { // frame 0 is the open cage: nothing shows
            // Level 1 has its bars in row 2 and its shadow in row 3. A level with one frame or
            // none skips the loop, so the divisions by n below never meet a zero.
            const double x0 = f * cw, y0 = level * 2 * ch;
            // Bars slide in from both sides frame by frame.
            const int reach = (f * (cw / 2 - 4)) / n;
            auto bar = [&](double x) {
                p.RoundRect(x0 + x, y0 + 3, 3.4, ch - 6, 1.4).FillStroke(Band(x0 + x, x0 + x + 3.4, iron), Rgb(30, 30, 38), 0.8);
                p.Circle(x0 + x + 1.7, y0 + 5.2, 1.1).Fill(Rgb(190, 190, 205));
                p.Circle(x0 + x + 1.7, y0 + ch - 5.2, 1.1).Fill(Rgb(190, 190, 205));
            };
            // A bar every 8 pixels from the edge as far as the reach, each with its mirror image.
            // With a cell 60 wide and 3 frames the reach is 8 and then 17, so frame 1 has bars at
            // 2 and 10, and frame 2 at 2, 10 and 18, on both sides.
            for (int b = 2; b <= 2 + reach; b += 8) {
                bar(b);
                // The bar's width of 3.4 is taken off, so the gap to the right edge equals the one
                // on the left.
                bar(cw - 3.4 - b);
            }
            // The two rails come after the bars and cover their ends.
            for (const double y : { 2.0, double(ch) - 8.0 })
                p.RoundRect(x0 + 2, y0 + y, cw - 4, 6, 2).FillStroke(Paint::Linear(0, y0 + y, 0, y0 + y + 6,
                                                                          { { 0, Shade(iron, 0.35) }, { 0.5, iron }, { 1, Shade(iron, -0.4) } }),
                    Rgb(30, 30, 38), 0.9);
            // The shadow behind, darker as the cage closes.
            const double a = (40 + (f * 120.0) / n) / 255.0;
            // The shadow goes one row lower in the same column. With 3 frames its middle has an
            // alpha of about 80 and then 120 out of 255, fading to about half that outwards.
            const double sy = y0 + ch;
            p.RoundRect(x0 + 6, sy + 10, cw - 12, ch - 16, 10)
                .Fill(Paint::Radial(x0 + cw / 2.0, sy + ch * 0.55, 4, x0 + cw / 2.0, sy + ch * 0.55, cw * 0.62,
                    { { 0, Rgb(30, 25, 30, int(a * 255)) }, { 1, Rgb(30, 25, 30, int(a * 120)) } }));
        }
    }
    return img;
}

Picture BagPicture(int count)
{
    Picture img(count * 60, 64);
    Painter p(img);
    const Colour cloth = Rgb(176, 136, 76);
    const Colour tie = Rgb(110, 70, 30);
    // How far the sack is squashed in each frame: positive is wider and lower, as when it lands,
    // negative taller and narrower.
    const int squash[10] = { 0, 0, 0, 6, 10, 4, -3, 2, 0, 0 };
    for (int f = 0; f < count; ++f) {
        const double x0 = f * 60 + 30;
        // Beyond ten frames the movement starts again from the first.
        const double sq = squash[f % 10];
        const double rx = 20 + sq / 2, ry = 18 - sq / 2;
        // The body's foot stays at y 60 whatever the squash, so the sack does not sink or float.
        // At rest it is 20 by 18 round y 42; squashed by 10 it is 25 by 13 round y 47, with the
        // neck 10 lower.
        const double cy = 64 - 4 - ry;
        const double neck = cy - ry + 1;
        p.Ellipse(x0, 61.5, rx * 0.9, 2.2).Fill(Paint::Radial(x0, 61.5, 0, x0, 61.5, rx, { { 0, Rgb(0, 0, 0, 80) }, { 1, Rgb(0, 0, 0, 0) } }));
        // The sack: a round body gathered at the neck, with folds running up to it.
        p.MoveTo(x0 - 5, neck).CurveTo(x0 - rx - 2, neck + ry * 0.4, x0 - rx - 1, cy + ry, x0, cy + ry)
            .CurveTo(x0 + rx + 1, cy + ry, x0 + rx + 2, neck + ry * 0.4, x0 + 5, neck).Close();
        p.FillStroke(Lit(x0 - 4, cy - 2, rx + 4, cloth), Rim(cloth), 1.2);
        // The folds are placed by the body's radii, so they spread and sink with it.
        for (const double d : { -0.5, 0.45 }) {
            p.MoveTo(x0 + d * 6, neck + 2).QuadTo(x0 + d * rx * 1.3, cy, x0 + d * rx * 0.9, cy + ry * 0.8);
            Fold(p, cloth, 1.0, 0.6);
        }
        // The gathered top, the cord.
        p.MoveTo(x0 - 4.5, neck + 1).LineTo(x0 - 7, neck - 6).LineTo(x0 - 2, neck - 4).LineTo(x0, neck - 7.5)
            .LineTo(x0 + 2.4, neck - 4).LineTo(x0 + 7, neck - 6).LineTo(x0 + 4.5, neck + 1).Close();
        p.FillStroke(Band(x0 - 7, x0 + 7, cloth), Rim(cloth), 1.0);
        // The cord is painted last over the neck and hides the join between the body and the
        // gathered top.
        p.Ellipse(x0, neck + 0.5, 6.5, 2.2).FillStroke(Band(x0 - 6.5, x0 + 6.5, tie), Rim(tie), 0.8);
        // The coin mark on the cloth.
        draw::Coin(p, x0 + 1, cy + 3, 6.5);
    }
    return img;
}

// --- the fairies ----------------------------------------------------------------------------

Picture FairyHead(Rgba hair)
{
    Picture img(20, 20);
    Painter p(img);
    Look l;
    l.skin = { 245, 210, 185, 255 };
    l.hair = hair;
    // DrawHead draws no dress; the flag only makes LongHair answer yes.
    l.dress = true; // long hair
    DrawHead(p, l, 10, 11.5, 6.8, false);
    // A little flower in the hair.
    for (int k = 0; k < 5; ++k) {
        // Five petals, 72 degrees apart, with the yellow middle put over them afterwards.
        const double a = k * 2 * kPi / 5;
        p.Circle(14 + 1.3 * std::cos(a), 4.6 + 1.3 * std::sin(a), 1.0).FillStroke(Rgb(255, 240, 250), Rgb(200, 120, 170), 0.4);
    }
    p.Circle(14, 4.6, 0.8).Fill(Rgb(250, 200, 60));
    return img;
}

Picture FairyBody(Rgba dressColour)
{
    Picture img(18, 24);
    Painter p(img);
    const Colour dress = C(dressColour);
    // A bodice and a skirt of petals.
    p.MoveTo(6.0, 1.4).LineTo(12.0, 1.4).LineTo(12.4, 8.0).CurveTo(15.6, 12, 17, 17, 16.8, 20.6)
        .CurveTo(15.4, 23.2, 13.6, 21.0, 12.8, 22.6).CurveTo(11.4, 23.6, 10.0, 21.8, 9.0, 22.8).CurveTo(8.0, 21.8, 6.6, 23.6, 5.2, 22.6)
        .CurveTo(4.4, 21.0, 2.6, 23.2, 1.2, 20.6).CurveTo(1.0, 17, 2.4, 12, 5.6, 8.0).Close();
    p.FillStroke(Band(1, 17, dress), Rim(dress), 0.9);
    for (const double x : { 5.6, 9.0, 12.4 }) {
        // The folds start close together at the waist and spread to their own x at the hem: the
        // left one goes from about 8 to 5.6, the middle one straight down at 9.
        p.MoveTo(9 + (x - 9) * 0.3, 9).QuadTo(9 + (x - 9) * 0.7, 15, x, 21.5);
        Fold(p, dress, 0.8, 0.6);
    }
    p.MoveTo(5.4, 8.2).QuadTo(9, 9.4, 12.6, 8.2);
    p.StrokeKeep(Rim(dress), 2.2);
    p.Stroke(Shade(dress, 0.4), 1.3);
    // The neckline is a fixed skin tone close to that of the fairies' heads and limbs; a change of
    // their skin has to be made in all three places.
    p.MoveTo(7.0, 1.2).QuadTo(9, 4.2, 11.0, 1.2).Close();
    p.FillStroke(Rgb(235, 195, 170), Rgb(150, 100, 80), 0.6);
    return img;
}

// An arm and a leg are the same narrow stroke, the joint at the top; only the end differs, a round
// hand or a slipper with its toe to the left.
Picture FairyLimb(bool arm)
{
    Picture img(6, 14);
    Painter p(img);
    const Colour skin = Rgb(245, 210, 185);
    p.MoveTo(3, 1.4).LineTo(3, 11.2);
    p.StrokeKeep(Rim(skin), 2.8);
    p.Stroke(Band(2, 4, skin), 1.8);
    if (arm) {
        p.Circle(3, 11.8, 1.5).FillStroke(Lit(3, 11.6, 1.5, skin), Rim(skin), 0.6);
    } else {
        const Colour slipper = Rgb(130, 85, 160);
        p.MoveTo(4.2, 10.2).LineTo(4.2, 13.0).LineTo(1.2, 13.0).QuadTo(0.2, 12.8, 0.6, 11.6).QuadTo(1.4, 10.6, 2.2, 10.2).Close();
        p.FillStroke(Lit(2, 11, 3, slipper), Rim(slipper), 0.6);
    }
    return img;
}

Picture WingSheet(const std::vector<Rgba>& dresses)
{
    // One row of three frames for each dress, in the order given, so a fairy's row is her index in
    // the list.
    Picture img(3 * 36, 28 * int(dresses.size()));
    Painter p(img);
    for (std::size_t row = 0; row < dresses.size(); ++row) {
        const Colour tint = Shade(C(dresses[row]), 0.55);
        for (int f = 0; f < 3; ++f) {
            const double x0 = f * 36 + 18, y0 = int(row) * 28;
            // The wings keep their length and grow thinner from frame to frame, as if turning edge
            // on. The upper pair's half height goes 6.6, 4.4, 2.2, the lower one's 4.45, 3.35,
            // 2.25.
            const double upper = 12 - f * 4, lower = 7 - f * 2;
            // Two pairs of veined wings either side of the body, the upper ones larger.
            for (int side = -1; side <= 1; side += 2) {
                // One wing, mirrored by the side's sign: the offset and the angle are both
                // multiplied by it, and the light's focus moves to the end near the body. The
                // state is saved for each wing, otherwise the shifts and turns would add up.
                auto wing = [&](double cx, double cy, double rx, double ry, double angle) {
                    auto keep = p.Saved();
                    p.Translate(x0 + side * cx, y0 + cy);
                    p.Rotate(side * angle);
                    p.Ellipse(0, 0, rx, ry).FillStroke(Paint::Radial(-side * rx * 0.6, 0, 1, 0, 0, rx * 1.3,
                                                           { { 0, WithAlpha(Rgb(255, 255, 255), 0.8) }, { 1, WithAlpha(tint, 0.6) } }),
                        WithAlpha(Shade(tint, -0.45), 0.85), 0.8);
                    p.MoveTo(-rx * 0.85, 0).QuadTo(0, -ry * 0.25, rx * 0.8, -ry * 0.1);
                    p.Stroke(WithAlpha(Shade(tint, -0.35), 0.6), 0.6);
                };
                // The lower limits of 2.0 and 1.6 keep a wing from vanishing. None of the three
                // frames reaches them; they would matter if more frames were added.
                wing(9.2, 9.5, 8.4, std::max(2.0, upper * 0.55), -0.3);
                wing(6.4, 17.5, 5.6, std::max(1.6, lower * 0.55 + 0.6), 0.55);
            }
        }
    }
    return img;
}

// --- the professor's monster ------------------------------------------------------------------

Picture MonsterBelly()
{
    Picture img(46, 34);
    Painter p(img);
    const Colour fur = Rgb(124, 84, 166);
    // Feet, a round furry body with tufts on top, a paler belly and spots.
    for (const double x : { 13.0, 33.0 })
        p.Ellipse(x, 30.5, 5.5, 2.8).FillStroke(Lit(x, 30, 5.5, Shade(fur, -0.15)), Rim(fur), 0.9);
    p.MoveTo(3, 18);
    // Walks the upper half of the body from the left over the top to the right in steps of 22.5
    // degrees: k 4 is the top at (23, 3), k 8 the right end at (44, 18).
    for (int k = 0; k <= 8; ++k) {
        const double a = kPi + k * kPi / 8;
        const double x = 23 + 21 * std::cos(a), y = 18 + 15 * std::sin(a);
        // The control point lies halfway between two steps and 2.5 further out than the body, so
        // each piece bulges into a tuft of fur.
        const double am = a - kPi / 16;
        p.QuadTo(23 + 23.5 * std::cos(am), 18 + 17.5 * std::sin(am), x, y);
    }
    // One smooth sweep from the right end under the belly and back to the left. The feet were
    // painted earlier, so their upper parts disappear behind it.
    p.CurveTo(44, 28, 36, 32.5, 23, 32.5).CurveTo(10, 32.5, 2, 28, 2, 18).Close();
    p.FillStroke(Lit(17, 12, 24, fur), Rim(fur), 1.1);
    p.Ellipse(26, 22, 12, 8).FillStroke(Lit(24, 20, 12, Rgb(176, 138, 206)), WithAlpha(Rim(fur), 0.6), 0.8);
    for (const auto& [x, y, r] : { std::tuple { 9.0, 14.0, 1.8 }, std::tuple { 14.0, 8.0, 1.4 }, std::tuple { 38.0, 12.0, 1.6 } })
        p.Circle(x, y, r).Fill(WithAlpha(Shade(fur, -0.3), 0.8));
    return img;
}

Picture MonsterJaw()
{
    Picture img(26, 10);
    Painter p(img);
    const Colour fur = Rgb(104, 64, 146);
    p.MoveTo(1, 1.2).LineTo(25, 1.2).CurveTo(25, 6, 20, 8.8, 13, 8.8).CurveTo(6, 8.8, 1, 6, 1, 1.2).Close();
    p.FillStroke(Lit(10, 3, 14, fur), Rim(fur), 0.9);
    p.MoveTo(3, 2.4).QuadTo(13, 6.6, 23, 2.4);
    p.Stroke(Rgb(150, 50, 70), 1.2);
    // Five teeth pointing down, 2.4 wide and 4.8 apart, so the gaps are as wide as the teeth.
    for (int t = 0; t < 5; ++t) {
        const double x = 3.6 + t * 4.8;
        p.MoveTo(x, 1.0).LineTo(x + 2.4, 1.0).LineTo(x + 1.2, 4.4).Close();
        p.FillStroke(Rgb(252, 250, 238), Rgb(120, 110, 100), 0.5);
    }
    return img;
}

Picture MonsterEye()
{
    Picture img(12, 12);
    Painter p(img);
    p.Circle(6, 6, 5).FillStroke(Lit(6, 6, 5, Rgb(252, 250, 240)), Rgb(70, 50, 90), 0.9);
    // The iris, the pupil and the glint are each painted on the one before, and all sit left of
    // the eyeball's middle, so the eye looks to the left.
    p.Circle(5, 6.2, 2.4).Fill(Lit(5, 6.2, 2.4, Rgb(120, 200, 90)));
    p.Circle(4.8, 6.3, 1.3).Fill(Rgb(15, 15, 20));
    p.Circle(4.2, 5.4, 0.6).Fill(Rgb(255, 255, 255));
    return img;
}

// --- the buyers' bubble digits, the hint finger, the hover ring ----------------------------------

Picture BubbleDigits()
{
    // Five cells of 32 x 32, one for each digit, and each of two halves 16 high.
    Picture img(160, 32);
    Painter p(img);
    // A glyph 6 x 12 at (x, y): '0'..'4' or '/'.
    auto glyph = [&p](char c, double x, double y) {
        {
            auto s = p.Saved();
            p.Translate(x, y);
            // The digits are laid out 10 high and stretched to 12.
            p.Scale(1, 1.2);
            switch (c) {
        case '0': p.Ellipse(3, 5, 2.2, 4); break;
        case '1': p.MoveTo(1.4, 2.6).LineTo(3.4, 1).LineTo(3.4, 9).MoveTo(1.4, 9).LineTo(5.2, 9); break;
        case '2': p.MoveTo(1, 3).CurveTo(1, 0.4, 5.2, 0.4, 5.1, 3).CurveTo(5, 5.2, 1, 7, 0.9, 9).LineTo(5.3, 9); break;
        case '3':
            p.MoveTo(1, 1.8).CurveTo(2.6, 0.4, 5.2, 1, 5, 3).CurveTo(4.8, 4.4, 3.6, 4.8, 2.4, 4.8);
            p.MoveTo(2.4, 4.8).CurveTo(4.2, 4.8, 5.3, 5.8, 5.2, 7).CurveTo(5, 9.4, 2, 9.6, 0.8, 8.2);
            break;
        case '4': p.MoveTo(4, 9.2).LineTo(4, 1).LineTo(0.8, 6.6).LineTo(5.6, 6.6); break;
        // Whatever is not one of the digits above comes out as a slash, so a 5 would need a case
        // of its own here as well as a wider sheet.
        default: p.MoveTo(5, 1).LineTo(1, 9); break;
        }
        } // the path stays; the stroke is drawn unscaled
        p.Stroke(Rgb(60, 40, 30), 1.8);
    };
    for (int d = 0; d < 5; ++d) {
        // The top row carries the tag the digits stand on (it is drawn first), and the cells
        // reserved; the bottom row "/" and the items wanted, beside them.
        p.RoundRect(d * 32 + 0.75, 0.75, 21.5, 14.5, 4).FillStroke(Paint::Linear(0, 0, 0, 16, { { 0, Rgb(255, 255, 255) }, { 1, Rgb(232, 236, 244) } }), kInk, 1.4);
        // For digit 3 the cell starts at 96: the tag and the upper digit stand at its left, with
        // the digit at 98.2, and below them come the slash at 105 and the second digit at 110.8.
        glyph(char('0' + d), d * 32 + 2.2, 2);
        glyph('/', d * 32 + 9.0, 16 + 2);
        glyph(char('0' + d), d * 32 + 14.8, 16 + 2);
    }
    return img;
}

Picture FingerSheet()
{
    Picture img(144, 40);
    Painter p(img);
    const Colour skin = Rgb(250, 214, 180);
    const Colour edge = Rgb(120, 76, 56);
    // How far the hand is lowered in each of six frames, down and back up. The last step of 2
    // leads into the first of 0, so the loop has no jerk. At the deepest, 8, the fingertip is near
    // y 38.7 of 40, so a greater drop would cut it off.
    const int drop[6] = { 0, 2, 5, 8, 5, 2 };
    for (int f = 0; f < 6; ++f) {
        const double x = f * 24, y = drop[f];
        // A cuff, the curled fingers, the pointing finger with its nail.
        p.RoundRect(x + 5.5, y + 0.6, 13, 4.2, 1.4).FillStroke(Band(x + 5.5, x + 18.5, Rgb(245, 245, 250)), Rgb(120, 120, 140), 0.9);
        p.MoveTo(x + 6, y + 4.4).LineTo(x + 18, y + 4.4).CurveTo(x + 19.6, y + 8, x + 19.6, y + 13, x + 17, y + 15.6)
            .LineTo(x + 7, y + 15.6).CurveTo(x + 4.6, y + 13, x + 4.6, y + 8, x + 6, y + 4.4).Close();
        p.FillStroke(Lit(x + 10, y + 8, 9, skin), edge, 1.0);
        for (const double k : { 14.4, 17.0 }) {
            p.MoveTo(x + k - 2.6, y + 14.8).QuadTo(x + k - 1.2, y + 12.8, x + k, y + 14.4);
            p.Stroke(WithAlpha(edge, 0.7), 0.7);
        }
        // The outstretched finger points down and is painted over the fist, so it seems to lie in
        // front of the curled ones.
        p.MoveTo(x + 9.4, y + 13).LineTo(x + 9.4, y + 28.6).CurveTo(x + 9.4, y + 31.4, x + 14.6, y + 31.4, x + 14.6, y + 28.6)
            .LineTo(x + 14.6, y + 13).Close();
        p.FillStroke(Band(x + 9.4, x + 14.6, skin), edge, 1.0);
        p.MoveTo(x + 9.8, y + 21).QuadTo(x + 12, y + 22, x + 14.2, y + 21);
        p.Stroke(WithAlpha(edge, 0.5), 0.6);
        p.RoundRect(x + 10.4, y + 26, 3.2, 3.6, 1.4).FillStroke(Rgb(255, 236, 224), WithAlpha(edge, 0.6), 0.5);
    }
    return img;
}

Picture Mark()
{
    Picture img(78, 45);
    Painter p(img);
    auto s = p.Saved();
    p.Translate(39, 22.5);
    // Squashes a circle of radius 38.5 into an ellipse 77 wide and 44 high, since 38.5 * 44 / 77 =
    // 22. That leaves half a pixel free at each edge of the picture.
    p.Scale(1, 44.0 / 77.0);
    // A ring made by the gradient alone: clear as far as 0.74 of the radius, strongest at 0.88,
    // clear again at the edge. The clear stops have nearly the same yellow as the bright one, so
    // no other tint appears in the fade.
    p.Circle(0, 0, 38.5).Fill(Paint::Radial(0, 0, 0, 0, 0, 38.5,
        { { 0.74, Rgb(255, 230, 120, 0) }, { 0.88, Rgb(255, 232, 128, 230) }, { 1, Rgb(255, 230, 120, 0) } }));
    return img;
}

// --- the HUD's portraits --------------------------------------------------------------------

void DrawBust(Painter& p, const Look& look, const Lengths& body)
{
    // Shoulders and a collar in the shirt's colour, then the head at one and a half times its
    // size, its chin on them.
    const Colour shirt = C(look.shirt);
    // The shoulders go down to y 58, past the edge of the plate and of the portrait. Cutting them
    // is left to the caller, and Portrait does it with its clip.
    p.MoveTo(8, 58).CurveTo(8, 46, 14, 43, 27, 43).CurveTo(40, 43, 46, 46, 46, 58).Close();
    p.FillStroke(Band(8, 46, shirt), Rim(shirt), 1.2);
    p.MoveTo(21, 43.4).QuadTo(27, 51, 33, 43.4).Close();
    p.FillStroke(Shade(C(look.skin), -0.12), Rim(C(look.skin)), 0.9);
    p.MoveTo(27, 49).LineTo(27, 58);
    Fold(p, shirt);
    // The size of HeadPicture's frame, one and a half times enlarged: 36 x 45 for an adult.
    const double w = 24 * 1.5, hh = (int(body.head) + 12) * 1.5;
    auto t = p.Saved();
    // The enlarged frame is centred on x 27 and ends at y 48. An adult's head then has its centre
    // at y 33 and its jaw near 47, over the collar that starts at 43.
    p.Translate(27 - w / 2, 48 - hh);
    p.Scale(1.5, 1.5);
    // The same radius and centre as in HeadPicture, so a portrait and the walking figure show the
    // same head; here the eyes are open.
    const double rad = int(body.head) / 2;
    DrawHead(p, look, 12, int(body.head) + 12 - rad - 1, rad, false);
}

Picture Portrait(const Look& look, const Lengths& body, Rgba plateColour)
{
    // The plate is centred on 27, not on the middle at 28, and with a radius of 26.4 it ends near
    // 53.4, so a strip at the right and the bottom stays clear.
    constexpr int kSize = 56;
    Picture img(kSize, kSize);
    Painter p(img);
    const Colour plate = C(plateColour);
    const Colour rim = Rgb(110, 78, 44);
    p.Circle(27, 27, 26.4).Fill(Lit(24, 22, 28, rim));
    p.Circle(27, 27, 26.4).Stroke(Rgb(60, 40, 22), 1.0);
    // The plate leaves 1.4 of the brown disc showing round it as the frame.
    p.Circle(27, 27, 25).Fill(Paint::Radial(22, 20, 2, 27, 27, 27, { { 0, Shade(plate, 0.3) }, { 1, Shade(plate, -0.12) } }));
    {
        // Only what lies on the plate shows.
        auto s = p.Saved();
        // The clip has the plate's own radius, so shoulders and tall hats never cover the frame.
        // It ends with the block, before the inner shadow is drawn.
        p.Circle(27, 27, 25).Clip();
        DrawBust(p, look, body);
    }
    // The plate's inner shadow.
    p.Circle(27, 27, 24.6).Stroke(Rgb(0, 0, 0, 50), 1.2);
    return img;
}

// --- the thought bubbles --------------------------------------------------------------------

Picture DreamBubbles()
{
    // Eight columns of 64 and five rows of 56, so 40 cells. Frames 0 to 37 are drawn, and the last
    // two cells stay blank.
    Picture img(512, 280);
    Painter p(img);
    const Colour red = Rgb(210, 35, 35);
    // A bubble; a buyer's wish has a lobe at its lower right, under the digits' tag.
    auto bubble = [&](int f, bool lobe = false) {
        // The frame number counts along the rows: frame 15 is column 7 of row 1, with its corner
        // at (448, 56). The bubble's middle, returned to the caller for placing the content, is
        // then (480, 78).
        const double x0 = (f % 8) * 64, y0 = (f / 8) * 56;
        const double cx = x0 + 32, cy = y0 + 22;
        const Paint white = Paint::Radial(cx - 8, cy - 8, 2, cx, cy, 30, { { 0, Rgb(255, 255, 255) }, { 1, Rgb(228, 234, 245) } });
        // The two small circles that lead from the bubble down to the one who thinks.
        p.Circle(x0 + 8, y0 + 52, 2.2).FillStroke(white, kInk, 1.0);
        p.Circle(x0 + 14, y0 + 46, 4).FillStroke(white, kInk, 1.2);
        // Laid twice because the stroke uses it up. The stroke comes first, then the fill covers
        // its inner half and the line between the bubble and the lobe, so one outline of 1.5 goes
        // round both. Filling first would leave a seam.
        auto shape = [&] {
            p.Ellipse(cx, cy, 27, 19.2);
            if (lobe)
                p.Ellipse(x0 + 50, y0 + 40, 12.5, 10.5);
        };
        shape();
        p.Stroke(kInk, 3.0);
        shape();
        p.Fill(white);
        return std::pair<double, double>(cx, cy);
    };
    // A cross in two strokes on one path, dark red under a brighter red. It is called after the
    // thing it strikes out, so that it lies on top.
    auto cross = [&](double cx, double cy, double r) {
        p.MoveTo(cx - r, cy - r).LineTo(cx + r, cy + r).MoveTo(cx + r, cy - r).LineTo(cx - r, cy + r);
        p.StrokeKeep(Rgb(110, 10, 10), 4.2);
        p.Stroke(red, 2.6);
    };
    // A buyer's wish stands left of the middle: the bubble's digits (reserved / wanted) are
    // drawn over its right part.
    static const int kBuyerWants[][2] = { { 0, 84 }, { 1, 85 }, { 2, 86 }, { 15, 87 }, { 3, 88 }, { 16, 89 },
        { 14, 92 }, { 18, 95 }, { 4, 98 }, { 19, 101 }, { 5, 104 }, { 13, 107 }, { 10, 110 }, { 11, 113 },
        { 21, 114 }, { 17, 115 }, { 12, 118 }, { 20, 119 }, { 9, 122 } };
    // Each pair is a frame and a goods code. The frames do not follow the codes' order, so a new
    // wish needs a free frame, not the next one in the row.
    for (const auto& want : kBuyerWants) {
        auto [cx, cy] = bubble(want[0], true);
        draw::Goods(p, want[1], cx - 6, cy, 26);
    }
    {
        auto [cx, cy] = bubble(6); // a buyer leaving in anger: a storm cloud with a flash
        const Colour cloud = Rgb(96, 100, 118);
        p.MoveTo(cx - 14, cy + 2).CurveTo(cx - 18, cy + 2, cx - 18, cy - 7, cx - 12, cy - 7).CurveTo(cx - 11, cy - 14, cx - 1, cy - 15, cx + 1, cy - 9)
            .CurveTo(cx + 5, cy - 14, cx + 14, cy - 11, cx + 12, cy - 5).CurveTo(cx + 18, cy - 5, cx + 18, cy + 2, cx + 13, cy + 2).Close();
        p.FillStroke(Lit(cx - 4, cy - 6, 16, cloud), Rim(cloud), 1.0);
        p.MoveTo(cx - 1, cy + 1).LineTo(cx - 5, cy + 9).LineTo(cx - 1, cy + 8).LineTo(cx - 3, cy + 15).LineTo(cx + 4, cy + 5)
            .LineTo(cx + 0.5, cy + 6).LineTo(cx + 3, cy + 1).Close();
        p.FillStroke(Rgb(255, 215, 50), Rgb(150, 90, 10), 0.8);
    }
    {
        auto [cx, cy] = bubble(7); // a full crate with a cross: no room left
        draw::Planks(p, cx - 12, cy - 10, 24, 20, Rgb(165, 115, 64), 6.7, false, 7);
        cross(cx, cy, 8);
    }
    {
        auto [cx, cy] = bubble(8); // a drop of water
        draw::Drop(p, cx, cy + 3, 8, Rgb(60, 130, 220));
    }
    struct Want {
        int frame;
        int a, b; // b 0 for one good
    };
    static const Want kWants[11] = {
        { 22, 87, 0 }, { 23, 85, 0 }, { 24, 84, 0 }, { 25, 88, 0 }, { 26, 110, 0 }, { 27, 86, 0 },
        { 28, 115, 104 }, { 29, 101, 95 }, { 30, 114, 95 }, { 31, 110, 118 }, { 32, 98, 113 },
    };
    for (const Want& w : kWants) {
        auto [cx, cy] = bubble(w.frame);
        // One good stands in the middle at size 26. A pair is drawn at size 20, set 11 to either
        // side, so 22 lies between their centres and they do not run into each other. These
        // bubbles carry no digits and have no lobe.
        if (w.b == 0) {
            draw::Goods(p, w.a, cx, cy, 26);
        } else {
            draw::Goods(p, w.a, cx - 11, cy, 20);
            draw::Goods(p, w.b, cx + 11, cy, 20);
        }
    }
    {
        auto [cx, cy] = bubble(33); // a question mark
        p.MoveTo(cx - 5.5, cy - 6).CurveTo(cx - 5.5, cy - 14, cx + 6.5, cy - 14, cx + 6, cy - 6.5)
            .CurveTo(cx + 5.6, cy - 2.5, cx + 0.5, cy - 2, cx + 0.5, cy + 4);
        // The same double stroke as on the hats, with the dot below outlined to match.
        p.StrokeKeep(kInk, 4.6);
        p.Stroke(Rgb(90, 70, 150), 2.8);
        p.Circle(cx + 0.5, cy + 10, 2.4).FillStroke(Rgb(90, 70, 150), kInk, 1.0);
    }
    {
        auto [cx, cy] = bubble(34); // the princess's idle heart
        const Colour heart = Rgb(222, 42, 84);
        p.MoveTo(cx, cy + 11).CurveTo(cx - 6, cy + 6, cx - 12, cy + 1, cx - 12, cy - 4).CurveTo(cx - 12, cy - 10, cx - 3, cy - 12, cx, cy - 5)
            .CurveTo(cx + 3, cy - 12, cx + 12, cy - 10, cx + 12, cy - 4).CurveTo(cx + 12, cy + 1, cx + 6, cy + 6, cx, cy + 11).Close();
        p.FillStroke(Lit(cx - 2, cy - 2, 13, heart), Rim(heart), 1.0);
        draw::ShineSpot(p, cx - 6, cy - 5, 2.6, 1.8);
    }
    // The refusals, crossed out: a rope (35), a rope ladder (36), a ladder with a rope (37).
    for (int f = 35; f <= 37; ++f) {
        auto [cx, cy] = bubble(f);
        const Colour rope = Rgb(176, 124, 62);
        const Colour wood = Rgb(140, 92, 50);
        if (f == 35) {
            draw::Rope(p, cx, cy - 14, cy + 14, 4, 6, rope);
        } else {
            // Three rungs, at -10, -3 and 4 from the middle. They come before the two side beams,
            // which cover their ends.
            for (double r = -10; r <= 10; r += 7)
                draw::Beam(p, cx - 7, cy + r, 14, 2.4, wood);
            draw::Beam(p, cx - 9.5, cy - 14, 3.2, 28, wood);
            draw::Beam(p, cx + 6.3, cy - 14, 3.2, 28, wood);
            // Only frame 37 has both; its rope is thinner than the one in frame 35 and hangs in
            // front of the rungs.
            if (f == 37)
                draw::Rope(p, cx, cy - 14, cy + 14, 2.6, 5, rope);
        }
        // Larger than the cross on the crate, 12 against 8, as a rope or a ladder fills the
        // bubble's height.
        cross(cx, cy, 12);
    }
    return img;
}

} // namespace chars
