#include "Render/PngDecode.h"

#include "Render/ImageFile.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include <png.h>
#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The pictures the tools write are all of one plain kind: 8-bit RGBA, not interlaced, IHDR,
// one IDAT and IEND and no other chunk. Those are decoded here in one pass, inflated whole
// with zlib (as libpng would, but without its row-by-row buffering) and unfiltered in place.
// Anything else, and anything this path is not sure of, goes to libpng, which decides as it
// always has: this path only ever says yes where libpng gives the very same pixels, so a
// damaged file is refused (or read) exactly as before.

std::uint32_t SwapRedBlue(std::uint32_t v)
{
    return (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
}

// Bytewise sums and floor averages of four bytes at once.
std::uint32_t AddBytes(std::uint32_t x, std::uint32_t y)
{
    return ((x & 0x7F7F7F7Fu) + (y & 0x7F7F7F7Fu)) ^ ((x ^ y) & 0x80808080u);
}

std::uint32_t AverageBytes(std::uint32_t x, std::uint32_t y)
{
    return (x & y) + (((x ^ y) & 0xFEFEFEFEu) >> 1);
}

std::uint32_t LoadWord(const std::uint8_t* at)
{
    std::uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

#if defined(__SSE2__)
// Paeth on one pixel in four 16-bit lanes: each byte predicted from the left (a), upper (b)
// and upper-left (c) bytes, whichever is nearest a + b - c, ties to a, then b; the result is
// the new left pixel.
[[gnu::always_inline]] inline __m128i PaethStep(__m128i a, __m128i b, __m128i c, __m128i raw)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i bc = _mm_sub_epi16(b, c);
    const __m128i ac = _mm_sub_epi16(a, c);
    const __m128i abc = _mm_add_epi16(bc, ac);
    const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
    const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
    const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i useC = _mm_and_si128(notA, _mm_cmpgt_epi16(pb, pc));
    const __m128i useB = _mm_andnot_si128(useC, notA);
    const __m128i pick = _mm_or_si128(_mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(useB, b)),
                                      _mm_and_si128(useC, c));
    return _mm_and_si128(_mm_add_epi16(raw, pick), _mm_set1_epi16(0xFF));
}

__m128i Widen(std::uint32_t pixel) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(pixel)), _mm_setzero_si128()); }

std::uint32_t Narrow(__m128i lanes) { return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes))); }

// The filtered pixel with red and blue trading places, widened.
__m128i RawLanes(const std::uint8_t* in, std::uint32_t x)
{
    return _mm_shufflelo_epi16(Widen(LoadWord(in + std::size_t(x) * 4)), _MM_SHUFFLE(3, 0, 1, 2));
}

// N Paeth rows at once, each a pixel behind the one above: a pixel waits on its left
// neighbour, so N rows give the processor N chains to overlap. in[k] holds row k's filtered
// bytes, rows[k] its pixels; up is the row above the first.
template <int N>
struct PaethWave {
    const std::uint8_t* const* in;
    const std::uint32_t* up;
    std::uint32_t* const* rows;
    std::uint32_t width;
    __m128i a[N], c[N];

    // One step: row k does pixel step - k, where there is one (every row does when Full).
    template <bool Full>
    [[gnu::always_inline]] void Step(std::uint32_t step)
    {
        __m128i above = Full || step < width ? Widen(up[step]) : _mm_setzero_si128();
        for (int k = 0; k < N; ++k) {
            const __m128i b = above;
            above = a[k]; // the pixel above the next row's one
            const std::uint32_t x = step - std::uint32_t(k);
            if (Full || (step >= std::uint32_t(k) && x < width)) {
                a[k] = PaethStep(a[k], b, c[k], RawLanes(in[k], x));
                c[k] = b;
                rows[k][x] = Narrow(a[k]);
            }
        }
    }

    void Run()
    {
        for (int k = 0; k < N; ++k)
            a[k] = c[k] = _mm_setzero_si128();
        std::uint32_t step = 0;
        for (; step < std::uint32_t(N - 1) && step < width; ++step)
            Step<false>(step);
        for (; step < width; ++step)
            Step<true>(step);
        for (; step < width + N - 1; ++step)
            Step<false>(step);
    }
};

template <int N>
void PaethRows(const std::uint8_t* const* in, const std::uint32_t* up, std::uint32_t* const* rows, std::uint32_t width)
{
    PaethWave<N> wave { in, up, rows, width, {}, {} };
    wave.Run();
}

void PaethRow(const std::uint8_t* in, const std::uint32_t* up, std::uint32_t* row, std::uint32_t width)
{
    __m128i a = _mm_setzero_si128(), c = a;
    for (std::uint32_t x = 0; x < width; ++x) {
        const __m128i b = Widen(up[x]);
        a = PaethStep(a, b, c, RawLanes(in, x));
        c = b;
        row[x] = Narrow(a);
    }
}
#else
void PaethRow(const std::uint8_t* in, const std::uint32_t* up, std::uint32_t* row, std::uint32_t width)
{
    std::uint32_t left = 0;
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t b = up[x];
        const std::uint32_t c = x > 0 ? up[x - 1] : 0;
        std::uint32_t predicted = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = int(left >> shift & 0xFF), cb = int(b >> shift & 0xFF), cc = int(c >> shift & 0xFF);
            const int pa = std::abs(cb - cc), pb = std::abs(ca - cc), pc = std::abs(ca + cb - 2 * cc);
            const int pick = pa <= pb && pa <= pc ? ca : pb <= pc ? cb : cc;
            predicted |= std::uint32_t(pick) << shift;
        }
        row[x] = left = AddBytes(SwapRedBlue(LoadWord(in + std::size_t(x) * 4)), predicted);
    }
}
#endif

// A row with no filter (up null) or the Up filter, four pixels at a time where it can. In place
// the pixels land behind the bytes they come from, so each block is read before it is written.
void UpRow(const std::uint8_t* in, const std::uint32_t* up, std::uint32_t* row, std::uint32_t width)
{
    std::uint32_t x = 0;
#if defined(__SSE2__)
    const __m128i greenAlpha = _mm_set1_epi32(int(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; x + 4 <= width; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + std::size_t(x) * 4));
        __m128i swapped = _mm_or_si128(_mm_and_si128(v, greenAlpha),
                                       _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                                    _mm_slli_epi32(_mm_and_si128(v, low), 16)));
        if (up != nullptr)
            swapped = _mm_add_epi8(swapped, _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + x)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), swapped);
    }
#endif
    for (; x < width; ++x) {
        const std::uint32_t v = SwapRedBlue(LoadWord(in + std::size_t(x) * 4));
        row[x] = up != nullptr ? AddBytes(v, up[x]) : v;
    }
}

// Unfilters the rows in place: row y's filtered bytes start y + 1 bytes after where its pixels
// go, so each pixel is read before anything is written over it. The filters work on each byte
// of a pixel apart, so red and blue are swapped as the bytes are read, not afterwards.
bool Unfilter(std::uint8_t* bytes, std::uint32_t width, std::uint32_t height)
{
#if defined(__SSE2__)
    constexpr int kPaethRows = 4;
#endif
    const std::size_t stride = std::size_t(width) * 4;
    auto* pixels = reinterpret_cast<std::uint32_t*>(bytes);
    [[maybe_unused]] std::vector<std::uint8_t> held;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = bytes + std::size_t(y) * (stride + 1);
        const std::uint8_t filter = in[0];
        ++in;
        std::uint32_t* row = pixels + std::size_t(y) * width;
        const std::uint32_t* up = y > 0 ? row - width : nullptr;
        auto raw = [in](std::uint32_t x) { return SwapRedBlue(LoadWord(in + std::size_t(x) * 4)); };
        std::uint32_t left = 0;
        switch (filter) {
        case 0:
        case 2:
            UpRow(in, filter == 2 ? up : nullptr, row, width);
            break;
        case 1:
            for (std::uint32_t x = 0; x < width; ++x)
                row[x] = left = AddBytes(raw(x), left);
            break;
        case 3:
            for (std::uint32_t x = 0; x < width; ++x)
                row[x] = left = AddBytes(raw(x), AverageBytes(left, up != nullptr ? up[x] : 0));
            break;
        case 4:
            if (up == nullptr) { // above the first row: the left pixel wins every time
                for (std::uint32_t x = 0; x < width; ++x)
                    row[x] = left = AddBytes(raw(x), left);
                break;
            }
#if defined(__SSE2__)
            {
                // Paeth rows that follow go with this one. Each lower row's first pixels land
                // on the last filtered bytes of the row above before they are read, so all but
                // the last row are read from copies.
                int rowsHere = 1;
                while (rowsHere < kPaethRows && y + std::uint32_t(rowsHere) < height
                       && in[std::size_t(rowsHere) * (stride + 1) - 1] == 4)
                    ++rowsHere;
                if (rowsHere > 1) {
                    if (held.empty())
                        held.resize(stride * (kPaethRows - 1));
                    const std::uint8_t* ins[kPaethRows];
                    std::uint32_t* outs[kPaethRows];
                    for (int k = 0; k < rowsHere; ++k) {
                        const std::uint8_t* own = in + std::size_t(k) * (stride + 1);
                        if (k + 1 < rowsHere) {
                            std::memcpy(held.data() + std::size_t(k) * stride, own, stride);
                            own = held.data() + std::size_t(k) * stride;
                        }
                        ins[k] = own;
                        outs[k] = row + std::size_t(k) * width;
                    }
                    if (rowsHere == 2)
                        PaethRows<2>(ins, up, outs, width);
                    else if (rowsHere == 3)
                        PaethRows<3>(ins, up, outs, width);
                    else
                        PaethRows<4>(ins, up, outs, width);
                    y += std::uint32_t(rowsHere - 1);
                    break;
                }
            }
#endif
            PaethRow(in, up, row, width);
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ChunkIs(const std::uint8_t* chunk, const char* type, std::uint32_t length)
{
    return BigEndian32(chunk) == length && std::memcmp(chunk + 4, type, 4) == 0;
}

bool ChunkCrcHolds(const std::uint8_t* chunk)
{
    const std::uint32_t length = BigEndian32(chunk);
    const uLong crc = crc32_z(0, chunk + 4, std::size_t(length) + 4);
    return crc == BigEndian32(chunk + 8 + length);
}

// The Adler-32 sum of the bytes, as zlib computes it, sixteen bytes a step where it can.
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size)
{
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kBlock = 5552; // a block's sums stay far inside 64 bits
    std::uint64_t a = 1, b = 0;
    while (size > 0) {
        std::size_t block = std::min(size, kBlock);
        size -= block;
#if defined(__SSE2__)
        const std::size_t chunks = block / 16;
        if (chunks > 0) {
            // Per chunk: a grows by the bytes' sum, b by 16 a and the bytes weighted 16 .. 1.
            const __m128i zero = _mm_setzero_si128();
            const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sums = zero, sumsBefore = zero, weighted = zero;
            for (std::size_t i = 0; i < chunks; ++i) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i * 16));
                sumsBefore = _mm_add_epi64(sumsBefore, sums);
                sums = _mm_add_epi64(sums, _mm_sad_epu8(bytes, zero));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow));
                weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh));
            }
            alignas(16) std::uint64_t wide[2];
            alignas(16) std::uint32_t narrow[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(wide), sumsBefore);
            b += 16 * a * chunks + 16 * (wide[0] + wide[1]);
            _mm_store_si128(reinterpret_cast<__m128i*>(narrow), weighted);
            b += std::uint64_t(narrow[0]) + narrow[1] + narrow[2] + narrow[3];
            _mm_store_si128(reinterpret_cast<__m128i*>(wide), sums);
            a += wide[0] + wide[1];
            data += chunks * 16;
            block -= chunks * 16;
        }
#endif
        for (; block > 0; --block) {
            a += *data++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return std::uint32_t(b << 16 | a);
}

// Inflates the whole stream into out, which must come out exactly full, the stream ending at
// the last byte of the input with the check of what came out.
bool InflateWhole(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize,
                  std::size_t room)
{
    z_stream stream {};
    // 0: the window the stream's own header declares, as libpng asks for.
    if (inflateInit2(&stream, 0) != Z_OK)
        return false;
    // The check is made below, quicker than zlib's own.
    inflateValidate(&stream, 0);
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = uInt(inSize);
    stream.next_out = out;
    stream.avail_out = uInt(room);
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.total_out == outSize && stream.avail_in == 0;
    inflateEnd(&stream);
    return whole && Adler32(out, outSize) == BigEndian32(in + inSize - 4);
}

bool DecodePlainRgba(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out)
{
    // Signature, IHDR (13 bytes), IDAT, IEND (empty), each chunk 12 bytes more than its data.
    constexpr std::size_t kHeader = 8 + 12 + 13;
    if (size < kHeader + 12 + 12 || !ChunkIs(data + 8, "IHDR", 13) || !ChunkCrcHolds(data + 8))
        return false;
    const std::uint8_t* ihdr = data + 16;
    const std::uint32_t width = BigEndian32(ihdr);
    const std::uint32_t height = BigEndian32(ihdr + 4);
    if (width == 0 || height == 0 || width > maxSize || height > maxSize || width > 0x7FFFFFFFu
        || height > 0x7FFFFFFFu || ihdr[8] != 8 || ihdr[9] != PNG_COLOR_TYPE_RGB_ALPHA || ihdr[10] != 0
        || ihdr[11] != 0 || ihdr[12] != 0)
        return false;
    const std::uint8_t* idat = data + kHeader;
    const std::uint32_t idatLength = BigEndian32(idat);
    if (std::memcmp(idat + 4, "IDAT", 4) != 0 || idatLength > 0x7FFFFFFFu || idatLength < 2
        || size - kHeader - 12 - 12 < idatLength)
        return false;
    const std::uint8_t* iend = idat + 12 + idatLength;
    if (!ChunkIs(iend, "IEND", 0) || !ChunkCrcHolds(idat) || !ChunkCrcHolds(iend))
        return false;
    const std::size_t stride = std::size_t(width) * 4;
    const std::uint64_t rawBytes = std::uint64_t(height) * (stride + 1);
    // Past these, libpng's own checks and the deflate ratio check decide.
    if (rawBytes > 0xFFFFFFFFu || std::uint64_t(height) * stride > (std::uint64_t(idatLength) + 1) * kMaxDeflateRatio
        || idatLength > rawBytes + 6 + 5 * (rawBytes / std::min<std::uint64_t>(stride + 1, 32566) + 1))
        return false;
    // Only the 32K window the tools write.
    if (idat[8] != 0x78)
        return false;

    // The filtered rows are inflated into the pixels' own memory, a few words longer, and
    // unfiltered in place; one spare byte tells a stream that runs long.
    const std::size_t words = (std::size_t(rawBytes) + 1 + 3) / 4;
    try {
        out.pixels.resize(words);
    } catch (const std::bad_alloc&) {
        return false;
    }
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.pixels.data());
    if (!InflateWhole(idat + 8, idatLength, bytes, std::size_t(rawBytes), words * 4)
        || !Unfilter(bytes, width, height))
        return false;
    out.pixels.resize(std::size_t(width) * height);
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
    if (DecodePlainRgba(data, size, maxSize, out))
        return true;
    return PngDecodeArgbThroughLibpng(data, size, maxSize, out);
}

bool PngDecodeArgbThroughLibpng(const std::uint8_t* data, std::size_t size, std::uint32_t maxSize, ArgbImage& out)
{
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
