#pragma once
// The small RGBA canvas the image generators draw on, and its PNG writer. Everything is
// integer arithmetic, so a generator writes the same bytes on every run.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include <stb_image_write.h>

namespace canvas {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width;
    int height;
    std::vector<Rgba> pixels;
    Image(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Rgba& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    // Writes outside the canvas are dropped.
    void Set(int x, int y, Rgba c)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            At(x, y) = c;
    }
    // The half-open rectangle [x0, x1) x [y0, y1).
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
    void Disc(int cx, int cy, int r, Rgba c)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    Set(x, y, c);
    }
    // The filled ellipse of radii rx and ry about (cx, cy).
    void Ellipse(int cx, int cy, int rx, int ry, Rgba c)
    {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const long dx = x - cx, dy = y - cy;
                if (dx * dx * ry * ry + dy * dy * rx * rx <= long(rx) * rx * ry * ry)
                    Set(x, y, c);
            }
    }
    // A line of discs of radius r from (x0, y0) to (x1, y1).
    void Line(int x0, int y0, int x1, int y1, int r, Rgba c)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
        for (int s = 0; s <= steps; ++s)
            Disc(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps, r, c);
    }
};

// Written beside and renamed, so a stopped build never leaves half a file that looks done.
inline bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

inline bool WritePng(const std::string& path, const Image& image)
{
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return false;
    return WriteFile(path, png.data(), png.size());
}

} // namespace canvas
