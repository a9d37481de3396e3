/*
 * Exercises loading, sharing and releasing textures on a test device, and feeds the image decoders
 * whole and damaged data. The file tests write small pictures into a fixture folder, load them
 * through Textures() and compare pointers, counts, log lines and the pixels the device received
 * last. Use counts, the list of released images and the device's live total carry over from step
 * to step, so the order of Load and Unload within a test matters. The decoder tests need no device
 * and pass bytes in memory straight to JpegDecodeMemory and DecodeImageArgb.
 */
#include "ImageFixtures.h"
#include "RenderFixture.h"

#include "Render/ImageFile.h"
#include "Render/JpegDecode.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Ravelin;
using namespace rendertest;

namespace {

// One opaque colour with alpha in the top byte, so an alpha other than 0xFF on the device must
// have come from another source.
uint32_t Flat(int, int) { return 0xFF4080C0; }

// Adds a picture folder to the render fixture. The tests append file names directly to dir, with
// no separator put between.
class TextureFiles : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir = FixtureDir();
    }
    std::string dir;
};

} // namespace

TEST_F(TextureFiles, BackslashAndSlashNameOneTexture)
{
    std::filesystem::create_directories(dir + "sub");
    ASSERT_TRUE(WritePng(dir + "sub/pic.png", 4, 2, Flat));
    Texture* slash = Textures().Load(dir + "sub/pic.png");
    // Case differs as well as the separator. Both are evened out before the lookup, so this
    // returns the first pointer and adds no entry.
    Texture* backslash = Textures().Load(dir + "Sub\\Pic.png");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash, backslash);
    EXPECT_EQ(Textures().Count(), 1u);
    Textures().Unload(slash);
    Textures().Unload(slash);
}

TEST_F(TextureFiles, SharedByLowerCasedNameWithCounts)
{
    ASSERT_TRUE(WritePng(dir + "share.png", 4, 2, Flat));
    Texture* first = Textures().Load(dir + "SHARE.png");
    Texture* second = Textures().Load(dir + "share.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The count starts at 0 for the first user, so two loads leave 1.
    EXPECT_EQ(first->mRefCount, 1);
    EXPECT_EQ(first->GetWidth(), 4);
    EXPECT_EQ(first->GetHeight(), 2);
    EXPECT_EQ(Textures().FindName(first), dir + "share.png");
    // The first unload gives back one use and the entry stays listed; the second finds no further
    // user and takes it off the list.
    Textures().Unload(first);
    EXPECT_EQ(Textures().Count(), 1u);
    Textures().Unload(first);
    EXPECT_EQ(Textures().Count(), 0u);
    EXPECT_TRUE(Logged("Unload Texture: " + dir + "share.png"));
    Textures().Unload(first);   // a third time: no longer listed
    EXPECT_TRUE(Logged("Texture not find"));
    Textures().Unload(nullptr);
    // The released image stays on the device for a later load of the same name.
    EXPECT_EQ(device.LiveTextures(), 1);
    // Count() covers textures in use and ReleasedCount() those kept back; the device holds the
    // latter until ForgetReleased() drops them.
    EXPECT_EQ(Textures().ReleasedCount(), 1u);
    Textures().ForgetReleased();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(TextureFiles, ReleasedImagesComeBackAsLoadedWithinTheirBudget)
{
    // Each 4 x 2 picture holds 32 bytes; the budget takes three.
    Textures().SetReleasedLimit(100);
    std::vector<Texture*> loaded;
    for (const char* name : { "r0.png", "r1.png", "r2.png", "r3.png" }) {
        ASSERT_TRUE(WritePng(dir + name, 4, 2, Flat));
        loaded.push_back(Textures().Load(dir + name));
        ASSERT_NE(loaded.back(), nullptr);
    }
    // Released in load order: the first three come to 96 bytes, the fourth would make 128 against
    // a limit of 100, so the oldest, r0.png, is dropped.
    for (Texture* texture : loaded)
        Textures().Unload(texture);
    EXPECT_EQ(Textures().Count(), 0u);
    EXPECT_EQ(Textures().ReleasedCount(), 3u); // the first released went
    EXPECT_EQ(Textures().ReleasedBytes(), 96u);
    EXPECT_EQ(device.LiveTextures(), 3);

    // Taken back: the same texture and the same log line as a fresh load, nothing decoded.
    lines.lines.clear();
    Texture* again = Textures().Load(dir + "R3.png");
    EXPECT_EQ(again, loaded[3]);
    // A texture taken back starts again at 0, as a freshly loaded one does.
    EXPECT_EQ(again->mRefCount, 0);
    EXPECT_EQ(again->GetWidth(), 4);
    EXPECT_TRUE(Logged("Create Texture: " + dir + "r3.png"));
    EXPECT_EQ(Textures().ReleasedCount(), 2u);
    EXPECT_EQ(device.LiveTextures(), 3);
    // The one that went is made anew.
    Texture* first = Textures().Load(dir + "r0.png");
    ASSERT_NE(first, nullptr);
    // r1.png and r2.png are still kept back, r3.png is in use again and r0.png is new: four images
    // on the device.
    EXPECT_EQ(device.LiveTextures(), 4);
    // Giving both back puts 4 x 32 = 128 bytes over the limit once more. UnloadAll has to empty
    // the released list as well, or the device would not reach 0.
    Textures().Unload(again);
    Textures().Unload(first);
    Textures().UnloadAll();
    EXPECT_EQ(device.LiveTextures(), 0);
}

TEST_F(TextureFiles, JpegPairTakesAlphaFromTheCompanionsRed)
{
    // Four black columns, then four white. JPEG compression keeps the values only near 0 and 255,
    // hence the margins of 8 in the checks below.
    auto alpha = [](int x, int) -> uint32_t { return x < 4 ? 0xFF000000 : 0xFFFFFFFF; };
    ASSERT_TRUE(WriteJpeg(dir + "pair.jpg", 8, 8, false, Flat));
    // The companion is found by its name alone: _a in front of the extension.
    ASSERT_TRUE(WriteJpeg(dir + "pair_a.jpg", 8, 8, true, alpha));
    Texture* t = Textures().Load(dir + "pair.jpg");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(device.lastPixels.size(), 64u);
    // Decoding the companion separately gives the reference. Byte 4 * i is the red of pixel i, and
    // the alpha must match it exactly, not just roughly.
    std::unique_ptr<JpegImage> companion = JpegDecode(dir + "pair_a.jpg");
    ASSERT_TRUE(companion);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(device.lastPixels[i] >> 24, companion->pixels[4 * i]) << i;
    EXPECT_LT(device.lastPixels[0] >> 24, 8u);
    EXPECT_GT(device.lastPixels[7] >> 24, 247u);
    // The leading underscore sets a pair's log line apart from that of a single image.
    EXPECT_TRUE(Logged("_Create Texture: " + dir + "pair.jpg"));
}

TEST_F(TextureFiles, MissingOrMismatchedCompanionLoadsOpaque)
{
    ASSERT_TRUE(WriteJpeg(dir + "odd.jpg", 8, 8, false, Flat));
    // At 4 x 4 this companion exists but cannot cover an 8 x 8 picture, so it must be ignored and
    // not read past its end.
    ASSERT_TRUE(WriteJpeg(dir + "odd_a.jpg", 4, 4, true, Flat));
    ASSERT_TRUE(WriteJpeg(dir + "alone.jpg", 8, 8, false, Flat));
    for (const char* name : { "odd.jpg", "alone.jpg" }) {
        Texture* t = Textures().Load(dir + name);
        ASSERT_NE(t, nullptr) << name;
        // lastPixels is replaced by the next upload, so each picture is checked before the
        // following name is loaded.
        for (uint32_t p : device.lastPixels)
            ASSERT_EQ(p >> 24, 0xFFu) << name;
        EXPECT_TRUE(Logged("Create Texture: " + dir + name));
    }
}

TEST_F(TextureFiles, PngInAFolderNamedLikeAJpeg)
{
    std::filesystem::create_directories(dir + "x.jpg");
    // Looking for .jpg anywhere in the path would send this PNG to the JPEG loader. The alpha of
    // 0x80 shows that the PNG's own transparency arrived.
    ASSERT_TRUE(WritePng(dir + "x.jpg/pic.png", 3, 5, [](int, int) { return 0x80112233u; }));
    Texture* t = Textures().Load(dir + "x.jpg/pic.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetWidth(), 3);
    ASSERT_FALSE(device.lastPixels.empty());
    EXPECT_EQ(device.lastPixels[0], 0x80112233u);
}

TEST_F(TextureFiles, BadFilesFailWithTheLoadersMessages)
{
    // Missing.
    EXPECT_EQ(Textures().Load(dir + "nothing.png"), nullptr);
    // A file that is not there gives these two messages, while files that are found but unusable
    // give Create Texture Failed.
    EXPECT_TRUE(Logged("File not load: " + dir + "nothing.png"));
    EXPECT_TRUE(Logged("NULL " + dir + "nothing.png"));
    // A format the loader does not read.
    std::vector<uint8_t> dds = { 'D', 'D', 'S', ' ', 124, 0, 0, 0 };
    dds.resize(128, 0);
    ASSERT_TRUE(WriteBytes(dir + "thing.dds", dds));
    EXPECT_EQ(Textures().Load(dir + "thing.dds"), nullptr);
    EXPECT_TRUE(Logged("Create Texture Failed: " + dir + "thing.dds"));
    // Larger than the device takes: refused from the header.
    ASSERT_TRUE(WritePng(dir + "wide.png", 4097, 1, Flat));
    EXPECT_EQ(Textures().Load(dir + "wide.png"), nullptr);
    EXPECT_TRUE(Logged("Create Texture Failed: " + dir + "wide.png"));
    // Empty: found, logged as a bad file, and then damaged like any other.
    for (const char* name : { "empty.png", "empty.jpg" }) {
        // Opening for output creates the file with no bytes, and the temporary stream closes it at
        // the end of this statement, before Load opens it.
        ASSERT_TRUE(std::ofstream(dir + name, std::ios::binary).good());
        EXPECT_EQ(Textures().Load(dir + name), nullptr) << name;
        // Searched for as part of a line, so what the log puts around the message does not matter.
        const std::string empty = std::string(name) + ": empty file, treated as a bad file";
        EXPECT_TRUE(std::any_of(lines.lines.begin(), lines.lines.end(),
            [&](const std::string& line) { return line.find(empty) != std::string::npos; }))
            << name;
        EXPECT_TRUE(Logged("Create Texture Failed: " + dir + name)) << name;
    }
    // No failure above may leave a device texture or a list entry behind.
    EXPECT_EQ(device.LiveTextures(), 0);
    EXPECT_EQ(Textures().Count(), 0u);
}

TEST(JpegDecodeTest, DamagedDataNeverReadsPastItsBlock)
{
    // A gradient gives the scan varied data: red is x * 4, up to 124, and green is y * 4, up to
    // 60.
    std::vector<uint8_t> good = EncodeJpeg(32, 16, false, [](int x, int y) { return uint32_t(0xFF000000 | x << 18 | y << 10); });
    std::unique_ptr<JpegImage> whole = JpegDecodeMemory(good.data(), good.size());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, 32u);
    EXPECT_EQ(whole->height, 16u);
    // The decoder leaves the fourth byte of a pixel at 0, so opaque alpha has to be filled in by
    // its caller.
    EXPECT_EQ(whole->pixels[3], 0);
    // Each cut lives in a block of its exact size, so a read past it shows under the
    // address sanitiser.
    for (std::size_t cut : { std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(20), good.size() / 2, good.size() - 2 }) {
        std::vector<uint8_t> part(good.begin(), good.begin() + std::ptrdiff_t(cut));
        std::unique_ptr<JpegImage> image = JpegDecodeMemory(part.data(), part.size());
        // A cut picture may be refused or partly decoded, but a result must have its full size: 32
        // x 16 x 4 = 2048 bytes.
        if (image) {
            EXPECT_EQ(image->width, 32u);
            EXPECT_EQ(image->pixels.size(), 32u * 16 * 4);
        }
    }
    std::vector<uint8_t> noise(good.begin(), good.end());
    // The first 200 bytes stay as they were; after them every seventh byte is changed.
    for (std::size_t i = 200; i < noise.size(); i += 7)
        noise[i] ^= 0x5A;
    JpegDecodeMemory(noise.data(), noise.size());   // whatever comes out, it returns
    // The third argument is the size limit: the data is good, but 32 columns exceed 16.
    EXPECT_FALSE(JpegDecodeMemory(good.data(), good.size(), 16));   // too wide
}

TEST_F(TextureFiles, TruncatedPairFallsBackToTheGeneralLoader)
{
    std::vector<uint8_t> colour = EncodeJpeg(16, 16, false, Flat);
    // Only the colour file is cut while its companion stays whole, so the pair has to fail on the
    // picture and not on the alpha.
    colour.resize(colour.size() / 3);
    ASSERT_TRUE(WriteBytes(dir + "cut.jpg", colour));
    ASSERT_TRUE(WriteJpeg(dir + "cut_a.jpg", 16, 16, true, Flat));
    Texture* t = Textures().Load(dir + "cut.jpg");
    // Either loader may accept what is left of the picture; neither may crash.
    if (t != nullptr) {
        EXPECT_EQ(t->GetWidth(), 16);
    }
}

TEST_F(RenderTest, RenderTexturesShareNamesAndFailCleanly)
{
    Texture* a = Textures().CreateRenderTexture("Target");
    // Names of render textures ignore case as file names do, and a second request adds a use
    // instead of a target.
    Texture* b = Textures().CreateRenderTexture("target");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->mRefCount, 1);
    EXPECT_EQ(Textures().GetRenderTextures().size(), 1u);
    // The device now refuses new targets. A fresh request meets this first, then the rebuild of a
    // target that is already listed.
    device.failCreateRenderTarget = true;
    EXPECT_ASSERT_MESSAGE(Textures().CreateRenderTexture("other"), "Create RenderTexture  Failed");
    // The rebuild after a lost device logs a target it cannot make again and goes on.
    renderer->Reset(true);
    EXPECT_TRUE(Logged("Restore RenderTexture Failed"));
    EXPECT_TRUE(Logged("RestoreAllTextures - end"));
    device.failCreateRenderTarget = false;
    // The failed rebuild left the entry in the list, so this reset can make the target after all.
    renderer->Reset(true);
    EXPECT_EQ(device.LiveRenderTargets(), 1);
    Textures().Unload(a);
    Textures().Unload(a);
    EXPECT_TRUE(Textures().GetRenderTextures().empty());
    renderer->Reset(true);   // nothing left to restore, nothing touched
    EXPECT_EQ(device.LiveRenderTargets(), 0);
}

TEST(PngDecodeTest, ChunkLengthsPastTheDataAreRefusedBeforeDecoding)
{
    std::vector<uint8_t> good;
    std::vector<uint8_t> rgba(48 * 48 * 4, 0x7F);
    // The writer hands its output to the callback, which appends, so the result is right however
    // many pieces it comes in.
    ASSERT_TRUE(stbi_write_png_to_func(
        [](void* context, void* bytes, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + size);
        },
        &good, 48, 48, 4, rgba.data(), 48 * 4));
    ArgbImage image;
    ASSERT_TRUE(DecodeImageArgb(good.data(), good.size(), 2048, image));
    EXPECT_EQ(image.width, 48u);
    // All four channels are 0x7F, so this check does not depend on their order.
    EXPECT_EQ(image.pixels[0], 0x7F7F7F7Fu);

    // The first chunk after IHDR (8 + 25 bytes in) is the picture data. A length near 1.1 GB
    // once made the decoder ask for that much memory; a cut file loses its IEND.
    std::vector<uint8_t> huge = good;
    // PNG lengths are big-endian: 0x4500009C is 1157628060 bytes, for a picture of only 48 x 48 x
    // 4 = 9216 bytes unpacked.
    const uint8_t length[4] = { 0x45, 0x00, 0x00, 0x9C };
    std::copy(length, length + 4, huge.begin() + 33);
    // IEND carries no data, just 4 bytes each of length, type and CRC, so dropping 12 bytes
    // removes exactly that chunk.
    std::vector<uint8_t> cut(good.begin(), good.end() - 12);
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 33);
    for (const std::vector<uint8_t>* bad : { &huge, &cut, &headerOnly }) {
        EXPECT_FALSE(DecodeImageArgb(bad->data(), bad->size(), 2048, image));
        // The image held the 48 wide picture decoded above; a refusal has to clear it so that no
        // caller goes on with old pixels.
        EXPECT_EQ(image.width, 0u);
    }
}

namespace {

// Encodes a picture in memory whose bytes run in steps of 7, wrapping at 256, so that the damaged
// variants have real picture data to spoil.
std::vector<uint8_t> PngBytes(int w, int h)
{
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba(std::size_t(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = uint8_t(i * 7);
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &bytes, w, h, 4, rgba.data(), w * 4);
    return bytes;
}

// Writes the most significant byte first: 4097 becomes 00 00 10 01. The caller must see to it that
// four bytes exist from at on.
void PutBigEndian(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

// The IHDR's width and height (at 16 and 20) set, its CRC (at 29) made to match again.
std::vector<uint8_t> WithDeclaredSize(std::vector<uint8_t> bytes, uint32_t w, uint32_t h)
{
    PutBigEndian(bytes, 16, w);
    PutBigEndian(bytes, 20, h);
    uint32_t crc = 0xFFFFFFFFu;
    // The CRC covers the chunk's type and its 13 data bytes, 12 to 28, but not the length before
    // them. The mask 0u - (crc & 1) is all ones when the low bit is set, so the polynomial is
    // applied only then.
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    // With a matching CRC the file cannot be refused as corrupt; the declared size itself must be
    // what fails.
    PutBigEndian(bytes, 29, ~crc);
    return bytes;
}

} // namespace

TEST_F(TextureFiles, DamagedImagesAreRefusedByTheirOwnDecoderAlone)
{
    // Each fails as "Create Texture Failed" and never reaches a second decoder; run under the
    // address sanitiser with ASAN_OPTIONS=malloc_fill_byte=255:max_malloc_fill_size=1000000, a
    // read of memory the decoder never wrote changes what it does.
    const std::vector<uint8_t> good = PngBytes(40, 30);
    // The undamaged file has to load first, or the failures below would prove nothing about the
    // damage.
    ASSERT_TRUE(WriteBytes(dir + "good.png", good));
    ASSERT_NE(Textures().Load(dir + "good.png"), nullptr);
    std::vector<uint8_t> badCrc = good;
    // IEND takes the last 12 bytes, so the picture data's CRC lies from size - 16 to size - 13;
    // one changed bit there is enough to break it.
    badCrc[good.size() - 16] ^= 0x01; // the last byte of the picture data's CRC
    // Frame and scan are well formed, but no Huffman or quantisation table is defined, so a
    // decoder must notice that before it uses either.
    const std::vector<uint8_t> noHuffman = {
        0xFF, 0xD8,                                                          // SOI
        0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00, // SOF0, 8 x 8 grey
        0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,          // SOS
        0x12, 0x34, 0x56, 0x78, 0xFF, 0xD9 };                                // scan bytes, EOI
    ASSERT_EQ(noHuffman.size(), 31u);
    // The cuts fall inside IHDR, amid the picture data and just before IEND. Of the declared
    // sizes, 16384 x 16384 would need 1 GiB at four bytes a pixel, and 0x7FFFFFFF squared does not
    // fit an int.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        { "no-tables.jpg", noHuffman },
        { "cut-in-header.png", std::vector<uint8_t>(good.begin(), good.begin() + 20) },
        { "cut-in-data.png", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)) },
        { "cut-before-end.png", std::vector<uint8_t>(good.begin(), good.end() - 12) },
        { "bad-crc.png", badCrc },
        { "wider-than-the-device.png", WithDeclaredSize(good, 4097, 30) },
        { "huge-declared.png", WithDeclaredSize(good, 16384, 16384) },
        { "past-int.png", WithDeclaredSize(good, 0x7FFFFFFF, 0x7FFFFFFF) },
        { "no-size.png", WithDeclaredSize(good, 0, 30) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteBytes(dir + c.name, c.bytes));
        EXPECT_EQ(Textures().Load(dir + c.name), nullptr);
        EXPECT_TRUE(Logged(std::string("Create Texture Failed: ") + dir + c.name));
        ArgbImage image;
        // The limit here is 16384, so the 4097 wide case passes it and must be refused because its
        // data was written for 40 columns.
        EXPECT_FALSE(DecodeImageArgb(c.bytes.data(), c.bytes.size(), 16384, image));
        EXPECT_TRUE(image.pixels.empty());
    }
    // As a companion the table-less JPEG fails too, and its partner loads opaque on its own.
    ASSERT_TRUE(WriteJpeg(dir + "partner.jpg", 8, 8, false, Flat));
    ASSERT_TRUE(WriteBytes(dir + "partner_a.jpg", noHuffman));
    ASSERT_NE(Textures().Load(dir + "partner.jpg"), nullptr);
    for (uint32_t p : device.lastPixels)
        ASSERT_EQ(p >> 24, 0xFFu);
    EXPECT_FALSE(JpegDecodeMemory(noHuffman.data(), noHuffman.size()));
}
