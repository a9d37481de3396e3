#pragma once
// Levels built in code for the tests that need a field without a level file: floors, ladders, a
// building and the storehouse placed as the level loader places them.
#include <cstdint>
#include <vector>

class EntityBuilding;
class EntityStorehouse;
class Level;

// Two floors (rows 12 and 19) and a ladder between them at column 2.
void AddFloors(Level& level);
// Floors on the given rows, joined by a ladder in each given column between each floor and the next.
void AddFloorsAt(Level& level, const std::vector<int>& rows, const std::vector<int>& ladderColumns);
// A building as a level file's site code places it: code T - 1 a site for sale, T, T + 1 and
// T + 2 bought at level 0, 1 and 2 (T a building type); with its worker created and linked,
// hired or not; both clickable. Side 255 leaves the side to the building.
EntityBuilding* AddBuildingAt(Level& level, int code, int column, int row, std::uint8_t side, bool hired);
// The storehouse, as a clickable on the field.
EntityStorehouse* AddStorehouseAt(Level& level, int column, int row);
