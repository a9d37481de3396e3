// The exit question: OK ends the main loop through the quit flag and a close request to the
// platform window, once per opening; Cancel only closes the question.
#include "gui/GuiHarness.h"

#include "GUI/ExitGui.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/SlideGuiContainer.h"
#include "Main/StartupGlobals.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "support/RecordingWindow.h"

#include <cstdlib>

namespace {

// Puts a real ExitGui beside one recording window in a window manager. The tests open it through
// the manager, then drive its updates directly and read the outcome from gQuitGame, the input
// locks and the platform window's queue.
struct ExitGuiTest : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        // GTEST_SKIP leaves SetUp here with manager and window still null. TearDown runs all the
        // same, and its resets do nothing on null.
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        SetInputLocks(0);
        gQuitGame.store(0);
        GameWindowMakers makers = testsupport::RecordingMakers({ 3 }, journal);
        makers[GMT_EXIT] = [](GameGuiManager& m) -> Blank* { return new ExitGui(m); };
        manager = std::make_unique<GameGuiManager>(makers);
        manager->Load();
        manager->Init();
        window = dynamic_cast<ExitGui*>(manager->Get(GMT_EXIT));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(platform::Get().window, nullptr);
        CloseRequests(); // whatever the backend queued before
    }
    void TearDown() override
    {
        // The flag and the locks are globals, so a test that pressed OK would otherwise pass its 1
        // on to the next.
        gQuitGame.store(0);
        SetInputLocks(0);
        manager.reset();
        sounds.reset();
        h.reset();
    }
    void Click(const char* name)
    {
        Ravelin::GuiElement* element = window->mContainer->GetElement(name);
        ASSERT_NE(element, nullptr) << name;
        // The element is the sole message during this one update; removing it afterwards keeps the
        // updates in SlideOut from seeing the click again.
        h->gui->mMessages.clear();
        h->gui->SetMessages(element);
        window->Update(0.01f);
        h->gui->RemoveMessage();
    }
    void SlideOut()
    {
        // At most 40 steps of 0.05, two seconds in all, so a window that never closes fails the
        // caller's check instead of hanging the run.
        for (int i = 0; i < 40 && manager->GetCurrentId() == GMT_EXIT; ++i)
            window->Update(0.05f);
    }
    // Close requests waiting in the platform window's queue, taken out.
    int CloseRequests()
    {
        // Takes out messages of every type but counts 1 only for a close, so a second call sees
        // only what was queued since.
        int n = 0;
        platform::Message message;
        while (platform::Get().window->PeekMessage(message))
            n += message.type == platform::MessageType::Close;
        return n;
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::NullAudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::vector<std::string> journal;
    std::unique_ptr<GameGuiManager> manager;
    // Borrowed: the manager owns the window, so this dangles once manager is reset.
    ExitGui* window = nullptr;
};

} // namespace

TEST_F(ExitGuiTest, OkSetsTheQuitFlagAndAsksForTheCloseOnce)
{
    manager->SetCurrent(GMT_EXIT);
    window->Update(0.5f);
    Click("EXIT_GAME_OK");
    EXPECT_EQ(gQuitGame.load(), 1);
    EXPECT_TRUE(window->IsHiding());
    // A second OK during the slide-out asks nothing more.
    Click("EXIT_GAME_OK");
    // The queue was emptied in SetUp and not read since, so this 1 covers both clicks.
    EXPECT_EQ(CloseRequests(), 1);
    EXPECT_EQ(manager->GetCurrentId(), GMT_EXIT) << "the window is not torn down inside its update";
}

TEST_F(ExitGuiTest, CancelOnlyClosesTheQuestion)
{
    manager->SetCurrent(GMT_EXIT);
    window->Update(0.5f);
    Click("EXIT_GAME_CANCEL");
    Click("EXIT_GAME_OK"); // too late: the window is sliding out
    SlideOut();
    EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(gQuitGame.load(), 0);
    EXPECT_EQ(CloseRequests(), 0);
    EXPECT_EQ(gInputLockAll, 0);
}
