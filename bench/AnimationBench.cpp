// A scaled-up animation demonstration frame: 500 animated sprites, 50 waving flags and 20
// figures updated and submitted once per iteration, into the recording device (the engine's
// own cost) and into the software rasteriser (a whole headless frame). The counter
// "frame_share" is the share of a 60 Hz frame (16.7 ms) that one such frame takes.
#include "AnimationPage.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include "support/DrawHarness.h"
#include "support/RecordingDevice.h"

#include "platform/SoftwareDevice.h"
#include "platform/SystemFacts.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace Ravelin;

using FixedDisplay = testsupport::FixedDisplay;

// The device must outlive the scene, because the renderer is given its address; both benchmarks
// declare the device first, so it is destroyed last.
template <class Device>
struct Scene {
    explicit Scene(Device& device)
    {
        // The file manager and its search paths come before everything that loads by bare file
        // name, such as "anim_demo.lua" below.
        files = std::make_unique<FileSysManager>();
        // The project's data, wherever the benchmark is started from.
        files->AddPath(benchdata::SourceMedia());
        files->AddPath(benchdata::BuildMedia());
        platform::MachineFacts facts;
        renderer = std::make_unique<RenderSystem>(&device, &display, 1024, 768, true, &facts);
        sprites = std::make_unique<SpriteManager>();
        skeletons = std::make_unique<SkeletonManager>();
        // A fixed seed starts the engine's random generator alike for both devices, so their
        // scenes are comparable.
        SRand(3);
        const char* tables[] = { "sheetloop", "sheetonce", "trackstop", "trackloop", "trackscale", "trackclip", "water" };
        // 500 over seven tables gives the first three 72 sprites and the other four 71. Start
        // times run from 0 to 2.9 in steps of 0.1, and since 7 and 30 share no factor, each table
        // meets all thirty of them.
        for (int i = 0; i < 500; ++i) {
            AnimatedSprite* s = sprites->CreateAnimatedSpriteFromFile("anim_demo.lua", tables[i % 7]);
            s->mTrackTime = float(i % 30) / 10; // spread the tracks over their keys
            animated.push_back(s);
        }
        for (int i = 0; i < 50; ++i) {
            AnimatedMesh* flag = sprites->CreateAnimatedMesh("flag.mesh", "flag");
            flag->mLoop = 1;
            flag->mTime = float(i) * 0.023f;
            flags.push_back(flag);
        }
        walk = std::make_unique<Animation>();
        // One walk animation serves all twenty figures, loaded once against the first skeleton;
        // each figure has its own skeleton. The first Update moves figure i on by i * 0.07
        // seconds, so they don't step in unison.
        for (int i = 0; i < 20; ++i) {
            Skeleton* skeleton = skeletons->CreateSkeleton("figure.lua", "figure");
            if (i == 0)
                walk->Load("figure.anim", skeleton);
            figures.push_back(std::make_unique<FigureDriver>(skeleton, walk.get(), i % 2 == 1));
            figures.back()->Update(float(i) * 0.07f, Vector2(40.0f + 48 * i, 700));
        }
    }
    ~Scene()
    {
        // Users go before what they use: figures hold raw pointers to the walk and the skeletons.
        // The file manager isn't reset here, so it goes with the members, after this body.
        figures.clear();
        walk.reset();
        skeletons.reset();
        sprites.reset();
        renderer.reset();
    }

    void Frame()
    {
        // A fixed step, not the measured time, so a slow machine animates the same frames as a
        // fast one.
        const float dt = 1.0f / 60;
        renderer->BeginScene(nullptr);
        for (size_t i = 0; i < animated.size(); ++i) {
            AnimatedSprite* s = animated[i];
            s->Update(dt);
            // Sprites with any of these key lists draw through their track. The rest are scattered
            // by index and stay put from frame to frame: sprite 30 lands at x 1110 % 960 = 150, y
            // 1590 % 700 = 190.
            if (!s->mDrawExKeys.empty() || !s->mDrawScaleKeys.empty() || !s->mDrawClipKeys.empty())
                s->DrawTrack();
            else
                s->Draw(int(i * 37 % 960), int(i * 53 % 700));
        }
        for (size_t i = 0; i < flags.size(); ++i) {
            flags[i]->Update(dt);
            flags[i]->Draw(int(i * 97 % 860), int(i * 61 % 680), 0xFFFF, 0xFFFF);
        }
        for (size_t i = 0; i < figures.size(); ++i) {
            figures[i]->Update(dt, Vector2(40.0f + 48 * float(i), 700));
            figures[i]->Draw();
        }
        renderer->EndScene();
    }

    FixedDisplay display;
    std::unique_ptr<FileSysManager> files;
    std::unique_ptr<RenderSystem> renderer;
    std::unique_ptr<SpriteManager> sprites;
    std::unique_ptr<SkeletonManager> skeletons;
    // Raw pointers obtained from the sprite manager; the scene never deletes them itself.
    std::vector<AnimatedSprite*> animated;
    std::vector<AnimatedMesh*> flags;
    std::unique_ptr<Animation> walk;
    std::vector<std::unique_ptr<FigureDriver>> figures;
};

// A frame of 4 ms gives frame_ms 4 and frame_share 0.24; no frames gives 0 for both.
void Report(benchmark::State& state, double seconds, long frames)
{
    const double perFrame = frames > 0 ? seconds / double(frames) : 0;
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["frame_share"] = perFrame / (1.0 / 60);
}

void BM_AnimationFrameRecording(benchmark::State& state)
{
    LogManager log;
    testsupport::RecordingDevice device(1024, 768);
    Scene<testsupport::RecordingDevice> scene(device);
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        // Timed by its own clock, so that the counting and clearing below stay out of frame_ms and
        // frame_share.
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        state.PauseTiming();
        // Four vertices make a quad. The counter is overwritten on each pass, so it reports the
        // last frame, not a sum.
        size_t vertices = 0;
        for (const auto& batch : device.batches)
            vertices += batch.vertices.size();
        state.counters["quads"] = double(vertices / 4);
        device.ClearRecord(); // the record would grow without bound
        state.ResumeTiming();
    }
    Report(state, seconds, frames);
}
BENCHMARK(BM_AnimationFrameRecording)->Unit(benchmark::kMillisecond);

void BM_AnimationFrameSoftware(benchmark::State& state)
{
    LogManager log;
    platform::SoftwareDevice device(1024, 768);
    Scene<platform::SoftwareDevice> scene(device);
    double seconds = 0;
    long frames = 0;
    // Nothing is recorded here, so there is nothing to clear and the timing needs no pause.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        scene.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    Report(state, seconds, frames);
}
BENCHMARK(BM_AnimationFrameSoftware)->Unit(benchmark::kMillisecond);

} // namespace
