// Particle effects updated with ParticleManager::UpdateList and drawn with DrawList into the
// recording device, so the figures are the engine's own cost. "particles_per_second" counts
// each live particle updated and drawn once; "frame_share" is the share of a 60 Hz frame
// (16.7 ms) that ten running effects take.
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"

#include "headless/Headless.h"
#include "support/RecordingDevice.h"

#include "platform/SystemFacts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <list>
#include <memory>
#include <vector>

namespace {

using namespace Ravelin;

// Answers both size queries with 1024 x 768, the same size Engine gives the recording device and
// the renderer, so the figures do not depend on the desktop of the machine running them.
class FixedDisplay : public DisplayQuery {
public:
    bool DesktopSize(int& w, int& h) override
    {
        w = 1024;
        h = 768;
        return true;
    }
    void ClientSize(int& w, int& h) override
    {
        w = 1024;
        h = 768;
    }
};

struct Engine {
    Engine()
    {
        // The backend is installed before the five managers below are made and uninstalled after
        // the last of them is gone, so they live wholly within its installed time. The destructor
        // keeps this by releasing them in the reverse of this order.
        backend.Install();
        files = std::make_unique<FileSysManager>();
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<SpriteManager>();
        timer = std::make_unique<TimerManager>();
        // A fixed step: no loop here sets it again, so each Frame() advances the effects by 1/60 s
        // however long it takes to run.
        timer->mDeltaTime = 1.0f / 60;
        particles = std::make_unique<ParticleManager>();
        // The fixed seed starts each Engine from the same random state, so repeated runs are
        // comparable.
        SRand(11);
    }
    ~Engine()
    {
        // `running` holds raw pointers, which the list would not free by itself. They are cleared
        // through the manager, so this must come before particles.reset().
        particles->ClearList(running);
        particles.reset();
        timer.reset();
        sprites.reset();
        renderer.reset();
        files.reset();
        backend.Uninstall();
    }

    // A template built in code, as an effect file would describe it, owned by the manager.
    ParticleSystem* Template(unsigned quota, float perSecond, float life, bool loop, float gravity)
    {
        auto* fx = new ParticleSystem();
        BaseParticleSystem* e = fx->AddEmitter("empty");
        e->GetSprite()->SetSrcRect(0, 0, 16, 16);
        e->GetSprite()->mFrames = { Rect { 0, 0, 16, 16 }, Rect { 16, 0, 32, 16 } };
        e->GetSprite()->mLoop = 1;
        e->GetSprite()->mSpeed = 8;
        e->Reserve(quota);
        e->mLoop = loop;
        // A one-shot effect emits for 0.2 s, so its particle count is about perSecond * 0.2; a
        // looping one is given 0 here and relies on mLoop.
        e->mSysLifeTime = loop ? 0 : 0.2f;
        e->mPerSecond = perSecond;
        e->mLifeTime = life;
        e->mRandLifeTime = life / 4;
        e->mDirection = 180;
        e->mRandDirection = 3;
        e->mVelocity = 90;
        e->mRandVelocity = 3;
        e->mGravity = gravity;
        e->mSpin = 3;
        e->mRandSpin = 2;
        e->mRandPosX = 10;
        e->mRandPosY = 10;
        e->SetSizeKey(0, Vector2(100, 100), 0);
        e->SetSizeKey(1, Vector2(20, 20), 100);
        e->SetColourKey(0, Colour(1, 1, 0.5f, 1), 0);
        e->SetColourKey(1, Colour(1, 0.3f, 0.1f, 0), 100);
        particles->AddParticleSystem(fx);
        return fx;
    }

    // One frame: the update and the draw, the record emptied outside the timing by the caller.
    void Frame()
    {
        particles->UpdateList(running);
        renderer->BeginScene(nullptr);
        particles->DrawList(running);
        renderer->EndScene();
    }

    // Counts only the effects started into `running`; a template that Template() handed to the
    // manager adds nothing. An empty list gives 0.
    std::size_t Live() const
    {
        std::size_t n = 0;
        for (const ParticleSystem* copy : running)
            n += copy->GetLiveCount();
        return n;
    }

    headless::Backend backend;
    testsupport::RecordingDevice device { 1024, 768 };
    FixedDisplay display;
    LogManager log;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<TimerManager> timer;
    std::unique_ptr<ParticleManager> particles;
    std::list<ParticleSystem*> running;
};

void BM_ParticlesUpdateAndDraw(benchmark::State& state)
{
    Engine engine;
    const unsigned quota = unsigned(state.range(0));
    // Emission outruns the pool on purpose: with a quota of 1000, 1000 particles a second living
    // about 2 s would need some 2000 places, so the quota sets the load.
    ParticleSystem* fx = engine.Template(quota, float(quota), 2.0f, true, 40);
    engine.particles->StartParticleSystem(engine.running, fx)->SetPosition(Vector2(512, 384));
    // 240 steps of 1/60 s are 4 s of effect time, twice the 2 s base life.
    for (int i = 0; i < 240; ++i) // until the pool is in steady use
        engine.Frame();
    engine.device.ClearRecord();
    std::size_t live = 0;
    for (auto _ : state) {
        engine.Frame();
        // Counting and clearing stay outside the timing. The record must still be emptied each
        // iteration, or it would go on growing with every frame drawn.
        state.PauseTiming();
        live += engine.Live();
        engine.device.ClearRecord();
        state.ResumeTiming();
    }
    // `live` is a sum over all iterations, so this is the mean per frame, while the rate counter
    // below divides the sum by the measured time: 1000 live over 10 frames in 1 ms gives 10
    // million a second.
    state.counters["live"] = double(live) / double(state.iterations());
    state.counters["particles_per_second"] = benchmark::Counter(double(live), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParticlesUpdateAndDraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_TenEffectsFrame(benchmark::State& state)
{
    Engine engine;
    // Both quotas fit their emission: glow needs about 60 * 1.5 = 90 of its 120 places, and burst
    // emits 250 * 0.2 = 50, exactly its quota.
    ParticleSystem* glow = engine.Template(120, 60, 1.5f, true, 0);
    ParticleSystem* burst = engine.Template(50, 250, 1.6f, false, 200);
    std::vector<ParticleSystem*> bursts;
    for (int i = 0; i < 5; ++i)
        engine.particles->StartParticleSystem(engine.running, glow)->SetPosition(Vector2(100.0f + 180 * i, 200));
    // Keeps five bursts going. A slot whose pointer is no longer in `running` has finished, so a
    // new copy is started at the same place; the old pointer is only looked up, not used. On the
    // first call `bursts` is empty and the slots are appended in order.
    auto keepBursts = [&] {
        for (std::size_t i = 0; i < 5; ++i) {
            if (i < bursts.size() && ParticleManager::Contains(engine.running, bursts[i]))
                continue;
            ParticleSystem* copy = engine.particles->StartParticleSystem(engine.running, burst);
            copy->SetPosition(Vector2(100.0f + 180 * float(i), 500));
            if (i < bursts.size())
                bursts[i] = copy;
            else
                bursts.push_back(copy);
        }
    };
    for (int i = 0; i < 240; ++i) {
        keepBursts();
        engine.Frame();
    }
    engine.device.ClearRecord();
    double seconds = 0;
    std::size_t live = 0;
    for (auto _ : state) {
        // This stopwatch covers restarting bursts as well as the frame, and leaves out the
        // counting and clearing. frame_ms and frame_share come from it, not from the library's own
        // time.
        const auto start = std::chrono::steady_clock::now();
        keepBursts();
        engine.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        live += engine.Live();
        engine.device.ClearRecord();
        state.ResumeTiming();
    }
    const double perFrame = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    state.counters["effects"] = 10;
    state.counters["live"] = double(live) / double(state.iterations());
    state.counters["frame_ms"] = perFrame * 1000;
    // Dividing by 1/60 s makes 1.0 a whole frame: 1 ms per frame reads 0.06.
    state.counters["frame_share"] = perFrame / (1.0 / 60);
}
BENCHMARK(BM_TenEffectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
