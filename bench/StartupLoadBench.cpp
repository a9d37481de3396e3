// The main load on the headless backend: how much of the main thread's time goes to CPU while
// the loader works. The main thread only pumps messages and waits, so the ratio should stay
// far below 1 (a spinning main thread would show about 1).
#include "BenchData.h"

#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Log/LogManager.h"
#include "Main/Loading.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "headless/Headless.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <time.h>

namespace {

class FixedDisplay : public Ravelin::DisplayQuery {
public:
    bool DesktopSize(int& width, int& height) override
    {
        width = 1024;
        height = 768;
        return true;
    }
    bool ClientSize(int& width, int& height) override
    {
        width = 1024;
        height = 768;
        return true;
    }
};

double ThreadCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_MainLoadMainThreadCpuShare(benchmark::State& state)
{
    headless::Options options;
    options.step = 0.05;
    headless::Backend backend(options);
    backend.Install();
    Ravelin::LogManager log;
    Ravelin::FileSysManager files;
    files.AddPath(benchdata::SourceMedia());
    files.AddPath(benchdata::BuildMedia());
    FixedDisplay display;
    Ravelin::RenderSystem renderer(platform::Get().graphics, &display, 1024, 768, true);
    Ravelin::SpriteManager sprites;
    Ravelin::TimerManager timer;

    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        const double cpu0 = ThreadCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        RunMainLoad();
        cpu += ThreadCpuSeconds() - cpu0;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    }
    state.counters["main_cpu_per_wall"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_MainLoadMainThreadCpuShare)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
