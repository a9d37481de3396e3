// Main: screen switches, the frame's repeated update, bad indices, the cache list.
#include "Main/Loading.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "App/TimerManager.h"
#include "Render/SpriteManager.h"
#include "gamecore/GameTestSupport.h"
#include "headless/Headless.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that writes what is done to it into a shared record.
class RecordingScreen : public Blank {
public:
    // Keeps a reference, not a copy: screens built on the same vector append to one list, so a
    // test can check the order of calls across screens. The vector must outlive them.
    RecordingScreen(std::string name, std::vector<std::string>& record) : mName(std::move(name)), mRecord(record) {}
    void Load() override { mRecord.push_back("load " + mName); }
    void Init() override { mRecord.push_back("init " + mName); }
    bool Update(Ravelin::Real) override
    {
        mRecord.push_back("update " + mName);
        // Without a callback the update reports true; with one, the callback's result is returned,
        // and it may switch screens in the middle of the update.
        if (onUpdate)
            return onUpdate();
        return true;
    }
    void Draw() override { mRecord.push_back("draw " + mName); }
    void SetEnabled(bool enabled) override
    {
        mRecord.push_back(std::string(enabled ? "on " : "off ") + mName);
        Blank::SetEnabled(enabled);
    }
    std::function<bool()> onUpdate;

private:
    std::string mName;
    std::vector<std::string>& mRecord;
};

class MainTest : public ::testing::Test {
protected:
    // The names are added in the order of the SCREEN_ indices, so screens[SCREEN_MAP] is the
    // screen that SetCurrent(SCREEN_MAP) selects. The raw pointers are kept only so that tests can
    // set onUpdate; the fixture never deletes them.
    void SetUp() override
    {
        backend.Install();
        timer = std::make_unique<Ravelin::TimerManager>();
        main = std::make_unique<Main>();
        for (const char* name : { "Game", "Map", "MainMenu", "ScriptMoview" }) {
            auto* screen = new RecordingScreen(name, record);
            screens.push_back(screen);
            main->Add(name, screen, true);
        }
        // The flag is global and outlives a test, so it is cleared both here and in TearDown.
        gQuitGame.store(0);
    }
    void TearDown() override
    {
        main.reset();
        timer.reset();
        gQuitGame.store(0);
    }

    gamecore_test::LogCapture log;
    headless::Backend backend;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Main> main;
    std::vector<RecordingScreen*> screens;
    std::vector<std::string> record;
};

} // namespace

TEST_F(MainTest, SetCurrentDisablesInitialisesEnablesAndRestartsTheTimer)
{
    // Brings the total time above zero first, otherwise the zero expected after the switch would
    // prove nothing.
    backend.Clock().Advance(0.5);
    timer->Update();
    ASSERT_GT(timer->mTotalTime, 0.0f);
    main->SetCurrent(SCREEN_MAINMENU);
    // Game is switched off although no test code selected it: it is the current screen from the
    // start.
    EXPECT_EQ(record, (std::vector<std::string> { "off Game", "init MainMenu", "on MainMenu" }));
    EXPECT_EQ(main->GetCurrent(), SCREEN_MAINMENU);
    EXPECT_TRUE(log.Contains("SetCurrent 2"));
    EXPECT_FLOAT_EQ(timer->mTotalTime, 0.0f);
    EXPECT_FLOAT_EQ(timer->mDeltaTime, 0.0f);
    backend.Clock().Advance(0.25);
    timer->Update();
    EXPECT_NEAR(timer->mDeltaTime, 0.25f, 1e-4f) << "the step after a switch starts at the switch";
}

TEST_F(MainTest, UpdateAndDrawOnlyTheCurrentScreen)
{
    main->SetCurrent(SCREEN_MAP);
    // Drops the entries made by SetCurrent itself.
    record.clear();
    EXPECT_TRUE(main->UpdateList(0.1f));
    main->DrawList();
    main->InitAll();
    EXPECT_EQ(record, (std::vector<std::string> { "update Map", "draw Map", "init Game", "init Map", "init MainMenu",
                                                  "init ScriptMoview" }));
}

TEST_F(MainTest, BadIndicesAreReported)
{
    testsupport::AssertCatcher catcher;
    // Four screens were added, so the valid indices are 0 to 3 and 4 is the first bad one.
    EXPECT_ASSERT_MESSAGE(main->SetCurrent(4), "Main::SetCurrent");
    // Written directly, because SetCurrent reports a bad index.
    main->mCurrent = 9;
    EXPECT_ASSERT_MESSAGE(main->UpdateList(0.1f), "Main::UpdateList");
    EXPECT_ASSERT_MESSAGE(main->DrawList(), " Main::DrawList");
}

TEST_F(MainTest, FrameRepeatsTheUpdateOnlyAfterASwitch)
{
    main->SetCurrent(SCREEN_MAINMENU);
    // The menu starts the map, which carries on: the map runs in the same frame.
    screens[SCREEN_MAINMENU]->onUpdate = [this] {
        main->SetCurrent(SCREEN_MAP);
        return false;
    };
    record.clear();
    EXPECT_TRUE(UpdateMainFrame(*main, 0.1f));
    EXPECT_EQ(record, (std::vector<std::string> { "update MainMenu", "off MainMenu", "init Map", "on Map", "update Map" }));

    // False without a switch would only repeat itself: one pass.
    screens[SCREEN_MAP]->onUpdate = [] { return false; };
    record.clear();
    EXPECT_TRUE(UpdateMainFrame(*main, 0.1f));
    EXPECT_EQ(record, (std::vector<std::string> { "update Map" }));

    // Two screens handing over to each other for ever: bounded, and logged.
    screens[SCREEN_MAP]->onUpdate = [this] {
        // The menu's callback from the first part is still set and switches back to the map, so
        // each update causes another switch.
        main->SetCurrent(SCREEN_MAINMENU);
        return false;
    };
    record.clear();
    EXPECT_TRUE(UpdateMainFrame(*main, 0.1f));
    // rfind with position 0 tests for a prefix, so only updates are counted: the first pass plus
    // one repeat for each allowed switch.
    EXPECT_EQ(std::count_if(record.begin(), record.end(), [](const std::string& s) { return s.rfind("update", 0) == 0; }),
              kMaxSwitchesPerFrame + 1);
    EXPECT_TRUE(log.Contains("switched screens"));
}

TEST_F(MainTest, QuitFlagEndsTheFrameBeforeAnyUpdate)
{
    // The flag is set before the frame starts; the false result and the empty record show that no
    // screen was touched.
    gQuitGame.store(1);
    record.clear();
    EXPECT_FALSE(UpdateMainFrame(*main, 0.1f));
    EXPECT_TRUE(record.empty());
}

TEST(CacheList, StringsBecomeSpritesAndOtherValuesAreSkipped)
{
    gamecore_test::LogCapture log;
    gamecore_test::ScriptFolder folder;
    folder.Write("cachelist.lua", "List = { 'a.png', 12, 'b.png', {} }\n");
    // LoadCacheList takes no argument, yet its sprites land in this manager, so the manager has to
    // exist before the call.
    Ravelin::SpriteManager sprites;
    LoadCacheList();
    // Of the four entries, the number and the nested table are skipped, which leaves 2.
    ASSERT_EQ(sprites.GetList().size(), 2u);
    // Here List is a plain string, not a table; the count stays at 2, so nothing is added and the
    // earlier sprites remain.
    folder.Write("cachelist.lua", "List = 'a.png'\n");
    LoadCacheList();
    EXPECT_EQ(sprites.GetList().size(), 2u);
}
