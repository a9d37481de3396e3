// A building's hover hints with the game's hint file: the site's board hint above the board's
// centre, and a bought building's hint beside its centre on the side its corner faces.
#include "production/ProductionHarness.h"

#include "Main/Main.h"
#include "Util/HintManager.h"

#include "support/RecordingWindow.h"

using namespace prodtest;

namespace {

struct BuildingHints : ::testing::Test {
    BuildingHints()
    {
        w.h.costs.reset(); // Main keeps its own price table
        main = std::make_unique<Main>(testsupport::RecordingMakers({ 0 }, journal));
        main->mHintManager->LoadAll();
    }
    ~BuildingHints() override
    {
        w.h.gui->mMessages.clear();
        w.h.level.reset();
        w.panel.reset();
        main.reset();
    }
    // Hovers until the hint shows (its delay), then leaves it for two frames, so it hides.
    Hint* Hover(EntityBuilding& b, const Ravelin::Vector2& point)
    {
        HintManager& hints = *main->mHintManager;
        Hint* shown = nullptr;
        for (int frame = 0; frame < 600 && shown == nullptr; ++frame) {
            b.ResetHover();
            EXPECT_TRUE(b.OnHover(point));
            hints.Update(kStep);
            shown = hints.GetCurrent();
        }
        hints.Update(kStep);
        hints.Update(kStep);
        EXPECT_EQ(hints.GetCurrent(), nullptr);
        return shown;
    }

    World w;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
};

TEST_F(BuildingHints, TheSitesBoardAndTheBuildingByLevelAndCorner)
{
    EntityBuilding& site = w.Add(ENTITY_JUICER - 1, 5, kUpper, 0, false);
    EntityBuilding& left = w.Add(ENTITY_MILL + 1, 3, kLower, 0, true);   // centre left of 512, low
    EntityBuilding& right = w.Add(ENTITY_MILL + 2, 14, kUpper, 0, true); // centre right of 512, high
    w.Start();

    Hint* hint = Hover(site, Ravelin::Vector2(site.mX - 100, site.mY));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint, main->mHintManager->Find("BuyTableJuicerHint"));
    EXPECT_FLOAT_EQ(hint->mAnchor.x, (site.mBoardRect.left + site.mBoardRect.right) / 2);
    EXPECT_FLOAT_EQ(hint->mAnchor.y, (site.mBoardRect.top + site.mBoardRect.bottom) / 2 - 30);

    for (EntityBuilding* b : { &left, &right }) {
        const Ravelin::Vector2 c((b->mRect.left + b->mRect.right) / 2, (b->mRect.top + b->mRect.bottom) / 2);
        hint = Hover(*b, c);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint, main->mHintManager->Find("MillHint" + std::to_string(b->mUpgradeLevel)));
        const float shift = (b->mRect.right - b->mRect.left) / 2 - 30;
        // Corners 1 and 3 (left half) open to the right of the point, 0 and 2 to the left.
        const bool leftHalf = c.x < 512;
        EXPECT_FLOAT_EQ(hint->mAnchor.x, leftHalf ? c.x + shift : c.x - shift);
        EXPECT_FLOAT_EQ(hint->mAnchor.y, c.y);
        EXPECT_FALSE(hint->mFixedCorner);
    }
}

} // namespace
