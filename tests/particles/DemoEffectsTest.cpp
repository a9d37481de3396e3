/*
 * Loads the three demo effects through the harness and checks that their settings and sprite
 * images come through, then runs two of them on a running list until both are gone. Both tests
 * call AddDemoPaths before they create a system, because the effects and images lie outside the
 * harness's scratch folder. The second test steps at a fixed 60 frames per second, so its frame
 * counts read as time.
 */
#include "ParticleHarness.h"

#include "Render/AnimatedSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Ravelin;
using particletest::Harness;

namespace {

// The demo data: the effects from the sources, their images from the build.
void AddDemoPaths(Harness& h)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    // Tests run in build/test-work: the build folder is the parent when the variable does not
    // come through.
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    if (build == nullptr)
        build = "..";
    // Must come before the paths are built, since making a std::string from a null pointer is
    // undefined.
    ASSERT_NE(source, nullptr);
    h.files->AddPath(std::string(source) + "/media");
    h.files->AddPath(std::string(build) + "/media");
}

} // namespace

TEST(DemoEffects, LoadWithTheirImages)
{
    Harness h;
    AddDemoPaths(h);
    ParticleSystem* sparkle = h.particles->CreateParticleSystem("demo_sparkle.particle", "demo_sparkle");
    ParticleSystem* burst = h.particles->CreateParticleSystem("demo_burst.particle", "demo_burst");
    ParticleSystem* trail = h.particles->CreateParticleSystem("demo_trail.particle", "demo_trail");
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));

    const BaseParticleSystem& s = *sparkle->GetBaseParticleSystem(0);
    EXPECT_EQ(s.mLoop, 1);
    EXPECT_EQ(s.mMoveParticles, 1);
    EXPECT_EQ(s.GetSprite()->mRenderData.mBlend, BLEND_ADD);
    EXPECT_GT(s.mLastColourKey, 0u);

    const BaseParticleSystem& b = *burst->GetBaseParticleSystem(0);
    EXPECT_EQ(b.mLoop, 0);
    EXPECT_GT(b.mSysLifeTime, 0);
    EXPECT_LT(b.mSysLifeTime, 1);
    EXPECT_EQ(b.GetPoolSize(), 50u);
    EXPECT_GT(b.mGravity, 0);
    EXPECT_LT(b.mSizeKeys[b.mLastSizeKey].mWidth, b.mSizeKeys[0].mWidth);
    EXPECT_LT(b.mColourKeys[b.mLastColourKey].mA, b.mColourKeys[0].mA);
    EXPECT_EQ(b.GetSprite()->GetFrameCount(), 4u);
    EXPECT_EQ(b.GetSprite()->mLoop, 0);

    const BaseParticleSystem& t = *trail->GetBaseParticleSystem(0);
    EXPECT_EQ(t.mMoveParticles, 1);
    EXPECT_GE(t.mMoveable.mKeys.size(), 3u);
}

TEST(DemoEffects, ABurstCopyEndsByItselfAndTheTrailAtItsPathsEnd)
{
    Harness h;
    AddDemoPaths(h);
    ParticleSystem* burst = h.particles->CreateParticleSystem("demo_burst.particle", "demo_burst");
    ParticleSystem* trail = h.particles->CreateParticleSystem("demo_trail.particle", "demo_trail");
    std::list<ParticleSystem*>& running = h.running;
    h.particles->StartParticleSystem(running, burst);
    h.particles->StartParticleSystem(running, trail);
    h.Step(1.0f / 60.0f);
    std::size_t most = 0;
    int burstGone = -1, trailGone = -1;
    // At most 1200 frames, or 20 seconds. An effect that never ends fails the checks below instead
    // of hanging the test, because a counter left at -1 is under its lower bound.
    for (int frame = 1; frame <= 60 * 20 && trailGone < 0; ++frame) {
        h.particles->UpdateList(running);
        most = std::max(most, running.empty() ? 0 : running.front()->GetLiveCount());
        // Two copies were started, so the first frame with one left is the frame after which the
        // other is gone. The test for -1 keeps later frames from overwriting it.
        if (burstGone < 0 && running.size() == 1)
            burstGone = frame;
        if (running.empty())
            trailGone = frame;
    }
    EXPECT_GE(most, 45u);
    // At 60 frames per second the bounds are 1 to 3 seconds for the burst and 3 to 10 seconds for
    // the trail.
    EXPECT_GT(burstGone, 60);
    EXPECT_LT(burstGone, 60 * 3);
    EXPECT_GT(trailGone, 60 * 3);
    EXPECT_LT(trailGone, 60 * 10);
}
