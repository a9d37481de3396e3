// The headless frames as PNG files: 8-bit RGB, every row filtered "up" (its difference from the
// row above, which suits screens of flat and repeated areas) and deflated at a low level, so
// that a 1024 x 768 shot costs a few tens of milliseconds rather than a few frames' worth.
#include "platform/SoftwareDevice.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr int kDeflateLevel = 2;
constexpr size_t kChunkBytes = 1 << 16;

// Highest byte first, the order PNG uses: 1024 becomes 00 00 04 00.
void Put32(unsigned char* out, uint32_t v)
{
    out[0] = (unsigned char)(v >> 24);
    out[1] = (unsigned char)(v >> 16);
    out[2] = (unsigned char)(v >> 8);
    out[3] = (unsigned char)v;
}

// Keeps the first write failure in mOk, so the code above can write chunk after chunk untested and
// learn the outcome from Close. Not copyable, since two copies would close the same FILE.
class PngFile {
public:
    explicit PngFile(const std::string& path) : mFile(std::fopen(path.c_str(), "wb")) {}
    ~PngFile()
    {
        if (mFile)
            std::fclose(mFile);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;

    bool IsOpen() const { return mFile != nullptr; }
    void Bytes(const void* data, size_t n) { mOk = mOk && std::fwrite(data, 1, n, mFile) == n; }
    // The length field counts the data alone, while the CRC covers the type and the data; that is
    // why it starts at head + 4.
    void Chunk(const char* type, const unsigned char* data, size_t n)
    {
        unsigned char head[8];
        Put32(head, uint32_t(n));
        std::memcpy(head + 4, type, 4);
        uLong crc = crc32(0, head + 4, 4);
        // IEND has no data. Given a null buffer, crc32 returns its initial value, which would
        // throw away the CRC of the type.
        if (n > 0)
            crc = crc32(crc, data, uInt(n));
        unsigned char tail[4];
        Put32(tail, uint32_t(crc));
        Bytes(head, 8);
        if (n > 0)
            Bytes(data, n);
        Bytes(tail, 4);
    }
    bool Close()
    {
        const bool ok = mOk && std::fclose(mFile) == 0;
        mFile = nullptr;
        return ok;
    }

private:
    std::FILE* mFile;
    bool mOk = true;
};

// The image data: the filtered rows through deflate, written as IDAT chunks of up to 64 KiB.
bool WriteImageData(PngFile& file, int w, int h, const uint32_t* argb)
{
    // The zeroed allocator fields make zlib use its own allocation functions.
    z_stream z {};
    if (deflateInit(&z, kDeflateLevel) != Z_OK)
        return false;
    const size_t stride = size_t(w) * 3;
    // The two rows trade places on each pass: row y is stored in rows[(y + 1) % 2], just where row
    // y + 1 looks for the one above. rows[0] starts as zeros because PNG takes the row above the
    // first one as zero.
    std::vector<unsigned char> rows[2] = { std::vector<unsigned char>(stride, 0), std::vector<unsigned char>(stride) };
    std::vector<unsigned char> filtered(1 + stride), out(kChunkBytes);
    filtered[0] = 2;   // up
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    bool ok = true;
    // The extra pass at y == h brings no pixels; it finishes the stream.
    for (int y = 0; y <= h && ok; ++y) {
        const bool last = y == h;
        if (!last) {
            std::vector<unsigned char>& above = rows[y % 2];
            std::vector<unsigned char>& row = rows[(y + 1) % 2];
            const uint32_t* px = argb + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) {
                // The alpha byte is dropped.
                row[size_t(x) * 3 + 0] = (unsigned char)(px[x] >> 16);
                row[size_t(x) * 3 + 1] = (unsigned char)(px[x] >> 8);
                row[size_t(x) * 3 + 2] = (unsigned char)px[x];
            }
            // Differences wrap at 256: 10 below 250 is stored as 16, and a reader gets 250 + 16 =
            // 266, or 10, back.
            for (size_t i = 0; i < stride; ++i)
                filtered[1 + i] = (unsigned char)(row[i] - above[i]);
            z.next_in = filtered.data();
            z.avail_in = uInt(filtered.size());
        }
        for (;;) {
            const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            // A full buffer becomes a chunk at once; a part-filled one is written when the stream
            // ends.
            if (z.avail_out == 0 || (last && result == Z_STREAM_END)) {
                file.Chunk("IDAT", out.data(), out.size() - z.avail_out);
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
            }
            // A row is done when deflate has taken all its input; output it still holds comes with
            // a later call. Moving on sooner would overwrite filtered while next_in points into
            // it.
            if (last ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
                break;
        }
    }
    deflateEnd(&z);
    return ok;
}

} // namespace

// argb holds w * h pixels, top row first with no padding. Bad arguments are turned down before the
// file is created.
bool WritePngRgb(const std::string& path, int w, int h, const uint32_t* argb)
{
    if (w <= 0 || h <= 0 || !argb)
        return false;
    PngFile file(path);
    if (!file.IsOpen())
        return false;
    static const unsigned char kSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    file.Bytes(kSignature, sizeof kSignature);
    unsigned char header[13];
    Put32(header, uint32_t(w));
    Put32(header + 4, uint32_t(h));
    header[8] = 8;    // bits a channel
    header[9] = 2;    // RGB
    header[10] = 0;   // deflate
    header[11] = 0;   // adaptive filters, one a row
    header[12] = 0;   // not interlaced
    file.Chunk("IHDR", header, sizeof header);
    const bool data = WriteImageData(file, w, h, argb);
    file.Chunk("IEND", nullptr, 0);
    // Close comes first in the test so that it is called even when the image data failed. Either
    // failure removes the file and returns false.
    if (file.Close() && data)
        return true;
    std::remove(path.c_str());
    return false;
}

} // namespace platform
