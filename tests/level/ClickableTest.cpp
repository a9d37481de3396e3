/*
 * Checks how a Clickable decides that the mouse is over it and that a click is its own. The table
 * tests build a new Probe for each row, set its public fields and call OnHover or OnClick once.
 * OnClick takes no arguments: the button states come from the InputManager and the locks from
 * globals, so a test must set both before the call.
 */
#include "Entity/Clickable.h"

#include "App/InputManager.h"
#include "GUI/InputLocks.h"

#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the ChangeGui calls, through which a taken click shows itself to a derived class.
struct Probe : Clickable {
    void ChangeGui() override { ++changes; }
    void OnGuiEvent() override {}
    int changes = 0;
};

struct ClickableTest : ::testing::Test {
    ClickableTest() : harness("clickable", true)
    {
        input = std::make_unique<Ravelin::InputManager>(nullptr);
        SetInputLocks(0);
    }
    // The locks are globals and outlive the fixture, so a lock set by a row must not reach the
    // next test.
    ~ClickableTest() override { SetInputLocks(0); }

    testsupport::DrawHarness harness;
    std::unique_ptr<Ravelin::InputManager> input;
};

TEST_F(ClickableTest, StartsUnhoveredUnpressedActiveWithAnEmptyRectangle)
{
    Probe p;
    EXPECT_EQ(p.mHover, -1);
    EXPECT_EQ(p.mPressed, -1);
    EXPECT_EQ(p.mRect, Ravelin::Rect());
    EXPECT_EQ(p.mActive, 1);
    EXPECT_EQ(p.mType, 0);
    EXPECT_EQ(p.mTab, 0);
}

TEST_F(ClickableTest, HoverCountsTheEdgesAsInside)
{
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        { 10, 20, true }, { 30, 20, true }, { 10, 40, true }, { 30, 40, true }, { 20, 30, true },
        { 9.99f, 30, false }, { 30.01f, 30, false }, { 20, 19.99f, false }, { 20, 40.01f, false },
    };
    for (const Case& c : cases) {
        Probe p;
        // Left 10, top 20, right 30, bottom 40: x = 30 is still inside, x = 30.01 is not.
        p.mRect = Ravelin::Rect(10, 20, 30, 40);
        p.mHover = 7;   // a miss leaves whatever was there
        EXPECT_EQ(p.OnHover(Ravelin::Vector2(c.x, c.y)), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(p.mHover, c.inside ? 1 : 7) << c.x << ", " << c.y;
    }
}

TEST_F(ClickableTest, ClickNeedsThisFramesPressNoClickLockAndAHover)
{
    struct Case {
        const char* what;
        // The button on the last frame and on this one, 0x80 being down; only 0 followed by 0x80
        // is a press.
        std::uint8_t prev, now;
        std::uint8_t lockClick, lockAll, lockLevel;
        int hover;
        bool taken;
    };
    const Case cases[] = {
        { "press edge over a hovered object", 0, 0x80, 0, 0, 0, 1, true },
        { "the level lock alone does not stop it", 0, 0x80, 0, 0, 1, 1, true },
        { "any hover state above -1", 0, 0x80, 0, 0, 0, 0, true },
        { "held from the last frame", 0x80, 0x80, 0, 0, 0, 1, false },
        { "released", 0x80, 0, 0, 0, 0, 1, false },
        { "click lock", 0, 0x80, 1, 0, 0, 1, false },
        { "all lock", 0, 0x80, 0, 1, 0, 1, false },
        { "not hovered", 0, 0x80, 0, 0, 0, -1, false },
    };
    for (const Case& c : cases) {
        Probe p;
        p.mHover = c.hover;
        input->mPrevLeftButton = c.prev;
        input->mLeftButton = c.now;
        gInputLockClick = c.lockClick;
        gInputLockAll = c.lockAll;
        gInputLockLevel = c.lockLevel;
        EXPECT_EQ(p.OnClick(), c.taken) << c.what;
        // A refused click must leave no trace: no call, and mPressed still at -1.
        EXPECT_EQ(p.changes, c.taken ? 1 : 0) << c.what;
        EXPECT_EQ(p.mPressed, c.taken ? 1 : -1) << c.what;
    }
}

} // namespace
