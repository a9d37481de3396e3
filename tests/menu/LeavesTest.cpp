// The swaying leaves: the wind's gust and decay, the sway's period and range, the tint, and the
// data checks of the table.
#include "gui/GuiHarness.h"

#include "Render/Sprite.h"
#include "Scenes/Leaves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A power of two, so summing steps keeps t exact in a float: the loop bounded by 2.0 ends after
// exactly 128 steps.
constexpr float kStep = 1.0f / 64.0f;

struct LeavesTest : ::testing::Test {
    void SetUp() override { h.WriteImage("leaf.tga", 32, 16); }
    // An empty keys string leaves a trailing comma in the table, which Lua accepts.
    void Load(const std::string& keys)
    {
        h.Write("leaves.lua", "Branch = { Image = 'leaf.tga', SrcRect = { 0, 0, 32, 16 }, " + keys + " }\n");
        leaves.LoadFile("Branch", "leaves.lua");
    }
    guitest::Harness h;
    Leaves leaves;
};

TEST_F(LeavesTest, GustIsCappedMeetsTheFallingTargetAndDecaysToTheBase)
{
    Load("");
    EXPECT_FLOAT_EQ(leaves.mBaseWind, 0.05f);
    leaves.AddWind(10);
    EXPECT_FLOAT_EQ(leaves.mTargetWind, 0.25f);
    // The wind rises at 0.2/s until it meets the target falling at 0.1/s.
    float t = 0;
    // The two lines cross where 0.05 + 0.2t = 0.25 - 0.1t, at t = 0.667 s with the wind at 0.183.
    // The 5 s bound ends the loop if they don't meet.
    while (leaves.mWind < leaves.mTargetWind && t < 5) {
        leaves.Update(kStep);
        t += kStep;
    }
    EXPECT_NEAR(t, 0.67f, 0.03f);
    EXPECT_NEAR(leaves.mWind, 0.18f, 0.01f);
    // Falling from 0.25 to 0.05 at 0.1/s takes the target 2 s, so both values are back at the base
    // when this loop ends.
    while (t < 2.0f) {
        leaves.Update(kStep);
        t += kStep;
        EXPECT_LE(leaves.mWind, 0.25f);
    }
    EXPECT_FLOAT_EQ(leaves.mTargetWind, 0.05f);
    EXPECT_FLOAT_EQ(leaves.mWind, 0.05f);
}

TEST_F(LeavesTest, SwayStaysOnOneSideWithThePeriodOfTheWind)
{
    Load("Velocity = 0.1, SrcRectList = { { 0, 0, 16, 16, 8, 16 } },"
         " LeavesList = { { 10, 20, 0, 1, 0, 1, 1, 1, 1 }, { 30, 20, 0.5, 1, 0, 1, 1, 1, 1 }, { 1, 2, 3 } }");
    // The third row has three values where the others have nine, and it is dropped.
    ASSERT_EQ(leaves.mLeaves.size(), 2u);
    // Pi over 20 times the wind: at 0.1 that is about 1.571 s, so the loop below spans three
    // swings in about 4.71 s.
    const float period = 3.14159265f / (20 * 0.1f);
    float t = 0;
    float lowest = 1, highest = -1;
    int backAtRest = 0;
    // A turn shows one frame late, when the angle rises again, so previous then holds the lowest
    // sample. Starting it at 1 keeps the first frame from counting.
    float previous = 1;
    bool falling = true;
    while (t < 3 * period) {
        leaves.Update(kStep);
        t += kStep;
        for (const Leaves::Leaf& leaf : leaves.mLeaves) {
            EXPECT_GE(leaf.angle, leaf.baseAngle);
            EXPECT_LE(leaf.angle, leaf.baseAngle + Leaves::kSwing + 1e-6f);
        }
        const float a = leaves.mLeaves[0].angle;
        lowest = std::min(lowest, a);
        highest = std::max(highest, a);
        // A turn of the first leaf at its rest angle: once per period.
        if (falling && a > previous && previous < 0.005f)
            ++backAtRest;
        falling = a < previous;
        previous = a;
    }
    EXPECT_NEAR(lowest, 0, 0.005f);
    EXPECT_NEAR(highest, Leaves::kSwing, 0.001f);
    EXPECT_EQ(backAtRest, 3);
}

TEST_F(LeavesTest, TintMultipliesAndWhiteRestoresTheFileColours)
{
    Load("SrcRectList = { { 0, 0, 16, 16, 8, 16 } }, LeavesList = { { 10, 20, 0, 1, 0, 0.5, 0.25, 1, 0.75 } }");
    leaves.SetColour(0.5f, 0.5f, 0.5f, 0.5f);
    // The tint is kept beside the file's colour and multiplied in at drawing, 0.25 * 0.5 = 0.125,
    // so a later white brings back 0.25.
    EXPECT_FLOAT_EQ(leaves.mLeaves[0].tint.g, 0.5f);
    EXPECT_FLOAT_EQ(leaves.mLeaves[0].colour.g, 0.25f);
    leaves.Draw();
    EXPECT_FLOAT_EQ(leaves.mSprite->mColour.g, 0.125f);
    leaves.SetColour(Ravelin::Colour(1, 1, 1, 1));
    leaves.Draw();
    EXPECT_FLOAT_EQ(leaves.mSprite->mColour.r, 0.5f);
    EXPECT_FLOAT_EQ(leaves.mSprite->mColour.g, 0.25f);
    EXPECT_FLOAT_EQ(leaves.mSprite->mColour.a, 0.75f);
}

TEST_F(LeavesTest, NegativeVelocityCountsAsNoWind)
{
    Load("Velocity = -0.5");
    EXPECT_FLOAT_EQ(leaves.mBaseWind, 0);
    // A fall of 0.1/s would take only 0.01 off in this single update, so a target of 0 shows that
    // the gust added nothing.
    leaves.AddWind(10);
    leaves.Update(0.1f);
    EXPECT_FLOAT_EQ(leaves.mWind, 0);
    EXPECT_FLOAT_EQ(leaves.mTargetWind, 0);
}

} // namespace
