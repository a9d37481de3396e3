// brindlewick's own command line: --demo reaches the program as the launch flag; anything else
// is refused before SDL starts.
#include "sdl/SdlBackend.h"

#include "platform/Launch.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--demo"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Launch({ "--demo", "--windowed" }), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--windowed"), std::string::npos);
    EXPECT_EQ(gRuns, 0);
}
