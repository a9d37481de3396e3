// Builds the demo bitmap fonts from our own stroke design: for each requested size it draws every
// designed character with a round pen, anti-aliased, into one image with 1-pixel gutters, and
// writes the image and the .fnt glyph list that the font manager reads.
//
//   brindlewick-fonts <strings.xml> <output folder> <name>:<pixel height>:<regular|bold> ...
//
// Every character a translation of strings.xml uses must have a design; one without stops the
// build. Output depends only on the arguments and the design, so two runs give the same bytes.

#include "GlyphDesigns.h"

#include <pugixml.hpp>
#include <utf8.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace fonttool;

namespace {

constexpr float kCellTop = 12.0f;   // design units above the baseline
constexpr float kCellHeight = 16.0f;
constexpr float kXHeight = 6.5f;
constexpr float kCapHeight = 9.0f;
constexpr float kRegularPen = 1.2f; // pen diameters in design units
constexpr float kBoldPen = 2.0f;
constexpr int kSamples = 8;         // per pixel and axis
constexpr int kMaxImageWidth = 512;
constexpr float kPi = 3.14159265358979f;

struct Point {
    float x, y;
};
struct Segment {
    Point a, b;
};

struct FontSpec {
    std::string name;
    int pixelHeight = 0;
    bool bold = false;
};

struct Glyph {
    char32_t code = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<unsigned char> alpha; // w * h
};

std::string CodeName(char32_t code)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(code));
    std::string name = buffer;
    if (code >= 32 && code != 127 && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF) {
        name += " '";
        utf8::append(code, std::back_inserter(name));
        name += "'";
    }
    return name;
}

// Parses one stroke string into pen segments, in design units.
void ParseStrokes(const char* text, char32_t code, std::vector<Segment>& out)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    std::string command;
    Point pen { 0, 0 };
    bool open = false;
    auto numbers = [&](int count) {
        std::vector<float> values(count);
        for (float& v : values)
            if (!(in >> v))
                throw std::runtime_error("bad stroke data in the design of " + CodeName(code));
        return values;
    };
    auto arc = [&](float cx, float cy, float rx, float ry, float a0, float a1) {
        const int steps = std::max(8, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 6.0f)));
        Point last { cx + rx * std::cos(a0 * kPi / 180), cy + ry * std::sin(a0 * kPi / 180) };
        for (int i = 1; i <= steps; ++i) {
            const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
            const Point next { cx + rx * std::cos(a), cy + ry * std::sin(a) };
            out.push_back({ last, next });
            last = next;
        }
        pen = last;
        open = true;
    };
    while (in >> command) {
        if (command == "M") {
            auto v = numbers(2);
            pen = { v[0], v[1] };
            open = true;
        } else if (command == "L") {
            auto v = numbers(2);
            if (!open)
                throw std::runtime_error("line without a start in the design of " + CodeName(code));
            const Point next { v[0], v[1] };
            out.push_back({ pen, next });
            pen = next;
        } else if (command == "A") {
            auto v = numbers(6);
            arc(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (command == "E") {
            auto v = numbers(4);
            arc(v[0], v[1], v[2], v[3], 0, 360);
        } else if (command == "D") {
            auto v = numbers(2);
            out.push_back({ { v[0], v[1] }, { v[0], v[1] } });
            open = false;
        } else {
            throw std::runtime_error("unknown stroke command '" + command + "' in the design of " + CodeName(code));
        }
    }
}

struct ResolvedDesign {
    float advance = 0;
    std::vector<Segment> segments;
};

std::map<char32_t, ResolvedDesign> ResolveDesigns()
{
    std::map<char32_t, const GlyphDesign*> byCode;
    for (const GlyphDesign& d : GlyphDesigns())
        if (!byCode.emplace(d.code, &d).second)
            throw std::runtime_error("two designs for " + CodeName(d.code));

    std::map<char32_t, ResolvedDesign> resolved;
    // A base is always a plain design (no chains), so one pass resolves every glyph.
    for (const auto& [code, d] : byCode) {
        ResolvedDesign r;
        const GlyphDesign* own = d;
        if (own->base != 0) {
            auto base = byCode.find(own->base);
            if (base == byCode.end() || base->second->base != 0)
                throw std::runtime_error("the design of " + CodeName(code) + " names a missing or derived base");
            ParseStrokes(base->second->strokes, base->first, r.segments);
            r.advance = own->advance > 0 ? own->advance : base->second->advance;
        } else {
            r.advance = own->advance;
        }
        ParseStrokes(own->strokes, code, r.segments);
        if (r.advance <= 0)
            throw std::runtime_error("the design of " + CodeName(code) + " has no advance");
        resolved.emplace(code, std::move(r));
    }
    return resolved;
}

// Code units the translations of strings.xml draw, line feeds aside.
std::set<char16_t> StringsCodeUnits(const fs::path& file)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(file.c_str());
    if (!result)
        throw std::runtime_error(file.string() + ": " + result.description());
    std::set<char16_t> units;
    for (pugi::xml_node entry = document.child("root").first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element)
            continue;
        for (pugi::xml_node node : entry.child("translate").children()) {
            if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata)
                continue;
            const std::string text = node.value();
            if (!utf8::is_valid(text.begin(), text.end()))
                throw std::runtime_error(file.string() + ": a text that is not UTF-8 in entry '"
                    + entry.child("text").child_value() + "'");
            std::u16string wide;
            utf8::utf8to16(text.begin(), text.end(), std::back_inserter(wide));
            for (std::size_t i = 0; i < wide.size(); ++i) {
                const char16_t unit = wide[i];
                if (unit == 10)
                    continue;
                if (unit >= 0xD800 && unit <= 0xDFFF) {
                    // One code unit is one glyph; a character beyond 16 bits cannot be drawn.
                    char32_t full = unit;
                    if (unit < 0xDC00 && i + 1 < wide.size())
                        full = 0x10000 + ((unit - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
                    throw std::runtime_error(file.string() + ": entry '" + entry.child("text").child_value()
                        + "' uses " + CodeName(full) + ", which lies beyond 16 bits and has no glyph");
                }
                units.insert(unit);
            }
        }
    }
    return units;
}

float DistanceSquared(Point p, const Segment& s)
{
    const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const float length2 = dx * dx + dy * dy;
    float t = 0;
    if (length2 > 0)
        t = std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0f, 1.0f);
    const float ex = p.x - (s.a.x + t * dx), ey = p.y - (s.a.y + t * dy);
    return ex * ex + ey * ey;
}

// Design height to pixel row, piecewise linear. The baseline, x-height and cap height land on
// pixel centres, so the horizontal strokes there fill one row instead of smearing over two;
// the cell's top and bottom stay on its edges.
class RowMap {
public:
    explicit RowMap(int pixelHeight)
    {
        const float scale = static_cast<float>(pixelHeight) / kCellHeight;
        auto natural = [&](float y) { return (kCellTop - y) * scale; };
        const float baseline = std::ceil(natural(0)) - 0.5f;
        const float shift = baseline - natural(0);
        // The baseline rounds up and the heights above it round down, leaving room for both
        // descenders and accents.
        auto snapped = [&](float y) { return std::floor(natural(y) + shift) + 0.5f; };
        mAnchors = { { kCellTop - kCellHeight, static_cast<float>(pixelHeight) }, { 0, baseline },
            { kXHeight, snapped(kXHeight) }, { kCapHeight, snapped(kCapHeight) }, { kCellTop, 0 } };
    }

    float Map(float y) const
    {
        std::size_t i = 1;
        while (i + 1 < mAnchors.size() && y > mAnchors[i].design)
            ++i;
        const Anchor& a = mAnchors[i - 1];
        const Anchor& b = mAnchors[i];
        return a.row + (y - a.design) * (b.row - a.row) / (b.design - a.design);
    }

private:
    struct Anchor {
        float design, row;
    };
    std::vector<Anchor> mAnchors;
};

// Draws one glyph into its own w × h cell: each pixel's alpha is the share of its samples the
// pen covers. Ink that would leave the cell is a design fault and stops the build.
Glyph Rasterise(char32_t code, const ResolvedDesign& design, const FontSpec& spec)
{
    const float scale = static_cast<float>(spec.pixelHeight) / kCellHeight;
    const float pen = spec.bold ? kBoldPen : kRegularPen;
    const float extra = pen - kRegularPen; // a bolder pen widens the glyph by its extra width
    const float advance = (design.advance + extra) * scale;

    Glyph g;
    g.code = code;
    g.w = std::max(1, static_cast<int>(std::ceil(advance - 0.1f)));
    g.h = spec.pixelHeight;
    const float offsetX = (static_cast<float>(g.w) - advance) * 0.5f + extra * 0.5f * scale;
    const float radius = pen * 0.5f * scale;

    const RowMap rows(spec.pixelHeight);
    std::vector<Segment> segments;
    segments.reserve(design.segments.size());
    float inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;
    for (const Segment& s : design.segments) {
        auto map = [&](Point p) { return Point { offsetX + p.x * scale, rows.Map(p.y) }; };
        const Segment px { map(s.a), map(s.b) };
        const float left = std::min(px.a.x, px.b.x) - radius, right = std::max(px.a.x, px.b.x) + radius;
        const float top = std::min(px.a.y, px.b.y) - radius, bottom = std::max(px.a.y, px.b.y) + radius;
        if (segments.empty()) {
            inkLeft = left, inkRight = right, inkTop = top, inkBottom = bottom;
        } else {
            inkLeft = std::min(inkLeft, left), inkRight = std::max(inkRight, right);
            inkTop = std::min(inkTop, top), inkBottom = std::max(inkBottom, bottom);
        }
        segments.push_back(px);
    }
    const float slack = 0.01f;
    if (!segments.empty() && (inkLeft < -slack || inkTop < -slack || inkRight > static_cast<float>(g.w) + slack
            || inkBottom > static_cast<float>(g.h) + slack)) {
        char where[128];
        std::snprintf(where, sizeof where, " (ink %.2f..%.2f x %.2f..%.2f, cell %d x %d)", inkLeft, inkRight,
            inkTop, inkBottom, g.w, g.h);
        throw std::runtime_error("the ink of " + CodeName(code) + " leaves its cell in " + spec.name + where);
    }

    const float radius2 = radius * radius;
    g.alpha.assign(static_cast<std::size_t>(g.w) * g.h, 0);
    for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Point p { static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples };
                    for (const Segment& s : segments) {
                        if (DistanceSquared(p, s) <= radius2) {
                            ++covered;
                            break;
                        }
                    }
                }
            }
            constexpr int total = kSamples * kSamples;
            g.alpha[static_cast<std::size_t>(y) * g.w + x] = static_cast<unsigned char>((covered * 255 + total / 2) / total);
        }
    }
    return g;
}

void WriteFileAtomically(const fs::path& path, const std::string& bytes)
{
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, path);
}

void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

void BuildFont(const FontSpec& spec, const std::map<char32_t, ResolvedDesign>& designs, const fs::path& folder)
{
    // The text entry's caret comes first, at a fixed place top left and the cell height: a
    // rectangle 6 px wide whose right 2 columns are a solid bar. An entry centres the rectangle on
    // the caret's position, so the bar stands 1 px right of it: clear of the glyph before, whose
    // ink may reach the edge of its cell. Glyphs follow in code order, left to right in rows, one
    // pixel of clear gutter around each.
    const int caretX = 1, caretY = 1, caretW = 6, caretBar = 2;
    std::vector<Glyph> glyphs;
    int penX = caretX + caretW + 1, penY = 1, width = penX;
    std::string faults;
    for (const auto& [code, design] : designs) {
        Glyph g;
        try {
            g = Rasterise(code, design, spec);
        } catch (const std::runtime_error& error) {
            // Name every faulty glyph at once rather than one per build.
            faults += std::string(faults.empty() ? "" : "\n") + error.what();
            continue;
        }
        if (penX + g.w + 1 > kMaxImageWidth && penX > 1) {
            penX = 1;
            penY += spec.pixelHeight + 1;
        }
        g.x = penX;
        g.y = penY;
        penX += g.w + 1;
        width = std::max(width, penX);
        glyphs.push_back(std::move(g));
    }
    if (!faults.empty())
        throw std::runtime_error(faults);
    const int height = penY + spec.pixelHeight + 1;

    // White everywhere, so filtering never pulls a dark fringe into the edges.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    for (int y = caretY; y < caretY + spec.pixelHeight; ++y)
        for (int x = caretX + caretW - caretBar; x < caretX + caretW; ++x)
            rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = 255;
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                rgba[(static_cast<std::size_t>(g.y + y) * width + g.x + x) * 4 + 3] = g.alpha[static_cast<std::size_t>(y) * g.w + x];

    std::string png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot encode the image of " + spec.name);

    std::ostringstream fnt;
    fnt.imbue(std::locale::classic());
    fnt << "-- " << spec.name << ": " << spec.pixelHeight << " px" << (spec.bold ? " bold" : "")
        << ", generated by brindlewick-fonts.\n";
    fnt << "Image = \"" << spec.name << ".png\"\n";
    // Not read by the font loader; the text entries name the same rectangle.
    fnt << "CursorRect = {" << caretX << ", " << caretY << ", " << caretX + caretW << ", " << caretY + spec.pixelHeight
        << "}\n";
    fnt << "CharList = {\n";
    for (const Glyph& g : glyphs)
        fnt << "\t{" << static_cast<unsigned>(g.code) << ", " << g.x << ", " << g.y << ", " << g.w << ", " << g.h << "},\n";
    fnt << "}\n";

    WriteFileAtomically(folder / (spec.name + ".png"), png);
    WriteFileAtomically(folder / (spec.name + ".fnt"), fnt.str());
}

FontSpec ParseSpec(const std::string& text)
{
    const auto first = text.find(':'), second = text.find(':', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        throw std::runtime_error("font '" + text + "' is not name:height:regular|bold");
    FontSpec spec;
    spec.name = text.substr(0, first);
    const std::string size = text.substr(first + 1, second - first - 1), weight = text.substr(second + 1);
    try {
        spec.pixelHeight = std::stoi(size);
    } catch (const std::exception&) {
        spec.pixelHeight = 0;
    }
    if (spec.name.empty() || spec.pixelHeight < 8 || spec.pixelHeight > 128 || (weight != "regular" && weight != "bold"))
        throw std::runtime_error("font '" + text + "' is not name:height:regular|bold (height 8..128)");
    spec.bold = weight == "bold";
    // Data file names are lower case, and a name is never a path.
    for (char c : spec.name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            throw std::runtime_error("font name '" + spec.name + "' is not lower-case letters, digits and '_'");
    return spec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <strings.xml> <output folder> <name>:<pixel height>:<regular|bold> ...\n", argv[0]);
        return 2;
    }
    try {
        const auto designs = ResolveDesigns();

        std::vector<char32_t> required;
        for (char32_t c = 32; c <= 126; ++c)
            required.push_back(c);
        required.push_back(0x0401);
        for (char32_t c = 0x0410; c <= 0x044F; ++c)
            required.push_back(c);
        required.push_back(0x0451);
        required.push_back(0x263A);
        for (char32_t c : required)
            if (!designs.count(c))
                throw std::runtime_error("no glyph design for " + CodeName(c));

        const fs::path strings = argv[1];
        for (char16_t unit : StringsCodeUnits(strings))
            if (!designs.count(unit))
                throw std::runtime_error(strings.string() + " uses " + CodeName(unit)
                    + ", which has no glyph design; add one to tools/fonts/GlyphDesigns.cpp");

        const fs::path folder = argv[2];
        fs::create_directories(folder);
        for (int i = 3; i < argc; ++i)
            BuildFont(ParseSpec(argv[i]), designs, folder);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brindlewick-fonts: %s\n", error.what());
        return 1;
    }
    return 0;
}
