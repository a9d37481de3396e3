#pragma once
#include "DemoPage.h"
#include "Util/Types.h"

#include <cstddef>
#include <list>
#include <memory>

namespace Ravelin {
class ParticleManager;
class ParticleSystem;
class Sprite;
}

// The particle page: a sparkle follows the pointer, a left click starts a burst at the pointer,
// and a trail runs its path and starts again once it is gone. Every effect is a running copy in
// one list; the log records the number of running copies when it changes. Its keys are shown
// at the bottom left, as on the other pages.
class ParticlePage : public DemoPage {
public:
    ParticlePage();
    ~ParticlePage() override;
    ParticlePage(const ParticlePage&) = delete;
    ParticlePage& operator=(const ParticlePage&) = delete;

    void Load() override;
    // Also takes the left click from the input manager, when there is one.
    void Update(float dt, const Ravelin::Vector2& mouse) override;
    void Burst(const Ravelin::Vector2& at);
    void Draw() override;

    const std::list<Ravelin::ParticleSystem*>& GetRunning() const { return mRunning; }
    Ravelin::ParticleSystem* GetSparkle() const { return mSparkle; }
    Ravelin::ParticleSystem* GetTrail() const { return mTrail; }

private:
    std::unique_ptr<Ravelin::ParticleManager> mOwnManager; // only when the host has none

    Ravelin::Sprite* mBackground = nullptr;
    Ravelin::Sprite* mKeys = nullptr; // the page's help text
    Ravelin::ParticleSystem* mSparkleTemplate = nullptr;
    Ravelin::ParticleSystem* mBurstTemplate = nullptr;
    Ravelin::ParticleSystem* mTrailTemplate = nullptr;

    // Running copies; the kept pointers are only used while the list still holds them.
    std::list<Ravelin::ParticleSystem*> mRunning;
    Ravelin::ParticleSystem* mSparkle = nullptr;
    Ravelin::ParticleSystem* mTrail = nullptr;
    std::size_t mLoggedCount = 0;
};
