// The player list, the name window and the delete question over the demo data and a scratch
// data folder: what a typed name makes, which form shows, and where each button leads.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "GUI/DeleteUserGui.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/SlideGuiContainer.h"
#include "GUI/TypeNameGui.h"
#include "Game/GameInfo.h"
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

// Holds the three player windows of one real Main, which share the player list, the profile and
// the scratch data folder. Tests open a window by id, send it clicks or Enter through the harness,
// and then look at the list, the profile and the window that comes next. Each test starts with an
// empty list.
struct PlayerWindows : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        // Must outlive sounds, which holds a bare pointer to it; it is left to the fixture's
        // destructor for that reason.
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        timer = std::make_unique<Ravelin::TimerManager>();
        data = std::make_unique<testsupport::ScratchDir>("players-data");
        // Copied before setenv replaces it; hadHome remembers whether there was anything to put
        // back.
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
        // The cast gives null for a window of another type as well as for a missing one, so the
        // assertions below cover both.
        players = dynamic_cast<PlayerSelectGui*>(windows->Get(GMT_PLAYER_SELECT));
        names = dynamic_cast<TypeNameGui*>(windows->Get(GMT_TYPE_NAME));
        deleter = dynamic_cast<DeleteUserGui*>(windows->Get(GMT_DELETE_USER));
        ASSERT_NE(players, nullptr);
        ASSERT_NE(names, nullptr);
        ASSERT_NE(deleter, nullptr);
        list = players->GetPlayerList();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // The profile goes before main, and main before the managers. The bare window pointers are
        // dead after main.reset().
        profile.reset();
        main.reset();
        // Null after a skipped SetUp, for which gtest still runs TearDown.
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

    // Opens the window and lets its panel slide in and come to rest.
    void Open(std::uint8_t id)
    {
        windows->SetCurrent(id);
        // 40 steps of 0.05 make two seconds of window time.
        for (int i = 0; i < 40; ++i)
            windows->GetCurrentWindow()->Update(0.05f);
    }
    // One update of the open window with the element `name` of its panel as the front message.
    void Click(const char* name)
    {
        Blank* window = windows->GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        auto* slide = dynamic_cast<SlideWindow*>(window);
        // The search covers mContainer, the form now showing. A name that belongs to the other
        // form is not found and becomes a null message, so the click does nothing; the delete
        // question's test relies on this.
        h->gui->SetMessages(name != nullptr ? slide->mContainer->GetElement(name) : nullptr);
        window->Update(0);
        h->gui->RemoveMessage();
    }
    // One update with Enter going down in this frame.
    void PressEnter()
    {
        // A press is the change from up in the previous frame to down (0x80) in this one, so both
        // arrays are set.
        h->input->mPrevKeys[13] = 0;
        h->input->mKeys[13] = 0x80;
        windows->GetCurrentWindow()->Update(0);
        // Marks the key as already down, so a further update sees it held and not pressed. The
        // harness does not move the arrays on here; that is left to these two helpers.
        h->input->mPrevKeys[13] = 0x80;
    }
    void ReleaseEnter()
    {
        // Clears both frames, so the next PressEnter is a new press and no release is left to be
        // seen.
        h->input->mKeys[13] = 0;
        h->input->mPrevKeys[13] = 0;
    }
    // Updates the open window until it has handed over to another (its slide-out over).
    std::uint8_t UntilHandedOver()
    {
        // Needs an open window. The id is compared before every update, so none runs after the
        // handover, when there may be no window left. After 200 steps it gives up and returns the
        // id it started with, which fails the caller's check.
        const std::uint8_t from = windows->GetCurrentId();
        for (int i = 0; i < 200 && windows->GetCurrentId() == from; ++i)
            windows->GetCurrentWindow()->Update(0.05f);
        return windows->GetCurrentId();
    }
    Ravelin::GuiEdit* Edit() const
    {
        // Looked up on each call, because opening the window can switch the form: the first-run
        // form has TYPENAME_PLAYER_EDIT_FIRST, the normal one the plain name. A pointer kept
        // across openings could belong to the hidden form.
        return dynamic_cast<Ravelin::GuiEdit*>(names->mContainer->GetElement(std::string("TYPENAME_PLAYER_EDIT") + names->Suffix()));
    }
    Ravelin::GuiText* Hint() const
    {
        // Follows the form in the same way as Edit. The tests compare its mCaption with string
        // keys, not with translated text.
        return dynamic_cast<Ravelin::GuiText*>(names->mContainer->GetElement(std::string("TYPENAME_MAXCHAR_TEXT") + names->Suffix()));
    }
    // Makes a player through the name window, as a player would.
    void MakePlayer(const char16_t* name)
    {
        // Opened first, since the suffix used below depends on the form chosen at opening. That
        // lets one helper make the first player and later ones.
        windows->SetCurrent(GMT_TYPE_NAME);
        Edit()->mText = name;
        Click((std::string("TYPENAME_OK") + names->Suffix()).c_str());
        // The OK is only accepted, and the window gone, when this holds; a refused name would keep
        // the window open. ASSERT leaves the helper, not the calling test.
        ASSERT_EQ(UntilHandedOver(), GMT_NONE);
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::AudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<testsupport::ScratchDir> data;
    std::unique_ptr<Main> main;
    std::unique_ptr<Profile> profile;
    // This and the four pointers after it are borrowed from main.
    GameGuiManager* windows = nullptr;
    PlayerSelectGui* players = nullptr;
    TypeNameGui* names = nullptr;
    DeleteUserGui* deleter = nullptr;
    Ravelin::GuiList* list = nullptr;
    std::string oldHome;
    bool hadHome = false;
};

} // namespace

TEST_F(PlayerWindows, EveryFormIsDisabledUntilItsWindowOpens)
{
    // The player list has a single form, the other two windows have a pair each.
    for (SlideGuiContainer* form : { players->mContainer, names->mNormalForm, names->mFirstRunForm,
                                     deleter->mNormalForm, deleter->mWarningForm })
        EXPECT_TRUE(form->mDisabled);
}

TEST_F(PlayerWindows, ConfirmMakesAPlayerOnlyOfANewName)
{
    windows->SetCurrent(GMT_TYPE_NAME);
    // The choice of form is made at opening from the number of players: none gives the first-run
    // form.
    ASSERT_EQ(names->mContainer, names->mFirstRunForm) << "nobody in the list yet";
    EXPECT_STREQ(names->Suffix(), "_FIRST");
    // Taken from the window and not spelled out, so the test holds whichever length hint it uses.
    const std::string lengthHint = names->mMaxCharKey;
    ASSERT_FALSE(lengthHint.empty());
    ASSERT_EQ(names->mWrongUserKey, "TYPENAME_WRONG_USER");

    // Nothing at all and spaces alone count as the same blank entry: no player, no message, and
    // the window stays open.
    for (const char16_t* blank : { u"", u"   " }) {
        Edit()->mText = blank;
        Click("TYPENAME_OK_FIRST");
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_EQ(Hint()->mCaption, lengthHint) << "no refusal for a blank name";
        EXPECT_FALSE(names->IsHiding());
    }
    Edit()->mText = u"Аня";
    Click("TYPENAME_OK_FIRST");
    ASSERT_EQ(list->GetCount(), 1);
    // The player is complete as soon as OK is handled: loaded, current and on disk while the
    // window is still sliding out.
    EXPECT_EQ(gProfileLoaded.load(), 1);
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Аня");
    EXPECT_TRUE(fs::exists(data->Path() / "brindlewick/Users.dat"));
    EXPECT_EQ(UntilHandedOver(), GMT_NONE);

    // Now the normal form: a taken name is refused until it is changed; another case is another name.
    windows->SetCurrent(GMT_TYPE_NAME);
    ASSERT_EQ(names->mContainer, names->mNormalForm);
    EXPECT_TRUE(names->mFirstRunForm->mDisabled);
    EXPECT_TRUE(Edit()->mText.empty()) << "the entry is emptied on opening";
    Edit()->mText = u"Аня";
    Click("TYPENAME_OK");
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(Hint()->mCaption, "TYPENAME_WRONG_USER");
    // An update without a click and with the text unchanged; the refusal must not vanish after one
    // frame.
    Click(nullptr);
    EXPECT_EQ(Hint()->mCaption, "TYPENAME_WRONG_USER") << "the refused name still stands";
    Edit()->mText = u"Аняx";
    Click(nullptr);
    EXPECT_EQ(Hint()->mCaption, lengthHint) << "one more character brings the length hint back";
    Edit()->mText = u"Аня";
    // The taken name is back in the entry but no refusal appears, so names are compared with the
    // list on confirm and not while typing.
    Click(nullptr);
    EXPECT_EQ(Hint()->mCaption, lengthHint) << "until the next confirm";
    // Differs from the first player in the case of one letter and is accepted. It is the second
    // player made, so its id is 1, and it becomes the selected one.
    Edit()->mText = u"аня";
    Click("TYPENAME_OK");
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(profile->mCurrentId, 1);
    EXPECT_EQ(list->GetSelectedItem().text, u"аня");
    EXPECT_TRUE(names->IsHiding());
}

TEST_F(PlayerWindows, EnterConfirmsInBothFormsOnlyWhenItGoesDown)
{
    // Uses Open and not SetCurrent, so the panel has come to rest before the key goes down.
    Open(GMT_TYPE_NAME);
    Edit()->mText = u"Ann";
    PressEnter();
    EXPECT_EQ(list->GetCount(), 1) << "first-run form";
    // Held Enter is not a new press, and the window takes nothing once it hides.
    Edit()->mText = u"Again";
    // Current and previous state are both down here, so there is no new press.
    windows->GetCurrentWindow()->Update(0);
    EXPECT_EQ(list->GetCount(), 1);
    ReleaseEnter();
    // A genuine new press this time; what turns it away is that the window is already hiding.
    PressEnter();
    EXPECT_EQ(list->GetCount(), 1) << "hiding";
    ReleaseEnter();
    ASSERT_EQ(UntilHandedOver(), GMT_NONE);

    Open(GMT_TYPE_NAME);
    Edit()->mText = u"Bob";
    // A valid name in the entry is not enough to make a player without a confirm.
    windows->GetCurrentWindow()->Update(0);
    EXPECT_EQ(list->GetCount(), 1) << "no key, no message";
    PressEnter();
    ReleaseEnter();
    EXPECT_EQ(list->GetCount(), 2) << "normal form";
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Bob");
}

TEST_F(PlayerWindows, CancelInTheListPutsTheSelectionBackOnTheCurrentPlayer)
{
    MakePlayer(u"Ann");
    // Made last, so Bob is the current player and Ann is entry 0.
    MakePlayer(u"Bob");
    windows->SetCurrent(GMT_PLAYER_SELECT);
    // Moves the selection but not the current player; the two part here until Cancel or OK settles
    // which one counts.
    list->SetSelected(0);
    Click("Profiles_Cancel");
    EXPECT_EQ(list->GetSelectedItem().text, u"Bob");
    EXPECT_EQ(UntilHandedOver(), GMT_NONE);

    // OK switches to the selected player.
    windows->SetCurrent(GMT_PLAYER_SELECT);
    list->SetSelected(0);
    Click("Profiles_OK");
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Ann");
    EXPECT_EQ(profile->mCurrentId, 0);
    EXPECT_EQ(UntilHandedOver(), GMT_NONE);
}

TEST_F(PlayerWindows, TheButtonsLeadWhereThePlayerExpects)
{
    MakePlayer(u"Ann");
    struct Step {
        std::uint8_t window;
        const char* button;
        std::uint8_t next;
    };
    // With Ann in the list the name window shows its normal form, hence TYPENAME_CANCEL without a
    // suffix. She is the only player, so the delete question comes up as the warning.
    const Step steps[] = {
        { GMT_PLAYER_SELECT, "Profiles_Create", GMT_TYPE_NAME },
        { GMT_TYPE_NAME, "TYPENAME_CANCEL", GMT_PLAYER_SELECT },
        { GMT_PLAYER_SELECT, "Profiles_Delete", GMT_DELETE_USER },
        { GMT_DELETE_USER, "DELETE_USER_OK_WARNING", GMT_PLAYER_SELECT },
        { GMT_PLAYER_SELECT, "Profiles_OK", GMT_NONE },
    };
    // Each row opens its window itself, so a button that leads to the wrong place does not upset
    // the rows after it.
    for (const Step& step : steps) {
        windows->SetCurrent(step.window);
        Click(step.button);
        EXPECT_EQ(UntilHandedOver(), step.next) << step.button;
    }
    EXPECT_EQ(list->GetCount(), 1) << "the warning's OK keeps the only player";
}

TEST_F(PlayerWindows, TheDeleteQuestionTakesItsFormFromThePlayerCount)
{
    MakePlayer(u"Ann");
    windows->SetCurrent(GMT_DELETE_USER);
    EXPECT_EQ(deleter->mContainer, deleter->mWarningForm);
    EXPECT_STREQ(deleter->Suffix(), "_WARNING");
    Click("DELETE_USER_OK");
    EXPECT_FALSE(deleter->IsHiding()) << "the normal form's OK is not on the warning";
    // Closed directly, as the ignored click has left the window open.
    windows->SetCurrent(GMT_NONE);

    MakePlayer(u"Bob");
    // Two players now, so there is somebody left to switch to and the question itself is shown.
    windows->SetCurrent(GMT_DELETE_USER);
    EXPECT_EQ(deleter->mContainer, deleter->mNormalForm);
    EXPECT_TRUE(deleter->mWarningForm->mDisabled);
    Click("DELETE_USER_CANCEL");
    EXPECT_EQ(UntilHandedOver(), GMT_PLAYER_SELECT);
    // Cancel hands over to the list just as a confirmed delete does, so the count is what tells
    // them apart.
    EXPECT_EQ(list->GetCount(), 2);

    // Bob (current, selected) goes with his files; Ann is current again.
    windows->SetCurrent(GMT_DELETE_USER);
    Click("DELETE_USER_OK");
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_FALSE(fs::exists(data->Path() / "brindlewick/Save1_5.dat"));
    EXPECT_EQ(main->mGameInfo->GetPlayerName(), u"Ann");
    EXPECT_EQ(UntilHandedOver(), GMT_PLAYER_SELECT);
}
