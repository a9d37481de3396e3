#pragma once
#include <cstddef>
#include <cstdint>

namespace Ravelin {

struct ArgbImage;

// True when the bytes begin with the PNG signature.
bool IsPng(const std::uint8_t* data, std::size_t size);

// Decodes a PNG held in memory with libpng into 0xAARRGGBB words (palette, grey and 16-bit
// images expanded; no gamma correction). False, with `out` empty, for a damaged or cut file, a
// side over maxSize (refused from the header), or picture data too short to fill the declared
// size, which is refused before the pixels are allocated. Plain 8-bit RGBA pictures in one
// picture chunk (what the tools write) take a quicker path that gives libpng's very result.
bool PngDecodeArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out);

// The same through libpng alone, whatever the file: what the quicker path must agree with.
bool PngDecodeArgbThroughLibpng(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize,
                                ArgbImage& out);

} // namespace Ravelin
