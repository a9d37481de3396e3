// Starting a level: building lev05 and lev67 from their checked data, Game::StartLevel of
// levels 1, 5 and 67 with the loading thread and loading screen through the first level frame
// (update and draw), and a whole level frame of lev67 (update and draw submission into the
// recording device), on the headless backend after the game's load. Start times are reported
// as budget_share, the wall time over a budget of 0.25 s (read the repetitions' median); the
// frame as frame_share, the median of 600 frames over 16.7 ms.
#include "level/LevelWorld.h"

#include "Game/GameField.h"
#include "Game/Level.h"
#include "Game/LevelFileRead.h"
#include "Game/LevelLoadParts.h"
#include "support/RecordingDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr double kBudgetSeconds = 0.25;
constexpr double kFrameSeconds = 0.0167;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FirstFrame(leveltest::LevelWorld& world)
{
    world.main->UpdateList(1.0f / 60);
    world.renderer->BeginScene(nullptr);
    world.main->DrawList();
    world.renderer->EndScene();
}

void BM_StartLevelToFirstFrame(benchmark::State& state)
{
    leveltest::LevelWorld world;
    const auto number = static_cast<std::uint16_t>(state.range(0));
    double share = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!world.game->StartLevel(number)) {
            state.SkipWithError("the level did not start");
            return;
        }
        FirstFrame(world);
        share = SecondsSince(start) / kBudgetSeconds;
    }
    state.counters["budget_share"] = share;
}
BENCHMARK(BM_StartLevelToFirstFrame)->Arg(1)->Arg(5)->Arg(67)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ReportAggregatesOnly(true);

// The build alone: the level's children, characters and objects made from checked data, without
// the children's loading.
void BM_BuildLevelFromData(benchmark::State& state)
{
    leveltest::LevelWorld world;
    const auto number = static_cast<std::uint16_t>(state.range(0));
    LevelFileData data;
    std::string error;
    if (!ReadLevelFile(number, data, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level* old = world.game->mLevel;
        world.game->Replace("Level", nullptr);
        world.game->mLevel = nullptr;
        delete old;
        world.game->mLevel = new Level();
        world.game->Replace("Level", world.game->mLevel);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        BuildLevelFromFile(*world.game->mLevel, number, data);
        seconds += SecondsSince(start);
    }
    state.counters["budget_share"] = seconds / double(state.iterations()) / kBudgetSeconds;
}
BENCHMARK(BM_BuildLevelFromData)->Arg(5)->Arg(67)->Unit(benchmark::kMillisecond);

// The busiest level of the set: lev67 by the level rule (three kinds of building, four beds,
// two wells, 20 buyers, four thieves).
void BM_LevelFrameLev67(benchmark::State& state)
{
    testsupport::RecordingDevice device(1024, 768);
    leveltest::LevelWorld world(true, {}, &device);
    if (!world.game->StartLevel(67)) {
        state.SkipWithError("lev67 did not start");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 600; ++i) {
            const auto start = std::chrono::steady_clock::now();
            world.main->UpdateList(1.0f / 60);
            world.renderer->BeginScene(nullptr);
            world.main->DrawList();
            world.renderer->EndScene();
            frames.push_back(SecondsSince(start));
            state.PauseTiming();
            device.ClearRecord(); // the record would grow without bound
            state.ResumeTiming();
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frame_share"] = frames.empty() ? 0 : frames[frames.size() / 2] / kFrameSeconds;
}
BENCHMARK(BM_LevelFrameLev67)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
