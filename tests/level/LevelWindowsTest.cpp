/*
 * Runs the placeholder map inside the whole engine and follows a level choice from the map to the
 * start window, along with the map's music, its list and its error notice. The map takes no
 * arguments and reaches Main, the game and the profile on its own, so each test builds LevelWorld
 * first. Map methods are called directly rather than through the main loop, with Load before Init
 * where the list is needed.
 */
#include "LevelWorld.h"

#include "GUI/PlaceholderMap.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

#include "Gui/FontManager.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Script/locale_manager.h"
#include "Scenes/ClipPlayer.h"

#include <gtest/gtest.h>

using leveltest::LevelWorld;

namespace {

TEST(PlaceholderMapTest, ALevelButtonArmsItsStoryClipAndOpensTheStartWindow)
{
    GameWindowMakers makers;
    makers[GMT_START_LEVEL] = [](GameGuiManager& m) -> Blank* { return new StartNewLevelGui(m); };
    LevelWorld world(true, makers);
    auto* start = dynamic_cast<StartNewLevelGui*>(world.main->GetGameGuiManager()->Get(GMT_START_LEVEL));
    ASSERT_NE(start, nullptr);
    ClipPlayer clips;
    PlaceholderMap map;
    struct Case {
        std::uint16_t level;
        std::int32_t lastClip;
        std::int32_t storyClip; // and the level the clip player starts after it
    };
    // The four story gates apply while their clip has not been seen; any other level disarms.
    const Case cases[] = { { 3, -1, 2 }, { 3, 0, 2 }, { 3, 1, -1 }, { 10, 1, 3 }, { 10, 2, -1 }, { 22, 2, 4 },
        { 48, 3, 5 }, { 48, 4, -1 }, { 4, -1, -1 } };
    // The armed clip is one above the mLastClip value that disarms it: level 3 arms clip 2 until
    // mLastClip reaches 1, and level 10 arms clip 3 until it reaches 2.
    for (const Case& c : cases) {
        world.profile.mLastClip = c.lastClip;
        // No case expects 7, so a value that ChooseLevel failed to write cannot pass. Closing the
        // window below likewise makes each case open it anew.
        start->mStoryClip = 7;
        clips.mNextLevel = -1;
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        map.ChooseLevel(c.level);
        EXPECT_EQ(start->mStoryClip, c.storyClip) << c.level << " after clip " << c.lastClip;
        EXPECT_EQ(clips.mNextLevel, c.storyClip == -1 ? -1 : c.level) << c.level << " after clip " << c.lastClip;
        // The map counts levels from 1, the window and the profile from 0: level 3 is stored as 2.
        EXPECT_EQ(start->mLevelIndex, c.level - 1);
        EXPECT_EQ(world.profile.mSelectedLevel, c.level - 1);
        EXPECT_EQ(world.main->GetGameGuiManager()->GetCurrentId(), GMT_START_LEVEL);
    }
    EXPECT_TRUE(world.Logged("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) 3"));
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAINMENU) << "the level waits for the window";
}

TEST(PlaceholderMapTest, TheMapPlaysTheMenuMusic)
{
    LevelWorld world;
    PlaceholderMap map;
    GameSound* menu = world.sounds->Get("MainMenu");
    map.Init();
    EXPECT_EQ(world.main->mCurrentMusic, menu);
    EXPECT_TRUE(menu->IsPlaying());
    EXPECT_FALSE(world.sounds->Get("Track3")->IsPlaying());
    menu->Stop();
    // Stopping the track leaves it as Main's current music, so Init finds nothing to change and
    // does not call for it to play.
    map.Init();
    EXPECT_FALSE(menu->IsPlaying()) << "the current music is not started again";
}

// The scaffolding map: a row per level with its result, Play for the selection, and the level
// that could not be loaded named until the next click.
TEST(PlaceholderMapTest, ListsEveryLevelAndNamesOneThatFailedUntilTheNextClick)
{
    LevelWorld world;
    Ravelin::LocaleManager texts;
    ASSERT_TRUE(texts.Load("strings.xml"));
    Ravelin::GuiManager gui; // the world's font manager serves the map's texts
    PlaceholderMap map;
    map.Load();
    ASSERT_NE(map.mLevelList, nullptr);
    EXPECT_EQ(map.mLevelList->GetCount(), 67);
    EXPECT_EQ(map.SelectedLevel(), 1);
    EXPECT_EQ(map.mLevelList->mScrollOffset, 0) << "the list opens at level 1";
    map.mLevelList->SetSelected(66);
    EXPECT_EQ(map.SelectedLevel(), 67);
    // The pass table is indexed from 0, so 2 is level 3. The row is read after Init, which brings
    // the list up to date.
    world.main->mGameInfo->SetLevelPass(LEVEL_PASS_GOLD, 2);
    map.Init();
    Ravelin::GuiListItem third;
    ASSERT_TRUE(map.mLevelList->GetItem(2, third));
    EXPECT_EQ(third.text, u"Level 3  gold");
    auto* notice = dynamic_cast<Ravelin::GuiText*>(map.mControls->GetElement("MAP_LOAD_ERROR"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->mText, u"");

    // The failed start leaves its number in the game's mLoadErrorLevel, from which Init makes the
    // notice.
    EXPECT_FALSE(world.game->StartLevel(98));
    map.Init();
    EXPECT_EQ(notice->mText, u"Level 98 could not be loaded.");
    map.Update(0);
    EXPECT_EQ(notice->mText, u"Level 98 could not be loaded.") << "no click yet";
    // A click is the change from up to down, so both the previous and the current state are set.
    world.input->mPrevLeftButton = 0;
    world.input->mLeftButton = 1;
    map.Update(0);
    world.input->mLeftButton = 0;
    EXPECT_EQ(notice->mText, u"");
    // The click clears the stored number as well as the text; otherwise the next Init would show
    // the notice again.
    EXPECT_EQ(world.game->mLoadErrorLevel, 0);
}

} // namespace
