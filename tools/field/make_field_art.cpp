// Draws the field's tile sheets obj1.jpg..obj4.jpg (each with its alpha, obj1_a.jpg..) and the
// background pieces animbk1.lua..animbk4.lua with their pictures, all on the shared drawing
// layer: the soil has a fine grain with lit pebbles and roots, floors a grassy edge; ropes,
// ladders, teleports and platforms are drawn on transparent cells, so the landscape and the
// soil behind show through. Everything is computed from fixed formulas, so every run writes the
// same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Draw.h"
#include "FieldShapes.h"
#include "Lettering.h"
#include "Shapes.h"

namespace {

struct RGBA {
    int r = 0, g = 0, b = 0, a = 255;
};

// Small deterministic noise.
int Noise(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u
        + static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<int>((h ^ (h >> 16)) & 0xFF);
}

struct Palette {
    RGBA soil, soilDark, grass, plank, rope, ladderWood, ladderMetal, shaft, sky, accent;
};

const Palette kPalettes[4] = {
    // 0 meadow
    {{120, 84, 52}, {84, 58, 36}, {86, 160, 60}, {168, 124, 76}, {200, 170, 110}, {150, 100, 50}, {150, 160, 170},
        {90, 160, 230}, {150, 200, 240}, {230, 80, 60}},
    // 1 autumn
    {{128, 80, 44}, {90, 54, 30}, {196, 130, 46}, {176, 116, 64}, {210, 176, 112}, {140, 86, 40}, {160, 150, 140},
        {110, 150, 220}, {240, 190, 140}, {200, 60, 40}},
    // 2 winter
    {{110, 100, 104}, {74, 68, 76}, {226, 236, 246}, {150, 130, 120}, {196, 180, 150}, {126, 96, 70},
        {170, 184, 200}, {120, 200, 250}, {190, 210, 236}, {60, 110, 200}},
    // 3 dusk
    {{96, 70, 84}, {62, 44, 58}, {96, 130, 90}, {140, 104, 96}, {190, 160, 120}, {120, 80, 60}, {140, 140, 170},
        {170, 120, 240}, {120, 90, 150}, {240, 180, 60}},
};

constexpr int kTileW = 64;
constexpr int kTileH = 24;
constexpr int kCols = 16;
constexpr int kRows = 14;

// Ladder type by ground code, and the highlight each ladder code is lit with.
int LadderType(int code)
{
    for (int c : {40, 56, 72, 88, 104, 120})
        if (c == code) return 1;
    for (int c : {71, 87, 103, 119, 147})
        if (c == code) return 2;
    for (int c : {70, 86, 102, 118, 146})
        if (c == code) return 3;
    for (int c : {69, 85, 101, 145, 161})
        if (c == code) return 4;
    return 0;
}
const int kLit[][2] = {{69, 133}, {70, 134}, {71, 135}, {72, 136}, {85, 149}, {86, 150}, {87, 151}, {88, 152},
    {145, 193}, {146, 166}, {147, 167}, {161, 209}};

bool IsFloor(int code, int style)
{
    if (code >= 2 && code <= 6) return true;
    int first = style == 0 ? 180 : (style == 2 ? 212 : 196);
    return code >= first && code <= first + 4;
}
draw::Colour ToColour(RGBA c) { return draw::Rgb(c.r, c.g, c.b, c.a); }

// One cell of the sheet: the painter is clipped to it and moved to its top left; textures go
// pixel by pixel through the picture at the cell's place.
struct Cell {
    draw::Picture& pic;
    draw::Painter& d;
    int ox, oy;
    // The cell filled with `c`, each pixel lightened or darkened by up to `amount`, in a grain
    // that runs on across cells so tiled ground shows no edge.
    void Fill(draw::Colour c, int seed, double amount)
    {
        for (int y = 0; y < kTileH; ++y)
            for (int x = 0; x < kTileW; ++x) {
                const double n = (Noise(ox + x, oy + y, seed) + Noise((ox + x) / 3, (oy + y) / 2, seed + 1)) / 510.0 - 0.5;
                pic.Set(ox + x, oy + y, draw::Shade(c, n * amount));
            }
    }
};

// A lit pebble half sunk in the earth.
void Pebble(draw::Painter& d, double x, double y, double r, draw::Colour soilDark)
{
    const draw::Colour stone = draw::Mix(soilDark, draw::Rgb(150, 140, 130), 0.4);
    d.Ellipse(x + 0.5, y + 0.6, r, r * 0.62).Fill(draw::Rgb(0, 0, 0, 45));
    d.Ellipse(x, y, r, r * 0.62).FillStroke(draw::RoundLight(x, y, r, stone), draw::WithAlpha(draw::Shade(soilDark, -0.4), 0.6), 0.5);
}

void DrawSoil(Cell& c, const Palette& p, int variant)
{
    c.Fill(draw::Mix(ToColour(p.soil), ToColour(p.soilDark), (variant % 5) / 20.0), variant, 0.22);
    // Small pebbles and specks scattered inside the cell, so tiled ground does not look flat;
    // small and soft, so the repeat of one tile along a row does not show.
    for (int s = 0; s < 7; ++s)
        Pebble(c.d, Noise(variant, s, 7) % 58 + 3, Noise(variant, s, 9) % 18 + 3, 0.9 + Noise(variant, s, 8) % 12 / 10.0, ToColour(p.soilDark));
    for (int s = 0; s < 10; ++s)
        c.d.Circle(Noise(variant, s, 13) % 64, Noise(variant, s, 14) % 24, 0.7).Fill(draw::WithAlpha(draw::Shade(ToColour(p.soilDark), -0.3), 0.5));
}

// Soil under a grassy edge: the grass's turf along the top, its blades standing on it.
void DrawFloor(Cell& c, const Palette& p, int variant)
{
    DrawSoil(c, p, variant);
    const draw::Colour grass = ToColour(p.grass);
    c.d.Rect(0, 0, kTileW, 6).Fill(draw::Paint::Linear(0, 0, 0, 6, { { 0, draw::Shade(grass, 0.12) }, { 1, draw::Shade(grass, -0.15) } }));
    c.d.MoveTo(0, 6.5).LineTo(kTileW, 6.5).Stroke(draw::WithAlpha(draw::Shade(ToColour(p.soilDark), -0.35), 0.7), 1.2, draw::Join::Miter, draw::Cap::Butt);
    // Blades hanging over the earth's edge, in a pattern that runs on across cells.
    for (int k = 0; k < 22; ++k) {
        const double x = k * 3.0 + Noise(c.ox / kTileW, k, 3) % 3;
        const double h = 3 + Noise(c.ox + k, 1, 5) % 6;
        const draw::Colour g = draw::Shade(grass, (Noise(c.ox + k, 2, 5) - 128) / 900.0);
        c.d.MoveTo(x - 1.3, 5).QuadTo(x, 5 + h * 0.6, x + 0.4, 5 + h).QuadTo(x + 0.5, 5 + h * 0.5, x + 1.3, 5).Close();
        c.d.Fill(draw::Paint::Linear(0, 5, 0, 5 + h, { { 0, g }, { 1, draw::Shade(g, -0.3) } }));
    }
}

// The connection tiles, drawn over cells left transparent (in the air, or the tile layer's soil
// behind) or over the floor (a connection's top and last cell lie in a floor row). Every shape
// repeats every 12 rows, so the cells of a run join without seams.
enum class Part { Air, Top, Last, Lit };

void RailPair(draw::Painter& d, double left, double right, double width, draw::Colour c, double y0, double y1)
{
    for (double x : { left, right }) {
        d.Rect(x + width * 0.5, y0, width * 0.6, y1 - y0).Fill(draw::Rgb(0, 0, 0, 60)); // shadow to the lower right
        d.Rect(x - width / 2, y0, width, y1 - y0)
            .Fill(draw::Paint::Linear(x - width / 2, 0, x + width / 2, 0, { { 0, draw::Shade(c, 0.2) }, { 0.4, c }, { 1, draw::Shade(c, -0.35) } }));
        d.MoveTo(x - width / 2, y0).LineTo(x - width / 2, y1).Stroke(draw::Shade(c, -0.6), 0.9, draw::Join::Miter, draw::Cap::Butt);
        d.MoveTo(x + width / 2, y0).LineTo(x + width / 2, y1).Stroke(draw::Shade(c, -0.6), 0.9, draw::Join::Miter, draw::Cap::Butt);
    }
}

void Rungs(draw::Painter& d, double left, double right, double height, draw::Colour c, bool round)
{
    for (double y : { 4.0, 16.0 }) {
        d.RoundRect(left, y + 1.5, right - left, height, height / 2).Fill(draw::Rgb(0, 0, 0, 60));
        d.RoundRect(left, y, right - left, height, round ? height / 2 : 1);
        d.FillStroke(draw::Paint::Linear(0, y, 0, y + height, { { 0, draw::Shade(c, 0.15) }, { 1, draw::Shade(c, -0.3) } }),
                     draw::Shade(c, -0.6), 0.8);
    }
}

// The ladder of `type` (1 rope, 2 wood, 3 metal, 4 teleport) over a cell at the origin. The
// highlight adds a lit run onto itself, so the colours are deep enough that doubled they still
// read as rope, wood and iron rather than white.
void ConnectionShape(draw::Painter& d, const Palette& p, int type, Part part)
{
    auto deep = [](RGBA c) { return draw::Shade(ToColour(c), -0.3); };
    const double h = kTileH;
    switch (type) {
    case 1:
        if (part == Part::Top) { // the peg the rope hangs from, across the hole
            d.Rect(29, 5, 6, h - 5).Fill(draw::Rgb(0, 0, 0, 50));
            draw::Rope(d, 32, 5, h, 6, 12, deep(p.rope));
            draw::Beam(d, 22, 2, 20, 5, deep(p.ladderWood));
        } else if (part != Part::Last) {
            draw::Rope(d, 32, 0, h, 6, 12, deep(p.rope));
        }
        return;
    case 2:
    case 3: {
        const draw::Colour c = deep(type == 2 ? p.ladderWood : p.ladderMetal);
        const double width = type == 2 ? 5 : 3.5;
        if (part == Part::Last) { // the feet stand on the floor line
            for (double x : { 19.0, 45.0 })
                d.Ellipse(x, 1.5, width, 1.5).Fill(draw::Rgb(0, 0, 0, 70));
            return;
        }
        const double top = part == Part::Top ? 3 : 0;
        RailPair(d, 19, 45, width, c, top, h);
        Rungs(d, 19 + width / 2, 45 - width / 2, type == 2 ? 3 : 2.2, draw::Shade(c, -0.08), type == 3);
        return;
    }
    case 4: {
        if (part == Part::Last)
            return;
        const draw::Colour glow = ToColour(p.shaft);
        const double top = part == Part::Top ? 3 : 0;
        d.Rect(12, top, 40, h - top).Fill(draw::Paint::Linear(12, 0, 52, 0, { { 0, draw::WithAlpha(glow, 0) },
                                                                               { 0.3, draw::WithAlpha(glow, 0.45) },
                                                                               { 0.5, draw::Rgb(255, 255, 255, 170) },
                                                                               { 0.7, draw::WithAlpha(glow, 0.45) },
                                                                               { 1, draw::WithAlpha(glow, 0) } }));
        for (int k = 0; k < 4; ++k) { // sparkles rising in the column, within the cell
            const double x = 20 + (k * 37 % 24), y = 3 + k * 5.5;
            d.Circle(x, y, 1.3).Fill(draw::Rgb(255, 255, 255, 220));
        }
        return;
    }
    default:
        return;
    }
}

// A dark opening in a floor cell where a ladder or teleport goes down through the earth.
void Shaft(draw::Painter& d, const Palette& p)
{
    const draw::Colour dark = draw::Shade(ToColour(p.soilDark), -0.45);
    d.RoundRect(12, 3, 40, kTileH + 4, 4);
    d.FillStroke(draw::Paint::Linear(0, 3, 0, kTileH, { { 0, dark }, { 1, draw::Shade(dark, 0.25) } }),
                 draw::Shade(ToColour(p.soilDark), -0.6), 1.0);
}

// Planks on brackets, the rest of the cell left open.
void Platform(draw::Painter& d, const Palette& p, int variant)
{
    const draw::Colour wood = ToColour(p.plank);
    for (double x : { 9.0, 55.0 }) { // brackets under the planks
        const double dir = x < 32 ? 1 : -1;
        d.MoveTo(x, 9).LineTo(x + dir * 6, 18).Stroke(draw::Shade(wood, -0.45), 2.2);
    }
    d.Rect(0, 0, kTileW, 10).Shadow(0, 2, 3, draw::Rgb(0, 0, 0, 80));
    d.NewPath();
    draw::Planks(d, 0, 0, kTileW, 10, wood, 5, false, variant);
    d.MoveTo(0, 9.5).LineTo(kTileW, 9.5).Stroke(draw::Shade(wood, -0.55), 1.0, draw::Join::Miter, draw::Cap::Butt);
}

// The two-cell front edge that stands in front of a figure (frames 97 and 113), also the
// tilled soil of a garden bed that has a gardener: turf over dark furrowed earth.
void DrawFrontEdge(Cell& c, const Palette& p, bool lower)
{
    const draw::Colour soil = ToColour(p.soil), dark = ToColour(p.soilDark), grass = ToColour(p.grass);
    c.Fill(draw::Shade(soil, -0.05), lower ? 113 : 97, 0.2);
    if (lower) {
        for (int k = 0; k < 2; ++k) // furrows
            c.d.MoveTo(0, 6 + k * 7).QuadTo(32, 4.5 + k * 7, 64, 6 + k * 7).Stroke(draw::WithAlpha(draw::Shade(dark, -0.3), 0.6), 1.5);
        c.d.Rect(0, 19, kTileW, 5).Fill(draw::Paint::Linear(0, 19, 0, 24, { { 0, draw::WithAlpha(dark, 0) }, { 1, draw::Shade(dark, -0.2) } }));
        return;
    }
    c.d.NewPath().MoveTo(0, 0);
    for (int x = 0; x <= kTileW; x += 4)
        c.d.LineTo(x, 10 + Noise(x, 0, 97) % 6);
    c.d.LineTo(kTileW, 0).Close();
    c.d.FillKeep(draw::Paint::Linear(0, 0, 0, 16, { { 0, draw::Shade(grass, 0.1) }, { 1, draw::Shade(grass, -0.2) } }));
    c.d.NewPath();
    for (int x = 0; x <= kTileW; x += 4) {
        if (x == 0)
            c.d.MoveTo(x, 10 + Noise(x, 0, 97) % 6);
        else
            c.d.LineTo(x, 10 + Noise(x, 0, 97) % 6);
    }
    c.d.Stroke(draw::Shade(dark, -0.2), 1.6);
    draw::GrassEdge(c.d, 1, 63, 11, 6, grass, 97);
}

// The same two cells fallow (frames 96 and 112): a garden bed without a gardener. The edge
// keeps its line, but the soil is pale and dry, cracked, with tufts of weeds.
void DrawFallowEdge(Cell& c, const Palette& p, bool lower)
{
    const draw::Colour dry = draw::Mix(ToColour(p.soil), draw::Rgb(200, 180, 140), 0.35), dark = ToColour(p.soilDark);
    const draw::Colour grass = draw::Mix(ToColour(p.grass), draw::Rgb(190, 170, 100), 0.4);
    c.Fill(dry, lower ? 112 : 96, 0.2);
    if (!lower) {
        c.d.NewPath().MoveTo(0, 0);
        for (int x = 0; x <= kTileW; x += 4)
            c.d.LineTo(x, 10 + Noise(x, 0, 97) % 6);
        c.d.LineTo(kTileW, 0).Close();
        c.d.Fill(draw::Paint::Linear(0, 0, 0, 16, { { 0, grass }, { 1, draw::Shade(grass, -0.2) } }));
        for (int x = 0; x < kTileW; x += 4)
            c.d.MoveTo(x, 10 + Noise(x, 0, 97) % 6).LineTo(x + 4, 10 + Noise(x + 4, 0, 97) % 6);
        c.d.Stroke(draw::Shade(dark, 0.05), 1.4);
    } else {
        c.d.Rect(0, 19, kTileW, 5).Fill(draw::Paint::Linear(0, 19, 0, 24, { { 0, draw::WithAlpha(dark, 0) }, { 1, draw::Shade(dark, -0.05) } }));
    }
    // Cracks, then weeds standing out of the dry ground.
    for (int k = 0; k < 3; ++k) {
        const double x = 6 + Noise(k, lower, 31) % 50, y = (lower ? 4 : 16) + Noise(k, lower, 33) % 5;
        c.d.MoveTo(x, y).LineTo(x + 3, y + 1.5).LineTo(x + 5, y - 0.5).LineTo(x + 8, y + 1).Stroke(draw::WithAlpha(draw::Shade(dark, -0.2), 0.8), 0.8);
    }
    for (int k = 0; k < 4; ++k) {
        const double x = 4 + Noise(k, lower, 35) % 56, base = lower ? 10 + Noise(k, 1, 37) % 8 : 20;
        for (int b = -1; b <= 1; ++b)
            c.d.MoveTo(x, base).QuadTo(x + b * 1.5, base - 3, x + b * 3, base - 5 + std::abs(b)).Stroke(draw::Shade(ToColour(p.grass), -0.15 + b * 0.1), 1.0);
    }
}

// The watered patch of a bed: dark wet earth with glints.
void DrawWetPatch(Cell& c, const Palette& p)
{
    c.Fill(draw::Shade(ToColour(p.soilDark), -0.2), 99, 0.12);
    for (int k = 0; k < 14; ++k) {
        const double x = 6 + Noise(k, 0, 199) % 52, y = 3 + Noise(k, 1, 199) % 18;
        c.d.Ellipse(x, y, 2.5, 1).Fill(draw::Rgb(200, 220, 240, 70));
    }
}

bool IsConnectionFloor(int code)
{
    // A connection's top and last cells, and the for-sale board's cell, lie in a floor row.
    return (code >= 65 && code <= 67) || (code >= 69 && code <= 72) || (code >= 145 && code <= 147);
}

bool IsConnectionEnd(int code) { return code == 82 || (code >= 161 && code <= 163); }

draw::Picture MakeSheet(int style)
{
    const Palette& p = kPalettes[style];
    draw::Picture sheet(kCols * kTileW, kRows * kTileH);
    draw::Painter d(sheet);
    int litFor[256] = {};
    for (auto& pair : kLit) litFor[pair[1]] = pair[0];
    for (int frame = 0; frame < kCols * kRows; ++frame) {
        const int code = frame + 1;
        const int ox = frame % kCols * kTileW, oy = frame / kCols * kTileH;
        auto keep = d.Saved();
        d.ClipRect(ox, oy, kTileW, kTileH);
        d.Translate(ox, oy);
        Cell c{sheet, d, ox, oy};
        // The ground; the connections' cells in the air stay transparent.
        if (frame == 97 || frame == 113)
            DrawFrontEdge(c, p, frame == 113);
        else if (frame == 96 || frame == 112)
            DrawFallowEdge(c, p, frame == 112);
        else if (frame == 99)
            DrawWetPatch(c, p);
        else if (litFor[code] != 0 || IsConnectionEnd(code) || (code >= 34 && code <= 38) || (LadderType(code) != 0 && !IsConnectionFloor(code)))
            ;
        else if (IsConnectionFloor(code) || IsFloor(code, style))
            DrawFloor(c, p, frame);
        else
            DrawSoil(c, p, frame);
        // What stands on it.
        if (litFor[code] != 0) {
            // Drawn added onto the lit connection: the shape alone, so only the shape brightens.
            const int base = litFor[code];
            ConnectionShape(d, p, LadderType(base), base >= 145 ? Part::Last : Part::Lit);
        } else if (code >= 34 && code <= 38) {
            Platform(d, p, frame);
        } else if (IsConnectionFloor(code) && LadderType(code) != 0) {
            const bool top = code < 145;
            if (top)
                Shaft(d, p);
            ConnectionShape(d, p, LadderType(code), top ? Part::Top : Part::Last);
        } else if (LadderType(code) != 0 && !IsConnectionEnd(code)) {
            ConnectionShape(d, p, LadderType(code), Part::Air);
        }
    }
    return sheet;
}

// Four 64 x 64 frames of a bird beating its wings.
draw::Picture MakeBird(const Palette& p)
{
    draw::Picture pic(256, 64);
    draw::Painter d(pic);
    const draw::Colour body = draw::Shade(ToColour(p.soilDark), -0.25);
    for (int frame = 0; frame < 4; ++frame) {
        auto keep = d.Saved();
        d.Translate(frame * 64, 0);
        const double lift = std::sin(frame * 3.14159265 / 2.0) * 14.0;
        // Two wings, curved, their tips raised or lowered with the beat.
        for (int side = -1; side <= 1; side += 2) {
            d.MoveTo(32, 33).QuadTo(32 + side * 12, 33 - lift * 0.9 - 4, 32 + side * 28, 35 - lift);
            d.QuadTo(32 + side * 14, 40 - lift * 0.4, 32, 36).Close();
            d.FillStroke(draw::Paint::Linear(0, 20, 0, 40, { { 0, draw::Shade(body, 0.3) }, { 1, body } }), draw::Shade(body, -0.5), 0.8);
        }
        d.Ellipse(32, 34.5, 9, 4.5).FillStroke(draw::Paint::Linear(0, 30, 0, 39, { { 0, draw::Shade(body, 0.25) }, { 1, body } }),
                                              draw::Shade(body, -0.5), 0.8);
        d.Polygon({ { 40, 33 }, { 45, 34 }, { 40, 35.5 } }).Fill(ToColour(p.accent)); // the beak
    }
    return pic;
}

// Four 64 x 64 frames of a flickering lantern hanging from the iron arm of its wooden post: the
// post stands at the frame's left and runs out at its foot, the arm reaches over from the post's
// top, and the lantern hangs from a hook at the arm's end. Only the flame and its glow change.
draw::Picture MakeLantern(const Palette& p)
{
    draw::Picture pic(256, 64);
    draw::Painter d(pic);
    const draw::Colour iron = draw::Shade(ToColour(p.soilDark), -0.35), wood = ToColour(p.ladderWood);
    for (int frame = 0; frame < 4; ++frame) {
        auto keep = d.Saved();
        d.Translate(frame * 64, 0);
        const double glow = 0.55 + 0.15 * ((frame * 5) % 4);
        d.Circle(36, 38, 24).Fill(draw::Paint::Radial(36, 38, 0, 36, 38, 24, { { 0, draw::Rgb(255, 240, 160, int(230 * glow)) },
                                                                                { 0.5, draw::WithAlpha(ToColour(p.accent), 0.35 * glow) },
                                                                                { 1, draw::WithAlpha(ToColour(p.accent), 0) } }));
        // The post, lit from the left, with a cap; its shadow falls to the right.
        d.Rect(10, 4, 3, 60).Fill(draw::Rgb(0, 0, 0, 50));
        draw::Beam(d, 4, 4, 7, 60, wood);
        d.RoundRect(3, 1, 9, 4, 1.5).FillStroke(draw::BoxLight(3, 1, 9, 4, draw::Shade(wood, -0.1)), draw::Rim(wood), 0.8);
        // The arm with its brace and the curl at its end.
        d.MoveTo(11, 9).LineTo(38, 9).Stroke(iron, 2.4, draw::Join::Round, draw::Cap::Round);
        d.MoveTo(11, 19).QuadTo(20, 11, 30, 9.5).Stroke(iron, 1.6, draw::Join::Round, draw::Cap::Round);
        d.MoveTo(38, 9).QuadTo(42, 9, 42, 6).QuadTo(42, 3.5, 39.5, 4).Stroke(iron, 1.6, draw::Join::Round, draw::Cap::Round);
        // The hook and the ring the lantern hangs from.
        d.MoveTo(36, 9).LineTo(36, 15).Stroke(iron, 1.4);
        d.Circle(36, 17, 2).Stroke(iron, 1.2);
        // The lantern: a roof, a glass case with its frame, a foot.
        d.Polygon({ { 27, 25 }, { 36, 18.5 }, { 45, 25 } }).FillStroke(draw::BoxLight(27, 18, 18, 7, iron), draw::Shade(iron, -0.3), 1);
        d.RoundRect(29, 25, 14, 20, 2.5).FillStroke(draw::Rgb(255, 230, 140, int(120 + 100 * glow)), iron, 1.8);
        d.Ellipse(36, 37, 2.6, 4.5 + glow).Fill(draw::Rgb(255, 250, 220, int(160 + 90 * glow)));
        d.MoveTo(36, 25).LineTo(36, 45).Stroke(iron, 1.1);
        d.MoveTo(31, 27).LineTo(31, 42).Stroke(draw::Rgb(255, 255, 255, 110), 1.2);
        d.RoundRect(28, 44.5, 16, 3, 1).FillStroke(iron, draw::Shade(iron, -0.3), 0.6);
    }
    return pic;
}

// A striped cloth on a pole; the mesh waves it, pinned at its left edge. The pole stands at the
// picture's left edge, a knob on its top and its foot running out at the picture's bottom; the
// cloth hangs from it over the upper part, with the farm's seed on a cream disc in its middle.
draw::Picture MakeBanner(const Palette& p)
{
    draw::Picture pic(128, 64);
    draw::Painter d(pic);
    const double top = 7, bottom = 47, left = 6, right = 126;
    const draw::Colour accent = ToColour(p.accent), pale = draw::Shade(ToColour(p.sky), 0.3);
    // The cloth's shadow on the air below its lower edge, then the stripes.
    d.Rect(left + 2, top + 2, right - left, bottom - top).Shadow(1.5, 2, 2, draw::Rgb(0, 0, 0, 60));
    d.NewPath();
    const double band = (bottom - top) / 4;
    for (int k = 0; k < 4; ++k) {
        const draw::Colour c = k % 2 == 0 ? accent : pale;
        const double y = top + k * band;
        d.Rect(left, y, right - left, band).Fill(draw::Paint::Linear(0, y, 0, y + band, { { 0, draw::Shade(c, 0.15) }, { 1, draw::Shade(c, -0.1) } }));
    }
    d.Rect(left, top, right - left, bottom - top).Fill(draw::Paint::Linear(left, 0, right, 0, { { 0, draw::Rgb(255, 255, 255, 40) }, { 1, draw::Rgb(0, 0, 0, 40) } }));
    d.Rect(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1).Stroke(draw::Shade(accent, -0.5), 1.2, draw::Join::Miter);
    // The emblem: a green seed with its sprout line on a cream disc.
    const double cx = (left + right) / 2 + 4, cy = (top + bottom) / 2;
    const draw::Colour cream = draw::Rgb(244, 234, 204), green = draw::Rgb(70, 140, 60);
    d.Circle(cx, cy, 15).FillStroke(draw::RoundLight(cx, cy, 15, cream), draw::Shade(accent, -0.45), 1.4);
    d.Ellipse(cx, cy, 7, 10).FillStroke(draw::RoundLight(cx, cy, 10, green), draw::Rim(green), 1.2);
    d.MoveTo(cx, cy - 7).QuadTo(cx - 3, cy, cx, cy + 7).Stroke(cream, 1.8);
    // The pole with its knob.
    d.Rect(5, 5, 2, 59).Fill(draw::Rgb(0, 0, 0, 55));
    draw::Beam(d, 0.5, 4, 5, 60, draw::Shade(ToColour(p.ladderWood), -0.1));
    const draw::Colour brass = draw::Rgb(222, 180, 70);
    d.Circle(3, 3.5, 3).FillStroke(draw::RoundLight(3, 3.5, 3, brass), draw::Rim(brass), 0.8);
    return pic;
}

// A pond with a soft muddy bank fading into the grass, transparent round it, a lily pad and
// glints on the water; the mesh ripples it.
draw::Picture MakePond(const Palette& p)
{
    draw::Picture pic(128, 32);
    draw::Painter d(pic);
    const draw::Colour water = ToColour(p.shaft), bank = draw::Mix(ToColour(p.soil), ToColour(p.grass), 0.35);
    d.Ellipse(64, 16, 63, 15.5).Fill(draw::Paint::Radial(64, 16, 8, 64, 16, 63, { { 0, bank }, { 0.8, draw::WithAlpha(bank, 0.9) },
                                                                                  { 1, draw::WithAlpha(bank, 0) } }));
    d.Ellipse(64, 16.5, 57, 11.5);
    d.FillStroke(draw::Paint::Radial(60, 13, 4, 64, 16.5, 57, { { 0, draw::Shade(water, -0.3) }, { 0.7, draw::Shade(water, -0.05) },
                                                                 { 1, draw::Shade(water, 0.3) } }),
                 draw::WithAlpha(draw::Shade(ToColour(p.soilDark), -0.3), 0.8), 1.2);
    auto keep = d.Saved();
    d.Ellipse(64, 16.5, 57, 11.5).Clip();
    for (int k = 0; k < 6; ++k) {
        const double x = 20 + k * 17, y = 9 + (k * 7) % 14;
        d.MoveTo(x - 7, y).QuadTo(x, y - 1.5, x + 7, y).Stroke(draw::Rgb(255, 255, 255, 130), 1.0);
    }
    // A lily pad with its notch, and a flower.
    d.MoveTo(92, 19).Arc(92, 19, 6, 0.5, 2 * 3.14159265 - 0.1).Close();
    d.FillStroke(draw::RoundLight(92, 19, 6, draw::Rgb(80, 150, 70)), draw::Rgb(30, 70, 30), 0.8);
    draw::Flower(d, 94, 17, 3, draw::Rgb(250, 220, 230));
    return pic;
}

// Vertex positions of a waving grid, row after row, as a key frame of the mesh table.
std::string MeshFrame(double time, int cols, int rows, double cellW, double cellH, double phase, double amp, bool pinnedLeft)
{
    char buf[64];
    std::snprintf(buf, sizeof(buf), "{%.3f", time);
    std::string s = buf;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            double weight = pinnedLeft ? j / double(cols - 1) : (i == 0 ? 1.0 : 0.0);
            double x = j * cellW;
            double y = i * cellH + std::sin(phase + j * 1.3) * amp * weight;
            std::snprintf(buf, sizeof(buf), ", %.3f, %.3f", x, y);
            s += buf;
        }
    return s + "}";
}

std::string MeshTable(const std::string& name, const std::string& image, int cols, int rows, int w, int h, double amp,
    bool pinnedLeft)
{
    const double cellW = double(w) / (cols - 1), cellH = double(h) / (rows - 1);
    char buf[256];
    // MeshSize is divided by the vertex counts, so the grid spans exactly w x h.
    std::snprintf(buf, sizeof(buf),
        "%s = {\n  Image = \"%s\",\n  NumsCell = {%d, %d},\n  MeshSize = {%.3f, %.3f},\n  SrcRect = {0, 0, %d, %d},\n"
        "  Animation = {\n    FramesList = {\n",
        name.c_str(), image.c_str(), cols, rows, cellW * cols, cellH * rows, w, h);
    std::string s = buf;
    for (int k = 0; k <= 4; ++k)
        s += "      " + MeshFrame(k * 0.5, cols, rows, cellW, cellH, k * 3.14159265 / 2.0, amp, pinnedLeft) + ",\n";
    return s + "    },\n  },\n}\n\n";
}

std::string SpriteTable(const std::string& name, const std::string& image, double speed)
{
    char buf[256];
    std::snprintf(buf, sizeof(buf),
        "%s = {\n  Image = \"%s\",\n  Animation = {\n    Loop = 1,\n    Speed = %.1f,\n    FramesCols = 4,\n"
        "    FramesRows = 1,\n  },\n}\n\n",
        name.c_str(), image.c_str(), speed);
    return buf;
}


// 512 x 64: the keys of the field page, as the page shows them.
draw::Picture MakeKeys()
{
    draw::Picture pic(512, 64);
    draw::Painter d(pic);
    const draw::Colour ink = draw::Rgb(240, 236, 212), rim = draw::Rgb(40, 30, 20);
    const char* lines[3] = { "Tab: next page   G: ground style", "W: water mark at the pointer", "Click two cells: walk / ladder path" };
    for (int k = 0; k < 3; ++k)
        lettering::Centred(d, lines[k], 4 + lettering::Width(lines[k], 11) / 2, 15 + k * 20, 11, 0.16, ink, rim, 1.2);
    return pic;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    if (!MakeKeys().WritePng(out + "/field_keys.png"))
        return 1;
    for (int style = 0; style < 4; ++style) {
        const std::string n = std::to_string(style + 1);
        const Palette& p = kPalettes[style];
        if (!MakeSheet(style).WriteJpeg(out + "/obj" + n + ".jpg", 92, out + "/obj" + n + "_a.jpg")) return 1;
        const std::string prefix = "animbk" + n + "_";
        if (!MakeBird(p).WritePng(out + "/" + prefix + "bird.png") || !MakeLantern(p).WritePng(out + "/" + prefix + "lantern.png")
            || !MakeBanner(p).WritePng(out + "/" + prefix + "banner.png") || !MakePond(p).WritePng(out + "/" + prefix + "pond.png"))
            return 1;
        std::string lua = "-- Background pieces of ground style " + n + ": animated sprites and waving meshes.\n\n";
        lua += SpriteTable("bird", prefix + "bird.png", 8.0);
        lua += SpriteTable("lantern", prefix + "lantern.png", 5.0);
        lua += MeshTable("banner", prefix + "banner.png", 5, 3, 128, 64, 6.0, true);
        lua += MeshTable("pond", prefix + "pond.png", 5, 2, 128, 32, 3.0, false);
        FILE* f = std::fopen((out + "/animbk" + n + ".lua").c_str(), "wb");
        if (!f) return 1;
        std::fwrite(lua.data(), 1, lua.size(), f);
        if (std::fclose(f) != 0) return 1;
    }
    return 0;
}
