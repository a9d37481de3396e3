#pragma once
// A trophy cup on a wooden plinth, drawn in a 128 x 160 box from (0, 0): the bowl with two
// handles, a knot and a stem, a stepped metal foot and the plinth with a plaque. The metal is
// lit from the upper left: a bright streak down the bowl's left, a dark right edge, outlines a
// shade darker than each part. The level result window's cups and the badge of gold cups use it.
#include "Draw.h"
#include "Shapes.h"

namespace windowart {

// Metal shaded across x0..x1: dark at both edges, a bright streak a third of the way in.
inline draw::Paint MetalAcross(double x0, double x1, draw::Colour metal)
{
    return draw::Paint::Linear(x0, 0, x1, 0,
        { { 0, draw::Shade(metal, -0.45) }, { 0.18, draw::Shade(metal, 0.1) }, { 0.3, draw::Shade(metal, 0.6) },
          { 0.38, draw::Shade(metal, 0.15) }, { 0.7, draw::Shade(metal, -0.15) }, { 1, draw::Shade(metal, -0.5) } });
}

inline void Trophy(draw::Painter& p, draw::Colour metal)
{
    using draw::Rgb;
    const draw::Colour rim = draw::Shade(metal, -0.6);
    // The handles: rings behind the bowl, a dark outline under the metal.
    for (int side : { -1, 1 }) {
        const double cx = 64 + side * 44;
        p.MoveTo(64 + side * 34, 26).CurveTo(cx + side * 20, 18, cx + side * 22, 52, 64 + side * 30, 66);
        p.Stroke(rim, 11);
        p.MoveTo(64 + side * 34, 26).CurveTo(cx + side * 20, 18, cx + side * 22, 52, 64 + side * 30, 66);
        p.Stroke(MetalAcross(cx - 14, cx + 14, metal), 7);
    }
    // The bowl, with a soft shadow on the panel.
    p.MoveTo(20, 16).LineTo(108, 16).CurveTo(108, 62, 90, 86, 64, 90).CurveTo(38, 86, 20, 62, 20, 16).Close();
    p.Shadow(2, 3, 4, Rgb(0, 0, 0, 90));
    p.FillStroke(MetalAcross(20, 108, metal), rim, 2);
    // Its mouth: the inside in shade, a bright lip.
    p.Ellipse(64, 16, 44, 7).FillStroke(draw::Paint::Linear(0, 9, 0, 23,
        { { 0, draw::Shade(metal, -0.6) }, { 1, draw::Shade(metal, -0.2) } }), rim, 1.5);
    p.Ellipse(64, 16, 44, 7).Stroke(draw::WithAlpha(draw::Shade(metal, 0.7), 0.8), 1);
    // A band round the bowl and the light on it.
    p.MoveTo(26, 40).CurveTo(50, 47, 78, 47, 102, 40).Stroke(draw::Shade(metal, -0.35), 2.5);
    p.MoveTo(34, 24).CurveTo(33, 48, 40, 66, 52, 80).Stroke(draw::WithAlpha(Rgb(255, 255, 255), 0.55), 3);
    draw::ShineSpot(p, 40, 30, 6, 9);
    // The knot and the stem.
    p.Ellipse(64, 94, 11, 6).FillStroke(MetalAcross(53, 75, metal), rim, 1.5);
    p.MoveTo(58, 98).CurveTo(60, 106, 60, 112, 54, 118).LineTo(74, 118).CurveTo(68, 112, 68, 106, 70, 98).Close();
    p.FillStroke(MetalAcross(54, 74, metal), rim, 1.5);
    // The foot in two steps.
    p.RoundRect(42, 117, 44, 8, 3).FillStroke(MetalAcross(42, 86, metal), rim, 1.5);
    p.RoundRect(34, 124, 60, 8, 3).FillStroke(MetalAcross(34, 94, draw::Shade(metal, -0.1)), rim, 1.5);
    // The plinth of dark wood with a plaque in the metal.
    const draw::Colour wood = Rgb(110, 66, 36);
    p.RoundRect(26, 132, 76, 24, 3).Shadow(1.5, 2, 3, Rgb(0, 0, 0, 90));
    p.RoundRect(26, 132, 76, 24, 3).FillStroke(draw::BoxLight(26, 132, 76, 24, wood), draw::Rim(wood), 1.5);
    p.MoveTo(28, 134.5).LineTo(100, 134.5).Stroke(draw::WithAlpha(draw::Shade(wood, 0.5), 0.7), 1);
    p.RoundRect(44, 138, 40, 12, 2).FillStroke(MetalAcross(44, 84, metal), rim, 1);
    for (double y : { 142.0, 146.0 })
        p.MoveTo(50, y).LineTo(78, y).Stroke(draw::WithAlpha(rim, 0.6), 1);
}

} // namespace windowart
