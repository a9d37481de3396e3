/*
 * Drives a single Level frame by frame on the headless backend and checks how its Update turns
 * mouse position, button and locks into hover, selection, panel changes and the end of the level.
 * A typical test adds probes, calls Prepare to sort the clickables, then feeds frames through
 * Frame, which carries the last button state over so that a press is seen as a change. The probes
 * count the calls the level makes on them. The input locks are globals shared by all the tests, so
 * the harness clears them before and after each one. The end-of-level tests add a Main with a
 * recording window, and the last tests cover loading and selection without any frames.
 */
#include "LevelTestSupport.h"

#include "GUI/GameGuiManager.h"
#include "Game/GamePanelPers.h"
#include "Main/Main.h"
#include "support/AssertCatcher.h"

using leveltest::LevelHarness;
using leveltest::ProbeChild;
using leveltest::ProbeClickable;

namespace {

TEST_F(LevelHarness, OverlapsGoToTheFirstInSortedOrderAndTheStoreAndTheRopeLose)
{
    // Added rope and store first; the sort puts the store and then the rope (drawn behind every
    // object) last, the others by their top edge.
    ProbeClickable* rope = AddProbe(1, { 0, 0, 0, 0 });
    ProbeClickable* store = AddProbe(10, { 100, 0, 300, 300 });
    ProbeClickable* lower = AddProbe(17, { 100, 150, 300, 300 });
    ProbeClickable* upper = AddProbe(5, { 100, 100, 300, 300 });
    ProbeClickable* sameTop = AddProbe(14, { 100, 100, 300, 300 });
    level->Prepare();
    ASSERT_EQ(level->GetClickables().size(), 5u);
    EXPECT_EQ(level->GetClickables()[0], upper);
    EXPECT_EQ(level->GetClickables()[1], sameTop) << "equal tops keep the order they were added in";
    EXPECT_EQ(level->GetClickables()[2], lower);
    EXPECT_EQ(level->GetClickables()[3], store);
    EXPECT_EQ(level->GetClickables()[4], rope);

    Frame(200, 200, true);
    // The point (200, 200) lies inside all four rectangles except the rope's empty one, so sort
    // order alone decides who gets it. The idle value of mHover and mPressed is -1.
    EXPECT_EQ(upper->mHover, 1);
    EXPECT_EQ(sameTop->mHover, -1) << "the hover search stops at the first hit";
    EXPECT_EQ(store->mHover, -1);
    EXPECT_EQ(level->GetSelected(), upper);
    EXPECT_EQ(upper->mPressed, 1);

    // Where only the store lies, the store takes it.
    Frame(200, 50, false);
    // The frame before lets the button go, so this press is a new one. At y = 50 the point is
    // above the top edges at 100 and 150, which leaves only the store.
    Frame(200, 50, true);
    EXPECT_EQ(level->GetSelected(), store);
    EXPECT_EQ(upper->mPressed, -1) << "a new click resets every pressed state first";
}

TEST_F(LevelHarness, APressOnTheHudNeitherSelectsNorDeselects)
{
    // The object reaches from y = 600 to the bottom of the screen, so 620 hits it alone, while 700
    // lies on both the object and the bottom bar.
    ProbeClickable* field = AddProbe(17, { 0, 600, 1024, 768 });
    level->Prepare();
    Frame(50, 620, true);
    ASSERT_EQ(level->GetSelected(), field);
    Frame(50, 700, false);
    Frame(50, 700, true); // on the bottom bar, over the object too
    EXPECT_EQ(level->GetSelected(), field);
    // ChangeGui ran for the first press only; a count of 2 would mean that the press on the bar
    // had selected the object again.
    EXPECT_EQ(field->changes, 1);
    // Off every object and off the HUD: deselected, empty panel.
    panel->mCurrentPanel = PanelShop;
    Frame(50, 100, false);
    Frame(50, 100, true);
    EXPECT_EQ(level->GetSelected(), nullptr);
    // The panel was set to PanelShop beforehand, so PanelEmpty can only come from the deselecting
    // click.
    EXPECT_EQ(panel->mCurrentPanel, PanelEmpty);
}

TEST_F(LevelHarness, BuyersThievesAndTheBagListShowTheEmptyPanelAndStaySelected)
{
    for (std::uint8_t type : { 135, 136, 137 }) {
        probes.clear();
        // Level is a singleton, so the old one goes before the next is built; assigning directly
        // would construct the new level while the old one was still alive.
        level.reset();
        level = std::make_unique<Level>();
        ProbeClickable* p = AddProbe(type, { 0, 0, 100, 100 });
        level->Prepare();
        panel->mCurrentPanel = PanelShop;
        Frame(50, 50, true);
        EXPECT_EQ(level->GetSelected(), p) << int(type);
        EXPECT_EQ(panel->mCurrentPanel, PanelEmpty) << int(type);
        Frame(50, 50, false);
        // One call comes from the frame of the press and one from the release, so an object is
        // told about its panel in the same frame that selects it.
        EXPECT_EQ(p->guiEvents, 2) << "the selection hears its panel every frame";
    }
}

TEST_F(LevelHarness, AnInactiveSelectionIsDroppedAndInactiveObjectsAreSkipped)
{
    ProbeClickable* front = AddProbe(17, { 0, 0, 100, 100 });
    // Both probes share one rectangle. Type 10 sorts behind type 17, so `back` is reached only
    // once `front` is out of the search.
    ProbeClickable* back = AddProbe(10, { 0, 0, 100, 100 });
    level->Prepare();
    Frame(50, 50, true);
    ASSERT_EQ(level->GetSelected(), front);
    front->mActive = 0;
    Frame(50, 50, false);
    // The drop needs no click: the button is up in this frame, and the update alone clears the
    // selection and its pressed state.
    EXPECT_EQ(level->GetSelected(), nullptr);
    EXPECT_EQ(front->mPressed, -1);
    Frame(50, 50, true);
    EXPECT_EQ(level->GetSelected(), back) << "an inactive object is not tried";
}

TEST_F(LevelHarness, EachLockStopsHoverClickAndEndTimerAndOnlyTheAllLockStopsTheClock)
{
    struct Case {
        const char* what;
        std::uint8_t level, click, all;
    };
    const Case cases[] = { { "level", 1, 0, 0 }, { "click", 0, 1, 0 }, { "all", 0, 0, 1 } };
    for (const Case& c : cases) {
        probes.clear();
        level.reset();
        level = std::make_unique<Level>();
        ProbeClickable* p = AddProbe(17, { 0, 0, 100, 100 });
        auto* child = new ProbeChild();
        level->Add("Probe", child, false);
        level->Prepare();
        // With every task done the end timer would run, so a timer still at zero below is the work
        // of the lock and not of an unfinished level.
        level->mTaskInfo->mAllDone = 1;
        gInputLockLevel = c.level;
        gInputLockClick = c.click;
        gInputLockAll = c.all;
        // Set by hand so that the checks can tell a hover that was reset to -1 from one that was
        // left alone.
        p->mHover = 1;
        // Even frames press and odd ones release, which offers ten clicks on the probe. Twenty
        // frames of 0.25 s make 5 s, well past the one second after which the end would fire.
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(Frame(50, 50, i % 2 == 0, 0.25f)) << c.what;
        EXPECT_EQ(level->GetSelected(), nullptr) << c.what;
        EXPECT_EQ(p->changes, 0) << c.what;
        EXPECT_EQ(level->mEndTimer, 0.0f) << c.what;
        EXPECT_EQ(child->updates, 20) << c.what << ": the children still run";
        if (c.all != 0) {
            EXPECT_EQ(level->mTaskInfo->mElapsedTime, 0.0f) << c.what;
            EXPECT_EQ(p->mHover, -1) << "the all lock resets hover states every frame";
        } else {
            EXPECT_FLOAT_EQ(level->mTaskInfo->mElapsedTime, 5.0f) << c.what;
            EXPECT_EQ(p->mHover, 1) << c.what << ": nothing resets the hover";
        }
        // The locks outlive the level, so they are cleared before the next case builds its own.
        SetInputLocks(0);
    }
}

TEST_F(LevelHarness, TheSelectionHearsItsPanelWhileLocked)
{
    ProbeClickable* p = AddProbe(17, { 0, 0, 100, 100 });
    level->Prepare();
    Frame(50, 50, true);
    ASSERT_EQ(level->GetSelected(), p);
    SetInputLocks(1);
    Frame(50, 50, false);
    Frame(50, 50, false);
    // One call for the press and one for each of the two locked frames.
    EXPECT_EQ(p->guiEvents, 3);
}

TEST_F(LevelHarness, TheBuyerPortraitsTakeHoverAndClicksWhereTheyAreDrawn)
{
    // Plates of 56 pixels, drawn centred on their places (front 86, 52 at full size).
    harness.WriteImage("persportraits.tga", 56 * 14, 56);
    // The sheet is a single row of 14 frames, each 56 pixels square, to match the image written
    // above.
    harness.Write("panel.gui", "PersPanelAnimSprite = { Image = \"persportraits.tga\", "
                               "Animation = { FramesCols = 14, FramesRows = 1, NumFrames = 14 } }\n");
    GamePanelPers& queue = *panel->mPers;
    queue.Load();
    queue.Reset();
    for (int k = 0; k < 4; ++k)
        queue.AddPers(std::uint8_t(139 + k));
    // A building on the top floor, under the whole queue.
    ProbeClickable* building = AddProbe(26, { 0, 0, 300, 120 });
    level->Prepare();
    struct Case {
        float x, y;
        bool onPortrait;
    };
    // The front plate is centred on (86, 52) with a half width of 28. (113, 52) is 27 from the
    // centre and counts. (110, 76) is 24 off on both axes, inside the 56-pixel square but about 34
    // from the centre, and does not. (200, 60) is clear of the queue but still over the building.
    const Case cases[] = {
        { 86, 52, true },   // the front portrait
        { 113, 52, true },  // its rim
        { 49, 70, true },   // the second
        { 18, 48, true },   // the third
        { 1, 31, true },    // the corner of the third's hint square, past its smaller plate
        { 110, 76, false }, // beside the front plate's edge
        { 200, 60, false },
    };
    for (const Case& c : cases) {
        Frame(500, 500, true); // off everything: nothing selected
        Frame(c.x, c.y, false);
        // A portrait must keep both the hover and the click from the building beneath it. This
        // frame has the button up, which also makes the press below a new one.
        EXPECT_EQ(building->mHover > -1, !c.onPortrait) << c.x << ", " << c.y;
        Frame(c.x, c.y, true);
        EXPECT_EQ(level->GetSelected() == building, !c.onPortrait) << c.x << ", " << c.y;
    }
}

// A window manager whose level statistics window records that it was opened.
struct EndOfLevel : LevelHarness {
    struct Window : ProbeChild {
        void SetEnabled(bool enabled) override
        {
            // The base call keeps the real enabled state. Only enabling is counted, so a call that
            // disables the window leaves `opened` as it is.
            Blank::SetEnabled(enabled);
            if (enabled)
                ++opened;
        }
        int opened = 0;
    };
    EndOfLevel()
    {
        GameWindowMakers makers;
        makers[GMT_LEVEL_STATISTICS] = [this](GameGuiManager&) -> Blank* {
            window = new Window();
            return window;
        };
        main = std::make_unique<Main>(makers);
    }
    ~EndOfLevel() override
    {
        // The level has to go while Main still exists. Without this line Main would be destroyed
        // first, because members of a derived class go before the base destructor runs its own
        // reset.
        level.reset();
        main.reset();
    }
    std::unique_ptr<Main> main;
    Window* window = nullptr;
};

TEST_F(EndOfLevel, FiresOnTheFirstFrameAboveOneSecondAndOnce)
{
    auto* child = new ProbeChild();
    level->Add("Probe", child, false);
    level->Prepare();
    level->mTaskInfo->mAllDone = 1;
    ASSERT_NE(window, nullptr);
    // 0.25 is exact in binary, so four frames add up to exactly 1.0 and show that the limit itself
    // does not fire; the fifth reaches 1.25.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Frame(900, 10, false, 0.25f)) << "not at " << 0.25 * (i + 1) << " s";
    EXPECT_EQ(window->opened, 0);
    EXPECT_EQ(child->updates, 4);
    EXPECT_FALSE(Frame(900, 10, false, 0.25f)) << "fires at 1.25 s";
    EXPECT_EQ(window->opened, 1);
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_LEVEL_STATISTICS);
    EXPECT_EQ(child->updates, 4) << "no child runs in the frame the end fires";

    // A window that took its place and closed (a reward card) leaves none: the won level opens
    // the statistics window again in the next frame, and nothing else runs in that frame.
    main->GetGameGuiManager()->SetCurrent(GMT_NONE);
    EXPECT_FALSE(Frame(900, 10, false, 0.25f));
    EXPECT_EQ(window->opened, 2);
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_LEVEL_STATISTICS);
    EXPECT_EQ(child->updates, 4);

    // The end itself fires once: with the window's locks cleared (a tutorial step) the level
    // goes on under the window.
    SetInputLocks(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Frame(900, 10, false, 0.25f));
    EXPECT_EQ(window->opened, 2);
    // Four updates from before the end fired plus the eight here; the two frames that returned
    // false added none.
    EXPECT_EQ(child->updates, 12);
}

TEST_F(LevelHarness, LoadSequenceLoadsEveryChildInOrderWithItsProgress)
{
    struct Recorder : LevelLoadProgress {
        void DrawProgress(Ravelin::Real p) override
        {
            // Storing the number of loads finished so far beside each value shows whether a step
            // was drawn before or after its child loaded. `calls` must be set before the sequence
            // starts, as it is dereferenced here.
            values.push_back(p);
            loadedAtStep.push_back(calls->size());
        }
        std::vector<Ravelin::Real> values;
        std::vector<std::size_t> loadedAtStep;
        std::vector<std::string>* calls = nullptr;
    };
    std::vector<std::string> calls;
    const char* names[] = { "Background", "EntityTaskManager", "GameField", "EntityManager", "PersManager",
                            "MoneyAnimation", "ThiefBagList" };
    for (const char* name : names)
        level->Add(name, new ProbeChild(&calls, name), true);
    Recorder recorder;
    recorder.calls = &calls;
    LevelLoadSequence(*level, recorder);
    EXPECT_EQ(calls, std::vector<std::string>(std::begin(names), std::end(names)));
    // Two opening steps, 0 and 0.02, then one for each of the seven children, then a closing 1.0.
    // The seventh child already gives 7/7, so the last two values are equal.
    ASSERT_EQ(recorder.values.size(), 10u);
    EXPECT_FLOAT_EQ(recorder.values[0], 0.0f);
    EXPECT_FLOAT_EQ(recorder.values[1], 0.02f);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_NEAR(recorder.values[1 + k], k / 7.0f, 1e-5f) << k;
        EXPECT_EQ(recorder.loadedAtStep[1 + k], std::size_t(k)) << "each step follows its child's load";
    }
    EXPECT_FLOAT_EQ(recorder.values[9], 1.0f);
}

TEST_F(LevelHarness, SetSelectedAcceptsOnlyTheLevelsClickables)
{
    ProbeClickable* p = AddProbe(17, { 0, 0, 10, 10 });
    // Same type and rectangle as `p`, so only the identity of the object can tell them apart.
    // Passing it also clears the earlier selection instead of keeping it.
    ProbeClickable stranger(17, { 0, 0, 10, 10 });
    level->SetSelected(p);
    EXPECT_EQ(level->GetSelected(), p);
    level->SetSelected(&stranger);
    EXPECT_EQ(level->GetSelected(), nullptr);
    level->SetSelected(p);
    AddProbe(5, { 0, 0, 1, 1 });
    EXPECT_EQ(level->GetSelected(), nullptr) << "adding a clickable clears the selection";
}

// A plain TEST without the harness, so no Level exists when the accessor is called.
TEST(LevelAccessor, ReportsAMissingLevel)
{
    EXPECT_ASSERT_MESSAGE(_GetLevel(), "Level::mSingleton==NULL");
}

} // namespace
