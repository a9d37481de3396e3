// Writes the GUI page's images into the folder given on the command line: the window's frame
// sheet, the button sheet and the icon frames. Everything comes from integer formulas, so every
// run writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-guidemo OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const bool ok = WritePng(dir + "guidemo_frame.png", MakeFrame()) &&
        WritePng(dir + "guidemo_buttons.png", MakeButtons()) && WritePng(dir + "guidemo_icons.png", MakeIcons());
    if (!ok) {
        std::fprintf(stderr, "make-guidemo: writing into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
