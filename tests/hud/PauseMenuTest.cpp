// The pause menu and the question window over level 1: what each button saves, asks and opens
// once the panel has slid out, and that one opening takes one choice.
#include "HudWorld.h"

#include "GUI/SlideGuiContainer.h"
#include "Game/Level.h"
#include "Main/Main.h"

namespace {

// The tests move the windows themselves, step by step, by calling Update on whichever one is
// current. The usual order is Pause, Click, SlideOut. A failed ASSERT in a helper ends only that
// helper, so the test goes on after it.
struct PauseFlow : hudtest::HudWorld {
    GameGuiManager& Windows() { return *world.main->GetGameGuiManager(); }
    SlideWindow* Current() { return dynamic_cast<SlideWindow*>(Windows().GetCurrentWindow()); }
    GameMenu* Menu() { return dynamic_cast<GameMenu*>(Windows().Get(GMT_GAME_MENU)); }
    YesNoAlertGui* Question() { return dynamic_cast<YesNoAlertGui*>(Windows().Get(GMT_YES_NO)); }
    // False for a missing element as well as for a hidden one. It reads the question window even
    // when another window is current.
    bool Shown(const char* element)
    {
        Ravelin::GuiElement* e = Question()->mContainer->GetElement(element);
        return e != nullptr && e->mVisible;
    }

    // The window opened and slid in to rest.
    void Open(std::uint8_t id)
    {
        Windows().SetCurrent(id);
        ASSERT_NE(Current(), nullptr);
        // One long step brings the panel to rest before a test clicks on it.
        Current()->Update(0.5f);
    }
    // A click on an element of the open window, queued as the GUI queues it, for one update.
    void Click(const char* name)
    {
        SlideWindow* window = Current();
        ASSERT_NE(window, nullptr);
        Ravelin::GuiElement* element = window->mContainer->GetElement(name);
        ASSERT_NE(element, nullptr) << name;
        // Messages left from earlier would reach the window together with this click.
        gui.mMessages.clear();
        gui.SetMessages(element);
        // A short step: long enough to answer the click, too short to end the slide-out, so a test
        // can look at the state in between.
        window->Update(0.01f);
        gui.RemoveMessage();
    }
    // Updates until the window that is open now has handed over.
    void SlideOut()
    {
        SlideWindow* window = Current();
        ASSERT_NE(window, nullptr);
        // At most 40 steps of 0.05, two seconds in all. A window that never hands over then fails
        // the check below instead of looping forever. The next window may be another one or none.
        for (int i = 0; i < 40 && Windows().GetCurrentWindow() == window; ++i)
            window->Update(0.05f);
        ASSERT_NE(Windows().GetCurrentWindow(), window) << "the slide-out ended";
    }
    // Level 1 paused, its save marker moved off so a save shows.
    void Pause()
    {
        ASSERT_TRUE(started);
        // Saving on level 1 writes 0 here, so a marker still at -7 means that no save took place.
        world.profile.mSelectedLevel = -7;
        Open(GMT_GAME_MENU);
    }
};

} // namespace

TEST_F(PauseFlow, OpeningLocksTheHudAndContinueGivesItBack)
{
    Pause();
    EXPECT_TRUE(Top()->mDisabled) << "locked before the panel slides in";
    EXPECT_TRUE(Menu()->mVisible);

    // Silenced first, so that the sound heard afterwards can only come from this click.
    StopSound("click_button");
    Click("GAMEMENU_CONTINUE_BUTTON");
    EXPECT_TRUE(Played("click_button"));
    EXPECT_FALSE(Top()->mDisabled) << "given back at the click";
    EXPECT_EQ(Windows().GetCurrentId(), GMT_GAME_MENU) << "open while it slides out";
    SlideOut();
    EXPECT_EQ(Windows().GetCurrentId(), GMT_NONE);
    EXPECT_FALSE(Menu()->mVisible);
    EXPECT_EQ(world.profile.mSelectedLevel, -7) << "nothing saved";
}

TEST_F(PauseFlow, EachButtonAsksItsQuestionOrOpensTheOptions)
{
    struct Case {
        const char* button;
        bool saves;
        // The window that is current once the pause menu has slid out.
        std::uint8_t next;
        // The settings row expects -1, the value set before each case, because that button asks no
        // question.
        std::int32_t question;
        // Which of the two warnings is visible; compared only when the question window comes next.
        bool leaveText, restartText;
    };
    const Case cases[] = {
        { "GAMEMENU_MAPE_BUTTON", true, GMT_YES_NO, YESNO_LEAVE_TO_MAP, true, false },
        { "GAMEMENU_MAINMENU_BUTTON", true, GMT_YES_NO, YESNO_LEAVE_TO_MENU, true, false },
        { "GAMEMENU_RESTART_BUTTON", false, GMT_YES_NO, YESNO_RESTART, false, true },
        { "GAMEMENU_SETTINGS_BUTTON", false, GMT_OPTIONS, -1, false, false },
    };
    for (const Case& c : cases) {
        // Closes what the last case left open, so that each button gets an opening of its own.
        Windows().SetCurrent(GMT_NONE);
        // Without this the question of the case before could pass for this one's.
        Question()->mQuestion = -1;
        Pause();
        Click(c.button);
        // Set by the buttons that lead on to another window; Continue leaves it false.
        EXPECT_TRUE(Menu()->mChoice) << c.button;
        // Looked at before the slide-out, so the save has to happen at the click itself.
        EXPECT_EQ(world.profile.mSelectedLevel, c.saves ? 0 : -7) << c.button << ": saved before the question";
        SlideOut();
        EXPECT_EQ(Windows().GetCurrentId(), c.next) << c.button;
        EXPECT_EQ(Question()->mQuestion, c.question) << c.button;
        EXPECT_TRUE(Top()->mDisabled) << c.button << ": the HUD stays locked";
        if (c.next == GMT_YES_NO) {
            EXPECT_EQ(Shown("YESNO_LEAVE_LEVEL_WARNING_TEXT"), c.leaveText) << c.button;
            EXPECT_EQ(Shown("YESNO_RESTART_LEVEL_WARNING_TEXT"), c.restartText) << c.button;
        } else {
            ASSERT_NE(dynamic_cast<Options*>(Windows().Get(GMT_OPTIONS)), nullptr);
            EXPECT_TRUE(Options::mReturnToMenu) << "its OK comes back to the pause menu";
        }
    }
}

TEST_F(PauseFlow, OneChoicePerOpeningAndAnyClickSounds)
{
    Pause();
    // Not a button: it sounds and chooses nothing.
    StopSound("click_button");
    Click("GAMEMENU_TITLE");
    EXPECT_TRUE(Played("click_button"));
    // Still not hiding, so this opening has its one choice left for the Continue click below.
    EXPECT_FALSE(Menu()->IsHiding());

    // Continue, then map during the slide-out: neither a save nor a question follows.
    Click("GAMEMENU_CONTINUE_BUTTON");
    // Continue has just sounded; stopping it lets the next check hear the map click alone.
    StopSound("click_button");
    Click("GAMEMENU_MAPE_BUTTON");
    EXPECT_FALSE(Played("click_button"));
    // Continue still stands: had the map button been taken, this would be true and the marker 0.
    EXPECT_FALSE(Menu()->mChoice);
    EXPECT_EQ(world.profile.mSelectedLevel, -7);
    SlideOut();
    EXPECT_EQ(Windows().GetCurrentId(), GMT_NONE);
}

TEST_F(PauseFlow, NoAlwaysReturnsToThePauseMenu)
{
    for (std::int32_t question : { YESNO_LEAVE_TO_MENU, YESNO_LEAVE_TO_MAP, YESNO_RESTART }) {
        Windows().SetCurrent(GMT_NONE);
        Pause();
        // Set directly instead of through a menu button, so each answer is tried without the save
        // that some buttons make.
        Question()->mQuestion = question;
        Windows().SetCurrent(GMT_YES_NO);
        Current()->Update(0.5f);
        // Kept to show later that the very same level object is still there.
        Level* level = world.game->GetLevel();
        Click("YESNO_CANCEL");
        // A second answer during the slide-out is not taken.
        Click("YESNO_OK");
        SlideOut();
        EXPECT_EQ(Windows().GetCurrentId(), GMT_GAME_MENU) << question;
        // The answer replaces the question that was asked, whichever of the three it was.
        EXPECT_EQ(Question()->mQuestion, YESNO_BACK_TO_PAUSE);
        EXPECT_EQ(world.game->GetLevel(), level) << question << ": the level goes on";
        EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
    }
}

TEST_F(PauseFlow, YesLeavesForTheMenuOrTheMap)
{
    Pause();
    Click("GAMEMENU_MAINMENU_BUTTON");
    SlideOut();
    // The question window is current now, so Click and SlideOut act on it; it is answered without
    // waiting for it to slide in.
    Click("YESNO_OK");
    SlideOut();
    EXPECT_EQ(Windows().GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAINMENU);

    // The first half left for the main menu, so a level has to be running again before Pause,
    // which checks this flag.
    started = world.game->StartLevel(1);
    Pause();
    Click("GAMEMENU_MAPE_BUTTON");
    SlideOut();
    Click("YESNO_OK");
    SlideOut();
    EXPECT_EQ(Windows().GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_FALSE(panel->IsEnabled()) << "the HUD is hidden on the map";
}

TEST_F(PauseFlow, YesToRestartStartsTheSameLevelAfreshBehindTheTaskWindow)
{
    Pause();
    // A marker: finding 0 at the end shows that the task data began afresh with the level.
    tasks->mElapsedTime = 42;
    Level* before = world.game->GetLevel();
    Click("GAMEMENU_RESTART_BUTTON");
    SlideOut();
    // Cleared so that the counts below cover only what the answer itself logs.
    world.lines.lines.clear();
    Click("YESNO_OK");
    SlideOut();
    // The number at the end of the line is the level being restarted.
    EXPECT_EQ(world.Count("YesNoAlertGui::Update 1"), 1);
    EXPECT_EQ(world.Count("Level::~Level()"), 1);
    EXPECT_NE(world.game->GetLevel(), before);
    ASSERT_NE(LevelTaskInfo::getSingletonPtr(), nullptr);
    EXPECT_EQ(LevelTaskInfo::getSingletonPtr()->mLevelNumber, 1);
    EXPECT_EQ(LevelTaskInfo::getSingletonPtr()->mElapsedTime, 0);
    EXPECT_EQ(Windows().GetCurrentId(), GMT_TASK_LEVEL);
    EXPECT_TRUE(Top()->mDisabled) << "the new level waits for the task window's OK";
    EXPECT_EQ(world.profile.mSelectedLevel, -7) << "a restart saves nothing";
}

TEST_F(PauseFlow, ARestartWhoseLevelFailsOpensNoWindowOverTheMap)
{
    Pause();
    // A level without a file: building it fails.
    tasks->mLevelNumber = 99;
    Click("GAMEMENU_RESTART_BUTTON");
    SlideOut();
    Click("YESNO_OK");
    SlideOut();
    // The 99 shows that the restart takes its level number from the task data.
    EXPECT_EQ(world.Count("YesNoAlertGui::Update 99"), 1);
    // The old level is gone too, so the game falls back to the map.
    EXPECT_EQ(world.game->GetLevel(), nullptr);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_EQ(Windows().GetCurrentId(), GMT_NONE);
}
