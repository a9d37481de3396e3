// Reading and checking a level file, against a quarter of a second for the whole level start.
#include "Game/LevelFile.h"

#include "BenchData.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Stream buffer iterators copy the bytes raw, skipping no whitespace. A file that can't be opened
// gives an empty vector.
std::vector<std::uint8_t> LevelBytes(const char* name)
{
    std::ifstream in(std::filesystem::path(benchdata::BuildMedia()) / name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void ParseAndCheck(benchmark::State& state, const char* name)
{
    // Read once, outside the loop, so disk time isn't measured.
    std::vector<std::uint8_t> bytes = LevelBytes(name);
    bool accepted = false;
    for (auto _ : state) {
        LevelFile::ParseResult result = LevelFile::Parse(bytes);
        // Check runs only on a successful parse, and its empty result means no complaint.
        accepted = std::holds_alternative<LevelFile::Data>(result)
            && !LevelFile::Check(std::get<LevelFile::Data>(result)).has_value();
        benchmark::DoNotOptimize(result);
    }
    if (!accepted)
        state.SkipWithError("the level file was not accepted");
    // Inverting the rate gives seconds per pass over 0.25: a 5 ms pass shows as 0.02.
    state.counters["budget_share"] = benchmark::Counter(
        double(state.iterations()) * 0.25, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(ParseAndCheck, lev05, "lev05.lev");
BENCHMARK_CAPTURE(ParseAndCheck, lev67, "lev67.lev");

} // namespace
