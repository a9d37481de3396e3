#include "Render/ImageFile.h"

#include "File/FileData.h"
#include "File/FileSysManager.h"

#include <climits>

#include <stb_image.h>

namespace Ravelin {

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

bool DecodeImageArgb(const FileData& data, std::uint32_t maxSize, ArgbImage& out)
{
    return DecodeImageArgb(reinterpret_cast<const std::uint8_t*>(data.data), data.size, maxSize, out);
}

} // namespace Ravelin
