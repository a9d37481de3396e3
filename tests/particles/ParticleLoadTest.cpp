/*
 * Checks how an effect file becomes a ParticleSystem: the units of the keys, the defaults, which
 * tables count as emitters, the limits on particles and keys, and what is reported on failure.
 * Each test writes a small file through the harness, creates the system from it and reads the
 * emitter's fields back. Failed creations are also checked for leftovers in the particle and
 * sprite managers.
 */
#include "ParticleHarness.h"

#include "Render/AnimatedSprite.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

using namespace Ravelin;
using particletest::Harness;

TEST(ParticleLoad, KeysAreReadWithTheirUnits)
{
    Harness h;
    // Units differ by key. The start and life time of the system, RandDirection, Spin and RandSpin
    // are tenths, so 10 gives 1.0. LifeTime and RandLifeTime are hundredths, so 150 gives 1.5.
    // Gravity and RandGravity are halved, so 40 gives 20. Direction, Velocity and the rate are
    // taken as written.
    ParticleSystem* fx = h.Effect(
        "PartSysStartTime = 10, PartSysLifeTime = 20, Loop = 1, ParticlesQuota = 7.9, PerSecond = 33,"
        "RandPos = {4, 6}, LifeTime = 150, RandLifeTime = 50, Direction = 45, RandDirection = 2,"
        "Velocity = 80, RandVelocity = 3, Gravity = 40, RandGravity = 2, GravityDirection = 180,"
        "Spin = 5, RandSpin = 3, MoveParticles = 1, SpinDirection = 1,"
        "Moveable = { Velocity = 50, List2 = { {0, 0}, {30, 40} } }");
    ASSERT_EQ(fx->GetEmitterCount(), 1u);
    const BaseParticleSystem& e = *fx->GetBaseParticleSystem(0);
    EXPECT_FLOAT_EQ(e.mStartTime, 1.0f);
    EXPECT_FLOAT_EQ(e.mSysLifeTime, 2.0f);
    EXPECT_EQ(e.mLoop, 1);
    // 7.9 is cut down to 7, not rounded, and the whole pool starts out free.
    EXPECT_EQ(e.GetPoolSize(), 7u);
    EXPECT_EQ(e.GetFreeCount(), 7u);
    EXPECT_FLOAT_EQ(e.mPerSecond, 33);
    EXPECT_FLOAT_EQ(e.mRandPosX, 4);
    EXPECT_FLOAT_EQ(e.mRandPosY, 6);
    EXPECT_FLOAT_EQ(e.mLifeTime, 1.5f);
    EXPECT_FLOAT_EQ(e.mRandLifeTime, 0.5f);
    EXPECT_FLOAT_EQ(e.mDirection, 45);
    EXPECT_FLOAT_EQ(e.mRandDirection, 0.2f);
    EXPECT_FLOAT_EQ(e.mVelocity, 80);
    EXPECT_FLOAT_EQ(e.mRandVelocity, 3);
    EXPECT_FLOAT_EQ(e.mGravity, 20);
    EXPECT_FLOAT_EQ(e.mRandGravity, 1);
    EXPECT_FLOAT_EQ(e.mGravityDirection, 180);
    EXPECT_FLOAT_EQ(e.mSpin, 0.5f);
    EXPECT_FLOAT_EQ(e.mRandSpin, 0.3f);
    EXPECT_EQ(e.mMoveParticles, 1);
    EXPECT_EQ(e.mSpinDirection, 1);
    EXPECT_FLOAT_EQ(e.mMoveable.mVelocity, 50);
    ASSERT_EQ(e.mMoveable.mKeys.size(), 2u);
    // A path key stores its distance along the path: from {0, 0} to {30, 40} is the square root of
    // 900 + 1600, which is 50.
    EXPECT_FLOAT_EQ(e.mMoveable.mKeys[1].distance, 50);
    EXPECT_FLOAT_EQ(e.mPosX, 100);
    EXPECT_FLOAT_EQ(e.mPosY, 200);
}

TEST(ParticleLoad, AnEmitterWithOnlyASpriteHasTheDefaults)
{
    Harness h;
    // Keys of the wrong type keep their defaults.
    ParticleSystem* fx = h.Effect("PerSecond = 'abc', Loop = {}, RandPos = {1}, LifeTime = {}");
    const BaseParticleSystem& e = *fx->GetBaseParticleSystem(0);
    EXPECT_FLOAT_EQ(e.mStartTime, 0);
    EXPECT_FLOAT_EQ(e.mSysLifeTime, 0);
    EXPECT_EQ(e.mLoop, 0);
    EXPECT_EQ(e.GetPoolSize(), 0u);
    EXPECT_FLOAT_EQ(e.mPerSecond, 10);
    // A list with too few numbers counts as a wrong type, so RandPos = {1} does not set even its
    // x.
    EXPECT_FLOAT_EQ(e.mRandPosX, 0);
    EXPECT_FLOAT_EQ(e.mLifeTime, 2);
    EXPECT_FLOAT_EQ(e.mRandDirection, 1);
    EXPECT_FLOAT_EQ(e.mMoveable.mVelocity, 100);
    EXPECT_EQ(e.mMoveable.mLoop, 0);
    EXPECT_TRUE(e.mMoveable.mKeys.empty());
    // Last key 0 means that only the first entry is in use; the remaining entries still have fixed
    // values.
    EXPECT_EQ(e.mLastSizeKey, 0u);
    EXPECT_FLOAT_EQ(e.mSizeKeys[0].mWidth, 1);
    EXPECT_FLOAT_EQ(e.mSizeKeys[1].mWidth, 0);
    EXPECT_EQ(e.mLastColourKey, 0u);
    EXPECT_FLOAT_EQ(e.mColourKeys[0].mTime, 100);
    EXPECT_FLOAT_EQ(e.mColourKeys[3].mTime, 0);
    EXPECT_FLOAT_EQ(e.mColourKeys[3].mA, 1);
    EXPECT_EQ(e.mActive, 1);
}

TEST(ParticleLoad, EmittersInArrayOrderSkippingTablesWithoutSprite)
{
    Harness h;
    // Five tables have a Sprite. The one without it, the number and the text are passed over and
    // leave no gap in the emitter indexes; the x positions 1 to 5 show that the order is kept.
    h.Write("e.particle", "Fx = { { Sprite = { Pos = {1, 0} } }, { PerSecond = 5 }, 5, 'text',"
                          "{ Sprite = { Pos = {2, 0} } }, { Sprite = { Pos = {3, 0} } },"
                          "{ Sprite = { Pos = {4, 0} } }, { Sprite = { Pos = {5, 0} } } }\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("e.particle", "Fx");
    ASSERT_EQ(fx->GetEmitterCount(), 5u);
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(fx->GetBaseParticleSystem(i)->mPosX, float(i + 1));
    EXPECT_TRUE(h.Logged("e.particle"));
    EXPECT_TRUE(h.Logged("without Sprite"));
    // Sprites come from the sprite manager and go back with the system.
    EXPECT_EQ(h.sprites->GetList().size(), 5u);
    EXPECT_TRUE(h.particles->DeleteParticleSystem(fx));
    EXPECT_EQ(h.sprites->GetList().size(), 0u);
}

TEST(ParticleLoad, QuotaThatIsNotAPositiveNumberIsZero)
{
    // 0/0 is not a number, so no comparison with it can be relied on to reject it as negative, and
    // converting it to an integer is undefined. 0.9 is positive but is cut down to 0.
    const char* quotas[] = { "-5", "0/0", "-0.5", "0.9" };
    for (const char* quota : quotas) {
        SCOPED_TRACE(quota);
        Harness h;
        ParticleSystem* fx = h.Effect(std::string("ParticlesQuota = ") + quota + ", Loop = 1, PerSecond = 100");
        EXPECT_EQ(fx->GetBaseParticleSystem(0)->GetPoolSize(), 0u);
        // The rate asks for 100 particles here, and an empty pool has none to give.
        fx->Update(1.0f);
        EXPECT_EQ(fx->GetLiveCount(), 0u);
    }
}

TEST(ParticleLoad, HugeQuotaIsClampedBeforeThePoolIsMade)
{
    Harness h;
    ParticleSystem* fx = h.Effect("ParticlesQuota = 1e8, Loop = 1, PerSecond = 100");
    EXPECT_EQ(fx->GetBaseParticleSystem(0)->GetPoolSize(), 10000u);
    EXPECT_TRUE(h.Logged("e.particle: ParticlesQuota clamped to 10000"));
}

TEST(ParticleLoad, AnEffectsEmittersTogetherAreHeldToTheEffectsLimit)
{
    // Ten emitters of the largest pool each: six fit in 65536 particles, the rest are left out.
    Harness h;
    std::string emitters;
    for (int i = 0; i < 10; ++i)
        emitters += "{ Sprite = { Pos = {1, 2} }, ParticlesQuota = 10000, Loop = 1, PerSecond = 100 },";
    h.Write("many.particle", "Fx = { " + emitters + " }\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("many.particle", "Fx");
    ASSERT_NE(fx, nullptr);
    // Six emitters make 60000 particles; a seventh would make 70000 and pass the limit. An emitter
    // is taken whole or not at all.
    EXPECT_EQ(fx->GetEmitterCount(), 6u);
    // The message names the number of particles kept, not the limit of 65536.
    EXPECT_TRUE(h.Logged("many.particle: Fx particles clamped to 60000"));
}

TEST(ParticleLoad, SizeAndColourListsKeepSevenReadableEntries)
{
    Harness h;
    // Unreadable entries take no slot, so the fourth size entry becomes key 1. The colour list has
    // eight readable entries: the first seven are kept and the one at 700 is dropped.
    ParticleSystem* fx = h.Effect(
        "SizeList = { {100, 50, 0}, {1, 2}, 'x', {0, 0, 100} },"
        "ColourList = { {1,0,0,1,0}, {0,1,0,1,100}, {1,1}, {0,0,1,1,200}, {0,0,0,1,300}, {0,0,0,1,400},"
        "  {0,0,0,1,500}, {0.5,0.5,0.5,0.5,600}, {0.1,0.1,0.1,0.1,700} }");
    const BaseParticleSystem& e = *fx->GetBaseParticleSystem(0);
    EXPECT_EQ(e.mLastSizeKey, 1u);
    EXPECT_FLOAT_EQ(e.mSizeKeys[0].mWidth, 1.0f);
    EXPECT_FLOAT_EQ(e.mSizeKeys[0].mHeight, 0.5f);
    EXPECT_FLOAT_EQ(e.mSizeKeys[1].mWidth, 0);
    EXPECT_FLOAT_EQ(e.mSizeKeys[1].mTime, 1.0f);
    EXPECT_EQ(e.mLastColourKey, 6u);
    EXPECT_FLOAT_EQ(e.mColourKeys[0].mTime, 0);
    EXPECT_FLOAT_EQ(e.mColourKeys[0].mR, 1);
    // The entry {1,1} was skipped, so key 2 is the fourth entry of the list, with its time of 200
    // read as 2 s.
    EXPECT_FLOAT_EQ(e.mColourKeys[2].mB, 1);
    EXPECT_FLOAT_EQ(e.mColourKeys[2].mTime, 2);
    EXPECT_FLOAT_EQ(e.mColourKeys[6].mR, 0.5f);
    EXPECT_FLOAT_EQ(e.mColourKeys[6].mTime, 6);
}

TEST(ParticleLoad, Reports)
{
    Harness h;
    h.Write("e.particle", "Fx = { { Sprite = {}, LifeTime = 0 } }\nNumber = 5\n");
    EXPECT_ASSERT_MESSAGE(h.particles->CreateParticleSystem("e.particle", "Nope"),
        "e.particle not found: Nope (ParticleSystem::ParticleSystem)");
    // A name that exists but is not a table is reported in the same way as a missing one.
    EXPECT_ASSERT_MESSAGE(h.particles->CreateParticleSystem("e.particle", "Number"),
        "e.particle not found: Number (ParticleSystem::ParticleSystem)");
    // A particle life of zero is refused at load, after the emitter's sprite has been made.
    EXPECT_ASSERT_MESSAGE(h.particles->CreateParticleSystem("e.particle", "Fx"), "e.particle ,LifeTime=0");
    {
        testsupport::AssertCatcher catcher;
        EXPECT_THROW(h.particles->CreateParticleSystem("missing.particle", "Fx"), testsupport::AssertionRaised);
    }
    // None of the failed creations may leave a system registered with the manager.
    EXPECT_TRUE(h.particles->GetSystems().empty());
    // The emitter made before the failing key was given back.
    EXPECT_EQ(h.sprites->GetList().size(), 0u);

    h.Write("f.particle", "Fx = { { Sprite = {} } }\n");
    ParticleSystem* fx = h.particles->CreateParticleSystem("f.particle", "Fx");
    // The effect has one emitter, so index 0 is the only valid one.
    EXPECT_ASSERT_MESSAGE(fx->GetBaseParticleSystem(1), "index>size (ParticleSystem::GetBaseParticleSystem)");
}
