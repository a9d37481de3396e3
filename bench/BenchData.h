#pragma once
// Where the benchmarks find the demo data: the platform's data root (platform::DataRoot), the
// same folder the game reads, wherever the benchmark is started from. In a build tree it holds
// "media" (the sources) and "build/media" (what the build generates).
#include <string>

namespace benchdata {

// "<root>/media" and "<root>/build/media", for a FileSysManager's search list.
std::string SourceMedia();
std::string BuildMedia();

} // namespace benchdata
