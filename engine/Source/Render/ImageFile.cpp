#include "Render/ImageFile.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"

#include <algorithm>
#include <climits>

#include <stb_image.h>

namespace Ravelin {

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The PNG decoder sizes its buffer for the compressed data from the chunk headers before it
// reads them, so one damaged length would ask for up to 4 GB. A PNG passes only when every
// chunk up to IEND lies inside the bytes given; other formats pass unchecked.
bool PngChunksFit(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (size < 8 || !std::equal(signature, signature + 8, data))
        return true;
    std::size_t at = 8;
    while (size - at >= 12) {
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12)
            return false;
        const bool end = std::equal(data + at + 4, data + at + 8, "IEND");
        at += 12 + std::size_t(length);
        if (end)
            return true;
    }
    return false;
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
    if (data == nullptr || size == 0 || size > std::size_t(INT_MAX))
        return false;
    const int length = static_cast<int>(size);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone decides the size, so an oversized image costs no allocation.
    if (!PngChunksFit(data, size) || !stbi_info_from_memory(data, length, &width, &height, &channels))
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

bool DecodeImageArgb(const FileData& data, std::uint32_t maxSize, ArgbImage& out)
{
    return DecodeImageArgb(reinterpret_cast<const std::uint8_t*>(data.data), data.size, maxSize, out);
}

} // namespace Ravelin
