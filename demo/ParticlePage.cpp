/*
 * Starts copies of three particle templates into one list and lets the particle manager advance
 * and draw that list as a whole. The sparkle and trail pointers refer to copies in the list, so
 * Update checks that they are still in it before relying on them. The page makes a particle
 * manager of its own if none is running.
 */
#include "ParticlePage.h"

#include "App/InputManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

using namespace Ravelin;

ParticlePage::ParticlePage() = default;

// Running copies go before their templates, and the page's own manager goes before the page's
// sprites are given back.
ParticlePage::~ParticlePage()
{
    if (ParticleManager* manager = ParticleManager::getSingletonPtr()) {
        manager->ClearList(mRunning);
        manager->DeleteParticleSystem(mSparkleTemplate);
        manager->DeleteParticleSystem(mBurstTemplate);
        manager->DeleteParticleSystem(mTrailTemplate);
    }
    mOwnManager.reset();
    if (SpriteManager* sprites = SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mBackground);
        sprites->DeleteSprite(mKeys);
    }
}

void ParticlePage::Load()
{
    if (!ParticleManager::getSingletonPtr())
        mOwnManager = std::make_unique<ParticleManager>();
    ParticleManager& manager = ParticleManager::getSingleton();

    mBackground = SpriteManager::getSingleton().CreateSprite("empty");
    mBackground->SetColour(0.05f, 0.06f, 0.12f, 1);
    mKeys = SpriteManager::getSingleton().CreateSprite("particle_keys.png");

    mSparkleTemplate = manager.CreateParticleSystem("demo_sparkle.particle", "demo_sparkle");
    mBurstTemplate = manager.CreateParticleSystem("demo_burst.particle", "demo_burst");
    mTrailTemplate = manager.CreateParticleSystem("demo_trail.particle", "demo_trail");
    mSparkle = manager.StartParticleSystem(mRunning, mSparkleTemplate);
}

void ParticlePage::Burst(const Vector2& at)
{
    if (ParticleSystem* burst = ParticleManager::getSingleton().StartParticleSystem(mRunning, mBurstTemplate))
        burst->SetPosition(at);
}

void ParticlePage::Update(float, const Vector2& mouse)
{
    ParticleManager& manager = ParticleManager::getSingleton();
    if (ParticleManager::Contains(mRunning, mSparkle))
        mSparkle->SetPosition(mouse);
    if (const InputManager* input = InputManager::getSingletonPtr(); input != nullptr && input->LeftClicked())
        Burst(mouse);
    // Restarting before UpdateList gives a new trail its first step this frame. A trail that ends
    // in UpdateList is replaced at the next Update, so the count can drop by one for a frame.
    if (!ParticleManager::Contains(mRunning, mTrail))
        mTrail = manager.StartParticleSystem(mRunning, mTrailTemplate);

    manager.UpdateList(mRunning);

    // Compares sizes only: a burst starting as another ends leaves the count equal and logs
    // nothing.
    if (mRunning.size() != mLoggedCount) {
        mLoggedCount = mRunning.size();
        if (LogManager* log = LogManager::getSingletonPtr())
            log->Log("Particle page: %u running copies", unsigned(mLoggedCount));
    }
}

void ParticlePage::Draw()
{
    // Fills the whole picture first, so the particles lie over it.
    mBackground->DrawScale(0, 0, 1024, 768);
    ParticleManager::getSingleton().DrawList(mRunning);
    if (mKeys != nullptr)
        mKeys->Draw(8, 696);
}
