// The software rasteriser on the real game: a busy level-67 frame drawn as with --draw all
// (frame_ms: the median wall time of a drawn frame, the game's own update and submission
// included; goal 10 ms), the PNG a --shot writes of that frame (png_ms) and the whole shot
// (shot_ms, the frame and its PNG; goal 40 ms). The *_cpu_ms counters are the same medians in
// the process's CPU time, steadier than wall time on a busy machine. The game plays undrawn through the
// playthrough's own level-67 routine (tests/playthrough/make_playthrough --from 67, which needs
// python3) from a data home that has won levels 1..66, until 2500 frames into the level (the
// field full of workers, customers and goods), and is drawn for 300 frames from there.
#include "BenchData.h"

#include "Main/GameEntry.h"
#include "headless/Headless.h"
#include "platform/Platform.h"
#include "platform/SoftwareDevice.h"
#include "support/ProfileFixture.h"

#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFramesIntoLevel = 2500;
constexpr int kDrawnFrames = 300;
constexpr int kShots = 9;

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double MsSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

double CpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Lev67Frames {
    std::vector<double> frameMs, frameCpuMs;
    std::vector<double> pngMs, pngCpuMs;
    std::string error;
};

// The generated script and the data home its first lines ask for, in `folder`.
bool PrepareLevel67(const fs::path& folder, fs::path& script, std::string& error)
{
    script = folder / "lev67.script";
    const std::string command = "python3 tests/playthrough/make_playthrough '" + script.string() + "' --from 67 >/dev/null";
    if (std::system(command.c_str()) != 0) {
        error = "make_playthrough --from 67 failed";
        return false;
    }
    std::ifstream in(script);
    std::string line;
    const std::string tool = "profile_fixture ";
    while (std::getline(in, line) && line.rfind("#", 0) == 0) {
        const std::size_t at = line.find(tool);
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + tool.size()));
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w == "DIR" ? (folder / "data").string() : w);
        fs::path home;
        testsupport::HomeSpec spec;
        return testsupport::ParseHomeOptions(args, home, spec, error) && testsupport::WriteDataHome(home, spec, error);
    }
    error = "the script names no data home";
    return false;
}

Lev67Frames PlayLevel67()
{
    Lev67Frames out;
    const fs::path folder = fs::temp_directory_path() / ("brindlewick-raster-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::path script;
    {
        benchdata::InProjectRoot root;
        if (!PrepareLevel67(folder, script, out.error)) {
            fs::remove_all(folder);
            return out;
        }
    }
    // The game runs in a folder of its own (the script's shots land there); it finds its data
    // from its own place.
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    headless::Options options;
    options.step = 0.05;   // the routine's frame counts assume 20 frames a second
    options.audio = false;
    options.draw = headless::Options::Draw::Shots;
    options.displayWidth = 1024;
    options.displayHeight = 768;
    options.inputPath = script.string();
    options.dataHome = (folder / "data").string();
    headless::Backend backend(options);
    if (!backend.LoadScript(out.error)) {
        fs::current_path(old);
        fs::remove_all(folder);
        return out;
    }
    backend.SetScriptFailureHandler([&](const std::string& error) {
        out.error = error;
        backend.Window().RequestClose();
    });
    std::atomic<int> levelFrame { 0 };
    backend.AddLogListener([&](const std::string& text) {
        if (levelFrame.load() == 0 && text.find("Load level lev67") != std::string::npos)
            levelFrame = backend.FramesEnded() + 1;
    });
    int firstDrawn = 0;
    auto lastEnd = std::chrono::steady_clock::now();
    double lastCpu = 0;
    backend.AddFrameListener([&](int frame) {
        if (levelFrame.load() == 0 || out.frameMs.size() == std::size_t(kDrawnFrames))
            return;
        if (firstDrawn == 0) {
            if (frame == levelFrame.load() + kFramesIntoLevel) {
                backend.SetDrawEveryFrame(true);
                firstDrawn = frame + 1;
                lastEnd = std::chrono::steady_clock::now();
                lastCpu = CpuMs();
            }
            return;
        }
        out.frameMs.push_back(MsSince(lastEnd));
        out.frameCpuMs.push_back(CpuMs() - lastCpu);
        if (out.frameMs.size() == std::size_t(kDrawnFrames)) {
            auto* device = dynamic_cast<platform::HeadlessGraphicsDevice*>(platform::Get().graphics);
            for (int i = 0; i < kShots && device != nullptr; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const double cpu = CpuMs();
                device->SaveBackBufferPng((folder / "shot.png").string());
                out.pngMs.push_back(MsSince(start));
                out.pngCpuMs.push_back(CpuMs() - cpu);
            }
            backend.SetDrawEveryFrame(false);
            backend.Window().RequestClose();
            return;
        }
        lastEnd = std::chrono::steady_clock::now();
        lastCpu = CpuMs();
    });
    backend.Install();
    BrindlewickMain();
    backend.Uninstall();
    if (out.error.empty() && out.frameMs.size() != std::size_t(kDrawnFrames))
        out.error = "the run ended before level 67 was drawn";
    fs::current_path(old);
    fs::remove_all(folder);
    return out;
}

void BM_Lev67FrameDrawAll(benchmark::State& state)
{
    std::vector<double> frames, pngs, frameCpu, pngCpu;
    for (auto _ : state) {
        Lev67Frames run = PlayLevel67();
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        frames.insert(frames.end(), run.frameMs.begin(), run.frameMs.end());
        pngs.insert(pngs.end(), run.pngMs.begin(), run.pngMs.end());
        frameCpu.insert(frameCpu.end(), run.frameCpuMs.begin(), run.frameCpuMs.end());
        pngCpu.insert(pngCpu.end(), run.pngCpuMs.begin(), run.pngCpuMs.end());
    }
    const double frame = Median(frames), png = Median(pngs);
    state.counters["frame_ms"] = frame;
    state.counters["png_ms"] = png;
    state.counters["shot_ms"] = frame + png;
    state.counters["frame_goal_share"] = frame / 10.0;
    state.counters["shot_goal_share"] = (frame + png) / 40.0;
    state.counters["frame_cpu_ms"] = Median(frameCpu);
    state.counters["png_cpu_ms"] = Median(pngCpu);
    state.counters["shot_cpu_ms"] = Median(frameCpu) + Median(pngCpu);
}
BENCHMARK(BM_Lev67FrameDrawAll)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
