#pragma once
// What the game's effects and money labels need: the drawing harness, the timer on the headless
// clock, the engine's particle manager and fonts. Fixture files go to the "effects" scratch
// folder; the demo data can be put on the search path instead.
#include "App/TimerManager.h"
#include "Gui/FontManager.h"
#include "Particle/ParticleManager.h"
#include "Util/Random.h"

#include "support/DrawHarness.h"
#include "support/ProgramRun.h"

#include <memory>

namespace effectstest {

struct Harness : testsupport::DrawHarness {
    Harness() : DrawHarness("effects", true)
    {
        timer = std::make_unique<Ravelin::TimerManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        fonts = std::make_unique<Ravelin::FontManager>();
        Ravelin::SRand(1);
    }
    ~Harness() override
    {
        fonts.reset();
        particles.reset();
        timer.reset();
    }
    // The generated demo data (images, fonts) from the build; the sources' scripts too unless
    // the test brings its own.
    void AddDemoData(bool sources = true)
    {
        if (sources)
            files->AddPath((testsupport::SourceDir() / "media").string());
        files->AddPath((testsupport::BuildDir() / "media").string());
    }
    // The timer's frame time, which ParticleManager::UpdateList takes.
    void Step(float dt) { timer->mDeltaTime = dt; }

    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Ravelin::FontManager> fonts;
};

} // namespace effectstest
