/*
 * Checks how an emitter turns time into particles: when its window is open, how many it emits per
 * step, how the spreads vary each new particle, and how size, colour, frame and angle change over
 * a life. Most tests build a one-emitter effect with the harness and step it directly with Update;
 * the window tests run a copy through UpdateList, because they also check when the copy leaves the
 * running list. Step lengths and rates are chosen so that the expected counts can be worked out by
 * hand. Random results repeat because the harness seeds the generator.
 */
#include "ParticleHarness.h"

#include "Render/AnimatedSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Ravelin;
using particletest::Harness;

namespace {

BaseParticleSystem& Emitter(ParticleSystem* fx) { return *fx->GetBaseParticleSystem(0); }

// How many numbers the generator gave since it was seeded with `seed`.
int DrawsSince(std::uint32_t seed, int next)
{
    // Replays the sequence from the seed and returns the index of the first number equal to next,
    // so 0 means nothing was drawn before it. A number not among the first 64 gives -1. The call
    // leaves the generator reseeded and advanced.
    SRand(seed);
    for (int i = 0; i < 64; ++i)
        if (Rand() == next)
            return i;
    return -1;
}

} // namespace

TEST(ParticleWindow, NoLifeTimeAndNoLoopNeverEmits)
{
    Harness h;
    ParticleSystem* fx = h.Effect("ParticlesQuota = 10, PerSecond = 100");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    h.Step(0.016f);
    // The first update emits nothing and makes the copy inactive; it takes a second update to
    // remove it from the list.
    h.particles->UpdateList(running);
    EXPECT_EQ(copy->GetLiveCount(), 0u);
    EXPECT_FALSE(copy->IsActive());
    h.particles->UpdateList(running);
    EXPECT_TRUE(running.empty());
}

TEST(ParticleWindow, EmitsBetweenStartAndEndThenTheCopyGoesWithItsLastParticle)
{
    Harness h;
    // The window times are in tenths of a second and LifeTime is in hundredths: emission runs from
    // 1.0 s to 3.0 s, and each particle lives 0.5 s.
    ParticleSystem* fx = h.Effect(
        "PartSysStartTime = 10, PartSysLifeTime = 20, ParticlesQuota = 50, PerSecond = 10, LifeTime = 50");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    h.Step(0.25f);
    float firstLive = -1, lastEmission = -1, goneAt = -1;
    std::size_t before = 0;
    for (int i = 0; i < 40 && goneAt < 0; ++i) {
        // The time this update will reach, worked out beforehand because the copy may no longer be
        // running afterwards.
        const float time = copy->mTime + 0.25f;
        h.particles->UpdateList(running);
        // Must come before the copy is read again below.
        if (!ParticleManager::Contains(running, copy)) {
            goneAt = time;
            break;
        }
        const std::size_t live = copy->GetLiveCount();
        if (live > 0 && firstLive < 0)
            firstLive = time;
        // A higher live count shows an emission, but a birth and a death in the same update leave
        // the count unchanged. The newest particle still having its full life catches that case.
        if (live > before || (live > 0 && Emitter(copy).mLive.back()->mLife == Emitter(copy).mLifeTime))
            lastEmission = time;
        before = live;
    }
    // The update that reaches 1.0 s already emits, while the one that reaches 3.0 s does not, so
    // the last emission is one 0.25 s step earlier.
    EXPECT_FLOAT_EQ(firstLive, 1.0f);
    EXPECT_FLOAT_EQ(lastEmission, 2.75f);
    // The last particle (0.5 s from 2.75 s) dies by 3.75 s; the copy goes at the next updates.
    EXPECT_GT(goneAt, 3.5f);
    EXPECT_LE(goneAt, 4.25f);
}

TEST(ParticleWindow, EndlessParticlesStopTheEmitterWhenTheWindowEnds)
{
    Harness h;
    ParticleSystem* fx = h.Effect("PartSysLifeTime = 10, ParticlesQuota = 50, PerSecond = 10, LifeTime = -100");
    std::list<ParticleSystem*>& running = h.running;
    ParticleSystem* copy = h.particles->StartParticleSystem(running, fx);
    // Each update asks for 10 * 0.25 = 2.5 particles and carries the fraction over. Three updates
    // make 7.5, hence the 7 live ones below.
    h.Step(0.25f);
    for (int i = 0; i < 3; ++i)
        h.particles->UpdateList(running);
    ASSERT_EQ(copy->GetLiveCount(), 7u);
    for (const Particle* p : Emitter(copy).mLive)
        EXPECT_FLOAT_EQ(p->mLife, 1.0f); // never ages
    h.particles->UpdateList(running); // time 1.0: the window ends
    EXPECT_FALSE(copy->IsActive());
    // The seven particles would never die, so the copy is removed with them still alive instead of
    // waiting for the last one.
    h.particles->UpdateList(running);
    EXPECT_TRUE(running.empty());
}

TEST(ParticleRate, TwentyFivePerSecondAtSixtyFramesEmitsEverySecondOrThirdFrame)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 100, PerSecond = 25, LifeTime = 1000, RandDirection = 0");
    std::vector<int> frames;
    std::size_t before = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Each step is worth 25 * 0.016 = 0.4 of a particle. From zero the sum reaches 1.2 on the
        // third frame and leaves 0.2, and two more frames bring it to 1.0, so the gaps alternate
        // between 3 and 2.
        fx->Update(0.016f);
        const std::size_t live = fx->GetLiveCount();
        // The subtraction is unsigned, so it relies on no particle dying. With a life of 10 s and
        // under 1 s of run time, none does.
        ASSERT_LE(live - before, 1u);
        if (live > before)
            frames.push_back(frame);
        before = live;
    }
    // 60 * 0.4 is 24, but float rounding can push the last emission past the final frame.
    ASSERT_GE(frames.size(), 23u);
    ASSERT_LE(frames.size(), 24u);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const int gap = frames[i] - frames[i - 1];
        EXPECT_TRUE(gap == 2 || gap == 3) << gap;
    }
}

TEST(ParticleRate, QuotaRateAndLongSteps)
{
    struct Case {
        const char* keys;
        float step;
        int updates;
        std::size_t live;
    };
    const Case cases[] = {
        { "ParticlesQuota = 5, PerSecond = 100", 0.016f, 100, 5 },
        { "ParticlesQuota = 30, PerSecond = 100", 10.0f, 1, 30 },       // a stall: at most the pool
        { "ParticlesQuota = 30, PerSecond = 1e30", 0.016f, 2, 30 },     // no endless loop
        { "ParticlesQuota = 30, PerSecond = 0", 0.016f, 100, 0 },
        { "ParticlesQuota = 30, PerSecond = -5", 0.016f, 100, 0 },
        { "ParticlesQuota = 30, PerSecond = 10, LifeTime = -50", 0.1f, 20, 0 }, // life left below 0
        { "ParticlesQuota = 30, PerSecond = 10, LifeTime = -50, RandLifeTime = 50", 0.1f, 20, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        // The case's keys come last, so a LifeTime among them takes the place of the 1000 given
        // here.
        ParticleSystem* fx = h.Effect(std::string("Loop = 1, LifeTime = 1000, ") + c.keys);
        std::size_t most = 0;
        for (int i = 0; i < c.updates; ++i) {
            fx->Update(c.step);
            most = std::max(most, fx->GetLiveCount());
        }
        EXPECT_EQ(most, c.live);
        // Each particle of the pool is either live or free; a lost or doubled one would break this
        // sum.
        EXPECT_EQ(fx->GetLiveCount() + Emitter(fx).GetFreeCount(), Emitter(fx).GetPoolSize());
        // A rate of zero or less must not build up a negative remainder, which would hold back
        // later emissions.
        if (Emitter(fx).mPerSecond <= 0) {
            EXPECT_FLOAT_EQ(Emitter(fx).mRemainder, 0); // untouched
        }
    }
}

TEST(ParticleSpread, PositionOffsetsRunToTheRightOnly)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 200, PerSecond = 1000, LifeTime = 1000, RandPos = {20, 0}");
    // 1000 * 0.2 = 200 particles, which fills the pool in one step.
    fx->Update(0.2f);
    ASSERT_EQ(fx->GetLiveCount(), 200u);
    float low = 100, high = 0;
    for (const Particle* p : Emitter(fx).mLive) {
        EXPECT_EQ(p->mY, 200.0f);
        low = std::min(low, p->mX - 100);
        high = std::max(high, p->mX - 100);
    }
    // The offset is drawn from 0 to 20 and added to the emitter's x of 100, not centred on it.
    // With 200 draws the lowest and highest come within 1 of the two ends.
    EXPECT_GE(low, 0.0f);
    EXPECT_LT(low, 1.0f);
    EXPECT_LE(high, 20.0f);
    EXPECT_GT(high, 19.0f);
}

TEST(ParticleSpread, DirectionAndSpeed)
{
    struct Case {
        const char* keys;
        float vx, vy;
    };
    // The angle is measured from straight down and y grows downwards, so the velocity is 50 * sin
    // for x and 50 * cos for y.
    const Case cases[] = {
        { "Direction = 0", 0, 50 },    // straight down
        { "Direction = 90", 50, 0 },   // to the right
        { "Direction = 180", 0, -50 }, // up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        // RandDirection is set to 0 because its default of 1 would turn the particles slightly off
        // these directions.
        ParticleSystem* fx = h.Effect(std::string("Loop = 1, ParticlesQuota = 5, PerSecond = 100, RandDirection = 0,"
                                                  "Velocity = 50, ")
            + c.keys);
        fx->Update(0.05f);
        ASSERT_EQ(fx->GetLiveCount(), 5u);
        for (const Particle* p : Emitter(fx).mLive) {
            EXPECT_NEAR(p->mVX, c.vx, 1e-4);
            EXPECT_NEAR(p->mVY, c.vy, 1e-4);
        }
    }
}

TEST(ParticleSpread, VelocitySpreadThreeGivesMultipliersOneOrTwo)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 200, PerSecond = 1000, RandDirection = 0,"
                                  "Velocity = 10, RandVelocity = 3");
    fx->Update(0.2f);
    std::set<float> speeds;
    for (const Particle* p : Emitter(fx).mLive)
        speeds.insert(p->mVY);
    // The spread picks a whole factor from 1 up to, but not including, 3, so a velocity of 10
    // becomes 10 or 20 and nothing between.
    EXPECT_EQ(speeds, (std::set<float> { 10.0f, 20.0f }));
}

TEST(ParticleSpread, RandomFloatWithoutARangeGivesTheFirstArgument)
{
    SRand(3);
    EXPECT_EQ(RandomFloat(3, 3), 3.0f);
    EXPECT_EQ(RandomFloat(5, 2), 5.0f);
    // Rand() is evaluated before DrawsSince reseeds. Had either call above drawn a number, this
    // one would be found at index 1 or later.
    EXPECT_EQ(DrawsSince(3, Rand()), 0); // neither drew
    for (int i = 0; i < 100; ++i) {
        const float v = RandomFloat(2, 4);
        EXPECT_GE(v, 2.0f);
        EXPECT_LE(v, 4.0f);
    }
}

TEST(ParticleSpread, OnlySpreadsInUseDrawNumbers)
{
    struct Case {
        const char* keys;
        int draws;
    };
    // A position spread costs one draw per axis in use, and the last case adds up to 2 + 1 + 1 + 1
    // + 1 + 1 = 7.
    const Case cases[] = {
        { "", 0 },
        { "RandPos = {20, 0}", 1 },
        { "RandPos = {20, 5}", 2 },
        { "RandLifeTime = 10", 1 },
        { "RandDirection = 5", 1 },
        { "RandVelocity = 1", 0 }, // not above 1
        { "RandVelocity = 3", 1 },
        { "RandSpin = 5", 1 },
        { "RandSpin = 5, SpinDirection = 1", 0 },
        { "RandGravity = 2", 1 },
        { "RandPos = {3, 3}, RandLifeTime = 10, RandDirection = 5, RandVelocity = 3, RandSpin = 5, RandGravity = 2", 7 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h;
        ParticleSystem* fx = h.Effect(std::string("Loop = 1, ParticlesQuota = 1, PerSecond = 10, RandDirection = 0, ")
            + c.keys);
        // Seeded after the effect is loaded, so that only the update's own draws are counted.
        SRand(7);
        // 10 * 0.1 = 1, so exactly one particle is emitted and each spread is applied once.
        fx->Update(0.1f);
        ASSERT_EQ(fx->GetLiveCount(), 1u);
        EXPECT_EQ(DrawsSince(7, Rand()), c.draws);
    }
}

TEST(ParticleKeys, SizeShrinksLinearlyOverTheLife)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 1, PerSecond = 10, LifeTime = 100, RandDirection = 0,"
                                  "SizeList = { {100, 100, 0}, {0, 0, 100} }");
    fx->Update(0.1f);
    const Particle* p = Emitter(fx).mLive.front();
    EXPECT_FLOAT_EQ(p->mWidth, 1);
    // List sizes are percentages and the life is 1 s, so each 0.25 s step takes a quarter off the
    // width. The update that emitted the particle did not age it.
    const float expected[] = { 0.75f, 0.5f, 0.25f, 0.0f };
    for (float w : expected) {
        fx->Update(0.25f);
        EXPECT_NEAR(p->mWidth, w, 1e-5);
        EXPECT_NEAR(p->mHeight, w, 1e-5);
    }
}

TEST(ParticleKeys, ColourFadesThroughItsKeys)
{
    Harness h;
    // The life is 2 s, with keys at 0, 1 and 2 s.
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 1, PerSecond = 10, LifeTime = 200, RandDirection = 0,"
                                  "ColourList = { {1, 1, 1, 1, 0}, {1, 0, 0, 0.5, 100}, {0, 0, 0, 0, 200} }");
    fx->Update(0.1f);
    const Particle* p = Emitter(fx).mLive.front();
    // At 0.5 s green is half way from 1 to 0, and alpha half way from 1 to 0.5, which is 0.75.
    fx->Update(0.5f); // half way to key 1
    EXPECT_NEAR(p->mG, 0.5f, 1e-5);
    EXPECT_NEAR(p->mA, 0.75f, 1e-5);
    fx->Update(1.0f); // half way from key 1 to key 2
    EXPECT_NEAR(p->mR, 0.5f, 1e-5);
    EXPECT_NEAR(p->mA, 0.25f, 1e-5);
}

TEST(ParticleKeys, FrameRateFollowsTheSpriteLoop)
{
    struct Case {
        const char* loop;
        float rate;
        float afterOneSecond;
    };
    const Case cases[] = {
        { "1", 7.0f, 1.75f }, // looping: the sprite's speed; 5.25 wraps to 0 on the way
        { "0", 2.0f, 2.0f },  // once over the life: 4 frames in 2 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        Harness h;
        h.WriteImage("star.tga", 64, 16);
        ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 1, PerSecond = 10, LifeTime = 200, RandDirection = 0",
            std::string("Image = 'star.tga', Animation = { FramesCols = 4, Speed = 7, Loop = ") + c.loop + " }");
        ASSERT_EQ(Emitter(fx).GetSprite()->GetFrameCount(), 4u);
        fx->Update(0.1f);
        const Particle* p = Emitter(fx).mLive.front();
        EXPECT_FLOAT_EQ(p->mFrameRate, c.rate);
        // With the looping sprite each step adds 7 * 0.25 = 1.75: the position runs 1.75, 3.5,
        // then 5.25, which is past the 4 frames and becomes 0, then 1.75 again. Played once, it
        // adds 0.5 a step and reaches 2.
        for (int i = 0; i < 4; ++i)
            fx->Update(0.25f);
        EXPECT_NEAR(p->mFramePos, c.afterOneSecond, 1e-5);
    }
}

TEST(ParticleKeys, SpinTurnsOverTheLife)
{
    Harness h;
    ParticleSystem* fx = h.Effect("Loop = 1, ParticlesQuota = 1, PerSecond = 10, LifeTime = 150, RandDirection = 0,"
                                  "Spin = 31.4");
    fx->Update(0.1f);
    const Particle* p = Emitter(fx).mLive.front();
    // Six steps make up the whole life of 1.5 s. Spin is in tenths and is the turn over a full
    // life, so 31.4 ends at 3.14; as a rate per second it would give 4.71.
    for (int i = 0; i < 6; ++i)
        fx->Update(0.25f);
    EXPECT_NEAR(p->mAngle, 3.14f, 1e-4);
}
