// profile_fixture: writes a data home for a headless run, e.g.
//   profile_fixture --home data --reached 2 --results 2,2 --purse 300 --last-clip 0
// Exit status 0 when written, 2 for a bad command line, 1 when the files could not be written.
#include "support/ProfileFixture.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path home;
    testsupport::HomeSpec spec;
    std::string error;
    if (!testsupport::ParseHomeOptions(args, home, spec, error)) {
        std::fprintf(stderr, "profile_fixture: %s\n", error.c_str());
        return 2;
    }
    if (!testsupport::WriteDataHome(home, spec, error)) {
        std::fprintf(stderr, "profile_fixture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
