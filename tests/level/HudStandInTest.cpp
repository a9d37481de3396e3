/*
 * Checks which panel the HUD opens for an object type, which screen points belong to the HUD, and
 * which picture a level background picks. The panel tests need only a bare GamePanel; the
 * background test uses the level fixture to write a picture, count drawn quads and read the log.
 */
#include "LevelTestSupport.h"

#include "support/AssertCatcher.h"
#include "support/ProgramRun.h"

#include "Scenes/LevelBackgroundStandIn.h"

using leveltest::LevelHarness;

namespace {

TEST(GamePanelStandIn, PanelOfEachObjectType)
{
    GamePanel panel;
    // Neighbouring types can differ: 25, 29 and 65 open panel 10, 26, 30 and 66 open panel 3, and
    // 27 and 67 have none, which gives 0.
    const std::pair<int, int> cases[] = {
        { 1, 7 }, { 5, 1 }, { 132, 1 }, { 10, 4 }, { 14, 2 }, { 17, 5 }, { 25, 10 }, { 29, 10 }, { 65, 10 },
        { 26, 3 }, { 30, 3 }, { 66, 3 }, { 129, 11 }, { 0, 0 }, { 27, 0 }, { 69, 0 }, { 67, 0 }, { 135, 0 },
    };
    for (const auto& [type, index] : cases) {
        // No case expects panel 6, so a call that changed nothing would fail.
        panel.mCurrentPanel = 6;
        panel.mIconIndex = 3;
        panel.SetPanelParam(static_cast<std::uint16_t>(type));
        EXPECT_EQ(panel.mCurrentPanel, index) << type;
        if (index == 0) {
            EXPECT_EQ(panel.mIconIndex, -1) << type << ": the selection is cleared";
        }
    }
}

TEST(GamePanelStandIn, PointOverTheBarAndTheTabStrips)
{
    GamePanel panel;
    struct Case {
        std::uint16_t panel;
        float x, y;
        bool over;
    };
    // The bar starts at y 675 and reaches x 1026 inclusive. Above it a strip counts only for some
    // panels, and its width depends on the panel: x 200 is inside for panel 3 but outside for
    // panel 5, and panel 0 has no strip.
    const Case cases[] = {
        { 0, 0, 675, true }, { 0, 1026, 770, true }, { 0, 1026.5f, 700, false }, { 0, 500, 674.9f, false },
        { 0, 100, 650, false }, { 1, 360, 635, true }, { 3, 200, 650, true }, { 9, 360.5f, 650, false },
        { 5, 188, 650, true }, { 5, 200, 650, false }, { 4, 100, 634, false },
    };
    for (const Case& c : cases) {
        panel.mCurrentPanel = c.panel;
        EXPECT_EQ(panel.IsPointOver(Ravelin::Vector2(c.x, c.y)), c.over) << c.panel << " " << c.x << ", " << c.y;
    }
}

TEST(GamePanelStandIn, AnIndexPastTheLastPanelIsAFault)
{
    GamePanel panel;
    // Valid indices end at PanelCount - 1, so PanelCount is the first one refused.
    EXPECT_ASSERT_MESSAGE(panel.SetCurrent(PanelCount), "GamePanel::SetCurrent");
}

} // namespace

namespace {

TEST_F(LevelHarness, MissingPicturesAreLoggedAndNothingIsDrawn)
{
    harness.WriteImage("standin_bk2.jpg", 8, 8); // a stand-in of the right name
    struct Case {
        std::uint8_t type;
        const char* image;
        std::size_t quads;
    };
    // Types 1 and 3 use the picture numbered one higher, while 9 falls back to the first. Only the
    // picture for type 1 was written, so the other two draw no quads.
    const Case cases[] = { { 1, "standin_bk2.jpg", 1 }, { 3, "standin_bk4.jpg", 0 }, { 9, "standin_bk1.jpg", 0 } };
    for (const Case& c : cases) {
        LevelBackgroundStandIn background(c.type);
        EXPECT_EQ(background.GetImageName(), c.image) << int(c.type);
        background.Load();
        harness.Begin();
        background.Draw();
        harness.End();
        EXPECT_EQ(harness.Quads().size(), c.quads) << c.image;
    }
    EXPECT_TRUE(harness.Logged("NullSprite::LoadImage is NULL standin_bk4.jpg"));
}

} // namespace
