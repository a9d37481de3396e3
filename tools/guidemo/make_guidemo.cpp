// Writes the GUI page's images into the folder given first on the command line: the window's
// frame sheet, the button sheet and the icon frames; with --fonts STRINGS.XML also stand-in
// fonts font01, font02 and font04 (blocky glyphs, one per code the demo texts use). Everything
// comes from integer formulas, so every run writes the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width;
    int height;
    std::vector<Rgba> pixels;
    Image(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h) {}
    void Set(int x, int y, Rgba c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[std::size_t(y) * width + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, Rgba c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, c);
    }
    void Outline(int x0, int y0, int x1, int y1, int thickness, Rgba c)
    {
        Fill(x0, y0, x1, y0 + thickness, c);
        Fill(x0, y1 - thickness, x1, y1, c);
        Fill(x0, y0, x0 + thickness, y1, c);
        Fill(x1 - thickness, y0, x1, y1, c);
    }
};

bool WritePng(const std::string& path, const Image& image)
{
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) != 0;
}

// 64 x 64: 16 x 16 corners, edges and a translucent centre for the nine-slice frame.
Image MakeFrame()
{
    Image img(64, 64);
    const Rgba centre { 24, 40, 72, 220 }, edge { 180, 150, 90, 255 }, light { 240, 220, 160, 255 };
    img.Fill(0, 0, 64, 64, centre);
    img.Fill(0, 0, 64, 16, edge);
    img.Fill(0, 48, 64, 64, edge);
    img.Fill(0, 0, 16, 64, edge);
    img.Fill(48, 0, 64, 64, edge);
    // A light inner line along the edges and a stud in each corner.
    img.Fill(12, 12, 52, 14, light);
    img.Fill(12, 50, 52, 52, light);
    img.Fill(12, 12, 14, 52, light);
    img.Fill(50, 12, 52, 52, light);
    for (int cx : { 6, 58 })
        for (int cy : { 6, 58 })
            img.Fill(cx - 3, cy - 3, cx + 3, cy + 3, light);
    // Rounded outer corners.
    for (int cx : { 0, 63 })
        for (int cy : { 0, 63 })
            img.Set(cx, cy, Rgba {});
    return img;
}

// 192 x 192: four 128 x 40 looks of the text buttons down the left (normal, over, pressed,
// disabled) and four 48 x 48 looks of the icon button on the right.
Image MakeButtons()
{
    Image img(192, 192);
    const Rgba faces[4] = { { 60, 110, 180, 255 }, { 90, 150, 220, 255 }, { 30, 70, 130, 255 }, { 110, 110, 110, 255 } };
    const Rgba rims[4] = { { 200, 220, 255, 255 }, { 255, 255, 255, 255 }, { 20, 40, 80, 255 }, { 150, 150, 150, 255 } };
    for (int i = 0; i < 4; ++i) {
        img.Fill(0, i * 40, 128, i * 40 + 40, faces[i]);
        img.Outline(0, i * 40, 128, i * 40 + 40, 2, rims[i]);
        img.Fill(128, i * 48, 176, i * 48 + 48, faces[i]);
        img.Outline(128, i * 48, 176, i * 48 + 48, 2, rims[i]);
    }
    return img;
}

// 128 x 32: four icon frames (square, diamond, cross, ring).
Image MakeIcons()
{
    Image img(128, 32);
    const Rgba colours[4] = { { 250, 200, 60, 255 }, { 120, 220, 90, 255 }, { 230, 90, 80, 255 }, { 170, 120, 240, 255 } };
    for (int f = 0; f < 4; ++f) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int dx = x * 2 - 31, dy = y * 2 - 31;
                bool on = false;
                switch (f) {
                case 0: on = std::abs(dx) < 22 && std::abs(dy) < 22; break;
                case 1: on = std::abs(dx) + std::abs(dy) < 28; break;
                case 2: on = (std::abs(dx) < 8 && std::abs(dy) < 26) || (std::abs(dy) < 8 && std::abs(dx) < 26); break;
                default: {
                    const int r = dx * dx + dy * dy;
                    on = r < 26 * 26 && r > 14 * 14;
                }
                }
                if (on)
                    img.Set(f * 32 + x, y, colours[f]);
            }
    }
    return img;
}

// The UTF-16 code units of a UTF-8 text; malformed bytes are skipped.
void CollectUtf16(const std::string& text, std::set<std::uint32_t>& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            ++i;
            continue;
        }
        if (i + std::size_t(extra) >= text.size())
            break;
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        i += ok ? std::size_t(extra) + 1 : 1;
        if (!ok)
            continue;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.insert(0xD800 + (cp >> 10));
            out.insert(0xDC00 + (cp & 0x3FF));
        } else if (cp != 10 && cp != 13 && cp != 9) {
            out.insert(cp);
        }
    }
}

// The codes every stand-in font has: ASCII, the Russian alphabet, the smiling face and every
// code unit of the texts.
std::set<std::uint32_t> FontCodes(const std::string& stringsXml)
{
    std::set<std::uint32_t> codes;
    for (std::uint32_t c = 32; c <= 126; ++c)
        codes.insert(c);
    codes.insert(0x401);
    for (std::uint32_t c = 0x410; c <= 0x44F; ++c)
        codes.insert(c);
    codes.insert(0x451);
    codes.insert(0x263A);
    CollectUtf16(stringsXml, codes);
    return codes;
}

int GlyphWidth(std::uint32_t code, int height)
{
    if (code == 32)
        return height / 4;
    if (code == 'i' || code == 'l' || code == 'I' || code == '!' || code == '.' || code == ',' || code == ':' ||
        code == ';' || code == '\'' || code == '|')
        return height / 4 + 1;
    if (code == 'm' || code == 'w' || code == 'M' || code == 'W' || code == 0x416 || code == 0x428 || code == 0x429 ||
        code == 0x436 || code == 0x448 || code == 0x449 || code == 0x263A)
        return height * 3 / 4;
    return height / 2 + 1;
}

// A blocky stand-in glyph: a box from the x-height (or cap height) to the baseline with a
// pattern of the code's low bits inside, so neighbouring codes look different.
void DrawGlyph(Image& img, int x0, int y0, int w, int h, std::uint32_t code, int stroke)
{
    if (code == 32 || w <= 2)
        return;
    const Rgba ink { 255, 255, 255, 255 };
    const int baseline = y0 + h * 4 / 5;
    const bool tall = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || (code >= 0x400 && code < 0x430) ||
        code > 0x2000 || code == 'b' || code == 'd' || code == 'f' || code == 'h' || code == 'k' || code == 'l' || code == 't';
    const int top = tall ? y0 + h / 5 : y0 + h * 2 / 5;
    const int left = x0 + 1, right = x0 + w - 1;
    if (code == '.' || code == ',' || code == '\'' || code == '-' || code == '_') {
        const int y = code == '\'' ? y0 + h / 5 : code == '-' ? y0 + h / 2 : baseline - stroke;
        img.Fill(left, y, right, y + stroke + 1, ink);
        return;
    }
    img.Outline(left, top, right, baseline, stroke, ink);
    const int innerW = right - left - 2 * stroke, innerH = baseline - top - 2 * stroke;
    if (innerW < 2 || innerH < 3)
        return;
    for (int bit = 0; bit < 6; ++bit) {
        if (((code >> bit) & 1) == 0)
            continue;
        const int col = bit % 2, row = bit / 2;
        const int cx0 = left + stroke + col * innerW / 2, cx1 = left + stroke + (col + 1) * innerW / 2;
        const int cy0 = top + stroke + row * innerH / 3, cy1 = top + stroke + (row + 1) * innerH / 3;
        img.Fill(cx0 + (cx1 - cx0) / 4, cy0 + (cy1 - cy0) / 4, cx1 - (cx1 - cx0) / 4, cy1 - (cy1 - cy0) / 4, ink);
    }
}

bool WriteFont(const std::string& dir, const std::string& name, int height, int stroke,
               const std::set<std::uint32_t>& codes)
{
    const int atlasWidth = 512;
    struct Placed {
        std::uint32_t code;
        int x, y, w;
    };
    std::vector<Placed> placed;
    int x = 1, y = 1;
    for (std::uint32_t code : codes) {
        const int w = GlyphWidth(code, height);
        if (x + w + 1 > atlasWidth) {
            x = 1;
            y += height + 1;
        }
        placed.push_back({ code, x, y, w });
        x += w + 1;
    }
    Image img(atlasWidth, y + height + 1);
    for (const Placed& p : placed)
        DrawGlyph(img, p.x, p.y, p.w, height, p.code, stroke);
    if (!WritePng(dir + name + ".png", img))
        return false;
    std::ostringstream fnt;
    fnt << "-- Stand-in font of the GUI page: every glyph " << height << " pixels high, in code order.\n";
    fnt << "Image = \"" << name << ".png\"\n";
    fnt << "CharList = {\n";
    for (const Placed& p : placed)
        fnt << "  { " << p.code << ", " << p.x << ", " << p.y << ", " << p.w << ", " << height << " },\n";
    fnt << "}\n";
    std::ofstream out(dir + name + ".fnt", std::ios::binary | std::ios::trunc);
    out << fnt.str();
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: make-guidemo OUTPUT_DIR [--fonts STRINGS.XML]\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    bool ok = WritePng(dir + "guidemo_frame.png", MakeFrame()) && WritePng(dir + "guidemo_buttons.png", MakeButtons()) &&
        WritePng(dir + "guidemo_icons.png", MakeIcons());
    if (ok && argc == 4) {
        std::ifstream in(argv[3], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "make-guidemo: cannot read %s\n", argv[3]);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::set<std::uint32_t> codes = FontCodes(text.str());
        ok = WriteFont(dir, "font01", 16, 1, codes) && WriteFont(dir, "font02", 20, 1, codes) &&
            WriteFont(dir, "font04", 24, 2, codes);
    }
    if (!ok) {
        std::fprintf(stderr, "make-guidemo: writing into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
