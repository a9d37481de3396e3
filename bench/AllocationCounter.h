#pragma once
// Every heap allocation the bench program makes, on any thread, counted by its replaced global
// operator new: read it before and after the work being measured.
#include <cstdint>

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

} // namespace benchalloc
