/*
 * Holds the prices, order costs and level bonuses, together with the upgrades bought so far. The
 * goods, order and bonus figures are constant tables; mCosts is the part that changes, filled from
 * kBuiltInCosts and then altered through FindCost or ReadUpgradeBlock. Price lookups answer 0 for
 * a code they do not know, and entry lookups answer null or false. The upgrade block stores no
 * codes: writer and reader both walk mCosts in key order, so adding or removing a kind changes
 * which entry a stored record belongs to.
 */
#include "Game/TableCost.h"

#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/GoodsTables.h"

#include <algorithm>
#include <array>

Ravelin::SafeVector<LevelStar> gLevelStars;

namespace {

struct GoodsPrice {
    GoodsType goods;
    int sale;
    int store;
};

// Only goods themselves have a row. Codes that are just further orders, such as 90 and 91, have
// none, so both of their prices come out as 0. In every row the sale price is below the store
// price.
constexpr GoodsPrice kGoodsPrices[] = {
    {84, 60, 90}, {85, 75, 110}, {86, 100, 150}, {87, 165, 240}, {88, 280, 420},
    {89, 210, 310}, {92, 270, 400}, {95, 590, 880}, {98, 1020, 1500}, {101, 370, 550},
    {104, 5500, 8200}, {107, 1700, 2500}, {110, 3100, 4600}, {113, 355, 710}, {114, 1000, 2000},
    {115, 4600, 6900}, {118, 500, 1000}, {119, 12000, 18000}, {122, 7300, 11000},
};

// By order code - 84; the goods without an order (113, 114, 118) and money (125) cost nothing.
constexpr std::array<int, 45> kTaskCosts = {
    5, 10, 20, 40, 80,      // 84..88 garden
    70, 110, 150,           // 89..91 Juicer
    90, 140, 180,           // 92..94 TomatoB
    190, 310, 410,          // 95..97 OilB
    340, 540, 1020,         // 98..100 Mill
    120, 200, 260,          // 101..103 Packing
    1800, 2900, 3900,       // 104..106 Bakery
    570, 920, 1200,         // 107..109 FriedPotatoes
    1100, 1600, 2100,       // 110..112 DoughB
    0, 0,                   // 113, 114
    1500, 2400, 3200,       // 115..117 Roaster
    0,                      // 118
    4000, 6000, 8000,       // 119..121 SandwichB
    2400, 3900, 5100,       // 122..124 Confectionery
    0,                      // 125 money
    15, 26, 36,             // 126..128 water well
};

// The position is the level: level 4 is the fourth row, 45, 80, 110. Inserting a row shifts the
// bonuses of all later levels.
constexpr LevelStar kLevelStars[] = {
    {15, 25, 55}, {15, 25, 55}, {35, 65, 95}, {45, 80, 110}, {65, 85, 145}, {70, 110, 140},
    {75, 140, 180}, {80, 180, 240}, {95, 220, 380}, {110, 260, 440}, {150, 300, 400}, {165, 380, 550},
    {215, 440, 630}, {270, 520, 720}, {310, 640, 840}, {450, 700, 1070}, {570, 810, 1010}, {720, 940, 1240},
    {800, 1200, 1700}, {700, 1700, 2300}, {900, 2000, 2800}, {1100, 2400, 3300}, {1200, 3000, 4200},
    {640, 1400, 3100}, {960, 2100, 2550}, {850, 1700, 2220}, {1100, 2500, 3070}, {2200, 5200, 5850},
    {1000, 2500, 3210}, {1600, 3800, 4570}, {1300, 3000, 3830}, {1900, 4500, 5200}, {1600, 3600, 4800},
    {2300, 5400, 7300}, {1900, 4400, 6900}, {2800, 6500, 9700}, {1200, 2600, 7200}, {1900, 4400, 5600},
    {2600, 6100, 8300}, {7600, 15000, 18400}, {3300, 8000, 12500}, {5000, 11000, 12200},
    {1900, 4500, 8500}, {2300, 5200, 12000}, {2500, 6000, 20600}, {2900, 6700, 14200},
    {3500, 8300, 16800}, {4000, 9400, 11700}, {4400, 10000, 16500}, {7000, 12000, 23000},
    {8800, 20000, 28900}, {11000, 26000, 41000}, {12000, 30000, 35000}, {15000, 33000, 41500},
    {25000, 58000, 70000}, {12000, 28000, 44000}, {18000, 42000, 52000}, {15000, 34000, 45000},
    {21000, 51000, 66000}, {18000, 40000, 52000}, {26000, 62000, 80000}, {9000, 21000, 27000},
    {14000, 31000, 40000}, {18000, 42000, 54000}, {23000, 52000, 67000}, {27000, 63000, 81000},
    {30000, 71000, 92000},
};
// A level added without its bonus row, or a row without its level, stops the build here.
static_assert(std::size(kLevelStars) == kLevelCount);

// The result points into the constant table, so it stays valid for the whole run.
const GoodsPrice* FindGoodsPrice(GoodsType goods)
{
    for (const GoodsPrice& price : kGoodsPrices)
        if (price.goods == goods)
            return &price;
    return nullptr;
}

} // namespace

std::uint16_t CostEntry::GetLevelValue(std::uint16_t atLevel) const
{
    if (prices.empty())
        return 0;
    // With three pairs, level 1 reads pair 1 and level 5 reads pair 2, the last. The empty case
    // has to return earlier, because size() - 1 would wrap.
    std::size_t index = std::min<std::size_t>(atLevel, prices.size() - 1);
    return static_cast<std::uint16_t>(prices[index].second);
}

void CostEntry::Clear()
{
    prices.clear();
    openLevel = 0;
    bought = 0;
}

TableCost::TableCost()
{
    Fill();
}

TableCost::~TableCost() = default;

TableCost* _GetTableCost()
{
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr)
        GAME_ERROR("TableCost::mSingleton==NULL");
    return table;
}

void TableCost::Fill()
{
    // This also drops the bought levels and invalidates pointers obtained earlier from PeekCost or
    // FindCost.
    mCosts.clear();
    // Counts rows, not distinct codes. Two rows with one code would collapse into a single map
    // entry, and the upgrade block would come out shorter than kUpgradeBlockSize.
    static_assert(std::size(kBuiltInCosts) == kEntryCount);
    for (const BuiltInCost& builtIn : kBuiltInCosts) {
        CostEntry entry;
        entry.maxLevel = builtIn.maxLevel;
        entry.level = 0;
        // Level 0 has a pair as well, so a kind with maxLevel 3 needs four pairs in its built-in
        // row.
        entry.prices.assign(builtIn.prices, builtIn.prices + builtIn.maxLevel + 1);
        entry.openLevel = builtIn.openLevel;
        entry.bought = builtIn.bought;
        mCosts[builtIn.code] = std::move(entry);
    }
}

bool TableCost::GetCost(std::uint8_t code, CostEntry& out) const
{
    const CostEntry* found = PeekCost(code);
    if (found == nullptr)
        return false;
    out = *found;
    return true;
}

const CostEntry* TableCost::PeekCost(std::uint8_t code) const
{
    auto it = mCosts.find(code);
    return it == mCosts.end() ? nullptr : &it->second;
}

CostEntry* TableCost::FindCost(std::uint8_t code)
{
    auto it = mCosts.find(code);
    if (it == mCosts.end())
        return nullptr;
    GameLog("PTR %i", static_cast<int>(it->second.maxLevel));
    return &it->second;
}

int TableCost::GetSalePrice(GoodsType goods) const
{
    const GoodsPrice* price = FindGoodsPrice(goods);
    return price ? price->sale : 0;
}

int TableCost::GetStorePrice(GoodsType goods) const
{
    const GoodsPrice* price = FindGoodsPrice(goods);
    return price ? price->store : 0;
}

// Order code 95 is index 11 and costs 190. A code below 84 gives a negative index, which is why
// the parameter is signed and both ends are tested.
int TableCost::GetTaskCost(int index) const
{
    if (index < 0 || index >= static_cast<int>(kTaskCosts.size()))
        return 0;
    return kTaskCosts[static_cast<std::size_t>(index)];
}

void TableCost::WriteUpgradeBlock(SaveWriter& file) const
{
    for (const auto& [code, entry] : mCosts) {
        file.WriteU16(entry.level);
        file.WriteU8(entry.bought);
    }
}

// Works in two passes: all records are read into a local list first, and the table is touched only
// once the reader is known not to have failed.
bool TableCost::ReadUpgradeBlock(SaveReader& file)
{
    struct Record {
        std::uint16_t level;
        std::uint8_t bought;
    };
    std::vector<Record> records;
    records.reserve(mCosts.size());
    for (std::size_t i = 0; i < mCosts.size(); ++i) {
        Record record;
        record.level = file.ReadU16();
        record.bought = file.ReadU8();
        records.push_back(record);
    }
    // A cut block would leave zeros for the kinds owned from the start; keep the table instead.
    if (file.Failed())
        return false;
    // The map has not changed since the records were read, so its order pairs record i with the
    // entry it was written from.
    std::size_t i = 0;
    for (auto& [code, entry] : mCosts) {
        const Record& record = records[i++];
        // A stored level of 9 for a kind with maxLevel 3 becomes 3, which keeps the level within
        // the entry's price pairs.
        entry.level = std::min(record.level, entry.maxLevel);
        entry.bought = record.bought != 0 ? 1 : 0;
    }
    return true;
}

void FillLevelStars()
{
    // Emptied and refilled, so calling this again replaces the rows instead of appending a second
    // set.
    gLevelStars.clear();
    gLevelStars.assign(std::begin(kLevelStars), std::end(kLevelStars));
    FillTimeScoreTable();
}
