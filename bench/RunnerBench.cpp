// The headless runner from start to the main menu: virtual seconds of game per wall second,
// drawing every frame and drawing only the frames a shot names (none here). The script waits
// on the menu's log line, so the run ends there however long the logos and the load take.
#include "Main/GameEntry.h"
#include "headless/Headless.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

void BM_RunnerToMenu(benchmark::State& state, headless::Options::Draw draw)
{
    double virtualSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        headless::Options options;
        options.frames = 100000;
        options.audio = false;
        options.draw = draw;
        headless::Backend backend(options);
        headless::Script script;
        std::string error;
        if (!headless::ParseScript("wait \"SetCurrent 2\" 20000\n+0 close\n", "bench", script, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        backend.SetScript(std::move(script), "bench");
        bool failed = false;
        backend.SetScriptFailureHandler([&](const std::string&) {
            failed = true;
            backend.Window().RequestClose();
        });
        backend.Install();
        const auto wall0 = std::chrono::steady_clock::now();
        BrindlewickMain();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        virtualSeconds += backend.Clock().Elapsed();
        backend.Uninstall();
        if (failed) {
            state.SkipWithError("the menu never came");
            return;
        }
    }
    state.counters["virtual_s"] = virtualSeconds / double(state.iterations());
    state.counters["virtual_per_wall"] = wallSeconds > 0 ? virtualSeconds / wallSeconds : 0;
}
BENCHMARK_CAPTURE(BM_RunnerToMenu, draw_all, headless::Options::Draw::All)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_RunnerToMenu, draw_shots, headless::Options::Draw::Shots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
