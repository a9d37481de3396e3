/*
 * Feeds a canvas to libjpeg one row at a time, packing each row into a reused buffer that is sized
 * for three bytes per pixel and so also holds the one-byte grey rows. Alpha is not written, so a
 * colour pixel keeps its stored red, green and blue however transparent it is.
 */
#pragma once
// Baseline JPEG output of a canvas at a fixed quality; grey writes the red channel as one
// component. Link libjpeg.
#include "Canvas.h"

#include <cstddef>
#include <cstdio>
// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>

namespace canvas {

inline bool WriteJpeg(const std::string& path, const Image& image, int quality, bool grey = false)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Must follow jpeg_set_defaults, which installs its own quantisation tables; TRUE caps the
    // table entries at 255, as baseline needs.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(std::size_t(image.width) * 3);
    // jpeg_write_scanlines advances next_scanline, so the loop keeps no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.pixels[std::size_t(y) * image.width + x];
            if (grey) {
                row[x] = p.r;
            } else {
                row[3 * x] = p.r;
                row[3 * x + 1] = p.g;
                row[3 * x + 2] = p.b;
            }
        }
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace canvas
