// The level result window over the demo data, on the headless backend: the judgement of the
// level, the timed reveal, and what OK and the achievements link book before leaving.
#include "level/LevelWorld.h"

#include "GUI/AchievementsTabs.h"
#include "GUI/LevelStatistics.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Scenes/ClipPlayer.h"
#include "Script/locale_manager.h"

#include "support/RecordingWindow.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using leveltest::LevelWorld;

namespace {

// Window 6 as the statistics see it: it only records the tab it was told to show.
class TabsWindow : public Blank, public AchievementsTabs {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    void SelectTab(std::uint32_t tab) override { mTabs.push_back(tab); }
    std::vector<std::uint32_t> mTabs;
};

GameWindowMakers WindowMakers(std::vector<std::string>& journal)
{
    GameWindowMakers makers = testsupport::RecordingMakers({ GMT_TASK_LEVEL }, journal);
    makers[GMT_LEVEL_STATISTICS] = [](GameGuiManager& m) -> Blank* { return new LevelStatistics(m); };
    makers[GMT_ACHIEVEMENTS] = [](GameGuiManager&) -> Blank* { return new TabsWindow(); };
    return makers;
}

// A world with the real result window open to inspection. Tests set up achievements first, call
// Win, and then drive the window frame by frame; no real time passes.
struct Statistics : ::testing::Test {
    Statistics()
        : world(true, WindowMakers(journal))
    {
        texts.Load("strings.xml");
        windows = world.main->GetGameGuiManager();
        windows->Load();
        windows->Init();
        // The cast gives null if another kind of window sits in the slot, which is why the tests
        // begin by asserting the pointer.
        window = dynamic_cast<LevelStatistics*>(windows->Get(GMT_LEVEL_STATISTICS));
        // Screen 3, owned by Main.
        world.main->Add("ScriptMoview", clips, true);
        tabs = dynamic_cast<TabsWindow*>(windows->Get(GMT_ACHIEVEMENTS));
        // The time table is global and outlives the fixture. It is filled here and again in the
        // destructor, so that no test starts from times another one left in it.
        FillTimeScoreTable();
        // With no completions the achievements link stays hidden; a test that wants it sets the
        // count before it opens the window.
        world.main->mAchievements->mCompletedSinceReset = 0;
        world.main->mAchievements->mNewCompletion = 0;
    }
    ~Statistics() override { FillTimeScoreTable(); }

    // Level n won after `clock` seconds: the window opens.
    void Win(std::uint16_t n, float clock)
    {
        // The order matters: the clock belongs to the level that StartLevel creates, and the
        // window judges it at the moment it opens. A failed ASSERT here leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(world.game->StartLevel(n));
        world.game->GetLevel()->mTaskInfo->mElapsedTime = clock;
        windows->SetCurrent(GMT_LEVEL_STATISTICS);
    }
    // The window's updates for `seconds` of 0.05 s frames.
    bool Run(float seconds)
    {
        bool result = true;
        for (int i = 0; i < int(seconds / 0.05f + 0.5f) && result; ++i)
            result = windows->Update(0.05f);
        return result;
    }
    // One update of the window with OK clicked; what it returned.
    bool Ok()
    {
        gui.SetMessages(window->mContainer->GetElement("LEV_STAT_OK_BUTTON"));
        const bool result = window->Update(0.05f);
        // The click has to be dropped after one update, or the next frame would take OK as pressed
        // again and a reveal would run straight on into leaving.
        gui.mMessages.clear();
        return result;
    }
    bool Shown(const char* name) const { return window->mContainer->GetElement(name)->mVisible; }
    std::u16string TextOf(const char* name) const
    {
        return dynamic_cast<Ravelin::GuiText*>(window->mContainer->GetElement(name))->mText;
    }

    // Declared before the world because the world's construction already hands it to the window
    // makers, and members are built in declaration order.
    std::vector<std::string> journal;
    LevelWorld world;
    Ravelin::GuiManager gui;
    Ravelin::LocaleManager texts;
    // Handed over to Main in the constructor, so the fixture keeps a plain pointer and must not
    // delete it.
    ClipPlayer* clips = new ClipPlayer();
    GameGuiManager* windows = nullptr;
    LevelStatistics* window = nullptr;
    TabsWindow* tabs = nullptr;
};

// Checks the judging function without a window. The clock is cut to whole seconds before it is
// compared, and a time equal to the limit still earns the cup: 90.9 counts as 90 and is gold
// against 1:30.
TEST(StatisticsResult, TheTimeIsJudgedWholeAsTheGameBooksIt)
{
    struct Case {
        float clock;
        unsigned gm, gs, sm, ss;
        StatisticsCup cup;
    };
    const Case cases[] = {
        { 90.9f, 1, 30, 2, 30, STATISTICS_CUP_GOLD },     // truncated to the gold time
        { 150.0f, 1, 30, 2, 30, STATISTICS_CUP_SILVER },  // exactly the silver time
        { 151.0f, 1, 30, 2, 30, STATISTICS_CUP_NORMAL },
        { 3601.0f, 1, 0, 2, 0, STATISTICS_CUP_NORMAL },   // an hour does not wrap to 00:01
        { -5.0f, 0, 0, 0, 0, STATISTICS_CUP_GOLD },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatisticsCupOf(c.clock, c.gm, c.gs, c.sm, c.ss), c.cup) << c.clock;
    // Minutes are padded to two digits but not limited to them, and they do not turn into hours.
    EXPECT_EQ(StatisticsTimeText(60, 1), u"60:01");
    EXPECT_EQ(StatisticsTimeText(4, 7), u"04:07");
    EXPECT_EQ(StatisticsTimeText(100, 0), u"100:00");
}

// Opens the window with several clocks and checks what it has worked out before its first update.
// Shown stars start at the level's normal reward, and the target adds the cup's extra.
TEST_F(Statistics, OpeningJudgesTheLevelAndItsStars)
{
    ASSERT_NE(window, nullptr);
    const LevelStar stars = gLevelStars[0];
    struct Case {
        float clock;
        std::uint32_t cup;
        std::int32_t extra;
        const char16_t* time;
    };
    // Level 1: gold 1:30, silver 2:30.
    const Case cases[] = { { 90.5f, STATISTICS_CUP_GOLD, stars.gold, u"01:30" },
        { 150.0f, STATISTICS_CUP_SILVER, stars.silver, u"02:30" }, { 151.0f, STATISTICS_CUP_NORMAL, 0, u"02:31" },
        { 3601.0f, STATISTICS_CUP_NORMAL, 0, u"60:01" } };
    for (const Case& c : cases) {
        Win(1, c.clock);
        EXPECT_EQ(window->mCup, c.cup) << c.clock;
        EXPECT_EQ(window->mShownStars, float(stars.normal)) << c.clock;
        EXPECT_EQ(window->mTargetStars, std::uint32_t(stars.normal + c.extra)) << c.clock;
        EXPECT_EQ(window->mExtraRate, float(c.extra) * 0.5f) << "the extra counts up in two seconds";
        EXPECT_EQ(window->mCupEffect, window->mCupEffects[c.cup]);
        EXPECT_EQ(TextOf("LEV_STAT_LEVEL_TIME_VALUE_TEXT"), c.time);
        EXPECT_EQ(TextOf("LEV_STAT_LEVEL_NUM_TEXT"), u"1");
        // Closes the window so that the next Win opens it afresh; the result is worked out on
        // opening.
        windows->SetCurrent(GMT_NONE);
    }
    // The best time kept is the shortest, with its holder.
    EXPECT_EQ(world.main->mGameInfo->GetBestTime(0).TotalSeconds(), std::min<std::uint64_t>(90, gTimeScoreTable[0].TotalSeconds()));

    // A level without a bonus row earns nothing: not the last result, not the placeholders.
    Win(1, 10.0f);
    windows->SetCurrent(GMT_NONE);
    ASSERT_TRUE(world.game->StartLevel(1));
    // Only the number is changed, on a level that really runs, so that the window's own lookup is
    // what meets a number without a row.
    world.game->GetLevel()->mTaskInfo->mLevelNumber = 99;
    windows->SetCurrent(GMT_LEVEL_STATISTICS);
    EXPECT_EQ(window->mCup, STATISTICS_CUP_NORMAL);
    EXPECT_EQ(window->mShownStars, 0.0f);
    EXPECT_EQ(window->mTargetStars, 0u);
    EXPECT_EQ(window->mExtraLeft, 0.0f);
}

// Follows one gold win through the whole sequence: timed reveal, first OK to finish it early,
// second OK to book the result and leave.
TEST_F(Statistics, TheRevealFollowsItsClockAndOkShowsAllThenLeaves)
{
    ASSERT_NE(window, nullptr);
    Win(1, 60.0f); // gold
    const LevelStar stars = gLevelStars[0];
    // Advances in whole frames until the window's clock reaches the given time. The targets lie
    // between frames, 1.03 instead of 1.0, so that rounding in the summed 0.05 steps cannot move a
    // check to another frame.
    auto step = [&](float until) {
        while (window->mTime < until)
            window->Update(0.05f);
    };
    // Each step stops at the first frame past its time: 0.93 stops at 0.95, and so on.
    step(0.93f);
    // Each pair of checks encloses a moment of the reveal. The time is still hidden at 0.95 and
    // visible at 1.05, so it appears around one second.
    EXPECT_FALSE(Shown("LEV_STAT_LEVEL_TIME_VALUE_TEXT"));
    step(1.03f);
    EXPECT_TRUE(Shown("LEV_STAT_LEVEL_TIME_VALUE_TEXT"));
    EXPECT_FALSE(Shown("LEV_STAT_BONUS_COUNT_TEXT"));
    step(2.03f);
    EXPECT_TRUE(Shown("LEV_STAT_BONUS_COUNT_TEXT"));
    EXPECT_EQ(window->mCupSoundDone, 0);
    step(3.03f);
    EXPECT_EQ(window->mCupSoundDone, 1);
    EXPECT_EQ(window->mShowExtra, 0);
    step(4.33f);
    EXPECT_EQ(window->mShowExtra, 1);
    step(5.13f);
    EXPECT_EQ(window->mShownStars, float(stars.normal)) << "the count starts after 5.2 s";
    step(6.0f);
    // The extra takes two seconds to count up and starts after 5.2, so by 6.0 roughly two fifths
    // of it has been added and the number lies strictly between the two ends.
    EXPECT_GT(window->mShownStars, float(stars.normal));
    EXPECT_LT(window->mShownStars, float(stars.normal + stars.gold));
    EXPECT_EQ(window->mFirstStageDone, 0);

    // OK during the reveal shows everything at once; the window stays.
    EXPECT_TRUE(Ok());
    EXPECT_EQ(window->mAllShown, 1);
    EXPECT_EQ(window->mShownStars, float(stars.normal + stars.gold));
    EXPECT_EQ(window->mShowExtra, 0);
    for (const char* name : { "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_NAME_TEXT", "LEV_STAT_STAR_ICON" })
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown("LEV_STAT_ACHIEVEMENTS_TEXT"));
    EXPECT_EQ(window->mLinkShown, 0) << "no achievements were completed";

    // The second OK books the level and returns to the map.
    world.main->mGameInfo->SetMoney(10);
    // The counter is static and keeps its value between tests, so only its increase means
    // anything.
    const int saves = Profile::sSaveAllCalls.load();
    // False tells the caller that the window has left, unlike the first OK, which returned true.
    EXPECT_FALSE(Ok());
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_EQ(world.main->mGameInfo->GetMoney(), 10 + stars.normal + stars.gold);
    // The level reached is 1 after winning level 1, while passes and the selected level count from
    // 0, so the same level is index 0 below.
    EXPECT_EQ(world.main->mGameInfo->GetReachedLevel(), 1);
    EXPECT_EQ(world.main->mGameInfo->GetLevelPass(0), LEVEL_PASS_GOLD);
    EXPECT_EQ(world.profile.mSelectedLevel, 0);
    EXPECT_EQ(Profile::sSaveAllCalls.load(), saves + 1);
}

// Without a cup there is no extra to count, so the first stage ends as soon as the count would
// begin. A second clock, mStageTime, then times the best time and the link.
TEST_F(Statistics, ANormalCupEndsTheFirstStageAtItsCountAndTheBestTimeAndLinkFollow)
{
    ASSERT_NE(window, nullptr);
    world.main->mAchievements->mCompletedSinceReset = 2;
    Win(1, 400.0f);
    // The limit of ten seconds keeps a first stage that never finishes from hanging the test; the
    // range check below then reports it.
    while (window->mFirstStageDone == 0 && window->mTime < 10)
        window->Update(0.05f);
    EXPECT_GT(window->mTime, 5.2f);
    EXPECT_LT(window->mTime, 5.3f);
    EXPECT_EQ(window->mShowExtra, 0);
    while (window->mStageTime < 0.44f)
        window->Update(0.05f);
    EXPECT_FALSE(Shown("LEV_STAT_BEST_TIME_VALUE_TEXT"));
    // Two frames carry the stage clock from about 0.45 to 0.55, across the moment at which the
    // best time appears.
    window->Update(0.05f);
    window->Update(0.05f);
    EXPECT_TRUE(Shown("LEV_STAT_BEST_TIME_VALUE_TEXT"));
    EXPECT_EQ(window->mLinkShown, 0);
    while (window->mStageTime < 1.55f)
        window->Update(0.05f);
    EXPECT_EQ(window->mLinkShown, 1);
    EXPECT_EQ(window->mLink.mText, u"New achievements: 2");
    // OK after the first stage leaves at once.
    EXPECT_FALSE(Ok());
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
}

// The link must pay, record progress and save exactly as OK does, and in addition leave the
// achievements window open on tab 1.
TEST_F(Statistics, TheLinkBooksTheLevelLikeOkAndOpensTheCompletedTab)
{
    ASSERT_NE(window, nullptr);
    ASSERT_NE(tabs, nullptr);
    world.main->mAchievements->mCompletedSinceReset = 1;
    Win(1, 60.0f);
    EXPECT_TRUE(Ok());
    // Stops the test here if the link is missing, since its rectangle is used next to place the
    // mouse.
    ASSERT_EQ(window->mLinkShown, 1);
    // Pressed over the link, released over it.
    const Ravelin::Rect& r = window->mLink.mRect;
    world.input->mMousePos = Ravelin::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    world.input->mLeftButton = 0x80;
    // The press needs an update of its own, because the link acts on the release that follows. The
    // counters are read between the two, so the booking has to fall on the release frame.
    window->Update(0.05f);
    world.input->mLeftButton = 0;
    const int saves = Profile::sSaveAllCalls.load();
    const std::int32_t money = world.main->mGameInfo->GetMoney();
    EXPECT_FALSE(window->Update(0.05f)) << "it has switched screens";
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_EQ(windows->GetCurrentId(), GMT_ACHIEVEMENTS);
    EXPECT_EQ(tabs->mTabs, std::vector<std::uint32_t>{ 1 });
    EXPECT_EQ(world.main->mGameInfo->GetMoney(), money + std::int32_t(window->mTargetStars));
    EXPECT_EQ(world.main->mGameInfo->GetReachedLevel(), 1);
    EXPECT_EQ(world.profile.mSelectedLevel, 0);
    EXPECT_EQ(Profile::sSaveAllCalls.load(), saves + 1);
}

// Leaving level 67 goes to the final clip the first time and to the map afterwards. The profile's
// mLastClip tells the two apart: 3 at first, and 5 once the clip has been started.
TEST_F(Statistics, TheLastLevelPlaysTheFinalClipOnce)
{
    ASSERT_NE(window, nullptr);
    world.profile.mLastClip = 3;
    Win(1, 60.0f);
    // Renumbered after the window opened, so the cup and stars are those of level 1 while leaving
    // sees the last level.
    world.game->GetLevel()->mTaskInfo->mLevelNumber = 67;
    // A leftover value that the clip start has to replace with -1.
    clips->mNextLevel = 12;
    const std::int32_t money = world.main->mGameInfo->GetMoney();
    // Takes the place of the first OK, so the next one leaves.
    window->ShowAll();
    const int saves = Profile::sSaveAllCalls.load();
    EXPECT_FALSE(Ok());
    EXPECT_EQ(clips->mClipNumber, 6);
    EXPECT_EQ(clips->mNextLevel, -1);
    EXPECT_EQ(world.profile.mLastClip, 5);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
    EXPECT_EQ(world.main->mGameInfo->GetLevelPass(66), LEVEL_PASS_GOLD);
    EXPECT_EQ(world.main->mGameInfo->GetMoney(), money) << "no stars on this path";
    EXPECT_EQ(world.main->mGameInfo->GetReachedLevel(), 0) << "OpenNextLevel is not called";
    EXPECT_EQ(Profile::sSaveAllCalls.load(), saves + 1);

    // Once the final clip was started, level 67 is booked like any other.
    clips->mClipNumber = 0;
    Win(1, 60.0f);
    world.game->GetLevel()->mTaskInfo->mLevelNumber = 67;
    window->ShowAll();
    EXPECT_FALSE(Ok());
    // Still the zero set before this second win, which shows that no clip was started.
    EXPECT_EQ(clips->mClipNumber, 0);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_EQ(world.profile.mSelectedLevel, 66);
}

// A player with a save folder and a level in progress on disk.
struct StatisticsWithSave : Statistics {
    StatisticsWithSave() : data("statistics-data")
    {
        // Points the data folder at a scratch directory so that no save of the person running the
        // tests is touched. Whether the variable existed is kept apart from its text, because
        // unset and empty are different states to restore.
        const char* old = std::getenv("XDG_DATA_HOME");
        hadHome = old != nullptr;
        oldHome = hadHome ? old : "";
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        // Global, like the environment, so the destructor has to put it back to 0.
        gProfileLoaded.store(1);
        world.profile.mCurrentId = 3;
        AchievementData achievement;
        // Set far out of reach, so the single step of progress the test looks for does not
        // complete the achievement.
        achievement.mMaxProgress = 1000000;
        world.main->mAchievements->AddDefinition(6, achievement);
    }
    ~StatisticsWithSave() override
    {
        gProfileLoaded.store(0);
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    // Puts a file where the profile looks for the level in progress; the 3 is the id given to
    // mCurrentId. The folders are created first because a stream does not make them, and the
    // temporary stream closes at the end of its statement, before the path is returned.
    std::string WriteLevelSave()
    {
        const std::string path = world.profile.GetFileName(4, 3);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << "saved";
        return path;
    }
    // Pressed over the link, released over it; what the release frame returned.
    bool ClickLink()
    {
        // The link must already be shown, so the first OK comes before this.
        const Ravelin::Rect& r = window->mLink.mRect;
        world.input->mMousePos = Ravelin::Vector2((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        world.input->mLeftButton = 0x80;
        window->Update(0.05f);
        world.input->mLeftButton = 0;
        return window->Update(0.05f);
    }

    testsupport::ScratchDir data;
    bool hadHome = false;
    std::string oldHome;
};

// However the result window is left, the won level is no longer offered to continue: a
// replay would credit its stars again.
TEST_F(StatisticsWithSave, EveryWayOutDeletesTheWonLevelsSave)
{
    ASSERT_NE(window, nullptr);
    enum class Way { Ok, Link, FinalClip };
    for (Way way : { Way::Ok, Way::Link, Way::FinalClip }) {
        SCOPED_TRACE(int(way));
        // Each way out needs its own setup: a completion to show the link, and a last clip below 5
        // together with level 67 for the final clip. The other two keep 5 and leave for the map.
        world.main->mAchievements->mCompletedSinceReset = way == Way::Link ? 1 : 0;
        world.profile.mLastClip = way == Way::FinalClip ? 2 : 5;
        world.profile.mClipFlags = 0x3f;
        Win(1, 60.0f);
        if (way == Way::FinalClip)
            world.game->GetLevel()->mTaskInfo->mLevelNumber = 67;
        const std::uint32_t reached = world.main->mAchievements->Find(6)->mProgress;
        // Written after the window has opened, so that its disappearance can only come from the
        // way out.
        const std::string path = WriteLevelSave();
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(Ok()) << "the first OK shows all";
        const int saves = Profile::sSaveAllCalls.load();
        EXPECT_FALSE(way == Way::Link ? ClickLink() : Ok());
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(Profile::sSaveAllCalls.load(), saves + 1);
        if (way == Way::FinalClip) {
            // The last clip was 2, so bit 2 goes and 0x3f becomes 0x3b; the other flags stay.
            EXPECT_EQ(world.profile.mClipFlags, 0x3f & ~(1 << 2)) << "the last clip's flag is cleared";
            EXPECT_EQ(world.main->mAchievements->Find(6)->mProgress, reached + 1);
            EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
        } else {
            EXPECT_EQ(world.profile.mSelectedLevel, 0);
            EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
        }
        // Closes whatever is open, which after the link is the achievements window, so the next
        // round opens the result window anew.
        windows->SetCurrent(GMT_NONE);
    }
}

} // namespace
