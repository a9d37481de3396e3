/*
 * Drives GameInfo through its setters and getters and checks the limits on best times, level
 * passes, the reached level and the money. The fixture refills the global star and time tables
 * before a test and registers achievement 9, whose progress rises with an accepted best time.
 * Level numbers here are zero-based, so 66 is the last of 67 levels and 67 is the first bad one.
 */
#include "support/AssertCatcher.h"

#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"

#include <gtest/gtest.h>

namespace {

class GameInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This also fills gTimeScoreTable, whose first row is the 0:49 that the best-time test
        // starts from.
        FillLevelStars();
        AchievementData betterTime;
        betterTime.mMaxProgress = 100;
        achievements.AddDefinition(9, betterTime);
    }
    AchievementSystem achievements;
    GameInfo info;
};

} // namespace

TEST_F(GameInfoTest, BestTimeOnlyWhenStrictlyFaster)
{
    info.SetBestTime(0, 0, 49, u"Ann"); // equal to the default 0:49
    EXPECT_EQ(info.GetBestTime(0).seconds, 49u);
    EXPECT_TRUE(info.GetBestTime(0).name.empty());
    EXPECT_EQ(achievements.Find(9)->mProgress, 0u);

    info.SetBestTime(0, 0, 48, u"Ann");
    TimeScoreItem row = info.GetBestTime(0);
    EXPECT_EQ(row.minutes, 0u);
    EXPECT_EQ(row.seconds, 48u);
    EXPECT_EQ(row.name, u"Ann");
    EXPECT_EQ(achievements.Find(9)->mProgress, 1u);

    // The two arguments are compared as one total, so 0 minutes 111 seconds counts as 111. The row
    // then keeps 109 seconds as given and is not split into 1 minute 49.
    info.SetBestTime(1, 0, 111, u"Bob"); // 1:51 is not below 1:50
    info.SetBestTime(1, 0, 109, u"Bob"); // 1:49 is
    EXPECT_EQ(info.GetBestTime(1).seconds, 109u);
    EXPECT_EQ(achievements.Find(9)->mProgress, 2u);

    info.SetBestTime(-1, 0, 0, u"X"); // outside the table: nothing
    info.SetBestTime(67, 0, 0, u"X");
    EXPECT_EQ(achievements.Find(9)->mProgress, 2u);
    EXPECT_ASSERT_MESSAGE(info.GetBestTime(67), "Trying to set wrong level");
}

TEST_F(GameInfoTest, LevelPassKeepsTheBetterResult)
{
    struct Step {
        LevelPassType set;
        LevelPassType stored;
    };
    // The steps run on one level in this order, so from the second on they meet the gold already
    // stored.
    const Step steps[] = {
        {LEVEL_PASS_GOLD, LEVEL_PASS_GOLD},    // from not won
        {LEVEL_PASS_NORMAL, LEVEL_PASS_GOLD},
        {LEVEL_PASS_SILVER, LEVEL_PASS_GOLD},
        {LEVEL_PASS_NONE, LEVEL_PASS_GOLD},
    };
    EXPECT_EQ(info.GetLevelPass(4), LEVEL_PASS_NONE);
    for (const Step& step : steps) {
        info.SetLevelPass(step.set, 4);
        EXPECT_EQ(info.GetLevelPass(4), step.stored);
    }
    info.SetLevelPass(LEVEL_PASS_NORMAL, 5);
    info.SetLevelPass(LEVEL_PASS_SILVER, 5);
    EXPECT_EQ(info.GetLevelPass(5), LEVEL_PASS_SILVER);

    info.SetLevelPass(LEVEL_PASS_SILVER, 66); // the last level
    EXPECT_EQ(info.GetLevelPass(66), LEVEL_PASS_SILVER);
    EXPECT_ASSERT_MESSAGE(info.GetLevelPass(67), "Trying to get wrong level num.");
    EXPECT_ASSERT_MESSAGE(info.GetLevelPass(-1), "Trying to get wrong level num.");
    EXPECT_ASSERT_MESSAGE(info.SetLevelPass(LEVEL_PASS_GOLD, 67), "Trying to set wrong level");

    // The reset puts the values back to none but keeps the 67 entries, so later index checks still
    // hold.
    info.ResetLevelPasses();
    EXPECT_EQ(info.GetLevelPass(4), LEVEL_PASS_NONE);
    EXPECT_EQ(info.mLevelPass.size(), 67u);
}

TEST_F(GameInfoTest, ReachedLevelAndMapMoneyStayInRange)
{
    EXPECT_EQ(info.GetReachedLevel(), 0);
    info.SetReachedLevel(66);
    EXPECT_EQ(info.GetReachedLevel(), 66);
    info.SetReachedLevel(67);
    EXPECT_EQ(info.GetReachedLevel(), 66);

    info.AddMoney(500);
    // 500 - 800 would be -300, and the sum stops at 0. At the other end, 10 more on 2147483647
    // would overflow a signed 32-bit number, so it stays there.
    info.AddMoney(-800);
    EXPECT_EQ(info.GetMoney(), 0);
    info.AddMoney(2147483647);
    info.AddMoney(10);
    EXPECT_EQ(info.GetMoney(), 2147483647);
}

// This uses no fixture, because the fixture's members would create both objects and the accessors
// would then have something to return.
TEST(GameInfo, AccessorBeforeCreationAsserts)
{
    EXPECT_ASSERT_MESSAGE(_GetGameInfo(), "GameInfo::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(_GetAchievementSystem(), "AchievementSystem::mSingleton==NULL");
}
