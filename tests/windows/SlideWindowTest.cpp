// The sliding window frame over the exit question's panel: what Init, opening, a choice and the
// end of the slide-out do, and that a window hiding takes no more messages.
#include "gui/GuiHarness.h"

#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/SlideGuiContainer.h"
#include "GUI/SlideWindow.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "support/RecordingWindow.h"

#include <cstdlib>

namespace {

// Chooses on "EXIT_GAME_OK" only and opens window 2 once slid out.
class ProbeWindow : public SlideWindow {
public:
    explicit ProbeWindow(GameGuiManager& manager) : SlideWindow(manager, "ExitGui", "exitgui.gui") {}

    std::vector<std::string> mMessages;
    int mSlidOut = 0;
    int mLoads = 0;
    // Whether the panel was still disabled when the window's own resets ran, per opening.
    std::vector<bool> mResetBeforePanel;

protected:
    void OnLoad() override { ++mLoads; }
    void OnEnable(bool on) override
    {
        if (on)
            mResetBeforePanel.push_back(mContainer->mDisabled);
    }
    void OnMessage(const std::string& name) override
    {
        mMessages.push_back(name);
        if (name == "EXIT_GAME_OK")
            Choose();
    }
    void OnSlidOut() override
    {
        ++mSlidOut;
        mManager.SetCurrent(2);
    }
};

int Playing(Ravelin::Sound* sound)
{
    int n = 0;
    for (int i = 0; sound != nullptr && i < sound->GetChannelCount(); ++i)
        if (sound->GetBuffer(i) && sound->GetBuffer(i)->IsPlaying())
            ++n;
    return n;
}

struct SlideWindowTest : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        sounds->LoadScript("audiolist1", "audiolist1.audio");
        SetInputLocks(0);
        GameWindowMakers makers = testsupport::RecordingMakers({ 2 }, journal);
        makers[4] = [](GameGuiManager& m) -> Blank* { return new ProbeWindow(m); };
        manager = std::make_unique<GameGuiManager>(makers);
        window = dynamic_cast<ProbeWindow*>(manager->Get(4));
        manager->Load();
        manager->Init();
    }
    void TearDown() override
    {
        SetInputLocks(0);
        manager.reset();
        sounds.reset();
        h.reset();
    }
    // A click on the panel's element queued as the GUI queues one, for one update.
    void Message(const char* name, float dt = 0.05f)
    {
        h->gui->mMessages.clear();
        h->gui->SetMessages(window->mContainer->GetElement(name));
        window->Update(dt);
        h->gui->RemoveMessage();
    }
    void StopAll()
    {
        for (const char* name : { "click_button", "show_window", "hide_window" })
            if (Ravelin::Sound* s = sounds->Get(name))
                s->Stop();
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::NullAudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::vector<std::string> journal;
    std::unique_ptr<GameGuiManager> manager;
    ProbeWindow* window = nullptr;
};

} // namespace

TEST_F(SlideWindowTest, LoadRegistersTheDisabledPanelAndInitFiresNothing)
{
    ASSERT_NE(window, nullptr);
    SlideGuiContainer* panel = window->mContainer;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(h->gui->GetElement("ExitGui"), panel);
    EXPECT_EQ(panel->mType, "main");
    EXPECT_TRUE(panel->mDisabled);
    EXPECT_EQ(window->mLoads, 1);
    // Init's step of 0 neither ended a slide nor read a message.
    EXPECT_EQ(window->mSlidOut, 0);
    EXPECT_TRUE(window->mMessages.empty());
    EXPECT_EQ(panel->GetState(), SlideGuiContainer::STATE_SHOWING);
    EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
    EXPECT_TRUE(testsupport::JournalLines(journal, "SetEnabled 2 1").empty());
}

TEST_F(SlideWindowTest, OpeningResetsFirstThenSlidesIn)
{
    manager->SetCurrent(4);
    ASSERT_EQ(window->mResetBeforePanel.size(), 1u);
    EXPECT_TRUE(window->mResetBeforePanel[0]) << "the window's own resets come before the panel is enabled";
    EXPECT_TRUE(window->IsEnabled());
    EXPECT_FALSE(window->mContainer->mDisabled);
    EXPECT_TRUE(window->mVisible);
    EXPECT_EQ(Playing(sounds->Get("show_window")), 1);

    manager->SetCurrent(GMT_NONE);
    EXPECT_FALSE(window->IsEnabled());
    EXPECT_TRUE(window->mContainer->mDisabled);
    EXPECT_FALSE(window->mVisible);
}

TEST_F(SlideWindowTest, TheChoiceIsCarriedOutWhenTheSlideOutHasFaded)
{
    manager->SetCurrent(4);
    for (int i = 0; i < 10; ++i)
        window->Update(0.05f);
    ASSERT_EQ(window->mContainer->GetOpacity(), 1.0f);
    StopAll();

    // An element that is no button of the window changes nothing.
    Message("EXIT_GAME_TEXT");
    EXPECT_FALSE(window->IsHiding());
    EXPECT_EQ(Playing(sounds->Get("click_button")), 0);

    Message("EXIT_GAME_OK");
    EXPECT_TRUE(window->IsHiding());
    EXPECT_EQ(Playing(sounds->Get("click_button")), 1);
    EXPECT_EQ(Playing(sounds->Get("hide_window")), 1);
    EXPECT_EQ(window->mSlidOut, 0);

    // Later clicks while it fades are not read at all.
    Message("EXIT_GAME_OK");
    Message("EXIT_GAME_TEXT");
    EXPECT_EQ(window->mMessages, (std::vector<std::string> { "EXIT_GAME_TEXT", "EXIT_GAME_OK" }));
    EXPECT_EQ(Playing(sounds->Get("click_button")), 1);
    EXPECT_EQ(Playing(sounds->Get("hide_window")), 1);

    // The window stays current and shown for as long as any opacity is left; the frame that
    // takes it to 0 carries the choice out.
    int steps = 0;
    while (window->mSlidOut == 0 && steps < 40) {
        EXPECT_GT(window->mContainer->GetOpacity(), 0.0f);
        EXPECT_EQ(manager->GetCurrentId(), 4);
        EXPECT_TRUE(window->mVisible);
        window->Update(0.01f);
        ++steps;
    }
    EXPECT_GE(steps, 9) << "0.1 s of fading left after two frames of 0.05 s";
    EXPECT_LE(window->mContainer->GetOpacity(), 0.0f);
    EXPECT_EQ(window->mSlidOut, 1);
    EXPECT_TRUE(window->mContainer->mDisabled);
    EXPECT_FALSE(window->mVisible);
    EXPECT_EQ(manager->GetCurrentId(), 2);

    // Opened again, it takes a choice again.
    manager->SetCurrent(4);
    EXPECT_FALSE(window->IsHiding());
    Message("EXIT_GAME_OK");
    EXPECT_TRUE(window->IsHiding());
}

TEST_F(SlideWindowTest, DrawsOnlyWhileShown)
{
    manager->SetCurrent(4);
    window->Update(0.5f);
    h->Begin();
    window->Draw();
    h->End();
    EXPECT_FALSE(h->Quads().empty());

    Message("EXIT_GAME_OK");
    window->Update(0.5f);
    h->Begin();
    window->Draw();
    h->End();
    EXPECT_TRUE(h->Quads().empty());
}
