// profile_fixture: writes a data home for a headless run, e.g.
//   profile_fixture --home data --reached 2 --results 2,2 --purse 300 --last-clip 0
// Exit status 0 when written, 2 for a bad command line, 1 when the files could not be written.
#include "support/ProfileFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A raw string, so its line breaks and columns print just as they stand here.
const char* const kUsage = R"(usage: profile_fixture --home DIR [options]
Writes a player's data home for a headless or windowed run (DIR/brindlewick), replacing it.
  --name TEXT             the player's name
  --reached N             levels won, 0..66 (also the index of the next level)
  --results R1,R2,...     each level's result from level 1 on: -1 none, 0 cup, 1 silver, 2 gold
  --cup R                 the result of every won level past --results (default 2)
  --purse N               the purse the map shop spends
  --last-clip N           the last clip seen, -1..5 (default -1: Play shows the intro and
                          starts level 1; 5 is the final clip, so the game counts as finished)
  --clicked 0|1           whether the map's first level hint is over
  --requirements          every upgrade the map asks for up to the next level, bought
  --buy CODE[:LEVEL]      a map-shop item bought (repeatable); --buy-all buys every one
  --unbuy CODE            an item taken back after those (repeatable)
  --board-wins N          the progress boards as N first wins leave them
  --tutorial 0|1          whether the tutorial tips are on
  --achievements ID,...   achievements completed, not yet shown
  --progress ID:N         an achievement's progress (repeatable)
)";

} // namespace

int main(int argc, char** argv)
{
    // Skips argv[0], the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before anything is parsed, so it wins over mistakes elsewhere on the line
    // and ends with status 0. The match is on the whole argument wherever it stands, so "--name
    // -h" prints the usage too.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    std::filesystem::path home;
    testsupport::HomeSpec spec;
    std::string error;
    // The whole command line is parsed before WriteDataHome is called, so a bad option ends the
    // run with status 2 before the writing step starts.
    if (!testsupport::ParseHomeOptions(args, home, spec, error)) {
        std::fprintf(stderr, "profile_fixture: %s\n", error.c_str());
        return 2;
    }
    // Both failure paths print the text their call left in error, and they print it to stderr;
    // stdout carries nothing but the usage text asked for by --help.
    if (!testsupport::WriteDataHome(home, spec, error)) {
        std::fprintf(stderr, "profile_fixture: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
