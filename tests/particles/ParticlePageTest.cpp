/*
 * Runs one particle page through its whole life in the harness and checks which particle copies
 * are running after each update. Loading brings in three systems. Two copies then run steadily, a
 * burst adds a third until it dies out, and the trail ends and is restarted by the next update.
 * The page lives in an inner scope, so the last checks see what its destructor leaves behind.
 */
#include "ParticleHarness.h"

#include "ParticlePage.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Ravelin;
using particletest::Harness;

TEST(ParticlePage, SparkleFollowsBurstsComeAndGoTrailStartsAgain)
{
    Harness h;
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    // A null here must stop the test, since the next line builds a std::string from it; the build
    // directory falls back to ".." instead.
    ASSERT_NE(source, nullptr);
    h.files->AddPath(std::string(source) + "/media");
    h.files->AddPath(std::string(build ? build : "..") + "/media");
    {
        ParticlePage page;
        page.Load();
        EXPECT_EQ(h.particles->GetSystems().size(), 3u);
        h.Step(1.0f / 60.0f);
        page.Update(1.0f / 60.0f, Vector2(300.6f, 200.2f));
        ASSERT_EQ(page.GetRunning().size(), 2u);
        const BaseParticleSystem& sparkle = *page.GetSparkle()->GetBaseParticleSystem(0);
        // The fraction is dropped, not rounded: 300.6 gives 300, where rounding would give 301.
        EXPECT_FLOAT_EQ(sparkle.mPosX, 300);
        EXPECT_FLOAT_EQ(sparkle.mPosY, 200);

        page.Burst(Vector2(500, 400));
        page.Update(1.0f / 60.0f, Vector2(300, 200));
        EXPECT_EQ(page.GetRunning().size(), 3u);
        EXPECT_TRUE(h.Logged("Particle page: 3 running copies"));
        int frames = 0;
        // The cap of 600 frames, ten seconds, turns a burst that never ends into a failed check
        // instead of a hang.
        while (page.GetRunning().size() == 3 && frames < 600) {
            page.Update(1.0f / 60.0f, Vector2(300, 200));
            ++frames;
        }
        EXPECT_EQ(page.GetRunning().size(), 2u);
        EXPECT_TRUE(h.Logged("Particle page: 2 running copies"));

        // The trail's copy ends at its path's end (the kept pointer is then only asked about)
        // and the next update starts a new one.
        bool gone = false;
        for (int i = 0; i < 60 * 12 && !gone; ++i) {
            page.Update(1.0f / 60.0f, Vector2(300, 200));
            // Asked straight after each update, so the loop stops in the gap before another update
            // starts the new trail.
            gone = !ParticleManager::Contains(page.GetRunning(), page.GetTrail());
        }
        EXPECT_TRUE(gone);
        EXPECT_EQ(page.GetRunning().size(), 1u);
        page.Update(1.0f / 60.0f, Vector2(300, 200));
        ASSERT_TRUE(ParticleManager::Contains(page.GetRunning(), page.GetTrail()));
        EXPECT_EQ(page.GetRunning().size(), 2u);
        // Exactly one step of time shows a fresh copy, already advanced by the update that started
        // it.
        EXPECT_FLOAT_EQ(page.GetTrail()->mTime, 1.0f / 60.0f);

        h.Begin();
        page.Draw();
        h.End();
        EXPECT_GT(h.Quads().size(), 1u + page.GetSparkle()->GetLiveCount());
    }
    // The page gives back its templates and copies.
    EXPECT_TRUE(h.particles->GetSystems().empty());
    EXPECT_EQ(h.sprites->GetList().size(), 0u);
}
