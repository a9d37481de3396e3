// Path finder cost: a search corner to corner on an open field and through a long maze,
// as a share of a 60 Hz frame and as a ratio to a plain breadth-first search of the same map.
#include "Game/PathFinder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;

void OpenField(PathFinder& finder)
{
    for (int c = 0; c < PathFinder::kColumns; ++c)
        for (int r = 0; r < PathFinder::kRows; ++r)
            finder.SetPassable(c, r, true);
}

// Walls in every odd column with the gap alternating between the bottom and the top row,
// so the only route snakes through the whole field.
void Maze(PathFinder& finder)
{
    OpenField(finder);
    for (int c = 1; c < PathFinder::kColumns - 1; c += 2)
        for (int r = 0; r < PathFinder::kRows; ++r)
            finder.SetPassable(c, r, (c / 2) % 2 == 0 ? r == PathFinder::kRows - 1 : r == 0);
}

int BreadthFirst(const PathFinder& finder, IJ from, IJ to)
{
    static int dist[PathFinder::kCells];
    std::fill(std::begin(dist), std::end(dist), -1);
    std::deque<IJ> queue{from};
    dist[from.i * PathFinder::kRows + from.j] = 0;
    while (!queue.empty()) {
        IJ cell = queue.front();
        queue.pop_front();
        const int d = dist[cell.i * PathFinder::kRows + cell.j];
        if (cell == to)
            return d;
        const IJ steps[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const IJ& s : steps) {
            IJ n(cell.i + s.i, cell.j + s.j);
            if (finder.IsPassable(n.i, n.j) && dist[n.i * PathFinder::kRows + n.j] < 0) {
                dist[n.i * PathFinder::kRows + n.j] = d + 1;
                queue.push_back(n);
            }
        }
    }
    return -1;
}

void Run(benchmark::State& state, void (*build)(PathFinder&))
{
    PathFinder finder;
    build(finder);
    const IJ from(0, 0);
    const IJ to(PathFinder::kColumns - 1, PathFinder::kRows - 1);
    finder.SetStart(from);
    finder.SetGoal(to);

    const auto start = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.Search());
    const double perSearch = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());

    const std::size_t length = finder.GetPath().size();
    const auto bfsStart = Clock::now();
    std::int64_t bfsRuns = 0;
    int distance = 0;
    while (std::chrono::duration<double>(Clock::now() - bfsStart).count() < 0.05) {
        distance = BreadthFirst(finder, from, to);
        benchmark::DoNotOptimize(distance);
        ++bfsRuns;
    }
    const double perBfs = std::chrono::duration<double>(Clock::now() - bfsStart).count() / double(bfsRuns);

    state.counters["frame_share"] = perSearch / kFrameSeconds;
    state.counters["vs_bfs"] = perSearch / perBfs;
    state.counters["path_cells"] = double(length);
    state.counters["bfs_distance"] = double(distance);
}

void BM_PathFinderOpenField(benchmark::State& state) { Run(state, OpenField); }
void BM_PathFinderLongMaze(benchmark::State& state) { Run(state, Maze); }

} // namespace

BENCHMARK(BM_PathFinderOpenField);
BENCHMARK(BM_PathFinderLongMaze);
