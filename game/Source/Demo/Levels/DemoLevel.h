#pragma once
// The level demos' level, built in code: a row of level facts (number, background, cup times,
// money, goals) becomes the level's children, draw list and goals as a level file would make
// them; floors, a ladder and the demo objects are placed on top.
#include "Game/PathFinder.h"
#include "Game/TableCost.h"

#include <cstdint>
#include <vector>

class EntityBuilding;
class EntityShop;
class EntityStorehouse;
class GameField;
class Level;

struct DemoGoal {
    std::int32_t count = 0;
    GoodsType code = 0;
};

struct DemoLevelRow {
    std::uint16_t number = 1;
    std::uint8_t background = 0;
    std::uint8_t goldMinutes = 0;
    std::uint8_t goldSeconds = 0;
    std::uint8_t silverMinutes = 0;
    std::uint8_t silverSeconds = 0;
    std::int32_t money = 0;
    std::vector<DemoGoal> goals;
};

// The rows of the demos' levels; null for a number without one.
const DemoLevelRow* FindDemoLevelRow(std::uint16_t number);

// The children in the level file's order and its twelve-entry draw list, the ground picture,
// the goals and money, the HUD's goal flags, and the thieves' bag list as first clickable.
void BuildDemoLevel(Level& level, const DemoLevelRow& row);
// Two floors and a ladder between them.
void AddDemoFloors(Level& level);
// Floors on the given rows, joined by a ladder in each given column between each floor and the next.
void AddDemoFloorsAt(Level& level, const std::vector<int>& rows, const std::vector<int>& ladderColumns);
// A building as a level file's site code places it: code T - 1 a site for sale, T, T + 1 and
// T + 2 bought at level 0, 1 and 2 (T a building type); with its worker created and linked,
// hired or not; both clickable. Side 255 leaves the side to the building.
EntityBuilding* AddDemoBuilding(Level& level, int code, int column, int row, std::uint8_t side, bool hired);
// The storehouse, as a clickable on the field.
EntityStorehouse* AddDemoStorehouse(Level& level, int column, int row);
// The shop on the floor's cells column .. column + 1 with the buyers' entrance arrow at the
// right edge and their exit at the left edge of the same row; the right box bought or not.
EntityShop* AddDemoShop(Level& level, int column, int row, bool rightBoxBought);
// Buyers of the given kinds in turn (peasants when none), made as the level loader makes them,
// each entered in the HUD's portrait queue; the demonstration's own wants in turn when given,
// else each kind's.
void AddDemoBuyers(Level& level, int count, const std::vector<int>& wanted, const std::vector<std::uint8_t>& kinds = {});
// The buyers' queue places at the shop, front first.
void AddDemoQueue(Level& level, const std::vector<IJ>& places);

GameField* FindField(Level& level);
