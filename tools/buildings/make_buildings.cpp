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
// part has its own patch, and the meshes place the patches. Integer arithmetic and fixed
// number formats only, so every run writes the same bytes.
#include "Canvas.h"
#include "GoodsArt.h"

#include <cstdio>
#include <string>
#include <vector>

using canvas::Image;
using canvas::Rgba;

namespace {

Rgba Shade(Rgba c, int d) { return canvas::GoodsShade(c, d); }

constexpr Rgba kInk { 50, 34, 20, 255 };
constexpr Rgba kWood { 150, 100, 56, 255 };
constexpr Rgba kStone { 150, 144, 134, 255 };
constexpr Rgba kNone {};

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

void Planks(Image& img, const Box& b, Rgba wood, int seam)
{
    for (int y = b.t; y < b.b; ++y)
        for (int x = b.l; x < b.r; ++x) {
            const bool line = (y - b.t) % seam == 0;
            const int grain = ((x * 7 + y * 13) % 9) - 4;
            img.Set(x, y, line ? Shade(wood, -40) : Shade(wood, grain));
        }
}

void Bricks(Image& img, const Box& b, Rgba c)
{
    for (int y = b.t; y < b.b; ++y)
        for (int x = b.l; x < b.r; ++x) {
            const int row = (y - b.t) / 6;
            const bool joint = (y - b.t) % 6 == 0 || (x - b.l + (row % 2) * 6) % 12 == 0;
            img.Set(x, y, joint ? Shade(c, -50) : Shade(c, ((x + y) % 5) - 2));
        }
}

void Clear(Image& img, const Box& b) { img.Fill(b.l, b.t, b.r, b.b, kNone); }

// Grey and dimmed, alpha kept: the look of a building that has no worker.
void Desaturate(Image& img)
{
    for (Rgba& p : img.pixels) {
        const int g = (p.r * 3 + p.g * 6 + p.b) / 10 * 3 / 4 + 20;
        p.r = p.g = p.b = std::uint8_t(g > 255 ? 255 : g);
    }
}

// ---------------------------------------------------------------------------------------------
// The parts of one stage. `lit` is the hired look; the other is painted empty and then greyed.

void PaintBody(Image& img, const Kind& kind, int level, bool behindEffect)
{
    const Box b = kBodySrc;
    if (level == 0)
        Planks(img, b, kind.wall, 8);
    else
        Bricks(img, b, kind.wall);
    // The stone base and the outline.
    Bricks(img, { b.l, b.b - 14, b.r, b.b }, kStone);
    img.Outline(b.l, b.t, b.r, b.b, 2, kInk);
    if (level >= 1) // a trim band under the eaves
        img.Fill(b.l + 2, 36, b.r - 2, 40, Shade(kind.roof, 30));
    if (level >= 2) { // corner posts
        img.Fill(b.l + 2, b.t + 2, b.l + 8, b.b - 14, Rgba { 210, 170, 60, 255 });
        img.Fill(b.r - 8, b.t + 2, b.r - 2, b.b - 14, Rgba { 210, 170, 60, 255 });
    }
    // The doorway: a frame round a hole the interior shows through.
    const Box door = ToBody(kDoorDst);
    img.Fill(door.l - 3, door.t - 3, door.r + 3, door.b, Shade(kWood, -30));
    Clear(img, door);
    if (kind.effect == Effect::Stream) { // the juicer's spout and glass
        const Box s = ToBody(kStreamDst);
        img.Fill(s.l - 6, s.t - 6, s.r + 6, s.t + 2, Rgba { 120, 120, 130, 255 });
        canvas::FillTrapezoid(img, s.b - 2, s.l - 6, s.r + 6, b.b - 1, s.l - 2, s.r + 2, Rgba { 225, 235, 240, 255 });
        canvas::FillTrapezoid(img, s.b + 4, s.l - 5, s.r + 5, b.b - 2, s.l - 1, s.r + 1, Rgba { 250, 140, 30, 255 });
    }
    if (kind.effect == Effect::Working) {
        const Box w = ToBody(kWorkDst);
        img.Fill(w.l - 4, w.t - 4, w.r + 4, w.b + 4, Shade(kStone, -30));
        img.Outline(w.l - 4, w.t - 4, w.r + 4, w.b + 4, 1, kInk);
        if (behindEffect) // the working part stands behind the wall: an opening shows it
            Clear(img, w);
    }
}

void PaintRoof(Image& img, const Kind& kind, int level)
{
    const Box b = kRoofSrc;
    const Rgba c = Shade(kind.roof, level * 12);
    for (int y = b.t; y < b.b; ++y) {
        const int inset = (b.b - 1 - y) * 3 / 4;
        for (int x = b.l + inset; x < b.r - inset; ++x) {
            const int tile = ((x - b.l) / 12 + (y - b.t) / 8) % 2;
            img.Set(x, y, (y - b.t) % 8 == 0 ? Shade(c, -45) : Shade(c, tile ? -12 : 6));
        }
        img.Set(b.l + inset, y, kInk);
        img.Set(b.r - inset - 1, y, kInk);
    }
    img.Fill(b.l, b.b - 3, b.r, b.b, Shade(c, -60));
    for (int k = 0; k <= level; ++k) // one ridge knob per level
        img.Disc(b.l + 128 - 14 * level + 28 * k, b.t + 6, 4, Rgba { 230, 200, 80, 255 });
}

// The interior behind the doorway; warm when someone works there.
void PaintBack(Image& img, bool lit)
{
    const Box b = kBackSrc;
    const Rgba c = lit ? Rgba { 120, 70, 30, 255 } : Rgba { 40, 36, 34, 255 };
    for (int y = b.t; y < b.b; ++y)
        img.Fill(b.l, y, b.r, y + 1, Shade(c, (y - b.t) / 4 - 10));
    if (lit)
        img.Disc(b.l + 18, b.t + 20, 5, Rgba { 250, 210, 120, 255 });
}

// Frame k: the doorway with the door swung open by about 0, 35, 70, 95 and 110 degrees. It is
// hinged on the doorway's left edge and swings out towards the street, so the last frames show
// its back left of the hinge; the door sprite therefore starts 12 pixels left of the door.
void PaintDoorFrames(Image& img, const Kind& kind, bool lit)
{
    static const int kPanelRight[5] = { 36, 29, 12, -3, -12 }; // the free edge, from the hinge
    const Rgba wood = Shade(kWood, 10);
    for (int k = 0; k < 5; ++k) {
        const int x0 = kDoorStrip.l + k * kDoorFrameW;
        const int hinge = x0 + kDoorInset;
        const int y0 = kDoorStrip.t;
        if (k > 0) { // the open doorway
            const Rgba in = lit ? Rgba { 120, 70, 30, 255 } : Rgba { 40, 36, 34, 255 };
            img.Fill(hinge, y0, hinge + 36, y0 + 56, in);
        }
        const int edge = hinge + kPanelRight[k];
        const int a = edge < hinge ? edge : hinge;
        const int b = edge < hinge ? hinge : edge;
        const Rgba panel = edge < hinge ? Shade(wood, -35) : Shade(wood, -8 * k);
        img.Fill(a, y0 + (k > 2 ? 1 : 0), b + 1, y0 + 56, panel);
        img.Outline(a, y0, b + 1, y0 + 56, 1, kInk);
        if (edge > hinge + 8) { // the handle and a stripe in the kind's colour
            img.Disc(edge - 5, y0 + 30, 2, Rgba { 230, 200, 80, 255 });
            img.Fill(a + 2, y0 + 8, b - 1, y0 + 12, kind.roof);
        }
    }
}

void PaintSign(Image& img, const Kind& kind, int level, bool lit)
{
    const Box b = kSignSrc;
    img.Fill(b.l + 30, b.t, b.l + 34, b.t + 6, kInk); // the hook
    Planks(img, { b.l + 2, b.t + 6, b.r - 2, b.b - 2 }, Shade(kWood, 30), 7);
    img.Outline(b.l + 2, b.t + 6, b.r - 2, b.b - 2, 2, kInk);
    if (lit)
        canvas::DrawGoods(img, b.l + 32, b.t + 24, 13, kind.product);
    for (int k = 0; k <= level; ++k) // one star per level
        img.Disc(b.l + 24 + 8 * k, b.b - 7, 2, Rgba { 250, 220, 60, 255 });
}

void PaintSmallParts(Image& img, const Kind& kind, int level, bool lit)
{
    Bricks(img, kChimneySrc, Rgba { 160, 80, 60, 255 });
    img.Outline(kChimneySrc.l, kChimneySrc.t, kChimneySrc.r, kChimneySrc.b, 1, kInk);
    const Box w = kWindowSrc;
    img.Fill(w.l, w.t, w.r, w.b, Shade(kWood, -20));
    img.Fill(w.l + 3, w.t + 3, w.r - 3, w.b - 3, lit ? Rgba { 250, 220, 130, 255 } : Rgba { 60, 70, 90, 255 });
    img.Fill(w.l + 19, w.t + 3, w.l + 21, w.b - 3, Shade(kWood, -20));
    img.Fill(w.l + 3, w.t + 17, w.r - 3, w.t + 19, Shade(kWood, -20));
    if (level >= 1) // a flower box
        img.Fill(w.l, w.b - 5, w.r, w.b, Shade(kind.roof, -10));
    if (lit) { // a puff of smoke
        const Box s = kSmokeSrc;
        img.Disc(s.l + 12, s.t + 18, 9, Rgba { 220, 220, 225, 200 });
        img.Disc(s.l + 20, s.t + 12, 9, Rgba { 235, 235, 240, 200 });
    }
    const Box p = kPlantSrc;
    canvas::FillEllipse(img, p.l + 24, p.t + 20, 22, 11, Rgba { 60, 140, 60, 255 });
    canvas::FillEllipse(img, p.l + 16, p.t + 16, 10, 7, Rgba { 80, 165, 70, 255 });
    const Rgba flower = level == 0 ? Rgba { 250, 250, 250, 255 } : (level == 1 ? Rgba { 240, 90, 120, 255 } : Rgba { 250, 200, 40, 255 });
    for (int k = 0; k < 3 + 2 * level; ++k)
        img.Disc(p.l + 8 + (k * 37) % 32, p.t + 12 + (k * 13) % 12, 2, flower);
}

void PaintWheel(Image& img, int level)
{
    Clear(img, kWheelClear);
    const int cx = (kWheelSrc.l + kWheelSrc.r) / 2;
    const int cy = (kWheelSrc.t + kWheelSrc.b) / 2;
    const Rgba cloth = level == 2 ? Rgba { 250, 240, 200, 255 } : Rgba { 235, 225, 205, 255 };
    // Four sails along the axes: a spar and a cloth beside it.
    for (int d = 4; d <= 33; ++d) {
        for (int w = -1; w <= 1; ++w) {
            img.Set(cx + d, cy + w, kInk);
            img.Set(cx - d, cy + w, kInk);
            img.Set(cx + w, cy + d, kInk);
            img.Set(cx + w, cy - d, kInk);
        }
        if (d >= 10)
            for (int w = 2; w <= 9; ++w) {
                img.Set(cx + d, cy - w, cloth);
                img.Set(cx - d, cy + w, cloth);
                img.Set(cx + w, cy + d, cloth);
                img.Set(cx - w, cy - d, cloth);
            }
    }
    img.Disc(cx, cy, 5, Rgba { 120, 80, 40, 255 });
}

void PaintStream(Image& img, bool lit)
{
    for (int y = kStreamColumn.t; y < kStreamColumn.b; ++y)
        for (int x = kStreamSrc.l; x < kStreamSrc.r; ++x) {
            const bool stripe = (y / 6 + (x - kStreamSrc.l) / 4) % 2 == 0;
            const Rgba c = lit ? Rgba { 250, 140, 30, 230 } : Rgba { 200, 200, 200, 120 };
            img.Set(x, y, stripe ? Shade(c, 25) : c);
        }
}

// Frame 0 at rest, frames 1..3 at work.
void PaintWorking(Image& img, const Kind& kind)
{
    for (int f = 0; f < 4; ++f) {
        const int x0 = kWorkStrip.l + 40 * f;
        const int y0 = kWorkStrip.t;
        if (kind.product == 115) { // the roaster: a drum over a flame
            img.Fill(x0 + 4, y0 + 34, x0 + 36, y0 + 48, Rgba { 70, 60, 55, 255 });
            if (f > 0)
                canvas::FillTrapezoid(img, y0 + 26 - 3 * f, x0 + 20, x0 + 20, y0 + 40, x0 + 10, x0 + 30,
                    Rgba { 250, std::uint8_t(120 + 30 * f), 30, 255 });
            canvas::FillEllipse(img, x0 + 20, y0 + 18, 16, 12, Rgba { 150, 150, 160, 255 });
            for (int k = 0; k < 3; ++k) // rivets that turn with the drum
                img.Disc(x0 + 20 + ((k * 10 + f * 4) % 24) - 12, y0 + 18, 2, kInk);
        } else if (kind.product == 104) { // the bakery: the oven's mouth
            img.Fill(x0, y0, x0 + 40, y0 + 48, Rgba { 40, 25, 20, 255 });
            if (f == 0) {
                for (int k = 0; k < 4; ++k)
                    img.Disc(x0 + 8 + 8 * k, y0 + 42, 3, Rgba { 170, 60, 20, 255 });
            } else {
                for (int k = 0; k < 3; ++k) {
                    const int hgt = 14 + ((k + f) % 3) * 8;
                    canvas::FillTrapezoid(img, y0 + 46 - hgt, x0 + 10 + 10 * k, x0 + 10 + 10 * k, y0 + 46,
                        x0 + 4 + 10 * k, x0 + 16 + 10 * k, Rgba { 250, std::uint8_t(150 + 25 * f), 40, 255 });
                }
            }
        } else { // the oil press: a plate coming down on seeds, oil running out
            img.Fill(x0 + 4, y0 + 40, x0 + 36, y0 + 48, Rgba { 110, 90, 70, 255 });
            const int plate = y0 + 6 + 7 * f;
            img.Fill(x0 + 18, y0, x0 + 22, plate, Rgba { 90, 90, 100, 255 });
            img.Fill(x0 + 6, plate, x0 + 34, plate + 6, Rgba { 140, 140, 150, 255 });
            img.Fill(x0 + 8, y0 + 34, x0 + 32, y0 + 40, Rgba { 110, 70, 30, 255 });
            if (f > 0)
                img.Fill(x0 + 35, y0 + 38, x0 + 38, y0 + 38 + 2 * f, Rgba { 250, 210, 40, 255 });
        }
    }
}

Image StageImage(const Kind& kind, int level, bool lit)
{
    Image img(512, 256);
    const bool behind = kind.effect == Effect::Working && kind.effectIndex[level] == 0;
    PaintBody(img, kind, level, behind);
    PaintRoof(img, kind, level);
    PaintDoorFrames(img, kind, lit);
    PaintBack(img, lit);
    PaintSign(img, kind, level, lit);
    PaintSmallParts(img, kind, level, lit);
    if (kind.effect == Effect::Wheel)
        PaintWheel(img, level);
    if (kind.effect == Effect::Stream)
        PaintStream(img, lit);
    if (kind.effect == Effect::Working)
        PaintWorking(img, kind);
    if (!lit)
        Desaturate(img);
    return img;
}

// Copies a patch of src over dst at (x, y), skipping clear pixels.
void Blit(Image& dst, int x, int y, const Image& src, const Box& from)
{
    for (int sy = from.t; sy < from.b; ++sy)
        for (int sx = from.l; sx < from.r; ++sx) {
            const Rgba p = const_cast<Image&>(src).At(sx, sy);
            if (p.a != 0)
                dst.Set(x + sx - from.l, y + sy - from.t, p);
        }
}

// The construction atlas: the whole first-stage house (grey, no worker yet) at 0..256 x 0..176,
// the builders' frame at 256..512 x 0..176 and a dust cloud at 0..128 x 176..256.
constexpr Box kUpHouseSrc { 0, 0, 256, 176 };
constexpr Box kUpFrameSrc { 256, 0, 512, 176 };
constexpr Box kUpDustSrc { 0, 176, 128, 256 };
constexpr Box kUpDst { 57, 18, 313, 194 };

Image ConstructionImage(const Kind& kind)
{
    const Image stage = StageImage(kind, 0, false);
    Image img(512, 256);
    const int ox = kUpHouseSrc.l - kUpDst.l, oy = kUpHouseSrc.t - kUpDst.t; // picture to atlas
    Blit(img, kBodyDst.l + ox, kBodyDst.t + oy, stage, kBodySrc);
    Blit(img, kRoofDst.l + ox, kRoofDst.t + oy, stage, kRoofSrc);
    Blit(img, kDoorDst.l + ox, kDoorDst.t + oy, stage, kDoorSrc);
    Blit(img, kSignDst.l + ox, kSignDst.t + oy, stage, kSignSrc);
    Blit(img, kWindowDst.l + ox, kWindowDst.t + oy, stage, kWindowSrc);
    Blit(img, kChimneyDst.l + ox, kChimneyDst.t + oy, stage, kChimneySrc);
    // The builders' frame: poles and planks with cross braces.
    const Box s = kUpFrameSrc;
    const Rgba pole { 180, 130, 70, 255 };
    for (int k = 0; k < 5; ++k)
        img.Fill(s.l + 6 + k * 58, s.t + 10, s.l + 12 + k * 58, s.b, pole);
    for (int k = 0; k < 4; ++k) {
        const int y = s.t + 30 + k * 40;
        img.Fill(s.l, y, s.r, y + 6, Shade(pole, -25));
        img.Outline(s.l, y, s.r, y + 6, 1, kInk);
        for (int d = 0; d < 40; ++d) // braces
            for (int p = 0; p < 4; ++p)
                img.Set(s.l + 12 + p * 58 + d * 46 / 40, y + 6 + d, Shade(pole, -40));
    }
    // The dust: overlapping puffs.
    const Box d = kUpDustSrc;
    for (int k = 0; k < 6; ++k)
        img.Disc(d.l + 16 + k * 19, d.t + 50 - (k % 2) * 12, 18 - (k % 3) * 3, Rgba { 200, 185, 160, 190 });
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
    return canvas::WriteFile(path, text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// The shared pictures.

// Twelve frames of 180 x 144 in a 4 x 3 sheet: 0 the site's board on two posts, 1..11 the
// product of each kind (product index order) in the frame's top-left 56 x 40, which the
// building draws 60, 20 into the board.
Image BuyBoard()
{
    Image img(720, 432);
    Planks(img, { 50, 10, 140, 92 }, Shade(kWood, 25), 9);
    img.Outline(50, 10, 140, 92, 3, kInk);
    img.Fill(64, 92, 72, 144, Shade(kWood, -20));
    img.Fill(118, 92, 126, 144, Shade(kWood, -20));
    // Where the price goes: the game writes it in white, so the plate is dark walnut.
    img.Fill(66, 60, 128, 84, Rgba { 64, 40, 22, 255 });
    img.Outline(66, 60, 128, 84, 1, kInk);
    img.Outline(67, 61, 127, 83, 1, Rgba { 150, 108, 64, 255 });
    static const int kProducts[11] = { 98, 89, 92, 115, 122, 104, 95, 119, 110, 101, 107 };
    for (int k = 0; k < 11; ++k) {
        const int f = k + 1;
        const int x0 = (f % 4) * 180, y0 = (f / 4) * 144;
        canvas::DrawGoods(img, x0 + 32, y0 + 20, 16, kProducts[k]);
    }
    return img;
}

// The "hire a worker" board: a small sign on a post with a boy's cap or a fairy's wings, and a
// plus; 96 x 96.
Image WorkerBoard(bool fairy)
{
    Image img(96, 96);
    img.Fill(44, 48, 52, 90, Shade(kWood, -20));
    Planks(img, { 8, 4, 88, 52 }, Shade(kWood, 30), 8);
    img.Outline(8, 4, 88, 52, 2, kInk);
    const Rgba face { 245, 205, 170, 255 };
    if (fairy) {
        canvas::FillEllipse(img, 30, 24, 10, 14, Rgba { 190, 220, 250, 220 });
        canvas::FillEllipse(img, 50, 24, 10, 14, Rgba { 190, 220, 250, 220 });
        img.Disc(40, 22, 8, face);
        img.Fill(36, 30, 45, 44, Rgba { 200, 110, 200, 255 });
    } else {
        img.Disc(40, 22, 8, face);
        img.Fill(31, 12, 50, 17, Rgba { 60, 110, 200, 255 });
        img.Fill(36, 30, 45, 44, Rgba { 60, 110, 200, 255 });
    }
    img.Fill(62, 24, 78, 28, Rgba { 40, 150, 40, 255 });
    img.Fill(68, 18, 72, 34, Rgba { 40, 150, 40, 255 });
    return img;
}

// The order buttons' pictures, 34 frames of 32 x 30 in one row: 0 a padlock, 1 + 3k + n the
// product of the kind whose buttons start at frame 1 + 3k with n + 1 marks (an order of variant n
// gives n + 1 products). Kinds in the order of their button frame bases.
Image TaskPictures()
{
    Image img(34 * 32, 30);
    img.Outline(9, 4, 22, 16, 3, Rgba { 170, 170, 170, 255 });
    img.Fill(6, 13, 26, 28, Rgba { 220, 180, 40, 255 });
    img.Fill(15, 18, 17, 24, kInk);
    static const int kByBase[11] = { 98, 89, 92, 115, 122, 104, 95, 119, 110, 101, 107 };
    for (int k = 0; k < 11; ++k)
        for (int n = 0; n < 3; ++n) {
            const int x0 = (1 + 3 * k + n) * 32;
            canvas::DrawGoods(img, x0 + 16, 12, 10, kByBase[k]);
            canvas::DrawMarks(img, x0 + 16, 25, n + 1, kInk);
        }
    return img;
}

// The worker tab's sheet, 512 x 512: the hire icons (0 blank, 1 boy, 2 fairy; 40 x 32 each) at
// the top, the cancel button's four looks (128 x 40) at 0..128 x 40..200, the bar panel's
// background at 0..340 x 300..380, its border at 0..340 x 400..456, and the sale bar itself at
// 15..310 x 465..504, which the worker tab cuts from its right end as the sale proceeds.
Image WorkerSheet()
{
    Image img(512, 512);
    const Rgba face { 245, 205, 170, 255 };
    // Boy: a blue cap; fairy: wings.
    img.Disc(60, 14, 7, face);
    img.Fill(52, 4, 68, 9, Rgba { 60, 110, 200, 255 });
    img.Fill(55, 20, 65, 31, Rgba { 60, 110, 200, 255 });
    canvas::FillEllipse(img, 90, 14, 8, 11, Rgba { 190, 220, 250, 220 });
    canvas::FillEllipse(img, 110, 14, 8, 11, Rgba { 190, 220, 250, 220 });
    img.Disc(100, 14, 7, face);
    img.Fill(95, 20, 105, 31, Rgba { 200, 110, 200, 255 });
    static const Rgba kLooks[4] = { { 170, 60, 50, 255 }, { 200, 80, 60, 255 }, { 140, 40, 30, 255 }, { 120, 110, 100, 255 } };
    for (int k = 0; k < 4; ++k) {
        const int y0 = 40 + 40 * k;
        img.Fill(0, y0, 128, y0 + 40, kLooks[k]);
        img.Outline(0, y0, 128, y0 + 40, 2, kInk);
        for (int d = -8; d <= 8; ++d) { // a cross
            img.Fill(16 + d, y0 + 20 + d, 19 + d, y0 + 21 + d, Rgba { 255, 255, 255, 255 });
            img.Fill(16 + d, y0 + 20 - d, 19 + d, y0 + 21 - d, Rgba { 255, 255, 255, 255 });
        }
    }
    img.Fill(0, 300, 340, 380, Rgba { 70, 50, 36, 230 });
    img.Outline(0, 300, 340, 380, 3, Rgba { 200, 160, 100, 255 });
    img.Outline(0, 400, 340, 456, 4, Rgba { 220, 190, 120, 255 });
    img.Outline(4, 404, 336, 452, 1, kInk);
    for (int x = 15; x < 310; ++x)
        for (int y = 465; y < 504; ++y) {
            const int g = 150 + (x - 15) * 90 / 295;
            img.Set(x, y, (y - 465) < 6 ? Rgba { 255, 230, 150, 255 } : Rgba { 240, std::uint8_t(g), 40, 255 });
        }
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
    auto png = [&](const std::string& name, const Image& image) {
        if (!canvas::WritePng(dir + "/" + name, image)) {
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
