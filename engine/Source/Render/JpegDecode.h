#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ravelin {

// A decoded JPEG: 4 bytes a pixel, red, green, blue, 0 (a grey value g gives g, g, g, 0).
struct JpegImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes a JPEG held in memory; null when it is damaged, unsupported, or larger than
// maxSize on either side (refused from the header, before any pixels are allocated).
std::unique_ptr<JpegImage> JpegDecodeMemory(const std::uint8_t* data, std::size_t size,
                                            std::uint32_t maxSize = 16384);

// Reads the data file whole and decodes it; null when it is missing or does not decode.
std::unique_ptr<JpegImage> JpegDecode(const std::string& fileName, std::uint32_t maxSize = 16384);

} // namespace Ravelin
