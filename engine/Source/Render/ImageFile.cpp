#include "Render/ImageFile.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Render/JpegDecode.h"
#include "Render/PngDecode.h"

#include <cctype>
#include <climits>

// stb_image reads only the formats that have no decoder of their own here (BMP, TGA, GIF, PSD,
// HDR, PIC, PNM). Its PNG and JPEG readers are left out, so bytes libpng or libjpeg refused can
// never reach them, and it is compiled into this file (with the build's sanitizers and the
// fuzzer's coverage) rather than taken from the system library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_PNG
#define STBI_NO_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace Ravelin {

namespace {

bool IsJpeg(const std::uint8_t* data, std::size_t size)
{
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool DecodeJpegArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out)
{
    std::unique_ptr<JpegImage> jpeg = JpegDecodeMemory(data, size, maxSize);
    if (!jpeg)
        return false;
    out.width = jpeg->width;
    out.height = jpeg->height;
    const std::size_t count = std::size_t(out.width) * out.height;
    out.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &jpeg->pixels[4 * i];
        out.pixels[i] = 0xFF000000u | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    return true;
}

// stb_image's binary PNM reader trusts its input more than it should, so a PNM goes to it only
// when none of these holds: a header number of over nine digits (read into an int with no
// bound, it overflows); a maximum over 255 (its 16-bit samples are converted to RGBA as if they
// were bytes, past the end of the buffer); fewer pixel bytes than the header's size (the reader
// leaves the missing ones as the allocation had them).
bool PnmReadable(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || data[0] != 'P' || (data[1] != '5' && data[1] != '6'))
        return true;
    std::size_t at = 2;
    std::uint64_t numbers[3] = {};
    for (std::uint64_t& value : numbers) {
        while (at < size && (std::isspace(data[at]) != 0 || data[at] == '#')) {
            if (data[at] == '#')
                while (at < size && data[at] != '\n' && data[at] != '\r')
                    ++at;
            else
                ++at;
        }
        std::size_t digits = 0;
        while (at < size && data[at] >= '0' && data[at] <= '9') {
            if (++digits > 9)
                return false;
            value = value * 10 + std::uint64_t(data[at] - '0');
            ++at;
        }
    }
    if (numbers[2] > 255)
        return false;
    // The one character after the maximum ends the header; the pixels follow it.
    const std::uint64_t channels = data[1] == '6' ? 3 : 1;
    return at < size && size - at - 1 >= numbers[0] * numbers[1] * channels;
}

bool DecodeOtherArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out)
{
    if (size > std::size_t(INT_MAX) || !PnmReadable(data, size))
        return false;
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone decides the size, so an oversized image costs no allocation.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels))
        return false;
    if (width <= 0 || height <= 0 || std::uint32_t(width) > maxSize || std::uint32_t(height) > maxSize)
        return false;
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (rgba == nullptr)
        return false;
    out.width = static_cast<std::uint32_t>(width);
    out.height = static_cast<std::uint32_t>(height);
    const std::size_t count = std::size_t(out.width) * out.height;
    out.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        out.pixels[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

} // namespace

bool ReadImageFile(const std::string& fileName, FileData& out)
{
    out.Free();
    FileSysManager* files = FileSysManager::getSingletonPtr();
    return files != nullptr && files->FindFileData(out, "rb", fileName);
}

bool DecodeImageArgb(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize,
                     ArgbImage& out)
{
    out = ArgbImage();
    if (data == nullptr || size == 0)
        return false;
    // Each format goes to its own decoder by its signature, and what that decoder refuses is
    // refused: no second decoder tries the same bytes.
    bool ok;
    if (IsPng(data, size))
        ok = PngDecodeArgb(data, size, maxSize, out);
    else if (IsJpeg(data, size))
        ok = DecodeJpegArgb(data, size, maxSize, out);
    else
        ok = DecodeOtherArgb(data, size, maxSize, out);
    if (!ok)
        out = ArgbImage();
    return ok;
}

bool DecodeImageArgb(const FileData& data, std::uint32_t maxSize, ArgbImage& out)
{
    return DecodeImageArgb(reinterpret_cast<const std::uint8_t*>(data.data), data.size, maxSize, out);
}

} // namespace Ravelin
