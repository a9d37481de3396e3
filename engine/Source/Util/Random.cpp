/*
 * A linear congruential generator whose whole state is one atomic word shared by all threads.
 */
#include "Util/Random.h"

#include <atomic>

namespace Ravelin {

namespace {
std::atomic<std::uint32_t> gRandState { 1 };
}

int Rand()
{
    std::uint32_t old = gRandState.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = old * 214013u + 2531011u;
    } while (!gRandState.compare_exchange_weak(old, next, std::memory_order_relaxed));
    // From seed 1 the state becomes 2745024, which gives 41.
    return static_cast<int>((next >> 16) & 0x7FFF);
}

void SRand(std::uint32_t seed) { gRandState.store(seed, std::memory_order_relaxed); }

} // namespace Ravelin
