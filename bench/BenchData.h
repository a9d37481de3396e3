#pragma once
// Where the benchmarks find things. The demo data: the platform's data root
// (platform::DataRoot), the folder the game itself reads wherever it is started from; in a build
// tree it holds "media" (the sources) and "build/media" (what the build generates). The project
// folder, for the project's own scripts a benchmark runs.
#include <filesystem>
#include <string>

namespace benchdata {

// "<data root>/media" and "<data root>/build/media", for a FileSysManager's search list.
std::string SourceMedia();
std::string BuildMedia();

// The project folder: $BRINDLEWICK_SOURCE_DIR when set; else the current folder when it holds
// media/; else the folder two above the executable (build/bench/brindlewick-bench); else the
// build folder's parent, "..".
std::filesystem::path ProjectRoot();

// Makes the project folder current while it lives.
class InProjectRoot {
public:
    InProjectRoot();
    ~InProjectRoot();
    InProjectRoot(const InProjectRoot&) = delete;
    InProjectRoot& operator=(const InProjectRoot&) = delete;

private:
    std::filesystem::path mOld;
};

} // namespace benchdata
