/*
 * Checks how achievement definitions are read from a Lua script, down to malformed fields and a
 * script that fails halfway. Each test sets up a script folder first, then has a new
 * AchievementSystem load from it. Results are checked through the system's lookups, the captured
 * log or a raised assertion.
 */
#include "GameTestSupport.h"
#include "support/AssertCatcher.h"

#include "Game/AchievementSystem.h"

#include <gtest/gtest.h>

using gamecore_test::LogCapture;
using gamecore_test::ScriptFolder;

TEST(AchievementDefinitions, ReadFromTheScript)
{
    LogCapture log;
    ScriptFolder folder;
    folder.Write("achievementgui.lua", R"(
        AchievementsData = {
            { Id = 3, Header = "H3", Description = "D3", Prize = 250.9, MaxProgress = 100 },
            { Id = 1.7, Header = "H1" },
            "not a table",
            { Header = "no id" },
            { Id = "x", Header = "word id" },
            { Id = -2, Header = "negative" },
            { Id = 3, Header = "again" },
            { Id = 4, Header = 12, Description = {}, Prize = true, MaxProgress = -5 },
        }
        AchievementGui = { Name = "window", Id = 99 }
    )");
    AchievementSystem system;
    system.LoadData();
    // Of the eight entries, ids 3, 1 and 4 survive, 1.7 being cut to 1. The string, the missing
    // id, the word id, the negative id and the second 3 are dropped.
    ASSERT_EQ(system.GetAchievements().size(), 3u);
    const AchievementData* three = system.Find(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetHeader(), "H3"); // a repeated id keeps the first
    EXPECT_EQ(three->GetDescription(), "D3");
    // The fraction is cut, not rounded: 250.9 gives 250.
    EXPECT_EQ(three->mPrize, 250);
    EXPECT_EQ(three->mMaxProgress, 100u);
    const AchievementData* one = system.Find(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->mPrize, 0);
    EXPECT_EQ(one->mMaxProgress, 0u);
    EXPECT_EQ(one->GetDescription(), "");
    const AchievementData* four = system.Find(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetHeader(), "12"); // a number passes Lua's string test
    EXPECT_EQ(four->GetDescription(), "");
    EXPECT_EQ(four->mPrize, 0);
    // A goal of -5 becomes 0 instead of wrapping to a huge unsigned number.
    EXPECT_EQ(four->mMaxProgress, 0u);
    EXPECT_TRUE(log.Contains("achievement 3 defined twice"));
    EXPECT_TRUE(log.Contains("achievement id -2 skipped"));
}

TEST(AchievementDefinitions, ScriptErrorAndNotATable)
{
    LogCapture log;
    ScriptFolder folder;
    folder.Write("achievementgui.lua", "AchievementsData = { { Id = 2, MaxProgress = 5 } }\nlocal x = nil + 1\n");
    {
        AchievementSystem system;
        system.LoadData();
        // The table is assigned before the line that fails, so its definition survives the script
        // error.
        EXPECT_NE(system.Find(2), nullptr);
        EXPECT_TRUE(log.Contains("AchievementGui.lua has an error"));
    }
    folder.Write("achievementgui.lua", "AchievementsData = 'none'");
    {
        AchievementSystem system;
        system.LoadData();
        EXPECT_TRUE(system.GetAchievements().empty());
        EXPECT_TRUE(log.Contains("AchievementsData is not a table"));
    }
}

TEST(AchievementDefinitions, MissingFileIsARequiredResource)
{
    // Nothing is written to this folder, so the script cannot be found.
    ScriptFolder empty;
    AchievementSystem system;
    EXPECT_ASSERT_MESSAGE(system.LoadData(), "File not load: achievementgui.lua");
}
