#pragma once
// Whole-program runs on the headless backend, from a folder laid out as `make run` starts the
// program: media (the data sources) and build/media (the generated data).
#include "support/ScratchDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The source tree and the build the tests belong to: the environment's BRINDLEWICK_SOURCE_DIR
// and BRINDLEWICK_BUILD_DIR when set, else the trees the tests were configured in.
std::filesystem::path SourceDir();
std::filesystem::path BuildDir();

// A scratch folder with media and build/media linked from the source tree and this build,
// current while the object lives.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& prefix);
    const std::filesystem::path& Path() const { return mDir.Path(); }

private:
    InScratchDir mDir;
};

// A program's entry (the game's unless told) on the headless backend with these options, as
// brindlewick-headless runs it (the game's with the scripts' `do` lines); returns its exit status. Without a --data-home among them the run
// gets a scratch data folder of its own, removed afterwards. The input locks and the quit flag
// are as before.
int RunProgram(std::vector<std::string> options, int (*entry)() = nullptr);

} // namespace testsupport
