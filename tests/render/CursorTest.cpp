/*
 * Sets a sprite and hot spot straight into a cursor manager's fields, calls it, and reads back
 * what a recording test device was given. ClearRecord goes before the step under test, so the
 * counts cover that step alone. The last test also loses the device and checks that the later
 * reset brings back both the render target and the cursor.
 */
#include "ImageFixtures.h"
#include "RenderFixture.h"

#include "Gui/CursorManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Ravelin;
using rendertest::RenderTest;

namespace {

class CursorTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        sprites = std::make_unique<SpriteManager>();
        cursor = std::make_unique<CursorManager>();
        dir = rendertest::FixtureDir();
        ASSERT_TRUE(rendertest::WritePng(dir + "cursor.png", 62, 62, [](int, int) { return 0xFFFFFFFFu; }));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: both managers go before the base fixture takes down what it set
        // up first.
        cursor.reset();
        sprites.reset();
        RenderTest::TearDown();
    }
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<CursorManager> cursor;
    std::string dir;
};

} // namespace

TEST_F(CursorTest, NothingWithoutASpriteOrItsTexture)
{
    device.ClearRecord();
    cursor->SetHardwareCursor();
    cursor->mCursorSprite = sprites->CreateSprite("empty");
    cursor->SetHardwareCursor();
    EXPECT_TRUE(device.cursors.empty());
}

TEST_F(CursorTest, TheImageGoesToTheDeviceWithTheHotSpotTruncated)
{
    cursor->mCursorSprite = sprites->CreateSprite(dir + "cursor.png");
    // Truncation goes toward zero: 3.9 gives 3 and -2.5 gives -2, where rounding down would give
    // -3.
    cursor->mHotSpotX = 3.9f;
    cursor->mHotSpotY = -2.5f;
    device.ClearRecord();
    cursor->SetHardwareCursor();
    ASSERT_EQ(device.cursors.size(), 1u);
    EXPECT_EQ(device.cursors[0].image, cursor->mCursorSprite->GetTexture()->GetDeviceTexture());
    EXPECT_EQ(device.cursors[0].hotX, 3);
    EXPECT_EQ(device.cursors[0].hotY, -2);
}

TEST_F(CursorTest, ALostDeviceComesBackWithTargetsAndCursor)
{
    Texture* target = Textures().CreateRenderTexture("picture");
    cursor->mCursorSprite = sprites->CreateSprite(dir + "cursor.png");
    cursor->SetHardwareCursor();
    device.SimulateLoss(0);
    renderer->BeginFrame();
    renderer->Present();
    device.ClearRecord();
    renderer->BeginFrame();   // resettable: reset here
    ASSERT_EQ(device.resets.size(), 1u);
    EXPECT_EQ(device.LiveRenderTargets(), 1);
    EXPECT_EQ(target->GetDeviceTexture()->Width(), 1024);
    ASSERT_EQ(device.cursors.size(), 1u);
    EXPECT_EQ(device.cursor.image, cursor->mCursorSprite->GetTexture()->GetDeviceTexture());
    // Without the cursor manager's ready byte nothing is re-applied.
    gCursorReady.store(0);
    device.ClearRecord();
    renderer->Reset(true);
    EXPECT_TRUE(device.cursors.empty());
    // The flag is global, so it is set back for whichever test runs next in this process.
    gCursorReady.store(1);
}
