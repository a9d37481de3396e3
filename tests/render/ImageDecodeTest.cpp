// The general image loader: PNG through libpng checked against an independent decoder on every
// colour type, the demo data decoded as before, and damaged files refused cleanly.
#include "ImageFixtures.h"

#include "File/FileData.h"
#include "Render/ImageFile.h"
#include "Render/PngDecode.h"
#include "support/ProgramRun.h"

#include <png.h>
#include <stb/stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Ravelin;

namespace {

struct PngCase {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
    bool transparentEntry; // a tRNS chunk: palette entry 1, or the grey / RGB value of pixel 0
};

// The test picture: every channel varies, alpha too where the type has it.
uint32_t Pattern(int x, int y)
{
    // The products wrap at 256. For the last pixel of a 13 x 9 picture, (12, 8), alpha is 532 &
    // 255 = 20, red 192, green 160 and blue 672 & 255 = 160, so the word is 0x14C0A0A0.
    return uint32_t((x * 37 + y * 11) & 255) << 24 | uint32_t(x * 16 & 255) << 16 | uint32_t(y * 20 & 255) << 8
        | uint32_t((x * y * 7) & 255);
}

// Writes one sample in PNG's layout. The index counts samples, not pixels, so a grey-alpha pixel x
// uses 2 * x and 2 * x + 1. Below 8 bits the value has to fit the depth and the row has to start
// as zeros, because bits are only OR-ed in.
void PutSample(std::vector<uint8_t>& row, int index, int bitDepth, unsigned value)
{
    if (bitDepth == 16) {
        row[std::size_t(index) * 2] = uint8_t(value >> 8);
        row[std::size_t(index) * 2 + 1] = uint8_t(value);
    } else if (bitDepth == 8) {
        row[std::size_t(index)] = uint8_t(value);
    } else {
        const int perByte = 8 / bitDepth;
        // The leftmost sample takes the highest bits: at 4 bits, index 0 shifts by 4 and index 1
        // by 0; at 1 bit, index 3 shifts by 8 - 4 = 4.
        const int shift = 8 - bitDepth * (index % perByte + 1);
        row[std::size_t(index / perByte)] |= uint8_t(value << shift);
    }
}

// Runs the libpng writer into memory: header, palette or transparency, then all rows at once. The
// order matters, since png_write_info puts out what was set before it. An empty result means
// libpng reported an error.
std::vector<uint8_t> EncodePng(const PngCase& c, int w, int h)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero, so this
    // has to come before the calls below that can fail.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + size);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), c.bitDepth, c.colourType,
        c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    const int maxValue = (1 << c.bitDepth) - 1;
    if (c.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        for (int i = 0; i < 16; ++i)
            palette[i] = png_color { png_byte(i * 16), png_byte(255 - i * 8), png_byte(i * 5) };
        png_set_PLTE(png, info, palette, 16);
        if (c.transparentEntry) {
            // Entry 0 becomes partly transparent and entry 1 fully; entries past the end of a tRNS
            // list stay opaque.
            png_byte alpha[2] = { 200, 0 };
            png_set_tRNS(png, info, alpha, 2, nullptr);
        }
    } else if (c.transparentEntry) {
        // The key is scaled like the pixels, so that it equals the stored samples of pixel 0.
        // Pattern(0, 0) is 0 and so is the key; in the 4-bit grey picture column 1 matches as
        // well, since 16 * 15 / 255 is 0.
        const uint32_t p = Pattern(0, 0);
        png_color_16 value {};
        value.gray = png_uint_16(((p >> 16) & 255) * maxValue / 255);
        value.red = png_uint_16(((p >> 16) & 255) * maxValue / 255);
        value.green = png_uint_16(((p >> 8) & 255) * maxValue / 255);
        value.blue = png_uint_16((p & 255) * maxValue / 255);
        png_set_tRNS(png, info, nullptr, 0, &value);
    }
    png_write_info(png, info);
    const int channels = c.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : c.colourType == PNG_COLOR_TYPE_RGB ? 3
        : c.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    // Rounded up to whole bytes: 13 samples of 4 bits are 52 bits and take 7 bytes.
    const std::size_t rowBytes = (std::size_t(w) * channels * c.bitDepth + 7) / 8;
    // Zero-filled for PutSample, and sized once, so the row pointers collected below stay valid
    // until the image is written.
    std::vector<std::vector<uint8_t>> rows(std::size_t(h), std::vector<uint8_t>(rowBytes, 0));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = Pattern(x, y);
            const unsigned r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255, a = p >> 24;
            // Brings an 8-bit value to the depth: 192 becomes 11 at 4 bits and 192 * 257 = 49344
            // at 16.
            auto scale = [&](unsigned v) { return v * unsigned(maxValue) / 255; };
            switch (c.colourType) {
            // r / 16 is x for the first 16 columns, so each column shows its own palette entry and
            // the index stays inside the palette.
            case PNG_COLOR_TYPE_PALETTE: PutSample(rows[y], x, c.bitDepth, (r / 16) & unsigned(maxValue)); break;
            case PNG_COLOR_TYPE_GRAY: PutSample(rows[y], x, c.bitDepth, scale(r)); break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                PutSample(rows[y], 2 * x, c.bitDepth, scale(r));
                PutSample(rows[y], 2 * x + 1, c.bitDepth, scale(a));
                break;
            default:
                PutSample(rows[y], channels * x, c.bitDepth, scale(r));
                PutSample(rows[y], channels * x + 1, c.bitDepth, scale(g));
                PutSample(rows[y], channels * x + 2, c.bitDepth, scale(b));
                if (channels == 4)
                    PutSample(rows[y], channels * x + 3, c.bitDepth, scale(a));
            }
        }
        pointers.push_back(rows[y].data());
    }
    if (c.interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The reference: stb_image's own decoder (the system library), as 0xAARRGGBB words.
bool ReferenceDecode(const std::vector<uint8_t>& bytes, ArgbImage& out)
{
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image expand grey, palette and RGB pictures to RGBA, with
    // alpha 255 where the file has no transparency.
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (rgba == nullptr)
        return false;
    out.width = uint32_t(w);
    out.height = uint32_t(h);
    out.pixels.resize(std::size_t(w) * h);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const stbi_uc* p = rgba + 4 * i;
        out.pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(PngDecodeTest, EveryColourTypeDecodesAsTheReferenceDoes)
{
    const PngCase cases[] = {
        { "rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false },
        { "rgb8", PNG_COLOR_TYPE_RGB, 8, false, false },
        { "rgb8 interlaced", PNG_COLOR_TYPE_RGB, 8, true, false },
        { "rgba16 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, false },
        { "rgb16 with a transparent colour", PNG_COLOR_TYPE_RGB, 16, false, true },
        { "grey8", PNG_COLOR_TYPE_GRAY, 8, false, false },
        { "grey1", PNG_COLOR_TYPE_GRAY, 1, false, false },
        { "grey4 with a transparent value", PNG_COLOR_TYPE_GRAY, 4, false, true },
        { "grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false },
        { "grey-alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false },
        { "palette4", PNG_COLOR_TYPE_PALETTE, 4, false, false },
        { "palette8 with alpha entries", PNG_COLOR_TYPE_PALETTE, 8, true, true },
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither 13 nor 9 is a multiple of 8, so rows packed below 8 bits end inside a byte and
        // the Adam7 passes meet cut-off blocks.
        const std::vector<uint8_t> bytes = EncodePng(c, 13, 9);
        ASSERT_FALSE(bytes.empty());
        ArgbImage expected;
        ASSERT_TRUE(ReferenceDecode(bytes, expected));
        ArgbImage image;
        ASSERT_TRUE(DecodeImageArgb(bytes.data(), bytes.size(), 2048, image));
        EXPECT_EQ(image.width, 13u);
        EXPECT_EQ(image.height, 9u);
        EXPECT_EQ(image.pixels, expected.pixels);
    }
}

namespace {

// Small steps between neighbours, so that the Paeth predictor meets every kind of tie.
uint32_t Speckle(int x, int y)
{
    uint32_t v = uint32_t(x * 7919 + y * 104729) * 2654435761u;
    v ^= v >> 13;
    // Each byte keeps two bits and becomes 0, 5, 10 or 15 above 0x60, so 96 to 111; no byte
    // carries into the next.
    return (v & 0x03030303u) * 5 + 0x60606060u;
}

// A plain picture as the tools write it, with the filter forced (-1: stb's own choice per row).
std::vector<uint8_t> StbPng(int w, int h, int filter, uint32_t (*pixel)(int, int))
{
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = pixel(x, y);
            uint8_t* at = &rgba[(std::size_t(y) * w + x) * 4];
            at[0] = uint8_t(p >> 16), at[1] = uint8_t(p >> 8), at[2] = uint8_t(p), at[3] = uint8_t(p >> 24);
        }
    std::vector<uint8_t> bytes;
    // This setting is global to stb's writer, so it goes back to -1 after the call; otherwise
    // later pictures would be forced too.
    stbi_write_force_png_filter = filter;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &bytes, w, h, 4, rgba.data(), w * 4);
    stbi_write_force_png_filter = -1;
    return bytes;
}

void PutWord(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

uint32_t GetWord(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The chunk at `at` gets the CRC its type and data call for.
void FixCrc(std::vector<uint8_t>& bytes, std::size_t at)
{
    // A chunk is length, type, data and CRC, and the checksum leaves out the length field. For an
    // IHDR with 13 data bytes, 17 bytes are summed from at + 4 and the result goes to at + 21. The
    // length is taken as it stands, so it has to be right and the chunk whole.
    const uint32_t length = GetWord(bytes, at);
    PutWord(bytes, at + 8 + length, uint32_t(crc32(0, bytes.data() + at + 4, uInt(length + 4))));
}

// Signature, IHDR of a w × h 8-bit RGBA picture, one IDAT holding `stream`, IEND.
std::vector<uint8_t> PlainPng(uint32_t w, uint32_t h, const std::vector<uint8_t>& stream)
{
    std::vector<uint8_t> bytes = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    auto chunk = [&bytes](const char* type, const std::vector<uint8_t>& data) {
        const std::size_t at = bytes.size();
        // The 12 bytes are length, type and CRC, 4 each. FixCrc comes last because it reads the
        // other parts.
        bytes.resize(at + 12 + data.size());
        PutWord(bytes, at, uint32_t(data.size()));
        std::copy(type, type + 4, bytes.begin() + std::ptrdiff_t(at) + 4);
        std::copy(data.begin(), data.end(), bytes.begin() + std::ptrdiff_t(at) + 8);
        FixCrc(bytes, at);
    };
    std::vector<uint8_t> header(13, 0);
    PutWord(header, 0, w);
    PutWord(header, 4, h);
    // Bit depth 8; the bytes left at zero mean deflate, the standard filter set and no
    // interlacing.
    header[8] = 8;
    header[9] = PNG_COLOR_TYPE_RGB_ALPHA;
    chunk("IHDR", header);
    chunk("IDAT", stream);
    chunk("IEND", {});
    return bytes;
}

// Packs raw in the zlib format with a window of 2 to the power windowBits: 15 gives 32 KB, 9 gives
// 512 bytes.
std::vector<uint8_t> Deflated(const std::vector<uint8_t>& raw, int windowBits)
{
    z_stream z {};
    deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&z, uLong(raw.size())));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = uInt(raw.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    // deflateBound gave room for the worst case, so one call with Z_FINISH completes the stream;
    // total_out then gives the real size.
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The general loader and libpng alone agree: both refuse, or both give the same picture.
::testing::AssertionResult DecodesAsLibpng(const std::vector<uint8_t>& bytes)
{
    ArgbImage quick, reference;
    const bool quickOk = DecodeImageArgb(bytes.data(), bytes.size(), 2048, quick);
    const bool referenceOk = PngDecodeArgbThroughLibpng(bytes.data(), bytes.size(), 2048, reference);
    if (quickOk != referenceOk)
        return ::testing::AssertionFailure() << (quickOk ? "read" : "refused") << " where libpng "
                                             << (referenceOk ? "reads it" : "refuses it");
    // Reached when both refuse as well, so a refusal has to leave the two images alike too.
    if (quick.width != reference.width || quick.height != reference.height || quick.pixels != reference.pixels)
        return ::testing::AssertionFailure() << "other pixels than libpng's";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(PngDecodeTest, PlainPicturesDecodeAsLibpngDoesWholeOrDamaged)
{
    // Every filter, Paeth rows in runs of every length, widths that are and are not a multiple
    // of four; then every byte damaged in turn (the chunk's CRC made to match, so the damage
    // reaches the picture data) and every cut: each file is read or refused as libpng does.
    struct Case {
        int w, h, filter;
        uint32_t (*pixel)(int, int);
    };
    // Filters 0 to 4 are PNG's none, sub, up, average and Paeth.
    const Case cases[] = { { 13, 9, 0, Pattern }, { 13, 9, 1, Pattern }, { 13, 9, 2, Pattern },
                           { 13, 9, 3, Speckle }, { 13, 9, 4, Pattern }, { 8, 6, 4, Speckle }, { 13, 4, 4, Speckle },
                           { 13, 3, 4, Speckle }, { 1, 3, 4, Pattern },
                           { 37, 23, -1, Pattern } };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << ", filter " << c.filter);
        const std::vector<uint8_t> good = StbPng(c.w, c.h, c.filter, c.pixel);
        ASSERT_TRUE(DecodesAsLibpng(good));
        ArgbImage image;
        // Agreement alone could mean that both refused, so the whole file must also decode, and
        // its last pixel must be the one put in.
        ASSERT_TRUE(DecodeImageArgb(good.data(), good.size(), 2048, image));
        EXPECT_EQ(image.pixels.back(), c.pixel(c.w - 1, c.h - 1));

        // The chunk each byte belongs to, for its CRC.
        std::vector<std::size_t> chunkOf(good.size(), 0);
        // Starts past the 8-byte signature and steps by 12 plus the data length: IHDR at 8 leads
        // to 33. Length, type and data bytes get the chunk's start; CRC bytes keep 0, which can
        // mean none because no chunk starts there.
        for (std::size_t at = 8; at + 12 <= good.size(); at += 12 + GetWord(good, at))
            std::fill(chunkOf.begin() + std::ptrdiff_t(at), chunkOf.begin() + std::ptrdiff_t(at + 8 + GetWord(good, at)), at);
        for (std::size_t i = 8; i < good.size(); ++i)
            for (const uint8_t flip : { 0x01, 0x80, 0xFF }) {
                std::vector<uint8_t> bad = good;
                bad[i] ^= flip;
                // The CRC is redone only for damage in the type or data. A damaged length would
                // send FixCrc to the wrong place, and a damaged CRC has to stay wrong to be
                // tested.
                if (chunkOf[i] != 0 && i >= chunkOf[i] + 4)
                    FixCrc(bad, chunkOf[i]);
                ASSERT_TRUE(DecodesAsLibpng(bad)) << "byte " << i << " ^ " << int(flip);
            }
        for (std::size_t size = 0; size < good.size(); ++size)
            ASSERT_TRUE(DecodesAsLibpng(std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(size))))
                << "cut at " << size;
    }

    // Streams the tools never write, every checksum right: rows missing or over, bytes after
    // the stream's end, a smaller window, no compression at all, a size over the limit.
    const uint32_t w = 5, h = 4;
    std::vector<uint8_t> raw;
    // One row more than the picture has. Each is a filter byte and 20 data bytes, and y % 5 gives
    // rows 0 to 4 each of the five filters once.
    for (uint32_t y = 0; y < h + 1; ++y) {
        raw.push_back(uint8_t(y % 5));
        for (uint32_t x = 0; x < w * 4; ++x)
            raw.push_back(uint8_t(x * 29 + y * 7));
    }
    // Without the extra row: 105 - 21 = 84 bytes, just what a 5 x 4 picture needs.
    const std::vector<uint8_t> exact(raw.begin(), raw.end() - std::ptrdiff_t(w * 4 + 1));
    std::vector<uint8_t> trailing = Deflated(exact, 15);
    trailing.push_back(0);
    std::vector<uint8_t> badFilter = exact;
    // Byte 21 is the filter byte of the second row; PNG defines only 0 to 4.
    badFilter[w * 4 + 1] = 5;
    const std::vector<uint8_t> streams[] = {
        Deflated(exact, 15),
        Deflated(std::vector<uint8_t>(exact.begin(), exact.end() - 3), 15),
        Deflated(raw, 15),
        trailing,
        Deflated(exact, 9),
        Deflated(badFilter, 15),
    };
    for (std::size_t i = 0; i < std::size(streams); ++i) {
        SCOPED_TRACE(::testing::Message() << "stream " << i);
        EXPECT_TRUE(DecodesAsLibpng(PlainPng(w, h, streams[i])));
    }
    // 12001 is one filter byte plus 3000 * 4, so the data fits the header and only the width
    // passes the 2048 limit.
    EXPECT_TRUE(DecodesAsLibpng(PlainPng(3000, 1, Deflated(std::vector<uint8_t>(12001, 0), 15))));
}

TEST(ImageDecodeTest, DemoImagesDecodeAsBefore)
{
    // Every PNG of the demo data decodes to the very pixels the earlier loader gave, so no
    // picture on screen changes.
    const std::filesystem::path media = testsupport::BuildDir() / "media";
    // Counted so that an empty folder, where the loop checks nothing, cannot pass.
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(media)) {
        if (entry.path().extension() != ".png")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<uint8_t> bytes = ReadAll(entry.path());
        ArgbImage expected;
        ASSERT_TRUE(ReferenceDecode(bytes, expected));
        ArgbImage image;
        ASSERT_TRUE(DecodeImageArgb(bytes.data(), bytes.size(), 16384, image));
        ASSERT_EQ(image.width, expected.width);
        // Compared as a bool, so a mismatch does not print whole pixel lists. With equal widths
        // and equal pixel counts the heights agree too.
        ASSERT_EQ(image.pixels == expected.pixels, true);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(ImageDecodeTest, DemoJpegsDecodeOpaqueAndCloseToTheReference)
{
    // JPEGs now come from libjpeg whether or not they have an alpha companion; two decoders'
    // rounding differs by a few levels, never more, and the channels stay in their places.
    const std::filesystem::path media = testsupport::BuildDir() / "media";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(media)) {
        if (entry.path().extension() != ".jpg")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<uint8_t> bytes = ReadAll(entry.path());
        ArgbImage expected;
        ASSERT_TRUE(ReferenceDecode(bytes, expected));
        ArgbImage image;
        ASSERT_TRUE(DecodeImageArgb(bytes.data(), bytes.size(), 16384, image));
        ASSERT_EQ(image.pixels.size(), expected.pixels.size());
        int largest = 0;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            ASSERT_EQ(image.pixels[i] >> 24, 0xFFu);
            // Shifts 0, 8 and 16 are blue, green and red; the largest gap over all of them is
            // kept.
            for (int shift = 0; shift < 24; shift += 8)
                largest = std::max(largest, std::abs(int((image.pixels[i] >> shift) & 255)
                    - int((expected.pixels[i] >> shift) & 255)));
        }
        EXPECT_LE(largest, 4);
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// Binary PNMs the library would misread are refused: an overlong header number, 16-bit
// samples, too few pixel bytes (the last case is a fuzzer's find).
TEST(ImageDecodeTest, BinaryPnmsTheReaderWouldMisreadAreRefused)
{
    struct Case {
        std::string header;
        std::size_t pixelBytes;
        bool decodes;
    };
    // The length is given because the text holds a zero byte, where a C string would end. The
    // literal is split since the digits that follow would otherwise be read as part of the hex
    // escape before them.
    const std::string fuzzed("P55\r55\r555#?\x01\x00\x03\xed\xed\xed" "555#?\x01\x00\x03\xed\xed\xed\x82", 30);
    // P5 takes one byte per pixel and P6 three, so 2 x 1 needs 2 or 6; spare bytes are accepted,
    // as the first case shows. The 65535 and 256 cases carry the full two bytes per sample and
    // must still be refused.
    for (const Case& c : { Case { "P5 2 1 255\n", 6, true }, Case { "P5\n# a comment\n2 1\n255\n", 2, true },
             Case { "P6 2 1 255\n", 6, true }, Case { "P5 444444444444 1 255\n", 6, false },
             Case { "P5 2 1 9999999999\n", 6, false }, Case { "P6 2 # note\n 12345678901 255\n", 6, false },
             Case { "P5 2 1 65535\n", 4, false }, Case { "P6 2 1 256\n", 12, false }, Case { "P6 2 1 255\n", 5, false },
             Case { "P5 2 1 255", 0, false }, Case { fuzzed, 0, false } }) {
        SCOPED_TRACE(c.header);
        std::vector<std::uint8_t> bytes(c.header.begin(), c.header.end());
        bytes.insert(bytes.end(), c.pixelBytes, 0x80);
        ArgbImage image;
        EXPECT_EQ(DecodeImageArgb(bytes.data(), bytes.size(), 2048, image), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(image.width, 2u);
            EXPECT_EQ(image.pixels[0], 0xFF808080u);
        }
    }
}
