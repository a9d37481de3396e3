// The achievements window over the demo data: its tiles, the three tabs with a slider place
// each, scrolling by slider and wheel, the tile drawing, and the final clip on closing.
#include "gui/GuiHarness.h"

#include "GUI/AchievementSystemGui.h"
#include "GUI/AchievementsTabs.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Gui/GuiSlider.h"
#include "Gui/GuiText.h"
#include "Profile.h"
#include "Render/Sprite.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

#include <cmath>
#include <cstdlib>

namespace {

using Ravelin::Vector2;

// Runs the achievements window alone in a manager. SetUp leaves the achievements undefined: a test
// defines them with LoadData or AddDefinition, then calls Make to load the window and Open to show
// it.
struct AchievementsWindow : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        // The locks are global, so each test starts and ends with them cleared.
        SetInputLocks(0);
        achievements = std::make_unique<AchievementSystem>();
        gameInfo = std::make_unique<GameInfo>();
        profile = std::make_unique<Profile>();
    }
    void TearDown() override
    {
        // Users go before what they use: the window's manager first, then the level's tasks before
        // the save manager their goals registered with, and the harness last.
        SetInputLocks(0);
        manager.reset();
        tasks.reset();
        saves.reset();
        profile.reset();
        gameInfo.reset();
        achievements.reset();
        sounds.reset();
        h.reset();
    }
    // The window alone in a manager, loaded after the achievements are defined.
    void Make()
    {
        GameWindowMakers makers;
        makers[GMT_ACHIEVEMENTS] = GameWindowSet().at(GMT_ACHIEVEMENTS);
        manager = std::make_unique<GameGuiManager>(makers);
        manager->Load();
        manager->Init();
        window = dynamic_cast<AchievementSystemGui*>(manager->Get(GMT_ACHIEVEMENTS));
        ASSERT_NE(window, nullptr);
        // The slider belongs to the window, so this pointer is good for as long as the manager
        // lives.
        slider = window->GetSlider();
        ASSERT_NE(slider, nullptr);
    }
    void Open()
    {
        manager->SetCurrent(GMT_ACHIEVEMENTS);
        // A full second in one step ends the slide in, so places worked out from Anchor are the
        // final ones.
        window->Update(1.0f); // at rest
    }
    void Complete(std::uint32_t id)
    {
        AchievementData* data = achievements->Find(id);
        ASSERT_NE(data, nullptr);
        // Adding the whole maximum completes the achievement whatever progress it had before.
        achievements->AddProgress(id, std::int32_t(data->mMaxProgress));
    }
    Vector2 Anchor() const
    {
        Vector2 a;
        window->mContainer->GetAlignedPos(a);
        return a;
    }
    // The tiles Draw placed: every y is set to a mark first.
    std::vector<std::size_t> DrawnTiles(unsigned tab)
    {
        // Draw sets the place of the tiles it works on and leaves the others alone, so a tile
        // still at the mark was passed over.
        for (AchievementItem* item : window->lists[tab])
            item->y = -9999;
        h->Begin();
        window->Draw();
        h->End();
        std::vector<std::size_t> drawn;
        for (std::size_t i = 0; i < window->lists[tab].size(); ++i)
            if (window->lists[tab][unsigned(i)]->y != -9999)
                drawn.push_back(i);
        return drawn;
    }
    void Click(const char* name)
    {
        Ravelin::GuiElement* element = window->mContainer->GetElement(name);
        ASSERT_NE(element, nullptr) << name;
        // Puts the click straight into the GUI's queue without moving the mouse. Older messages
        // are cleared first so that the window sees this one, and it is removed after the update
        // so that it is not handled twice.
        h->gui->mMessages.clear();
        h->gui->SetMessages(element);
        window->Update(0.01f);
        h->gui->RemoveMessage();
    }
    void SlideOut()
    {
        // Up to 40 steps of 0.05, two seconds in all. If the window is still current after that,
        // the caller's own check reports it.
        for (int i = 0; i < 40 && manager->GetCurrentId() == GMT_ACHIEVEMENTS; ++i)
            window->Update(0.05f);
    }

    std::unique_ptr<guitest::Harness> h;
    // The sound manager is given a plain pointer to it, and is reset in TearDown while the device
    // still exists.
    std::unique_ptr<platform::NullAudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<AchievementSystem> achievements;
    std::unique_ptr<GameInfo> gameInfo;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<SaveLoadManager> saves; // the level's goals register with it
    std::unique_ptr<LevelTaskInfo> tasks;
    std::unique_ptr<GameGuiManager> manager;
    AchievementSystemGui* window = nullptr;
    Ravelin::GuiSlider* slider = nullptr;
};

} // namespace

TEST(AchievementTile, ProgressTextAndBar)
{
    struct Case {
        std::uint32_t progress, maximum;
        const char* text;
    };
    // Numbers above 1000 are cut to whole thousands, each side by itself: 1000 stays as it is,
    // 1001 becomes 1K, and 1500 becomes 1K without rounding up.
    const Case cases[] = { { 999, 1000, "999/1000" }, { 1000, 1001, "1000/1K" }, { 1500, 20000, "1K/20K" },
        { 0, 100000, "0/100K" } };
    for (const Case& c : cases)
        EXPECT_EQ(AchievementItem::ProgressText(c.progress, c.maximum), c.text) << c.progress << "/" << c.maximum;
    // The full bar is 170 wide, so 50 of 200 gives 170 / 4 = 42.5.
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(50, 200), 42.5f);
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(200, 200), 170.0f);
    // A maximum of 0 is reached by any progress: the bar is full, never a division by zero.
    EXPECT_FLOAT_EQ(AchievementItem::BarWidth(0, 0), 170.0f);
}

TEST_F(AchievementsWindow, LoadsOneTileForEveryAchievement)
{
    achievements->LoadData();
    Make();
    // One list for each tab: all achievements, the completed ones and the open ones.
    ASSERT_EQ(window->lists.size(), 3u);
    ASSERT_EQ(window->lists[0].size(), 15u);
    // In the first list a tile's index is also its achievement's id, which the other tests here
    // rely on.
    for (std::uint32_t id = 0; id < 15; ++id) {
        AchievementItem* item = window->lists[0][id];
        EXPECT_EQ(item->mData, achievements->Find(id)) << id;
        EXPECT_NE(item->enabledImage, nullptr) << id;
        EXPECT_NE(item->disabledImage, nullptr) << id;
        // Achievements done in one step show no progress.
        EXPECT_EQ(item->useProgress, item->mData->mMaxProgress == 1 ? 0 : 1) << id;
    }
    // The view is 623 - 209 = 414 pixels high, the height the scrolling test works with.
    EXPECT_EQ(window->viewClipArea, Ravelin::Rect(257, 209, 767, 623));
    EXPECT_EQ(window->tabAreas[2], Ravelin::Rect(586, 158, 756, 194));
    // The statistics window reaches the tabs through this interface.
    EXPECT_NE(dynamic_cast<AchievementsTabs*>(manager->Get(GMT_ACHIEVEMENTS)), nullptr);
}

TEST_F(AchievementsWindow, TabsRebuildTheirListsAndKeepASliderPlaceEach)
{
    achievements->LoadData();
    for (std::uint32_t id : { 0u, 1u, 2u, 3u, 4u })
        Complete(id);
    Make();
    Open();
    EXPECT_EQ(window->currentTab, 0u);
    slider->SetValue(0.6f);

    // Leaving a tab stores the slider's value for it, and entering one fills its list anew and
    // puts that tab's own value back.
    window->SelectTab(1);
    ASSERT_EQ(window->lists[1].size(), 5u);
    for (AchievementItem* item : window->lists[1])
        EXPECT_TRUE(item->mData->IsComplete());
    // The pointers are equal: the tabs share the same tile objects and do not hold copies.
    EXPECT_EQ(window->lists[1][0], window->lists[0][0]) << "script order";
    EXPECT_EQ(slider->GetValue(), 0.0f) << "tab 1 had no place yet";
    slider->SetValue(0.3f);

    window->SelectTab(2);
    // The five completed ones are gone from the 15.
    EXPECT_EQ(window->lists[2].size(), 10u);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    window->SelectTab(0);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.6f);
    window->SelectTab(1);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f);

    // Completing more moves tiles between tabs at the next selection; with three or fewer in a
    // tab its slider goes to 0.
    for (std::uint32_t id = 5; id < 13; ++id)
        Complete(id);
    // 5 + 8 = 13 are done by now, which leaves two tiles in the open tab.
    window->SelectTab(2);
    EXPECT_EQ(window->lists[2].size(), 2u);
    slider->SetValue(0.8f);
    // Choosing the tab already shown goes through the same steps, so the 0.8 just set is dropped
    // because two tiles do not scroll.
    window->SelectTab(2);
    EXPECT_EQ(slider->GetValue(), 0.0f);
    window->SelectTab(1);
    EXPECT_EQ(window->lists[1].size(), 13u);
    // The place is kept as a share of the range and not in pixels, so it stays 0.3 though the list
    // grew from 5 to 13.
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f);

    // The tab and the places stay for the next opening, which rebuilds the tab's list.
    Complete(13);
    manager->SetCurrent(GMT_NONE);
    Open();
    EXPECT_EQ(window->currentTab, 1u);
    // Achievement 13 was completed with the tab already built, so the 14th tile shows that opening
    // filled the list again.
    EXPECT_EQ(window->lists[1].size(), 14u);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.3f);
}

// A tab that lists no tile says so in the middle of its view: the completed tab before anything
// is completed, the open tab once everything is; with one tile (above that middle) neither does.
TEST_F(AchievementsWindow, AnEmptyTabSaysSoInItsView)
{
    achievements->LoadData();
    struct Case {
        std::uint32_t completed; // achievements 0 .. completed - 1 are done
        std::uint32_t tab;
        bool line;
    };
    const Case cases[] = { { 0, 1, true }, { 1, 1, false }, { 14, 2, false }, { 15, 2, true } };
    // Carried from case to case, since progress is added and never taken back here. The cases
    // therefore have to stay in rising order of completed.
    std::uint32_t done = 0;
    Make();
    for (const Case& c : cases) {
        for (; done < c.completed; ++done)
            Complete(done);
        Open();
        window->SelectTab(c.tab);
        h->Begin();
        window->Draw();
        h->End();
        const Vector2 a = Anchor();
        int glyphs = 0;
        // Counts the low boxes in a band across the middle of the view. A single tile starts at
        // 125 and its mount is 124 high, so it ends at 249, above the band's top at 280, and its
        // own text is not counted.
        for (const auto& b : h->Boxes())
            glyphs += b.h <= 24 && b.x >= a.x + 80 && b.x + b.w <= a.x + 560 && b.y >= a.y + 280 && b.y + b.h <= a.y + 360;
        EXPECT_EQ(glyphs > 0, c.line) << c.completed << " done, tab " << c.tab;
        // The window is closed and slid out before the next case, so that each one starts from a
        // fresh opening.
        manager->SetCurrent(GMT_NONE);
        SlideOut();
    }
}

TEST_F(AchievementsWindow, ScrollsFromTheTopToTheLastTiles)
{
    achievements->LoadData();
    Make();
    Open();
    const Vector2 a = Anchor();
    slider->SetValue(0);
    const std::vector<std::size_t> top = DrawnTiles(0);
    // Five tiles are placed from the first one in view. Tiles stand 128 apart, so the fifth starts
    // at 512, below the 414 pixel view: being in this list does not mean a tile can be seen.
    EXPECT_EQ(top, (std::vector<std::size_t> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(window->lists[0][0]->x, a.x + 65);
    EXPECT_EQ(window->lists[0][0]->y, a.y + 125);
    EXPECT_EQ(window->lists[0][1]->y, a.y + 125 + 128);

    // At the end the range is 15 x 128 - 414 = 1506 pixels: the last tile ends at the view's bottom.
    slider->SetValue(1);
    const std::vector<std::size_t> end = DrawnTiles(0);
    // 1506 / 128 is 11.8, so tile 11 comes first with its top cut off, and the list ends before a
    // fifth tile.
    EXPECT_EQ(end, (std::vector<std::size_t> { 11, 12, 13, 14 }));
    // The last tile starts at 14 x 128 - 1506 = 286, and 286 + 128 = 414.
    EXPECT_FLOAT_EQ(window->lists[0][14]->y + 128, a.y + 125 + 414);

    // Three tiles or fewer never scroll.
    for (std::uint32_t id : { 0u, 1u, 2u })
        Complete(id);
    window->SelectTab(1);
    // Three tiles take 3 x 128 = 384 pixels, less than the view's 414, so even a slider at its end
    // must not move them.
    slider->SetValue(1);
    const std::vector<std::size_t> few = DrawnTiles(1);
    EXPECT_EQ(few, (std::vector<std::size_t> { 0, 1, 2 }));
    EXPECT_EQ(window->lists[1][0]->y, a.y + 125);
}

TEST_F(AchievementsWindow, TheWheelScrollsOnlyInsideTheViewAndAHeldButtonPicksATab)
{
    achievements->LoadData();
    Make();
    Open();
    slider->SetValue(0.5f);
    h->input->mWheel = -120; // one notch towards the user: down the list
    h->Mouse(400, 400, false);
    window->Update(0.01f);
    // One notch of 120 moves the slider by 0.12.
    EXPECT_NEAR(slider->GetValue(), 0.62f, 1e-5);
    // The wheel value is still set from the step before, so the window does see a turn and has to
    // ignore it for the mouse's place: x = 100 is left of the view's 257.
    h->Mouse(100, 400, false);
    window->Update(0.01f);
    EXPECT_NEAR(slider->GetValue(), 0.62f, 1e-5) << "outside the view";
    // The right and bottom edges belong to the view. The opposite turn then takes the 0.12 back.
    h->Mouse(767, 623, false); // the corner counts
    h->input->mWheel = 120;
    window->Update(0.01f);
    EXPECT_NEAR(slider->GetValue(), 0.5f, 1e-5);
    // Cleared so that the tab checks below run without the wheel.
    h->input->mWheel = 0;

    // A held button over the third tab selects it; every frame it is held the list is rebuilt.
    h->Mouse(600, 170, true);
    window->Update(0.01f);
    EXPECT_EQ(window->currentTab, 2u);
    EXPECT_EQ(window->lists[2].size(), 15u);
    Complete(7);
    window->Update(0.01f);
    // The tab is already current and the mouse has not moved, so the missing tile shows that the
    // held button alone brought the new list.
    EXPECT_EQ(window->lists[2].size(), 14u);
    // Still held, but at y = 300, far below the tabs' strip that ends at 194.
    h->Mouse(600, 300, true);
    window->Update(0.01f);
    EXPECT_EQ(window->currentTab, 2u) << "outside every tab";
}

TEST_F(AchievementsWindow, TilesShowTheirStateAndATileWithoutDataOnlyItsMount)
{
    // Only achievements 0 and 1 are defined: the other 13 tiles have no data.
    AchievementData one;
    one.mHeader = "ACHIEVEMENT_0_HEADER";
    one.mDescription = "ACHIEVEMENT_0_DESCRIPTION";
    one.mPrize = 10;
    one.mMaxProgress = 1;
    // A copy, so it carries the same prize of 10. It differs in needing 200 steps, which gives it
    // a progress bar.
    AchievementData two = one;
    two.mMaxProgress = 200;
    achievements->AddDefinition(0, one);
    achievements->AddDefinition(1, two);
    achievements->AddProgress(0, 1);
    // 50 of 200 leaves this one open with a quarter of its bar filled.
    achievements->AddProgress(1, 50);
    Make();
    Open();
    // The number of tiles does not depend on how many achievements are defined.
    ASSERT_EQ(window->lists[0].size(), 15u);
    EXPECT_EQ(window->lists[0][2]->mData, nullptr);

    AchievementItem* done = window->lists[0][0];
    AchievementItem* open = window->lists[0][1];
    AchievementItem* empty = window->lists[0][2];
    const Ravelin::Rect clip(0, 0, 1024, 768);
    // Draws one tile by itself at (100, 200), outside the window's own Draw, so that the boxes are
    // that tile's alone. The clip is the whole screen and cuts nothing.
    auto boxes = [&](AchievementItem* item) {
        item->x = 100;
        item->y = 200;
        h->Begin();
        item->Draw(1.0f, window->fonts, clip);
        h->End();
        return h->Boxes();
    };
    auto has = [](const std::vector<guitest::Harness::Box>& all, float x, float y, float w, float hgt) {
        for (const auto& b : all)
            if (b.x == x && b.y == y && b.w == w && b.h == hgt)
                return true;
        return false;
    };
    const auto doneBoxes = boxes(done);
    EXPECT_TRUE(has(doneBoxes, 100, 200, 510, 124)) << "the mount";
    // The badge sits 20 to the right and 12 down from the tile's corner.
    EXPECT_TRUE(has(doneBoxes, 120, 212, 100, 100)) << "the coloured badge";
    EXPECT_FALSE(has(doneBoxes, 110, 206, 490, 112)) << "no grey wash on a completed tile";

    const auto openBoxes = boxes(open);
    EXPECT_TRUE(has(openBoxes, 395, 299, 170, 16)) << "the bar's back";
    bool quarter = false;
    // A quarter of 170 is 42.5, so the check takes any width from 42 to 43 and does not depend on
    // how the half pixel is handled.
    for (const auto& b : openBoxes)
        quarter |= b.x == 395 && b.y == 299 && b.h == 16 && b.w >= 42 && b.w <= 43;
    EXPECT_TRUE(quarter) << "a quarter of the bar";
    EXPECT_TRUE(has(openBoxes, 110, 206, 490, 112)) << "the grey wash";
    EXPECT_TRUE(has(openBoxes, 120, 212, 100, 100)) << "the grey badge";
    // The bar's sprite is shared by the tiles and cut to length for each draw. Were it not put
    // back, the next tile would start from a bar already shortened.
    EXPECT_EQ(window->sprites.progressSprite->GetSrcRect().right - window->sprites.progressSprite->GetSrcRect().left,
              170.0f)
        << "the bar's own rectangle is back";

    // The log is emptied here so that the counts below start from 0.
    h->logLines.lines.clear();
    const auto emptyBoxes = boxes(empty);
    ASSERT_EQ(emptyBoxes.size(), 1u);
    EXPECT_TRUE(has(emptyBoxes, 100, 200, 510, 124)) << "the disabled mount alone";
    // Drawing the same tile again adds no second message.
    boxes(empty);
    EXPECT_EQ(h->CountLogged("AchievementItem::GetDataSource() mData == NULL "), 1) << "once per opening";
    // A new opening lets the message through once more. The log was not emptied in between, so the
    // count goes to 2.
    manager->SetCurrent(GMT_NONE);
    Open();
    boxes(empty);
    EXPECT_EQ(h->CountLogged("AchievementItem::GetDataSource() mData == NULL "), 2);

    // Cut by the view: the mount keeps its own rectangle for the next tile.
    empty->x = 100;
    empty->y = 200;
    h->Begin();
    empty->Draw(1.0f, window->fonts, Ravelin::Rect(0, 0, 1024, 260));
    h->End();
    ASSERT_EQ(h->Boxes().size(), 1u);
    // The tile starts at 200 and the clip ends at 260, so 60 of its 124 rows are left.
    EXPECT_EQ(h->Boxes()[0].h, 60.0f);
    EXPECT_EQ(window->sprites.disabledMount->GetSrcRect(), Ravelin::Rect(0, 124, 510, 248));

    // The prize total counts completed achievements only.
    h->Begin();
    window->Draw();
    h->End();
    auto* value = dynamic_cast<Ravelin::GuiText*>(window->mContainer->GetElement("ACHIEV_ACHIEVEMENTS_VALUE_TEXT"));
    ASSERT_NE(value, nullptr);
    // Both defined achievements carry a prize of 10, but the second is at 50 of 200, so the total
    // is 10 and not 20.
    EXPECT_EQ(value->mText, u"10");
}

TEST_F(AchievementsWindow, ClosingPlaysTheFinalClipOnlyAfterLevel67IsWon)
{
    achievements->LoadData();
    Make();
    struct Case {
        const char* what;
        bool level;
        std::uint16_t number;
        LevelPassType pass;
        std::int32_t lastClip;
        bool plays;
    };
    // The clip needs three things together: level 67 as the one played, a pass for it, and an
    // ending not seen yet. Each case that must not play fails at least one of them.
    const Case cases[] = {
        { "no level played", false, 0, LEVEL_PASS_NONE, 3, false },
        { "67 won", true, 67, LEVEL_PASS_SILVER, 3, true },
        { "67 unfinished", true, 67, LEVEL_PASS_NONE, 3, false },
        { "66 won", true, 66, LEVEL_PASS_GOLD, 3, false },
        { "ending seen", true, 67, LEVEL_PASS_NORMAL, 5, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old tasks go before the save manager they registered with, and new ones are made in
        // the opposite order.
        tasks.reset();
        saves.reset();
        if (c.level) {
            saves = std::make_unique<SaveLoadManager>();
            tasks = std::make_unique<LevelTaskInfo>();
            tasks->mLevelNumber = c.number;
        }
        gameInfo->ResetLevelPasses();
        // Passes count from 0, so 66 is the place of level 67. The '66 won' case fills the same
        // place, which leaves the level number as its reason not to play.
        if (c.pass != LEVEL_PASS_NONE)
            gameInfo->SetLevelPass(c.pass, 66);
        profile->mLastClip = c.lastClip;
        // Progress adds up over the cases, so the check looks at the change and not at a fixed
        // number.
        const std::uint32_t before = achievements->Find(6)->mProgress;
        Open();
        Click("ACHIEV_OK_BUTTON");
        if (c.plays) {
            // 5 is also what the 'ending seen' case starts from, so a clip once played is not
            // played at the next closing.
            EXPECT_EQ(profile->mLastClip, 5);
            EXPECT_EQ(achievements->Find(6)->mProgress, before + 1);
            EXPECT_EQ(manager->GetCurrentId(), GMT_NONE) << "closed at once";
        } else {
            EXPECT_EQ(profile->mLastClip, c.lastClip);
            EXPECT_EQ(achievements->Find(6)->mProgress, before);
            // Without the clip the window slides out as usual, and stays current until the slide
            // is over.
            EXPECT_TRUE(window->IsHiding());
            SlideOut();
            EXPECT_EQ(manager->GetCurrentId(), GMT_NONE);
        }
        // Both ways of closing have to give the input lock back, or the game would stay deaf to
        // the mouse.
        EXPECT_EQ(gInputLockAll, 0);
    }
}
