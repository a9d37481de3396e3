/*
 * Compares the built-in price table, the goods and task prices and the level tables with numbers
 * typed here by hand. TableCost holds one entry for a code, with its prices and the upgrade level
 * and bought mark that change in play. GetCost hands out a copy, FindCost gives access to the live
 * entry, and Fill puts the built-in values back. The level and bought mark are also written as a
 * block of fixed size and read back with limits applied. Tests that change the table call Fill and
 * compare it with the same sheet again.
 */
#include "GameTestSupport.h"
#include "support/AssertCatcher.h"

#include "Game/GameInfo.h"
#include "Game/TableCost.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Bytes = std::vector<std::uint8_t>;

namespace {

// One row of the sheet. The current level has no field, because a fresh table must have 0 there.
struct Expected {
    int code;
    int maxLevel;
    int openLevel;
    int bought;
    // One pair for each level from 0 to maxLevel, so a maxLevel of 3 goes with four pairs.
    // GetLevelValue returns the second number. In this sheet the first number of the first pair is
    // 0 exactly where bought is 1.
    Pairs prices;
};

// Typed again from the price sheet, so a slip in either copy shows.
const Expected kSheet[] = {
    {1, 3, 2, 0, {{80, 120}, {260, 300}, {655, 450}, {3500, 700}}},
    {5, 4, 0, 1, {{0, 120}, {125, 230}, {315, 300}, {790, 500}, {5100, 850}}},
    {10, 3, 0, 1, {{0, 400}, {130, 800}, {16000, 2000}, {19800, 0}}},
    {14, 2, 0, 1, {{0, 200}, {180, 500}, {1000, 0}}},
    {17, 4, 0, 1, {{0, 500}, {160, 1000}, {4500, 2000}, {12000, 4000}, {41500, 0}}},
    {26, 2, 27, 0, {{6150, 910}, {10700, 1500}, {15600, 2500}}},
    {30, 2, 3, 0, {{100, 190}, {180, 310}, {450, 520}}},
    {34, 2, 5, 0, {{150, 240}, {215, 400}, {545, 670}}},
    {38, 2, 42, 0, {{27300, 4100}, {69400, 6900}, {121000, 11000}}},
    {42, 2, 34, 0, {{12900, 6500}, {32000, 10000}, {83000, 18000}}},
    {46, 2, 30, 0, {{8900, 4900}, {22600, 8200}, {57600, 14000}}},
    {50, 2, 15, 0, {{950, 530}, {1660, 900}, {2400, 1400}}},
    {54, 2, 51, 0, {{47800, 10000}, {100000, 18000}, {146000, 30000}}},
    {58, 2, 28, 0, {{7400, 2700}, {18800, 4600}, {39600, 7700}}},
    {62, 2, 10, 0, {{370, 330}, {1380, 550}, {2000, 980}}},
    {66, 2, 16, 0, {{1150, 1500}, {2900, 2500}, {4200, 4200}}},
    {130, 2, 0, 1, {{0, 350}, {390, 850}, {11300, 1800}}},
    {131, 2, 0, 0, {{60, 350}, {1400, 850}, {23900, 1800}}},
    {132, 2, 0, 1, {{0, 70}, {60, 120}, {570, 250}}},
    {133, 2, 3, 1, {{0, 150}, {270, 300}, {3800, 700}}},
    {134, 2, 16, 1, {{0, 300}, {7800, 750}, {14600, 1400}}},
    {138, 2, 0, 1, {{0, 0}, {60, 0}, {6300, 0}}},
};

void ExpectBuiltIn(const TableCost& table)
{
    // The sizes must match before the walk, or the iterator could run past the end of the table. A
    // failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_EQ(table.GetEntries().size(), std::size(kSheet));
    auto it = table.GetEntries().begin();
    for (const Expected& row : kSheet) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        ASSERT_EQ(it->first, row.code); // iteration runs by ascending code
        const CostEntry& entry = it->second;
        EXPECT_EQ(entry.maxLevel, row.maxLevel);
        EXPECT_EQ(entry.level, 0);
        EXPECT_EQ(entry.openLevel, row.openLevel);
        EXPECT_EQ(entry.bought, row.bought);
        EXPECT_EQ(entry.prices, row.prices);
        ++it;
    }
}

} // namespace

TEST(TableCost, BuiltInEntriesInCodeOrder)
{
    TableCost table;
    ExpectBuiltIn(table);
    EXPECT_EQ(table.GetEntries().begin()->first, 1);
    EXPECT_EQ(table.GetEntries().rbegin()->first, 138);
    EXPECT_EQ(_GetTableCost(), &table);
}

TEST(TableCost, GoodsPricesAndTaskCosts)
{
    TableCost table;
    // The pairs are the sale price, then the store price.
    const std::map<int, std::pair<int, int>> prices = {
        {84, {60, 90}}, {85, {75, 110}}, {86, {100, 150}}, {87, {165, 240}}, {88, {280, 420}},
        {89, {210, 310}}, {92, {270, 400}}, {95, {590, 880}}, {98, {1020, 1500}}, {101, {370, 550}},
        {104, {5500, 8200}}, {107, {1700, 2500}}, {110, {3100, 4600}}, {113, {355, 710}}, {114, {1000, 2000}},
        {115, {4600, 6900}}, {118, {500, 1000}}, {119, {12000, 18000}}, {122, {7300, 11000}},
    };
    // Going through all 256 codes also checks that codes not listed, such as 125 for money, give 0
    // for both prices.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE("goods " + std::to_string(code));
        auto it = prices.find(code);
        EXPECT_EQ(table.GetSalePrice(static_cast<GoodsType>(code)), it == prices.end() ? 0 : it->second.first);
        EXPECT_EQ(table.GetStorePrice(static_cast<GoodsType>(code)), it == prices.end() ? 0 : it->second.second);
    }

    const std::map<int, int> tasks = {
        {84, 5}, {85, 10}, {86, 20}, {87, 40}, {88, 80}, {89, 70}, {90, 110}, {91, 150}, {92, 90}, {93, 140},
        {94, 180}, {95, 190}, {96, 310}, {97, 410}, {98, 340}, {99, 540}, {100, 1020}, {101, 120}, {102, 200},
        {103, 260}, {104, 1800}, {105, 2900}, {106, 3900}, {107, 570}, {108, 920}, {109, 1200}, {110, 1100},
        {111, 1600}, {112, 2100}, {115, 1500}, {116, 2400}, {117, 3200}, {119, 4000}, {120, 6000}, {121, 8000},
        {122, 2400}, {123, 3900}, {124, 5100}, {126, 15}, {127, 26}, {128, 36},
    };
    // The index is the goods code less 84, so this covers codes 83 to 129, one beyond each end of
    // the list. The gaps at 113, 114, 118 and 125 must give 0 as well.
    for (int index = -1; index <= 45; ++index) {
        SCOPED_TRACE("task index " + std::to_string(index));
        auto it = tasks.find(index + 84);
        EXPECT_EQ(table.GetTaskCost(index), it == tasks.end() ? 0 : it->second);
    }
}

TEST(TableCost, LevelFileGoodsNumbers)
{
    const int codes[] = {84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125};
    // Level files number goods from 1, so n = 1 is codes[0], which is 84, and n = 20 is the money
    // code 125. Numbers outside 1 to 20 give 0.
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(GoodsFromLevelFile(n), codes[n - 1]) << n;
    EXPECT_EQ(GoodsFromLevelFile(0), 0);
    EXPECT_EQ(GoodsFromLevelFile(21), 0);
    EXPECT_EQ(GoodsFromLevelFile(-1), 0);
}

TEST(TableCost, LevelValueClampsToTheLastPair)
{
    TableCost table;
    CostEntry well;
    ASSERT_TRUE(table.GetCost(14, well));
    // Code 14 has three pairs, for levels 0 to 2. Level 9 falls back to the last of them, whose
    // value happens to be 0.
    EXPECT_EQ(well.GetLevelValue(0), 200);
    EXPECT_EQ(well.GetLevelValue(1), 500);
    EXPECT_EQ(well.GetLevelValue(2), 0);
    EXPECT_EQ(well.GetLevelValue(9), 0);
    CostEntry shop;
    ASSERT_TRUE(table.GetCost(17, shop));
    EXPECT_EQ(shop.GetLevelValue(9), 0);
    // This entry ends in 850, so it shows that a level too high gives the last value and not
    // simply 0, which the two entries above could not tell apart.
    CostEntry garden;
    ASSERT_TRUE(table.GetCost(5, garden));
    EXPECT_EQ(garden.GetLevelValue(9), 850);
    // With no pairs there is no last one to fall back on, so the value is 0 at any level asked
    // here.
    CostEntry empty; // what a failed GetCost leaves behind
    EXPECT_EQ(empty.GetLevelValue(0), 0);
    EXPECT_EQ(empty.GetLevelValue(9), 0);
}

TEST(TableCost, GetCostCopiesFindCostEditsFillRestores)
{
    gamecore_test::LogCapture log;
    TableCost table;
    CostEntry copy;
    ASSERT_TRUE(table.GetCost(30, copy));
    copy.prices[0].second = 1;
    copy.level = 2;

    CostEntry* juicer = table.FindCost(30);
    ASSERT_NE(juicer, nullptr);
    EXPECT_TRUE(log.Contains("PTR 2"));
    EXPECT_EQ(juicer->prices[0].second, 190); // the copy is its own
    // These writes go through the pointer into the table itself, so the next GetCost sees them.
    juicer->bought = 1;
    juicer->level = 1;

    CostEntry after;
    ASSERT_TRUE(table.GetCost(30, after));
    EXPECT_EQ(after.level, 1);
    EXPECT_EQ(after.bought, 1);

    // Starts with level 2 from the edited copy, so that a failed GetCost that cleared its output
    // would show.
    CostEntry untouched = copy;
    EXPECT_FALSE(table.GetCost(99, untouched));
    EXPECT_EQ(untouched.level, 2);
    EXPECT_EQ(table.FindCost(99), nullptr);

    table.Fill();
    ExpectBuiltIn(table);
}

TEST(TableCost, UpgradeBlockGoldenAndClampedOnRead)
{
    TableCost table;
    table.FindCost(1)->level = 3;
    table.FindCost(1)->bought = 1;
    table.FindCost(138)->level = 2;
    SaveWriter file;
    table.WriteUpgradeBlock(file);
    ASSERT_EQ(file.Data().size(), TableCost::kUpgradeBlockSize);
    // The block has 22 entries of 3 bytes: the level as two bytes, low byte first, then the bought
    // mark. The codes are not stored, so the meaning of a byte rests on the ascending order of the
    // entries.
    ASSERT_EQ(file.Data().size(), 66u);
    // Rope (code 1) comes first, the thief's cage (138) last.
    EXPECT_EQ(Bytes(file.Data().begin(), file.Data().begin() + 6), (Bytes{3, 0, 1, 0, 0, 1}));
    EXPECT_EQ(Bytes(file.Data().end() - 3, file.Data().end()), (Bytes{2, 0, 1}));

    // Read back into a fresh table; levels above maxLevel are capped, bought becomes 0 or 1.
    Bytes damaged = file.Data();
    damaged[0] = 0xFF; // rope level 255
    damaged[1] = 0x00;
    damaged[2] = 7;    // rope bought 7
    damaged[3] = 1;    // garden level 1
    // Without this the levels set above would still be in the table, and the checks could pass
    // without the block being read.
    table.Fill();
    SaveReader reader(damaged);
    ASSERT_TRUE(table.ReadUpgradeBlock(reader));
    // The damaged level 255 comes down to 3, the maxLevel of code 1.
    EXPECT_EQ(table.FindCost(1)->level, 3);
    EXPECT_EQ(table.FindCost(1)->bought, 1);
    EXPECT_EQ(table.FindCost(5)->level, 1);
    EXPECT_EQ(table.FindCost(138)->level, 2);
    EXPECT_EQ(reader.Position(), 66u);

    // A cut block changes nothing.
    table.Fill();
    // One byte short cuts only the last entry. The 21 whole entries before it must not be applied
    // either, or code 1 would end at level 3 and not at 0.
    SaveReader cut(Bytes(file.Data().begin(), file.Data().begin() + 65));
    EXPECT_FALSE(table.ReadUpgradeBlock(cut));
    ExpectBuiltIn(table);
}

TEST(TableCost, LevelStarsAndDefaultTimesFillTwice)
{
    FillLevelStars();
    FillLevelStars();
    // The second call must replace the rows. If it added to them, there would be 134.
    ASSERT_EQ(gLevelStars.size(), 67u);
    ASSERT_EQ(gTimeScoreTable.size(), 67u);
    EXPECT_EQ(gLevelStars[0].normal, 15);
    EXPECT_EQ(gLevelStars[0].silver, 25);
    EXPECT_EQ(gLevelStars[0].gold, 55);
    EXPECT_EQ(gLevelStars[23].normal, 640);
    EXPECT_EQ(gLevelStars[39].gold, 18400);
    EXPECT_EQ(gLevelStars[66].normal, 30000);
    EXPECT_EQ(gLevelStars[66].silver, 71000);
    EXPECT_EQ(gLevelStars[66].gold, 92000);
    EXPECT_EQ(gTimeScoreTable[0].minutes, 0u);
    EXPECT_EQ(gTimeScoreTable[0].seconds, 49u);
    // A time of a full minute or more is split here: the third row is 2 and 0, not 120 seconds.
    EXPECT_EQ(gTimeScoreTable[2].minutes, 2u);
    EXPECT_EQ(gTimeScoreTable[2].seconds, 0u);
    EXPECT_EQ(gTimeScoreTable[66].minutes, 8u);
    EXPECT_EQ(gTimeScoreTable[66].seconds, 36u);
    EXPECT_TRUE(gTimeScoreTable[66].name.empty());
}

// The tables of the other tests are local to them, so the accessor finds one only while such a
// test runs.
TEST(TableCost, AccessorBeforeCreationAsserts)
{
    EXPECT_ASSERT_MESSAGE(_GetTableCost(), "TableCost::mSingleton==NULL");
}
