// A sliding game window driven through the window manager frame by frame, as the game drives it:
// opened by a request, closed by a real click on Cancel once its panel has slid out, moved by the
// frame clock while the level's step is zero. The exit question serves as the window.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "GUI/ExitGui.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/SlideGuiContainer.h"
#include "Main/StartupGlobals.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "support/RecordingWindow.h"

#include <cstdlib>

using guitest::Harness;
using Ravelin::Vector2;

namespace {

int Playing(Ravelin::Sound* sound)
{
    int n = 0;
    for (int i = 0; i < sound->GetChannelCount(); ++i)
        if (sound->GetBuffer(i) && sound->GetBuffer(i)->IsPlaying())
            ++n;
    return n;
}

// The GUI harness over the game's data, the sound lists on the headless mixer, a timer on the
// virtual clock, and a manager holding the game's window set plus a recording window 3.
struct FrameLoopFixture : ::testing::Test {
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        if (build == nullptr)
            build = "..";
        if (source == nullptr)
            GTEST_SKIP() << "run through CTest to find the demo data";
        h = std::make_unique<Harness>();
        h->files->AddPath(std::string(source) + "/media");
        h->files->AddPath(std::string(build) + "/media");
        h->locale->Load("strings.xml");
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        sounds->LoadScript("audiolist1", "audiolist1.audio");
        timer = std::make_unique<Ravelin::TimerManager>();
        timer->Restart();
        SetInputLocks(0);

        GameWindowMakers makers = GameWindowSet();
        makers[3] = [this](GameGuiManager&) -> Blank* { return new testsupport::RecordingWindow(3, journal); };
        gQuitGame.store(0);
        manager = std::make_unique<GameGuiManager>(makers);
        window = dynamic_cast<ExitGui*>(manager->Get(GMT_EXIT));
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        SetInputLocks(0);
        gQuitGame.store(0);
        manager.reset();
        if (timer)
            timer->RestoreAffinity();
        timer.reset();
        sounds.reset();
        h.reset();
    }

    // One frame as the application runs it: the clock, the GUI's input, the game's update (here
    // only the windows), the GUI's update, the click dropped.
    void Frame(float x = 0, float y = 0, bool held = false)
    {
        h->backend.Clock().Advance(1.0 / 60.0);
        timer->Update();
        h->Mouse(x, y, held);
        h->gui->ProcessInput();
        manager->Update(0.0f); // the level's step; the windows must not use it
        h->gui->Update();
        h->gui->RemoveMessage();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A press and a release over the point.
    void Click(float x, float y)
    {
        Frame(x, y, true);
        Frame(x, y, false);
    }
    // Cancel's centre wherever the panel is now (the button sits at (304, 136), 128 x 40).
    Vector2 CancelCentre() const
    {
        return Vector2(window->mContainer->mAbsPos.x + 304 + 64, window->mContainer->mAbsPos.y + 136 + 20);
    }
    Ravelin::Sound* Sound(const char* name) { return sounds->Get(name); }

    std::unique_ptr<Harness> h;
    std::unique_ptr<platform::NullAudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::vector<std::string> journal;
    std::unique_ptr<GameGuiManager> manager;
    ExitGui* window = nullptr;
};

using WindowFrameLoop = FrameLoopFixture;

} // namespace

TEST_F(WindowFrameLoop, LoadsItsPanelDisabledAndInitClosesNothing)
{
    manager->Load();
    SlideGuiContainer* panel = window->mContainer;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(h->gui->GetElement("ExitGui"), panel) << "a top-level container";
    EXPECT_EQ(panel->mType, "main");
    EXPECT_TRUE(panel->mDisabled);
    EXPECT_EQ(panel->mHomePos, Vector2(288, 284));
    ASSERT_NE(panel->GetElement("EXIT_GAME_CANCEL"), nullptr);

    manager->Init();
    EXPECT_FALSE(window->IsEnabled());
    EXPECT_TRUE(panel->mDisabled);
    EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
    // Init's zero step asked for nothing: the first request still takes effect.
    journal.clear();
    manager->SetCurrent(GMT_NONE);
    EXPECT_EQ(testsupport::JournalLines(journal, "SetEnabled 3 0").size(), 1u);
}

TEST_F(WindowFrameLoop, OpensSlidesInAndClosesAfterCancel)
{
    manager->Load();
    manager->Init();
    manager->SetCurrent(GMT_NONE);
    SlideGuiContainer* panel = window->mContainer;

    manager->SetCurrent(GMT_EXIT);
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_FALSE(panel->mDisabled);
    EXPECT_TRUE(window->mVisible);
    EXPECT_EQ(panel->GetSlidePosition(), Vector2(188, 234));
    EXPECT_EQ(Playing(Sound("show_window")), 1);
    EXPECT_EQ(gInputLockAll, 1);
    EXPECT_EQ(gInputLockClick, 1);
    EXPECT_EQ(gInputLockLevel, 1);

    Frames(30); // half a second: at home and opaque
    EXPECT_EQ(panel->GetSlidePosition(), Vector2(288, 284));
    EXPECT_EQ(panel->GetOpacity(), 1.0f);

    const Vector2 cancel = CancelCentre();
    Click(cancel.x, cancel.y);
    EXPECT_EQ(panel->GetState(), SlideGuiContainer::STATE_HIDING);
    EXPECT_EQ(Playing(Sound("click_button")), 1);
    EXPECT_EQ(Playing(Sound("hide_window")), 1);
    EXPECT_EQ(manager->GetCurrentId(), GMT_EXIT) << "the window stays open while it slides out";
    EXPECT_EQ(gInputLockAll, 1);

    // A second click during the slide-out chooses nothing.
    const Vector2 moved = CancelCentre();
    Frame(moved.x, moved.y, true);
    Frame(moved.x, moved.y, false);
    EXPECT_EQ(Playing(Sound("click_button")), 1);
    EXPECT_EQ(Playing(Sound("hide_window")), 1);

    Frames(12); // 0.2 s of fading out in all
    EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(manager->GetCurrentWindow(), nullptr);
    EXPECT_FALSE(window->IsEnabled());
    EXPECT_TRUE(panel->mDisabled);
    EXPECT_FALSE(window->mVisible);
    EXPECT_EQ(gInputLockAll, 0);
    EXPECT_EQ(gInputLockClick, 0);
    EXPECT_EQ(gInputLockLevel, 0);

    // It opens again from the start.
    manager->SetCurrent(GMT_EXIT);
    EXPECT_EQ(panel->GetSlidePosition(), Vector2(188, 234));
    EXPECT_EQ(panel->GetState(), SlideGuiContainer::STATE_SHOWING);
    Frames(30);
    const Vector2 again = CancelCentre();
    Click(again.x, again.y);
    EXPECT_EQ(panel->GetState(), SlideGuiContainer::STATE_HIDING) << "Cancel works on the next opening";
}

TEST_F(WindowFrameLoop, OtherClicksAreIgnored)
{
    manager->Load();
    manager->Init();
    manager->SetCurrent(GMT_EXIT);
    Frames(30);
    // Clicking the question's text, or outside the panel, chooses nothing.
    SlideGuiContainer* panel = window->mContainer;
    Click(panel->mAbsPos.x, panel->mAbsPos.y + 24);
    Click(10, 10);
    Frames(30);
    EXPECT_EQ(panel->GetState(), SlideGuiContainer::STATE_SHOWING);
    EXPECT_EQ(manager->GetCurrentId(), GMT_EXIT);
}

TEST_F(WindowFrameLoop, DrawsTheDimmedScreenAndPanelOnlyWhileOpen)
{
    manager->Load();
    manager->Init();
    manager->SetCurrent(GMT_EXIT);
    Frames(30);
    h->Begin();
    manager->Draw();
    h->End();
    const auto open = h->Boxes();
    ASSERT_GT(open.size(), 2u);
    EXPECT_EQ(open[0].w, 1024.0f);
    EXPECT_EQ(open[0].h, 768.0f);
    EXPECT_EQ(h->Quads()[0][0].colour, 0x66000000u);
    EXPECT_EQ(open[1].x, 288.0f) << "the frame's top-left corner";
    EXPECT_EQ(open[1].y, 284.0f);

    const Vector2 cancel = CancelCentre();
    Click(cancel.x, cancel.y);
    Frames(15);
    h->Begin();
    manager->Draw();
    h->End();
    EXPECT_TRUE(h->Boxes().empty());
}

TEST_F(WindowFrameLoop, MovesWithTheFrameTimeWhileTheLevelStepIsZero)
{
    manager->Load();
    manager->Init();
    manager->SetCurrent(GMT_EXIT);
    Frame();
    EXPECT_NE(window->mContainer->GetSlidePosition(), Vector2(188, 234));
    EXPECT_GT(window->mContainer->GetOpacity(), 0.0f);
}
