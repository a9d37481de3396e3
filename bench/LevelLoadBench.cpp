// Starting a level: Game::StartLevel (1) with its loading thread and loading screen, through
// the first level frame (update and draw), on the headless backend after the game's load. The
// time is reported as budget_share, the wall time over a budget of 0.25 s; the repetitions'
// median is the figure to read.
#include "level/LevelWorld.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kBudgetSeconds = 0.25;

void BM_StartLevelToFirstFrame(benchmark::State& state)
{
    leveltest::LevelWorld world;
    double share = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.game->StartLevel(1);
        world.main->UpdateList(1.0f / 60);
        world.renderer->BeginScene(nullptr);
        world.main->DrawList();
        world.renderer->EndScene();
        share = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBudgetSeconds;
    }
    state.counters["budget_share"] = share;
}
BENCHMARK(BM_StartLevelToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
