// The exit question's OK in the whole game: the run ends by itself, at once, with status 0, and
// the players are saved once, by the shutdown after the frame.
#include "Profile.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// One player, "Ann" (id 0), so the menu opens no player window of its own.
void WriteOnePlayer(const fs::path& dataHome)
{
    static const unsigned char kUsers[] = { 0x6D, 0x03, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0x41, 0,
        0x6E, 0, 0x6E, 0, 0, 0, 0, 0, 0x92, 0x01, 0, 0, 0, 0, 0, 0 };
    fs::create_directories(dataHome / "brindlewick");
    std::ofstream(dataHome / "brindlewick/Users.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(kUsers), sizeof kUsers);
}

// The menu's Exit, then OK; a shot a second later exists only if the run went on.
const char* const kScript = "wait \"SetCurrent 2\" 1800\n"
                            "+30 move 512 630\n+2 press left\n+2 release left\n"
                            "wait \"window 15 shown\" 60\n"
                            "+60 move 368 440\n+2 press left\n+2 release left\n"
                            "+50 shot after.png\n";

} // namespace

TEST(ExitRun, OkQuitsAtOnceAndSavesOnce)
{
    if (!fs::exists(testsupport::BuildDir() / "media/game_window_frame.png"))
        GTEST_SKIP() << "the demo data is built into the build folder's media";
    testsupport::ProgramFolder folder("exit-run");
    std::ofstream(folder.Path() / "exit.script") << kScript;
    WriteOnePlayer(folder.Path() / "data");
    const fs::path log = folder.Path() / "run.log";
    Profile::sSaveAllCalls = 0;
    const int status = testsupport::RunProgram({ "--display", "1024x768", "--step", "0.02", "--frames", "3000", "--draw",
        "shots", "--input", (folder.Path() / "exit.script").string(), "--log", log.string(), "--no-audio", "--data-home",
        (folder.Path() / "data").string() });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Profile::sSaveAllCalls.load(), 1) << "saved once, by the shutdown";
    EXPECT_FALSE(fs::exists(folder.Path() / "after.png")) << "the run went on after OK";
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("window 15 shown"), std::string::npos);
    EXPECT_EQ(text.find("DLL Name:"), std::string::npos) << "an assertion was reported";
}
