/*
 * Turns text into stroked outlines: each byte is looked up in a table of glyph designs, whose
 * stroke strings are parsed into path commands and scaled from design units to pixels. Measuring
 * and drawing step by the same advances, which is what keeps centred text centred. The glyph table
 * is built on first use and shared by all later calls.
 */
#include "Lettering.h"

#include "GlyphDesigns.h"

#include <cmath>
#include <locale>
#include <map>
#include <sstream>

namespace lettering {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCapUnits = 9.0; // the design's cap height

const std::map<char32_t, const fonttool::GlyphDesign*>& Designs()
{
    // The map holds pointers into the glyph list, so that list must outlive it. If a code appears
    // twice, emplace keeps the first.
    static const auto byCode = [] {
        std::map<char32_t, const fonttool::GlyphDesign*> m;
        for (const fonttool::GlyphDesign& d : fonttool::GlyphDesigns())
            m.emplace(d.code, &d);
        return m;
    }();
    return byCode;
}

// A mark with no advance of its own takes its base glyph's; an unknown character counts as 4
// units.
double Advance(char c)
{
    const auto& designs = Designs();
    const auto it = designs.find(char32_t(static_cast<unsigned char>(c)));
    if (it == designs.end())
        return 4;
    if (it->second->advance == 0 && it->second->base != 0) {
        const auto base = designs.find(it->second->base);
        return base == designs.end() ? 4 : base->second->advance;
    }
    return it->second->advance;
}

// Adds one design's strokes to the path, in design units mapped by (x0, y0, scale), y up.
void AddStrokes(draw::Painter& p, const char* strokes, double x0, double y0, double k)
{
    std::istringstream in(strokes);
    // Keeps the decimal point a dot whatever the global locale is.
    in.imbue(std::locale::classic());
    auto at = [&](double x, double y) { return std::pair { x0 + x * k, y0 - y * k }; };
    std::string command;
    while (in >> command) {
        double v[6] = {};
        const int count = command == "A" ? 6 : command == "E" ? 4 : 2;
        for (int i = 0; i < count; ++i)
            in >> v[i];
        if (command == "M") {
            auto [x, y] = at(v[0], v[1]);
            p.MoveTo(x, y);
        } else if (command == "L") {
            auto [x, y] = at(v[0], v[1]);
            p.LineTo(x, y);
        } else if (command == "D") {
            auto [x, y] = at(v[0], v[1]);
            p.MoveTo(x, y).LineTo(x + 0.01, y);
        } else {
            const double a0 = command == "A" ? v[4] : 0, a1 = command == "A" ? v[5] : 360;
            // Steps of at most 6 degrees, and at least 8 of them: a full ellipse gets 60, a 30
            // degree arc 8.
            const int steps = std::max(8, int(std::ceil(std::fabs(a1 - a0) / 6.0)));
            for (int i = 0; i <= steps; ++i) {
                const double a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
                auto [x, y] = at(v[0] + v[2] * std::cos(a), v[1] + v[3] * std::sin(a));
                if (i == 0)
                    p.MoveTo(x, y);
                else
                    p.LineTo(x, y);
            }
        }
    }
}

void AddText(draw::Painter& p, const std::string& text, double x, double y, double cap)
{
    const double k = cap / kCapUnits;
    const auto& designs = Designs();
    for (char c : text) {
        const auto it = designs.find(char32_t(static_cast<unsigned char>(c)));
        if (it != designs.end()) {
            if (it->second->base != 0) {
                const auto base = designs.find(it->second->base);
                if (base != designs.end())
                    AddStrokes(p, base->second->strokes, x, y, k);
            }
            AddStrokes(p, it->second->strokes, x, y, k);
        }
        // Moves on even when nothing was drawn, leaving a gap as wide as Width counted.
        x += Advance(c) * k;
    }
}

} // namespace

double Width(const std::string& text, double cap)
{
    double units = 0;
    for (char c : text)
        units += Advance(c);
    return units * cap / kCapUnits;
}

void Centred(draw::Painter& p, const std::string& text, double cx, double y, double cap, double pen,
             const draw::Paint& fill, draw::Colour outline, double outlineWidth)
{
    const double x = cx - Width(text, cap) / 2;
    const double w = cap * pen;
    // Drops any path left by the caller, which would otherwise be stroked with the letters.
    p.NewPath();
    AddText(p, text, x + cap * 0.03, y + cap * 0.05, cap);
    p.Stroke(draw::WithAlpha(draw::Rgb(0, 0, 0), 0.35), w + outlineWidth * 2);
    AddText(p, text, x, y, cap);
    // The pen grows by the rim on both sides: cap 64, pen 0.16 and rim 4 give 18.24 px under a
    // 10.24 px letter stroke, so this must come before the fill.
    p.Stroke(outline, w + outlineWidth * 2);
    AddText(p, text, x, y, cap);
    p.Stroke(fill, w);
}

} // namespace lettering
