// Frames drawn through the renderer into the software rasteriser, checked at chosen pixels.
// A failing test leaves its frame as a PNG in the test folder.
#include "RenderFixture.h"

#include "Render/Sprite.h"

#include <cmath>

using namespace Ravelin;

namespace {

// A test calls Begin, draws, calls EndScene and then reads with Pixel. Textures are built by hand
// on the device and owned by the fixture.
class GoldenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = platform::CreateSoftwareDevice(1024, 768);
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(device.get(), &display, 1024, 768, true, &facts);
        renderer->mClearColour = Colour(0, 0, 0, 0);
    }
    void TearDown() override
    {
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            device->SaveBackBufferPng(std::string("golden-") + info->name() + ".png");
        }
        // Textures were made from the device pointer, so they are dropped before the renderer and
        // the device.
        textures.clear();
        renderer.reset();
        device.reset();
    }
    // argb needs w * h words, row by row. The pointer returned stays valid until TearDown: when
    // the vector grows it moves the owners, not the textures.
    Texture* MakeTexture(int w, int h, const std::vector<uint32_t>& argb)
    {
        auto t = std::make_unique<Texture>(device.get());
        t->mTexture = device->CreateTexture(w, h, argb.data());
        t->mWidth = float(w);
        t->mHeight = float(h);
        textures.push_back(std::move(t));
        return textures.back().get();
    }
    uint32_t Pixel(int x, int y)
    {
        // The first read copies the whole back buffer and later reads use that copy. Begin empties
        // it, so anything drawn after a read without a new Begin would not be seen.
        if (frame.empty())
            frame = device->ReadBackBuffer();
        return frame.at(std::size_t(y) * 1024 + x);
    }
    void Begin(Texture* target = nullptr)
    {
        frame.clear();
        renderer->BeginFrame();
        renderer->BeginScene(target);
    }

    rendertest::FakeDisplay display;
    std::unique_ptr<platform::HeadlessGraphicsDevice> device;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<uint32_t> frame;
};

// Each index from 0 to 3 gives its own level, so a shifted or swapped texel shows: (3, 1) gives
// 0xFFB43C20. The constant blue part keeps (0, 0) apart from the black background.
uint32_t Texel(int i, int j)
{
    return 0xFF000000u | uint32_t(i * 60) << 16 | uint32_t(j * 60) << 8 | 0x20u;
}

int Chan(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

} // namespace

TEST_F(GoldenTest, PointSampledQuadIsTexelExact)
{
    std::vector<uint32_t> pixels;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            pixels.push_back(Texel(i, j));
    Sprite sprite;
    sprite.SetTexture(MakeTexture(4, 4, pixels));
    sprite.mRenderData.mFilter = FILTER_POINT;
    Begin();
    sprite.Draw(10, 20);
    renderer->EndScene();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Pixel(10 + i, 20 + j), Texel(i, j)) << i << "," << j;
    // Nothing outside the quad: the fill rule keeps the right and bottom edges out.
    EXPECT_EQ(Pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(14, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 24), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 19), 0xFF000000u);
}

TEST_F(GoldenTest, TargetKeepsItsTopAtTheTop)
{
    Texture* target = MakeTexture(1, 1, { 0 });
    ASSERT_TRUE(target->CreateRenderTarget(1024, 768));
    Sprite band;
    band.SetSrcRect(0, 0, 0, 0);
    Begin(target);
    band.SetColour(1, 0, 0, 1);
    band.DrawScale(0, 0, 1024, 100);
    band.SetColour(0, 0, 1, 1);
    band.DrawScale(0, 668, 1024, 100);
    renderer->EndScene();
    Sprite picture;
    picture.SetTexture(target);
    picture.mRenderData.mFilter = FILTER_POINT;
    Begin();
    picture.DrawScale(0, 0, 1024, 768);
    renderer->EndScene();
    // Row 50 lies in the red band, rows 0 to 99, and row 700 in the blue one, rows 668 to 767; a
    // target drawn upside down would swap the two.
    EXPECT_EQ(Pixel(500, 50), 0xFFFF0000u);
    EXPECT_EQ(Pixel(500, 700), 0xFF0000FFu);
    EXPECT_EQ(Pixel(500, 384), 0xFF000000u);
}

TEST_F(GoldenTest, TransparentTexelsAreDiscarded)
{
    renderer->mClearColour = Colour(0, 0, 1, 0);
    Sprite sprite;
    // Stretched to 20 pixels, the transparent texel covers columns 100 to 109 and the opaque one
    // 110 to 119. Both are white, so alpha alone tells them apart.
    sprite.SetTexture(MakeTexture(2, 1, { 0x00FFFFFFu, 0xFFFFFFFFu }));
    sprite.mRenderData.mFilter = FILTER_POINT;
    sprite.mRenderData.mBlend = BLEND_INVSRCCOLOR;   // would turn a kept pixel black
    Begin();
    sprite.DrawScale(100, 100, 20, 10);
    renderer->EndScene();
    EXPECT_EQ(Pixel(105, 105), 0xFF0000FFu);
    EXPECT_EQ(Pixel(115, 105), 0xFFFFFFFFu);
}

TEST_F(GoldenTest, TheThreeBlendsAndAnUntexturedQuad)
{
    const Colour background(0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 0);
    renderer->mClearColour = background;
    Sprite quad;   // untextured: drawn in its vertex colour
    quad.SetColour(1, 0.5f, 0, 0.5f);
    Begin();
    for (int blend = 0; blend < 3; ++blend) {
        quad.mRenderData.mBlend = blend;
        quad.DrawScale(100 * blend, 0, 50, 50);
    }
    quad.mRenderData.mBlend = BLEND_ALPHA;
    quad.SetColour(0, 1, 0, 1);
    quad.DrawScale(400, 0, 50, 50);
    renderer->EndScene();

    // Half becomes 128 in an 8-bit vertex colour, so the sums use 128 / 255 and not 0.5.
    const double src[3] = { 1, 128 / 255.0, 0 };
    const double dst[3] = { 0x20 / 255.0, 0x40 / 255.0, 0x80 / 255.0 };
    const double a = 128 / 255.0;
    const int shifts[3] = { 16, 8, 0 };
    for (int blend = 0; blend < 3; ++blend) {
        uint32_t p = Pixel(100 * blend + 25, 25);
        for (int c = 0; c < 3; ++c) {
            // The destination factor of each blend. For red, with src at 1 and dst at 32 levels,
            // blend 0 gives 128 + 32 * 127 / 255, about 144; blend 1 gives 128 + 0; blend 2 gives
            // 128 + 32 = 160.
            double f = blend == 0 ? 1 - a : blend == 1 ? 1 - src[c] : 1;
            double expected = std::min(1.0, src[c] * a + dst[c] * f) * 255;
            EXPECT_NEAR(Chan(p, shifts[c]), expected, 1.0) << "blend " << blend << " channel " << c;
        }
    }
    EXPECT_EQ(Pixel(425, 25), 0xFF00FF00u);
    // The quad covers columns 400 to 449, so 449 is the last one inside and 450 shows the
    // background.
    EXPECT_EQ(Pixel(449, 49), 0xFF00FF00u);
    EXPECT_EQ(Pixel(450, 25), 0xFF204080u);
}
