// The production buildings' pictures: the stage atlases, their meshes and the house at rest
// (BuildingArt.h). Painted on the shared drawing layer (brick and plank walls, tiled roofs, lit
// windows, the goods on the sign); fixed formulas and number formats only, so every run draws
// the same pixels.
#include "BuildingArt.h"

#include "FieldShapes.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace buildings {

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;

constexpr double kPi = 3.14159265358979323846;

} // namespace

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

constexpr Rgba kStone { 150, 144, 134, 255 };

Colour C(Rgba c) { return Rgb(c.r, c.g, c.b, c.a); }

// In EntityType order: 26, 30, ... 66.
const Kind kKinds[11] = {
    { kKindNames[0].stem, kKindNames[0].product, { 232, 222, 196, 255 }, { 150, 70, 50, 255 }, Effect::Wheel, { 8, 7, 6 } },
    { kKindNames[1].stem, kKindNames[1].product, { 250, 214, 150, 255 }, { 60, 140, 70, 255 }, Effect::Stream, { 4, 4, 4 } },
    { kKindNames[2].stem, kKindNames[2].product, { 240, 200, 190, 255 }, { 180, 40, 40, 255 }, Effect::None, { 0, 0, 0 } },
    { kKindNames[3].stem, kKindNames[3].product, { 200, 170, 140, 255 }, { 90, 60, 40, 255 }, Effect::Working, { 3, 3, 3 } },
    { kKindNames[4].stem, kKindNames[4].product, { 250, 220, 235, 255 }, { 200, 90, 140, 255 }, Effect::None, { 0, 0, 0 } },
    { kKindNames[5].stem, kKindNames[5].product, { 236, 206, 160, 255 }, { 170, 100, 40, 255 }, Effect::Working, { 2, 2, 0 } },
    { kKindNames[6].stem, kKindNames[6].product, { 250, 240, 170, 255 }, { 200, 150, 30, 255 }, Effect::Working, { 7, 6, 7 } },
    { kKindNames[7].stem, kKindNames[7].product, { 220, 235, 200, 255 }, { 80, 130, 60, 255 }, Effect::None, { 0, 0, 0 } },
    { kKindNames[8].stem, kKindNames[8].product, { 245, 235, 215, 255 }, { 120, 110, 160, 255 }, Effect::None, { 0, 0, 0 } },
    { kKindNames[9].stem, kKindNames[9].product, { 210, 190, 160, 255 }, { 110, 80, 50, 255 }, Effect::None, { 0, 0, 0 } },
    { kKindNames[10].stem, kKindNames[10].product, { 250, 230, 160, 255 }, { 200, 60, 40, 255 }, Effect::None, { 0, 0, 0 } },
};

const Kind* FindKind(const char* stem)
{
    for (const Kind& kind : kKinds)
        if (std::string(kind.stem) == stem)
            return &kind;
    return nullptr;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Where the parts lie: the patch in the atlas and the place in the picture.
constexpr Box kBodySrc { 0, 0, 224, 120 };
constexpr Box kBodyDst { 73, 74, 297, 194 };
constexpr Box kRoofSrc { 224, 0, 480, 80 };
constexpr Box kRoofDst { 57, 24, 313, 104 };
constexpr int kDoorFrameW = 48;
constexpr Box kDoorSrc { 12, 120, 48, 176 };      // frame 0's closed door
constexpr Box kDoorDst { 253, 138, 289, 194 };    // in the right cell (249..313)
constexpr Box kBackSrc { 240, 120, 276, 176 };
constexpr Box kSignSrc { 276, 120, 340, 168 };
constexpr Box kSignDst { 84, 112, 148, 160 };
constexpr Box kChimneySrc { 340, 80, 364, 128 };
constexpr Box kChimneyDst { 230, 14, 254, 62 };
constexpr Box kWindowSrc { 364, 80, 404, 116 };
constexpr Box kWindowDst { 202, 100, 242, 136 };
constexpr Box kSmokeSrc { 404, 80, 436, 112 };
constexpr Box kPlantSrc { 436, 80, 484, 112 };
constexpr Box kPlantDst { 78, 166, 126, 198 };
// The sails turn by their texture coordinates about the patch's middle, so the patch has a clear
// margin wide enough for its turned corners (up to 72 / sqrt 2 from the middle).
constexpr Box kWheelSrc { 397, 135, 469, 207 };
constexpr Box kWheelClear { 382, 120, 484, 222 };
constexpr Box kWheelDst { 149, 26, 221, 98 };
// A column striped over the whole image height, so scrolled coordinates always find juice.
constexpr Box kStreamColumn { 496, 0, 512, 256 };
constexpr Box kStreamSrc { 498, 8, 510, 64 };
constexpr Box kStreamDst { 170, 120, 182, 176 };
constexpr Box kWorkSrc { 0, 180, 40, 228 };
constexpr Box kWorkDst { 156, 140, 196, 188 };

Box ToBody(const Box& dst) { return { dst.l - kBodyDst.l, dst.t - kBodyDst.t, dst.r - kBodyDst.l, dst.b - kBodyDst.t }; }

// ---------------------------------------------------------------------------------------------
// Painting helpers.

void Clear(Painter& p, const Box& b)
{
    auto keep = p.Saved();
    cairo_set_operator(p.Raw(), CAIRO_OPERATOR_CLEAR);
    p.Rect(b.l, b.t, b.W(), b.H()).Fill(Rgb(0, 0, 0));
}

// Grey and dimmed, alpha kept: the look of a building that has no worker.
void Desaturate(draw::Picture& img)
{
    draw::MapPixels(img, [](Colour c) {
        const double g = (c.r * 0.3 + c.g * 0.6 + c.b * 0.1) * 0.75 + 0.08;
        return Colour { g, g, g * 1.02, c.a };
    });
}

// ---------------------------------------------------------------------------------------------
// The parts of one stage. `lit` is the hired look; the other is painted empty and then greyed.

void PaintBody(Painter& p, const Kind& kind, int level, bool behindEffect)
{
    const Box b = kBodySrc;
    auto keep = p.Saved();
    p.ClipRect(b.l, b.t, b.W(), b.H());
    if (level == 0)
        draw::Planks(p, b.l, b.t, b.W(), b.H(), C(kind.wall), 10, true, 3);
    else
        draw::Bricks(p, b.l, b.t, b.W(), b.H(), C(kind.wall), 7, level);
    // Timber framing on the plain house, the stone base under every stage.
    if (level == 0)
        for (double x : { 2.0, 110.0, 216.0 })
            draw::Beam(p, b.l + x, b.t, 6, b.H() - 14, C(Shade(kWood, -10)));
    draw::Stones(p, b.l, b.b - 16, b.W(), 16, C(kStone), kind.product);
    if (level >= 1) // a trim band under the eaves
        draw::Beam(p, b.l, 34, b.W(), 6, draw::Shade(C(kind.roof), 0.25));
    if (level >= 2) // corner posts
        for (double x : { 2.0, double(b.W() - 9) })
            draw::Beam(p, b.l + x, b.t, 7, b.H() - 16, Rgb(214, 174, 64));
    // Light from the upper left across the whole wall.
    p.Rect(b.l, b.t, b.W(), b.H()).Fill(Paint::Linear(b.l, b.t, b.r, b.b, { { 0, Rgb(255, 255, 255, 30) }, { 1, Rgb(0, 0, 0, 60) } }));
    p.Rect(b.l + 1, b.t, b.W() - 2, b.H() - 1).Stroke(C(kInk), 2, draw::Join::Miter);
    // The doorway: a frame round a hole the interior shows through.
    const Box door = ToBody(kDoorDst);
    p.RoundRect(door.l - 4, door.t - 5, door.W() + 8, door.H() + 5, 3)
        .FillStroke(draw::BoxLight(door.l - 4, door.t - 5, door.W() + 8, door.H() + 5, C(Shade(kWood, -25))), C(kInk), 1.2);
    Clear(p, door);
    if (kind.effect == Effect::Stream) { // the juicer's spout and glass
        const Box s = ToBody(kStreamDst);
        p.RoundRect(s.l - 7, s.t - 7, s.W() + 14, 9, 2).FillStroke(draw::BoxLight(s.l - 7, s.t - 7, s.W() + 14, 9, Rgb(150, 152, 164)), C(kInk), 1);
        p.Polygon({ { s.l - 7.0, s.b - 2.0 }, { s.r + 7.0, s.b - 2.0 }, { s.r + 3.0, b.b - 1.0 }, { s.l - 3.0, b.b - 1.0 } });
        p.FillStroke(draw::BandLight(s.l - 7, s.r + 7, Rgb(226, 238, 244, 230)), Rgb(90, 110, 120), 1.2);
        p.Polygon({ { s.l - 5.5, s.b + 4.0 }, { s.r + 5.5, s.b + 4.0 }, { s.r + 2.5, b.b - 2.5 }, { s.l - 2.5, b.b - 2.5 } });
        p.Fill(draw::BandLight(s.l - 6, s.r + 6, Rgb(250, 146, 34)));
    }
    if (kind.effect == Effect::Working) {
        const Box w = ToBody(kWorkDst);
        p.RoundRect(w.l - 5, w.t - 5, w.W() + 10, w.H() + 10, 4).Shadow(1, 2, 2, Rgb(0, 0, 0, 80));
        p.FillStroke(draw::BoxLight(w.l - 5, w.t - 5, w.W() + 10, w.H() + 10, C(Shade(kStone, -30))), C(kInk), 1.2);
        if (behindEffect) // the working part stands behind the wall: an opening shows it
            Clear(p, w);
    }
}

void PaintRoof(Painter& p, const Kind& kind, int level)
{
    const Box b = kRoofSrc;
    auto keep = p.Saved();
    p.ClipRect(b.l, b.t, b.W(), b.H());
    const Colour c = draw::Shade(C(kind.roof), level * 0.06);
    // The eaves along the bottom row; the slopes rise 4 px in 3 across, as the mesh expects.
    draw::TiledRoof(p, b.l + 1, b.r - 1, b.b - 4, b.l + 60, b.r - 60, b.t + 4, c, kind.product + level);
    draw::Beam(p, b.l, b.b - 5, b.W(), 5, draw::Shade(c, -0.35));
    for (int k = 0; k <= level; ++k) { // one ridge knob per level
        const double x = b.l + 128 - 14 * level + 28 * k, y = b.t + 6;
        p.Circle(x, y, 4).FillStroke(draw::RoundLight(x, y, 4, Rgb(232, 200, 80)), Rgb(110, 80, 20), 1);
    }
}

// The interior behind the doorway; warm when someone works there.
void PaintBack(Painter& p, bool lit)
{
    const Box b = kBackSrc;
    const Colour c = lit ? Rgb(124, 72, 32) : Rgb(40, 36, 34);
    p.Rect(b.l, b.t, b.W(), b.H()).Fill(Paint::Linear(0, b.t, 0, b.b, { { 0, draw::Shade(c, -0.3) }, { 1, draw::Shade(c, 0.1) } }));
    if (lit) { // a lamp's glow in the room
        const double x = b.l + 18, y = b.t + 20;
        p.Circle(x, y, 16).Fill(Paint::Radial(x, y, 0, x, y, 16, { { 0, Rgb(255, 220, 130, 200) }, { 1, Rgb(255, 200, 100, 0) } }));
        p.Circle(x, y, 4).FillStroke(Rgb(255, 230, 150), Rgb(120, 70, 20), 0.8);
    }
}

// Frame k: the doorway with the door swung open by about 0, 35, 70, 95 and 110 degrees. It is
// hinged on the doorway's left edge and swings out towards the street, so the last frames show
// its back left of the hinge; the door sprite therefore starts 12 pixels left of the door.
void PaintDoorFrames(Painter& p, const Kind& kind, bool lit)
{
    static const int kPanelRight[5] = { 36, 29, 12, -3, -12 }; // the free edge, from the hinge
    const Colour wood = C(Shade(kWood, 10));
    for (int k = 0; k < 5; ++k) {
        const double x0 = kDoorStrip.l + k * kDoorFrameW;
        const double hinge = x0 + kDoorInset;
        const double y0 = kDoorStrip.t;
        auto keep = p.Saved();
        p.ClipRect(x0, y0, kDoorFrameW, kDoorStrip.H());
        if (k > 0) { // the open doorway
            const Colour in = lit ? Rgb(124, 72, 32) : Rgb(40, 36, 34);
            p.Rect(hinge, y0, 36, 56).Fill(Paint::Linear(0, y0, 0, y0 + 56, { { 0, draw::Shade(in, -0.3) }, { 1, in } }));
        }
        const double edge = hinge + kPanelRight[k];
        const double a = std::min(edge, hinge), b = std::max(edge, hinge) + 1;
        const bool back = edge < hinge;
        const Colour panel = back ? draw::Shade(wood, -0.3) : draw::Shade(wood, -0.06 * k);
        const double top = y0 + (k > 2 ? 1 : 0);
        {
            auto inner = p.Saved();
            p.Rect(a, top, b - a, y0 + 56 - top).Clip();
            draw::Planks(p, a, top, b - a, y0 + 56 - top, panel, std::max(3.0, (b - a) / 4), true, k);
        }
        p.Rect(a + 0.5, top + 0.5, b - a - 1, y0 + 56 - top - 1).Stroke(C(kInk), 1, draw::Join::Miter);
        if (edge > hinge + 8) { // the handle and a stripe in the kind's colour
            p.Rect(a + 2, y0 + 8, b - a - 3, 4).FillStroke(C(kind.roof), C(kInk), 0.6);
            p.Circle(edge - 5, y0 + 30, 2.2).FillStroke(draw::RoundLight(edge - 5, y0 + 30, 2.2, Rgb(232, 200, 80)), Rgb(90, 60, 20), 0.6);
        }
    }
}

void PaintSign(Painter& p, const Kind& kind, int level, bool lit)
{
    const Box b = kSignSrc;
    auto keep = p.Saved();
    p.ClipRect(b.l, b.t, b.W(), b.H());
    p.MoveTo(b.l + 32, b.t).LineTo(b.l + 32, b.t + 7).Stroke(C(kInk), 2.5); // the hook
    p.RoundRect(b.l + 2, b.t + 6, b.W() - 4, b.H() - 8, 4).Shadow(1, 1.5, 1.5, Rgb(0, 0, 0, 90));
    {
        auto inner = p.Saved();
        p.RoundRect(b.l + 2, b.t + 6, b.W() - 4, b.H() - 8, 4).Clip();
        draw::Planks(p, b.l + 2, b.t + 6, b.W() - 4, b.H() - 8, C(Shade(kWood, 30)), 7, false, kind.product);
    }
    p.RoundRect(b.l + 3, b.t + 7, b.W() - 6, b.H() - 10, 3.5).Stroke(C(kInk), 2);
    if (lit)
        draw::Goods(p, kind.product, b.l + 32, b.t + 24, 26);
    for (int k = 0; k <= level; ++k) { // one star per level
        const double cx = b.l + 24 + 8 * k, cy = b.b - 7;
        p.NewPath();
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 1.4 : 3.2, ang = -kPi / 2 + i * kPi / 5;
            if (i == 0)
                p.MoveTo(cx + r * std::cos(ang), cy + r * std::sin(ang));
            else
                p.LineTo(cx + r * std::cos(ang), cy + r * std::sin(ang));
        }
        p.Close().FillStroke(Rgb(252, 222, 64), Rgb(120, 80, 10), 0.6);
    }
}

void PaintSmallParts(Painter& p, const Kind& kind, int level, bool lit)
{
    {
        const Box c = kChimneySrc;
        auto keep = p.Saved();
        p.ClipRect(c.l, c.t, c.W(), c.H());
        draw::Bricks(p, c.l, c.t + 4, c.W(), c.H() - 4, Rgb(164, 82, 60), 5, 9);
        p.Rect(c.l + 0.5, c.t + 4.5, c.W() - 1, c.H() - 5).Stroke(C(kInk), 1, draw::Join::Miter);
        p.Rect(c.l, c.t, c.W(), 6).FillStroke(draw::BoxLight(c.l, c.t, c.W(), 6, Rgb(120, 110, 104)), C(kInk), 1);
    }
    {
        const Box w = kWindowSrc;
        auto keep = p.Saved();
        p.ClipRect(w.l, w.t, w.W(), w.H());
        draw::Window(p, w.l + 1, w.t + 1, w.W() - 2, w.H() - (level >= 1 ? 6 : 2), C(Shade(kWood, -20)), lit);
        if (level >= 1) { // a flower box
            p.Rect(w.l, w.b - 6, w.W(), 6).FillStroke(draw::BoxLight(w.l, w.b - 6, w.W(), 6, C(Shade(kind.roof, -10))), C(kInk), 1);
            for (int k = 0; k < 5; ++k)
                draw::Flower(p, w.l + 5 + k * 7.5, w.b - 7, 2.6, k % 2 ? Rgb(250, 110, 130) : Rgb(255, 240, 120));
        }
    }
    if (lit) { // a puff of smoke
        const Box s = kSmokeSrc;
        for (const auto& [x, y, r] : { std::tuple { 12.0, 19.0, 9.0 }, std::tuple { 20.0, 12.0, 9.0 }, std::tuple { 10.0, 10.0, 6.0 } })
            p.Circle(s.l + x, s.t + y, r).Fill(Paint::Radial(s.l + x - 3, s.t + y - 3, 1, s.l + x, s.t + y, r,
                { { 0, Rgb(246, 246, 250, 230) }, { 0.7, Rgb(214, 214, 222, 200) }, { 1, Rgb(200, 200, 210, 0) } }));
    }
    const Box pl = kPlantSrc;
    auto keep = p.Saved();
    p.ClipRect(pl.l, pl.t, pl.W(), pl.H());
    draw::Bush(p, pl.l + 24, pl.t + 31, 21, 11, Rgb(64, 144, 62), kind.product);
    const Colour flower = level == 0 ? Rgb(250, 250, 250) : (level == 1 ? Rgb(240, 90, 120) : Rgb(250, 200, 40));
    for (int k = 0; k < 3 + 2 * level; ++k)
        draw::Flower(p, pl.l + 8 + (k * 37) % 32, pl.t + 12 + (k * 13) % 12, 3, flower);
}

void PaintWheel(Painter& p, int level)
{
    Clear(p, kWheelClear);
    const double cx = (kWheelSrc.l + kWheelSrc.r) / 2.0;
    const double cy = (kWheelSrc.t + kWheelSrc.b) / 2.0;
    const Colour cloth = level == 2 ? Rgb(250, 240, 200) : Rgb(236, 226, 204);
    // Four sails: a spar and a cloth on a lattice beside it, with a red edge.
    for (int s = 0; s < 4; ++s) {
        auto keep = p.Saved();
        p.Translate(cx, cy);
        p.Rotate(s * kPi / 2);
        p.Rect(8, -13, 27, 11).Shadow(1, 1.5, 1.5, Rgb(0, 0, 0, 70));
        p.FillStroke(Paint::Linear(0, -13, 0, -2, { { 0, draw::Shade(cloth, 0.1) }, { 1, draw::Shade(cloth, -0.18) } }), Rgb(100, 80, 60), 0.9);
        for (double x = 13.5; x < 35; x += 5.4)
            p.MoveTo(x, -13).LineTo(x, -2).Stroke(Rgb(150, 120, 90, 170), 0.7);
        p.MoveTo(8, -7.5).LineTo(35, -7.5).Stroke(Rgb(150, 120, 90, 170), 0.7);
        p.Rect(8, -14.5, 27, 2.5).FillStroke(Rgb(196, 70, 56), Rgb(110, 30, 24), 0.6);
        p.Rect(3, -1.8, 32, 3.6).FillStroke(draw::BoxLight(3, -1.8, 32, 3.6, Rgb(124, 86, 52)), C(kInk), 0.8);
    }
    p.Circle(cx, cy, 5).FillStroke(draw::RoundLight(cx, cy, 5, Rgb(124, 84, 44)), C(kInk), 1);
}

void PaintStream(Painter& p, bool lit)
{
    auto keep = p.Saved();
    p.ClipRect(kStreamSrc.l, kStreamColumn.t, kStreamSrc.r - kStreamSrc.l, kStreamColumn.H());
    const Colour c = lit ? Rgb(250, 142, 32, 235) : Rgb(200, 200, 200, 120);
    p.Rect(kStreamSrc.l, kStreamColumn.t, kStreamSrc.r - kStreamSrc.l, kStreamColumn.H())
        .Fill(draw::BandLight(kStreamSrc.l, kStreamSrc.r, c));
    // Bright streaks that repeat every 12 rows, so the scrolled stream joins itself.
    for (int y = kStreamColumn.t; y < kStreamColumn.b; y += 12)
        p.MoveTo(kStreamSrc.l + 4, y + 2).LineTo(kStreamSrc.l + 4, y + 7).Stroke(Rgb(255, 230, 170, lit ? 200 : 90), 1.6);
}

// Frame 0 at rest, frames 1..3 at work.
void PaintWorking(Painter& p, const Kind& kind)
{
    for (int f = 0; f < 4; ++f) {
        const double x0 = kWorkStrip.l + 40 * f;
        const double y0 = kWorkStrip.t;
        auto keep = p.Saved();
        p.ClipRect(x0, y0, 40, 48);
        if (kind.product == 115) { // the roaster: a drum over a flame
            p.RoundRect(x0 + 4, y0 + 34, 32, 14, 2).FillStroke(draw::BoxLight(x0 + 4, y0 + 34, 32, 14, Rgb(76, 66, 60)), C(kInk), 1);
            if (f > 0) {
                const double tip = y0 + 26 - 3 * f;
                p.MoveTo(x0 + 10, y0 + 40).QuadTo(x0 + 12, tip + 6, x0 + 20, tip).QuadTo(x0 + 28, tip + 6, x0 + 30, y0 + 40).Close();
                p.Fill(Paint::Linear(0, tip, 0, y0 + 40, { { 0, Rgb(255, 236, 120) }, { 1, Rgb(240, 110 + 30 * f, 30) } }));
            }
            p.Ellipse(x0 + 20, y0 + 18, 16, 12).FillStroke(draw::RoundLight(x0 + 20, y0 + 18, 16, Rgb(156, 156, 168)), C(kInk), 1.2);
            for (int k = 0; k < 3; ++k) // rivets that turn with the drum
                p.Circle(x0 + 20 + ((k * 10 + f * 4) % 24) - 12, y0 + 18, 2).Fill(C(kInk));
        } else if (kind.product == 104) { // the bakery: the oven's mouth
            p.RoundRect(x0 + 1, y0 + 1, 38, 46, 14).FillStroke(Paint::Radial(x0 + 20, y0 + 40, 2, x0 + 20, y0 + 30, 30,
                { { 0, f == 0 ? Rgb(90, 40, 20) : Rgb(140, 60, 20) }, { 1, Rgb(30, 18, 14) } }), C(kInk), 1.5);
            if (f == 0) {
                for (int k = 0; k < 4; ++k)
                    p.Circle(x0 + 8 + 8 * k, y0 + 42, 3).Fill(Paint::Radial(x0 + 8 + 8 * k, y0 + 42, 0, x0 + 8 + 8 * k, y0 + 42, 3,
                        { { 0, Rgb(250, 120, 40) }, { 1, Rgb(150, 50, 20) } }));
            } else {
                for (int k = 0; k < 3; ++k) {
                    const double hgt = 14 + ((k + f) % 3) * 8, bx = x0 + 10 + 10 * k;
                    p.MoveTo(bx - 6, y0 + 46).QuadTo(bx - 5, y0 + 46 - hgt * 0.6, bx, y0 + 46 - hgt).QuadTo(bx + 5, y0 + 46 - hgt * 0.6, bx + 6, y0 + 46).Close();
                    p.Fill(Paint::Linear(0, y0 + 46 - hgt, 0, y0 + 46, { { 0, Rgb(255, 240, 140) }, { 1, Rgb(250, 140 + 25 * f, 40) } }));
                }
            }
        } else { // the oil press: a plate coming down on seeds, oil running out
            p.Rect(x0 + 4, y0 + 40, 32, 8).FillStroke(draw::BoxLight(x0 + 4, y0 + 40, 32, 8, Rgb(116, 94, 72)), C(kInk), 1);
            const double plate = y0 + 6 + 7 * f;
            p.Rect(x0 + 18, y0, 4, plate - y0).Fill(draw::BandLight(x0 + 18, x0 + 22, Rgb(100, 100, 112)));
            p.RoundRect(x0 + 6, plate, 28, 6, 1.5).FillStroke(draw::BoxLight(x0 + 6, plate, 28, 6, Rgb(150, 150, 160)), C(kInk), 1);
            for (int k = 0; k < 8; ++k) // the seeds
                p.Ellipse(x0 + 10 + k * 3, y0 + 37, 1.6, 2.4).FillStroke(Rgb(120, 80, 36), Rgb(60, 36, 16), 0.4);
            if (f > 0)
                p.RoundRect(x0 + 35, y0 + 38, 3, 2 * f + 1, 1.5).Fill(Rgb(250, 212, 44));
        }
    }
}

} // namespace

draw::Picture StageImage(const Kind& kind, int level, bool lit)
{
    draw::Picture img(512, 256);
    {
        Painter p(img);
        const bool behind = kind.effect == Effect::Working && kind.effectIndex[level] == 0;
        PaintBody(p, kind, level, behind);
        PaintRoof(p, kind, level);
        PaintDoorFrames(p, kind, lit);
        PaintBack(p, lit);
        PaintSign(p, kind, level, lit);
        PaintSmallParts(p, kind, level, lit);
        if (kind.effect == Effect::Wheel)
            PaintWheel(p, level);
        if (kind.effect == Effect::Stream)
            PaintStream(p, lit);
        if (kind.effect == Effect::Working)
            PaintWorking(p, kind);
    }
    if (!lit)
        Desaturate(img);
    return img;
}

namespace {

// Copies a patch of src over dst at (x, y).
void Blit(Painter& dst, double x, double y, const draw::Picture& src, const Box& from)
{
    auto keep = dst.Saved();
    dst.ClipRect(x, y, from.W(), from.H());
    dst.DrawPicture(src, x - from.l, y - from.t);
}

// The construction atlas: the whole first-stage house (grey, no worker yet) at 0..256 x 0..176,
// the builders' frame at 256..512 x 0..176 and a dust cloud at 0..128 x 176..256.
constexpr Box kUpHouseSrc { 0, 0, 256, 176 };
constexpr Box kUpFrameSrc { 256, 0, 512, 176 };
constexpr Box kUpDustSrc { 0, 176, 128, 256 };
constexpr Box kUpDst { 57, 18, 313, 194 };

} // namespace

draw::Picture ConstructionImage(const Kind& kind)
{
    const draw::Picture stage = StageImage(kind, 0, false);
    draw::Picture img(512, 256);
    Painter p(img);
    const int ox = kUpHouseSrc.l - kUpDst.l, oy = kUpHouseSrc.t - kUpDst.t; // picture to atlas
    Blit(p, kBodyDst.l + ox, kBodyDst.t + oy, stage, kBodySrc);
    Blit(p, kRoofDst.l + ox, kRoofDst.t + oy, stage, kRoofSrc);
    Blit(p, kDoorDst.l + ox, kDoorDst.t + oy, stage, kDoorSrc);
    Blit(p, kSignDst.l + ox, kSignDst.t + oy, stage, kSignSrc);
    Blit(p, kWindowDst.l + ox, kWindowDst.t + oy, stage, kWindowSrc);
    Blit(p, kChimneyDst.l + ox, kChimneyDst.t + oy, stage, kChimneySrc);
    // The builders' frame: poles and planks with cross braces.
    const Box s = kUpFrameSrc;
    const Colour pole = Rgb(184, 134, 74);
    {
        auto keep = p.Saved();
        p.ClipRect(s.l, s.t, s.W(), s.H());
        for (int k = 0; k < 4; ++k) {
            const double y = s.t + 30 + k * 40;
            for (int q = 0; q < 4; ++q) // braces
                p.MoveTo(s.l + 12 + q * 58, y + 6).LineTo(s.l + 12 + q * 58 + 46, y + 46).Stroke(draw::Shade(pole, -0.3), 3);
        }
        for (int k = 0; k < 5; ++k)
            draw::Beam(p, s.l + 6 + k * 58, s.t + 10, 6, s.H() - 10, pole);
        for (int k = 0; k < 4; ++k)
            draw::Planks(p, s.l, s.t + 30 + k * 40, s.W(), 6, draw::Shade(pole, -0.15), 6, false, k);
    }
    // The dust: overlapping soft puffs.
    const Box d = kUpDustSrc;
    auto keep = p.Saved();
    p.ClipRect(d.l, d.t, d.W(), d.H());
    for (int k = 0; k < 6; ++k) {
        const double x = d.l + 16 + k * 19, y = d.t + 50 - (k % 2) * 12, r = 18 - (k % 3) * 3;
        p.Circle(x, y, r).Fill(Paint::Radial(x - r * 0.3, y - r * 0.3, 1, x, y, r,
            { { 0, Rgb(224, 210, 184, 220) }, { 0.7, Rgb(200, 184, 158, 190) }, { 1, Rgb(190, 172, 146, 0) } }));
    }
    return img;
}

// ---------------------------------------------------------------------------------------------
// Meshes. Key frames list every vertex row by row in picture coordinates.

namespace {

// The vertices of a grid over a box, each moved by `warp` (column, row, x, y).
template <class Warp>
Frame Grid(float t, const Box& dst, int cols, int rows, Warp warp)
{
    Frame f { t, {} };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            float x = float(dst.l) + float(dst.W()) * float(c) / float(cols - 1);
            float y = float(dst.t) + float(dst.H()) * float(r) / float(rows - 1);
            warp(c, r, x, y);
            f.xy.push_back(x);
            f.xy.push_back(y);
        }
    return f;
}

Frame Rest(float t, const Box& dst, int cols = 2, int rows = 2)
{
    return Grid(t, dst, cols, rows, [](int, int, float&, float&) {});
}

// A part that keeps still: two equal frames, so its animation ends at once.
MeshDef Still(const std::string& name, const Box& src, const Box& dst, float period)
{
    return { name, 2, 2, src, { Rest(0, dst), Rest(period, dst) } };
}

// Rides on the roof: lifted by `lift` halfway through the period.
MeshDef Lifted(const std::string& name, const Box& src, const Box& dst, float period, float lift)
{
    auto up = [lift](int, int, float&, float& y) { y -= lift; };
    return { name, 2, 2, src, { Rest(0, dst), Grid(period / 2, dst, 2, 2, up), Rest(period, dst) } };
}

} // namespace

std::vector<MeshDef> StageMeshes(const Kind& kind, int level, float period)
{
    std::vector<MeshDef> list;
    list.push_back(Still("Back", kBackSrc, kDoorDst, period));
    // The walls breathe while the house works: the top rises and the middle bulges.
    {
        MeshDef body { "Body", 3, 3, kBodySrc, {} };
        body.frames.push_back(Rest(0, kBodyDst, 3, 3));
        body.frames.push_back(Grid(period / 2, kBodyDst, 3, 3, [](int c, int r, float& x, float& y) {
            if (r == 0)
                y -= 5;
            if (r == 1) {
                y -= 2;
                x += float(c - 1) * 3;
            }
        }));
        body.frames.push_back(Rest(period, kBodyDst, 3, 3));
        list.push_back(body);
    }
    list.push_back(Lifted("Roof", kRoofSrc, kRoofDst, period, 5));
    list.push_back(Still("Door", kDoorSrc, kDoorDst, period));
    {
        MeshDef sign { "Sign", 2, 2, kSignSrc, {} };
        auto swing = [](float dx) {
            return [dx](int, int r, float& x, float&) {
                if (r == 1)
                    x += dx;
            };
        };
        sign.frames.push_back(Rest(0, kSignDst));
        sign.frames.push_back(Grid(period / 4, kSignDst, 2, 2, swing(3)));
        sign.frames.push_back(Grid(period * 3 / 4, kSignDst, 2, 2, swing(-3)));
        sign.frames.push_back(Rest(period, kSignDst));
        list.push_back(sign);
    }
    list.push_back(Lifted("Chimney", kChimneySrc, kChimneyDst, period, 5));
    {
        // A puff that grows as it rises and is a point at both ends, so a house at rest shows none.
        MeshDef smoke { "Smoke", 2, 2, kSmokeSrc, {} };
        smoke.frames.push_back(Rest(0, { 242, 12, 242, 12 }));
        smoke.frames.push_back(Rest(period / 4, { 234, -6, 250, 10 }));
        smoke.frames.push_back(Rest(period * 3 / 4, { 236, -40, 268, -8 }));
        smoke.frames.push_back(Rest(period, { 262, -50, 262, -50 }));
        list.push_back(smoke);
    }
    list.push_back(Still("Window", kWindowSrc, kWindowDst, period));
    {
        MeshDef plant { "Plant", 2, 2, kPlantSrc, {} };
        plant.frames.push_back(Rest(0, kPlantDst));
        plant.frames.push_back(Grid(period / 2, kPlantDst, 2, 2, [](int, int r, float& x, float&) {
            if (r == 0)
                x += 2;
        }));
        plant.frames.push_back(Rest(period, kPlantDst));
        list.push_back(plant);
    }
    MeshDef effect;
    switch (kind.effect) {
    case Effect::Wheel:
        effect = Still("Sails", kWheelSrc, kWheelDst, period);
        break;
    case Effect::Stream:
        effect = Still("Juice", kStreamSrc, kStreamDst, period);
        break;
    case Effect::Working:
        effect = Still("Working", kWorkSrc, kWorkDst, period);
        break;
    case Effect::None:
        return list;
    }
    list.insert(list.begin() + kind.effectIndex[level], effect);
    return list;
}

std::vector<MeshDef> ConstructionMeshes()
{
    std::vector<MeshDef> list;
    // The house grows out of the ground, overshoots a little and settles.
    MeshDef house { "House", 2, 2, kUpHouseSrc, {} };
    auto height = [](float top) {
        return [top](int, int r, float&, float& y) {
            if (r == 0)
                y = top;
        };
    };
    house.frames.push_back(Grid(0, kUpDst, 2, 2, height(194)));
    house.frames.push_back(Grid(0.3f, kUpDst, 2, 2, height(190)));
    house.frames.push_back(Grid(2.0f, kUpDst, 2, 2, height(10)));
    house.frames.push_back(Grid(2.2f, kUpDst, 2, 2, height(24)));
    house.frames.push_back(Rest(2.4f, kUpDst));
    list.push_back(house);
    // The builders' frame stands while the house grows, then folds down into the ground.
    MeshDef poles { "Poles", 2, 2, kUpFrameSrc, {} };
    poles.frames.push_back(Rest(0, kUpDst));
    poles.frames.push_back(Rest(1.9f, kUpDst));
    poles.frames.push_back(Grid(2.4f, kUpDst, 2, 2, height(194)));
    list.push_back(poles);
    MeshDef dust { "Dust", 2, 2, kUpDustSrc, {} };
    dust.frames.push_back(Rest(0, { 185, 194, 185, 194 }));
    dust.frames.push_back(Rest(0.3f, { 85, 150, 285, 200 }));
    dust.frames.push_back(Rest(2.0f, { 45, 130, 325, 204 }));
    dust.frames.push_back(Rest(2.4f, { 185, 200, 185, 200 }));
    list.push_back(dust);
    return list;
}

float StagePeriod(int level) { return 1.6f - 0.2f * float(level); }

draw::Picture HouseAtRest(const Kind& kind, int level, bool lit)
{
    const draw::Picture atlas = StageImage(kind, level, lit);
    draw::Picture img(kPictureW, kPictureH);
    Painter p(img);
    // Each part's patch at the place of its first key frame, in the meshes' drawing order; a
    // part that rests as a point (the smoke) shows nothing.
    for (const MeshDef& mesh : StageMeshes(kind, level, StagePeriod(level))) {
        const std::vector<float>& xy = mesh.frames.front().xy;
        const float x0 = xy.front(), y0 = xy[1], x1 = xy[xy.size() - 2], y1 = xy.back();
        if (x1 <= x0 || y1 <= y0)
            continue;
        auto keep = p.Saved();
        p.ClipRect(x0, y0, x1 - x0, y1 - y0);
        p.Translate(x0, y0);
        p.Scale((x1 - x0) / mesh.src.W(), (y1 - y0) / mesh.src.H());
        p.DrawPicture(atlas, -mesh.src.l, -mesh.src.t);
    }
    return img;
}

} // namespace buildings
