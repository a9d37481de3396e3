// The main menu's behaviour without its pictures: the wind wheel's spin and return to rest,
// the blink, the gust over the branch, the buttons, the sparkle's timing, the player name form
// on a first run and achievement 12 when every level is gold.
#include "level/LevelWorld.h"

#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Gui/GuiManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Scenes/Leaves.h"
#include "Scenes/MainMenu.h"

#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cmath>

using leveltest::LevelWorld;
using testsupport::RecordingMakers;

namespace {

// The profile flag is global: it is set here so that an update doesn't ask for a player name, and
// cleared in the destructor so that it doesn't leak into other tests.
struct MainMenuTest : ::testing::Test {
    MainMenuTest() : world(false, RecordingMakers({ GMT_ABOUT, GMT_ACHIEVEMENTS, GMT_PLAYER_SELECT, GMT_TYPE_NAME, GMT_EXIT }, journal))
    {
        MainMenu::ResetStatics();
        gProfileLoaded.store(1);
    }
    ~MainMenuTest() override { gProfileLoaded.store(0); }
    // Sends a click by name alone, without the menu's real button. The element lives on the stack,
    // so the message is removed before it goes out of scope. An update of 0 s handles the click
    // without moving any timer.
    bool Click(const char* name)
    {
        Ravelin::GuiElement button;
        button.mName = name;
        gui.SetMessages(&button);
        const bool result = menu.Update(0);
        gui.RemoveMessage();
        return result;
    }
    std::uint8_t Window() { return world.main->GetGameGuiManager()->GetCurrentId(); }
    void Mouse(float x, float y) { world.input->mMousePos = Ravelin::Vector2(x, y); }

    // Declared before the world because members are built in this order and the world's window
    // makers are given the journal.
    std::vector<std::string> journal;
    LevelWorld world;
    Ravelin::GuiManager gui;
    MainMenu menu;
};

TEST(MainMenuMill, ReturnsToRestWithoutOvershootingFromAnySpeed)
{
    // From 2.4 rad/s the first step is 0.1 e^2 per second.
    EXPECT_NEAR((2.4f - MainMenu::MillReturn(2.4f, 0.01f)) / 0.01f, 0.1f * std::exp(2.0f), 0.01f);
    // The starts lie on both sides of the rest speed 0.4, and on it. At 8.4 the rate is 0.1 e^8 =
    // 298 per second, so a 0.1 s step would move 29.8 where only 8 are left and must stop at rest.
    // At 100 the exponential is beyond the range of a float, hence the check for a finite speed.
    struct Case {
        float speed, dt;
    } cases[] = { { 2.4f, 1.0f / 60 }, { -3, 1.0f / 60 }, { 8.4f, 0.1f }, { -7.6f, 0.1f }, { 100, 0.5f }, { 0.4f, 0.1f } };
    for (const Case& c : cases) {
        float speed = c.speed;
        float distance = std::fabs(0.4f - speed);
        // With the rate 0.1 e^d at distance d, the way to rest takes under 10 s from any start;
        // 2000 steps of 1/60 s give 33 s.
        for (int i = 0; i < 2000; ++i) {
            speed = MainMenu::MillReturn(speed, c.dt);
            ASSERT_TRUE(std::isfinite(speed)) << c.speed;
            const float now = std::fabs(0.4f - speed);
            ASSERT_LE(now, distance + 1e-6f) << c.speed << ": never further from rest";
            distance = now;
        }
        EXPECT_NEAR(speed, 0.4f, 1e-4f) << c.speed;
    }
}

TEST(MainMenuMill, CirclingOneWaySpeedsUpTheOtherSlows)
{
    const Ravelin::Vector2 centre(100, 100);
    // Clockwise on screen (y down): down on the right, left at the bottom, up on the left, right at the top.
    struct Case {
        Ravelin::Vector2 prev, cur;
    } clockwise[] = { { { 120, 90 }, { 120, 110 } }, { { 110, 120 }, { 90, 120 } }, { { 80, 110 }, { 80, 90 } },
        { { 90, 80 }, { 110, 80 } } };
    // MillPush takes the current position first and the previous one second, so swapping them
    // walks the same path backwards and must turn the sign.
    for (const Case& c : clockwise) {
        EXPECT_LT(MainMenu::MillPush(c.cur, c.prev, centre, 0.1f), 0);
        EXPECT_GT(MainMenu::MillPush(c.prev, c.cur, centre, 0.1f), 0);
    }
    EXPECT_FLOAT_EQ(MainMenu::MillPush({ 100, 100 }, { 90, 90 }, centre, 0.1f), 0) << "exactly on the centre";
}

TEST(MainMenuBlink, FramesOverTheClockAndTheEightBitWrap)
{
    // The results agree with a count of tenths in an 8-bit value, taken modulo 43, where 40, 41
    // and 42 give frames 1, 2 and 1. At 8.35 s, 83 mod 43 = 40 gives frame 1. At 25.65 s the count
    // 256 wraps to 0 and gives frame 0; unwrapped, 256 mod 43 = 41 would give 2.
    struct Case {
        float t;
        std::uint16_t frame;
    } cases[] = { { 0, 0 }, { 3.95f, 0 }, { 4.05f, 1 }, { 4.15f, 2 }, { 4.25f, 1 }, { 4.35f, 0 }, { 8.35f, 1 },
        { 25.45f, 0 }, { 25.55f, 1 }, { 25.65f, 0 }, { 25.6f + 4.15f, 2 } };
    for (const Case& c : cases)
        EXPECT_EQ(MainMenu::BlinkFrame(c.t), c.frame) << c.t;
}

TEST_F(MainMenuTest, MovesOverTheBranchGustIt)
{
    // Both moves go 8 to the right and 6 down or up, with the current position passed first. Only
    // the upward one is a gust.
    EXPECT_EQ(MainMenu::GustStrength({ 958, 556 }, { 950, 550 }), 0);
    EXPECT_EQ(MainMenu::GustStrength({ 958, 544 }, { 950, 550 }), 4);
    menu.mBranch = new Leaves();
    // The first update just gives the menu a previous position to measure from. Updates of 0 s
    // keep the target wind from decaying between the moves.
    Mouse(950, 550);
    menu.Update(0);
    Mouse(958, 556);
    menu.Update(0);
    EXPECT_FLOAT_EQ(menu.mBranch->mTargetWind, 0.05f) << "n = 0";
    Mouse(966, 550);
    menu.Update(0);
    EXPECT_FLOAT_EQ(menu.mBranch->mTargetWind, 0.25f) << "0.05 + 0.4, capped";
    // Outside the corner, or with a window open: no gust.
    menu.mBranch->mTargetWind = 0.05f;
    // The target was put back to 0.05 because at the cap of 0.25 a further gust wouldn't show. The
    // moves below go right and up or level, so the direction of the first isn't what stops it.
    Mouse(890, 550);
    menu.Update(0);
    Mouse(900, 540);
    menu.Update(0);
    EXPECT_FLOAT_EQ(menu.mBranch->mTargetWind, 0.05f);
    world.main->GetGameGuiManager()->SetCurrent(GMT_ABOUT);
    Mouse(920, 540);
    menu.Update(0);
    EXPECT_FLOAT_EQ(menu.mBranch->mTargetWind, 0.05f);
}

TEST_F(MainMenuTest, ButtonsOpenTheirWindowsOnlyWhileNoneIsOpen)
{
    EXPECT_TRUE(Click("MAINMENU_ACHIEVEMENTS"));
    EXPECT_EQ(Window(), GMT_ACHIEVEMENTS);
    // The click still returns true while a window is open; only its action is held back. The same
    // goes for the play button, which leaves the screen as it is.
    EXPECT_TRUE(Click("MAINMENU_ABOUT"));
    EXPECT_EQ(Window(), GMT_ACHIEVEMENTS) << "a window is open";
    EXPECT_TRUE(Click("MAINMENU_PLAY"));
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAINMENU);
    world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
    EXPECT_TRUE(Click("MAINMENU_ABOUT"));
    EXPECT_EQ(Window(), GMT_ABOUT);
}

TEST_F(MainMenuTest, WithoutAPlayerListTheNameFormIsAsked)
{
    // Undoes the fixture's setting, so a single update opens the form.
    gProfileLoaded.store(0);
    menu.Update(0);
    EXPECT_EQ(Window(), GMT_TYPE_NAME);
}

TEST_F(MainMenuTest, SparkleFirstAtFiveSecondsThenFiveToFourteenAfterEachPlay)
{
    menu.mPlaySparkle = world.particles->CreateParticleSystem("demo_burst.particle", "demo_burst");
    ASSERT_NE(menu.mPlaySparkle, nullptr);
    ASSERT_GT(menu.mPlaySparkle->GetEmitterCount(), 0u);
    // Stopped and not looping, so the effect becomes active only when the menu plays it.
    for (Ravelin::BaseParticleSystem* e : menu.mPlaySparkle->mEmitters) {
        e->mActive = 0;
        e->mLoop = 0;
    }
    float t = 0;
    // Summed steps of 0.05 can land just under or over 5, so the check allows a frame either way.
    // The loop stops on the frame that starts the effect, which is why the sparkle's clock still
    // reads 0 afterwards.
    while (!menu.mPlaySparkle->IsActive() && t < 20) {
        menu.Update(0.05f);
        t += 0.05f;
    }
    EXPECT_NEAR(t, 5.05f, 0.06f);
    EXPECT_GE(menu.mSparkleDelay, 5);
    EXPECT_LE(menu.mSparkleDelay, 14);
    EXPECT_EQ(menu.mSparkleTime, 0);
}

TEST_F(MainMenuTest, InitAddsToAchievementTwelveWhileEveryLevelIsGold)
{
    AchievementSystem& achievements = *AchievementSystem::getSingletonPtr();
    GameInfo& info = *GameInfo::getSingletonPtr();
    AchievementData goal;
    // A maximum of 5 leaves room for the step that the second Init adds.
    goal.mMaxProgress = 5;
    achievements.AddDefinition(12, goal);
    AchievementData* twelve = achievements.Find(12);
    ASSERT_NE(twelve, nullptr);
    const std::uint32_t before = twelve->mProgress;
    menu.Init();
    EXPECT_EQ(twelve->mProgress, before) << "not every level gold";
    // Each entry must be gold, so the loop runs over the whole list of levels.
    for (std::size_t i = 0; i < info.mLevelPass.size(); ++i)
        info.SetLevelPass(LEVEL_PASS_GOLD, int(i));
    menu.Init();
    EXPECT_EQ(twelve->mProgress, before + 1);
}

} // namespace
