// Draws the field's tile sheets obj1.jpg..obj4.jpg and the background pieces
// animbk1.lua..animbk4.lua with their pictures. Everything is computed from fixed formulas,
// so every run writes the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>
#include <string>
#include <vector>

#include "Canvas.h"
#include "PixelText.h"

namespace {

struct RGBA {
    int r = 0, g = 0, b = 0, a = 255;
};

struct Image {
    int w, h;
    std::vector<RGBA> px;
    Image(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), RGBA{0, 0, 0, 0}) {}
    void Set(int x, int y, RGBA c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[static_cast<std::size_t>(y * w + x)] = c;
    }
    RGBA Get(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

int Clamp(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
RGBA Shade(RGBA c, int d) { return RGBA{Clamp(c.r + d), Clamp(c.g + d), Clamp(c.b + d), c.a}; }
RGBA Mix(RGBA a, RGBA b, double t)
{
    return RGBA{Clamp(int(a.r + (b.r - a.r) * t)), Clamp(int(a.g + (b.g - a.g) * t)), Clamp(int(a.b + (b.b - a.b) * t)),
        Clamp(int(a.a + (b.a - a.a) * t))};
}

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
bool IsPlatform(int code)
{
    return (code >= 34 && code <= 38) || (code >= 65 && code <= 67) || (code >= 69 && code <= 72)
        || (code >= 145 && code <= 147);
}

// Tile drawing inside one cell of the sheet.
struct Cell {
    Image& img;
    int ox, oy;
    void Set(int x, int y, RGBA c) { if (x >= 0 && y >= 0 && x < kTileW && y < kTileH) img.Set(ox + x, oy + y, c); }
    void Fill(RGBA c, int seed, int amount)
    {
        for (int y = 0; y < kTileH; ++y)
            for (int x = 0; x < kTileW; ++x)
                Set(x, y, Shade(c, Noise(ox + x, oy + y, seed) * amount / 255 - amount / 2));
    }
};

void DrawSoil(Cell& c, const Palette& p, int variant)
{
    c.Fill(Mix(p.soil, p.soilDark, (variant % 5) / 8.0), variant, 28);
    // A few stones so tiled ground does not look flat.
    for (int s = 0; s < 3; ++s) {
        int sx = Noise(variant, s, 7) % 56 + 4, sy = Noise(variant, s, 9) % 16 + 4;
        for (int y = -2; y <= 2; ++y)
            for (int x = -3; x <= 3; ++x)
                if (x * x + 2 * y * y <= 8) c.Set(sx + x, sy + y, Shade(p.soilDark, 20 + x * 3));
    }
}

void DrawFloor(Cell& c, const Palette& p, int variant)
{
    DrawSoil(c, p, variant);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < kTileW; ++x) {
            int blade = (Noise(c.ox + x, 0, 3) % 4);
            if (y < 5 + blade % 3) c.Set(x, y, Shade(p.grass, (Noise(c.ox + x, c.oy + y, 5) % 30) - 15 - y * 3));
        }
}

void DrawPlatform(Cell& c, const Palette& p, int variant)
{
    c.Fill(p.sky, variant + 50, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < kTileW; ++x) {
            RGBA wood = Shade(p.plank, (Noise(x / 3, y, variant) % 20) - 10 - (y == 0 || y == 9 ? 30 : 0));
            if ((x + variant * 11) % 32 == 0) wood = Shade(p.plank, -45);
            c.Set(x, y, wood);
        }
    // Brackets under the planks.
    for (int y = 10; y < 18; ++y)
        for (int x : {8, 9, 54, 55}) c.Set(x - (y - 10) / 2 * (x < 32 ? -1 : 1), y, Shade(p.plank, -50));
}

void DrawLadder(Cell& c, const Palette& p, int type, bool lit, bool keepBackground)
{
    if (!keepBackground) c.Fill(lit ? RGBA{0, 0, 0, 255} : p.sky, 91, lit ? 0 : 10);
    const int boost = lit ? 90 : 0;
    auto col = [&](RGBA base) { return lit ? Shade(base, boost) : base; };
    switch (type) {
    case 1: // rope: two twisted strands with knots
        for (int y = 0; y < kTileH; ++y) {
            int wob = static_cast<int>(std::lround(std::sin(y * 0.5) * 1.5));
            for (int x = 29; x <= 34; ++x)
                c.Set(x + wob, y, Shade(col(p.rope), ((x + y) % 3 == 0) ? -40 : 0));
        }
        for (int y = 10; y <= 13; ++y)
            for (int x = 27; x <= 36; ++x) c.Set(x, y, Shade(col(p.rope), -25));
        break;
    case 2: // wooden ladder
    case 3: { // metal ladder
        RGBA m = col(type == 2 ? p.ladderWood : p.ladderMetal);
        for (int y = 0; y < kTileH; ++y)
            for (int x : {18, 19, 20, 43, 44, 45}) c.Set(x, y, Shade(m, x % 3 == 0 ? 25 : 0));
        for (int rung : {4, 16})
            for (int y = rung; y < rung + (type == 2 ? 3 : 2); ++y)
                for (int x = 18; x <= 45; ++x) c.Set(x, y, Shade(m, -10));
        break;
    }
    case 4: // teleport shaft: a glowing column
        for (int y = 0; y < kTileH; ++y)
            for (int x = 14; x < 50; ++x) {
                double d = std::fabs(x - 31.5) / 18.0;
                RGBA glow = Mix(col(p.shaft), RGBA{255, 255, 255, 255}, (1.0 - d) * 0.5 + ((y + x / 6) % 6 == 0 ? 0.3 : 0));
                c.Set(x, y, Mix(keepBackground ? c.img.Get(c.ox + x, c.oy + y) : p.sky, glow, 1.0 - d * 0.6));
            }
        break;
    default:
        break;
    }
}

// The foot of a connection in the soil under its last cell: 82 the rope's anchor stake, 163
// the wooden ladder's legs, 162 the metal ladder's feet.
void DrawEndPiece(Cell& c, const Palette& p, int code)
{
    DrawSoil(c, p, code);
    if (code == 82) {
        for (int y = 0; y < 16; ++y)
            for (int x = 29; x <= 34; ++x) c.Set(x, y, Shade(p.rope, ((x + y) % 3 == 0) ? -40 : 0));
        for (int y = 12; y < kTileH; ++y)
            for (int x = 26; x <= 37; ++x) c.Set(x, y, Shade(p.plank, (x == 26 || x == 37) ? -50 : -20));
        for (int x = 24; x <= 39; ++x) c.Set(x, 12, Shade(p.plank, -60));
        return;
    }
    const RGBA m = code == 163 ? p.ladderWood : p.ladderMetal;
    const int depth = code == 163 ? 14 : 8;
    for (int y = 0; y < depth; ++y)
        for (int x : {18, 19, 20, 43, 44, 45}) c.Set(x, y, Shade(m, x % 3 == 0 ? 25 : -15));
    if (code == 162)
        for (int x : {15, 16, 17, 18, 19, 20, 21, 22, 41, 42, 43, 44, 45, 46, 47, 48}) c.Set(x, depth, Shade(m, -30));
}

// The two-cell front edge that stands in front of a figure (frames 97 and 113), also the
// tilled soil of a garden bed that has a gardener.
void DrawFrontEdge(Cell& c, const Palette& p, bool lower)
{
    c.Fill(p.soil, lower ? 113 : 97, 20);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            int top = lower ? 0 : 10 + (Noise(x, 0, 97) % 6);
            if (!lower && y < top) c.Set(x, y, Shade(p.grass, (Noise(x, y, 4) % 30) - 15));
            if (!lower && y >= top && y < top + 2) c.Set(x, y, Shade(p.soilDark, -10));
            if (lower && y > 18) c.Set(x, y, Shade(p.soilDark, -20));
        }
}

// The same two cells fallow (frames 96 and 112): a garden bed without a gardener. The edge
// keeps its line, but the soil is pale and dry, cracked, with tufts of weeds.
void DrawFallowEdge(Cell& c, const Palette& p, bool lower)
{
    const RGBA dry = Mix(p.soil, RGBA{200, 180, 140}, 0.35);
    c.Fill(dry, lower ? 112 : 96, 24);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            int top = lower ? 0 : 10 + (Noise(x, 0, 97) % 6);
            if (!lower && y < top) c.Set(x, y, Shade(Mix(p.grass, RGBA{190, 170, 100}, 0.4), (Noise(x, y, 4) % 30) - 15));
            if (!lower && y >= top && y < top + 2) c.Set(x, y, Shade(p.soilDark, 10));
            if (lower && y > 18) c.Set(x, y, Shade(p.soilDark, -5));
        }
    // Cracks, then weeds standing out of the dry ground.
    for (int k = 0; k < 3; ++k) {
        int x = 6 + Noise(k, lower, 31) % 50, y = (lower ? 4 : 15) + Noise(k, lower, 33) % 5;
        for (int s = 0; s < 7; ++s) c.Set(x + s, y + (s * (k + 1)) % 3 - 1, Shade(p.soilDark, -10));
    }
    for (int k = 0; k < 4; ++k) {
        int x = 4 + Noise(k, lower, 35) % 56, base = lower ? 10 + Noise(k, 1, 37) % 8 : 19;
        for (int h = 0; h < 5; ++h) {
            c.Set(x - h / 2, base - h, Shade(p.grass, -20 + h * 4));
            c.Set(x + h / 2, base - h, Shade(p.grass, -10 + h * 4));
        }
    }
}

void DrawWetPatch(Cell& c, const Palette& p)
{
    c.Fill(Shade(p.soilDark, -30), 99, 16);
    for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x) {
            double dx = (x - 31.5) / 30.0, dy = (y - 11.5) / 10.0;
            if (dx * dx + dy * dy < 1.0 && Noise(x, y, 199) % 9 == 0) c.Set(x, y, Shade(p.soilDark, 30));
        }
}

Image MakeSheet(int style)
{
    const Palette& p = kPalettes[style];
    Image img(kCols * kTileW, kRows * kTileH);
    int litFor[256] = {};
    for (auto& pair : kLit) litFor[pair[1]] = pair[0];
    for (int frame = 0; frame < kCols * kRows; ++frame) {
        const int code = frame + 1;
        Cell c{img, frame % kCols * kTileW, frame / kCols * kTileH};
        const int ladder = LadderType(code);
        if (frame == 97 || frame == 113)
            DrawFrontEdge(c, p, frame == 113);
        else if (frame == 96 || frame == 112)
            DrawFallowEdge(c, p, frame == 112);
        else if (frame == 99)
            DrawWetPatch(c, p);
        else if (litFor[code] != 0)
            DrawLadder(c, p, LadderType(litFor[code]), true, false);
        else if (ladder != 0 && IsPlatform(code)) {
            DrawPlatform(c, p, frame);
            DrawLadder(c, p, ladder, false, true);
        } else if (ladder != 0)
            DrawLadder(c, p, ladder, false, false);
        else if (IsFloor(code, style))
            DrawFloor(c, p, frame);
        else if (IsPlatform(code))
            DrawPlatform(c, p, frame);
        else if (code == 82 || code == 162 || code == 163)
            DrawEndPiece(c, p, code);
        else
            DrawSoil(c, p, frame);
    }
    return img;
}

bool WriteJpeg(const std::string& path, const Image& img)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(img.w);
    cinfo.image_height = static_cast<JDIMENSION>(img.h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 92, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(img.w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < img.w; ++x) {
            RGBA c = img.Get(x, y);
            row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>(c.r);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(c.g);
            row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(c.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

bool WritePng(const std::string& path, const Image& img)
{
    canvas::Image out(img.w, img.h);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const RGBA c = img.Get(x, y);
            out.At(x, y) = canvas::Rgba { std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), std::uint8_t(c.a) };
        }
    return canvas::WritePng(path, out);
}

// Four 64 x 64 frames of a bird beating its wings.
Image MakeBird(const Palette& p)
{
    Image img(256, 64);
    for (int frame = 0; frame < 4; ++frame) {
        const int ox = frame * 64;
        const double lift = std::sin(frame * 3.14159265 / 2.0) * 14.0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double bx = (x - 32) / 10.0, by = (y - 34) / 6.0;
                bool body = bx * bx + by * by < 1.0;
                double wingY = 34 - lift * (1.0 - std::fabs(x - 32) / 28.0) - std::fabs(x - 32) * 0.25;
                bool wing = std::fabs(x - 32) < 28 && std::fabs(y - wingY) < 2.5 - std::fabs(x - 32) / 16.0;
                if (body || wing) img.Set(ox + x, y, body ? Shade(p.soilDark, -20) : Shade(p.soilDark, 10));
                if (x >= 41 && x <= 44 && y >= 32 && y <= 34) img.Set(ox + x, y, p.accent);
            }
    }
    return img;
}

// Four 64 x 64 frames of a flickering lantern.
Image MakeLantern(const Palette& p)
{
    Image img(256, 64);
    for (int frame = 0; frame < 4; ++frame) {
        const int ox = frame * 64;
        const double glow = 0.55 + 0.15 * ((frame * 5) % 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double d = std::hypot(x - 32.0, y - 36.0) / 26.0;
                if (d < 1.0) {
                    RGBA halo = Mix(p.accent, RGBA{255, 240, 160, 255}, 1.0 - d);
                    halo.a = Clamp(static_cast<int>((1.0 - d) * 255 * glow));
                    img.Set(ox + x, y, halo);
                }
                if (x >= 30 && x <= 33 && y < 24) img.Set(ox + x, y, Shade(p.soilDark, -30));
                if (x >= 24 && x <= 39 && y >= 24 && y <= 46 && (x == 24 || x == 39 || y == 24 || y == 46))
                    img.Set(ox + x, y, Shade(p.soilDark, -30));
            }
    }
    return img;
}

Image MakeBanner(const Palette& p)
{
    Image img(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            RGBA c = ((y / 16) % 2 == 0) ? p.accent : Shade(p.sky, 40);
            if (x < 4) c = Shade(p.soilDark, -20);
            img.Set(x, y, Shade(c, Noise(x, y, 5) % 12 - 6));
        }
    return img;
}

Image MakePond(const Palette& p)
{
    Image img(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            RGBA c = Mix(p.shaft, Shade(p.shaft, -60), y / 32.0);
            if ((x + y * 3) % 29 == 0) c = Shade(c, 70);
            c.a = 220;
            img.Set(x, y, c);
        }
    return img;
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


void Text(Image& img, int x, int y, const char* text, int scale, RGBA ink)
{
    canvas::DrawPixelText(img, x, y, text, scale, ink);
}

// 512 x 64: the keys of the field page, as the page shows them.
Image MakeKeys()
{
    Image img(512, 64);
    const RGBA ink{235, 235, 210, 255};
    Text(img, 2, 2, "TAB: NEXT PAGE   G: GROUND STYLE", 2, ink);
    Text(img, 2, 22, "W: WATER MARK AT THE POINTER", 2, ink);
    Text(img, 2, 42, "CLICK TWO CELLS: WALK / LADDER PATH", 2, ink);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    if (!WritePng(out + "/field_keys.png", MakeKeys()))
        return 1;
    for (int style = 0; style < 4; ++style) {
        const std::string n = std::to_string(style + 1);
        const Palette& p = kPalettes[style];
        if (!WriteJpeg(out + "/obj" + n + ".jpg", MakeSheet(style))) return 1;
        const std::string prefix = "animbk" + n + "_";
        if (!WritePng(out + "/" + prefix + "bird.png", MakeBird(p)) || !WritePng(out + "/" + prefix + "lantern.png", MakeLantern(p))
            || !WritePng(out + "/" + prefix + "banner.png", MakeBanner(p)) || !WritePng(out + "/" + prefix + "pond.png", MakePond(p)))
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
