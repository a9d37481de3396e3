#pragma once
// Every heap allocation the bench program makes, on any thread, counted by its replaced global
// operator new: read it before and after the work being measured.
#include <cstdint>
#include <cstdio>

namespace benchalloc {

std::uint64_t Count();

// While one lives on a thread, that thread's allocations are counted apart (SetAsideCount), not
// in Count: for work that is the harness's, not the program's.
class SetAside {
public:
    SetAside();
    ~SetAside();
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;
};
std::uint64_t SetAsideCount();

// Where the counted allocations come from. With BENCH_ALLOC_SITES set in the environment (its
// value: how many call sites to print, 20 when not a number), every counted allocation while
// sampling is on keeps its call stack, grouped by stack in a fixed table, until EndFrame keeps
// the frame's (a frame that is measured) or drops them; PrintSites writes the most frequent
// stacks kept, their functions and lines by addr2line, with how many frames each allocated in,
// to `out`. Off, it costs nothing.
bool SitesWanted();
void SetSampling(bool on);
void EndFrame(bool kept);
void PrintSites(std::FILE* out);

} // namespace benchalloc
