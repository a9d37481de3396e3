// The request cycle of the hint manager (delay, fade, hiding, priorities) and where a hint
// places its window.
#include "HintFixture.h"

#include "Main/Main.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using Ravelin::Rect;
using Ravelin::Vector2;

// 1/64 s: every sum below is exact in binary, so the frame a hint turns current is certain.
constexpr float kStep = 1.0f / 64;

// Runs the manager alone, without Main or a screen. Each simulated frame makes its requests with
// Show and then calls Update once, which judges them. A hint has to be requested anew in every
// frame to stay, so leaving the request out is how the tests end it.
class HintStates : public ::testing::Test {
protected:
    HintStates()
    {
        f.WriteHints("hints.lua", "\"A\", \"B\", \"Tutor\"",
            "A = { windowStyle = style, data = { delay = 0.5 } }\n"
            "B = { windowStyle = style, data = { delay = 0.5 } }\n"
            // Requested at priority 2 every frame, a delay of 2 never passes 1.1 + one step.
            "Tutor = { windowStyle = style, data = { delay = 2 } }\n");
        hints.Load("hints.lua");
    }
    // n frames, each with a request for `name` unless it is empty.
    void Frames(int n, const std::string& name, int priority = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The request comes before the update and counts in the same frame. In Main the screen
            // runs after the manager, which costs one frame more.
            if (!name.empty())
                hints.Show(name, priority, Vector2(100, 100));
            hints.Update(kStep);
        }
    }
    // The reference points into the manager's map, so it must not be kept across Clear. An unknown
    // name throws from at().
    HintRecord& Record(const std::string& name) { return hints.mHints.at(name); }

    hinttest::Fixture f;
    HintManager hints;
};

// The delay must be exceeded, not just reached: 32 steps make exactly 0.5 and the hint still
// waits; step 33 makes it current. The same timer then serves as the fade value, starting from the
// delay.
TEST_F(HintStates, ADelayedHintTurnsCurrentAfterItsDelayAndFadesInFromTwoToThree)
{
    Frames(32, "A"); // exactly 0.5 s: the delay is not yet passed
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_TRUE(Record("A").mWaiting);
    Frames(1, "A");
    ASSERT_EQ(hints.GetCurrent(), hints.Find("A"));
    EXPECT_FLOAT_EQ(Record("A").mTimer, 0.5f) << "current with its timer at the delay";

    // 10 per second: the fade value passes 2 after 0.15 s and reaches 3 at 0.25 s.
    Frames(9, "A");
    // A step adds 10/64 = 0.15625 to the fade. Nine steps give 1.90625, still below 2; the tenth
    // gives 2.0625 and the first trace of alpha; the sixteenth lands on 3 exactly.
    EXPECT_FLOAT_EQ(Record("A").mTimer, 0.5f + 9 * 10 * kStep);
    EXPECT_EQ(HintManager::FadeColour(Record("A").mTimer).GetARGB() >> 24, 0u) << "still invisible";
    Frames(1, "A");
    EXPECT_GT(HintManager::FadeColour(Record("A").mTimer).GetARGB() >> 24, 0u) << "faint";
    Frames(6, "A");
    EXPECT_FLOAT_EQ(Record("A").mTimer, 3.0f);
    EXPECT_EQ(HintManager::FadeColour(Record("A").mTimer).GetARGB() >> 24, 255u) << "opaque";
    Frames(5, "A");
    EXPECT_FLOAT_EQ(Record("A").mTimer, 3.0f) << "held at 3";
}

TEST_F(HintStates, TheDrawAlphaIsTheFadeLessTwoOnceTheFadePassesOne)
{
    // The alpha never goes below zero: 1.5 - 2 would be negative and gives 0. 2.5 gives half of
    // 255, rounded up to 128. The colour itself stays white throughout.
    const std::tuple<float, unsigned> cases[] = { { 0, 0 }, { 1, 0 }, { 1.5f, 0 }, { 2.5f, 128 }, { 3, 255 } };
    for (const auto& [fade, alpha] : cases) {
        const Ravelin::Colour c = HintManager::FadeColour(fade);
        EXPECT_EQ(c.GetARGB() >> 24, alpha) << fade;
        EXPECT_EQ(c.GetARGB() & 0xFFFFFFu, 0xFFFFFFu) << fade;
    }
}

TEST_F(HintStates, ARequestShorterThanTheDelayNeverShowsAndWaitsAfreshNextTime)
{
    Frames(20, "A");
    // A single frame without a request drops the wait and its timer.
    Frames(1, "");
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_EQ(Record("A").mTimer, 0);
    // Were the 20 earlier frames kept, 13 would suffice now.
    Frames(32, "A");
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    Frames(1, "A");
    EXPECT_EQ(hints.GetCurrent(), hints.Find("A"));
}

TEST_F(HintStates, AHintSurvivesOneFrameWithoutRequestRightAfterTurningCurrentThenHides)
{
    Frames(33, "A");
    ASSERT_EQ(hints.GetCurrent(), hints.Find("A"));
    // The hint turned current in the last update, and that earns it one frame of grace. The second
    // frame without a request takes it away and sets the priority back to 1.
    Frames(1, "");
    EXPECT_EQ(hints.GetCurrent(), hints.Find("A"));
    Frames(1, "");
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_EQ(Record("A").mTimer, 0);
    EXPECT_EQ(hints.mPriority, 1);

    // Once settled, every frame without a request hides it.
    Frames(34, "A");
    ASSERT_EQ(hints.GetCurrent(), hints.Find("A"));
    Frames(1, "");
    EXPECT_EQ(hints.GetCurrent(), nullptr);
}

TEST_F(HintStates, APriorityOneRequestIsIgnoredUnderPriorityTwo)
{
    // The tutorial's hint waits (it never turns current with its delay of 2)...
    for (int i = 0; i < 10; ++i) {
        // Show takes effect at once: the tutorial's request raises the priority to 2, and the
        // request for A in the same frame is already too low.
        hints.Show("Tutor", 2, Vector2(1, 1));
        hints.Show("A", 1, Vector2(2, 2));
        hints.Update(kStep);
    }
    EXPECT_TRUE(Record("Tutor").mWaiting);
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    hints.Show("A", 1, Vector2(2, 2));
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_TRUE(hints.mRequested) << "an ignored request still counts as a request";
    hints.Update(kStep);

    // ... and once current (delay below 1.1), it shows over any priority-1 request.
    hints.Find("Tutor")->mDelay = 1.0f;
    hints.Show("Tutor", 2, Vector2(1, 1));
    hints.Update(kStep);
    ASSERT_EQ(hints.GetCurrent(), hints.Find("Tutor"));
    // A now asks first in each frame and is still refused, because the priority of 2 carries over
    // from the frame before.
    for (int i = 0; i < 40; ++i) {
        hints.Show("A", 1, Vector2(2, 2));
        hints.Show("Tutor", 2, Vector2(1, 1));
        hints.Update(kStep);
    }
    EXPECT_EQ(hints.GetCurrent(), hints.Find("Tutor"));
    EXPECT_FALSE(Record("A").mWaiting);
}

TEST_F(HintStates, AnEqualPriorityRequestReplacesTheCurrentHint)
{
    Frames(40, "A");
    ASSERT_EQ(hints.GetCurrent(), hints.Find("A"));
    hints.Show("B", 1, Vector2(700, 600));
    // The switch happens inside Show, before any update: A is hidden and reset, and B starts its
    // own full delay. Nothing is shown in between.
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_EQ(Record("A").mTimer, 0);
    EXPECT_TRUE(Record("B").mWaiting);
    EXPECT_EQ(hints.Find("B")->mAnchor, Vector2(700, 600));
    // Completes the frame of the request above. With the 32 that follow, B gets the 33 updates its
    // delay needs.
    hints.Update(kStep);
    Frames(32, "B");
    EXPECT_EQ(hints.GetCurrent(), hints.Find("B"));
}

TEST_F(HintStates, APriorityTwoRequestThatNeverShowedDoesNotBlockLaterHints)
{
    for (int i = 0; i < 10; ++i) {
        hints.Show("Tutor", 2, Vector2(1, 1));
        hints.Update(kStep);
    }
    ASSERT_EQ(hints.mPriority, 2);
    // The tutorial's step ends: one frame without any request.
    Frames(1, "");
    EXPECT_EQ(hints.mPriority, 1);
    EXPECT_FALSE(Record("Tutor").mWaiting);
    Frames(33, "A");
    EXPECT_EQ(hints.GetCurrent(), hints.Find("A"));
}

TEST_F(HintStates, HidingAndClearing)
{
    Frames(33, "A");
    hints.HideCurrent();
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_FALSE(Record("A").mWaiting);
    EXPECT_EQ(Record("A").mTimer, 0);
    hints.HideCurrent(); // nothing current: nothing happens

    Frames(33, "A");
    hints.Show("Tutor", 2, Vector2(1, 1));
    // Called with a request pending and the priority raised, so that all three pieces of state
    // have something to reset.
    hints.ResetCurrent();
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_FALSE(hints.mRequested);
    EXPECT_EQ(hints.mPriority, 1);

    Frames(33, "A");
    hints.Clear();
    EXPECT_TRUE(hints.mHints.empty());
    EXPECT_EQ(hints.GetCurrent(), nullptr) << "no pointer into the deleted hints";
    // An update right after Clear would follow a stale current pointer if one had been left.
    hints.Update(kStep);
}

TEST_F(HintStates, AnUnknownNameIsReportedAndRequestsNothing)
{
    EXPECT_ASSERT_MESSAGE(hints.GetByName("Nope"), "Double name: Nope (HintManager::GetByName)");
    // Caught by hand because the report's module, path and line are compared as well as its text.
    try {
        testsupport::AssertCatcher catcher;
        hints.Show("Nope", 1, Vector2(0, 0));
        ADD_FAILURE() << "no report";
    } catch (const testsupport::AssertionRaised& raised) {
        EXPECT_EQ(raised.module, "Game.exe");
        EXPECT_EQ(raised.path, "Source\\Util\\HintManager");
        EXPECT_EQ(raised.line, 133);
    }
    // When the reporter returns (OK), the request does nothing.
    const Ravelin::AssertHook previous = Ravelin::GetAssertHook();
    // With a hook that returns, Show goes on after the report and has to stop by itself, as there
    // is no record to work on.
    Ravelin::SetAssertHook([](const char*, const char*, const std::string&, long) { return 0; });
    hints.Show("Nope", 1, Vector2(0, 0));
    Ravelin::SetAssertHook(previous);
    EXPECT_FALSE(hints.mRequested);
    EXPECT_EQ(hints.Find("Nope"), nullptr);
}

// Placement: the corner from the anchor, the window beside it, the map's offsets.
class HintPlacement : public ::testing::Test {
protected:
    HintPlacement()
    {
        f.WriteHints("hints.lua", "\"A\"", "A = { windowStyle = style }\n");
        hints.Load("hints.lua");
        // Points into the manager's hints and is valid as long as they are not cleared.
        hint = hints.Find("A");
    }
    hinttest::Fixture f;
    HintManager hints;
    Hint* hint = nullptr;
};

TEST_F(HintPlacement, TheCornerFollowsTheAnchorAndTheWindowLiesBesideIt)
{
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(hint->mWinW, 100);
    ASSERT_EQ(hint->mWinH, 40);
    struct Case {
        Vector2 anchor;
        int corner;
        Vector2 window;
    };
    // From x = 512 the window goes left of the anchor, and below y = 384 on the screen it goes
    // above it; 384 itself still counts as the upper half. The distances differ by corner: (-113,
    // -53) for 0, (+7, -47) for 1, (-113, +13) for 2 and (+6, +13) for 3. Half pixels are kept.
    const Case cases[] = {
        { { 512, 384 }, 2, { 512 - 113, 384 + 13 } },
        { { 100, 384 }, 3, { 106, 397 } },
        { { 100, 100 }, 3, { 106, 113 } },
        { { 900, 100 }, 2, { 787, 113 } },
        { { 100, 700 }, 1, { 107, 653 } },
        { { 900, 700 }, 0, { 787, 647 } },
        { { 512, 385 }, 0, { 399, 332 } },
        { { 511.5f, 383.5f }, 3, { 517.5f, 396.5f } },
    };
    for (const Case& c : cases) {
        hint->SetPosition(c.anchor.x, c.anchor.y);
        EXPECT_EQ(hint->mCorner, c.corner) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(hint->mWindowPos, c.window) << c.anchor.x << "," << c.anchor.y;
    }
    // A fixed corner stays where the caller put it.
    hint->mFixedCorner = true;
    // The anchor (100, 100) would choose corner 3 by itself.
    hint->mCorner = 0;
    hint->SetPosition(100, 100);
    EXPECT_EQ(hint->mCorner, 0);
    EXPECT_EQ(hint->mWindowPos, Vector2(100 - 113, 100 - 53));
}

TEST_F(HintPlacement, TheMapOffsetsApplyOnTheMapOnlyAndStayAfterIt)
{
    std::vector<std::string> journal;
    // SetPosition is not told which screen is shown; it finds that through Main, so one has to
    // exist here.
    auto main = std::make_unique<Main>(testsupport::RecordingMakers({}, journal));
    hint->SetPosition(100, 100);
    EXPECT_EQ(hint->mMapOffset, Vector2(0, 0)) << "the game screen";

    main->mCurrent = SCREEN_MAP;
    // Each window is the usual place plus the corner's offset: for corner 1, (107, 653) + (5, -5)
    // = (112, 648).
    const std::tuple<Vector2, Vector2, Vector2> cases[] = {
        { { 900, 700 }, { 2, 0 }, { 789, 647 } },
        { { 100, 700 }, { 5, -5 }, { 112, 648 } },
        { { 900, 100 }, { 1, -2 }, { 788, 111 } },
        { { 100, 100 }, { 7, -2 }, { 113, 111 } },
    };
    for (const auto& [anchor, offset, window] : cases) {
        hint->SetPosition(anchor.x, anchor.y);
        EXPECT_EQ(hint->mMapOffset, offset) << anchor.x << "," << anchor.y;
        EXPECT_EQ(hint->mWindowPos, window) << anchor.x << "," << anchor.y;
    }
    main->mCurrent = SCREEN_GAME;
    // Corner 0 would have set (2, 0) on the map. Elsewhere the offset is not touched, so the (7,
    // -2) of the last map case remains.
    hint->SetPosition(900, 700);
    EXPECT_EQ(hint->mMapOffset, Vector2(7, -2)) << "kept from the map";
}

TEST_F(HintPlacement, AClickCountsInsideTheWinSizeBoxBesideTheAnchorEdgesIncluded)
{
    struct Case {
        int corner;
        Vector2 mouse;
        bool inside;
    };
    // Anchor (500, 300), box 100 x 40 on the corner's side.
    const Case cases[] = {
        { 0, { 400, 260 }, true }, { 0, { 500, 300 }, true }, { 0, { 501, 300 }, false }, { 0, { 450, 259 }, false },
        { 1, { 500, 260 }, true }, { 1, { 600, 300 }, true }, { 1, { 499, 280 }, false }, { 1, { 550, 301 }, false },
        { 2, { 400, 300 }, true }, { 2, { 500, 340 }, true }, { 2, { 399, 320 }, false }, { 2, { 450, 341 }, false },
        { 3, { 500, 300 }, true }, { 3, { 600, 340 }, true }, { 3, { 601, 320 }, false }, { 3, { 550, 299 }, false },
    };
    // The box is measured from the anchor, not from the drawn window: for corner 0 it spans 400 to
    // 500 and 260 to 300, while the window starts at (387, 247). The corner is fixed because this
    // anchor would otherwise choose 3 every time.
    hint->mFixedCorner = true;
    for (const Case& c : cases) {
        hint->mCorner = c.corner;
        hint->SetPosition(500, 300);
        f.input->mMousePos = c.mouse;
        // Up in the previous frame and down in this one makes a click.
        f.input->mPrevLeftButton = 0;
        f.input->mLeftButton = 0x80;
        EXPECT_EQ(hint->IsClicked(), c.inside) << c.corner << ": " << c.mouse.x << "," << c.mouse.y;
        f.input->mPrevLeftButton = 0x80; // held from before: not a click
        EXPECT_FALSE(hint->IsClicked()) << c.corner;
    }
}

} // namespace
