#pragma once
// What particle systems need: log, files, the renderer over the recording device, sprites, the
// timer on the headless clock and a particle manager; fixture files go to a scratch folder.
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"

#include "support/DrawHarness.h"

#include "platform/SystemFacts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace particletest {

using Display = testsupport::FixedDisplay;

struct Harness : testsupport::DrawHarness {
    Harness() : DrawHarness("particles", true)
    {
        timer = std::make_unique<Ravelin::TimerManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        Ravelin::SRand(1);
    }
    ~Harness() override
    {
        particles->ClearList(running);
        particles.reset();
        timer.reset();
    }

    // A one-emitter effect file "e.particle" with table "Fx"; `keys` goes into the emitter.
    Ravelin::ParticleSystem* Effect(const std::string& keys, const std::string& sprite = "Pos = {100, 200}")
    {
        Write("e.particle", "Fx = { { Sprite = { " + sprite + " }, " + keys + " } }\n");
        return particles->CreateParticleSystem("e.particle", "Fx");
    }
    // The timer's next frame time; UpdateList reads it.
    void Step(float dt) { timer->mDeltaTime = dt; }

    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    // A running list the harness clears at the end, as an owner would.
    std::list<Ravelin::ParticleSystem*> running;
};

} // namespace particletest
