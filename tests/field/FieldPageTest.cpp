// The field demonstration page over the generated demo data.
#include "FieldPage.h"
#include "FieldDrawHarness.h"
#include "Game/GameField.h"
#include "Render/AnimatedSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

Ravelin::Vector2 CellCentre(int column, int row)
{
    return Ravelin::Vector2(column * 64.0f + 32.0f, row * 24.0f + 52.0f);
}

class FieldPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        h.files->AddPath(std::string(build ? build : "..") + "/media");
        page.Load();
    }
    // Colours of the lines drawn by one page draw, and the blends of its quads.
    void Draw()
    {
        h.Begin();
        page.DrawPage();
        h.End();
        lineColours.clear();
        additiveQuads = 0;
        for (const auto& b : h.device.batches) {
            if (b.primitive == platform::Primitive::Lines) {
                for (const auto& v : b.vertices)
                    lineColours.insert(v.colour);
            } else if (b.blend == platform::Blend::Additive) {
                additiveQuads += b.QuadCount();
            }
        }
    }
    fieldtest::Harness h;
    FieldPage page;
    std::set<std::uint32_t> lineColours;
    unsigned additiveQuads = 0;
};

} // namespace

TEST_F(FieldPageTest, TwoClicksDrawBothRoutesInTheirColours)
{
    page.Update(0.016f, CellCentre(0, 0));
    page.OnClick(CellCentre(0, 5));
    page.OnClick(CellCentre(1, 25));
    ASSERT_FALSE(page.GetWalkPath().empty());
    ASSERT_FALSE(page.GetLadderPath().empty());
    // Walkers take the short rope column whose middle cell climbers cannot use.
    EXPECT_LT(page.GetWalkPath().size(), page.GetLadderPath().size());
    Draw();
    EXPECT_EQ(lineColours, (std::set<std::uint32_t>{FieldPage::kWalkColour, FieldPage::kLadderColour}));

    // A third click starts again: nothing drawn until the goal is chosen.
    page.OnClick(CellCentre(0, 12));
    Draw();
    EXPECT_TRUE(lineColours.empty());
    // The walled-off ledge has no route of either kind.
    page.OnClick(CellCentre(13, 2));
    EXPECT_TRUE(page.GetWalkPath().empty());
    EXPECT_TRUE(page.GetLadderPath().empty());
    Draw();
    EXPECT_TRUE(lineColours.empty());
}

TEST_F(FieldPageTest, HoverLightsTheLadderAndKeysDropMarksAndCycleStyles)
{
    page.Update(0.016f, CellCentre(2, 6)); // top of the rope
    EXPECT_EQ(page.GetField()->mRopeHoverCell, IJ(2, 6));
    Draw();
    EXPECT_EQ(additiveQuads, 6u); // rows 6..11, the first click's cell not chosen yet

    EXPECT_TRUE(page.OnKey(FieldPage::kMarkKey));
    EXPECT_EQ(page.GetField()->GetWaterGround().size(), 1u);
    EXPECT_FALSE(page.OnKey('Q'));

    page.Update(0.016f, Ravelin::Vector2(-5, 900)); // off the field: no hover
    EXPECT_EQ(page.GetField()->mRopeHoverCell, IJ(-1, -1));
    page.OnKey(FieldPage::kMarkKey);
    EXPECT_EQ(page.GetField()->GetWaterGround().size(), 1u);

    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(page.OnKey(FieldPage::kStyleKey));
        EXPECT_EQ(page.GetStyle(), step % 4);
        EXPECT_EQ(page.GetField()->GetGroundStyle(), step % 4);
        EXPECT_EQ(page.GetField()->GetTileSheet()->GetFrameCount(), 224u);
        EXPECT_EQ(page.GetField()->GetPieces().size(), 5u);
    }
    // Both passes drew: the second entry left the counter at 2.
    Draw();
    EXPECT_EQ(page.GetField()->mDrawCounter, 2);
    EXPECT_EQ(h.Logged("NULL"), 0);
}

TEST(FieldPageCells, PointsMapToCells)
{
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(0, 40)), IJ(0, 0));
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(1023.9f, 663.9f)), IJ(15, 25));
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(10, 39)), IJ(-1, -1));
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(1024, 100)), IJ(-1, -1));
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(10, 664)), IJ(-1, -1));
    EXPECT_EQ(FieldPage::CellAt(Ravelin::Vector2(NAN, 100)), IJ(-1, -1));
}
