/*
 * Turns a colour function into image files on disk, so that a test can state its input pixel by
 * pixel. FixtureDir gives the running test its own folder, and its result ends in a slash so that
 * a file name can be appended. PNG goes straight to disk, while JPEG is first encoded in memory,
 * which lets a test use the bytes without a file. The writers return false when the file cannot be
 * written.
 */
#pragma once
// Small images written by the tests themselves.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <stb/stb_image_write.h>

namespace rendertest {

using PixelFn = std::function<uint32_t(int x, int y)>;   // 0xAARRGGBB

// One folder per test: ctest runs tests in parallel processes that must not share files.
inline std::string FixtureDir()
{
    // current_test_info() is null when no test is running; the folder is then "any".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "any";
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');   // the data lookup lower-cases Lua file names
        else if (c == '/')
            c = '_';
    }
    const std::string dir = "render-fixtures/" + name + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool WritePng(const std::string& path, int w, int h, const PixelFn& fn)
{
    // The size_t cast comes first so that the product is not computed in int.
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = fn(x, y);
            uint8_t* d = &rgba[(std::size_t(y) * w + x) * 4];
            // The packed value is split into the R, G, B, A byte order stb expects: 0x80FF4000 is
            // stored as FF 40 00 80.
            d[0] = uint8_t(p >> 16);
            d[1] = uint8_t(p >> 8);
            d[2] = uint8_t(p);
            d[3] = uint8_t(p >> 24);
        }
    }
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// Quality 100 keeps flat areas exact enough for channel checks.
inline std::vector<uint8_t> EncodeJpeg(int w, int h, bool grey, const PixelFn& fn)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler ends the process on a fatal libjpeg error, so there is no failure
    // result to check here.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the memory itself, and the caller has to free it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    // jpeg_set_defaults derives its settings from the input colour space, so these fields must be
    // set first.
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(std::size_t(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < w; ++x) {
            uint32_t p = fn(x, y);
            if (grey) {
                // A grey image takes its value from the red byte; green and blue are ignored.
                row[x] = uint8_t(p >> 16);
            } else {
                row[3 * x] = uint8_t(p >> 16);
                row[3 * x + 1] = uint8_t(p >> 8);
                row[3 * x + 2] = uint8_t(p);
            }
        }
        JSAMPROW rows[1] = { row.data() };
        // This call advances next_scanline, which ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The buffer pointer and size are final only after jpeg_finish_compress.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is evaluated first, so the file is closed even after a short write, and a failed
    // final flush counts as failure.
    return std::fclose(f) == 0 && ok;
}

inline bool WriteJpeg(const std::string& path, int w, int h, bool grey, const PixelFn& fn)
{
    return WriteBytes(path, EncodeJpeg(w, h, grey, fn));
}

} // namespace rendertest
