/*
 * Checks a path of key frames along which a point travels at a steady speed. Each key stores its
 * distance from the start of the path; Update adds velocity times time to mDistance and
 * interpolates between the keys around that distance. The tests build paths through AddKey, which
 * measures distances from the points, or through AppendSegment, which writes the distances by hand
 * and can so disagree with the geometry. The closing test reads both kinds of path from Lua
 * tables.
 */
#include "Util/Moveable.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

using Ravelin::Moveable;
using Ravelin::Vector2;

namespace {

// The legs are 50 long (a 30-40-50 triangle) and 60 long (straight along y), so the keys sit at
// distances 0, 50 and 110. The expected values below rest on these numbers.
Moveable ThreePointPath(float velocity, bool loop)
{
    Moveable m;
    m.AddKey(0, 0);
    m.AddKey(30, 40);
    m.AddKey(30, 100);
    m.mVelocity = velocity;
    m.mLoop = loop ? 1 : 0;
    return m;
}

// Bypasses AddKey, so the length need not match the points, and the first key can lie at a
// distance above 0.
void AppendSegment(Moveable& m, float x, float y, float length)
{
    Moveable::KeyFrame key;
    key.x = x;
    key.y = y;
    key.distance = (m.mKeys.empty() ? 0.0f : m.mKeys.back().distance) + length;
    m.mKeys.push_back(key);
}

TEST(Moveable, DefaultsAreEmitterValues)
{
    Moveable m;
    EXPECT_EQ(m.mVelocity, 100.0f);
    EXPECT_EQ(m.mLoop, 0);
    EXPECT_EQ(m.mDistance, 0.0f);
    // An odd starting value shows that Update on an empty path returns false without writing to
    // its output.
    Vector2 out(7, 8);
    EXPECT_FALSE(m.Update(1.0f, out));
    EXPECT_EQ(out, Vector2(7, 8));
    EXPECT_EQ(m.mDistance, 0.0f);
}

TEST(Moveable, MeasuredDistancesAndPoints)
{
    Moveable m = ThreePointPath(25, false);
    EXPECT_FLOAT_EQ(m.GetKey(0), 0);
    EXPECT_FLOAT_EQ(m.GetKey(1), 50);
    EXPECT_FLOAT_EQ(m.GetKey(2), 110);

    struct Step {
        float dt;
        Vector2 point;
    };
    // Velocity 25 for 1 s reaches 25, half of the first leg. Two more seconds reach 75, which is
    // 25 into the second leg: y = 40 + 25.
    const Step steps[] = { { 1, { 15, 20 } }, { 2, { 30, 65 } } };
    for (const Step& s : steps) {
        Vector2 out;
        ASSERT_TRUE(m.Update(s.dt, out));
        EXPECT_FLOAT_EQ(out.x, s.point.x);
        EXPECT_FLOAT_EQ(out.y, s.point.y);
    }
}

TEST(Moveable, NonLoopingEndHoldsAndLeavesOutput)
{
    Moveable m = ThreePointPath(100, false);
    Vector2 out;
    ASSERT_TRUE(m.Update(1.0f, out)); // 100
    Vector2 before = out;
    EXPECT_FALSE(m.Update(0.5f, out)); // passes 110
    EXPECT_EQ(out, before);
    EXPECT_FLOAT_EQ(m.mDistance, 110);
    EXPECT_FALSE(m.Update(0.5f, out));
    EXPECT_FLOAT_EQ(m.mDistance, 110);
}

TEST(Moveable, LoopingEndShowsLastKeyThenRestarts)
{
    Moveable m = ThreePointPath(100, true);
    Vector2 out;
    ASSERT_TRUE(m.Update(1.0f, out));
    ASSERT_TRUE(m.Update(0.5f, out)); // 150 passes 110
    // The 40 units of overshoot are dropped: this step shows the last key, and the next one counts
    // from 0.
    EXPECT_EQ(out, Vector2(30, 100));
    EXPECT_EQ(m.mDistance, 0.0f);
    ASSERT_TRUE(m.Update(0.25f, out)); // 25 from the start
    EXPECT_FLOAT_EQ(out.x, 15);
    EXPECT_FLOAT_EQ(out.y, 20);
}

TEST(Moveable, SegmentLengthsExtendBeforeTheFirstKey)
{
    Moveable m;
    AppendSegment(m, 0, 0, 5);
    AppendSegment(m, 10, 0, 10);
    EXPECT_FLOAT_EQ(m.GetKey(0), 5);
    EXPECT_FLOAT_EQ(m.GetKey(1), 15);
    // Distance 2 lies before the first key at 5, so the first segment is extended backwards: (2 -
    // 5) / 10 of its 10 units gives x = -3.
    m.mVelocity = 2;
    Vector2 out;
    ASSERT_TRUE(m.Update(1.0f, out));
    EXPECT_FLOAT_EQ(out.x, -3);
    EXPECT_FLOAT_EQ(out.y, 0);
}

TEST(Moveable, CoincidentKeysDoNotDivideByZero)
{
    Moveable m;
    m.AddKey(4, 4);
    // Both keys get distance 0, leaving a segment of zero length. Distance 5 must be taken from
    // the next segment, giving 4 + 5 = 9.
    m.AddKey(4, 4);
    m.AddKey(14, 4);
    m.mVelocity = 5;
    Vector2 out;
    ASSERT_TRUE(m.Update(1.0f, out));
    EXPECT_FLOAT_EQ(out.x, 9);
}

TEST(Moveable, CalcDistancesKeepsTheFirstKey)
{
    Moveable m;
    AppendSegment(m, 0, 0, 7);
    // The stored length 100 is replaced by the measured 5, counted on from the first key's 7,
    // hence 12.
    AppendSegment(m, 3, 4, 100);
    m.CalcDistances();
    EXPECT_FLOAT_EQ(m.GetKey(0), 7);
    EXPECT_FLOAT_EQ(m.GetKey(1), 12);
}

TEST(Moveable, CopyIsExact)
{
    Moveable source;
    AppendSegment(source, 0, 0, 0);
    AppendSegment(source, 10, 0, 10);
    AppendSegment(source, 10, 15, 15); // distances 0, 10, 25
    source.mDistance = 12;
    source.mVelocity = 33;
    source.mLoop = 1;
    Moveable dest;
    // A key already in the destination must be replaced, not kept in front of the copied ones.
    dest.AddKey(99, 99);
    Moveable::Copy(source, dest);
    ASSERT_EQ(dest.mKeys.size(), 3u);
    EXPECT_FLOAT_EQ(dest.GetKey(2), 25);
    EXPECT_EQ(dest.GetValue(2), Vector2(10, 15));
    EXPECT_EQ(dest.mDistance, 12.0f);
    EXPECT_EQ(dest.mVelocity, 33.0f);
    EXPECT_EQ(dest.mLoop, 1);
}

TEST(Moveable, OutOfRangeLookupsReport)
{
    Moveable m = ThreePointPath(1, false);
    EXPECT_ASSERT_MESSAGE(m.GetValue(4), "index>size (Moveable::GetValue)");
    EXPECT_ASSERT_MESSAGE(m.GetKey(4), "index>size (Moveable::GetKey)");
    // One past the end is the key vector's own check.
    ::testsupport::AssertCatcher catcher;
    EXPECT_THROW(m.GetValue(3), ::testsupport::AssertionRaised);
}

} // namespace

#include "RenderHarness.h"

namespace {

TEST(MoveableLoad, ListsVelocityAndLoop)
{
    animtest::Harness h;
    h.Write("paths.lua", R"(
measured = { Velocity = 25, Loop = 1, List2 = { {0,0}, "skip", {30,40}, {1}, {30,100} } }
segments = { Velocity = 2, Loop = 2, List3 = { {0,0,5}, {10,0,10} } }
both = { List2 = { {1,1}, {2,1} }, List3 = { {0,0,5} } }
noloop = { Loop = true }
)");
    struct Case {
        const char* table;
        float velocity;
        std::uint8_t loop;
        std::vector<float> distances;
    };
    // Entries that are not a full point are skipped, Loop = 2 does not count as looping, and List2
    // is taken when both lists exist.
    const Case cases[] = {
        { "measured", 25, 1, { 0, 50, 110 } },
        { "segments", 2, 0, { 5, 15 } },
        { "both", 100, 1, { 0, 1 } },
        { "noloop", 100, 1, { 7 } }, // keys and loop stay as they were
        { "absent", 100, 1, { 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Moveable m;
        m.mLoop = 1;
        m.AddKey(7, 7);
        // Marks the old key, since AddKey gives a first key distance 0; a 7 afterwards proves that
        // Load left the list alone.
        m.mKeys.back().distance = 7;
        m.Load("paths.lua", c.table);
        EXPECT_EQ(m.mVelocity, c.velocity);
        EXPECT_EQ(m.mLoop, c.loop);
        ASSERT_EQ(m.mKeys.size(), c.distances.size());
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_FLOAT_EQ(m.mKeys[unsigned(i)].distance, c.distances[i]) << i;
    }
}

} // namespace
