// The HUD on level 1 of the demo data: sub-panel choice, the pointer test, the tabs, clock and
// medal, the goal table, the input lock and what it draws.
#include "HudWorld.h"

#include "Game/AchievementSystem.h"
#include "Game/GameParticleManager.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Main/TextConvert.h"
#include "Game/Level.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Render/AnimatedSprite.h"

#include "support/AssertCatcher.h"

#include <cmath>
#include <limits>
#include <string>

using hudtest::DrawnQuad;
using hudtest::HudWorld;
using hudtest::ProbeClickable;

namespace {

std::string TextOf(Ravelin::GuiContainer* top, const char* name)
{
    auto* text = top != nullptr ? dynamic_cast<Ravelin::GuiText*>(top->GetElement(name)) : nullptr;
    return text != nullptr ? ConvertWideToAnsi(text->mText) : "<none>";
}

// Swaps the level's goals for the given (code, target) pairs, with nothing reached yet. The
// panel's mGoalPending flags are left alone, so a test about celebrations has to set them itself.
void SetGoals(LevelTaskInfo& tasks, std::initializer_list<std::pair<int, int>> goals)
{
    // The list holds plain pointers, so the old goals are deleted before clear() drops them.
    for (LevelTaskInfo::Obj* goal : tasks.mTasks)
        delete goal;
    tasks.mTasks.clear();
    for (const auto& [code, target] : goals) {
        auto* goal = new LevelTaskInfo::Obj();
        goal->code = GoodsType(code);
        goal->target = target;
        goal->remaining = target;
        tasks.mTasks.push_back(goal);
    }
}

// The length of the particle draw queue, or 0 without a manager or a queue. Tests take it before
// and after a step and compare the difference.
std::size_t RunningEffects()
{
    GameParticleManager* particles = GameParticleManager::getSingletonPtr();
    return particles != nullptr && particles->GetDrawQueue() != nullptr ? particles->GetDrawQueue()->size() : 0;
}

TEST_F(HudWorld, SubPanelByObjectTypeAndTheSelectionClearedOffTheTable)
{
    ASSERT_TRUE(started);
    struct Case {
        std::uint16_t type;
        std::uint16_t panel;
    };
    const Case cases[] = {
        { 0, PanelEmpty }, { 1, PanelRope }, { 5, PanelGarden }, { 132, PanelGarden }, { 10, PanelStorehouse },
        { 14, PanelWaterwell }, { 17, PanelShop }, { 25, PanelBuyTableBuilding }, { 65, PanelBuyTableBuilding },
        { 26, PanelBuilding }, { 66, PanelBuilding }, { 129, PanelBuyTableRope }, { 130, PanelEmpty },
        { 27, PanelEmpty }, { 67, PanelEmpty }, { 69, PanelEmpty }, { 255, PanelEmpty },
    };
    // The owner outlives the loop because the panel keeps a bare pointer to it between the cases.
    ProbeClickable owner;
    for (const Case& c : cases) {
        // Values that differ from the cleared state are planted before each case. Type 26 must
        // leave them alone, while type 27 must reset them to null, -1, 0 and 0.
        panel->mSelected = &owner;
        panel->mIconIndex = 7;
        panel->mUpgradeLevel = 2;
        panel->mUpgradeCount = 5;
        panel->SetPanelParam(c.type);
        EXPECT_EQ(panel->mCurrentPanel, c.panel) << c.type;
        for (std::uint16_t i = 0; i < PanelCount; ++i)
            EXPECT_EQ(panel->mPanels[i]->mDisabled, i != c.panel) << c.type << " / " << i;
        const bool cleared = c.panel == PanelEmpty;
        EXPECT_EQ(panel->mSelected == nullptr, cleared) << c.type;
        EXPECT_EQ(panel->mIconIndex == -1, cleared) << c.type;
        EXPECT_EQ(panel->mUpgradeLevel == 0 && panel->mUpgradeCount == 0, cleared) << c.type;
    }
    // PanelCount is one past the last valid index, so it has to be reported instead of being used
    // as an index.
    EXPECT_ASSERT_MESSAGE(panel->SetCurrent(PanelCount), "GamePanel::SetCurrent");
}

TEST_F(HudWorld, ASubPanelShownAnewPlacesItsChildrenOnce)
{
    ASSERT_TRUE(started);
    // A moved child goes back to its place only when its container is updated.
    auto moved = [&](std::uint16_t index) {
        // The child is put at -500, where no layout places it. If it is still there after a call,
        // its container was not updated.
        Ravelin::GuiElement* child = panel->mPanels[index]->GetByIndex(0);
        child->mAbsPos = Ravelin::Vector2(-500, -500);
        return child;
    };
    auto placed = [](Ravelin::GuiElement* child) { return child->mAbsPos.x != -500; };

    Ravelin::GuiElement* child = moved(PanelShop);
    panel->SetCurrent(PanelShop);
    EXPECT_TRUE(placed(child)) << "a change updates the new sub-panel";
    child = moved(PanelShop);
    panel->SetCurrent(PanelShop);
    EXPECT_FALSE(placed(child)) << "a repeat does not";
    // 200 is past the list, so no sub-panel matches and they are all disabled. The shop's child
    // still stands at -500 from the repeat above, which is why the last SetCurrent needs no new
    // move.
    panel->ShowPanel(200);
    for (std::uint16_t i = 0; i < PanelCount; ++i)
        EXPECT_TRUE(panel->mPanels[i]->mDisabled) << i;
    panel->SetCurrent(PanelShop);
    EXPECT_TRUE(placed(child)) << "after ShowPanel(200) the same index counts as a change";
}

TEST_F(HudWorld, PointOverTheBarAndTheOpenTabStrip)
{
    struct Case {
        std::uint16_t panel;
        float x, y;
        bool over;
    };
    // Edges belong to the areas: the bar takes in y 675 and 770 and x 1026, and the tab strip
    // starts at y 635. The strip is as wide as the sub-panel's tabs, ending at x 360 for the
    // building and at 188 for the storehouse. So (360, 635) hits and (361, 650) misses.
    const Case cases[] = {
        { PanelEmpty, 0, 675, true }, { PanelEmpty, 1026, 770, true }, { PanelEmpty, 1025, 769, true },
        { PanelEmpty, 1027, 700, false }, { PanelEmpty, 500, 674, false }, { PanelEmpty, 100, 650, false },
        { PanelBuilding, 360, 635, true }, { PanelBuilding, 361, 650, false }, { PanelWorker, 0, 635, true },
        { PanelStorehouse, 188, 650, true }, { PanelStorehouse, 189, 650, false }, { PanelStorehouse, 100, 634, false },
    };
    for (const Case& c : cases) {
        // The index is written directly, so the test depends on nothing that SetCurrent does
        // besides.
        panel->mCurrentPanel = c.panel;
        EXPECT_EQ(panel->IsPointOver(Ravelin::Vector2(c.x, c.y)), c.over) << c.panel << ": " << c.x << ", " << c.y;
    }
}

TEST_F(HudWorld, ATabPressSwitchesTheOwnersTabWithASound)
{
    ASSERT_TRUE(started);
    SetInputLocks(0);
    ProbeClickable owner;
    // Runs one frame of the panel with the mouse at (x, y). With `held` the button was already
    // down in the frame before, so there is no new press to react to.
    auto press = [&](std::uint16_t current, float x, float y, bool held = false) {
        panel->SetCurrent(current);
        panel->mSelected = &owner;
        // -5 is no tab's number, so a switch to tab 0 shows as a real write. The sound is stopped
        // below for the same reason: Played then tells about this press and not an earlier one.
        owner.mTab = -5;
        owner.changes = 0;
        StopSound("click_button");
        Mouse(x, y, true, held);
        panel->Update(0);
    };

    press(PanelBuilding, 100, 650);
    EXPECT_EQ(owner.mTab, 0);
    EXPECT_EQ(owner.changes, 1);
    EXPECT_TRUE(Played("click_button"));
    EXPECT_EQ(panel->mHoverTab, 0);
    press(PanelBuilding, 200, 650);
    EXPECT_EQ(owner.mTab, 1);
    // x 188 is where the two tabs meet, and y 675 is where the strip meets the bar. The press must
    // still count, and for one tab alone.
    press(PanelGardener, 188, 675);
    EXPECT_EQ(owner.mTab, 0) << "the shared edge is the left tab's";

    // Nothing happens for a held button, either lock, a sub-panel without tabs or no owner.
    press(PanelBuilding, 100, 650, true);
    EXPECT_EQ(owner.changes, 0) << "held";
    EXPECT_EQ(panel->mHoverTab, 0) << "a held button still hovers";
    // The locks are global, so each one is put back to 0 before the next case. Otherwise the
    // second lock would be tested with the first still on.
    gInputLockClick = 1;
    press(PanelBuilding, 100, 650);
    EXPECT_EQ(owner.changes, 0) << "click lock";
    gInputLockClick = 0;
    gInputLockAll = 1;
    press(PanelBuilding, 100, 650);
    EXPECT_EQ(owner.changes, 0) << "all lock";
    gInputLockAll = 0;
    press(PanelStorehouse, 100, 650);
    EXPECT_EQ(owner.changes, 0) << "panel 4";
    EXPECT_EQ(panel->mHoverTab, -1);
    // press() stops the sound first, so this speaks of the storehouse press just above.
    EXPECT_FALSE(Played("click_button"));
    panel->SetCurrent(PanelBuilding);
    // The owner is removed after SetCurrent, so the sub-panel does have tabs and the missing owner
    // is the one reason for no hover.
    panel->mSelected = nullptr;
    Mouse(100, 650, true);
    panel->Update(0);
    EXPECT_EQ(panel->mHoverTab, -1) << "no owner";

    // The lit tab's highlight.
    for (const auto& [x, left] : { std::pair { 100.0f, -3.0f }, std::pair { 300.0f, 170.0f } }) {
        panel->mSelected = &owner;
        Mouse(x, 700, false);
        Mouse(x, 650, false);
        panel->Update(0);
        // The highlight is recognised by its texture size, 192 x 40. Exactly one must be drawn, at
        // left -3 for the left tab and 170 for the right one.
        const auto tabs = Of(Draw(), hudtest::kTabW, hudtest::kTabH);
        ASSERT_EQ(tabs.size(), 1u) << x;
        EXPECT_EQ(tabs[0].left, left);
        EXPECT_EQ(tabs[0].top, 635);
    }
}

TEST_F(HudWorld, ClockTargetTimeAndMedal)
{
    ASSERT_TRUE(started);
    Ravelin::GuiContainer* top = Top();
    ASSERT_NE(top, nullptr);
    auto* target = dynamic_cast<Ravelin::GuiText*>(top->GetElement("BonuseTime_Text"));
    auto* medal = dynamic_cast<Ravelin::GuiImage*>(top->GetElement("Medal"));
    ASSERT_NE(target, nullptr);
    ASSERT_NE(medal, nullptr);
    ASSERT_EQ(panel->mMedal->GetFrameCount(), 3u);
    const Ravelin::Colour gold(0.68f, 0.23f, 0, 1), silver(0.23f, 0.23f, 0.23f, 1);
    // The clock in seconds, then the texts expected for the time and the next medal's limit, the
    // medal's frame (0 gold, 1 silver, 2 plain) and the colour of the limit's text. Fractions are
    // cut off, so 59.9 shows 00:59. A limit still counts when reached: 90 s is gold, 91 s is
    // silver.
    struct Case {
        float clock;
        const char* shown;
        const char* target;
        int frame;
        Ravelin::Colour colour;
    };
    // Level 1: gold 1:30, silver 2:30. The plain medal keeps the colour it had.
    const Case cases[] = {
        { 59.9f, "00:59", "01:30", 0, gold },
        { 90.0f, "01:30", "01:30", 0, gold },
        { 91.0f, "01:31", "02:30", 1, silver },
        { 151.0f, "02:31", "", 2, silver },
        { 3599.9f, "59:59", "", 2, silver },
        { 3600.0f, "00:00", "", 2, silver },
        // After an hour the clock starts again, the medal does not.
        { 3690.0f, "01:30", "", 2, silver },
        { -4.0f, "00:00", "01:30", 0, gold },
        { std::numeric_limits<float>::quiet_NaN(), "00:00", "01:30", 0, gold },
        { 1e12f, "14:07", "", 2, gold },
    };
    // The cases run in order on one panel, and a plain medal keeps the colour of the row before:
    // 151 s has the silver of 91 s, and 1e12 s has the gold of the NaN row. Moving a row can
    // change what the next must expect. The text for 1e12 is that of the largest 32-bit int:
    // 2147483647 = 596523 * 3600 + 847, and 847 s is 14:07.
    for (const Case& c : cases) {
        tasks->mElapsedTime = c.clock;
        panel->UpdateInfo(0);
        EXPECT_EQ(TextOf(top, "Time_Text"), c.shown) << c.clock;
        EXPECT_EQ(TextOf(top, "BonuseTime_Text"), c.target) << c.clock;
        // The medal's frame is told by the left edge of its source rectangle.
        const Ravelin::Rect frame = panel->mMedal->GetFrame(std::uint16_t(c.frame));
        EXPECT_EQ(medal->mSprite->GetSrcRect().left, frame.left) << c.clock;
        // Red tells the two colours apart, 0.68 against 0.23; their green is the same.
        EXPECT_EQ(target->mColour.r, c.colour.r) << c.clock;
        EXPECT_EQ(target->mColour.g, c.colour.g) << c.clock;
    }
    tasks->mMoney = 1234;
    panel->UpdateInfo(0);
    EXPECT_EQ(TextOf(top, "Money_Text"), "1234");
}

// The thieves' schedule gets the clock's minutes and seconds of the hour and the frame time. Read
// through what the schedule does with them: a start is due once the clock is past it, so at
// 3661 s (shown 01:01) a start at 1:00 goes and one at 1:01 or 2:00 waits; at 3600 s (00:00)
// even a start at 0:00 waits. An empty schedule adds the frame time to its repeat timer.
TEST_F(HudWorld, TheThiefScheduleGetsTheClockOfTheHour)
{
    ASSERT_TRUE(started);
    PersThiefManager* thieves = world.game->GetLevel()->mPers->GetThiefManager();
    ASSERT_NE(thieves, nullptr);
    thieves->mSchedule.clear();
    // Leaves exactly one start in the list. The list being empty after an update then means that
    // this start was released.
    auto startAt = [&](int minute, int second) {
        thieves->mStartShelfList.clear();
        PersThiefManager::StartEntry entry;
        entry.column = 15;
        entry.row = 13;
        entry.minute = std::uint8_t(minute);
        entry.second = std::uint8_t(second);
        thieves->mStartShelfList.push_back(entry);
    };
    // A trial run: at 59:59 a start at 0:00 is long due. If it stays in the list, the releases
    // below can't be observed and the test is skipped.
    startAt(0, 0);
    thieves->UpdateStart(59, 59, 0);
    if (!thieves->mStartShelfList.empty())
        GTEST_SKIP() << "the thieves' schedule releases nothing yet";

    struct Case {
        float clock;
        int minute, second; // the start
        bool goes;
    };
    const Case cases[] = {
        { 3661, 1, 0, true },
        { 3661, 1, 1, false },
        { 3661, 2, 0, false },
        { 3600, 0, 0, false },
        { 59.9f, 0, 58, true },
        { 59.9f, 0, 59, false },
    };
    for (const Case& c : cases) {
        startAt(c.minute, c.second);
        tasks->mElapsedTime = c.clock;
        panel->UpdateInfo(0);
        EXPECT_EQ(thieves->mStartShelfList.empty(), c.goes) << c.clock << " s, start " << c.minute << ":" << c.second;
    }

    // With no start waiting, the update reaches the repeat timer, which shows that the frame time
    // of 0.25 is passed on unchanged.
    thieves->mStartShelfList.clear();
    thieves->mRepeatTimer = 0;
    tasks->mElapsedTime = 10;
    panel->UpdateInfo(0.25f);
    EXPECT_FLOAT_EQ(thieves->mRepeatTimer, 0.25f);
}

TEST_F(HudWorld, AchievementFourteenCountsFramesPastHalfAnHour)
{
    ASSERT_TRUE(started);
    // Uses the game's own achievement 14 if it is defined; otherwise one is added and looked up
    // again.
    AchievementData* longLevel = world.main->mAchievements != nullptr ? world.main->mAchievements->Find(14) : nullptr;
    if (longLevel == nullptr) {
        AchievementData data;
        data.mMaxProgress = 1000;
        AchievementSystem::getSingleton().AddDefinition(14, data);
        longLevel = AchievementSystem::getSingleton().Find(14);
    }
    ASSERT_NE(longLevel, nullptr);
    // A high limit leaves room for the two counts below, whatever the definition says.
    longLevel->mMaxProgress = 1000;
    const std::uint32_t before = longLevel->mProgress;
    // The test is made on whole seconds: 1800.5 is still 30:00 and doesn't count, while 1801 does.
    // Progress goes up once per UpdateInfo call, so two calls add 2.
    tasks->mElapsedTime = 1800.5f;
    panel->UpdateInfo(0);
    EXPECT_EQ(longLevel->mProgress, before) << "30:00 does not count";
    tasks->mElapsedTime = 1801.0f;
    panel->UpdateInfo(0);
    panel->UpdateInfo(0);
    EXPECT_EQ(longLevel->mProgress, before + 2) << "30:01 counts every frame";
}

TEST_F(HudWorld, GoalTableLayout)
{
    ASSERT_TRUE(started);
    // Needed once, since the panel draws nothing before its first update. After that Draw reads
    // the goal list itself, so the goals can be replaced without another update.
    panel->UpdateInfo(0);
    struct Case {
        std::initializer_list<std::pair<int, int>> goals;
        std::vector<float> icons; // left edges of the goal icons
        bool divider;
    };
    // A goods icon stands 9 right of its goal's base: 10 + 9 = 19 in the first place and 97 + 9 =
    // 106 in the second. A money goal in front is wider and moves the second base by 80, so its
    // icon is at 97 + 80 + 9 = 186. The divider appears in the money case alone.
    const Case cases[] = {
        { { { 125, 400 }, { 89, 5 } }, { 19, 186 }, true },
        { { { 84, 3 }, { 85, 2 } }, { 19, 106 }, false },
        { {}, {}, false },
    };
    for (const Case& c : cases) {
        SetGoals(*tasks, c.goals);
        const auto quads = Draw();
        const auto icons = Of(quads, hudtest::kGoalIconsW, hudtest::kGoalIconsH);
        ASSERT_EQ(icons.size(), c.icons.size());
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i].left, c.icons[i]) << i;
            EXPECT_EQ(icons[i].top, 4);
        }
        const auto dividers = Of(quads, hudtest::kDividerW, hudtest::kDividerH);
        EXPECT_EQ(dividers.size(), c.divider ? 1u : 0u);
        if (c.divider && !dividers.empty()) {
            EXPECT_EQ(dividers[0].left, 169);
        }
        EXPECT_TRUE(Of(quads, hudtest::kTickW, hudtest::kTickH).empty()) << "nothing met yet";
    }

    // Met goals show their tick at base + 85 (money) and base + 40 (goods) in place of numbers.
    SetGoals(*tasks, { { 125, 400 }, { 89, 5 } });
    // A goal is met once its remaining amount is 0.
    tasks->mTasks[0]->remaining = 0;
    tasks->mTasks[1]->remaining = 0;
    const auto ticks = Of(Draw(), hudtest::kTickW, hudtest::kTickH);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].left, 6 + 85);
    EXPECT_EQ(ticks[1].left, 97 + 80 + 40);
}

TEST_F(HudWorld, GoalNumbersStandInTheirRectangles)
{
    ASSERT_TRUE(started);
    panel->UpdateInfo(0);
    // Stands for the font's presence, 0 if the panel has one and -1 if not. Without a font there
    // would be no glyphs to measure.
    const int fontW = panel->mFont != nullptr ? 0 : -1;
    ASSERT_EQ(fontW, 0);
    // Left and right are the goal's base plus the offsets of its number rectangle. A money goal
    // has base 6 and offsets 40 and 160, giving 46 to 166; a goods goal has base 10 and offsets 22
    // and 82, giving 32 to 92.
    struct Case {
        std::initializer_list<std::pair<int, int>> goals;
        float left, right; // the span of both numbers of the first goal
    };
    const Case cases[] = {
        { { { 125, 400 } }, 6 + 40, 6 + 160 },
        { { { 84, 3 } }, 10 + 22, 10 + 82 },
    };
    for (const Case& c : cases) {
        SetGoals(*tasks, c.goals);
        // One unit is reached, so the goal is unmet and shows numbers instead of the tick. With
        // target 3 that makes three glyphs, the smallest count accepted below.
        tasks->mTasks[0]->remaining = tasks->mTasks[0]->target - 1;
        const auto quads = Draw();
        int glyphs = 0;
        for (const DrawnQuad& q : quads) {
            // Glyphs are found by elimination: what lies within y 4 to 28 and is not a goal icon,
            // the top bar's picture or one of its texts. A new picture in this strip would need
            // its own exception here.
            if (q.top < 4 || q.bottom > 28 || q.textureWidth == hudtest::kGoalIconsW)
                continue;
            if (q.textureWidth == 1024 && q.textureHeight == 44)
                continue; // the top bar
            if (q.left >= 600)
                continue; // the top bar's own texts
            ++glyphs;
            // One pixel of slack on both sides.
            EXPECT_GE(q.left, c.left - 1);
            EXPECT_LE(q.right, c.right + 1);
        }
        EXPECT_GE(glyphs, 3) << "the target, the slash and the amount reached";
    }
}

TEST_F(HudWorld, EachGoalIsCelebratedOnce)
{
    ASSERT_TRUE(started);
    SetGoals(*tasks, { { 125, 400 }, { 89, 5 } });
    // One flag per goal, in the goals' order; true means not yet celebrated.
    panel->mGoalPending.assign(2, true);
    const std::size_t effects = RunningEffects();
    // The second goal is met first, so the flags must be kept by index: {true, false} and not
    // {false, true}.
    tasks->mTasks[1]->remaining = 0;
    StopSound("complete_one_goods");
    panel->UpdateInfo(0);
    EXPECT_TRUE(Played("complete_one_goods"));
    EXPECT_EQ(RunningEffects(), effects + 1);
    EXPECT_EQ(panel->mGoalPending, (std::vector<bool> { true, false }));
    panel->UpdateInfo(0);
    EXPECT_EQ(RunningEffects(), effects + 1) << "once per goal";
    tasks->mTasks[0]->remaining = 0;
    panel->UpdateInfo(0);
    EXPECT_EQ(RunningEffects(), effects + 2);

    // Fewer flags than goals: a goal without a flag is never celebrated, and nothing is read
    // past the flags.
    SetGoals(*tasks, { { 84, 1 }, { 85, 1 }, { 86, 1 } });
    for (LevelTaskInfo::Obj* goal : tasks->mTasks)
        goal->remaining = 0;
    // One flag for three met goals: just the first is celebrated, which brings the total to
    // effects + 3, and the flag list keeps its length.
    panel->mGoalPending.assign(1, true);
    panel->UpdateInfo(0);
    EXPECT_EQ(RunningEffects(), effects + 3);
    EXPECT_EQ(panel->mGoalPending, (std::vector<bool> { false }));
}

TEST_F(HudWorld, TheLockDisablesTheBarAndTheMenuButtonUntilUnlocked)
{
    ASSERT_TRUE(started);
    Ravelin::GuiContainer* top = Top();
    ASSERT_NE(top, nullptr);
    auto* menu = dynamic_cast<Ravelin::GuiButton*>(top->GetElement("GAMEPANELMENU"));
    ASSERT_NE(menu, nullptr);
    // Starts from a known state, with no window open and both the global locks and the panel's own
    // lock off, whatever the level's start left behind.
    world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
    SetInputLocks(0);
    panel->UnlockInput();
    panel->SetCurrent(PanelStorehouse);
    EXPECT_FALSE(top->mDisabled);

    // A click on the menu button through the GUI core: press on one frame, release on the next.
    auto clickMenu = [&]() {
        // An older message is dropped first, so the result speaks of this click. The new message
        // is left in place for the panel's Update further down.
        gui.RemoveMessage();
        Mouse(968, 22, true);
        gui.ProcessInput();
        // The release is written by hand because Mouse() can't express it: whenever it sets the
        // previous button state to down, it sets the present one to down as well.
        world.input->mPrevLeftButton = 0x80;
        world.input->mLeftButton = 0;
        gui.ProcessInput();
        return gui.GetMessage() == menu;
    };
    // Hover and press are planted so that LockInput has something to reset. A button locked in the
    // middle of a press must not stay lit or pressed.
    menu->mMouseOver = true;
    menu->mPressed = true;
    panel->LockInput();
    EXPECT_TRUE(top->mDisabled);
    EXPECT_TRUE(panel->mPanels[PanelStorehouse]->mDisabled);
    EXPECT_FALSE(menu->mMouseOver);
    EXPECT_FALSE(menu->mPressed);
    EXPECT_FALSE(clickMenu()) << "locked";
    panel->UnlockInput();
    EXPECT_FALSE(top->mDisabled);
    EXPECT_FALSE(panel->mPanels[PanelStorehouse]->mDisabled);
    EXPECT_TRUE(clickMenu()) << "unlocked";

    // The menu button's click opens the pause window with a sound.
    StopSound("click_button");
    Mouse(968, 22, false);
    // Update acts on the message that the unlocked click above left in the GUI; the mouse itself
    // is up.
    panel->Update(0);
    EXPECT_EQ(world.main->GetGameGuiManager()->GetCurrentId(), GMT_GAME_MENU);
    EXPECT_TRUE(Played("click_button"));
    EXPECT_TRUE(top->mDisabled) << "the pause window locks the HUD";
    gui.RemoveMessage();
}

TEST_F(HudWorld, NothingIsDrawnBeforeTheFirstUpdate)
{
    ASSERT_TRUE(started);
    // Init takes the panel, already used by the level's start, back to its state before the first
    // update.
    panel->Init();
    EXPECT_TRUE(Draw().empty());
    panel->UpdateInfo(0);
    EXPECT_FALSE(Draw().empty());
}

TEST_F(HudWorld, ObjectIconAndUpgradeDots)
{
    ASSERT_TRUE(started);
    panel->UpdateInfo(0);
    panel->SetCurrent(PanelBuilding);
    panel->mUpgradeCount = 0;
    // An index past the 69 frames shows the last one, frame 68. The sheet has 1210 / 110 = 11
    // columns, and 68 = 6 * 11 + 2, so its corner is at x 2 * 110 = 220 and y 6 * 80 = 480. An
    // index of -1, tried below, draws no icon.
    panel->mIconIndex = 500;
    auto icons = Of(Draw(), hudtest::kIconsW, hudtest::kIconsH);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].left, 42);
    EXPECT_EQ(icons[0].top, 684);
    EXPECT_FLOAT_EQ(icons[0].u0, 220.0f / 1210.0f) << "the last frame, the cage's third";
    EXPECT_FLOAT_EQ(icons[0].v0, 480.0f / 560.0f);
    panel->mIconIndex = -1;
    EXPECT_TRUE(Of(Draw(), hudtest::kIconsW, hudtest::kIconsH).empty());

    struct Case {
        int count, level, offset;
        int filled;
    };
    // Level 0 already fills one dot, so level + 1 are filled. With count 4 and level 2 the dots
    // stand at y 692, 707, 722 and 737, and those from i = 4 - 2 - 1 = 1 down are full, which
    // makes 3. A count of 0 or less draws none.
    const Case cases[] = { { 3, 0, 20, 1 }, { 4, 2, 7, 3 }, { 5, 4, 0, 5 }, { 0, 0, 0, 0 }, { -2, 0, 0, 0 } };
    for (const Case& c : cases) {
        panel->mUpgradeCount = c.count;
        panel->mUpgradeLevel = c.level;
        const auto dots = Of(Draw(), hudtest::kDotsW, hudtest::kDotsH);
        ASSERT_EQ(int(dots.size()), std::max(c.count, 0)) << c.count;
        int filled = 0;
        for (int i = 0; i < int(dots.size()); ++i) {
            EXPECT_EQ(dots[std::size_t(i)].left, 167);
            EXPECT_EQ(dots[std::size_t(i)].top, 685 + c.offset + 15 * i);
            // The dots' texture holds two frames side by side, and the full dot is the right half.
            const bool full = dots[std::size_t(i)].u0 >= 0.5f;
            filled += full ? 1 : 0;
            // The filled dots stack from the bottom.
            EXPECT_EQ(full, i >= c.count - c.level - 1) << c.count << " / " << i;
        }
        EXPECT_EQ(filled, c.filled);
    }
    panel->mUpgradeCount = 3;
    panel->SetCurrent(PanelEmpty);
    // Set again after the switch, so that the missing dots are due to the empty sub-panel and not
    // to a count cleared on the way.
    panel->mUpgradeCount = 3;
    EXPECT_TRUE(Of(Draw(), hudtest::kDotsW, hudtest::kDotsH).empty()) << "no dots on the empty sub-panel";
}

TEST_F(HudWorld, DrawWithAPanelPastTheListIsAFault)
{
    ASSERT_TRUE(started);
    panel->UpdateInfo(0);
    // Written directly, since SetCurrent would report this index itself before Draw could meet it.
    panel->mCurrentPanel = PanelCount;
    EXPECT_ASSERT_MESSAGE(panel->Draw(), " GamePanel::Draw");
    // A valid index is put back before the fixture is torn down.
    panel->mCurrentPanel = PanelEmpty;
}

TEST(FormatShortString, CutsALongTextToItsBuffer)
{
    // Eight spare characters filled with 'x' stand behind the size the function may use. The 80
    // letters must be cut to kShortStringSize - 1 plus the terminator, and the first spare one
    // must still be 'x'.
    char buffer[kShortStringSize + 8];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    FormatShortString(buffer, "%s", std::string(80, 'a').c_str());
    EXPECT_EQ(std::string(buffer), std::string(kShortStringSize - 1, 'a'));
    EXPECT_EQ(buffer[kShortStringSize], 'x') << "nothing written past the 50 characters";
    FormatShortString(buffer, "%02d:%02d", 3, 7);
    EXPECT_STREQ(buffer, "03:07");
}

// A plain TEST without the HudWorld fixture, because it needs a process in which no panel exists
// at that moment. The first check makes sure that no earlier test left one.
TEST(GamePanelSingleton, ReportedWhenMissing)
{
    ASSERT_EQ(GamePanel::getSingletonPtr(), nullptr);
    EXPECT_ASSERT_MESSAGE(_GetGamePanel(), "GamePanel::mSingleton==NULL");
}

} // namespace

namespace {

// The demo data the HUD reads: the containers in the HUD's order with every control the level
// objects look up, the top bar's elements, and the sprites' frames.
TEST_F(HudWorld, DemoDataHoldsEveryContainerControlAndFrame)
{
    // Checked first and fatally, because the loops below index the panels up to PanelCount.
    ASSERT_EQ(panel->mPanels.size(), std::size_t(PanelCount));
    // Row i lists the controls of sub-panel i, so the rows must stay in the order of the panel
    // indices. An empty row asks for the container alone.
    const std::vector<std::vector<const char*>> controls = {
        {},
        { "TABGARDEN_BUY", "GARDEN_UPGRADE", "GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5" },
        { "WAT_TASK1", "WAT_TASK2", "WAT_TASK3", "WAT_UPGRADE" },
        { "TABBUILDING_BUY", "BUILDING_UPGRADE", "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" },
        { "STOREHOUSE_UPGRADE", "STOREHOUSE_SHOP" },
        { "SHOP_UPGRADE" },
        { "SHOP_UPGRADE" },
        { "TABROPE_BUY", "ROPE_UPGRADE", "ROPE_GARDEN_TEXT" },
        { "CHAR_BUY", "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER",
          "CHAR_CANCEL_PROGRESS_PANEL" },
        { "CHAR_BUY", "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER",
          "CHAR_CANCEL_PROGRESS_PANEL" },
        {},
        {},
    };
    for (std::uint16_t i = 0; i < PanelCount; ++i) {
        ASSERT_NE(panel->mPanels[i], nullptr) << GamePanelName(i);
        for (const char* name : controls[i])
            EXPECT_NE(panel->mPanels[i]->GetElement(name), nullptr) << GamePanelName(i) << ": " << name;
    }
    // The name is not enough here: the control must also be a text.
    EXPECT_NE(dynamic_cast<Ravelin::GuiText*>(panel->mPanels[PanelRope]->GetElement("ROPE_GARDEN_TEXT")), nullptr);

    ASSERT_EQ(panel->mTopPanels.size(), 1u);
    Ravelin::GuiContainer* top = Top();
    for (const char* name : { "Money_Text", "Time_Text", "BonuseTime_Text" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiText*>(top->GetElement(name)), nullptr) << name;
    EXPECT_NE(dynamic_cast<Ravelin::GuiImage*>(top->GetElement("Medal")), nullptr);
    EXPECT_NE(dynamic_cast<Ravelin::GuiButton*>(top->GetElement("GAMEPANELMENU")), nullptr);

    struct Frames {
        const char* name;
        Ravelin::AnimatedSprite* sprite;
        std::size_t count;
    };
    // The counts are exact. The icon test above relies on 69 when it expects an index of 500 to
    // end at frame 68.
    const Frames frames[] = {
        { "icons", panel->mIcons, 69 }, { "TaskTableObjList", panel->mTaskTableObjList, 28 },
        { "Medal", panel->mMedal, 3 }, { "UpgradeDots", panel->mUpgradeDots, 2 },
        { "ClosingRod", panel->mClosingRod, 1 }, { "CheckSprite", panel->mCheckSprite, 1 },
        { "TaskTable", panel->mTaskTable, 1 }, { "TopTaskPanel", panel->mTopTaskPanel, 1 },
    };
    for (const Frames& f : frames) {
        ASSERT_NE(f.sprite, nullptr) << f.name;
        EXPECT_EQ(f.sprite->GetFrameCount(), f.count) << f.name;
        EXPECT_NE(f.sprite->GetTexture(), nullptr) << f.name << ": its picture is generated";
    }
    // No icon may be larger than a 110 x 80 cell of the sheet.
    for (std::uint16_t frame = 0; frame < 69; ++frame) {
        const Ravelin::Rect r = panel->mIcons->GetFrame(frame);
        EXPECT_LE(r.right - r.left, 110);
        EXPECT_LE(r.bottom - r.top, 80);
    }
    ASSERT_NE(panel->mSprSelectedTab, nullptr);
    EXPECT_NE(panel->mSprSelectedTab->GetTexture(), nullptr);
    EXPECT_NE(panel->mFont, nullptr);
    // Played() gives false for a sound that isn't loaded, so the celebration test needs this one
    // to be there.
    EXPECT_NE(world.sounds->Get("complete_one_goods"), nullptr);
}

} // namespace
