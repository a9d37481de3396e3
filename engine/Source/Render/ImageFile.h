#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {

class FileData;

// Reads a data file whole through the file search; false when it is not found. Decoders read
// straight from the block, so a file is in memory once.
bool ReadImageFile(const std::string& fileName, FileData& out);

// An image as 32-bit 0xAARRGGBB words, row 0 at the top.
struct ArgbImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// The general loader: PNG through libpng, JPEG through libjpeg (opaque), and BMP, TGA, GIF,
// PSD, HDR, PIC and PNM through stb_image. False for a format it cannot read, a damaged file,
// or a side over maxSize, which is refused from the header.
bool DecodeImageArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize,
                     ArgbImage& out);
// The same straight from a file block.
bool DecodeImageArgb(const FileData& data, std::uint32_t maxSize, ArgbImage& out);

} // namespace Ravelin
