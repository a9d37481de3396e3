/*
 * Tests the level compiler and the level set it leaves in the build tree. The tool half writes
 * level sources into a scratch directory, runs make_levels through the shell and judges it by its
 * exit status and its error text. Sources there are variations on one good sixteen-line level, so
 * a case states only what it changes and where the complaint must point. The other half starts no
 * process: it reads the built .lev files back through the game's reader and compares their
 * contents with the tutorials' needs and with formulas in the level number.
 */
#include "Game/GameInfo.h"
#include "Game/LevelFile.h"
#include "Game/TableCost.h"

#include "LevelSetFiles.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using LevelFile::Data;

// Outcome of one run of the tool. The status stays at -1 unless the shell exited normally, so it
// cannot be mistaken for the 0 and 1 the tests expect.
struct ToolRun {
    int status = -1;
    std::string errors;
};

// Runs the tool to its end and collects what it wrote to stderr. The arguments go into the shell
// command as they are, so callers must quote their paths themselves. The directory has to exist
// already, because the shell opens errors.txt in it; each run overwrites the text of the one
// before.
ToolRun RunTool(const fs::path& dir, const std::string& arguments)
{
    const fs::path tool = testsupport::BuildDir() / "tools" / "make_levels";
    const fs::path errors = dir / "errors.txt";
    const std::string command = "\"" + tool.string() + "\" --mapsettings \""
        + (testsupport::SourceDir() / "media" / "mapsettings.lua").string() + "\" " + arguments + " 2> \""
        + errors.string() + "\"";
    ToolRun run;
    int raw = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it has to be unpacked before it is
    // compared with 1. A tool the shell cannot find ends as 127, which fails both the 0 and the 1
    // expectation.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    // Trailing newlines go so that a test can compare a whole message for equality. The empty
    // check comes first because back() on an empty string is undefined.
    while (!run.errors.empty() && run.errors.back() == '\n')
        run.errors.pop_back();
    return run;
}

// Replaces whatever the file held, which lets a test write lev01.txt twice. The stream closes on
// return, so a tool started afterwards reads the complete text.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
}

// A first level written out line by line, so that each case knows the line it breaks.
const std::vector<std::string> kBase = {
    "level 1",                                                          // 1
    "style 0",                                                          // 2
    "cups 1:30 2:30",                                                   // 3
    "money 20",                                                         // 4
    "goal carrot 3",                                                    // 5
    "buyers peasant girl peasant girl peasant girl peasant girl peasant", // 6
    "floor 13 0 15",                                                    // 7
    "floor 22 0 15",                                                    // 8
    "connection 5 13 22 2",                                             // 9
    "arrow out 0 22",                                                   // 10
    "storehouse 1 22",                                                  // 11
    "shop 6 22",                                                        // 12
    "queue 8 22 9 22 10 22 11 22 12 22",                                // 13
    "arrow in 15 22",                                                   // 14
    "garden 1 13 0 worker",                                             // 15
    "well 4 13",                                                        // 16
};

// One variation on the base level. A replacement swaps a line in place and a removed statement
// becomes a comment line, so the numbering never shifts and the first appended line is always 17.
struct SourceCase {
    // Only labels the failure output; it has no part in the source or the comparison.
    const char* rule;
    int level;                      // the file is named after it
    std::map<int, std::string> replace; // line number to new text
    std::vector<std::string> append;    // from line 17 on
    const char* expected;           // "FILE:LINE: start of message"; nullptr compiles
};

// Builds the source by walking the base lines, taking a replacement where there is one, and then
// adding the extra lines. Every line ends in a newline, so line numbers in the tool's messages can
// be counted from the case alone.
std::string SourceText(const SourceCase& c)
{
    std::string text;
    for (std::size_t i = 0; i < kBase.size(); ++i) {
        // Replacement keys count from 1 like the tool's messages, while the vector counts from 0:
        // key 16 replaces kBase[15], the well.
        auto it = c.replace.find(int(i) + 1);
        std::string line = it != c.replace.end() ? it->second : kBase[i];
        if (i == 0 && c.level != 1 && it == c.replace.end())
            line = "level " + std::to_string(c.level);
        text += line + "\n";
    }
    for (const std::string& line : c.append)
        text += line + "\n";
    return text;
}

// Pads the number to two digits, so 5 gives lev05.txt. The tool compares this name with the level
// statement, so the two must be made from the same number.
std::string FileName(int level)
{
    char name[16];
    std::snprintf(name, sizeof name, "lev%02d.txt", level);
    return name;
}

// Compiles each variation on its own with --check and expects either success or a message that
// starts with the right file and line.
TEST(LevelTool, EachRuleNamesTheLineAtFault)
{
    const SourceCase cases[] = {
        {"a good source", 1, {}, {}, nullptr},
        {"syntax", 1, {}, {"frobnicate 3"}, "lev01.txt:17: unknown statement \"frobnicate\""},
        {"syntax", 1, {{16, "well 4 13 7"}}, {}, "lev01.txt:16: \"well\" takes 2 values"},
        {"range", 1, {{2, "style 4"}}, {}, "lev01.txt:2: style 4 is outside 0..3"},
        {"range", 1, {{4, "money -5"}}, {}, "lev01.txt:4: money -5 is outside"},
        {"range", 1, {{3, "cups 2:30 1:30"}}, {}, "lev01.txt:3: the gold time 2:30 is later than the silver time"},
        {"range", 1, {{3, "cups 1:75 2:30"}}, {}, "lev01.txt:3: gold time seconds 75 is outside 0..59"},
        {"range", 1, {{6, "buyers peasant 15 girl"}}, {}, "lev01.txt:6: buyer code 15 is outside 1..14"},
        {"file name", 1, {{1, "level 2"}}, {}, "lev01.txt:1: level 2 does not match the file name lev01.txt"},
        {"one object a cell", 1, {}, {"well 2 13"}, "lev01.txt:17: the well at (2, 13) meets the garden of "},
        {"one storehouse", 1, {}, {"storehouse 10 13"}, "lev01.txt:17: a level has one storehouse"},
        {"five queue places", 1, {{13, "# no queue"}}, {}, "lev01.txt:1: a level has one queue of five places"},
        {"nine buyers", 1, {{6, "buyers peasant girl"}}, {}, "lev01.txt:6: a level needs at least nine buyers"},
        {"walkable", 1, {}, {"thief 0:40 3 12"}, "lev01.txt:17: the thief's start (3, 12) is not on walkable ground"},
        {"walkable", 1, {{16, "well 4 12"}}, {}, "lev01.txt:16: the well (4, 12) is not on walkable ground"},
        {"walkable", 1, {{13, "queue 8 21 9 22 10 22 11 22 12 22"}}, {},
            "lev01.txt:13: queue place 1 (8, 21) is not on walkable ground"},
        {"thief on an object", 1, {}, {"thief 0:40 4 13"}, "lev01.txt:17: the thief's start (4, 13) lies on an object"},
        {"connection", 1, {{9, "connection 5 14 22 2"}}, {}, "lev01.txt:9: a connection runs from a floor to a lower floor"},
        {"connection", 1, {{9, "connection 5 22 13 2"}}, {}, "lev01.txt:9: a connection runs down"},
        {"connection", 1, {}, {"floor 25 0 3", "connection 2 22 25 1"}, "lev01.txt:18: the connection's end cell"},
        {"paths", 1, {{9, "# no ladder"}}, {}, "lev01.txt:15: no way from the garden's left plant (1, 13)"},
        {"buyers climb", 1, {{14, "arrow in 15 13"}}, {}, nullptr},
        {"buyers' way", 1, {{9, "connection 5 13 22 sale"}, {14, "arrow in 15 13"}}, {},
            "lev01.txt:13: buyers have no way from the entrance arrow (15, 13) to queue place 5 (12, 22) with the "
            "connections the level starts with"},
        {"goals", 1, {{5, "goal tomato 3"}}, {}, "lev01.txt:5: nothing on the level makes goods 85"},
        {"goals", 1, {}, {"goal juicer 1"}, "lev01.txt:17: nothing on the level makes goods 89"},
        {"goals", 1, {}, {"goal money 20"}, "lev01.txt:17: the money goal 20 is not above the start money 20"},
        {"goals", 1, {}, {"goal 21 1"}, "lev01.txt:17: goods number 21 is outside 1..20"},
        {"building kinds", 1, {}, {"building juicer 12 13 sale"}, "lev01.txt:17: the juicer opens at level 4"},
        {"map settings", 5, {}, {}, "lev05.txt:1: the map shop requires the juicer for this level"},
        {"tutorial", 4, {}, {}, "lev04.txt:1: the tutorial of level 4 needs a juicer site for sale"},
        {"tutorial", 2, {}, {}, "lev02.txt:1: the tutorial of level 2 needs a garden for sale without its gardener"},
        {"tutorial", 3, {}, {}, "lev03.txt:1: the tutorial of level 3 needs a rope for sale with its top at (11, 4)"},
        {"tutorial", 8, {}, {}, "lev08.txt:1: the tutorial of level 8 needs a sleeper among the buyers"},
        {"tutorial", 21, {}, {}, "lev21.txt:1: the tutorial of level 21 needs goods in the storehouse window"},
        {"tutorial met", 8, {{6, "buyers peasant girl sleeper peasant girl peasant girl peasant girl"}}, {}, nullptr},
        {"piece kinds", 1, {}, {"piece water 100 200 mesh 0", "piece bird 50 60 sprite 1", "piece water 300 200 sprite 0"},
            "lev01.txt:19: the piece \"water\" is a sprite here but a mesh at "},
        {"piece kinds", 1, {}, {"piece bird 50 60 sprite 1", "piece bird 300 200 sprite 0"}, nullptr},
        {"hit areas", 1, {}, {"well 3 13"}, "lev01.txt:17: the well overlaps the garden of "},
        {"hit areas", 1, {}, {"connection 3 13 22 sale"}, "lev01.txt:17: the rope's board overlaps the garden of "},
        // The shop's side boxes take clicks beside its counter: a well left of the shop hides under one.
        {"hit areas", 1, {}, {"well 4 22"}, "lev01.txt:17: the well overlaps the shop's left box of "},
        // Beds side by side with one code read as three: the middle pair is a bed nobody declared.
        {"scan", 1, {{16, "well 9 13"}}, {"garden 3 13 0"},
            "lev01.txt:1: the level loader would make an object no statement declares, at (3, 13)"},
    };
    testsupport::ScratchDir dir("leveltool");
    for (const SourceCase& c : cases) {
        const fs::path source = dir.Path() / FileName(c.level);
        WriteText(source, SourceText(c));
        ToolRun run = RunTool(dir.Path(), "--check \"" + source.string() + "\"");
        // Removed before the result is judged, so the early continue of the compiling cases cannot
        // leave a source behind.
        fs::remove(source);
        if (c.expected == nullptr) {
            EXPECT_EQ(run.status, 0) << c.rule << ": " << run.errors;
            continue;
        }
        // Exactly 1 is asked for, rather than any failure, to tell a refused source from a tool
        // that did not run.
        EXPECT_EQ(run.status, 1) << c.rule;
        // The message starts with the full path of the source, so the scratch directory is put in
        // front of the expected text. Joining as a path works because that text begins with the
        // bare file name.
        const std::string expected = (dir.Path() / c.expected).string();
        // Only the start is compared, since some expected texts stop where the message goes on to
        // name another place. substr accepts a message shorter than the expectation and then
        // simply differs.
        EXPECT_EQ(run.errors.substr(0, expected.size()), expected) << c.rule;
    }
}

// A fault inside an included file must be reported with that file's name and line, not with the
// include statement's position in the level.
TEST(LevelTool, IncludedFilesAreNamedThemselves)
{
    testsupport::ScratchDir dir("leveltool");
    WriteText(dir.Path() / "shared.inc", "# shared\nwell 99 13\n");
    WriteText(dir.Path() / "self.inc", "include self.inc\n");
    SourceCase c{"include", 1, {{16, "include shared.inc"}}, {}, nullptr};
    WriteText(dir.Path() / "lev01.txt", SourceText(c));
    ToolRun run = RunTool(dir.Path(), "--check \"" + (dir.Path() / "lev01.txt").string() + "\"");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, (dir.Path() / "shared.inc").string() + ":2: column 99 is outside 0..15");

    c.replace[16] = "include self.inc";
    WriteText(dir.Path() / "lev01.txt", SourceText(c));
    run = RunTool(dir.Path(), "--check \"" + (dir.Path() / "lev01.txt").string() + "\"");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("self.inc:1: include of"), std::string::npos) << run.errors;
}

// Runs the tool on a source directory and an output directory. The only source there is a good
// level 1, so the run fails over lev02.txt, and level 1 must not have been written by then.
TEST(LevelTool, WritesNothingUnlessEverySourceCompiles)
{
    testsupport::ScratchDir dir("leveltool");
    fs::create_directories(dir.Path() / "src");
    WriteText(dir.Path() / "src" / "lev01.txt", SourceText({"", 1, {}, {}, nullptr}));
    ToolRun run = RunTool(dir.Path(), "\"" + (dir.Path() / "src").string() + "\" \"" + (dir.Path() / "out").string() + "\"");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("lev02.txt"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / "lev01.lev"));
}


// Counts grid cells, not objects. An object that covers several cells is counted once for each, so
// callers divide by its size: by 2 for beds, by 4 for building sites.
int CountCells(const Data& d, const std::function<bool(std::uint16_t)>& test)
{
    return int(std::count_if(d.objects.begin(), d.objects.end(), test));
}

// Goes on through the whole set after a failure, so one run shows each bad level. A file that does
// not read has already failed inside ReadSetLevel and continues here as an empty level.
TEST(LevelSet, EveryLevelFileReadsAndPassesTheGamesCheck)
{
    for (int level = 1; level <= kLevelCount; ++level) {
        Data d = ReadSetLevel(level);
        std::optional<LevelFile::Error> error = LevelFile::Check(d);
        EXPECT_FALSE(error.has_value()) << "level " << level << ": " << (error ? error->text : "");
        // One storehouse, one shop, both arrows and the whole queue, wherever the layout has them.
        std::map<LevelFile::ScanKind, int> made;
        for (const LevelFile::ScanItem& item : LevelFile::ScanObjects(d))
            ++made[item.kind];
        // Looking up a kind the scan never produced inserts a zero, so a missing shop fails the
        // comparison with 1 just as a second shop would.
        for (LevelFile::ScanKind kind : {LevelFile::ScanKind::Storehouse, LevelFile::ScanKind::Shop,
                 LevelFile::ScanKind::ArrowIn, LevelFile::ScanKind::ArrowOut})
            EXPECT_EQ(made[kind], 1) << "level " << level << ", kind " << int(kind);
        EXPECT_EQ(LevelFile::QueuePlaces(d).size(), 5u) << level;
    }
}

// Pins the cells and lists that the early tutorials and those of levels 8 and 21 depend on. The
// positions matter as well as the objects: the rope for sale has to have its top at (11, 4), the
// place the tool names when it refuses a level 3 without it.
TEST(LevelSet, HandMadeLevelsHoldWhatTheirTutorialsUse)
{
    Data one = ReadSetLevel(1), two = ReadSetLevel(2), three = ReadSetLevel(3), four = ReadSetLevel(4);
    EXPECT_EQ(one.Object(2, 13), 5);
    EXPECT_EQ(two.Object(2, 13), 4); // for sale
    EXPECT_EQ(two.Object(2, 12), 0); // no gardener waiting
    EXPECT_EQ(three.Object(11, 4), LevelFile::kObjRope);
    EXPECT_EQ(three.Ground(11, 4), LevelFile::kGroundRopeForSale);
    EXPECT_EQ(three.thieves.size(), 1u);
    EXPECT_EQ(four.Object(15, 13), 29); // the juicer site for sale
    EXPECT_NE(std::find(ReadSetLevel(8).buyers.begin(), ReadSetLevel(8).buyers.end(), 4), ReadSetLevel(8).buyers.end());
    EXPECT_FALSE(ReadSetLevel(21).storeGoods.empty());
}

// From level 6 on the contents are functions of the level number L, and this restates them. The
// time table has to be filled first, because the cup times are derived from it. Divisions by whole
// numbers truncate: level 29 has 9 + 29 / 6 = 13 buyers, and a second thief comes with level 26,
// where (26 - 6) / 20 reaches 1.
TEST(LevelSet, LaterLevelsFollowTheRule)
{
    FillTimeScoreTable();
    // Rounds up to a multiple of five seconds; 90 stays 90 and 91 becomes 95.
    auto upTo5 = [](double seconds) { return int(std::ceil(seconds / 5.0)) * 5; };
    for (int L = 6; L <= kLevelCount; ++L) {
        SCOPED_TRACE("level " + std::to_string(L));
        Data d = ReadSetLevel(L);
        EXPECT_EQ(d.background, L <= 17 ? 0 : L <= 34 ? 1 : L <= 50 ? 2 : 3);
        // Row L - 1 holds level L. An entry of 61 s gives 91.5, so gold is 95; silver is then
        // taken from the rounded gold, 142.5, and becomes 145.
        int gold = upTo5(double(gTimeScoreTable[std::size_t(L - 1)].TotalSeconds()) * 1.5);
        EXPECT_EQ(d.goldMinutes * 60 + d.goldSeconds, gold);
        EXPECT_EQ(d.silverMinutes * 60 + d.silverSeconds, upTo5(gold * 1.5));
        EXPECT_EQ(int(d.buyers.size()), std::min(20, 9 + L / 6));
        // Few and late: the schedule starts again after its last start all level long.
        EXPECT_EQ(int(d.thieves.size()), std::min(3, 1 + (L - 6) / 20));
        for (const LevelFile::Thief& t : d.thieves) {
            EXPECT_EQ(d.Object(t.column, t.row), 0); // the start clears its cell
            EXPECT_GE(t.minute, 3);
        }
        // Codes 4 to 9 are beds in their different states, and a bed fills two cells.
        int beds = CountCells(d, [](std::uint16_t c) { return c >= 4 && c <= 9; }) / 2;
        EXPECT_EQ(beds, L <= 16 ? 2 : L <= 40 ? 3 : 4);
        // Code 4 is the bed for sale. Levels divisible by three have one, and it is part of the
        // bed total above.
        EXPECT_EQ(CountCells(d, [](std::uint16_t c) { return c == 4; }) / 2, L % 3 == 0 ? 1 : 0);
        EXPECT_EQ(CountCells(d, [](std::uint16_t c) { return c == LevelFile::kObjWell; }), L < 25 ? 1 : 2);
        // An upper bound only, as the number of sites is not fixed by L. Each site fills four
        // cells.
        EXPECT_LE(CountCells(d, [](std::uint16_t c) { return c >= 25 && c <= 68; }) / 4, 3);
        // One rope for sale on even levels, none on odd ones (theirs is bought).
        int forSale = 0;
        // Visits the whole grid and counts tops, so a rope that runs through several rows adds
        // one.
        for (int c = 0; c < LevelFile::kColumns; ++c)
            for (int r = 0; r < LevelFile::kRows; ++r)
                forSale += LevelFile::IsRopeTop(d, c, r) ? 1 : 0;
        EXPECT_EQ(forSale, L % 2 == 0 ? 1 : 0);
        // A goal with number 0 is an empty slot, so the size of the list alone would not tell how
        // many goals the level sets.
        int goals = int(std::count_if(d.goals.begin(), d.goals.end(), [](const LevelFile::Goal& g) { return g.number != 0; }));
        EXPECT_EQ(goals, L >= 10 ? 3 : 2);
        if (L >= 10) {
            // The third slot is the money goal, and goods number 20 stands for money. The guard
            // above keeps levels 6 to 9, which have two goals, out of these checks.
            EXPECT_EQ(d.goals[2].number, 20);
            // Amounts go in steps of 50. The 25 allowed below is half such a step.
            EXPECT_EQ(d.goals[2].count % 50, 0);
            // Above the start money (which pays for the sites, the storehouse's upgrades and
            // the first goal orders) by at least 10 L.
            EXPECT_GE(d.goals[2].count, d.money + 10 * L - 25);
        }
        if (L >= 21) {
            EXPECT_FALSE(d.storeGoods.empty());
        }
        EXPECT_EQ(d.pieces.size(), 2u);
    }
}

} // namespace
