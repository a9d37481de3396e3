// The start, continue and new-character windows over the demo data, on the headless backend:
// what each button leads to once its slide-out has ended, and where the new-character window
// finds its levels.
#include "level/LevelWorld.h"

#include "GUI/ContinueLevelGui.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/SlideGuiContainer.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/Font.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "MapSettings.h"
#include "Render/Sprite.h"
#include "Script/locale_manager.h"
#include "Scenes/ClipPlayer.h"

#include "support/RecordingWindow.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using leveltest::LevelWorld;

namespace {

// Opens the windows inside a headless world and drives them as a player would: a test sets the
// window's level index, makes the window current, lets it slide in, clicks a button by name and
// lets it slide out. Outcomes are read from the current window, the current screen, the log, the
// profile and the LevelTaskInfo singleton. The order matters, since a click is taken by the
// following update and a chosen start also waits for a drawn frame. The tasks window is a
// recording one, so a test can see the hand-over to it without its real contents. SavedLevel adds
// a scratch data directory for the tests that touch a save file.
GameWindowMakers WindowMakers(std::vector<std::string>& journal)
{
    GameWindowMakers makers = testsupport::RecordingMakers({ GMT_TASK_LEVEL }, journal);
    makers[GMT_START_LEVEL] = [](GameGuiManager& m) -> Blank* { return new StartNewLevelGui(m); };
    makers[GMT_CONTINUE_LEVEL] = [](GameGuiManager& m) -> Blank* { return new ContinueLevelGui(m); };
    makers[GMT_NEW_CHARACTER] = [](GameGuiManager& m) -> Blank* { return new NewCharacterGui(m); };
    return makers;
}

struct StartWindows : ::testing::Test {
    StartWindows()
        : world(true, WindowMakers(journal))
    {
        texts.Load("strings.xml");
        windows = world.main->GetGameGuiManager();
        windows->Load();
        windows->Init();
        // The casts give null if the manager has no such window or holds another type under that
        // id, so the tests assert the pointer before they use it.
        start = dynamic_cast<StartNewLevelGui*>(windows->Get(GMT_START_LEVEL));
        resume = dynamic_cast<ContinueLevelGui*>(windows->Get(GMT_CONTINUE_LEVEL));
        characters = dynamic_cast<NewCharacterGui*>(windows->Get(GMT_NEW_CHARACTER));
        // Screen 3, owned by Main; its clips have no scenes here.
        clips->mSceneMaker = [](int) -> ClipScene* { return nullptr; };
        world.main->Add("ScriptMoview", clips, true);
        // Tests begin on the map, so a later SCREEN_MAP means that no level or clip took over the
        // screen.
        world.main->SetCurrent(SCREEN_MAP);
    }

    // The window's frames until its panel rests.
    void SlideIn()
    {
        // Sixty steps of 0.05 s give the slide 3 seconds. These frames are drawn too, unlike those
        // of SlideOut.
        for (int i = 0; i < 60; ++i) {
            windows->Update(0.05f);
            windows->Draw();
        }
    }
    // A click on a button of the open window, taken by its next update.
    void Click(SlideGuiContainer* panel, const char* name)
    {
        Ravelin::GuiElement* button = panel->GetElement(name);
        // A fatal assertion in a helper leaves the helper but not the test: with a wrong name no
        // click is sent and the test's later checks fail as well.
        ASSERT_NE(button, nullptr) << name;
        gui.SetMessages(button);
        windows->Update(0.05f);
        // The message list is emptied by hand, otherwise the following updates would find the same
        // click again.
        gui.mMessages.clear();
    }
    // Updates without drawing until the panel has gone.
    void SlideOut(SlideGuiContainer* panel)
    {
        // Stops as soon as the opacity reaches 0, or after 3 seconds if it never does, so a stuck
        // panel fails a check instead of hanging the run.
        for (int i = 0; i < 60 && panel->GetOpacity() > 0; ++i)
            windows->Update(0.05f);
        // One more update lets the window act on the finished slide. If the panel is already gone,
        // the whole call comes down to this single update.
        windows->Update(0.05f);
    }
    bool Opened(std::uint8_t id) const
    {
        const std::string line = "SetEnabled " + std::to_string(id) + " 1";
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }

    // Must stay above world: members are built in this order, and the constructor passes the
    // journal by reference while it builds the world.
    std::vector<std::string> journal;
    LevelWorld world;
    Ravelin::GuiManager gui;
    Ravelin::LocaleManager texts;
    ClipPlayer* clips = new ClipPlayer();
    GameGuiManager* windows = nullptr;
    StartNewLevelGui* start = nullptr;
    ContinueLevelGui* resume = nullptr;
    NewCharacterGui* characters = nullptr;
};

// Separates updates from draws to show that the start counts drawn frames: the wait stays at 2
// through any number of updates, drops to 1 with a draw, and the next update starts the level.
TEST_F(StartWindows, OkStartsTheLevelOnlyOneDrawnFrameAfterTheSlideOut)
{
    ASSERT_NE(start, nullptr);
    start->mLevelIndex = 0;
    windows->SetCurrent(GMT_START_LEVEL);
    SlideIn();
    Click(start->mContainer, "STARTNEW_OK");
    SlideOut(start->mContainer);
    // With the panel gone this adds one more update without a draw, which must leave the wait
    // untouched.
    SlideOut(start->mContainer);
    EXPECT_EQ(start->mDrawWait, 2);
    EXPECT_EQ(windows->GetCurrentId(), GMT_START_LEVEL) << "nothing happens before a frame is drawn";
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);

    windows->Draw();
    EXPECT_EQ(start->mDrawWait, 1);
    windows->Update(0.05f);
    // Level 1 brings nobody new: window 14 hands over to the tasks window at once.
    EXPECT_TRUE(world.Logged("StartNewLevelGui::Update 1"));
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
    ASSERT_NE(LevelTaskInfo::getSingletonPtr(), nullptr);
    // The window's index counts from 0 and the level's number from 1, so index 0 gives level 1
    // here and in the log line above.
    EXPECT_EQ(LevelTaskInfo::getSingletonPtr()->mLevelNumber, 1);
}

TEST_F(StartWindows, CancelLeavesThePlayerOnTheMapAndASecondOpeningStartsAfresh)
{
    ASSERT_NE(start, nullptr);
    start->mLevelIndex = 4;
    windows->SetCurrent(GMT_START_LEVEL);
    SlideIn();
    Click(start->mContainer, "STARTNEW_OK");
    // The choice is noted with the click, long before the slide-out ends. This is the state that
    // the reopening below has to wipe.
    EXPECT_TRUE(start->mStartChosen);
    // The player changes his mind: the map closes the window and opens it again.
    windows->SetCurrent(GMT_NONE);
    windows->SetCurrent(GMT_START_LEVEL);
    EXPECT_FALSE(start->mStartChosen);
    EXPECT_EQ(start->mDrawWait, 0);
    SlideIn();
    Click(start->mContainer, "STARTNEW_CANCEL");
    SlideOut(start->mContainer);
    // The same draw and update that would carry out a start. If the first OK had survived the
    // reopening, level 5 (index 4) would be logged here.
    windows->Draw();
    windows->Update(0.05f);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_FALSE(world.Logged("StartNewLevelGui::Update 5"));
}

TEST_F(StartWindows, AnArmedStoryClipPlaysInsteadOfTheStart)
{
    ASSERT_NE(start, nullptr);
    // The profile's last clip counts from 0 while the window's story clip counts from 1. Playing
    // clip 3 therefore moves this from 1 to 2.
    world.profile.mLastClip = 1;
    clips->mNextLevel = 10; // the map arms the level to start after the clip
    start->mLevelIndex = 9;
    start->mStoryClip = 3;
    windows->SetCurrent(GMT_START_LEVEL);
    SlideIn();
    Click(start->mContainer, "STARTNEW_OK");
    SlideOut(start->mContainer);
    windows->Draw();
    windows->Update(0.05f);
    EXPECT_EQ(world.profile.mLastClip, 2) << "the clip's index counted from 0";
    EXPECT_EQ(clips->mClipNumber, 3);
    EXPECT_EQ(clips->mNextLevel, 10);
    // Playing the clip disarms the window, so a later OK does not play it again.
    EXPECT_EQ(start->mStoryClip, -1);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_FALSE(world.Logged("StartNewLevelGui::Update 10")) << "the clip player starts the level";
}

TEST_F(StartWindows, AStartThatFailsClosesTheWindows)
{
    ASSERT_NE(start, nullptr);
    // No level file exists for level 99.
    start->mLevelIndex = 98;
    windows->SetCurrent(GMT_START_LEVEL);
    SlideIn();
    Click(start->mContainer, "STARTNEW_OK");
    SlideOut(start->mContainer);
    windows->Draw();
    windows->Update(0.05f);
    // The line proves that the start was attempted for index 98, so the closed window below comes
    // from the failed load and not from a click that got lost.
    EXPECT_TRUE(world.Logged("StartNewLevelGui::Update 99"));
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE) << "no window may stand over the map";
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
}

TEST_F(StartWindows, ALevelThatBringsABuyerShowsItBeforeTheTasksWindow)
{
    ASSERT_NE(characters, nullptr);
    windows->SetCurrent(GMT_NEW_CHARACTER);
    // Show takes an index from 0: entry 2 belongs to level 3, hence the caption ending in 03. The
    // window has to be current already, because Show fills it and does not open it.
    characters->Show(2);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NEW_CHARACTER);
    auto* text = dynamic_cast<Ravelin::GuiText*>(characters->mContainer->GetElement("NC_DESCRIPTION_TEXT"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->mCaption, "NC_DESC_03");
    auto* icon = dynamic_cast<Ravelin::GuiImage*>(characters->mContainer->GetElement("NC_CHARACTER"));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->mSprite, nullptr);
    EXPECT_EQ(icon->mSprite->GetSrcRect(), Ravelin::Rect(0, 0, 96, 96));
    SlideIn();
    Click(characters->mContainer, "NC_OK_BUTTON");
    SlideOut(characters->mContainer);
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL);

    // Outside the entries nothing changes.
    windows->SetCurrent(GMT_NEW_CHARACTER);
    // The size is the first index past the end and -1 the first below the start. Both calls must
    // leave the text and the current window as they were.
    characters->Show(int(characters->mDescriptions.size()));
    characters->Show(-1);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NEW_CHARACTER);
    EXPECT_EQ(text->mCaption, "NC_DESC_03");
}

TEST_F(StartWindows, NewCharacterEntriesFollowTheMapSettingsLevels)
{
    ASSERT_NE(characters, nullptr);
    // The demo data: one entry per level of MapSettings, the first buyer kinds' levels filled.
    MapSettings settings;
    settings.Load();
    ASSERT_EQ(characters->mDescriptions.size(), settings.Count());
    int filled = 0;
    for (std::size_t i = 0; i < characters->mDescriptions.size(); ++i)
        filled += characters->mDescriptions[unsigned(i)] != nullptr;
    EXPECT_EQ(filled, 12);
    // Index 0 is level 1, which brings nobody, and index 47 is level 48. A null entry is how a
    // level without a new character is stored.
    EXPECT_EQ(characters->mDescriptions[0], nullptr);
    EXPECT_NE(characters->mDescriptions[47], nullptr);

    testsupport::ScratchDir dir("newcharacter-settings");
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before LoadDescriptions reads it.
    std::ofstream(dir.Path() / "ncsettings.lua") << R"(MapSettings = {
        { newCharacter = { description = "FIRST", iconRect = { 1.4, 2.5, 3.6, 96 },
                           maxStuffRect = { 5, 6, 7 }, walkTypeRect = "wide" } },
        "not a level",
        { newCharacter = 5 },
        { newCharacter = { description = 12, iconRect = { 0, 0, 10, 10 } } },
    })";
    world.files.AddPath(dir.Path().string());
    // Loading replaces the earlier list instead of adding to it: four values in the table, one of
    // them a string, leave three entries.
    characters->LoadDescriptions("ncsettings.lua");
    ASSERT_EQ(characters->mDescriptions.size(), 3u) << "a value that is not a table adds no level";
    const NewCharacterDescription* first = characters->mDescriptions[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->description, "FIRST");
    EXPECT_EQ(first->iconRect, Ravelin::Rect(1.4f, 2.5f, 3.6f, 96));
    EXPECT_EQ(first->maxStuffRect, Ravelin::Rect()) << "three numbers are not a rectangle";
    EXPECT_EQ(first->walkTypeRect, Ravelin::Rect());
    EXPECT_EQ(characters->mDescriptions[1], nullptr);
    ASSERT_NE(characters->mDescriptions[2], nullptr);
    // A description that is a number is not taken as text, yet the entry itself still exists.
    // Compare the level above, where newCharacter is not a table and the entry is null.
    EXPECT_EQ(characters->mDescriptions[2]->description, "");

    windows->SetCurrent(GMT_NEW_CHARACTER);
    characters->Show(0);
    auto* icon = dynamic_cast<Ravelin::GuiImage*>(characters->mContainer->GetElement("NC_CHARACTER"));
    ASSERT_NE(icon, nullptr);
    // The description keeps the fractions as read, and they are rounded when the picture is set:
    // 1.4 becomes 1, 2.5 becomes 3 and 3.6 becomes 4.
    EXPECT_EQ(icon->mSprite->GetSrcRect(), Ravelin::Rect(1, 3, 4, 96)) << "rounded to whole pixels";
    // The level that brings nobody hands over to the tasks window at once.
    characters->Show(1);
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL);

    // No file: no entries, and Show does nothing.
    characters->LoadDescriptions("no_such_settings.lua");
    EXPECT_TRUE(characters->mDescriptions.empty());
    windows->SetCurrent(GMT_NEW_CHARACTER);
    characters->Show(0);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NEW_CHARACTER);
}

// Sends the profile's files to a scratch directory for the length of one test, so that creating
// and deleting a save cannot touch the user's own data.
struct SavedLevel : StartWindows {
    SavedLevel() : data("continue-data")
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        hadHome = old != nullptr;
        // Copied into a string because the pointer from getenv may no longer hold the old value
        // once setenv has run.
        oldHome = hadHome ? old : "";
        setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
        gProfileLoaded.store(1);
        world.profile.mCurrentId = 3;
    }
    ~SavedLevel() override
    {
        gProfileLoaded.store(0);
        // A variable that was unset must be unset again. Setting it to an empty string would leave
        // a different environment for the tests that follow in this process.
        if (hadHome)
            setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    std::string SavePath() { return world.profile.GetFileName(4, 3); }

    testsupport::ScratchDir data;
    bool hadHome = false;
    std::string oldHome;
};

// Cancel deletes the save at once, so the question says so before it is asked; both lines fit.
TEST_F(StartWindows, TheContinueQuestionSaysWhatCancelDrops)
{
    ASSERT_NE(resume, nullptr);
    auto* text = dynamic_cast<Ravelin::GuiText*>(resume->mContainer->GetElement("CONTINUE_TEXT"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->mFont, nullptr);
    // The caption holds the name of a string, so the wording is looked up as the player would see
    // it.
    const std::u16string shown = texts.getStringByNameAsUtf16(text->mCaption);
    for (const char16_t* words : { u"Cancel", u"drops the saved game", u"afresh" })
        EXPECT_NE(shown.find(words), std::u16string::npos) << std::string(words, words + std::char_traits<char16_t>::length(words));
    const Ravelin::Rect& area = text->mRelativeArea;
    const auto lines = text->mFont->LayOutLines(shown, area.right - area.left, 1, 1, 1, 1);
    // The text is wrapped to the width of its area and the line count times the line height is
    // held against the area's height: three lines of height 20 would need at least 60. A longer
    // translation or a larger font fails here first.
    EXPECT_LE(float(lines.size()) * text->mFont->GetLineHeight(), area.bottom - area.top) << lines.size() << " lines";
}

TEST_F(SavedLevel, CancelDeletesTheSaveAtOnceAndOkContinuesTheChosenLevel)
{
    ASSERT_NE(resume, nullptr);
    const std::string path = SavePath();
    // Checked before the path is used, since an empty one would make the checks on the file
    // meaningless.
    ASSERT_FALSE(path.empty());
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "saved";
    resume->mLevelIndex = 0;
    windows->SetCurrent(GMT_CONTINUE_LEVEL);
    SlideIn();
    Click(resume->mContainer, "CONTINUE_CANCEL");
    EXPECT_FALSE(fs::exists(path)) << "deleted with the click, before the slide-out";
    // The save is gone but the window is still up, because closing waits for the slide-out as it
    // does for the other buttons.
    EXPECT_EQ(windows->GetCurrentId(), GMT_CONTINUE_LEVEL);
    SlideOut(resume->mContainer);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);

    // OK: the window's level becomes the profile's and is loaded (here without a save, afresh).
    resume->mLevelIndex = 1;
    windows->SetCurrent(GMT_CONTINUE_LEVEL);
    SlideIn();
    Click(resume->mContainer, "CONTINUE_OK");
    SlideOut(resume->mContainer);
    // The profile stores the index from 0 as the window does, while LevelTaskInfo below holds the
    // number from 1: index 1 is level 2.
    EXPECT_EQ(world.profile.mSelectedLevel, 1);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
    ASSERT_NE(LevelTaskInfo::getSingletonPtr(), nullptr);
    EXPECT_EQ(LevelTaskInfo::getSingletonPtr()->mLevelNumber, 2);
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL);
}

} // namespace
