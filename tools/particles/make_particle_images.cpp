// Writes the particle images into the folder given on the command line: a soft white dot whose
// alpha falls off from the centre, a sheet of four star frames, each turned a little
// further, for effects that play a frame sequence over a particle's life, and the page's keys.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "PixelText.h"

namespace {

struct Ink {
    std::uint8_t r, g, b, a;
};

struct Image {
    int width;
    int height;
    std::vector<std::uint8_t> rgba;
    Image(int w, int h) : width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}
    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
    void Set(int x, int y, Ink ink)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            Set(x, y, ink.r, ink.g, ink.b, ink.a);
    }
};

std::uint8_t ToByte(double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// White with alpha (1 - d)^2 over the disc, so additive blending builds a soft glow.
Image MakeDot()
{
    const int size = 32;
    Image image(size, size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (size / 2.0);
            const double a = d >= 1 ? 0 : (1 - d) * (1 - d);
            image.Set(x, y, 255, 255, 255, ToByte(a));
        }
    return image;
}

// Five-pointed stars, frame f turned by f * 18 degrees (a point passes a fifth of the way to the
// next one over the four frames), warm yellow fading to orange at the tips.
Image MakeStars()
{
    const int cell = 32;
    const int frames = 4;
    Image image(cell * frames, cell);
    const double pi = 3.14159265358979;
    const double c = (cell - 1) / 2.0;
    for (int f = 0; f < frames; ++f) {
        const double turn = f * 18.0 * pi / 180.0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const double dx = x - c;
                const double dy = y - c;
                const double r = std::sqrt(dx * dx + dy * dy) / (cell / 2.0);
                const double angle = std::atan2(dy, dx) - turn;
                // The star's edge: a radius that swings between 0.45 and 1 five times around.
                const double edge = 0.45 + 0.55 * std::pow(std::fabs(std::cos(2.5 * angle)), 3.0);
                double a = 0;
                if (r < edge)
                    a = std::min(1.0, (edge - r) * 6.0);
                const double tip = std::min(1.0, r / edge);
                image.Set(f * cell + x, y, 255, ToByte(0.95 - 0.35 * tip), ToByte(0.45 - 0.35 * tip), ToByte(a));
            }
    }
    return image;
}

// 512 x 64: the keys of the particle page, as the other pages show theirs.
Image MakeKeys()
{
    Image image(512, 64);
    const Ink ink { 235, 235, 210, 255 };
    canvas::DrawPixelText(image, 2, 2, "TAB: NEXT PAGE   CLICK: A BURST", 2, ink);
    canvas::DrawPixelText(image, 2, 22, "THE SPARKLE FOLLOWS THE POINTER", 2, ink);
    return image;
}

bool WritePng(const std::string& path, const Image& image)
{
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-particle-images <output folder>\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const bool ok = WritePng(dir + "particle_dot.png", MakeDot()) && WritePng(dir + "particle_star.png", MakeStars())
        && WritePng(dir + "particle_keys.png", MakeKeys());
    if (!ok) {
        std::fprintf(stderr, "make-particle-images: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
