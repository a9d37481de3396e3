// brindlewick's own command line: --demo reaches the program as the launch flag; anything else
// is refused before SDL starts.
#include "sdl/SdlBackend.h"

#include "platform/Launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int gRuns = 0;
bool gDemo = false;

int Probe()
{
    ++gRuns;
    gDemo = platform::StartDemo();
    return 5;
}

int Launch(std::vector<const char*> args)
{
    args.insert(args.begin(), "brindlewick");
    gRuns = 0;
    gDemo = false;
    return sdl::RunMain(int(args.size()), const_cast<char**>(args.data()), &Probe);
}

} // namespace

TEST(SdlLaunch, DemoFlagHelpAndUnknownOptions)
{
    EXPECT_EQ(Launch({ "--demo" }), 5);
    EXPECT_EQ(gRuns, 1);
    EXPECT_TRUE(gDemo);
    EXPECT_FALSE(platform::StartDemo()) << "the flag ends with the run";
    EXPECT_EQ(Launch({}), 5);
    EXPECT_FALSE(gDemo);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Launch({ "--help" }), 0);
    const std::string help = testing::internal::GetCapturedStdout();
    for (const char* option : { "--demo", "--level-demo NAME", "--help", "--version", "Full screen or window" })
        EXPECT_NE(help.find(option), std::string::npos) << option << " is not in:\n" << help;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Launch({ "--version" }), 0);
    const std::string version = testing::internal::GetCapturedStdout();
    const std::string prefix = "brindlewick ";
    ASSERT_GT(version.size(), prefix.size() + 1);
    EXPECT_EQ(version.substr(0, prefix.size()), prefix);
    EXPECT_EQ(version.back(), '\n');
    const std::string number = version.substr(prefix.size(), version.size() - prefix.size() - 1);
    EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version;
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version;

    // A refused command line names the problem, then gives the whole list on stderr.
    const std::vector<std::vector<const char*>> refused = { { "--demo", "--windowed" }, { "--level-demo" } };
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
