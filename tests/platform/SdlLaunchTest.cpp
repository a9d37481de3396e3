// brindlewick's own command line: --level FILE reaches the program as the launch fact; anything
// else is refused before SDL starts.
#include "sdl/SdlBackend.h"

#include "platform/Launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Launch resets this count and the level name below before each run, so what a check reads belongs
// to the latest command line.
int gRuns = 0;
std::string gLevel;

// Stands in for the program's main function. It returns 5 because a refusal gives 2 and --help or
// --version gives 0, so a 5 can only have come from here.
int Probe()
{
    ++gRuns;
    gLevel = platform::StartLevelFile();
    return 5;
}

int Launch(std::vector<const char*> args)
{
    // The vector is a copy, so putting the program's name at argv[0] leaves the caller's list as
    // it was, and args.back() is still the word to look for in the error.
    args.insert(args.begin(), "brindlewick");
    gRuns = 0;
    gLevel.clear();
    return sdl::RunMain(int(args.size()), const_cast<char**>(args.data()), &Probe);
}

} // namespace

TEST(SdlLaunch, LevelFileHelpAndUnknownOptions)
{
    EXPECT_EQ(Launch({ "--level", "tests/levels/basic.lev" }), 5);
    EXPECT_EQ(gRuns, 1);
    EXPECT_EQ(gLevel, "tests/levels/basic.lev");
    EXPECT_EQ(platform::StartLevelFile(), "") << "the fact ends with the run";
    EXPECT_EQ(Launch({}), 5);
    EXPECT_EQ(gLevel, "");
    testing::internal::CaptureStdout();
    EXPECT_EQ(Launch({ "--help" }), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : { "--help", "--version", "Full screen or window" })
        EXPECT_NE(help.find(option), std::string::npos) << option << " is not in:\n" << help;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Launch({ "--version" }), 0);
    const std::string version = testing::internal::GetCapturedStdout();
    const std::string prefix = "brindlewick ";
    // The prefix is 12 characters, so at least 14 are needed: one for the number and one for the
    // newline. Without this the unsigned subtraction below could wrap.
    ASSERT_GT(version.size(), prefix.size() + 1);
    EXPECT_EQ(version.substr(0, prefix.size()), prefix);
    EXPECT_EQ(version.back(), '\n');
    // For "brindlewick 1.2.3\n", 18 - 12 - 1 leaves the 5 characters "1.2.3", without the newline.
    const std::string number = version.substr(prefix.size(), version.size() - prefix.size() - 1);
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version;

    // A refused command line names the problem, then gives the whole list on stderr.
    const std::vector<std::vector<const char*>> refused = { { "--demo" }, { "--level", "x", "--windowed" }, { "--level" }, { "--level-demo" } };
    for (const auto& args : refused) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Launch(args), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_NE(err.find(args.back()), std::string::npos) << err;
        EXPECT_NE(err.find(help), std::string::npos) << err;
    }
    EXPECT_EQ(gRuns, 0);
}
