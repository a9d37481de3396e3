// The options window over the demo data: the sliders act at once and only when moved, the
// boxes act and everything is saved on OK (once per opening), and the window closes to where
// it was opened from.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/Options.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/Education.h"
#include "Gui/GuiCheckBox.h"
#include "Gui/GuiList.h"
#include "Gui/GuiSlider.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "support/ScratchDir.h"

#include <cstdlib>

namespace {

// Runs the options window inside a real Main with its full set of windows, silent audio and a
// scratch data folder. No GameApplication exists here, so the full-screen box has no display to
// act on. One player is created, because saving on OK needs somebody to save for.
struct OptionsWindow : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        // SoundManager gets a bare pointer to this device, so the device has to outlive it.
        // TearDown resets sounds and leaves the device to the fixture's destructor.
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        timer = std::make_unique<Ravelin::TimerManager>();
        data = std::make_unique<testsupport::ScratchDir>("options-data");
        // Copied before setenv replaces it; hadHome keeps "not set" apart from "set to nothing"
        // for the restore.
        const char* old = std::getenv("XDG_DATA_HOME");
        oldHome = old != nullptr ? old : "";
        hadHome = old != nullptr;
        setenv("XDG_DATA_HOME", data->Path().c_str(), 1);
        SetInputLocks(0);
        gProfileLoaded.store(0);
        gPrettyCursor.store(1);

        main = std::make_unique<Main>();
        windows = main->GetGameGuiManager();
        windows->Load();
        windows->Init();
        profile = std::make_unique<Profile>();
        options = dynamic_cast<Options*>(windows->Get(GMT_OPTIONS));
        ASSERT_NE(options, nullptr);
        // The controls are of different types; as void pointers they fit one list and one null
        // check.
        for (const void* control : { (void*)options->mMusic, (void*)options->mSound, (void*)options->mTutorial,
                                     (void*)options->mFullScreen, (void*)options->mPrettyCursor })
            ASSERT_NE(control, nullptr);
        // A player to save the settings of.
        auto* players = dynamic_cast<PlayerSelectGui*>(windows->Get(GMT_PLAYER_SELECT));
        ASSERT_NE(players, nullptr);
        ASSERT_NE(players->GetPlayerList(), nullptr);
        // The entry is added and selected before CreateProfile runs, so that there is a selected
        // player for it to work with.
        players->GetPlayerList()->AddItem(u"Ann", 0);
        players->GetPlayerList()->SetSelected(0);
        profile->CreateProfile();
    }
    void TearDown() override
    {
        // Reverse of the order of creation: the profile goes before Main and its windows, and the
        // managers they use go after them.
        profile.reset();
        main.reset();
        // Null when SetUp skipped, since gtest still calls TearDown then.
        if (timer)
            timer->RestoreAffinity();
        timer.reset();
        sounds.reset();
        h.reset();
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        SetInputLocks(0);
        gProfileLoaded.store(0);
        gPrettyCursor.store(1);
        // A static member, so it outlives the window and would carry over into the next test.
        Options::mReturnToMenu = false;
    }
    // One update of the window with `name` as the front message (none for null).
    void Click(const char* name)
    {
        // A null message stands for a frame without a click. The update still runs, which is how
        // the tests let a moved slider take effect. With a time step of 0 the closing slide gets
        // no further.
        h->gui->SetMessages(name != nullptr ? options->mContainer->GetElement(name) : nullptr);
        options->Update(0);
        h->gui->RemoveMessage();
    }
    // Updates until the window has handed the current window on.
    void UntilClosed()
    {
        // Stops after 200 steps, ten seconds of window time, and reports nothing itself; a caller
        // that cares checks the current window afterwards.
        for (int i = 0; i < 200 && windows->GetCurrentId() == GMT_OPTIONS; ++i)
            options->Update(0.05f);
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::AudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<testsupport::ScratchDir> data;
    std::unique_ptr<Main> main;
    std::unique_ptr<Profile> profile;
    // This and options are borrowed from main and dangle once TearDown has reset it.
    GameGuiManager* windows = nullptr;
    Options* options = nullptr;
    std::string oldHome;
    bool hadHome = false;
};

} // namespace

TEST_F(OptionsWindow, SlidersActOnlyWhenMovedAndReopeningShowsTheVolumes)
{
    // The second argument picks the group: 1 is music and 0 is effects, as the two sliders show
    // after the opening.
    sounds->SetVolume(0.7f, 1);
    sounds->SetVolume(0.6f, 0);
    windows->SetCurrent(GMT_OPTIONS);
    EXPECT_FLOAT_EQ(options->mMusic->GetValue(), 0.7f);
    EXPECT_FLOAT_EQ(options->mSound->GetValue(), 0.6f);

    // A volume changed elsewhere is not put back by an untouched slider.
    sounds->SetVolume(0.5f, 1);
    // The slider still stands at 0.7 while the volume is 0.5. A window that wrote its sliders out
    // on every update would bring 0.7 back here.
    Click(nullptr);
    EXPECT_FLOAT_EQ(sounds->GetMusicVolume(), 0.5f);

    // Writing mValue stands for dragging the knob; the next update finds it changed and passes it
    // on. The effects volume must stay at 0.6, so one slider's move does not write the other.
    options->mMusic->mValue = 0.3f;
    Click(nullptr);
    EXPECT_FLOAT_EQ(sounds->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sounds->GetEffectVolume(), 0.6f);
    options->mSound->mValue = 0.9f;
    Click(nullptr);
    EXPECT_FLOAT_EQ(sounds->GetEffectVolume(), 0.9f);
    EXPECT_FLOAT_EQ(sounds->GetMusicVolume(), 0.3f);
    Click("OPT_OK_BUTTON");
    UntilClosed();

    // Changed while the window is closed: the next opening must read 0.25 from the sound manager
    // and not show the 0.3 the slider was left at.
    sounds->SetVolume(0.25f, 1);
    windows->SetCurrent(GMT_OPTIONS);
    EXPECT_FLOAT_EQ(options->mMusic->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(options->mSound->GetValue(), 0.9f);
}

TEST_F(OptionsWindow, OkAppliesTheBoxesOnceAndSaves)
{
    windows->SetCurrent(GMT_OPTIONS);
    EXPECT_TRUE(options->mFullScreen->mChecked) << "no application: full screen";
    EXPECT_TRUE(options->mTutorial->mChecked);
    // Applied by the update below and not touched again, so the 0.3 read back from the file
    // further down shows that OK saves the sliders too.
    options->mMusic->mValue = 0.3f;
    Click(nullptr);
    options->mPrettyCursor->mChecked = false;
    options->mTutorial->mChecked = false;
    Click("OPT_TITLE"); // not a button: ignored
    // Two updates have passed with the box cleared, yet the global still has its old value: unlike
    // sliders, boxes are not followed from frame to frame.
    EXPECT_EQ(gPrettyCursor.load(), 1) << "the boxes wait for OK";
    EXPECT_EQ(main->mTutorial->mEnabled, 1);
    Click("OPT_OK_BUTTON");
    EXPECT_EQ(gPrettyCursor.load(), 0);
    EXPECT_EQ(main->mTutorial->mEnabled, 0);

    // Sliding out, the window takes no second OK.
    options->mTutorial->mChecked = true;
    // The window is still current but already closing. Had this OK been taken, the box ticked just
    // before it would have turned the tutorial on again.
    Click("OPT_OK_BUTTON");
    EXPECT_EQ(main->mTutorial->mEnabled, 0);
    UntilClosed();
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);

    // Reads the file back into the profile. The tutorial must be 0, the state at the accepted OK,
    // and not the tick made during the slide-out.
    profile->LoadSettings(false);
    EXPECT_FLOAT_EQ(profile->mMusicVolume, 0.3f);
    EXPECT_EQ(profile->mTutorial, 0);
    EXPECT_EQ(gPrettyCursor.load(), 0);

    // And back on.
    windows->SetCurrent(GMT_OPTIONS);
    // The box was left ticked during the slide-out, so finding it clear shows that opening sets it
    // from the tutorial's state.
    EXPECT_FALSE(options->mTutorial->mChecked);
    options->mTutorial->mChecked = true;
    // Accepted again, because the guard against a second OK lasts for one opening.
    Click("OPT_OK_BUTTON");
    EXPECT_EQ(main->mTutorial->mEnabled, 1);
}

TEST_F(OptionsWindow, ClosesToWhereItWasOpenedFrom)
{
    struct Case {
        const char* from;
        bool pause;
        // Window expected to be current once the options have closed; GMT_NONE means that no
        // window is open.
        std::uint8_t next;
    };
    const Case cases[] = { { "main menu", false, GMT_NONE }, { "pause menu", true, GMT_GAME_MENU } };
    for (const Case& c : cases) {
        windows->SetCurrent(GMT_NONE);
        Options::mReturnToMenu = true; // left over from an earlier opening
        windows->SetCurrent(GMT_OPTIONS);
        EXPECT_FALSE(Options::mReturnToMenu) << c.from << ": every opening clears it";
        // Raised after the opening, which has just cleared it. Code that opens the options from
        // the pause menu needs the same order, or the way back is lost.
        if (c.pause)
            Options::mReturnToMenu = true;
        Click("OPT_OK_BUTTON");
        UntilClosed();
        EXPECT_EQ(windows->GetCurrentId(), c.next) << c.from;
    }
}
