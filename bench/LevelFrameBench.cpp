// BM_LevelFrameLev67: a busy frame of the busiest level. The whole program runs on the headless
// backend (--draw shots, no audio, --step 0.05) from the main menu of a player who has won
// levels 1 to 66, and plays lev67 with the playthrough's own routine (written by
// tests/playthrough/make_playthrough --from 67): buildings ordered, beds sown and watered,
// buyers served, thieves chased. Every main-loop frame on the level screen after its first
// virtual second counts until the level is left: the main thread's CPU time per frame (update,
// draw submission and the runner's script; no rasterising) and the heap allocations per frame
// of the whole process by the bench's allocation counter, less those the runner makes while it
// reads the script at each message pump (runner_allocs_mean, apart). The figures are medians
// over the frames unless named _mean (allocs_max: the most in one frame). Goals: cpu_us ≤ 50,
// allocs 0. With BENCH_ALLOC_SITES=N the N most frequent call stacks of those allocations go to
// stderr at the end (see AllocationCounter.h).
#include "AllocationCounter.h"
#include "CpuTime.h"

#include "Game/Level.h"
#include "Main/GameEntry.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "headless/Headless.h"
#include "support/ProfileFixture.h"
#include "support/ProgramRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

template <typename T> double Median(std::vector<T> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]);
}

template <typename T> double Mean(const std::vector<T>& values)
{
    double sum = 0;
    for (T v : values)
        sum += double(v);
    return values.empty() ? 0 : sum / double(values.size());
}

// The generator's script for lev67 and the profile_fixture options its header names.
bool WriteLevelScript(const std::filesystem::path& folder, std::string& script, std::vector<std::string>& fixture,
                      std::string& error)
{
    const std::filesystem::path out = folder / "lev67.script";
    const std::string command = "python3 '" + (testsupport::SourceDir() / "tests/playthrough/make_playthrough").string()
        + "' '" + out.string() + "' --from 67";
    if (std::system(command.c_str()) != 0) {
        error = "make_playthrough failed";
        return false;
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    script = text.str();
    const std::string marker = "profile_fixture --home DIR ";
    const std::size_t at = script.find(marker);
    if (at == std::string::npos) {
        error = "the script names no data home";
        return false;
    }
    std::istringstream options(script.substr(at + marker.size(), script.find('\n', at) - at - marker.size()));
    for (std::string word; options >> word;)
        fixture.push_back(word);
    return true;
}

void BM_LevelFrameLev67(benchmark::State& state)
{
    // A folder of its own (the data linked in), current while it plays: the script's shots land
    // there, not in the project.
    testsupport::ProgramFolder scratch("bench-lev67");
    std::string text;
    std::vector<std::string> fixture;
    std::string error;
    if (!WriteLevelScript(scratch.Path(), text, fixture, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> cpu;
    std::vector<std::uint64_t> allocations;
    std::uint64_t runnerAllocations = 0;
    for (auto _ : state) {
        const std::filesystem::path home = scratch.Path() / "home";
        std::filesystem::remove_all(home);
        std::vector<std::string> args { "--home", home.string() };
        args.insert(args.end(), fixture.begin(), fixture.end());
        std::filesystem::path parsedHome;
        testsupport::HomeSpec spec;
        if (!testsupport::ParseHomeOptions(args, parsedHome, spec, error)
            || !testsupport::WriteDataHome(parsedHome, spec, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        headless::Options options;
        options.frames = 400000;
        options.step = 0.05;
        options.displayWidth = 1024; // the script's clicks are for this desktop
        options.displayHeight = 768;
        options.audio = false;
        options.draw = headless::Options::Draw::Shots;
        options.dataHome = home.string();
        headless::Backend backend(options);
        headless::Script script;
        if (!headless::ParseScript(text, "lev67.script", script, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        backend.SetScript(std::move(script), "lev67.script");
        bool failed = false;
        backend.SetScriptFailureHandler([&](const std::string& line) {
            error = line;
            failed = true;
            backend.Window().RequestClose();
        });
        // Frames are counted on the main thread only: the loading screen's frames end on the
        // loader's.
        const std::thread::id mainThread = std::this_thread::get_id();
        const int skip = int(1.0 / options.step);
        int levelFrames = 0;
        bool played = false;
        double cpu0 = 0;
        std::uint64_t allocations0 = 0;
        std::uint64_t runner0 = 0;
        backend.AddFrameListener([&](int) {
            if (std::this_thread::get_id() != mainThread)
                return;
            Main* main = Main::getSingletonPtr();
            const bool onLevel = main != nullptr && main->GetCurrent() == SCREEN_GAME && gIsLoading.load() == 0
                && Level::getSingletonPtr() != nullptr;
            if (!onLevel) {
                benchalloc::EndFrame(false);
                benchalloc::SetSampling(false);
                if (played)
                    backend.Window().RequestClose();
                levelFrames = 0;
                return;
            }
            const double now = benchtime::ThreadCpuSeconds();
            const std::uint64_t count = benchalloc::Count();
            const std::uint64_t runner = benchalloc::SetAsideCount();
            const bool measured = ++levelFrames > skip;
            benchalloc::EndFrame(measured);
            if (measured) {
                benchalloc::SetAside aside; // the bench's own lists
                played = true;
                cpu.push_back(now - cpu0);
                allocations.push_back(count - allocations0);
                runnerAllocations += runner - runner0;
            }
            if (levelFrames >= skip)
                benchalloc::SetSampling(true);
            cpu0 = benchtime::ThreadCpuSeconds();
            allocations0 = benchalloc::Count();
            runner0 = benchalloc::SetAsideCount();
        });
        // The script's own work at each message pump is the runner's, not the game's.
        std::function<void()> pump = backend.Window().GetPumpHook();
        backend.Window().SetPumpHook([pump] {
            benchalloc::SetAside aside;
            pump();
        });
        // So is keeping the game's log lines for the script's waits.
        std::function<void(const std::string&)> logged = backend.System().GetLogHook();
        backend.System().SetLogHook([logged](const std::string& line) {
            benchalloc::SetAside aside;
            if (logged)
                logged(line);
        });
        backend.Install();
        BrindlewickMain();
        backend.Uninstall();
        benchalloc::SetSampling(false);
        if (failed || !played) {
            error = "lev67 was not played" + (failed ? ": " + error : std::string());
            state.SkipWithError(error.c_str());
            return;
        }
    }
    std::size_t zero = 0;
    for (std::uint64_t a : allocations)
        zero += a == 0 ? 1 : 0;
    state.counters["frames"] = double(cpu.size());
    state.counters["cpu_us"] = Median(cpu) * 1e6;
    state.counters["cpu_us_mean"] = Mean(cpu) * 1e6;
    state.counters["allocs"] = Median(allocations);
    state.counters["allocs_mean"] = Mean(allocations);
    state.counters["allocs_max"] = allocations.empty() ? 0 : double(*std::max_element(allocations.begin(), allocations.end()));
    state.counters["runner_allocs_mean"] = cpu.empty() ? 0 : double(runnerAllocations) / double(cpu.size());
    state.counters["zero_alloc_share"] = allocations.empty() ? 0 : double(zero) / double(allocations.size());
    benchalloc::PrintSites(stderr);
}
BENCHMARK(BM_LevelFrameLev67)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
