// Writes the production buildings' data into the folder given on the command line. For each of
// the eleven kinds (file stem in lower case):
//  - <stem>1.building .. <stem>3.building: the three upgrade stages, animated mesh groups drawn
//    with <stem><n>_0.png (worker hired: lit) or <stem><n>_1.png (no worker: grey and empty);
//  - <stem>_up.building and <stem>_up.png: the construction after buying;
//  - <stem>.lua: the hit extents, each stage's back index, door offsets and door frames, and for
//    the roaster, the bakery and the oil press the frames of their working part.
// and the pictures the shared files of media/ name: buybuilding.png (the site's board and the
// products on it), s_table01.png / s_table02.png (the "hire a worker" boards),
// building_tasks.png (the order buttons' pictures) and panelworker.png (the worker tab's sale bar, its frame and background, the hire icons).
//
// A house stands over four cells with its door in the right cell. Its picture is 370 pixels
// wide with the origin 249 left of and 174 above the building's position, so it mirrors about
// its middle onto the same four cells. Every stage image is an atlas of 512 x 256: each moving
// part has its own patch, and the meshes place the patches. Painted on the shared drawing layer
// (brick and plank walls, tiled roofs, lit windows, the goods on the sign); fixed formulas and
// number formats only, so every run writes the same bytes.
#include "Draw.h"
#include "FieldShapes.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return Rgba { clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a };
}

constexpr Rgba kInk { 50, 34, 20, 255 };
constexpr Rgba kWood { 150, 100, 56, 255 };
constexpr Rgba kStone { 150, 144, 134, 255 };

enum class Effect { None, Wheel, Stream, Working };

struct Kind {
    const char* stem;   // lower case file stem
    int product;        // goods code shown on the sign
    Rgba wall;
    Rgba roof;
    Effect effect;
    int effectIndex[3]; // mesh index of the effect part per stage
};

// In EntityType order: 26, 30, ... 66.
const Kind kKinds[11] = {
    { "mill", 98, { 232, 222, 196, 255 }, { 150, 70, 50, 255 }, Effect::Wheel, { 8, 7, 6 } },
    { "juicer", 89, { 250, 214, 150, 255 }, { 60, 140, 70, 255 }, Effect::Stream, { 4, 4, 4 } },
    { "tomatob", 92, { 240, 200, 190, 255 }, { 180, 40, 40, 255 }, Effect::None, { 0, 0, 0 } },
    { "roaster", 115, { 200, 170, 140, 255 }, { 90, 60, 40, 255 }, Effect::Working, { 3, 3, 3 } },
    { "confectionery", 122, { 250, 220, 235, 255 }, { 200, 90, 140, 255 }, Effect::None, { 0, 0, 0 } },
    { "bakery", 104, { 236, 206, 160, 255 }, { 170, 100, 40, 255 }, Effect::Working, { 2, 2, 0 } },
    { "oilb", 95, { 250, 240, 170, 255 }, { 200, 150, 30, 255 }, Effect::Working, { 7, 6, 7 } },
    { "sandwichb", 119, { 220, 235, 200, 255 }, { 80, 130, 60, 255 }, Effect::None, { 0, 0, 0 } },
    { "doughb", 110, { 245, 235, 215, 255 }, { 120, 110, 160, 255 }, Effect::None, { 0, 0, 0 } },
    { "packing", 101, { 210, 190, 160, 255 }, { 110, 80, 50, 255 }, Effect::None, { 0, 0, 0 } },
    { "friedpotatoesb", 107, { 250, 230, 160, 255 }, { 200, 60, 40, 255 }, Effect::None, { 0, 0, 0 } },
};

// ---------------------------------------------------------------------------------------------
// Where the parts lie: the patch in the atlas and the place in the picture (left, top, right,
// bottom; right and bottom exclusive).
struct Box {
    int l, t, r, b;
    int W() const { return r - l; }
    int H() const { return b - t; }
};

constexpr Box kBodySrc { 0, 0, 224, 120 };
constexpr Box kBodyDst { 73, 74, 297, 194 };
constexpr Box kRoofSrc { 224, 0, 480, 80 };
constexpr Box kRoofDst { 57, 24, 313, 104 };
constexpr Box kDoorStrip { 0, 120, 240, 176 };  // five frames of 48 x 56
constexpr int kDoorFrameW = 48;
constexpr int kDoorInset = 12;                   // the doorway starts 12 pixels into a frame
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
constexpr Box kWorkStrip { 0, 180, 160, 228 };    // four frames of 40 x 48
constexpr Box kWorkSrc { 0, 180, 40, 228 };
constexpr Box kWorkDst { 156, 140, 196, 188 };

Box ToBody(const Box& dst) { return { dst.l - kBodyDst.l, dst.t - kBodyDst.t, dst.r - kBodyDst.l, dst.b - kBodyDst.t }; }

// ---------------------------------------------------------------------------------------------
// Painting helpers.

Colour C(Rgba c) { return Rgb(c.r, c.g, c.b, c.a); }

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

struct Frame {
    float t;
    std::vector<float> xy;
};

struct MeshDef {
    std::string name;
    int cols = 2, rows = 2;
    Box src;
    std::vector<Frame> frames;
};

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

// The stage's meshes in drawing order; the effect part goes in at its kind's index.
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

// ---------------------------------------------------------------------------------------------
// Writing.

std::string Num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string BoxText(const Box& b)
{
    return "{ " + std::to_string(b.l) + ", " + std::to_string(b.t) + ", " + std::to_string(b.r) + ", "
        + std::to_string(b.b) + " }";
}

std::string MeshGroup(const std::string& comment, const std::vector<MeshDef>& meshes, const std::string& image0,
    const std::string& image1)
{
    std::string out = "-- " + comment + "\n";
    out += "-- Written by make_buildings; the same build always writes the same text.\n";
    out += "MeshList = {";
    for (std::size_t i = 0; i < meshes.size(); ++i)
        out += std::string(i ? ", " : " ") + "\"" + meshes[i].name + "\"";
    out += " }\n";
    out += "ImageList = { \"" + image0 + "\", \"" + image1 + "\" }\n";
    for (const MeshDef& m : meshes) {
        out += "\n" + m.name + " = {\n";
        out += "  Image = \"" + image0 + "\",\n";
        out += "  NumsCell = { " + std::to_string(m.cols) + ", " + std::to_string(m.rows) + " },\n";
        out += "  MeshSize = { " + std::to_string(m.src.W()) + ", " + std::to_string(m.src.H()) + " },\n";
        out += "  SrcRect = " + BoxText(m.src) + ",\n";
        out += "  Animation = { FramesList = {\n";
        for (const Frame& f : m.frames) {
            out += "    { " + Num(f.t);
            for (std::size_t k = 0; k < f.xy.size(); k += 2)
                out += ", " + Num(f.xy[k]) + "," + Num(f.xy[k + 1]);
            out += " },\n";
        }
        out += "  } },\n}\n";
    }
    return out;
}

std::string KindScript(const Kind& kind, const std::vector<std::vector<MeshDef>>& stages)
{
    std::string out = "-- The " + std::string(kind.stem) + " building: hit extents, and per stage n the meshes behind the\n";
    out += "-- worker (BackIndex n), the door sprite's x offset per door frame (DoorOff n) and the door's\n";
    out += "-- five frames (Door n: closed to open), cut from the stage's own picture.\n";
    out += "-- Written by make_buildings; the same build always writes the same text.\n";
    // Left 176 and right 48 of the position: the same four cells whether mirrored or not.
    out += "OffHRect = { 176, 150, 48, 20 }\n";
    for (int n = 1; n <= 3; ++n) {
        const std::string image = std::string(kind.stem) + std::to_string(n) + "_0.png";
        std::size_t back = 0;
        while (back < stages[n - 1].size() && stages[n - 1][back].name != "Body")
            ++back;
        const std::string off = std::to_string(-kDoorInset);
        out += "\nBackIndex" + std::to_string(n) + " = " + std::to_string(back) + "\n";
        out += "DoorOff" + std::to_string(n) + " = { " + off + ", " + off + ", " + off + ", " + off + ", " + off + " }\n";
        out += "Door" + std::to_string(n) + " = { Image = \"" + image + "\", SrcRect = " + BoxText(kDoorStrip)
            + ",\n  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 } }\n";
        if (kind.effect == Effect::Working)
            out += "-- Frame 0 at rest, 1 to 3 while the house works.\nWorking" + std::to_string(n) + " = { Image = \""
                + image + "\", SrcRect = " + BoxText(kWorkStrip)
                + ",\n  Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4, Speed = 0, Loop = 0 } }\n";
    }
    return out;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return draw::WriteFile(path, text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// The shared pictures.

// A small board of planks with a dark rim.
void Board(Painter& p, double x, double y, double w, double h, Colour wood, int seed)
{
    p.RoundRect(x, y, w, h, 4).Shadow(2, 3, 3, Rgb(0, 0, 0, 90));
    {
        auto keep = p.Saved();
        p.RoundRect(x, y, w, h, 4).Clip();
        draw::Planks(p, x, y, w, h, wood, 9, false, seed);
    }
    p.RoundRect(x + 1, y + 1, w - 2, h - 2, 3.5).Stroke(C(kInk), 2.5);
}

// Twelve frames of 180 x 144 in a 4 x 3 sheet: 0 the site's board on two posts, 1..11 the
// product of each kind (product index order) in the frame's top-left 56 x 40, which the
// building draws 60, 20 into the board.
draw::Picture BuyBoard()
{
    draw::Picture img(720, 432);
    Painter p(img);
    {
        auto keep = p.Saved();
        p.ClipRect(0, 0, 180, 144);
        for (double x : { 64.0, 118.0 })
            draw::Post(p, x, 144, 8, 60, C(Shade(kWood, -20)));
        Board(p, 50, 10, 90, 82, C(Shade(kWood, 25)), 1);
        // Where the price goes: the game writes it in white, so the plate is dark walnut.
        p.RoundRect(66, 60, 62, 24, 3).FillStroke(Rgb(64, 40, 22), C(kInk), 1);
        p.RoundRect(67.5, 61.5, 59, 21, 2).Stroke(Rgb(150, 108, 64), 1);
    }
    static const int kProducts[11] = { 98, 89, 92, 115, 122, 104, 95, 119, 110, 101, 107 };
    for (int k = 0; k < 11; ++k) {
        const int f = k + 1;
        const int x0 = (f % 4) * 180, y0 = (f / 4) * 144;
        draw::Goods(p, kProducts[k], x0 + 32, y0 + 20, 34);
    }
    return img;
}

// A face under a cap (the boy) or between wings (the fairy), on a body, centred on cx.
void Helper(Painter& p, double cx, double cy, double r, bool fairy)
{
    const Colour face = Rgb(245, 205, 170);
    if (fairy)
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(cx + side * r * 1.3, cy + r * 0.2, r * 1.2, r * 1.7)
                .FillStroke(Paint::Radial(cx + side * r, cy, 1, cx + side * r * 1.3, cy, r * 1.7, { { 0, Rgb(235, 245, 255, 230) }, { 1, Rgb(170, 205, 245, 200) } }),
                    Rgb(90, 120, 170), 0.8);
    const Colour shirt = fairy ? Rgb(200, 110, 200) : Rgb(60, 110, 200);
    p.RoundRect(cx - r * 0.6, cy + r * 0.9, r * 1.2, r * 1.8, r * 0.4).FillStroke(draw::BandLight(cx - r * 0.6, cx + r * 0.6, shirt), draw::Rim(shirt), 1);
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, face), Rgb(120, 80, 60), 1);
    for (int side = -1; side <= 1; side += 2)
        p.Circle(cx + side * r * 0.35, cy - r * 0.05, r * 0.12).Fill(Rgb(40, 30, 30));
    p.MoveTo(cx - r * 0.3, cy + r * 0.4).QuadTo(cx, cy + r * 0.6, cx + r * 0.3, cy + r * 0.4).Stroke(Rgb(150, 70, 60), std::max(0.8, r * 0.1));
    if (!fairy) {
        p.MoveTo(cx - r * 1.05, cy - r * 0.25).QuadTo(cx, cy - r * 1.6, cx + r * 1.05, cy - r * 0.25).Close();
        p.FillStroke(draw::RoundLight(cx - r * 0.3, cy - r, r, Rgb(60, 110, 200)), Rgb(30, 50, 100), 1);
        p.Ellipse(cx + r * 0.7, cy - r * 0.3, r * 0.6, r * 0.18).FillStroke(Rgb(50, 90, 170), Rgb(30, 50, 100), 0.8);
    } else {
        p.MoveTo(cx - r * 0.9, cy - r * 0.3).QuadTo(cx, cy - r * 1.5, cx + r * 0.9, cy - r * 0.3).QuadTo(cx, cy - r * 0.8, cx - r * 0.9, cy - r * 0.3).Close();
        p.FillStroke(Rgb(240, 200, 90), Rgb(140, 100, 30), 0.8);
    }
}

// A green plus in a round badge.
void Plus(Painter& p, double cx, double cy, double r)
{
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, Rgb(60, 170, 60)), Rgb(20, 80, 20), 1.2);
    p.MoveTo(cx - r * 0.55, cy).LineTo(cx + r * 0.55, cy).MoveTo(cx, cy - r * 0.55).LineTo(cx, cy + r * 0.55).Stroke(Rgb(255, 255, 255), r * 0.3);
}

// The "hire a worker" board: a small sign on a post with a boy's cap or a fairy's wings, and a
// plus; 96 x 96.
draw::Picture WorkerBoard(bool fairy)
{
    draw::Picture img(96, 96);
    Painter p(img);
    draw::Post(p, 44, 92, 8, 44, C(Shade(kWood, -20)));
    Board(p, 8, 4, 80, 48, C(Shade(kWood, 30)), fairy ? 2 : 3);
    Helper(p, 36, 22, 8, fairy);
    Plus(p, 70, 28, 9);
    return img;
}

// The order buttons' pictures, 34 frames of 32 x 30 in one row: 0 a padlock, 1 + 3k + n the
// product of the kind whose buttons start at frame 1 + 3k with n + 1 marks (an order of variant n
// gives n + 1 products). Kinds in the order of their button frame bases.
draw::Picture TaskPictures()
{
    draw::Picture img(34 * 32, 30);
    Painter p(img);
    draw::Padlock(p, 16, 15, 26);
    static const int kByBase[11] = { 98, 89, 92, 115, 122, 104, 95, 119, 110, 101, 107 };
    for (int k = 0; k < 11; ++k)
        for (int n = 0; n < 3; ++n) {
            const int x0 = (1 + 3 * k + n) * 32;
            auto keep = p.Saved();
            p.ClipRect(x0, 0, 32, 30);
            draw::Goods(p, kByBase[k], x0 + 16, 11, 21);
            draw::OrderMarks(p, x0 + 16, 24, n + 1, 5, C(kInk));
        }
    return img;
}

// The worker tab's sheet, 512 x 512: the hire icons (0 blank, 1 boy, 2 fairy; 40 x 32 each) at
// the top, the cancel button's four looks (128 x 40) at 0..128 x 40..200, the bar panel's
// background at 0..340 x 300..380, its border at 0..340 x 400..456, and the sale bar itself at
// 15..310 x 465..504, which the worker tab cuts from its right end as the sale proceeds.
draw::Picture WorkerSheet()
{
    draw::Picture img(512, 512);
    Painter p(img);
    {
        auto keep = p.Saved();
        p.ClipRect(40, 0, 40, 32);
        Helper(p, 60, 12, 7, false);
    }
    {
        auto keep = p.Saved();
        p.ClipRect(80, 0, 40, 32);
        Helper(p, 100, 12, 7, true);
    }
    static const Colour kLooks[4] = { Rgb(176, 62, 52), Rgb(204, 84, 62), Rgb(144, 42, 32), Rgb(122, 112, 102) };
    for (int k = 0; k < 4; ++k) {
        const double y0 = 40 + 40 * k;
        p.RoundRect(1, y0 + 1, 126, 38, 6).FillStroke(Paint::Linear(0, y0, 0, y0 + 40, { { 0, draw::Shade(kLooks[k], 0.15) }, { 0.5, kLooks[k] },
                                                                                        { 1, draw::Shade(kLooks[k], -0.2) } }), C(kInk), 2);
        p.MoveTo(9, y0 + 12).LineTo(25, y0 + 28).MoveTo(25, y0 + 12).LineTo(9, y0 + 28).Stroke(Rgb(60, 20, 10, 160), 5); // a cross
        p.MoveTo(9, y0 + 12).LineTo(25, y0 + 28).MoveTo(25, y0 + 12).LineTo(9, y0 + 28).Stroke(Rgb(255, 255, 255), 3);
    }
    p.RoundRect(1.5, 301.5, 337, 77, 6).FillStroke(Paint::Linear(0, 300, 0, 380, { { 0, Rgb(86, 62, 44, 235) }, { 1, Rgb(60, 42, 30, 235) } }),
        Rgb(200, 160, 100), 3);
    p.RoundRect(2, 402, 336, 52, 6).Stroke(Rgb(222, 192, 124), 4);
    p.RoundRect(4.5, 404.5, 331, 47, 5).Stroke(C(kInk), 1);
    p.RoundRect(15, 465, 295, 39, 8).Fill(Paint::Linear(15, 0, 310, 0, { { 0, Rgb(240, 150, 40) }, { 1, Rgb(240, 240, 40) } }));
    p.RoundRect(19, 467, 287, 10, 5).Fill(Rgb(255, 240, 180, 170));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_buildings OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    auto png = [&](const std::string& name, const draw::Picture& image) {
        if (!image.WritePng(dir + "/" + name)) {
            std::fprintf(stderr, "make_buildings: cannot write %s\n", name.c_str());
            ok = false;
        }
    };
    auto text = [&](const std::string& name, const std::string& body) {
        if (!WriteText(dir + "/" + name, body)) {
            std::fprintf(stderr, "make_buildings: cannot write %s\n", name.c_str());
            ok = false;
        }
    };
    for (const Kind& kind : kKinds) {
        const std::string stem = kind.stem;
        std::vector<std::vector<MeshDef>> stages;
        for (int level = 0; level < 3; ++level) {
            const std::string n = std::to_string(level + 1);
            png(stem + n + "_0.png", StageImage(kind, level, true));
            png(stem + n + "_1.png", StageImage(kind, level, false));
            // The working beat: faster and livelier at the higher levels.
            const float period = 1.6f - 0.2f * float(level);
            stages.push_back(StageMeshes(kind, level, period));
            text(stem + n + ".building",
                MeshGroup("Stage " + n + " of the " + stem + " building; image 0 with a worker, image 1 without.",
                    stages.back(), stem + n + "_0.png", stem + n + "_1.png"));
        }
        png(stem + "_up.png", ConstructionImage(kind));
        // A site has no worker yet, so both looks are the one picture.
        text(stem + "_up.building",
            MeshGroup("The " + stem + " building going up after it is bought.", ConstructionMeshes(), stem + "_up.png",
                stem + "_up.png"));
        text(stem + ".lua", KindScript(kind, stages));
    }
    png("buybuilding.png", BuyBoard());
    png("s_table01.png", WorkerBoard(false));
    png("s_table02.png", WorkerBoard(true));
    png("building_tasks.png", TaskPictures());
    png("panelworker.png", WorkerSheet());
    return ok ? 0 : 1;
}
