#include "Render/PngDecode.h"

#include "Render/ImageFile.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>

namespace Ravelin {

namespace {

const std::uint8_t kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Walks the chunks: every one up to IEND must lie inside the bytes given. Gives the total
// length of the picture data (IDAT) for the size check below.
bool ChunksFit(const std::uint8_t* data, std::size_t size, std::uint64_t& pictureBytes)
{
    pictureBytes = 0;
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12)
            return false;
        const std::uint8_t* type = data + at + 4;
        if (std::equal(type, type + 4, "IDAT"))
            pictureBytes += length;
        at += 12 + std::size_t(length);
        if (std::equal(type, type + 4, "IEND"))
            return true;
    }
    return false;
}

// Deflate packs at most 1032 bytes into one: a declared size that needs more than that many
// times the picture data cannot be filled, so it is refused before anything is allocated.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

struct Block {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromBlock(png_structp png, png_bytep out, png_size_t length)
{
    auto* block = static_cast<Block*>(png_get_io_ptr(png));
    if (length > block->size - block->at)
        png_error(png, "read past the end of the data");
    std::memcpy(out, block->data + block->at, length);
    block->at += length;
}

void ErrorByJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings (a damaged ancillary chunk, dropped) stay out of stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

// The long jump crosses only this function's plain data; the pixel and row vectors belong to
// the caller and are only resized here, so no destructor is skipped.
bool Decode(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, std::uint64_t pictureBytes,
            ArgbImage& out, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ErrorByJump, IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Block block { data, size, 0 };
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &block, &ReadFromBlock);
    png_set_user_limits(png, maxSize, maxSize);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const std::uint64_t bitsPerPixel = std::uint64_t(png_get_bit_depth(png, info)) * png_get_channels(png, info);
    const std::uint64_t rawBytes = std::uint64_t(height) * ((std::uint64_t(width) * bitsPerPixel + 7) / 8);
    if (width == 0 || height == 0 || width > maxSize || height > maxSize
        || rawBytes > (pictureBytes + 1) * kMaxDeflateRatio) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }

    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Blue, green, red, alpha in memory: one little-endian 0xAARRGGBB word a pixel.
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    try {
        out.pixels.resize(std::size_t(width) * height);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + std::size_t(y) * width);
    png_read_image(png, rows.data());
    // A file cut after its picture data is still a cut file.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    out.width = width;
    out.height = height;
    return true;
}

} // namespace

bool IsPng(const std::uint8_t* data, std::size_t size)
{
    return data != nullptr && size >= 8 && std::equal(kSignature, kSignature + 8, data);
}

bool PngDecodeArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out)
{
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
    out = ArgbImage();
    std::uint64_t pictureBytes = 0;
    if (!IsPng(data, size) || !ChunksFit(data, size, pictureBytes))
        return false;
    std::vector<png_bytep> rows;
    if (!Decode(data, size, maxSize, pictureBytes, out, rows)) {
        out = ArgbImage();
        return false;
    }
    return true;
}

} // namespace Ravelin
