#include "support/ProgramRun.h"

#include "GUI/InputLocks.h"
#include "LevelCommands.h"
#include "Main/GameEntry.h"
#include "Main/StartupGlobals.h"
#include "headless/Headless.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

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

int RunProgram(std::vector<std::string> options, int (*entry)())
{
    // No run touches the user's own files: a data folder of the test's own unless it names one.
    std::unique_ptr<ScratchDir> dataHome;
    if (std::find(options.begin(), options.end(), "--data-home") == options.end()) {
        // Under the tests' own folder, as the run itself may be in the project folder.
        dataHome = std::make_unique<ScratchDir>("data-home", BuildDir() / "test-work");
        options.insert(options.end(), { "--data-home", dataHome->Path().string() });
    }
    options.insert(options.begin(), "brindlewick-headless");
    std::vector<const char*> argv;
    for (const std::string& a : options)
        argv.push_back(a.c_str());
    // A run ends with the bytes its last frame left (a window's input locks, the quit flag);
    // the tests after it in the same process start from what was there before.
    const std::uint8_t locks[3] = { gInputLockLevel, gInputLockClick, gInputLockAll };
    const std::uint8_t quit = gQuitGame.load();
    // The game's runs take the scripts' `do` lines as brindlewick-headless does.
    const int status = entry != nullptr ? headless::RunMain(int(argv.size()), argv.data(), entry)
                                        : headless::RunMain(int(argv.size()), argv.data(), &BrindlewickMain,
                                              &RunLevelCommand, &UpdateLevelWatches);
    gInputLockLevel = locks[0];
    gInputLockClick = locks[1];
    gInputLockAll = locks[2];
    gQuitGame.store(quit);
    return status;
}

} // namespace testsupport
