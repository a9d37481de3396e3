#pragma once
#include <cstdint>

namespace Ravelin {

// The engine's one random generator: a 15-bit result (0..32767), seed 1 at start.
// Shared by the whole process; the C library's rand is never used.
int Rand();
void SRand(std::uint32_t seed);

} // namespace Ravelin
