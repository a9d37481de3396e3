// Starting a level. BM_StartLevelLoad: Game::StartLevel's own work (below). BM_BuildLevelFromData:
// building lev05 and lev67 from their checked data alone, reported as budget_share, the time
// over a budget of 0.25 s.
#include "level/LevelWorld.h"

#include "Game/GameField.h"
#include "Game/Level.h"
#include "Game/LevelFileRead.h"
#include "Game/LevelLoadParts.h"
#include "Main/LoadingScreens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

constexpr double kBudgetSeconds = 0.25;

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

// The process's CPU time on all threads, and the calling thread's.
double ProcessCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct LoadFigures {
    double wall = 0;      // StartLevel through the first frame, less the loading screen's frames
    double loaderCpu = 0; // CPU of every thread but the main one during StartLevel
    int screenFrames = 0; // the loading screen's frames
    double screenVirtual = 0;
};

LoadFigures TimedStart(leveltest::LevelWorld& world, std::uint16_t number, double screenFrameSeconds, bool& ok)
{
    LoadFigures f;
    const int frames0 = world.backend.FramesEnded();
    const double virtual0 = world.backend.Clock().Elapsed();
    const double process0 = ProcessCpuSeconds();
    const double main0 = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    ok = world.game->StartLevel(number);
    const double loaderCpu = (ProcessCpuSeconds() - process0) - (ThreadCpuSeconds() - main0);
    if (ok)
        FirstFrame(world);
    const double wall = SecondsSince(start);
    f.screenFrames = world.backend.FramesEnded() - frames0;
    f.screenVirtual = world.backend.Clock().Elapsed() - virtual0;
    f.wall = wall - screenFrameSeconds * f.screenFrames;
    f.loaderCpu = loaderCpu - screenFrameSeconds * f.screenFrames;
    return f;
}

// The loading screen's own cost per frame, its pictures already loaded: the steps of a level
// with 40 children, drawn (submitted; the device drops them) and presented on the virtual clock.
double LoadingScreenFrameSeconds(leveltest::LevelWorld& world)
{
    LevelLoadingScreen screen;
    screen.Load();
    const int frames0 = world.backend.FramesEnded();
    const auto start = std::chrono::steady_clock::now();
    screen.DrawProgress(0.0f);
    for (int i = 1; i <= 40; ++i)
        screen.DrawProgress(Ravelin::Real(i) / 40);
    const int frames = world.backend.FramesEnded() - frames0;
    return frames > 0 ? SecondsSince(start) / frames : 0;
}

// Game::StartLevel of levels 1, 34 and 67, the first and the second time after start-up (a new
// engine and game each repetition): the load's own work, with --draw shots. The loading screen
// shows its steps for a fixed time (0.2 s each; screen_virtual_s in all) that is not the load's:
// its frames' own cost (screen_frame_ms, timed apart) is taken out of the wall and loader
// figures. Goal: first_ms and second_ms ≤ 150.
void BM_StartLevelLoad(benchmark::State& state)
{
    const auto number = static_cast<std::uint16_t>(state.range(0));
    LoadFigures first, second;
    double screenFrame = 0;
    for (auto _ : state) {
        leveltest::LevelWorld world(true, {}, nullptr, {}, headless::Options::Draw::Shots);
        screenFrame = LoadingScreenFrameSeconds(world);
        bool ok = false;
        first = TimedStart(world, number, screenFrame, ok);
        if (ok)
            second = TimedStart(world, number, screenFrame, ok);
        if (!ok) {
            state.SkipWithError("the level did not start");
            return;
        }
    }
    state.counters["first_ms"] = first.wall * 1e3;
    state.counters["second_ms"] = second.wall * 1e3;
    state.counters["first_loader_cpu_ms"] = first.loaderCpu * 1e3;
    state.counters["second_loader_cpu_ms"] = second.loaderCpu * 1e3;
    state.counters["screen_frames"] = first.screenFrames;
    state.counters["screen_frame_ms"] = screenFrame * 1e3;
    state.counters["screen_virtual_s"] = first.screenVirtual;
}
BENCHMARK(BM_StartLevelLoad)->Arg(1)->Arg(34)->Arg(67)->Unit(benchmark::kMillisecond)->Iterations(1)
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

} // namespace
