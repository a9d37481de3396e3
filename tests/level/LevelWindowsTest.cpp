#include "LevelWorld.h"

#include "GUI/LevelWonStandIn.h"
#include "GUI/PauseStandIn.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Script/locale_manager.h"

#include <gtest/gtest.h>

using leveltest::LevelWorld;

namespace {

GameWindowMakers StandInWindows()
{
    return {
        { GMT_LEVEL_STATISTICS, [](GameGuiManager& m) -> Blank* { return new LevelWonStandIn(m); } },
        { GMT_GAME_MENU, [](GameGuiManager& m) -> Blank* { return new PauseStandIn(m); } },
    };
}

struct WonLevel : ::testing::Test {
    WonLevel() : world(true, StandInWindows())
    {
        won = dynamic_cast<LevelWonStandIn*>(world.main->GetGameGuiManager()->Get(GMT_LEVEL_STATISTICS));
        FillTimeScoreTable();
    }
    ~WonLevel() override { FillTimeScoreTable(); }
    // A button of the window, after its slide-out: it closes, then the choice is carried out.
    void Decide(const std::string& choice)
    {
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        won->Carry(choice);
    }
    // Level 1 (gold 1:30, silver 2:30) won after `clock` seconds: the window opens.
    void Win(float clock)
    {
        ASSERT_TRUE(world.game->StartLevel(1));
        world.game->GetLevel()->mTaskInfo->mElapsedTime = clock;
        world.main->GetGameGuiManager()->SetCurrent(GMT_LEVEL_STATISTICS);
    }
    LevelWorld world;
    LevelWonStandIn* won = nullptr;
};

TEST_F(WonLevel, ShowsTheCupAndANewBestTimeOnlyWhenFaster)
{
    ASSERT_NE(won, nullptr);
    const std::uint32_t builtIn = world.main->mGameInfo->GetBestTime(0).TotalSeconds();
    ASSERT_LT(builtIn, 120u);
    Win(120.7f);
    EXPECT_EQ(won->GetCup(), LEVEL_PASS_SILVER);
    EXPECT_FALSE(won->IsNewBest()) << "slower than the built-in best time";
    Decide("STANDIN_TO_MAP");
    Win(float(builtIn) - 2.3f);
    EXPECT_EQ(won->GetCup(), LEVEL_PASS_GOLD);
    EXPECT_TRUE(won->IsNewBest());
    EXPECT_EQ(world.main->mGameInfo->GetBestTime(0).TotalSeconds(), builtIn - 3);
    Decide("STANDIN_TO_MAP");
    Win(float(builtIn) - 1.0f);
    EXPECT_FALSE(won->IsNewBest());
}

TEST_F(WonLevel, ToTheMapBooksTheLevelAndSavesAfterLeavingIt)
{
    ASSERT_NE(won, nullptr);
    Win(200.0f);
    const int saves = Profile::sSaveAllCalls.load();
    Decide("STANDIN_TO_MAP");
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_FALSE(world.game->GetPanel()->IsEnabled());
    EXPECT_EQ(world.main->mGameInfo->GetReachedLevel(), 1);
    EXPECT_EQ(world.main->mGameInfo->GetLevelPass(0), LEVEL_PASS_NORMAL);
    EXPECT_EQ(world.profile.mSelectedLevel, 0);
    EXPECT_EQ(Profile::sSaveAllCalls.load(), saves + 1);
}

TEST_F(WonLevel, ReplayBooksTheLevelThenStartsItAgain)
{
    ASSERT_NE(won, nullptr);
    Win(10.0f);
    world.lines.lines.clear();
    Decide("STANDIN_REPLAY");
    EXPECT_EQ(world.Count("Level::~Level()"), 1);
    EXPECT_EQ(world.main->mGameInfo->GetLevelPass(0), LEVEL_PASS_GOLD);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->mElapsedTime, 0.0f);
    EXPECT_TRUE(world.game->GetPanel()->IsEnabled());
}

} // namespace
