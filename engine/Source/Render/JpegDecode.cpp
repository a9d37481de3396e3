#include "Render/JpegDecode.h"

#include "File/FileData.h"
#include "Render/ImageFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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

// Everything here is plain C data or the caller's: the long jump skips no destructor. The
// memory source clamps skips to the bytes left and ends a short file with a fake end-of-image
// marker, so a damaged file never reads past its block. The rows are decoded straight into
// `pixels` as red, green, blue and a filler byte, which is then cleared.
bool DecodeRaw(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, std::vector<std::uint8_t>& pixels,
               std::uint32_t* outWidth, std::uint32_t* outHeight)
{
    jpeg_decompress_struct cinfo;
    JumpingErrorManager err;

    std::memset(&cinfo, 0, sizeof(cinfo));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExitByJump;
    err.pub.output_message = IgnoreMessage;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 ||
        cinfo.image_height == 0 || cinfo.image_width > maxSize || cinfo.image_height > maxSize) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // A grey picture's value goes to all three colours, as it would through a grey row.
    cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&cinfo);

    const std::uint32_t width = cinfo.output_width;
    const std::uint32_t height = cinfo.output_height;
    if (cinfo.output_components != 4) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    try {
        pixels.resize(std::size_t(width) * height * 4);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < height) {
        JSAMPROW rows[4];
        int count = 0;
        for (; count < 4 && cinfo.output_scanline + std::uint32_t(count) < height; ++count)
            rows[count] = pixels.data() + std::size_t(cinfo.output_scanline + std::uint32_t(count)) * width * 4;
        if (jpeg_read_scanlines(&cinfo, rows, JDIMENSION(count)) == 0)
            break;
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 0;
    *outWidth = width;
    *outHeight = height;
    return true;
}

} // namespace

std::unique_ptr<JpegImage> JpegDecodeMemory(const std::uint8_t* data, std::size_t size,
                                            std::uint32_t maxSize)
{
    if (data == nullptr || size == 0)
        return nullptr;
    auto image = std::make_unique<JpegImage>();
    if (!DecodeRaw(data, size, maxSize, image->pixels, &image->width, &image->height))
        return nullptr;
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
