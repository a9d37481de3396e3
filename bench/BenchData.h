#pragma once
// Where the benchmarks find the demo data: the project folder holds "media" (the sources) and
// "build/media" (what the build generates), as the game reads them from its current folder.
#include <filesystem>
#include <string>

namespace benchdata {

// The project folder: $BRINDLEWICK_SOURCE_DIR when set; else the current folder when it holds
// media/ (the game's own rule); else the folder two above the executable
// (build/bench/brindlewick-bench); else the build folder's parent, "..".
std::filesystem::path ProjectRoot();

// "<root>/media" and "<root>/build/media", for a FileSysManager's search list.
std::string SourceMedia();
std::string BuildMedia();

// Makes the project folder current while it lives, as the game expects to be started.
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
