#include "Render/JpegDecode.h"

#include "File/FileData.h"
#include "Render/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace Ravelin {

namespace {

struct JumpingErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExitByJump(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JumpingErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (a truncated file's fake end marker among them) stay out of stderr.
void IgnoreMessage(j_common_ptr) {}

// Everything here is plain C data: the long jump skips no destructor. The memory source
// clamps skips to the bytes left and ends a short file with a fake end-of-image marker,
// so a damaged file never reads past its block. Returns a malloc'ed RGB0 buffer or null.
std::uint8_t* DecodeRaw(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize,
                        std::uint32_t* outWidth, std::uint32_t* outHeight)
{
    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;
    std::uint8_t* volatile pixels = nullptr;
    std::uint8_t* volatile row = nullptr;

    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExitByJump;
    err.pub.output_message = IgnoreMessage;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 ||
        cinfo.image_height == 0 || cinfo.image_width > maxSize || cinfo.image_height > maxSize) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    cinfo.out_color_space = cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);

    const std::uint32_t width = cinfo.output_width;
    const std::uint32_t height = cinfo.output_height;
    const int components = cinfo.output_components;
    if (components != 1 && components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    pixels = static_cast<std::uint8_t*>(std::malloc(std::size_t(width) * height * 4));
    row = static_cast<std::uint8_t*>(std::malloc(std::size_t(width) * components));
    if (pixels == nullptr || row == nullptr) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        std::free(row);
        return nullptr;
    }
    while (cinfo.output_scanline < height) {
        std::uint32_t y = cinfo.output_scanline;
        JSAMPROW rows[1] = { row };
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            break;
        std::uint8_t* dst = pixels + std::size_t(y) * width * 4;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (components == 1) {
                dst[4 * x] = dst[4 * x + 1] = dst[4 * x + 2] = row[x];
            } else {
                dst[4 * x] = row[3 * x];
                dst[4 * x + 1] = row[3 * x + 1];
                dst[4 * x + 2] = row[3 * x + 2];
            }
            dst[4 * x + 3] = 0;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::free(row);
    *outWidth = width;
    *outHeight = height;
    return pixels;
}

} // namespace

std::unique_ptr<JpegImage> JpegDecodeMemory(const std::uint8_t* data, std::size_t size,
                                            std::uint32_t maxSize)
{
    if (data == nullptr || size == 0)
        return nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t* raw = DecodeRaw(data, size, maxSize, &width, &height);
    if (raw == nullptr)
        return nullptr;
    auto image = std::make_unique<JpegImage>();
    image->width = width;
    image->height = height;
    image->pixels.assign(raw, raw + std::size_t(width) * height * 4);
    std::free(raw);
    return image;
}

std::unique_ptr<JpegImage> JpegDecode(const std::string& fileName, std::uint32_t maxSize)
{
    FileData bytes;
    if (!ReadImageFile(fileName, bytes))
        return nullptr;
    return JpegDecodeMemory(reinterpret_cast<const std::uint8_t*>(bytes.data), bytes.size, maxSize);
}

} // namespace Ravelin
