/*
 * Checks what a won level leaves behind, along with the music and cup rules it draws on.
 * GameHarness puts a real Game and a recording map under Main; Won() then builds a level with a
 * chosen number, clock and money and lets Game::OpenNextLevel book it. The tests read the outcome
 * from the game info, the achievement counters, the map's record and the global sales count. The
 * last tests cover how an open window, the mouse and a missing game affect Game.
 */
#include "LevelTestSupport.h"

#include "App/TimerManager.h"
#include "Game/DebugRun.h"
#include "GUI/GameGuiManager.h"
#include "Game/AchievementSystem.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Gui/FontManager.h"
#include "Main/Main.h"
#include "Map/MapProgress.h"
#include "Particle/ParticleManager.h"
#include "Profile.h"
#include "support/AssertCatcher.h"
#include "support/ProgramRun.h"

#include <cmath>
#include <limits>

using leveltest::LevelHarness;
using leveltest::ProbeChild;

namespace {

TEST(LevelMusic, TrackByLevelNumber)
{
    // The three tracks repeat with the remainder of n / 3: 1 gives Track2, 2 gives Track3, 0 gives
    // Track1. So 66 falls on Track1 and 67 on Track2.
    const std::pair<int, const char*> cases[] = { { 1, "Track2" }, { 2, "Track3" }, { 3, "Track1" }, { 66, "Track1" },
                                                  { 67, "Track2" } };
    for (const auto& [n, track] : cases)
        EXPECT_STREQ(LevelTrackName(static_cast<std::uint16_t>(n)), track) << n;
}

TEST(LevelCupTest, ClockAgainstGoldAndSilverTimes)
{
    struct Case {
        float clock;
        unsigned gm, gs, sm, ss;
        std::int32_t cup;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The clock is cut to whole seconds and each limit is inclusive: 60.99 becomes 60 and still
    // earns silver at 1:00, while 61 does not. Negative and non-finite clocks must still give a
    // cup, and it is gold.
    const Case cases[] = {
        { 59.9f, 0, 59, 2, 0, LEVEL_PASS_GOLD },      // truncated to 59
        { 60.0f, 0, 59, 1, 0, LEVEL_PASS_SILVER },
        { 60.99f, 0, 59, 1, 0, LEVEL_PASS_SILVER },
        { 61.0f, 0, 59, 1, 0, LEVEL_PASS_NORMAL },
        { 3601.0f, 59, 0, 60, 0, LEVEL_PASS_NORMAL },
        { 3601.5f, 59, 0, 60, 1, LEVEL_PASS_SILVER },
        { -5.0f, 0, 0, 0, 0, LEVEL_PASS_GOLD },        // counts as 0
        { nan, 0, 0, 0, 0, LEVEL_PASS_GOLD },
        { std::numeric_limits<float>::infinity(), 0, 10, 0, 20, LEVEL_PASS_GOLD },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCup(c.clock, c.gm, c.gs, c.sm, c.ss), c.cup) << c.clock;
}

// A map that records the levels it was told were reached.
struct ReachMap : ProbeChild, MapProgress {
    void ResetItems() override {}
    void OpenReachedItems() override {}
    void SaveBoards(SaveWriter&) override {}
    bool LoadBoards(SaveReader*) override { return true; }
    // The parameter hides the member of the same name, so this-> is needed to reach the list.
    void OnLevelReached(std::uint16_t reached) override { this->reached.push_back(reached); }
    std::vector<std::uint16_t> reached;
};

// Main with its progress, achievements and windows; a Game without its children.
struct GameHarness : LevelHarness {
    GameHarness()
    {
        // The base fixture's level goes first; a test that needs one gets it from Won().
        level.reset();
        GameWindowMakers makers;
        for (std::uint8_t id : { GMT_STOREHOUSE, GMT_GAME_MENU })
            makers[id] = [](GameGuiManager&) -> Blank* { return new ProbeChild(); };
        main = std::make_unique<Main>(makers);
        AchievementData data;
        // Far above any sum the tests reach, so the counters are read before the maximum can
        // matter.
        data.mMaxProgress = 1000000;
        for (std::uint32_t id : { 5u, 6u })
            main->mAchievements->AddDefinition(id, data);
        game = new Game();
        main->Add("Game", game, true);
        map = new ReachMap();
        main->Add("Map", map, true);
        gLevelSalesCount = 0;
    }
    ~GameHarness() override
    {
        // Without these explicit resets Main would go before the level, because members of the
        // derived fixture are destroyed before those of its base.
        level.reset();
        main.reset();
        // The sales count and the debug flag are global and would carry over into the next test.
        gLevelSalesCount = 0;
        SetDebugRun(false);
    }
    // A level whose clock and times are given; the game books it.
    void Won(std::uint16_t number, float clock, int money = 0)
    {
        // The old level must be gone before the new one is constructed; a plain assignment would
        // have both alive for a moment, and Level is a singleton.
        level.reset();
        level = std::make_unique<Level>();
        LevelTaskInfo& t = *level->mTaskInfo;
        t.mLevelNumber = number;
        t.mElapsedTime = clock;
        // Gold up to 0:59 and silver up to 1:00, so a clock of 59.9 is gold, 60 is silver and 61
        // or more is a plain pass.
        t.mGoldMinutes = 0;
        t.mGoldSeconds = 59;
        t.mSilverMinutes = 1;
        t.mSilverSeconds = 0;
        t.mMoney = money;
        game->OpenNextLevel();
    }
    // Works only for ids 5 and 6, the ones the constructor defines, as the result of Find is used
    // unchecked.
    std::uint32_t Progress(std::uint32_t id) { return main->mAchievements->Find(id)->mProgress; }

    std::unique_ptr<Main> main;
    Game* game = nullptr;
    ReachMap* map = nullptr;
};

TEST_F(GameHarness, OpenNextLevelBooksReachedLevelAchievementsAndTheCup)
{
    GameInfo& info = *main->mGameInfo;
    Won(1, 59.9f, 40);
    EXPECT_EQ(info.GetReachedLevel(), 1);
    // Passes are stored from index 0, so level 1 is read at 0.
    EXPECT_EQ(info.GetLevelPass(0), LEVEL_PASS_GOLD);
    EXPECT_EQ(Progress(6), 1u);
    EXPECT_EQ(Progress(5), 40u);

    Won(2, 60.0f, 10);
    EXPECT_EQ(info.GetReachedLevel(), 2);
    EXPECT_EQ(info.GetLevelPass(1), LEVEL_PASS_SILVER);

    // A replayed lower level: reached level and the new-level count stay, money and cup count.
    main->mAchievements->mCompletedSinceReset = 3;
    // Money adds up over all wins, 40 + 10 + 5 = 55, while counter 6 stays at the two levels that
    // were new.
    Won(1, 3601.0f, 5);
    EXPECT_EQ(info.GetReachedLevel(), 2);
    EXPECT_EQ(Progress(6), 2u);
    EXPECT_EQ(Progress(5), 55u);
    EXPECT_EQ(info.GetLevelPass(0), LEVEL_PASS_GOLD) << "a better cup stored earlier stays";
    EXPECT_EQ(main->mAchievements->mCompletedSinceReset, 0);
    Won(3, 3601.0f);
    EXPECT_EQ(info.GetLevelPass(2), LEVEL_PASS_NORMAL);
    EXPECT_EQ(map->reached, (std::vector<std::uint16_t> { 1, 2, 3 })) << "the replay opened nothing on the map";
}

TEST_F(GameHarness, TheLastLevelWonAgainChangesNeitherReachedLevelNorTheNewLevelCount)
{
    GameInfo& info = *main->mGameInfo;
    // With 65 reached, level 66 is still new and counts once. Level 67 then books its money and
    // its cup at index 66, but the reached level stops at 66.
    info.SetReachedLevel(65);
    Won(66, 10);
    EXPECT_EQ(info.GetReachedLevel(), 66);
    EXPECT_EQ(Progress(6), 1u);
    Won(67, 10, 7);
    EXPECT_EQ(info.GetReachedLevel(), 66);
    EXPECT_EQ(Progress(6), 1u);
    EXPECT_EQ(Progress(5), 7u);
    EXPECT_EQ(info.GetLevelPass(66), LEVEL_PASS_GOLD);
    Won(67, 10);
    EXPECT_EQ(Progress(6), 1u);
    EXPECT_EQ(map->reached, (std::vector<std::uint16_t> { 66 }));
}

TEST_F(GameHarness, SalesBelowAHundredAreForgotten)
{
    // The limit is strict: 99 is dropped to 0, 100 is kept.
    const std::pair<int, int> cases[] = { { 99, 0 }, { 100, 100 }, { 250, 250 } };
    for (const auto& [before, after] : cases) {
        gLevelSalesCount = before;
        Won(1, 10);
        EXPECT_EQ(gLevelSalesCount, after) << before;
    }
}

TEST_F(GameHarness, ADebugRunBooksNothing)
{
    SetDebugRun(true);
    // Ten seconds would earn gold and 40 money in a normal run.
    Won(1, 10, 40);
    EXPECT_EQ(main->mGameInfo->GetReachedLevel(), 0);
    EXPECT_EQ(main->mGameInfo->GetLevelPass(0), LEVEL_PASS_NONE);
    SetDebugRun(false);
}

TEST_F(GameHarness, WindowsDecideWhatTheChildrenGet)
{
    struct Recorder : ProbeChild {
        bool Update(Ravelin::Real eltime) override
        {
            steps.push_back(eltime);
            return true;
        }
        void Draw() override { ++draws; }
        std::vector<Ravelin::Real> steps;
        int draws = 0;
    };
    auto* child = new Recorder();
    game->Add("Probe", child, true);
    GameGuiManager& windows = *main->GetGameGuiManager();

    // With no window open the child gets the full step; under the game menu it is still drawn but
    // gets a step of 0, so it stands still; under the storehouse it gets neither call.
    EXPECT_TRUE(game->Update(0.5f));
    game->Draw();
    windows.SetCurrent(GMT_GAME_MENU);
    EXPECT_TRUE(game->Update(0.5f));
    game->Draw();
    windows.SetCurrent(GMT_STOREHOUSE);
    EXPECT_TRUE(game->Update(0.5f));
    game->Draw();
    EXPECT_EQ(child->steps, (std::vector<Ravelin::Real> { 0.5f, 0.0f })) << "window 0: no update at all";
    EXPECT_EQ(child->draws, 2) << "window 0: nothing drawn";
    windows.SetCurrent(GMT_NONE);
}

TEST_F(GameHarness, ALeftReleaseClearsTheClickLock)
{
    gInputLockClick = 1;
    // Down before and down now is a held button, which keeps the lock; only the change from down
    // to up clears it.
    input->mPrevLeftButton = 0x80;
    input->mLeftButton = 0x80;
    game->Update(0);
    EXPECT_EQ(gInputLockClick, 1);
    input->mPrevLeftButton = 0x80;
    input->mLeftButton = 0;
    game->Update(0);
    EXPECT_EQ(gInputLockClick, 0);
}

// Uses no fixture, so neither singleton exists and both accessors must assert.
TEST(GameAccessor, ReportsAMissingGame)
{
    EXPECT_ASSERT_MESSAGE(_GetGame(), "Game::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(_GetGamePanel(), "GamePanel::mSingleton==NULL");
}

} // namespace
