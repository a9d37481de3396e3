// The demonstration page, drawn by the software rasteriser from the generated demo data.
#include "RenderFixture.h"

#include "DemoScreen.h"
#include "SpritePage.h"
#include "Render/SpriteManager.h"

#include <cstdlib>
#include <filesystem>

using namespace Ravelin;

// PlacePicture turns a back buffer size and its margins into a rectangle on a 1024 x 768 page. For
// 1920 x 1080 with 240 at each side, x is 240 * 1024 / 1920 = 128 and the width 1440 * 1024 / 1920
// = 768. For 1280 x 1024 with 32 above and below, y is 32 * 768 / 1024 = 24 and the height 960 *
// 768 / 1024 = 720. A zero size has to give the whole page.
TEST(DemoPlacement, PillarAndLetterBoxes)
{
    struct Case {
        int w, h;
        float ox, oy;
        DemoScreen::Placement expected;
    } cases[] = {
        { 1024, 768, 0, 0, { 0, 0, 1024, 768 } },
        { 1920, 1080, 240, 0, { 128, 0, 768, 768 } },
        { 1280, 1024, 0, 32, { 0, 24, 1024, 720 } },
        { 0, 0, 0, 0, { 0, 0, 1024, 768 } },
    };
    for (const Case& c : cases) {
        DemoScreen::Placement p = DemoScreen::PlacePicture(c.w, c.h, c.ox, c.oy);
        EXPECT_EQ(p.x, c.expected.x) << c.w;
        EXPECT_EQ(p.y, c.expected.y) << c.w;
        EXPECT_EQ(p.width, c.expected.width) << c.w;
        EXPECT_EQ(p.height, c.expected.height) << c.w;
    }
}

namespace {

class DemoScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        // Tests run in build/test-work, so the build folder is the parent when the variable
        // does not come through.
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        if (build == nullptr)
            build = "..";
        ASSERT_NE(source, nullptr);
        ASSERT_TRUE(std::filesystem::exists(std::string(build) + "/media/arrow.png"))
            << "the demo images are made by the demo-data target";
        files = std::make_unique<FileSysManager>();
        files->AddPath(std::string(source) + "/media");
        files->AddPath(std::string(build) + "/media");
        device = platform::CreateSoftwareDevice(1024, 768);
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(device.get(), &display, 1024, 768, true, &facts);
        renderer->mClearColour = Colour(0, 0, 0, 0);
        sprites = std::make_unique<SpriteManager>();
    }
    void TearDown() override
    {
        // SetUp can stop at an ASSERT before the device exists, hence the second condition. The
        // frame has to be saved while the device is still there.
        if (HasFailure() && device)
            device->SaveBackBufferPng("demo-screen-failed.png");
        // The renderer was given a raw pointer to the device, so it goes before the device, and
        // the sprites go before both.
        sprites.reset();
        renderer.reset();
        device.reset();
        files.reset();
    }
    uint32_t At(const std::vector<uint32_t>& frame, int width, int x, int y)
    {
        // Pixels lie row after row without padding; at() throws on an index past the frame instead
        // of reading beyond it.
        return frame.at(std::size_t(y) * width + x);
    }

    rendertest::FakeDisplay display;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<platform::HeadlessGraphicsDevice> device;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
};

} // namespace

TEST_F(DemoScreenTest, FullScreenOnAWideDesktopHasBlackMargins)
{
    DemoScreen screen;
    screen.AddPage(std::make_unique<SpritePage>());
    screen.Load();
    ASSERT_EQ(renderer->GetTextureManager()->FindName(nullptr), "");
    EXPECT_GE(renderer->GetTextureManager()->Count(), 4u);   // backdrop, arrow, atlas, badge, target

    // The reset picks up the new desktop size. A 4:3 picture 1080 high is 1440 wide, which leaves
    // (1920 - 1440) / 2 = 240 black columns at each side: 0 to 239 and 1680 to 1919.
    display.desktopWidth = 1920;
    display.desktopHeight = 1080;
    renderer->Reset(false);
    renderer->BeginFrame();
    screen.Update(0.5f, Vector2(512, 384));
    screen.Render();
    std::vector<uint32_t> frame = device->ReadBackBuffer();
    ASSERT_EQ(frame.size(), 1920u * 1080);
    for (int y : { 0, 540, 1079 }) {
        EXPECT_EQ(At(frame, 1920, 0, y), 0xFF000000u);
        EXPECT_EQ(At(frame, 1920, 239, y), 0xFF000000u);
        EXPECT_EQ(At(frame, 1920, 1680, y), 0xFF000000u);
        EXPECT_EQ(At(frame, 1920, 1919, y), 0xFF000000u);
        EXPECT_NE(At(frame, 1920, 1500, y), 0xFF000000u);   // the right half is undimmed sky or meadow
    }
    // Twice the same frame gives the same bytes.
    renderer->BeginFrame();
    // No Update comes between the two renders, so time and pointer stand still.
    screen.Render();
    std::vector<uint32_t> again = device->ReadBackBuffer();
    ASSERT_EQ(again.size(), frame.size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The post-increment makes this true at the first difference only, so first keeps that
        // index.
        if (frame[i] != again[i] && differing++ == 0)
            first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at " << first % 1920 << "," << first / 1920;
    if (std::getenv("BRINDLEWICK_KEEP_FRAMES") != nullptr)
        device->SaveBackBufferPng("demo-screen.png");
}
