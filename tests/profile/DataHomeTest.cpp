// Data homes written for the headless scripts: the files carry what was asked for, the boards
// are those the map settings give the won levels, and the tool's command line is checked.
#include "gui/GuiHarness.h"

#include "GUI/CompeteBoard.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/SaveFile.h"
#include "Game/TableCost.h"
#include "MapSettings.h"
#include "Profile.h"

#include "support/ProfileFixture.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using testsupport::HomeSpec;

// The check is EXPECT rather than ASSERT because ASSERT returns without a value and this function
// must return a reader. After a failed read the caller goes on with whatever the reader then
// holds.
SaveReader Open(const fs::path& path)
{
    SaveReader file;
    EXPECT_TRUE(file.ReadFile(path.string())) << path;
    return file;
}

struct Home {
    std::int32_t clicked, reached, money, lastClip;
    std::vector<int> results;
};

// The order of the reads is the file's layout: u32 version, u8 clicked, u16 reached, i32 money,
// i32 last clip, one flag byte per clip, then one i32 per level. A read moved or given another
// width shifts all that follow it. Failed is asked once, at the end, so a file that runs short is
// reported there.
Home Read(const fs::path& folder)
{
    Home home;
    SaveReader progress = Open(folder / "Save0_5.dat");
    EXPECT_EQ(progress.ReadU32(), gSaveVersion);
    home.clicked = progress.ReadU8();
    home.reached = progress.ReadU16();
    home.money = progress.ReadI32();
    home.lastClip = progress.ReadI32();
    progress.Skip(Profile::kClipCount);
    for (int i = 0; i < kLevelCount; ++i)
        home.results.push_back(progress.ReadI32());
    EXPECT_FALSE(progress.Failed());
    return home;
}

// The scratch folder belongs to the fixture object, and GoogleTest builds a new one for each test,
// so tests share no homes. Two Write calls within one test do go to the same place.
struct DataHomes : ::testing::Test {
    fs::path Write(const HomeSpec& spec)
    {
        std::string error;
        EXPECT_TRUE(testsupport::WriteDataHome(scratch.Path(), spec, error)) << error;
        return scratch.Path() / "brindlewick";
    }
    testsupport::ScratchDir scratch { "data-home" };
};

TEST_F(DataHomes, AHomeHoldsTheProgressCupsPurseAndPurchasesAskedFor)
{
    HomeSpec spec;
    spec.reached = 2;
    spec.results = { 2, 1 };
    spec.purse = 300;
    spec.lastClip = 0;
    spec.bought = { { 132, 1 } };
    const fs::path folder = Write(spec);
    for (const char* name : { "Users.dat", "Save0_1.dat", "Save0_3.dat", "Save0_5.dat", "Save0b.dat" })
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(folder / "Save0_4.dat"));

    const Home home = Read(folder);
    EXPECT_EQ(home.reached, 2);
    EXPECT_EQ(home.money, 300);
    EXPECT_EQ(home.lastClip, 0);
    // The spec leaves mapLevelClicked alone, so this 1 is the writer's own choice.
    EXPECT_EQ(home.clicked, 1);
    EXPECT_EQ(home.results[0], 2);
    EXPECT_EQ(home.results[1], 1);
    // Only two results were given; a level without one holds -1, as in a fresh player's file.
    EXPECT_EQ(home.results[2], -1);

    Profile::UsersFile users;
    std::string reason;
    ASSERT_TRUE(Profile::ParseUsers(Open(folder / "Users.dat").Data(), users, reason)) << reason;
    ASSERT_EQ(users.users.size(), 1u);
    EXPECT_EQ(users.users[0].name, u"Player");
    EXPECT_EQ(users.users[0].id, 0);

    // The upgrades in code order: the gardener bought to level 1, the rope (code 1) not bought.
    SaveReader costs = Open(folder / "Save0_3.dat");
    costs.Skip(4);
    std::map<int, std::pair<int, int>> table;
    // The file stores no codes: the n-th record of 3 bytes belongs to the n-th code of this list,
    // so the list must stay complete and ascending. Code 132 is the 19th, at offset 4 + 3 * 18 =
    // 58.
    for (const auto& builtIn : { 1, 5, 10, 14, 17, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 130, 131, 132, 133, 134, 138 }) {
        const int level = costs.ReadU16();
        table[builtIn] = { level, costs.ReadU8() };
    }
    EXPECT_EQ(table[132], std::make_pair(1, 1));
    EXPECT_EQ(table[1].second, 0);
    // Two wins are far below the boards: none current.
    EXPECT_EQ(costs.ReadI32(), ProgressBoardList::BOARD_NONE);
}

// Every record at its last level and bought, but the ones taken back.
TEST_F(DataHomes, BuyAllRaisesEveryPriceRecordToItsLastLevel)
{
    HomeSpec spec;
    spec.buyAll = true;
    // Taking back wins over buyAll: code 5 must end at level 0 and not bought.
    spec.unbought = { 5 };
    const fs::path folder = Write(spec);
    guitest::Harness h;
    h.files->AddPath((testsupport::SourceDir() / "media").string());
    TableCost table;
    // The file holds only a level and a bought byte per code. The maxLevel compared below comes
    // from Fill, which therefore runs before the block is read over the table.
    table.Fill();
    SaveReader costs = Open(folder / "Save0_3.dat");
    costs.Skip(4);
    ASSERT_TRUE(table.ReadUpgradeBlock(costs));
    // The code is an 8-bit integer, which a stream prints as a character; the cast to int makes a
    // failure show the number.
    for (const auto& [code, entry] : table.GetEntries()) {
        EXPECT_EQ(entry.bought, code == 5 ? 0 : 1) << int(code);
        EXPECT_EQ(entry.level, code == 5 ? 0 : entry.maxLevel) << int(code);
    }
}

TEST_F(DataHomes, TheBoardsAreThoseTheMapSettingsGiveTheWonLevels)
{
    for (int reached : { 20, 58 }) {
        HomeSpec spec;
        spec.reached = reached;
        spec.requirements = true;
        // The home is written before the harness exists, and the harness ends with the round, so
        // the second Write does not run beside a live one.
        const fs::path folder = Write(spec);

        guitest::Harness h;
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        TableCost table;
        MapSettings settings;
        settings.Load();
        GameInfo info;
        info.mReachedLevel = std::uint16_t(reached);
        // Every requirement of the levels up to the next one is met.
        SaveReader costs = Open(folder / "Save0_3.dat");
        costs.Skip(4);
        table.Fill();
        // This leaves the reader at the start of the board block, where boards.Load below goes on.
        // The Remaining check after it shows that the two blocks fill the file exactly.
        ASSERT_TRUE(table.ReadUpgradeBlock(costs));
        // Levels count from 0, so after 20 wins (levels 0 to 19) the next level is number 20, and
        // <= takes in its needs too. The Count test stops the loop where the settings end.
        for (int level = 0; level <= reached && std::uint32_t(level) < settings.Count(); ++level)
            for (const MapShopUpgrade& need : settings.GetItem(std::uint32_t(level)).shopItems) {
                CostEntry entry;
                ASSERT_TRUE(table.GetCost(std::uint8_t(need.id), entry));
                EXPECT_EQ(entry.bought, 1) << need.id;
                // A need above the code's top level is held to that top: a need of 5 where
                // maxLevel is 3 asks for level 3.
                EXPECT_GE(int(entry.level), std::min(need.upgrade, int(entry.maxLevel))) << need.id;
            }

        ProgressBoardList boards;
        ASSERT_TRUE(boards.Load(costs));
        EXPECT_EQ(costs.Remaining(), 0u);
        const int start = settings.mProgressStartLevel, swap = settings.mProgressSwapLevel;
        // Counts the levels from start up to reached, but none from swap on. With start 5 and swap
        // 30, say, reached 20 gives 20 - 5 + 1 = 16, reached 58 gives 29 - 5 + 1 = 25, and reached
        // 3 gives -1, held to 0.
        const int heroWins = std::max(0, std::min(reached, swap - 1) - start + 1);
        EXPECT_EQ(boards.GetHero()->mAdvances, heroWins) << reached;
        if (reached >= swap) {
            EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_RACE);
            // Shown to its end: no swap, leave or cross-fade left running.
            EXPECT_FALSE(boards.GetRace()->SwapRunning());
            EXPECT_EQ(boards.GetRace()->mPendingEvent, -1);
            EXPECT_EQ(boards.GetRace()->mStageChanging, 0);
        } else if (reached >= start) {
            EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_HERO);
        }
    }
}

TEST_F(DataHomes, AchievementsAskedForAreCompleteOrAtTheirProgressAndNeitherShownNorRewarded)
{
    // Writing builds its own game objects, so every home is written before one is read back.
    EXPECT_FALSE(fs::exists(Write(HomeSpec()) / "Save0_2.dat")) << "no achievements asked for, no file";
    HomeSpec spec;
    // One unknown id refuses the whole call, though 3 is valid, and the message names the id.
    spec.achievements = { 3, 99 };
    std::string error;
    EXPECT_FALSE(testsupport::WriteDataHome(scratch.Path(), spec, error));
    EXPECT_NE(error.find("99"), std::string::npos);

    spec.achievements = { 3, 4 };
    spec.progress = { { 9, 9 } };
    const fs::path folder = Write(spec);
    ASSERT_TRUE(fs::exists(folder / "Save0_2.dat"));

    guitest::Harness h;
    h.files->AddPath((testsupport::SourceDir() / "media").string());
    AchievementSystem achievements;
    achievements.LoadData();
    std::string reason;
    ASSERT_EQ(achievements.LoadFile((folder / "Save0_2.dat").string(), reason), AchievementSystem::LoadResult::Loaded)
        << reason;
    for (const auto& [id, data] : achievements.GetAchievements()) {
        const bool asked = id == 3 || id == 4;
        // The flags are compared whole, not masked, so a bit beyond kComplete on a finished
        // achievement would fail here.
        EXPECT_EQ(data->mFlags, asked ? AchievementData::kComplete : 0u) << "achievement " << id;
        EXPECT_EQ(data->mProgress, asked ? data->mMaxProgress : id == 9 ? 9u : 0u) << "achievement " << id;
    }
}

TEST_F(DataHomes, TheToolsCommandLine)
{
    fs::path home;
    HomeSpec spec;
    std::string error;
    ASSERT_TRUE(testsupport::ParseHomeOptions({ "--home", "h", "--reached", "2", "--results", "2,2", "--purse", "300",
                                                  "--last-clip", "0", "--buy", "1:2", "--buy", "132", "--unbuy", "5",
                                                  "--requirements", "--board-wins", "3", "--clicked", "0", "--achievements", "3,4",
                                                  "--progress", "9:9", "--buy-all" },
        home, spec, error))
        << error;
    EXPECT_EQ(home, fs::path("h"));
    EXPECT_EQ(spec.reached, 2);
    EXPECT_EQ(spec.results, (std::vector<int> { 2, 2 }));
    // Repeated --buy options add up in their order. A code without a level, as in "132", is stored
    // with level 0.
    EXPECT_EQ(spec.bought, (std::vector<std::pair<int, int>> { { 1, 2 }, { 132, 0 } }));
    EXPECT_EQ(spec.unbought, std::vector<int> { 5 });
    EXPECT_TRUE(spec.requirements);
    EXPECT_TRUE(spec.buyAll);
    EXPECT_EQ(spec.boardWins, 3);
    EXPECT_EQ(spec.mapLevelClicked, 0);
    EXPECT_EQ(spec.achievements, (std::vector<int> { 3, 4 }));
    EXPECT_EQ(spec.progress, (std::vector<std::pair<int, int>> { { 9, 9 } }));

    // Each line breaks one rule: no --home, a level above 66, text for a number, a cup above 2, an
    // empty list entry, a code that is no number, an option without its value, a clip above 5, an
    // unknown option, and malformed or negative achievement values.
    const std::vector<std::vector<std::string>> refused = {
        { "--reached", "2" },
        { "--home", "h", "--reached", "67" },
        { "--home", "h", "--reached", "x" },
        { "--home", "h", "--results", "2,3" },
        { "--home", "h", "--results", "2,,1" },
        { "--home", "h", "--buy", "a:1" },
        { "--home", "h", "--purse" },
        { "--home", "h", "--last-clip", "6" },
        { "--home", "h", "--colour", "red" },
        { "--home", "h", "--achievements", "3,x" },
        { "--home", "h", "--progress", "9" },
        { "--home", "h", "--progress", "9:-1" },
    };
    for (const auto& args : refused) {
        // A new spec and a cleared message for each case, so a message left by the case before
        // cannot satisfy the check below.
        HomeSpec other;
        error.clear();
        EXPECT_FALSE(testsupport::ParseHomeOptions(args, home, other, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
    // A price code the table does not have is not written silently.
    spec = HomeSpec();
    spec.bought = { { 200, 1 } };
    EXPECT_FALSE(testsupport::WriteDataHome(scratch.Path(), spec, error));
    EXPECT_NE(error.find("200"), std::string::npos);
}

} // namespace
