/*
 * Draws text from stroke scripts in the font designs. Designs builds a table from character code
 * to advance and strokes; Lettering looks each character up there, places it with a transform and
 * lets AddStrokes turn the script into a path. That path is stroked once the transform is undone,
 * with the rims of the whole text before its ink.
 */
#include "Lettering.h"

#include "GlyphDesigns.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>

namespace draw {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Design {
    double advance = 0;
    std::string strokes; // the base's strokes, then the glyph's own
};

const std::map<char32_t, Design>& Designs()
{
    // Built on the first call and kept for the run, so returned references stay valid. If a code
    // is listed twice, emplace keeps the first design.
    static const std::map<char32_t, Design> designs = [] {
        std::map<char32_t, const fonttool::GlyphDesign*> byCode;
        for (const fonttool::GlyphDesign& d : fonttool::GlyphDesigns())
            byCode.emplace(d.code, &d);
        std::map<char32_t, Design> out;
        for (const auto& [code, d] : byCode) {
            Design design { d->advance, d->strokes };
            if (d->base != 0) {
                auto base = byCode.find(d->base);
                if (base != byCode.end()) {
                    // The base is sought in byCode because `out` may not hold it yet. Only its own
                    // strokes are taken; a base of the base is not followed.
                    design.strokes = std::string(base->second->strokes) + " " + d->strokes;
                    if (design.advance <= 0)
                        design.advance = base->second->advance;
                }
            }
            out.emplace(code, design);
        }
        return out;
    }();
    return designs;
}

// The strokes as a path in design units (y up), moved to the pen origin by the caller's transform.
void AddStrokes(Painter& p, const std::string& strokes)
{
    std::istringstream in(strokes);
    in.imbue(std::locale::classic());
    std::string command;
    auto arc = [&](double cx, double cy, double rx, double ry, double a0, double a1, bool join) {
        // Pieces of at most 6 degrees, and at least 8 of them: a full ellipse gets 60.
        const int steps = std::max(8, int(std::ceil(std::fabs(a1 - a0) / 6.0)));
        for (int i = 0; i <= steps; ++i) {
            const double a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
            const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
            if (i == 0 && !join)
                p.MoveTo(x, y);
            else
                p.LineTo(x, y);
        }
    };
    bool open = false;
    while (in >> command) {
        double v[6] = {};
        const int count = command == "A" ? 6 : command == "E" ? 4 : 2;
        // A missing or unreadable number ends the glyph, keeping the strokes added so far.
        for (int i = 0; i < count; ++i)
            if (!(in >> v[i]))
                return;
        if (command == "M") {
            p.MoveTo(v[0], v[1]);
            open = true;
        } else if (command == "L" && open) {
            p.LineTo(v[0], v[1]);
        } else if (command == "A") {
            arc(v[0], v[1], v[2], v[3], v[4], v[5], open);
            open = true;
        } else if (command == "E") {
            arc(v[0], v[1], v[2], v[3], 0, 360, false);
            open = true;
        } else if (command == "D") {
            // The tiny line gives the round cap a direction and leaves a dot as wide as the pen.
            p.MoveTo(v[0], v[1]).LineTo(v[0] + 0.01, v[1]);
            open = false;
        }
    }
}

} // namespace

double Lettering(Painter& p, double x, double y, const std::string& text, double capHeight, Colour ink, Colour rim,
                 double outline)
{
    const double unit = capHeight / 9.0;
    // For capHeight 18 the unit is 2 and the pen 2.6; an outline of 1.5 makes the rim pen 5.6, so
    // 1.5 shows on each side.
    const double pen = unit * 1.3;
    const auto& designs = Designs();
    const double spaceAdvance = designs.count(U' ') ? designs.at(U' ').advance : 3.4;
    // Rims come first for the whole text, so no rim covers a neighbour's ink. Without an outline
    // that pass is skipped.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        double at = x;
        for (unsigned char c : text) {
            auto found = designs.find(char32_t(c));
            if (found == designs.end()) {
                at += spaceAdvance * unit;
                continue;
            }
            {
                // The scope ends before stroking, so pen widths stay in the caller's units and are
                // not multiplied by `unit`.
                auto keep = p.Saved();
                // Baseline at the top plus the ascender, design y up.
                p.Translate(at + unit * 0.6, y + 9.5 * unit);
                p.Scale(unit, -unit);
                p.NewPath();
                AddStrokes(p, found->second.strokes);
            }
            if (pass == 0)
                p.Stroke(rim, pen + 2 * outline);
            else
                p.Stroke(ink, pen);
            at += (found->second.advance + 1.2) * unit;
        }
        if (pass == 1)
            return at - x;
    }
    return 0;
}

} // namespace draw
