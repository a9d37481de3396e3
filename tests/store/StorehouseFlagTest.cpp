#include "Entity/StorehouseFlag.h"

#include "Util/Random.h"

#include <gtest/gtest.h>

namespace {

// Seconds a wave started by hand runs in 1/60 s steps on a strip of 12 frames.
float WaveLength(std::int32_t kind, float startFrame)
{
    StorehouseFlagWave wave;
    wave.mWave = kind;
    wave.mFrame = startFrame;
    int steps = 0;
    while (wave.mWave != StorehouseFlagWave::Resting && steps < 1000) {
        EXPECT_LT(wave.DrawnFrame(12), 12);
        wave.Advance(1.0f / 60, 12);
        ++steps;
    }
    EXPECT_EQ(wave.mFrame, 0.0f);
    return float(steps) / 60;
}

TEST(StorehouseFlag, WavesRunAtSixFramesASecond)
{
    Ravelin::SRand(3);
    EXPECT_NEAR(WaveLength(StorehouseFlagWave::Short, 0), 7.0f / 6, 0.02f);
    EXPECT_NEAR(WaveLength(StorehouseFlagWave::Long, 10), 2.0f / 6, 0.02f);
}

TEST(StorehouseFlag, OneCheckASecondStartsAWaveOneTimeInFive)
{
    Ravelin::SRand(99);
    StorehouseFlagWave wave;
    int starts[3] = {};
    const int checks = 5000;
    for (int k = 0; k < checks; ++k) {
        // A long strip, so no wave ends within the step that started it.
        wave.Advance(1.01f, 1000);
        EXPECT_EQ(wave.mTimer, 0.0f);
        ++starts[wave.mWave];
        wave.mWave = StorehouseFlagWave::Resting;
        wave.mFrame = 0;
    }
    EXPECT_NEAR(starts[1] + starts[2], checks / 5, checks / 50);
    EXPECT_NEAR(starts[1], starts[2], checks / 25);

    // Under a second no check is made, and a running wave is never restarted.
    StorehouseFlagWave quiet;
    for (int k = 0; k < 59; ++k)
        quiet.Advance(1.0f / 60, 12);
    EXPECT_GT(quiet.mTimer, 0.95f);
    StorehouseFlagWave running;
    running.mWave = StorehouseFlagWave::Short;
    running.mFrame = 3;
    for (int k = 0; k < 200; ++k) {
        running.mTimer = 1.5f;
        running.mFrame = 3;
        running.Advance(0, 12);
        ASSERT_EQ(running.mWave, StorehouseFlagWave::Short);
        ASSERT_EQ(running.mFrame, 3.0f);
    }
}

TEST(StorehouseFlag, TheDrawnFrameStaysInsideTheStrip)
{
    StorehouseFlagWave wave;
    struct Case {
        float frame;
        std::size_t count;
        std::uint16_t drawn;
    };
    const Case cases[] = { { 0, 12, 0 }, { 6.9f, 12, 6 }, { 12, 12, 11 }, { 11.99f, 12, 11 }, { 3, 2, 1 },
        { 3, 0, 0 }, { -0.5f, 12, 0 } };
    for (const Case& c : cases) {
        wave.mFrame = c.frame;
        EXPECT_EQ(wave.DrawnFrame(c.count), c.drawn) << c.frame << " of " << c.count;
    }
    // A strip under five frames ends a short wave at once.
    StorehouseFlagWave shortStrip;
    shortStrip.mWave = StorehouseFlagWave::Short;
    shortStrip.Advance(1.0f / 60, 4);
    EXPECT_EQ(shortStrip.mWave, StorehouseFlagWave::Resting);
}

TEST(StorehouseFlag, TheSharedWaveResets)
{
    StorehouseFlagWave::Shared().mWave = StorehouseFlagWave::Long;
    StorehouseFlagWave::Shared().mTimer = 0.5f;
    StorehouseFlagWave::ResetShared();
    EXPECT_EQ(StorehouseFlagWave::Shared().mWave, StorehouseFlagWave::Resting);
    EXPECT_EQ(StorehouseFlagWave::Shared().mTimer, 0.0f);
}

} // namespace
