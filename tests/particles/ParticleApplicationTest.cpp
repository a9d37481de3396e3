/*
 * Runs a headless application for three frames and checks that the particle manager exists during
 * the run, outlives Run itself, and is gone together with the sprite manager once the application
 * is destroyed.
 */
#include "app/AppHarness.h"

#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/SpriteManager.h"

#include <gtest/gtest.h>

using namespace Ravelin;

TEST(ParticleApplication, TheManagerLivesFromRunUntilTheApplicationEnds)
{
    apptest::Headless h(apptest::Frames(3));
    {
        apptest::ProbeApp app;
        EXPECT_EQ(ParticleManager::getSingletonPtr(), nullptr);
        int seen = 0;
        app.onUpdate = [&seen](apptest::ProbeApp&, int) {
            // Updates without a manager are not counted, so a final count of 3 means it was there
            // for three of them.
            if (ParticleManager::getSingletonPtr() == nullptr)
                return true;
            ++seen;
            // A template handed over with its sprite: the manager gives it back while the
            // sprite manager still exists.
            auto* fx = new ParticleSystem();
            fx->AddEmitter("empty");
            ParticleManager::getSingleton().AddParticleSystem(fx);
            return true;
        };
        app.Run("Brindlewick", true);
        EXPECT_EQ(seen, 3);
        // One template was added per counted update, and the manager still holds them after Run
        // returns.
        EXPECT_EQ(ParticleManager::getSingleton().GetSystems().size(), 3u);
    }
    EXPECT_EQ(ParticleManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(SpriteManager::getSingletonPtr(), nullptr);
}
