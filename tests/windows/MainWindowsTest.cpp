// The window manager inside Main: built and deleted with it, initialised before the screens,
// updated and drawn after the current screen, and the pause on focus loss.
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"

#include "App/TimerManager.h"

#include "gamecore/GameTestSupport.h"
#include "headless/Headless.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::JournalLines;
using testsupport::RecordingMakers;
using testsupport::RecordingWindow;

namespace {

// Screens are recording windows too, numbered 100 to 103 in screen order.
struct MainFixture : ::testing::Test {
    // Builds a Main with windows 3, 4 and 7 and four screens, all writing to one journal, so that
    // the order between windows and screens can be checked.
    void SetUp() override
    {
        backend.Install();
        timer = std::make_unique<Ravelin::TimerManager>();
        SetInputLocks(0);
        main = std::make_unique<Main>(RecordingMakers({ 3, 4, 7 }, journal));
        for (int i = 0; i < 4; ++i) {
            auto* screen = new RecordingWindow(std::uint8_t(100 + i), journal);
            screens.push_back(screen);
            // Main deletes the screens it is given; the screens vector only borrows them for the
            // tests to adjust.
            main->Add(kNames[i], screen, true);
        }
        // Drops the lines written while building, so each test starts from an empty journal.
        journal.clear();
    }
    void TearDown() override
    {
        // Main goes first, while the timer and the backend it was built under still exist. If a
        // test has reset it already, this does nothing.
        main.reset();
        timer->RestoreAffinity();
        timer.reset();
        SetInputLocks(0);
        backend.Uninstall();
    }
    // Gives null for an id that was not built, so use only 3, 4 or 7 here.
    RecordingWindow* Window(std::uint8_t id) { return static_cast<RecordingWindow*>(main->GetGameGuiManager()->Get(id)); }

    // Position i must match the screen constant with value i, since tests index screens with
    // SCREEN_MAP and expect 100 + i in the journal.
    static constexpr const char* kNames[4] = { "Game", "Map", "MainMenu", "ScriptMoview" };
    gamecore_test::LogCapture log;
    headless::Backend backend;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    std::vector<RecordingWindow*> screens;
};

using MainWindows = MainFixture;

} // namespace

TEST_F(MainWindows, MainOwnsTheManagerAndDeletesItsWindowsBeforeTheScreens)
{
    GameGuiManager* windows = main->GetGameGuiManager();
    ASSERT_NE(windows, nullptr);
    EXPECT_NE(windows->Get(3), nullptr);
    EXPECT_EQ(windows->Get(5), nullptr);
    main.reset();
    const std::vector<std::string> destroyed = JournalLines(journal, "Destroy ");
    // The windows go by ascending id. The screens go in the alphabetical order of their names,
    // where MainMenu (102) precedes Map (101), and not in the order they were added.
    EXPECT_EQ(destroyed, (std::vector<std::string> { "Destroy 3", "Destroy 4", "Destroy 7", "Destroy 100", "Destroy 102",
                             "Destroy 101", "Destroy 103" }));
}

TEST_F(MainWindows, InitAllInitialisesTheWindowsFirst)
{
    main->InitAll();
    // Each window is initialised and disabled before the first screen is touched; unlike deletion,
    // the screens run here in index order.
    EXPECT_EQ(journal, (std::vector<std::string> { "Init 3", "SetEnabled 3 0", "Init 4", "SetEnabled 4 0", "Init 7",
                           "SetEnabled 7 0", "Init 100", "Init 101", "Init 102", "Init 103" }));
}

TEST_F(MainWindows, TheOpenWindowIsUpdatedAndDrawnAfterTheScreen)
{
    main->SetCurrent(SCREEN_MAINMENU);
    main->GetGameGuiManager()->SetCurrent(4);
    backend.Clock().Advance(0.125);
    timer->Update();
    journal.clear();
    EXPECT_TRUE(main->UpdateList(0.0f));
    // The screen receives the argument, 0, while window 4 receives the timer's 0.125. Both updates
    // are finished before anything is drawn.
    main->DrawList();
    // The reward window is asked within the manager's update, after the screen.
    EXPECT_EQ(journal, (std::vector<std::string> { "Update 102 0", "ShowPending 7", "Update 4 0.125", "Draw 102", "Draw 4" }));
}

TEST_F(MainWindows, EitherFalseResultIsFalseAndTheWindowsRunAfterAFalseScreen)
{
    struct Case {
        bool screen, window, expected;
    };
    // The result is the logical and of the two, but without a short cut: the window is updated
    // once even after the screen has returned false.
    const Case cases[] = { { true, true, true }, { false, true, false }, { true, false, false }, { false, false, false } };
    main->SetCurrent(SCREEN_MAP);
    main->GetGameGuiManager()->SetCurrent(3);
    for (const Case& c : cases) {
        screens[SCREEN_MAP]->mUpdateResult = c.screen;
        Window(3)->mUpdateResult = c.window;
        journal.clear();
        EXPECT_EQ(main->UpdateList(0.0f), c.expected) << c.screen << c.window;
        EXPECT_EQ(JournalLines(journal, "Update 3").size(), 1u) << c.screen << c.window;
    }
}

TEST_F(MainWindows, AFalseWindowRepeatsTheFrameOnlyAfterAScreenSwitch)
{
    main->SetCurrent(SCREEN_MAINMENU);
    main->GetGameGuiManager()->SetCurrent(4);
    Window(4)->mUpdateResult = false;
    journal.clear();
    // The window's false does not come out of UpdateMainFrame, and with the screen unchanged it
    // causes no second pass either.
    EXPECT_TRUE(UpdateMainFrame(*main, 0.0f));
    EXPECT_EQ(JournalLines(journal, "Update 4").size(), 1u) << "no switch: no second pass";

    // A window that switches screens (as the question windows will) gets the repeat.
    int passes = 0;
    // Switches on the first pass only, so the second pass ends with the screen unchanged and the
    // repeating stops.
    Window(4)->mOnUpdate = [&] {
        if (passes++ == 0)
            main->SetCurrent(SCREEN_MAP);
    };
    journal.clear();
    EXPECT_TRUE(UpdateMainFrame(*main, 0.0f));
    // The first pass updates screen 102 and window 4, which switches to the map and returns false;
    // the second updates screen 101 and window 4 again. That makes two updates for the window and
    // one for the map.
    EXPECT_EQ(JournalLines(journal, "Update 4").size(), 2u);
    EXPECT_EQ(JournalLines(journal, "Update 101").size(), 1u) << "the new screen ran in the same frame";
}

TEST_F(MainWindows, FocusLossPausesOnlyALevelWithNoWindowOpen)
{
    struct Case {
        const char* name;
        std::uint16_t screen;
        std::uint8_t openWindow; // 16: none
        bool active;
        std::uint8_t expectedWindow;
    };
    // The pause menu opens only when three things hold together: the level is the current screen,
    // no window is open and the focus is lost. Each later row breaks at least one of them.
    const Case cases[] = {
        { "level, no window, focus lost", SCREEN_GAME, GMT_NONE, false, GMT_GAME_MENU },
        { "level, focus kept", SCREEN_GAME, GMT_NONE, true, GMT_NONE },
        { "level, a window open", SCREEN_GAME, 4, false, 4 },
        { "main menu", SCREEN_MAINMENU, GMT_NONE, false, GMT_NONE },
        { "map", SCREEN_MAP, GMT_NONE, false, GMT_NONE },
        { "clip", SCREEN_SCRIPTMOVIEW, GMT_NONE, false, GMT_NONE },
    };
    for (const Case& c : cases) {
        main->SetCurrent(c.screen);
        GameGuiManager* windows = main->GetGameGuiManager();
        windows->SetCurrent(c.openWindow);
        journal.clear();
        PauseOnFocusLoss(*main, c.active);
        EXPECT_EQ(windows->GetCurrentId(), c.expectedWindow) << c.name;
        // Where the window should stay as it was, the id alone is not enough: closing and
        // reopening it would show up here as SetEnabled lines.
        if (c.expectedWindow == c.openWindow) {
            EXPECT_TRUE(JournalLines(journal, "SetEnabled").empty()) << c.name;
        }
        // Every case starts from no window.
        windows->SetCurrent(GMT_NONE);
    }
    // The pause menu holds the locks like any window.
    main->SetCurrent(SCREEN_GAME);
    PauseOnFocusLoss(*main, false);
    EXPECT_EQ(gInputLockAll, 1);
}

TEST_F(MainWindows, FocusLossWithoutAPauseMenuOpensNothing)
{
    // This deletes the screens from SetUp too, so the pointers in screens must not be used from
    // here on.
    main.reset();
    main = std::make_unique<Main>(RecordingMakers({ 4 }, journal));
    main->Add("Game", new RecordingWindow(100, journal), true);
    main->SetCurrent(SCREEN_GAME);
    PauseOnFocusLoss(*main, false);
    // The request for the missing menu ends as no window, and so the locks stay clear and input is
    // not blocked with nothing to close.
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(gInputLockAll, 0);
}
