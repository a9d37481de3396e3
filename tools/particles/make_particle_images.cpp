// Writes the particle images into the folder given on the command line: a soft white dot whose
// alpha falls off from the centre, a sheet of four star frames, each turned a little
// further, for effects that play a frame sequence over a particle's life, sheets of tumbling
// leaves and spinning coins, a water drop, and the page's keys.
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

// Four leaves of 32 x 32, each turned a quarter further: an ellipse pointed at both ends with a
// darker middle vein, two greens alternating so a flurry does not look printed.
Image MakeLeaves()
{
    const int cell = 32;
    const int frames = 4;
    Image image(cell * frames, cell);
    const double pi = 3.14159265358979;
    const double c = (cell - 1) / 2.0;
    for (int f = 0; f < frames; ++f) {
        const double turn = f * 45.0 * pi / 180.0;
        const double cs = std::cos(turn);
        const double sn = std::sin(turn);
        const bool light = f % 2 == 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Into the leaf's own axes: u along the vein, v across it.
                const double u = ((x - c) * cs + (y - c) * sn) / 14.0;
                const double v = (-(x - c) * sn + (y - c) * cs) / 14.0;
                if (std::fabs(u) >= 1)
                    continue;
                const double half = 0.42 * (1 - u * u);
                if (std::fabs(v) >= half)
                    continue;
                const double a = std::min(1.0, (half - std::fabs(v)) * 12.0);
                const bool vein = std::fabs(v) < 0.05;
                const std::uint8_t g = ToByte((light ? 0.75 : 0.6) - (vein ? 0.25 : 0) - 0.15 * std::fabs(u));
                image.Set(f * cell + x, y, ToByte(light ? 0.35 : 0.25), g, ToByte(0.15), ToByte(a));
            }
    }
    return image;
}

// Four frames of 32 x 32 of a coin turning about its upright axis: the disc narrows to an edge
// and widens again, gold with a lighter rim and a shine on the face.
Image MakeCoins()
{
    const int cell = 32;
    const int frames = 4;
    const double widths[frames] = { 1.0, 0.6, 0.15, 0.6 };
    Image image(cell * frames, cell);
    const double c = (cell - 1) / 2.0;
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const double dx = (x - c) / (13.0 * widths[f]);
                const double dy = (y - c) / 13.0;
                const double r = std::sqrt(dx * dx + dy * dy);
                if (r >= 1)
                    continue;
                const double a = std::min(1.0, (1 - r) * 10.0);
                const bool rim = r > 0.78;
                const bool shine = dx < -0.2 && dx > -0.45 && dy < 0.1 && dy > -0.5;
                const double k = rim ? 1.0 : (shine ? 1.1 : 0.85);
                image.Set(f * cell + x, y, ToByte(0.98 * k), ToByte(0.78 * k), ToByte(0.2 * k + (shine ? 0.4 : 0)),
                    ToByte(a));
            }
    return image;
}

// A water drop of 32 x 32: round below, drawn to a point above, pale blue with a white glint.
Image MakeDrop()
{
    const int size = 32;
    Image image(size, size);
    const double c = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double v = (y - 19.0) / 11.0; // the round part's centre sits low
            const double u = (x - c) / 11.0;
            double edge = 1;
            if (v < 0)
                edge = 1 + v * 0.55; // narrows towards the point above
            const double r = v < 0 ? std::fabs(u) / std::max(0.01, edge) : std::sqrt(u * u + v * v);
            if (v < -1.8 || r >= 1)
                continue;
            const double a = std::min(1.0, (1 - r) * 6.0) * 0.9;
            const bool glint = u > -0.55 && u < -0.25 && v > -0.2 && v < 0.3;
            image.Set(x, y, ToByte(glint ? 1 : 0.55), ToByte(glint ? 1 : 0.8), 255, ToByte(a));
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
        && WritePng(dir + "particle_leaf.png", MakeLeaves()) && WritePng(dir + "particle_coin.png", MakeCoins())
        && WritePng(dir + "particle_drop.png", MakeDrop()) && WritePng(dir + "particle_keys.png", MakeKeys());
    if (!ok) {
        std::fprintf(stderr, "make-particle-images: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
