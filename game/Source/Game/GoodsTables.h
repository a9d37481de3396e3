#pragma once
// The game's built-in goods and price data without the price table object: what the level file
// numbers mean and each kind's built-in price record. Level files and the level tool read these
// without a TableCost.
#include "Game/TableCost.h"

#include <cstdint>
#include <utility>

// One kind's price record as TableCost::Fill enters it.
struct BuiltInCost {
    std::uint8_t code;
    std::uint16_t maxLevel;
    std::uint16_t openLevel;
    std::uint8_t bought;
    std::pair<std::int32_t, std::int32_t> prices[5]; // maxLevel + 1 of them
};

inline constexpr BuiltInCost kBuiltInCosts[] = {
    {132, 2, 0, 1, {{0, 70}, {60, 120}, {570, 250}}},                                  // gardener
    {133, 2, 3, 1, {{0, 150}, {270, 300}, {3800, 700}}},                               // boy
    {134, 2, 16, 1, {{0, 300}, {7800, 750}, {14600, 1400}}},                           // fairy
    {5, 4, 0, 1, {{0, 120}, {125, 230}, {315, 300}, {790, 500}, {5100, 850}}},         // garden
    {14, 2, 0, 1, {{0, 200}, {180, 500}, {1000, 0}}},                                  // water well
    {1, 3, 2, 0, {{80, 120}, {260, 300}, {655, 450}, {3500, 700}}},                    // rope
    {10, 3, 0, 1, {{0, 400}, {130, 800}, {16000, 2000}, {19800, 0}}},                  // storehouse
    {17, 4, 0, 1, {{0, 500}, {160, 1000}, {4500, 2000}, {12000, 4000}, {41500, 0}}},   // shop
    {131, 2, 0, 0, {{60, 350}, {1400, 850}, {23900, 1800}}},                           // shop box
    {130, 2, 0, 1, {{0, 350}, {390, 850}, {11300, 1800}}},                             // shop box
    {26, 2, 27, 0, {{6150, 910}, {10700, 1500}, {15600, 2500}}},                       // Mill
    {30, 2, 3, 0, {{100, 190}, {180, 310}, {450, 520}}},                               // Juicer
    {34, 2, 5, 0, {{150, 240}, {215, 400}, {545, 670}}},                               // TomatoB
    {38, 2, 42, 0, {{27300, 4100}, {69400, 6900}, {121000, 11000}}},                   // Roaster
    {42, 2, 34, 0, {{12900, 6500}, {32000, 10000}, {83000, 18000}}},                   // Confectionery
    {46, 2, 30, 0, {{8900, 4900}, {22600, 8200}, {57600, 14000}}},                     // Bakery
    {50, 2, 15, 0, {{950, 530}, {1660, 900}, {2400, 1400}}},                           // OilB
    {54, 2, 51, 0, {{47800, 10000}, {100000, 18000}, {146000, 30000}}},                // SandwichB
    {58, 2, 28, 0, {{7400, 2700}, {18800, 4600}, {39600, 7700}}},                      // DoughB
    {62, 2, 10, 0, {{370, 330}, {1380, 550}, {2000, 980}}},                            // Packing
    {66, 2, 16, 0, {{1150, 1500}, {2900, 2500}, {4200, 4200}}},                        // FriedPotatoes
    {138, 2, 0, 1, {{0, 0}, {60, 0}, {6300, 0}}},                                      // thief's cage
};

// The built-in record of a code; null when the table has none.
const BuiltInCost* FindBuiltInCost(std::uint8_t code);
