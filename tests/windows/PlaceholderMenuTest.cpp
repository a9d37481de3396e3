// The placeholder menu's stand-ins for the lock readers: the clock stops while everything is
// locked, the counter ignores locked clicks, and the about button opens window 4 only while no
// window is open.
#include "gui/GuiHarness.h"

#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/PlaceholderMenu.h"
#include "Main/Main.h"

#include "support/RecordingWindow.h"

#include <cstdlib>

using guitest::Harness;
using testsupport::RecordingMakers;

namespace {

// Puts a real PlaceholderMenu on a Main whose windows 3 and 4 come from RecordingMakers, so the
// about button can open a window without the real one being built.
struct PlaceholderMenuTest : ::testing::Test {
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        // The build folder has a fallback but the source folder has none, so only a missing source
        // skips the test.
        if (build == nullptr)
            build = "..";
        if (source == nullptr)
            GTEST_SKIP() << "run through CTest to find the demo data";
        h = std::make_unique<Harness>();
        // Both media folders are added before strings.xml is loaded, as it is asked for by bare
        // name.
        h->files->AddPath(std::string(source) + "/media");
        h->files->AddPath(std::string(build) + "/media");
        h->locale->Load("strings.xml");
        SetInputLocks(0);
        main = std::make_unique<Main>(RecordingMakers({ 3, 4 }, journal));
        menu = new PlaceholderMenu();
        main->Add("MainMenu", menu, true);
        menu->Load();
        menu->SetEnabled(true);
        ASSERT_NE(menu->mControls, nullptr);
    }
    void TearDown() override
    {
        SetInputLocks(0);
        // Takes the menu with it, and goes before the harness whose gui and files they use.
        main.reset();
        h.reset();
    }
    // One update of the menu with `name` as the front message.
    void UpdateWithClick(const char* name, float dt = 0)
    {
        // An element that isn't found gives a null message, which is the same as no click.
        h->gui->SetMessages(menu->mControls->GetElement(name));
        menu->Update(dt);
        h->gui->RemoveMessage();
    }
    GameGuiManager& Windows() { return *main->GetGameGuiManager(); }

    std::unique_ptr<Harness> h;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    PlaceholderMenu* menu = nullptr; // owned by main
};

} // namespace

TEST_F(PlaceholderMenuTest, TheClockRunsOnlyWhileNothingIsLocked)
{
    menu->Update(0.5f);
    EXPECT_FLOAT_EQ(menu->GetClock(), 0.5f);
    SetInputLocks(1);
    menu->Update(0.5f);
    EXPECT_FLOAT_EQ(menu->GetClock(), 0.5f);
    SetInputLocks(0);
    // 0.5 + 0.25 makes 0.75: the half second spent locked is dropped. Made up later, it would give
    // 1.25.
    menu->Update(0.25f);
    EXPECT_FLOAT_EQ(menu->GetClock(), 0.75f);
}

TEST_F(PlaceholderMenuTest, TheCounterIgnoresLockedClicks)
{
    // Without this check a missing button would make the locked click look correctly ignored.
    ASSERT_NE(menu->mControls->GetElement("MAINMENU_COUNTER"), nullptr);
    UpdateWithClick("MAINMENU_COUNTER");
    EXPECT_EQ(menu->GetCount(), 1);
    SetInputLocks(1);
    UpdateWithClick("MAINMENU_COUNTER");
    EXPECT_EQ(menu->GetCount(), 1);
    SetInputLocks(0);
    // Gives 2 and not 3, so the locked click was discarded and not kept for later.
    UpdateWithClick("MAINMENU_COUNTER");
    EXPECT_EQ(menu->GetCount(), 2);
}

TEST_F(PlaceholderMenuTest, AboutOpensWindowFourOnlyWhileNoWindowIsOpen)
{
    ASSERT_NE(menu->mControls->GetElement("MAINMENU_ABOUT"), nullptr);
    Windows().SetCurrent(GMT_GAME_MENU);
    UpdateWithClick("MAINMENU_ABOUT");
    EXPECT_EQ(Windows().GetCurrentId(), GMT_GAME_MENU) << "another window is open";

    Windows().SetCurrent(GMT_NONE);
    UpdateWithClick("MAINMENU_ABOUT");
    EXPECT_EQ(Windows().GetCurrentId(), GMT_ABOUT);
    // Opening the window takes the input lock, which is what stops the menu behind it.
    EXPECT_EQ(gInputLockAll, 1);
    // Neither about click may reach the counter.
    EXPECT_EQ(menu->GetCount(), 0);
}
