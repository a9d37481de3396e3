// The OpenGL device against the software rasteriser. Needs a display (CI runs it under
// xvfb-run with Mesa's software GL); without one every test skips.
#include "support/GfxScenes.h"

#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"
#include "sdl/SdlServices.h"   // the backend's own window, for the wiring test
#include "sdl/GlDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

using namespace platform;
using testsupport::MaxChannelDifference;
using testsupport::Picture;
using testsupport::ReadPicture;
using testsupport::SaveFailedPicture;

namespace {

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

class GlDevice : public testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveDisplay())
            GTEST_SKIP() << "no display";
        std::string error;
        GlDeviceOptions options;
        options.pacing = false;
        gl = CreateGlDeviceWithOwnWindow(testsupport::kSceneWidth, testsupport::kSceneHeight,
                                         error, options);
        if (!gl && error.rfind("no display", 0) == 0)
            GTEST_SKIP() << error;
        ASSERT_TRUE(gl) << "no GL 3.3 device: " << error;
    }
    std::unique_ptr<GraphicsDevice> gl;
    SoftwareDevice soft { testsupport::kSceneWidth, testsupport::kSceneHeight };
};

// Every lit pixel of a has a lit pixel of b within one pixel.
int LinePixelsWithoutPartner(const Picture& a, const Picture& b)
{
    int lonely = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if ((a.At(x, y) & 0xFFFFFF) == 0)
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    int u = x + dx, v = y + dy;
                    found = u >= 0 && v >= 0 && u < b.w && v < b.h && (b.At(u, v) & 0xFFFFFF);
                }
            lonely += !found;
        }
    return lonely;
}

// GL and software pictures differ by at most 4 in any channel; a failure names the pixel that
// differs most and saves both frames as gl-NAME and software-NAME.
void ExpectLikeSoftware(const Picture& g, const Picture& s, const std::string& name)
{
    int x = 0, y = 0;
    EXPECT_LE(MaxChannelDifference(g, s, &x, &y), 4)
        << "at " << x << "," << y << ": GL " << std::hex << g.At(x, y) << " software " << s.At(x, y) << std::dec
        << "; frames " << SaveFailedPicture(g, "gl-" + name) << " and " << SaveFailedPicture(s, "software-" + name);
}

} // namespace

TEST_F(GlDevice, ReferenceSceneMatchesTheSoftwareRasteriser)
{
    ASSERT_TRUE(testsupport::DrawReferenceQuads(*gl));
    ASSERT_TRUE(testsupport::DrawReferenceQuads(soft));
    Picture g = ReadPicture(*gl), s = ReadPicture(soft);
    ASSERT_EQ(g.px.size(), s.px.size());
    int x = 0, y = 0;
    int diff = MaxChannelDifference(g, s, &x, &y);
    RecordProperty("max_difference", diff);
    EXPECT_LE(diff, 4) << "at " << x << "," << y << ": GL " << std::hex << g.At(x, y)
                       << " software " << s.At(x, y) << std::dec << "; frames "
                       << SaveFailedPicture(g, "gl-reference") << " and "
                       << SaveFailedPicture(s, "software-reference");
    // A picture presented and read again is unchanged: the back buffer is kept.
    EXPECT_EQ(gl->Present(), PresentResult::Ok);
    EXPECT_EQ(ReadPicture(*gl).px, g.px);
}

// A back buffer the window's size is drawn into the window's own framebuffer; one of another
// size (the window manager resized the window) goes through a texture the present scales.
// Both give the same picture.
TEST(GlDeviceBackBuffer, WindowSizedOrNotTheSceneMatches)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no display";
    SoftwareDevice soft(testsupport::kSceneWidth, testsupport::kSceneHeight);
    ASSERT_TRUE(testsupport::DrawReferenceQuads(soft));
    const Picture s = ReadPicture(soft);
    for (int extra : { 0, 40 }) {
        std::string error;
        GlDeviceOptions options;
        options.pacing = false;
        auto gl = CreateGlDeviceWithOwnWindow(testsupport::kSceneWidth + extra, testsupport::kSceneHeight, error, options);
        if (!gl && error.rfind("no display", 0) == 0)
            GTEST_SKIP() << error;
        ASSERT_TRUE(gl) << error;
        ASSERT_TRUE(gl->Reset(testsupport::kSceneWidth, testsupport::kSceneHeight));
        ASSERT_TRUE(testsupport::DrawReferenceQuads(*gl));
        const Picture g = ReadPicture(*gl);
        int x = 0, y = 0;
        EXPECT_LE(MaxChannelDifference(g, s, &x, &y), 4)
            << "window " << extra << " px wider, at " << x << "," << y << ": " << SaveFailedPicture(g, "gl-backbuffer");
        EXPECT_EQ(gl->Present(), PresentResult::Ok);
    }
}

// Alpha 0 changes no pixel in any blend, the one that keeps the alpha test (one minus source
// colour, which would darken the pixel) and the two that leave it out.
TEST_F(GlDevice, AlphaZeroLeavesThePixelInEveryBlend)
{
    const uint32_t clear = 0xFF808080;
    gl->Clear(clear);
    const Blend blends[] = { Blend::Alpha, Blend::InvSrcColour, Blend::Additive };
    for (int i = 0; i < 3; ++i) {
        std::vector<Vertex> v;
        testsupport::AppendQuad(v, float(16 * i), 0, float(16 * i + 16), 16, 0x00FFFFFF);
        testsupport::DrawVertices(*gl, v, Primitive::Quads, nullptr, blends[i]);
    }
    const Picture p = ReadPicture(*gl);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p.At(16 * i + 8, 8), clear) << "blend " << int(blends[i]);
}

// Pictures with no alpha below 255 are drawn without blending; what lies under them, a tint
// with alpha and a translucent texel still blend, the batch after them too.
TEST_F(GlDevice, OpaquePicturesDrawAsBlendedOnes)
{
    std::vector<uint32_t> opaque(8 * 8), mixed(8 * 8);
    for (size_t i = 0; i < opaque.size(); ++i) {
        opaque[i] = 0xFF000000u | uint32_t(i * 0x9E3779B9u >> 8);
        mixed[i] = i == 27 ? 0x80FFFFFFu : opaque[i];
    }
    auto draw = [&](GraphicsDevice& d) {
        auto a = d.CreateTexture(8, 8, opaque.data());
        auto b = d.CreateTexture(8, 8, mixed.data());
        d.Clear(0xFF406080);
        const struct {
            const DeviceTexture* texture;
            uint32_t colour;
        } quads[] = { { a.get(), 0xFFFFFFFF }, { a.get(), 0x80FFFFFF }, { a.get(), 0xFFC08040 }, { b.get(), 0xFFFFFFFF },
                      { nullptr, 0xFF20A060 }, { nullptr, 0x6020A060 }, { a.get(), 0xFFFFFFFF } };
        float x = 0;
        for (const auto& q : quads) {
            std::vector<Vertex> v;
            testsupport::AppendQuad(v, x, 4, x + 32, 36, q.colour);
            testsupport::DrawVertices(d, v, Primitive::Quads, q.texture, Blend::Alpha, Filter::Point);
            x += 24;   // each overlaps the one before
        }
    };
    draw(*gl);
    draw(soft);
    const Picture g = ReadPicture(*gl), s = ReadPicture(soft);
    ExpectLikeSoftware(g, s, "opaque");
}

// A picture one texel a pixel on whole pixels shows its texels exactly with either filter; moved
// by half a pixel, or stretched, linear sampling still blends its neighbours.
TEST_F(GlDevice, TexelAlignedQuadsShowTheirTexelsAndOthersBlend)
{
    std::vector<uint32_t> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 0x9E3779B9u >> 8);
    auto draw = [&](GraphicsDevice& d) {
        auto t = d.CreateTexture(16, 16, texels.data());
        d.Clear(0xFF000000);
        const struct {
            float x0, y0, x1, y1, u0, v0, u1, v1;
        } quads[] = { { 4, 4, 20, 20, 0, 0, 1, 1 }, { 40.5f, 4, 56.5f, 20, 0, 0, 1, 1 },
                      { 4, 40, 36, 56, 0, 0, 1, 1 }, { 40, 40, 48, 48, 0.25f, 0.25f, 0.75f, 0.75f } };
        for (const auto& q : quads) {
            std::vector<Vertex> v;
            testsupport::AppendQuad(v, q.x0, q.y0, q.x1, q.y1, 0xFFFFFFFF, q.u0, q.v0, q.u1, q.v1);
            testsupport::DrawVertices(d, v, Primitive::Quads, t.get(), Blend::Alpha, Filter::Linear, Address::Clamp);
        }
    };
    draw(*gl);
    draw(soft);
    const Picture g = ReadPicture(*gl), s = ReadPicture(soft);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(g.At(4 + x, 4 + y), texels[size_t(y) * 16 + size_t(x)]) << x << "," << y;
    ExpectLikeSoftware(g, s, "aligned");
}

// Texel-aligned quads in a wrapping batch show their texels whether their coordinates stay inside
// the texture, run past it (the texture repeats) or run backwards (mirrored); untinted ones and
// tinted ones alike.
TEST_F(GlDevice, TexelAlignedQuadsWrapMirrorAndTint)
{
    std::vector<uint32_t> texels(16 * 16);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | uint32_t(i * 0x9E3779B9u >> 8);
    auto t = gl->CreateTexture(16, 16, texels.data());
    ASSERT_TRUE(t);
    const struct {
        const char* what;
        float x0, u0, u1;
        int width;
        uint32_t colour;
    } cases[] = {
        { "inside", 0, 0, 1, 16, 0xFFFFFFFF },
        { "repeated", 20, 0, 2, 32, 0xFFFFFFFF },
        { "mirrored", 60, 1, 0, 16, 0xFFFFFFFF },
        { "tinted", 80, 0, 1, 16, 0xFF808080 },
    };
    gl->Clear(0xFF000000);
    for (const auto& c : cases) {
        std::vector<Vertex> v;
        testsupport::AppendQuad(v, c.x0, 8, c.x0 + float(c.width), 24, c.colour, c.u0, 0, c.u1, 1);
        testsupport::DrawVertices(*gl, v, Primitive::Quads, t.get(), Blend::Alpha, Filter::Linear, Address::Wrap);
    }
    const Picture p = ReadPicture(*gl);
    for (const auto& c : cases)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int column = c.u0 > c.u1 ? 15 - x : x % 16;
                uint32_t want = texels[size_t(y) * 16 + size_t(column)];
                const uint32_t got = p.At(int(c.x0) + x, 8 + y);
                if (c.colour != 0xFFFFFFFF) {
                    // Half of each channel, within one step of rounding.
                    for (int shift : { 0, 8, 16 }) {
                        const int half = int((want >> shift) & 0xFF) * 0x80 / 0xFF;
                        ASSERT_NEAR(int((got >> shift) & 0xFF), half, 1) << c.what << " " << x << "," << y;
                    }
                    continue;
                }
                ASSERT_EQ(got, want) << c.what << " " << x << "," << y;
            }
}

// A big picture with clear, opaque and translucent parts, drawn one texel a pixel: whole (its
// opaque part drawn unblended), as quads side by side in one batch (one mirrored, one tinted;
// too little opaque to draw apart) and as quads that overlap, with the linear filter the game
// asks for. Opaque texels land exactly, clear ones leave the pixel, translucent ones blend in the
// batch's order: stray clear and translucent texels among opaque ones, stray opaque ones among
// clear ones and a faint corner included.
TEST_F(GlDevice, BigTexelAlignedPicturesShowEveryTexelOverWhatLiesUnder)
{
    constexpr int tw = 240, th = 128;
    std::vector<uint32_t> texels(size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const uint32_t rgb = uint32_t((y * tw + x) * 0x9E3779B9u) >> 8;
            uint32_t a = x < 40 ? 0 : x < 200 ? 255 : uint32_t(x * 7 + y * 3) & 0xFF;
            if ((x == 10 && y == 10) || (x == 30 && y == 100))
                a = 255;
            if (x == 80 && y == 40)
                a = 0;
            if (x == 100 && y == 100)
                a = 128;
            if (x < 16 && y >= 112)
                a = uint32_t(1 + (x + y) % 100);   // a faint corner: barely there is not clear
            texels[size_t(y) * tw + size_t(x)] = a << 24 | rgb;
        }
    auto t = gl->CreateTexture(tw, th, texels.data());
    ASSERT_TRUE(t);
    struct Quad {
        int x0, y0, w, h, u0, v0;   // pixels and the texel edge at (x0, y0)
        bool mirrored;
        uint32_t colour;
    };
    const std::vector<std::vector<Quad>> batches = {
        { { 0, 0, 240, 128, 0, 0, false, 0xFFFFFFFF } },
        { { 0, 128, 96, 64, 200, 0, true, 0xFFFFFFFF }, { 96, 128, 80, 64, 0, 64, false, 0xFFC08040 } },
        { { 176, 128, 80, 64, 150, 0, false, 0xFFFFFFFF }, { 200, 136, 56, 56, 20, 70, false, 0xFFFFFFFF } },
    };
    const uint32_t under = 0xFF406080;
    gl->Clear(under);
    std::vector<uint32_t> want(size_t(testsupport::kSceneWidth) * testsupport::kSceneHeight, under);
    std::vector<bool> exact(want.size(), true);
    for (const auto& batch : batches) {
        std::vector<Vertex> v;
        for (const Quad& q : batch) {
            const float u0 = float(q.u0) / tw, u1 = float(q.mirrored ? q.u0 - q.w : q.u0 + q.w) / tw;
            testsupport::AppendQuad(v, float(q.x0), float(q.y0), float(q.x0 + q.w), float(q.y0 + q.h), q.colour, u0,
                                    float(q.v0) / th, u1, float(q.v0 + q.h) / th);
            for (int y = 0; y < q.h; ++y)
                for (int x = 0; x < q.w; ++x) {
                    const int column = q.mirrored ? q.u0 - 1 - x : q.u0 + x;
                    const uint32_t texel = texels[size_t(q.v0 + y) * tw + size_t(column)];
                    const size_t at = size_t(q.y0 + y) * testsupport::kSceneWidth + size_t(q.x0 + x);
                    const uint32_t a = texel >> 24;
                    uint32_t out = 0xFF000000u;
                    for (int shift : { 0, 8, 16 }) {
                        const uint32_t tint = (q.colour >> shift) & 0xFF;
                        const uint32_t s = ((texel >> shift) & 0xFF) * tint / 255, d = (want[at] >> shift) & 0xFF;
                        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
                    }
                    exact[at] = exact[at] && (a == 0 || (a == 255 && q.colour == 0xFFFFFFFF));
                    want[at] = out;
                }
        }
        testsupport::DrawVertices(*gl, v, Primitive::Quads, t.get(), Blend::Alpha, Filter::Linear, Address::Clamp);
    }
    const Picture p = ReadPicture(*gl);
    for (int y = 0; y < testsupport::kSceneHeight; ++y)
        for (int x = 0; x < testsupport::kSceneWidth; ++x) {
            const size_t at = size_t(y) * testsupport::kSceneWidth + size_t(x);
            if (exact[at]) {
                ASSERT_EQ(p.At(x, y), want[at]) << x << "," << y << ": " << SaveFailedPicture(p, "gl-big-aligned");
                continue;
            }
            for (int shift : { 0, 8, 16 })
                ASSERT_NEAR(int((p.At(x, y) >> shift) & 0xFF), int((want[at] >> shift) & 0xFF), 2)
                    << x << "," << y << ": " << SaveFailedPicture(p, "gl-big-aligned");
        }
}

// Batches of a big picture with alpha whose quads are not all plain rectangles: a quad of no
// area before two tinted ones (each keeps its own tint), a bow-tie whose corners are on whole
// pixels and texels, a quad with three corners in a row, and one with two corners on one point.
// Each is drawn as the software device draws it, as the triangles 0-1-2 and 2-3-0.
TEST_F(GlDevice, PicturesWithQuadsOfNoAreaOrCrossedCornersDrawAsTheSoftwareDevice)
{
    constexpr int tw = 128, th = 128;
    std::vector<uint32_t> texels(size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const uint32_t rgb = uint32_t((y * tw + x) * 0x9E3779B9u) >> 8;
            const uint32_t a = x < 32 ? 0 : x < 96 ? 255 : uint32_t(x * 5 + y * 3) & 0xFF;
            texels[size_t(y) * tw + size_t(x)] = a << 24 | rgb;
        }
    auto corner = [](float x, float y, float u, float v, uint32_t colour) {
        Vertex c;
        c.x = x;
        c.y = y;
        c.u = u / tw;
        c.v = v / th;
        c.colour = colour;
        return c;
    };
    std::vector<std::vector<Vertex>> batches(3);
    // A point, then two rectangles tinted apart.
    for (int i = 0; i < 4; ++i)
        batches[0].push_back(corner(10, 10, 64, 64, 0xFF00FF00));
    testsupport::AppendQuad(batches[0], 0, 0, 128, 64, 0xFFC08040, 0, 0, 1, 0.5f);
    testsupport::AppendQuad(batches[0], 128, 0, 256, 64, 0xFF40A0FF, 0, 0.5f, 1, 1);
    // A bow-tie: top left, top right, bottom left, bottom right.
    batches[1] = { corner(0, 64, 0, 0, 0xFFFFFFFF), corner(128, 64, 128, 0, 0xFFFFFFFF),
                   corner(0, 192, 0, 128, 0xFFFFFFFF), corner(128, 192, 128, 128, 0xFFFFFFFF) };
    // Three corners along the top edge, the fourth below the middle one.
    batches[2] = { corner(128, 64, 0, 0, 0xFFFFFFFF), corner(192, 64, 64, 0, 0xFFFFFFFF),
                   corner(256, 64, 128, 0, 0xFFFFFFFF), corner(192, 192, 64, 128, 0xFFFFFFFF) };
    // A right triangle: the second and fourth corners are one point.
    batches.push_back({ corner(0, 0, 0, 0, 0xFFFFFFFF), corner(128, 0, 128, 0, 0xFFFFFFFF),
                        corner(128, 64, 128, 64, 0xFFFFFFFF), corner(128, 0, 128, 0, 0xFFFFFFFF) });
    auto draw = [&](GraphicsDevice& d) {
        auto t = d.CreateTexture(tw, th, texels.data());
        d.Clear(0xFF406080);
        for (const auto& v : batches)
            testsupport::DrawVertices(d, v, Primitive::Quads, t.get(), Blend::Alpha, Filter::Linear, Address::Clamp);
    };
    draw(*gl);
    draw(soft);
    const Picture g = ReadPicture(*gl), s = ReadPicture(soft);
    ExpectLikeSoftware(g, s, "odd-quads");
}

// Full batches fill the device's vertex buffer and start it again: each batch still draws its
// own vertices, before, at and after the turn, and lines after quads too.
TEST_F(GlDevice, BatchesDrawTheirOwnVerticesAsTheBufferFillsAndStartsAgain)
{
    gl->Clear(0xFF000000);
    constexpr int kBatches = 40;   // 160 000 vertices of quads: the buffer fills twice and more
    auto colourOf = [](int b) { return 0xFF000000u | (uint32_t(b * 0x0B1F37 + 0x102030) & 0xFFFFFFu); };
    for (int b = 0; b < kBatches; ++b) {
        // 1000 one-pixel quads along row b, the last ones over the first.
        std::vector<Vertex> v;
        for (int q = 0; q < 1000; ++q) {
            const float x = float(q % testsupport::kSceneWidth);
            testsupport::AppendQuad(v, x, float(b), x + 1, float(b + 1), colourOf(b));
        }
        testsupport::DrawVertices(*gl, v, Primitive::Quads, nullptr);
        std::vector<Vertex> line;
        testsupport::AppendLine(line, 0, float(60 + 3 * b), float(testsupport::kSceneWidth), float(60 + 3 * b), colourOf(b));
        testsupport::DrawVertices(*gl, line, Primitive::Lines, nullptr);
    }
    const Picture p = ReadPicture(*gl);
    for (int b = 0; b < kBatches; ++b)
        for (int x = 0; x < testsupport::kSceneWidth; x += 17) {
            ASSERT_EQ(p.At(x, b), colourOf(b)) << "batch " << b << " at " << x << ": " << SaveFailedPicture(p, "gl-ring");
            // A line lands within a pixel of its row.
            const int lx = x + 8 < testsupport::kSceneWidth ? x + 8 : x, ly = 60 + 3 * b;
            ASSERT_TRUE(p.At(lx, ly - 1) == colourOf(b) || p.At(lx, ly) == colourOf(b) || p.At(lx, ly + 1) == colourOf(b))
                << "line " << b << " at " << lx << ": " << SaveFailedPicture(p, "gl-ring");
        }
}

// A render target scaled up into the back buffer with linear sampling, as a frame is shown in a
// larger window: its edge rows and columns keep their own colour whatever the batch's address
// mode, with nothing of the opposite edge blended in.
TEST_F(GlDevice, AScaledTargetsEdgesKeepTheirOwnColour)
{
    auto target = gl->CreateRenderTarget(8, 8);
    ASSERT_TRUE(target);
    const uint32_t quadrants[2][2] = { { 0xFFFF0000, 0xFF00FF00 }, { 0xFF0000FF, 0xFFFFFFFF } };
    ASSERT_TRUE(gl->BindTarget(target.get()));
    gl->SetProjection(8, 8);
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            std::vector<Vertex> v;
            testsupport::AppendQuad(v, float(4 * qx), float(4 * qy), float(4 * qx + 4), float(4 * qy + 4), quadrants[qy][qx]);
            testsupport::DrawVertices(*gl, v, Primitive::Quads, nullptr);
        }
    ASSERT_TRUE(gl->BindTarget(nullptr));
    gl->SetProjection(float(testsupport::kSceneWidth), float(testsupport::kSceneHeight));
    for (Address address : { Address::Wrap, Address::Clamp }) {
        gl->Clear(0xFF000000);
        std::vector<Vertex> v;
        testsupport::AppendQuad(v, 0, 0, 64, 64, 0xFFFFFFFF);
        testsupport::DrawVertices(*gl, v, Primitive::Quads, target.get(), Blend::Alpha, Filter::Linear, address);
        const Picture p = ReadPicture(*gl);
        // Each edge pixel away from the quadrants' own seam (within 4 pixels of 32).
        for (int i = 0; i < 64; ++i) {
            if (i >= 28 && i < 36)
                continue;
            const int half = i / 32;
            const struct {
                int x, y;
                uint32_t want;
            } edges[] = { { i, 0, quadrants[0][half] }, { i, 63, quadrants[1][half] },
                          { 0, i, quadrants[half][0] }, { 63, i, quadrants[half][1] } };
            for (const auto& e : edges)
                ASSERT_EQ(p.At(e.x, e.y), e.want) << "address " << int(address) << " at " << e.x << "," << e.y << ": "
                                                  << SaveFailedPicture(p, "gl-target-edges");
        }
    }
}

TEST_F(GlDevice, LinesMatchWithinOnePixel)
{
    ASSERT_TRUE(testsupport::DrawReferenceLines(*gl));
    ASSERT_TRUE(testsupport::DrawReferenceLines(soft));
    Picture g = ReadPicture(*gl), s = ReadPicture(soft);
    int litG = 0, litS = 0;
    for (size_t i = 0; i < g.px.size(); ++i) {
        litG += (g.px[i] & 0xFFFFFF) != 0;
        litS += (s.px[i] & 0xFFFFFF) != 0;
    }
    EXPECT_GT(litG, 400);
    EXPECT_NEAR(litG, litS, litS / 20 + 8);
    EXPECT_EQ(LinePixelsWithoutPartner(g, s), 0) << SaveFailedPicture(g, "gl-lines");
    EXPECT_EQ(LinePixelsWithoutPartner(s, g), 0) << SaveFailedPicture(s, "software-lines");
}

TEST_F(GlDevice, AnotherThreadTakesTheContextDrawsAndPresents)
{
    gl->Clear(0xFF000000);
    gl->ReleaseContext();
    bool acquired = false, presented = false;
    std::thread loader([&] {
        acquired = gl->AcquireContext();
        if (!acquired)
            return;
        std::vector<Vertex> v;
        testsupport::AppendQuad(v, 0, 0, 16, 16, 0xFF00FF00);
        testsupport::DrawVertices(*gl, v, Primitive::Quads, nullptr);
        presented = gl->Present() == PresentResult::Ok;
        gl->ReleaseContext();
    });
    loader.join();
    ASSERT_TRUE(acquired);
    EXPECT_TRUE(presented);
    ASSERT_TRUE(gl->AcquireContext());
    Picture p = ReadPicture(*gl);
    EXPECT_EQ(p.At(8, 8), 0xFF00FF00u);
    EXPECT_EQ(p.At(20, 20), 0xFF000000u);
}

TEST_F(GlDevice, ResetResizesTheBackBufferAndKeepsStates)
{
    auto target = gl->CreateRenderTarget(32, 32);
    ASSERT_TRUE(target);
    ASSERT_TRUE(gl->Reset(320, 200));
    EXPECT_EQ(gl->TestState(), DeviceState::Usable);
    EXPECT_EQ(gl->BackBufferWidth(), 320);
    EXPECT_EQ(gl->BackBufferHeight(), 200);
    EXPECT_EQ(ReadPicture(*gl).px.size(), 320u * 200u);
    EXPECT_TRUE(gl->BindTarget(target.get()));   // GL keeps its targets over a reset
    EXPECT_FALSE(gl->Reset(0, 200));
}

TEST_F(GlDevice, AdapterFactsAndLimits)
{
    AdapterInfo a = gl->Adapter();
    EXPECT_FALSE(a.renderer.empty());
    EXPECT_FALSE(a.version.empty());
    EXPECT_GE(a.maxTextureWidth, 1024);
    EXPECT_EQ(a.maxTextureWidth, a.maxTextureHeight);
    EXPECT_FALSE(gl->CreateTexture(a.maxTextureWidth + 1, 1, nullptr));
    EXPECT_FALSE(gl->CreateTexture(0, 1, nullptr));
    SoftwareDevice other(4, 4);
    auto foreign = other.CreateRenderTarget(4, 4);
    EXPECT_FALSE(gl->BindTarget(foreign.get()));
    RecordProperty("renderer", a.renderer);
    RecordProperty("vendor", a.vendor);
}

TEST(GlDeviceInstall, WithoutAWindowGraphicsStaysEmptyAndTheReasonIsKept)
{
    EXPECT_EQ(InstallGlDevice(nullptr, 1024, 768), nullptr);
    EXPECT_EQ(platform::Get().graphics, nullptr);
    EXPECT_EQ(GraphicsDeviceError(), "no window");
    UninstallGlDevice();
}

// The software driver's thread count is set only where the user has not chosen one.
TEST(GlDeviceInstall, SoftwareGlThreadsAreLimitedUnlessTheUserChose)
{
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string saved = before ? before : "";
    unsetenv("LP_NUM_THREADS");
    LimitSoftwareGlThreads();
    const char* chosen = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(chosen, nullptr);
    EXPECT_GE(std::atoi(chosen), 1);
    EXPECT_LE(std::atoi(chosen), int(kSoftwareGlThreads));
    setenv("LP_NUM_THREADS", "7", 1);
    LimitSoftwareGlThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    if (before)
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

namespace {
long IgnoreMessages(platform::Window*, platform::MessageType, std::intptr_t, std::intptr_t) { return 0; }
} // namespace

// The SDL backend's wiring: the window makes the device as it is created and removes it as it
// goes; the renderer's textures are released after that, as at shutdown.
TEST(GlDeviceOnWindow, TheWindowMakesTheDeviceAndShutdownOrderIsSafe)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no display";
    sdl::SdlInput input;
    sdl::SdlWindow window(input);
    input.SetWindow(&window);
    window.AddCreateFlags(SDL_WINDOW_OPENGL);
    if (!window.Create("Brindlewick", 0, 0, 320, 240, &IgnoreMessages))
        GTEST_SKIP() << "no window: " << window.LastError();
    GraphicsDevice* d = platform::Get().graphics;
    ASSERT_TRUE(d) << GraphicsDeviceError();
    EXPECT_EQ(GraphicsDeviceError(), "");
    EXPECT_EQ(d->BackBufferWidth(), 320);
    const uint32_t texel = 0xFF336699;
    auto tex = d->CreateTexture(1, 1, &texel);
    auto target = d->CreateRenderTarget(64, 64);
    ASSERT_TRUE(tex && target);
    ASSERT_TRUE(d->BindTarget(target.get()));
    std::vector<Vertex> v;
    testsupport::AppendQuad(v, 0, 0, 320, 240, 0xFFFFFFFF);
    ASSERT_TRUE(d->BindTarget(nullptr));
    testsupport::DrawVertices(*d, v, Primitive::Quads, tex.get());
    EXPECT_EQ(d->Present(), PresentResult::Ok);
    EXPECT_EQ(ReadPicture(*d).At(100, 100), texel);

    window.Release();
    EXPECT_EQ(platform::Get().graphics, nullptr);
    target.reset();
    tex.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Under an X server without a window manager nobody acts on SDL's full-screen request: the
// window must still cover the desktop, and come back to the size asked for in a window.
TEST(GlDeviceOnWindow, FullScreenCoversTheDesktopAndAWindowGetsItsPlace)
{
    if (!HaveDisplay())
        GTEST_SKIP() << "no display";
    sdl::SdlInput input;
    sdl::SdlWindow window(input);
    input.SetWindow(&window);
    if (!window.Create("Brindlewick", 10, 20, 320, 240, &IgnoreMessages))
        GTEST_SKIP() << "no window: " << window.LastError();
    const platform::Bounds desktop = window.DesktopBounds();
    ASSERT_GT(desktop.w, 320);
    ASSERT_GT(desktop.h, 240);
    struct Step {
        bool fullscreen;
        bool show;
    };
    // Hidden first, as the application sets the mode before it shows the window; then shown.
    for (const Step step : { Step { true, false }, Step { false, false }, Step { true, true }, Step { false, true } }) {
        const char* what = step.fullscreen ? "full screen" : "window";
        window.SetFullscreen(step.fullscreen);
        if (!step.fullscreen)
            window.SetPlacement(30, 40, 400, 300);
        if (step.show)
            window.Show();
        const platform::Bounds client = window.ClientRect();
        if (step.fullscreen) {
            EXPECT_EQ(client, desktop) << what << (step.show ? ", shown" : ", hidden");
        } else {
            const platform::Decorations d = window.GetDecorations();
            EXPECT_EQ(client.w, 400 - d.left - d.right) << what;
            EXPECT_EQ(client.h, 300 - d.top - d.bottom) << what;
        }
    }
    window.Release();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
