/*
 * Finds goods by their level file number and built-in costs by code in fixed tables, answering 0
 * or null when there is no match.
 */
#include "Game/GoodsTables.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<GoodsType, 20> kLevelFileGoods = {
    84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122, 125};

} // namespace

GoodsType GoodsFromLevelFile(int number)
{
    if (number < 1 || number > static_cast<int>(kLevelFileGoods.size()))
        return 0;
    // Numbers count from 1: 1 gives 84, 7 gives 92 and 20 gives 125.
    return kLevelFileGoods[static_cast<std::size_t>(number - 1)];
}

bool IsGoods(GoodsType goods)
{
    return goods != 0 && std::find(kLevelFileGoods.begin(), kLevelFileGoods.end(), goods) != kLevelFileGoods.end();
}

const BuiltInCost* FindBuiltInCost(std::uint8_t code)
{
    for (const BuiltInCost& cost : kBuiltInCosts)
        if (cost.code == code)
            return &cost;
    return nullptr;
}
