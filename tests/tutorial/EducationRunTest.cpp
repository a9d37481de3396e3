// The tutorial's frame: count-downs, the input locks, the window rule, NextTip's end of a
// group, and the level routines over a view set by hand.
#include "TutorialFixture.h"

#include "support/AssertCatcher.h"

#include "Log/LogManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using tutorialtest::FakeView;
using tutorialtest::Locks;
using tutorialtest::MakeScript;
using tutorialtest::Step;
using tutorialtest::TriggerSteps;

// 1/64 s: the sums below are exact, so the frame a count-down passes 0 is certain.
constexpr float kStep = 1.0f / 64;

// Fixture for scripts built in memory and driven against a fake view. Tests set the view's fields
// to describe the level, run frames or a single trigger check, and read back what was requested,
// hidden or locked.
class TutorialRun : public ::testing::Test {
protected:
    TutorialRun()
    {
        // The locks and the remembered well queue are globals, so each test has to begin by
        // resetting them or its result would depend on the test before it.
        SetInputLocks(0);
        ResetEducationWellLength();
        view.level = 5; // no routine of its own
    }
    ~TutorialRun() override { SetInputLocks(0); }
    // Runs n updates of 1/64 s, so a count-down of t seconds reaches 0 after t * 64 frames and its
    // hint is requested in the frame after that.
    void Frames(Education& script, int n)
    {
        for (int i = 0; i < n; ++i)
            script.Update(kStep);
    }
    FakeView view;
};

TEST_F(TutorialRun, CountDownsRequestAtPriorityTwoOnlyOnceTheyPassZero)
{
    // -1 waits for a trigger however long it runs.
    auto waiting = MakeScript(view, { { 0, 0, -1, 0 } });
    // 1000 frames are more than 15 seconds, so a negative start that was counted like any other
    // would have had ample time to show.
    Frames(*waiting, 1000);
    EXPECT_TRUE(view.shown.empty());

    // 2.5 s is 160 frames: the count reaches 0 exactly and requests one frame later.
    auto timed = MakeScript(view, { { 0, 0, 2.5f, 0 } });
    // Stopping at exactly 160 frames tells "reached 0" from "passed 0": the count is 0 here, yet
    // nothing has been requested.
    Frames(*timed, 160);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(timed->GetCurrentEvent().startTime, 0.0f);
    Frames(*timed, 1);
    EXPECT_EQ(view.shown, (std::vector<std::string> { "g0_0" }));
    EXPECT_EQ(view.lastPos.y, 0.0f);
    // From then on it stays at 0 and is requested every frame until the step ends.
    Frames(*timed, 3);
    EXPECT_EQ(view.shown.size(), 4u);
    EXPECT_EQ(timed->GetCurrentEvent().startTime, 0.0f);
    EXPECT_EQ(Locks(), 0) << "an unlocking step leaves the input alone";
}

TEST_F(TutorialRun, AnotherWindowHidesTheHintStopsTheCountAndReturnsToGroupZero)
{
    // Both groups get the same half second, so the start time read later proves the count stood
    // whichever group were current.
    auto script = MakeScript(view, { { 0, 0, 0.5f, 0 }, { 1, 0, 0.5f, 0 } });
    script->mIGroup = 1;
    view.window = GMT_TASK_LEVEL;
    SetInputLocks(1); // as every game window does
    Frames(*script, 100);
    EXPECT_EQ(script->mIGroup, 0);
    // The hide is repeated in each frame the window is open, not just in the one where it appears.
    EXPECT_EQ(view.hides, 100);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(script->GetCurrentEvent().startTime, 0.5f) << "the count stood";

    // The storehouse window on another level stops it too.
    view.window = GMT_STOREHOUSE;
    Frames(*script, 100);
    EXPECT_EQ(script->GetCurrentEvent().startTime, 0.5f);

    // Closed: it counts on from where it stood.
    view.window = GMT_NONE;
    SetInputLocks(0);
    // The full 0.5 s is left, which is 32 frames down to 0 and a 33rd for the request. A count
    // that had run on under the window would have asked earlier and shown the hint more than once.
    Frames(*script, 33);
    EXPECT_EQ(view.shown, (std::vector<std::string> { "g0_0" }));
}

TEST_F(TutorialRun, TheStorehouseWindowOfLevelOneCountsOnInGroupOne)
{
    view.level = 1;
    view.window = GMT_STOREHOUSE;
    SetInputLocks(1);
    // Group 0 could show at once, so an empty list after the first frames also proves that the
    // script moved to group 1 rather than staying in group 0.
    auto script = MakeScript(view, { { 0, 0, 0, 0 }, { 1, 0, 0.5f, 0 }, { 1, 0, 0.3f, 0 } });
    // Half a second is 32 frames. The count runs although the window holds the input lock, which
    // is the exception this level makes for its storehouse window.
    Frames(*script, 32);
    EXPECT_EQ(script->mIGroup, 1);
    EXPECT_TRUE(view.shown.empty());
    Frames(*script, 1);
    EXPECT_EQ(view.shown, (std::vector<std::string> { "g1_0" }));
    EXPECT_EQ(Locks(), 1) << "the window's own lock stays";
}

TEST_F(TutorialRun, ALockingStepHoldsTheLocksUntilItsHintIsClicked)
{
    // The second step does not lock, so the locks can be seen to fall when the first one ends.
    auto script = MakeScript(view, { { 0, 0, 0.5f, 1 }, { 0, 0, 0.5f, 0 } });
    Frames(*script, 32);
    EXPECT_EQ(Locks(), 0) << "not before its hint is requested";
    Frames(*script, 1);
    EXPECT_EQ(Locks(), 1);
    // Its own lock does not stop it.
    Frames(*script, 10);
    // One request from the frame that passed 0 and ten more from these frames. Had the script
    // taken its own lock for that of a window, the requests would have stopped at one.
    EXPECT_EQ(view.shown.size(), 11u);
    EXPECT_EQ(Locks(), 1);

    // The click stays set in the fake, but it names the first step's hint and so cannot also end
    // the second step, whose hint is g0_1.
    view.clicked = "g0_0";
    Frames(*script, 1);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(script->mGroups[0].mILocal, 1);
    EXPECT_EQ(view.hides, 0) << "an ordinary advance leaves the hint to the next request";

    // A click on a type-1 step's hint ends nothing.
    auto triggered = MakeScript(view, { { 0, 1, 0, 0 }, { 0, 0, 0, 0 } });
    // The start time of 0 puts the hint up at once, so the click meets a requested hint and it is
    // the step's type that makes it go unanswered.
    view.clicked = "g0_0";
    Frames(*triggered, 5);
    EXPECT_EQ(triggered->mGroups[0].mILocal, 0);
}

TEST_F(TutorialRun, ANoteTakesItsClickWholeAndAClickAsALockingNoteAppearsIsDropped)
{
    // Taken counts the clicks the tutorial kept from the level. With lock 0 it runs 0, 0, 1 over
    // the three frames below, and with lock 1 it runs 1, 1, 2, which is why the expectations are
    // written in terms of lock.
    for (const std::int32_t lock : { 0, 1 }) {
        SCOPED_TRACE(lock);
        FakeView v;
        v.level = 5;
        SetInputLocks(0);
        auto script = MakeScript(v, { { 0, 0, 0, lock }, { 0, 0, 0.5f, 0 } });
        // Still appearing: a press on its box is not the note's; a locking note drops it whole,
        // any other leaves it to the level.
        v.onScreen = false;
        // The hint is requested in this first frame but is not yet on screen, so the step must
        // survive the press in both rounds.
        v.clicked = "g0_0";
        Frames(*script, 1);
        EXPECT_EQ(script->mGroups[0].mILocal, 0);
        EXPECT_EQ(v.taken, lock);
        EXPECT_EQ(Locks(), lock);
        // The press has to be cleared by hand; the fake would otherwise report it again in the
        // next frame.
        v.clicked.clear();
        Frames(*script, 1);
        EXPECT_EQ(v.taken, lock) << "no press, nothing taken";
        // On screen, its click is its own whatever its lock: taken, and the step ends.
        v.onScreen = true;
        v.clicked = "g0_0";
        Frames(*script, 1);
        EXPECT_EQ(v.taken, lock + 1);
        EXPECT_EQ(script->mGroups[0].mILocal, 1);
        // The following step does not lock and still has half a second to count, so the input is
        // free right after the click.
        EXPECT_EQ(Locks(), 0);
    }
}

TEST_F(TutorialRun, NextTipEndsTheGroupOnItsLastStep)
{
    // Three steps give two ordinary advances and one that ends the group. The middle step has type
    // 1, which makes no difference to NextTip: it advances without asking how a step is meant to
    // end.
    auto script = MakeScript(view, { { 0, 0, 0, 1 }, { 0, 1, 0.5f, 1 }, { 0, 0, 2, 1 } });
    SetInputLocks(1);
    script->NextTip();
    script->NextTip();
    EXPECT_EQ(script->mGroups[0].mILocal, 2);
    EXPECT_FALSE(script->mGroups[0].done);
    EXPECT_EQ(Locks(), 1);
    EXPECT_EQ(view.hides, 0);

    // On the last step the index stays at 2 instead of moving past the end, so GetCurrentEvent
    // remains valid on a finished group. The start time goes to -1, and the locks and the hint are
    // released along with it.
    script->NextTip();
    const EducationGroup& g = script->mGroups[0];
    EXPECT_TRUE(g.done);
    EXPECT_EQ(g.mILocal, 2);
    EXPECT_EQ(g.events[2].startTime, -1.0f);
    EXPECT_EQ(Locks(), 0);
    EXPECT_EQ(view.hides, 1);
    // A done group requests nothing more.
    Frames(*script, 100);
    EXPECT_TRUE(view.shown.empty());

    // An index equal to the number of steps can arise only by hand here, since NextTip itself
    // stops at the last one.
    script->mGroups[0].mILocal = 3;
    EXPECT_ASSERT_MESSAGE(script->NextTip(), "Education::DestroyCurrentEvent() Error with index");
}

TEST_F(TutorialRun, ABadGroupOrIndexIsReported)
{
    // With one group of one step, key 0 and index 0 are the single valid pair. Group 4, index 1
    // and index -1 each miss it in one respect.
    auto script = MakeScript(view, { { 0, 0, 0, 0 } });
    script->mIGroup = 4;
    EXPECT_ASSERT_MESSAGE(script->GetCurrentEvent(), "incorrect mIGroup in GetCurrentEvent()");
    script->mIGroup = 0;
    script->mGroups[0].mILocal = 1;
    EXPECT_ASSERT_MESSAGE(script->GetCurrentEvent(), "incorrect mILocal in GetCurrentEvent()");
    script->mGroups[0].mILocal = -1;
    EXPECT_ASSERT_MESSAGE(script->GetCurrentEvent(), "incorrect mILocal in GetCurrentEvent()");
}

TEST_F(TutorialRun, AnInactiveScriptDoesNothing)
{
    // The step is ready to show and lock, and a window is open that would hide the hint, so every
    // effect checked below would occur if the script were active.
    auto script = MakeScript(view, { { 0, 0, 0, 1 } });
    script->mActive = 0;
    view.window = GMT_OPTIONS;
    script->mIGroup = 0;
    Frames(*script, 10);
    EXPECT_TRUE(view.shown.empty());
    EXPECT_EQ(view.hides, 0);
    EXPECT_EQ(Locks(), 0);
}

// One trigger evaluation (CheckTriggers) from a given step, and what it leaves.
constexpr float kAny = -99;
// One row of the table below. The view is prepared by setup, which may be null for a level where
// nothing has happened, and the wanted values describe the script after a single check. Trailing
// fields can be left out, but they are positional: to give the locks or hides, a row must also
// fill the start time, with kAny if it does not matter. kAny lies outside the start times the rows
// use.
struct RoutineCase {
    const char* name;
    std::int32_t level;
    std::int32_t step;
    std::function<void(FakeView&, Education&)> setup;
    std::int32_t wantStep;
    float wantStart = kAny; // of the current event afterwards
    int wantLocks = 0;
    int wantHides = 0;
};

// Builds a script with enough steps for the highest index the rows reach on that level: level 2
// ends at step 11 and so needs 12 steps in group 0. A new row that goes further needs a larger
// count here, or the index check will report it.
std::vector<Step> ScriptOf(std::int32_t level)
{
    std::vector<Step> steps;
    auto add = [&](std::int32_t group, int n) {
        auto more = TriggerSteps(group, n);
        steps.insert(steps.end(), more.begin(), more.end());
    };
    switch (level) {
    case 1: add(0, 6); add(1, 2); break;
    case 2: add(0, 12); break;
    case 3: add(0, 3); add(1, 1); break;
    case 4: add(0, 4); break;
    default: add(0, 2); add(1, 2); break;
    }
    return steps;
}

// Makes the setup for the most frequent case, an object selected with a given tab open. The values
// are captured by copy because the table keeps the function long after this call has returned.
auto Selected(EntityType type, std::int32_t tab) { return [=](FakeView& v, Education&) { v.selected.insert(type); v.tab[type] = tab; }; }

// Rows come in pairs around a limit where money matters: 4 and 5, 14 and 15, 119 and 120, 69 and
// 70, so a comparison that is off by one fails a row. For example, step 5 on level 2 with 5 in the
// purse moves on to 8 in one check, while with 4 it stays at 5. When a routine changes, the wanted
// values here have to change with it.
const RoutineCase kRoutines[] = {
    { "L1 bed not selected", 1, 1, nullptr, 1 },
    { "L1 bed selected", 1, 1, Selected(ENTITY_GARDEN, 0), 2 },
    { "L1 bed selected, nothing ordered", 1, 2, Selected(ENTITY_GARDEN, 0), 2 },
    { "L1 the other tab", 1, 2, Selected(ENTITY_GARDEN, 1), 1 },
    { "L1 bed left", 1, 2, nullptr, 1 },
    { "L1 carrots ordered", 1, 2, [](FakeView& v, Education&) { v.selected.insert(ENTITY_GARDEN); v.queue[ENTITY_GARDEN] = 1; }, 3 },
    { "L1 goods stored", 1, 3, [](FakeView& v, Education&) { v.goods.insert(ENTITY_STOREHOUSE); v.goods.insert(ENTITY_SHOP); }, 3, 0 },
    { "L1 goods on the shelves", 1, 3, [](FakeView& v, Education&) { v.goods.insert(ENTITY_SHOP); }, 4, -1 },
    { "L1 a buyer sent", 1, 4, [](FakeView& v, Education&) { v.buyers = 1; }, 4, 0, 1 },
    { "L1 a buyer sent, input held", 1, 4, [](FakeView& v, Education&) { v.buyers = 1; SetInputLocks(1); }, 4, -1, 1 },
    { "L1 money waits 3 s", 1, 5, [](FakeView& v, Education&) { v.money = 7; }, 5, 3 },
    { "L1 money counted down", 1, 5, [](FakeView& v, Education& e) { v.money = 7; e.mGroups[0].events[5].startTime = 0; }, 5, 0, 1 },
    { "L1 no money", 1, 5, nullptr, 5, -1 },
    { "L1 locked by its own step", 1, 1,
        [](FakeView& v, Education& e) { v.selected.insert(ENTITY_GARDEN); e.mGroups[0].events[1].lock = 1; SetInputLocks(1); }, 1, kAny, 1 },
    { "L1 group 0 again", 1, 1, [](FakeView&, Education& e) { e.mIGroup = 1; }, 1 },

    { "L2 bed selected", 2, 0, Selected(ENTITY_GARDEN, 0), 1 },
    { "L2 bed bought", 2, 1, nullptr, 2 },
    { "L2 bed for sale, left", 2, 1, [](FakeView& v, Education&) { v.forSale.insert(ENTITY_GARDEN); }, 0 },
    { "L2 bed for sale, still selected", 2, 1, [](FakeView& v, Education&) { v.forSale.insert(ENTITY_GARDEN); v.selected.insert(ENTITY_GARDEN); }, 1 },
    { "L2 bed selected again", 2, 2, Selected(ENTITY_GARDEN, 0), 3 },
    { "L2 bed left before the tab", 2, 3, nullptr, 2 },
    { "L2 gardener tab", 2, 3, Selected(ENTITY_GARDEN, 1), 4 },
    { "L2 gardener hired", 2, 4, [](FakeView& v, Education&) { v.gardener = true; }, 5 },
    { "L2 tab left before hiring", 2, 4, Selected(ENTITY_GARDEN, 0), 3 },
    { "L2 money for seeds: three steps in one frame", 2, 5, [](FakeView& v, Education&) { v.money = 5; }, 8 },
    { "L2 short of money, bed open", 2, 5, [](FakeView& v, Education&) { v.money = 4; v.selected.insert(ENTITY_GARDEN); }, 5, 0 },
    { "L2 short of money", 2, 5, [](FakeView& v, Education&) { v.money = 4; }, 5, -1 },
    { "L2 money came", 2, 6, [](FakeView& v, Education&) { v.money = 5; }, 7 },
    { "L2 well: go to it", 2, 8, [](FakeView& v, Education&) { v.money = 15; }, 8, 0 },
    { "L2 well selected", 2, 8, [](FakeView& v, Education&) { v.money = 15; v.selected.insert(ENTITY_WATERWELL); }, 9 },
    { "L2 well: too poor", 2, 8, [](FakeView& v, Education&) { v.money = 14; }, 8, -1, 0, 1 },
    { "L2 well: busy", 2, 8, [](FakeView& v, Education&) { v.money = 15; v.queue[ENTITY_WATERWELL] = 1; }, 8, -1, 0, 1 },
    { "L2 order: well open", 2, 9, [](FakeView& v, Education&) { v.money = 15; v.selected.insert(ENTITY_WATERWELL); }, 10 },
    { "L2 order: water coming", 2, 9, [](FakeView& v, Education&) { v.money = 15; v.queue[ENTITY_WATERWELL] = 1; }, 9, 0 },
    { "L2 order: too poor", 2, 9, [](FakeView& v, Education&) { v.money = 14; v.selected.insert(ENTITY_WATERWELL); }, 8 },
    { "L2 water: queue grew", 2, 10, [](FakeView& v, Education&) { v.queue[ENTITY_WATERWELL] = 2; gEducationWellLength = 1; }, 11 },
    { "L2 water: queue as remembered, poor", 2, 10, [](FakeView& v, Education&) { v.queue[ENTITY_WATERWELL] = 1; gEducationWellLength = 1; v.money = 14; }, 8 },
    { "L2 water: well left", 2, 10, [](FakeView& v, Education&) { v.queue[ENTITY_WATERWELL] = 1; gEducationWellLength = 1; v.money = 15; }, 9 },
    { "L2 water: well open", 2, 10,
        [](FakeView& v, Education&) { v.queue[ENTITY_WATERWELL] = 1; gEducationWellLength = 1; v.money = 15; v.selected.insert(ENTITY_WATERWELL); }, 10 },
    { "L2 done group", 2, 0, [](FakeView& v, Education& e) { e.mGroups[0].done = true; v.selected.insert(ENTITY_GARDEN); }, 0 },

    { "L3 too poor", 3, 0, [](FakeView& v, Education&) { v.money = 119; v.ladder = 1; }, 0, -1, 0, 1 },
    { "L3 ladder skips two", 3, 0, [](FakeView& v, Education&) { v.money = 120; v.ladder = 2; }, 2 },
    { "L3 board chosen", 3, 0, [](FakeView& v, Education&) { v.money = 120; v.ropePressed = 1; }, 1 },
    { "L3 no board", 3, 0, [](FakeView& v, Education&) { v.money = 120; }, 0 },
    { "L3 rope bought", 3, 1, [](FakeView& v, Education&) { v.money = 120; v.ladder = 1; v.ropePressed = 1; }, 2 },
    { "L3 board left", 3, 1, [](FakeView& v, Education&) { v.money = 120; }, 0 },
    { "L3 board still chosen", 3, 1, [](FakeView& v, Education&) { v.money = 120; v.ropePressed = 1; }, 1 },

    { "L4 site selected", 4, 0, Selected(ENTITY_JUICER, 0), 1 },
    { "L4 site on another tab", 4, 0, Selected(ENTITY_JUICER, 1), 0 },
    { "L4 juicer bought", 4, 1, nullptr, 2 },
    { "L4 still for sale, left", 4, 1, [](FakeView& v, Education&) { v.forSale.insert(ENTITY_JUICER); }, 0 },
    { "L4 juice ordered", 4, 2, [](FakeView& v, Education&) { v.queue[ENTITY_JUICER] = 1; }, 3 },
    { "L4 money 69", 4, 2, [](FakeView& v, Education&) { v.money = 69; v.selected.insert(ENTITY_JUICER); }, 2, -1, 0, 1 },
    { "L4 money 70", 4, 2, [](FakeView& v, Education&) { v.money = 70; v.selected.insert(ENTITY_JUICER); }, 2, 0 },
};

TEST_F(TutorialRun, TheLevelRoutines)
{
    // Each row gets a new view, script and global state, so the number of hides belongs to that
    // row alone. CheckTriggers is called directly instead of Update, which keeps count-downs from
    // running and altering the start times.
    for (const RoutineCase& c : kRoutines) {
        SCOPED_TRACE(c.name);
        FakeView v;
        v.level = c.level;
        SetInputLocks(0);
        // Has to come before the setup, since some rows put their own remembered length in place.
        ResetEducationWellLength();
        auto script = MakeScript(v, ScriptOf(c.level));
        // The step is set directly rather than reached through NextTip, so a row does not depend
        // on the routines of the steps before it.
        script->mGroups[0].mILocal = c.step;
        if (c.setup)
            c.setup(v, *script);
        script->CheckTriggers();
        // Holds for the row that begins in group 1 as well: with no window open, level 1 goes back
        // to group 0.
        EXPECT_EQ(script->mIGroup, 0);
        EXPECT_EQ(script->mGroups[0].mILocal, c.wantStep);
        if (c.wantStart != kAny) {
            EXPECT_EQ(script->GetCurrentEvent().startTime, c.wantStart);
        }
        EXPECT_EQ(Locks(), c.wantLocks);
        EXPECT_EQ(v.hides, c.wantHides);
        // The well step compares the queue with the length kept from the previous check, so each
        // check must store the current one. A queue that grew from 1 to 2 moves step 10 to 11,
        // while 1 against 1 does not. The row with a finished group is left out.
        if (c.level == 2 && !script->mGroups[0].done) {
            EXPECT_EQ(int(gEducationWellLength), v.Get(v.queue, ENTITY_WATERWELL)) << "the well's length is remembered";
        }
    }
}

TEST_F(TutorialRun, RoutinesOfTheStorehouseWindowThiefAndSleeper)
{
    // Level 1's storehouse window: group 1 starts once the storehouse holds goods.
    view.level = 1;
    // An open storehouse window alone selects group 1; its first step still waits at -1 until
    // there are goods.
    view.window = GMT_STOREHOUSE;
    auto first = MakeScript(view, ScriptOf(1));
    first->CheckTriggers();
    EXPECT_EQ(first->mIGroup, 1);
    EXPECT_EQ(first->GetCurrentEvent().startTime, -1.0f);
    view.goods.insert(ENTITY_STOREHOUSE);
    first->CheckTriggers();
    EXPECT_EQ(first->GetCurrentEvent().startTime, 0.0f);
    // The step that asks for goods on the shelves ends once some are marked, not before.
    view.marks = true;
    first->CheckTriggers();
    EXPECT_EQ(first->mGroups[1].mILocal, 0) << "marks end only the shelves' step";
    // Moves to the second and last step of group 1, the one that marks may end. The marks are
    // cleared first so that the next check shows the step waiting.
    first->NextTip();
    view.marks = false;
    first->CheckTriggers();
    EXPECT_FALSE(first->mGroups[1].done);
    view.marks = true;
    first->CheckTriggers();
    EXPECT_TRUE(first->mGroups[1].done);

    // Level 21's: group 0 is finished, group 1 starts and moves on once page 1 shows.
    view.level = 21;
    // The same view serves on, with the storehouse window still open, its goods still in and its
    // marks still set. The start times of group 0 are positive, so the -1 found afterwards comes
    // from finishing the group, not from the script.
    auto last = MakeScript(view, { { 0, 0, 2, 0 }, { 0, 0, 0.5f, 0 }, { 1, 1, -1, 0 }, { 1, 0, 0.3f, 0 } });
    last->CheckTriggers();
    EXPECT_TRUE(last->mGroups[0].done);
    EXPECT_EQ(last->mGroups[0].mILocal, 1);
    EXPECT_EQ(last->mGroups[0].events[1].startTime, -1.0f);
    EXPECT_EQ(last->mIGroup, 1);
    EXPECT_EQ(last->GetCurrentEvent().startTime, 0.0f);
    view.page = 1;
    last->CheckTriggers();
    EXPECT_EQ(last->mGroups[1].mILocal, 1);
    view.marks = true;
    last->CheckTriggers();
    EXPECT_TRUE(last->mGroups[1].done) << "goods marked for buying end the buying step";

    // Level 3's thief: only once one is released and hides, while group 1 is open.
    FakeView v3;
    v3.level = 3;
    // Above the rope's 120, so the purse does not silence the level and the change of group can be
    // put down to the thief.
    v3.money = 200;
    auto third = MakeScript(v3, ScriptOf(3));
    v3.inBush = true;
    third->CheckTriggers();
    EXPECT_EQ(third->mIGroup, 0) << "none released yet";
    v3.released = 1;
    third->CheckTriggers();
    EXPECT_EQ(third->mIGroup, 1);
    EXPECT_EQ(third->GetCurrentEvent().startTime, 0.0f);
    EXPECT_EQ(Locks(), 0) << "the level stays free for the click on the thief";
    third->CheckTriggers();
    EXPECT_FALSE(third->mGroups[1].done) << "he still hides";
    // Clicked away, he no longer hides: that ends the thief's step and its group. Then the
    // rope steps stay silent until another window resets the group.
    v3.inBush = false;
    third->CheckTriggers();
    EXPECT_TRUE(third->mGroups[1].done);
    // Without the thief's group in the way, this ladder would carry group 0 from step 0 to step 2,
    // as it does in the table above.
    v3.ladder = 1;
    third->CheckTriggers();
    EXPECT_EQ(third->mIGroup, 1);
    EXPECT_EQ(third->mGroups[0].mILocal, 0);
    // Two checks are needed: the one with the window open returns the script to group 0, and the
    // one after it closes runs the rope routine, which then sees the ladder and goes to step 2.
    v3.window = GMT_OPTIONS;
    third->CheckTriggers();
    v3.window = GMT_NONE;
    third->CheckTriggers();
    EXPECT_EQ(third->mGroups[0].mILocal, 2);

    // Level 8: the hint goes 50 pixels above the sleeper and starts.
    FakeView v8;
    v8.level = 8;
    // The script's own hint position is irrelevant on this level, since the routine overwrites it
    // from the sleeper: y 400 becomes 350, up being the smaller value.
    auto eighth = MakeScript(v8, { { 0, 0, -1, 0 } });
    eighth->CheckTriggers();
    EXPECT_EQ(eighth->GetCurrentEvent().startTime, -1.0f);
    v8.sleeper = true;
    v8.sleeperPos = Ravelin::Vector2(300, 400);
    eighth->CheckTriggers();
    EXPECT_EQ(eighth->GetCurrentEvent().hintPos.x, 300.0f);
    EXPECT_EQ(eighth->GetCurrentEvent().hintPos.y, 350.0f);
    EXPECT_EQ(eighth->GetCurrentEvent().startTime, 0.0f);
}

TEST_F(TutorialRun, MissingLevelObjectsAreReported)
{
    // Each row removes one object from a level that otherwise has what its routine asks for, and
    // names the message expected for it.
    struct Missing {
        std::int32_t level;
        EntityType type;
        const char* text;
    };
    const Missing cases[] = {
        { 2, ENTITY_GARDEN, "Education::AppointmentTipsIndexLevel2() Error with entGarden" },
        { 2, ENTITY_WATERWELL, "Education::AppointmentTipsIndexLevel2() Error with entWaterwell" },
        { 3, ENTITY_ROPE, "Education::AppointmentTipsIndexLevel3() Error with ent" },
        { 4, ENTITY_JUICER, "Education::AppointmentTipsIndexLevel4() Error with entJuice" },
    };
    for (const Missing& c : cases) {
        FakeView v;
        v.level = c.level;
        // More than any limit used on these levels, so lack of money cannot be what decides the
        // outcome.
        v.money = 500;
        v.missing.insert(c.type);
        auto script = MakeScript(v, ScriptOf(c.level));
        EXPECT_ASSERT_MESSAGE(script->CheckTriggers(), c.text);
    }
}

TEST_F(TutorialRun, TheMapsScriptKeepsOnlyTheWindowRule)
{
    view.level = 2;
    // On the level itself, step 5 with this much money would move on to 8. That it stays at 5
    // shows the level routine is not run for the map.
    view.money = 100;
    auto script = MakeScript(view, ScriptOf(2));
    script->mScreen = 1;
    script->mGroups[0].mILocal = 5;
    view.missing.insert(ENTITY_GARDEN); // the map has no level objects to ask about
    script->CheckTriggers();
    EXPECT_EQ(script->mGroups[0].mILocal, 5);
    // The level 2 script has no group 1. The lookup adds it, and it needs at least one event so
    // that index 0 is valid while the group is current.
    script->mGroups[1].events.push_back(EducationEvent());
    script->mIGroup = 1;
    view.window = GMT_OPTIONS;
    script->CheckTriggers();
    EXPECT_EQ(script->mIGroup, 0);
}

} // namespace

namespace {

TEST_F(TutorialRun, ANoteHiddenEveryFrameBeforeItShowsIsLoggedOnce)
{
    // The dialog is declared before the log that points to it and therefore outlives it.
    Ravelin::LogDialog lines;
    Ravelin::LogManager log;
    log.mLogWindow = &lines;
    // Counts afresh over the whole dialog at each call, so the figures below are totals since the
    // start of the test, not new lines.
    auto shows = [&] {
        return std::count_if(lines.lines.begin(), lines.lines.end(),
                             [](const std::string& line) { return line.find("Education shows g0_0") != std::string::npos; });
    };
    // Level 3's rope tips hide while the purse is under 120, and the count-down that has run out
    // asks again in the same frame: the note never comes on screen, and one line tells of it.
    view.level = 3;
    view.money = 50;
    view.onScreen = false;
    // The start time of 0 has already run out, so the first frame asks for the note without a
    // count.
    auto script = MakeScript(view, { { 0, 0, 0, 0 } });
    Frames(*script, 60);
    EXPECT_GT(view.hides, 50);
    EXPECT_EQ(shows(), 1);
    // A note that was on screen and came back after a window hid it is logged again.
    view.onScreen = true;
    view.money = 500;
    // Lets the fake show the note once, which is what makes the next request after a hide count as
    // a new appearance.
    Frames(*script, 1);
    view.window = GMT_GAME_MENU;
    SetInputLocks(1);
    // A single frame with the window is enough to hide the note; the last frame then asks for it
    // again and brings the total to 2.
    Frames(*script, 1);
    view.window = GMT_NONE;
    SetInputLocks(0);
    Frames(*script, 1);
    EXPECT_EQ(shows(), 2);
    // The dialog is a local of this test, so the log lets go of it before either is destroyed.
    log.mLogWindow = nullptr;
}

} // namespace
