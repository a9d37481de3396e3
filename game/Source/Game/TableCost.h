#pragma once
#include "Game/SaveFile.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// One-byte goods and order codes: 84..88 the crops (and the garden's planting orders), the
// buildings' products with product + 1 and + 2 as their further orders, 113, 114 and 118 goods
// without an order, 125 money, 126..128 the water well's orders.
using GoodsType = std::uint8_t;

constexpr GoodsType GOODS_CARROT = 84;
constexpr GoodsType GOODS_TOMATO = 85;
constexpr GoodsType GOODS_POTATOES = 86;
constexpr GoodsType GOODS_SUNFLOWER = 87;
constexpr GoodsType GOODS_WHEAT = 88;
constexpr GoodsType GOODS_MONEY = 125;

// Level files number their goods 1..20; anything else is 0 (no goods).
GoodsType GoodsFromLevelFile(int number);
// One of the level files' 20 goods.
bool IsGoods(GoodsType goods);
// An order an object's queue may hold: a code of the order prices (84..128).
inline bool IsOrderCode(GoodsType code)
{
    return code >= GOODS_CARROT && code <= GOODS_CARROT + 44;
}

// The price record of one object or character kind.
struct CostEntry {
    std::uint16_t maxLevel = 0;
    std::uint16_t level = 0; // bought in the map shop so far
    // Per upgrade level: (map-shop price, price during a level).
    std::vector<std::pair<std::int32_t, std::int32_t>> prices;
    std::uint16_t openLevel = 0; // reached level from which the map shop offers the kind
    std::uint8_t bought = 0;

    // The in-level price of the pair for `level`, clamped to the last pair; 0 with no pairs.
    std::uint16_t GetLevelValue(std::uint16_t level) const;
    void Clear();
};

class TableCost : public Ravelin::Singleton<TableCost> {
public:
    // Number of built-in entries; the upgrade block holds one record per entry.
    static constexpr std::size_t kEntryCount = 22;
    static constexpr std::size_t kUpgradeBlockSize = kEntryCount * 3;

    TableCost();
    ~TableCost() override;

    // Back to the built-in entries (nothing bought beyond the kinds owned from the start).
    void Fill();
    // Copies the entry; false, leaving `out` as it was, when the code is unknown.
    bool GetCost(std::uint8_t code, CostEntry& out) const;
    // The record itself (null for none), read without a copy.
    const CostEntry* PeekCost(std::uint8_t code) const;
    // The stored entry, for the map shop to change; null when unknown.
    CostEntry* FindCost(std::uint8_t code);

    int GetSalePrice(GoodsType goods) const;
    int GetStorePrice(GoodsType goods) const;
    // index = order code - 84, 0..44; 0 outside.
    int GetTaskCost(int index) const;

    const std::map<std::uint8_t, CostEntry>& GetEntries() const { return mCosts; }

    // The profile's block of bought upgrades: {u16 level, u8 bought} per entry, ascending code.
    void WriteUpgradeBlock(SaveWriter& file) const;
    // Applies the block only when all of it could be read (false otherwise, table unchanged);
    // levels are capped at maxLevel and any non-zero bought byte counts as 1.
    bool ReadUpgradeBlock(SaveReader& file);

private:
    std::map<std::uint8_t, CostEntry> mCosts;
};

TableCost* _GetTableCost();

// The bonuses of a level: normal win, then the extra for silver and for gold.
struct LevelStar {
    std::int32_t normal = 0;
    std::int32_t silver = 0;
    std::int32_t gold = 0;
};

// Row n - 1 for level n.
extern Ravelin::SafeVector<LevelStar> gLevelStars;

// Fills the level bonuses (emptied first) and then the default best times.
void FillLevelStars();
