#pragma once
// Screenshots of whole-program runs, read back for comparison: the pixels as RGB, regions of
// them row by row, and a file's bytes as text (the run's log).
#include <stb/stb_image.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Load(const std::filesystem::path& path)
    {
        int n = 0;
        unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &n, 3);
        if (pixels == nullptr)
            return false;
        rgb.assign(pixels, pixels + std::size_t(width) * height * 3);
        stbi_image_free(pixels);
        return true;
    }
    // The pixels of one rectangle, row by row.
    std::vector<unsigned char> Region(int x0, int y0, int x1, int y1) const
    {
        std::vector<unsigned char> out;
        for (int y = y0; y < y1; ++y)
            out.insert(out.end(), rgb.begin() + (std::size_t(y) * width + x0) * 3,
                rgb.begin() + (std::size_t(y) * width + x1) * 3);
        return out;
    }
    // A rectangle given as { x0, y0, x1, y1 }.
    std::vector<unsigned char> Region(const int* r) const { return Region(r[0], r[1], r[2], r[3]); }
    // Mean brightness of a rectangle, 0..255.
    double Brightness(const int* r) const
    {
        const std::vector<unsigned char> pixels = Region(r);
        double sum = 0;
        for (unsigned char c : pixels)
            sum += c;
        return pixels.empty() ? 0 : sum / double(pixels.size());
    }
};

} // namespace testsupport
