/*
 * Checks the timing and cutting arithmetic behind animated sprites on plain values, with no
 * device, image or Lua state. The grid tests cut an area into frames, the clock tests turn elapsed
 * time into a frame number, and the track tests move a current key between timed keys. Clock
 * position, track time and rate belong to the caller and are updated in place, so consecutive
 * calls in a test continue from one another.
 */
#include "Render/AnimatedSpriteTrack.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Ravelin;

namespace {

TEST(FrameGrid, RowsFromTheTopStoppingAtTheCount)
{
    // Cells are 256 / 4 = 64 wide and 64 / 2 = 32 high. A count of 6 fills the first row and only
    // two cells of the second.
    std::uint16_t cols = 4, rows = 2;
    auto frames = BuildFrameGrid(cols, rows, 6, Rect(0, 0, 256, 64));
    const Rect expected[] = { { 0, 0, 64, 32 }, { 64, 0, 128, 32 }, { 128, 0, 192, 32 }, { 192, 0, 256, 32 },
        { 0, 32, 64, 64 }, { 64, 32, 128, 64 } };
    ASSERT_EQ(frames.size(), std::size(expected));
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], expected[i]) << i;
}

TEST(FrameGrid, Cases)
{
    struct Case {
        std::uint16_t cols, rows, count;
        Rect area;
        size_t frames;
        Rect last;
        std::uint16_t storedCols, storedRows;
    };
    // In the first case 100 / 3 is cut to 33, so the last frame ends at 99 and one pixel column
    // stays unused.
    const Case cases[] = {
        { 3, 1, 3, { 0, 0, 100, 10 }, 3, { 66, 0, 99, 10 }, 3, 1 },      // 33-pixel cells
        { 2, 2, 9, { 0, 0, 64, 64 }, 4, { 32, 32, 64, 64 }, 2, 2 },      // count above the grid
        { 0, 0, 1, { 10, 20, 42, 52 }, 1, { 10, 20, 42, 52 }, 1, 1 },    // zero counts as one
        { 4, 4, 0, { 0, 0, 64, 64 }, 0, {}, 4, 4 },                      // no frames
    };
    for (const Case& c : cases) {
        // BuildFrameGrid writes the corrected counts back through these two, so each case needs
        // its own copies to compare afterwards.
        std::uint16_t cols = c.cols, rows = c.rows;
        auto frames = BuildFrameGrid(cols, rows, c.count, c.area);
        ASSERT_EQ(frames.size(), c.frames);
        // A count of zero gives an empty list, on which back() would be undefined.
        if (!frames.empty()) {
            EXPECT_EQ(frames.back(), c.last);
        }
        EXPECT_EQ(cols, c.storedCols);
        EXPECT_EQ(rows, c.storedRows);
    }
}

TEST(FrameClock, Cases)
{
    struct Step {
        float dt;
        float position;
        std::uint16_t frame;
    };
    struct Case {
        const char* name;
        float speed;
        bool loop;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "clamped", 10, false, { { 0.35f, 3, 3 }, { 10, 3, 3 } } },
        { "looping", 10, true, { { 0.35f, 3.5f, 3 }, { 0.1f, 0, 0 } } },
        { "exactly n", 10, true, { { 0.4f, 0, 0 } } },
        { "negative speed", -5, true, { { 1, 0, 0 }, { 1, 0, 0 } } },
        { "negative speed not looping", -5, false, { { 1, 0, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Carried through all steps of a case. Looping goes 0.35 * 10 = 3.5, then 4.5, which
        // passes the 4 frames and restarts at 0 rather than 0.5. Without looping the position
        // stops at 3, the last frame.
        float position = 0;
        for (const Step& s : c.steps) {
            std::uint16_t frame = AdvanceFrameClock(position, s.dt, c.speed, 4, c.loop);
            EXPECT_NEAR(position, s.position, 1e-5);
            EXPECT_EQ(frame, s.frame);
        }
    }
}

std::vector<DrawExKey> TwoKeys()
{
    // The last number of a key is its time, so the first value runs from 0 to 100 over 2 seconds.
    return { { 0, 0, 1, 1, 0, 0, 0, 0 }, { 100, 0, 1, 1, 0, 0, 0, 2 } };
}

TEST(Track, StopParksOnTheLastKeyAndHolds)
{
    auto keys = TwoKeys();
    DrawExKey cur = keys[0];
    float time = 0, rate = 1;
    AdvanceTrack(keys, cur, time, rate, 1.0f, DrawExEnd(0));
    EXPECT_FLOAT_EQ(cur[0], 50);
    AdvanceTrack(keys, cur, time, rate, 2.0f, DrawExEnd(0));
    EXPECT_FLOAT_EQ(cur[0], 100);
    EXPECT_EQ(time, 2.0f);
    EXPECT_EQ(rate, 0.0f);
    for (int i = 0; i < 100; ++i)
        AdvanceTrack(keys, cur, time, rate, 1.0f / 60, DrawExEnd(0));
    EXPECT_FLOAT_EQ(cur[0], 100);
    EXPECT_EQ(time, 2.0f);
    EXPECT_EQ(rate, 0.0f);
    // Replay.
    time = 0;
    // Parking left the rate at 0, so resetting the time alone would leave the track standing
    // still.
    rate = 1;
    AdvanceTrack(keys, cur, time, rate, 0.5f, DrawExEnd(0));
    EXPECT_FLOAT_EQ(cur[0], 25);
}

TEST(Track, NegativeTimeRestartsAStoppingTrack)
{
    auto keys = TwoKeys();
    DrawExKey cur = keys[0];
    float time = 1, rate = -1;
    // 1 + 2 * -1 gives -1, which is below the start: time returns to 0 and the rate turns
    // positive.
    AdvanceTrack(keys, cur, time, rate, 2.0f, DrawExEnd(0));
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(rate, 1.0f);
    EXPECT_FLOAT_EQ(cur[0], 0);
}

TEST(Track, LoopDropsTheOvershoot)
{
    auto keys = TwoKeys();
    DrawExKey cur = keys[0];
    float time = 0, rate = 1;
    // The half second beyond the last key is discarded; keeping it would give 25 instead of 0.
    AdvanceTrack(keys, cur, time, rate, 2.5f, DrawExEnd(1));
    EXPECT_EQ(time, 0.0f);
    EXPECT_FLOAT_EQ(cur[0], 0);
}

TEST(Track, OtherTypesRunOnOrClamp)
{
    auto keys = TwoKeys();
    DrawExKey cur = keys[0];
    float time = 0, rate = 1;
    // Here time runs past the last key while the value holds; the clip track below, also with end
    // 2, stops its time at 1 but keeps its rate.
    AdvanceTrack(keys, cur, time, rate, 3.0f, DrawExEnd(2));
    EXPECT_EQ(time, 3.0f);
    EXPECT_FLOAT_EQ(cur[0], 100);

    std::vector<DrawClipKey> clip = { { 0, 0, 0, 0, 10, 10, 0 }, { 20, 0, 0, 0, 30, 10, 1 } };
    DrawClipKey c = clip[0];
    time = 0;
    rate = 1;
    AdvanceTrack(clip, c, time, rate, 5.0f, DrawClipEnd(2));
    EXPECT_EQ(time, 1.0f);
    EXPECT_EQ(rate, 1.0f);
    EXPECT_FLOAT_EQ(c[4], 30);
}

TEST(Track, CoincidentKeyTimesDoNotDivideByZero)
{
    // Both keys have time 1, so the span to divide by is zero.
    std::vector<DrawScaleKey> keys = { { 0, 0, 10, 10, 1 }, { 5, 5, 20, 20, 1 } };
    DrawScaleKey cur = keys[0];
    float time = 0, rate = 1;
    AdvanceTrack(keys, cur, time, rate, 0.5f, DrawScaleEnd());
    EXPECT_FALSE(std::isnan(cur[0]));
}

TEST(Clamp, FloatToInteger)
{
    // Converting NaN or an out-of-range float to an integer is undefined in C++, so the limits
    // must apply before the cast. Fractions are cut toward zero.
    EXPECT_EQ(ClampToU16(-3.5f), 0);
    EXPECT_EQ(ClampToU16(70000.0f), 65535);
    EXPECT_EQ(ClampToU16(12.9f), 12);
    EXPECT_EQ(ClampToU16(NAN), 0);
    EXPECT_EQ(ClampToU8(300.0f), 255);
    EXPECT_EQ(ClampToInt(-2.7f), -2);
    EXPECT_EQ(ClampToInt(1e20f), 2147483647);
}

} // namespace
