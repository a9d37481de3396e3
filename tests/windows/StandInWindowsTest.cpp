// The stand-in player window over the demo data: what a typed name makes, cancels and deletes.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/PlayerWindowStandIn.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"
#include "support/ScratchDir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the player window inside a real Main, with the user's data folder redirected to a scratch
// one. The pointer to the window is borrowed from Main's window manager and is valid until
// TearDown.
struct StandIns : ::testing::Test {
    void SetUp() override
    {
        const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
        const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
        if (build == nullptr)
            build = "..";
        if (source == nullptr)
            GTEST_SKIP() << "run through CTest to find the demo data";
        h = std::make_unique<guitest::Harness>();
        h->files->AddPath(std::string(source) + "/media");
        h->files->AddPath(std::string(build) + "/media");
        h->locale->Load("strings.xml");
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        timer = std::make_unique<Ravelin::TimerManager>();
        data = std::make_unique<testsupport::ScratchDir>("standin-data");
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied at once, because setenv may invalidate the pointer getenv returned. The flag
        // tells an unset variable from an empty one.
        oldHome = old != nullptr ? old : "";
        hadHome = old != nullptr;
        // Has to precede Main and Profile, so that whatever they read or write under the data
        // folder stays in the scratch folder.
        setenv("XDG_DATA_HOME", data->Path().c_str(), 1);
        SetInputLocks(0);
        gProfileLoaded.store(0);
        gPrettyCursor.store(1);

        main = std::make_unique<Main>();
        // Load comes before Init, and both before the window's list, edit and hint are checked
        // below.
        main->GetGameGuiManager()->Load();
        main->GetGameGuiManager()->Init();
        profile = std::make_unique<Profile>();
        players = dynamic_cast<PlayerWindowStandIn*>(main->GetGameGuiManager()->Get(GMT_PLAYER_SELECT));
        // A window of another type gives null here. These fatal checks keep the test body from
        // running, so the tests use the pointers unchecked.
        ASSERT_NE(players, nullptr);
        ASSERT_NE(players->mList, nullptr);
        ASSERT_NE(players->mEdit, nullptr);
        ASSERT_NE(players->mHint, nullptr);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the profile, then Main with its windows, and
        // only then the timer, sounds and harness.
        profile.reset();
        main.reset();
        // TearDown also runs after a skipped SetUp, when the timer was never made.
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
    }
    // One update of the open window with `name` (of its panel) as the front message.
    void Click(Blank* window, Ravelin::GuiContainer* panel, const char* name)
    {
        // A null name stands for an update without a click. The step of 0 lets the window read the
        // message without moving its panel, so closing is left to UntilClosed.
        h->gui->SetMessages(name != nullptr ? panel->GetElement(name) : nullptr);
        window->Update(0);
        // Without this the same click would be read again by the next update.
        h->gui->RemoveMessage();
    }
    // Updates until the window manager has closed the window (its slide-out over).
    void UntilClosed()
    {
        // The id is tested before each update because there is no current window once it has
        // closed. The limit of 200 updates, 10 s of window time, ends the loop if it never closes;
        // callers check the id where that matters.
        for (int i = 0; i < 200 && main->GetGameGuiManager()->GetCurrentId() != GMT_NONE; ++i)
            main->GetGameGuiManager()->GetCurrentWindow()->Update(0.05f);
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::AudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<testsupport::ScratchDir> data;
    std::unique_ptr<Main> main;
    std::unique_ptr<Profile> profile;
    PlayerWindowStandIn* players = nullptr;
    std::string oldHome;
    bool hadHome = false;
};

} // namespace

TEST_F(StandIns, ANameIsMadeOnlyWhenItIsNeitherBlankNorTaken)
{
    main->GetGameGuiManager()->SetCurrent(GMT_PLAYER_SELECT);
    // Spaces alone count as blank just as an empty text does: no player is added and the hint
    // stays as it was.
    for (const char16_t* blank : { u"", u"   " }) {
        players->mEdit->mText = blank;
        Click(players, players->mContainer, "Profiles_Create");
        EXPECT_EQ(players->mList->GetCount(), 0);
        EXPECT_EQ(players->mHint->mCaption, "STANDIN_NAME_HINT");
    }
    players->mEdit->mText = u"Аня";
    Click(players, players->mContainer, "Profiles_Create");
    ASSERT_EQ(players->mList->GetCount(), 1);
    EXPECT_EQ(gProfileLoaded.load(), 1);
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Аня");
    // Creating the player writes the list of users straight away, and the path shows that the
    // redirected folder is in use.
    EXPECT_TRUE(fs::exists(data->Path() / "brindlewick/Users.dat"));
    UntilClosed();
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_NONE);

    // Taken exactly: refused with a caption until the name changes; another case is another name.
    main->GetGameGuiManager()->SetCurrent(GMT_PLAYER_SELECT);
    players->mEdit->mText = u"Аня";
    Click(players, players->mContainer, "Profiles_Create");
    EXPECT_EQ(players->mList->GetCount(), 1);
    EXPECT_EQ(players->mHint->mCaption, "STANDIN_NAME_TAKEN");
    players->mEdit->mText = u"аня";
    // No click is needed: one plain update notices the changed text and takes the refusal off the
    // hint.
    Click(players, players->mContainer, nullptr);
    EXPECT_EQ(players->mHint->mCaption, "STANDIN_NAME_HINT");
    Click(players, players->mContainer, "Profiles_Create");
    EXPECT_EQ(players->mList->GetCount(), 2);
    // The player just made becomes the current one; the second has id 1.
    EXPECT_EQ(profile->mCurrentId, 1);
}

TEST_F(StandIns, CancelPutsTheSelectionBackAndDeleteStaysOpen)
{
    main->GetGameGuiManager()->SetCurrent(GMT_PLAYER_SELECT);
    // A successful creation closes the window, so it is opened again after each name. The loop
    // ends with Bob, row 1, as the current player and the window open.
    for (const char16_t* name : { u"Ann", u"Bob" }) {
        players->mEdit->mText = name;
        Click(players, players->mContainer, "Profiles_Create");
        UntilClosed();
        main->GetGameGuiManager()->SetCurrent(GMT_PLAYER_SELECT);
    }
    // Moves the highlight to Ann without confirming it, which gives Cancel something to undo.
    players->mList->SetSelected(0);
    Click(players, players->mContainer, "Profiles_Cancel");
    EXPECT_EQ(players->mList->mSelected, 1) << "back on Bob";
    UntilClosed();

    main->GetGameGuiManager()->SetCurrent(GMT_PLAYER_SELECT);
    // Cancel has closed the window, so it was opened again, and Ann is picked as the one to
    // delete.
    players->mList->SetSelected(0);
    Click(players, players->mContainer, "Profiles_Delete");
    EXPECT_EQ(players->mList->GetCount(), 1);
    // Unlike Create and Cancel, Delete leaves the window open, so another player can be chosen at
    // once.
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_PLAYER_SELECT);
    EXPECT_FALSE(fs::exists(data->Path() / "brindlewick/Save0_5.dat"));
}
