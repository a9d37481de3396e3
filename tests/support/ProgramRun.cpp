#include "support/ProgramRun.h"

#include "Main/GameEntry.h"
#include "headless/Headless.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace testsupport {

fs::path SourceDir()
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    return source ? fs::path(source) : fs::path(BRINDLEWICK_TEST_SOURCE_DIR);
}

fs::path BuildDir()
{
    const char* build = std::getenv("BRINDLEWICK_BUILD_DIR");
    return build ? fs::path(build) : fs::path(BRINDLEWICK_TEST_BUILD_DIR);
}

ProgramFolder::ProgramFolder(const std::string& prefix) : mDir(prefix)
{
    fs::create_directories(Path() / "build");
    fs::create_directory_symlink(SourceDir() / "media", Path() / "media");
    fs::create_directory_symlink(BuildDir() / "media", Path() / "build/media");
}

int RunProgram(std::vector<std::string> options)
{
    options.insert(options.begin(), "brindlewick-headless");
    std::vector<const char*> argv;
    for (const std::string& a : options)
        argv.push_back(a.c_str());
    return headless::RunMain(int(argv.size()), argv.data(), &BrindlewickMain);
}

} // namespace testsupport
