#pragma once
// What the two production demos share: their floors, ladders, money, goals, prices and
// storehouse, and the R key.
#include "Game/TableCost.h"

#include <initializer_list>

class EntityStorehouse;
class Level;

// Top, middle and lower floor.
constexpr int kProductionFloors[3] = { 6, 13, 20 };
// Both demos put their site for sale here, on the lower floor.
constexpr int kProductionSiteColumn = 4;
constexpr int kProductionStoreColumn = 6;

// The level, its floors and ladders, 20000 money, goals no demonstration reaches, every price
// record raised to its highest level as the map shop would, and the storehouse.
EntityStorehouse* BuildProductionDemoLevel(Level& level);
// Puts the goods into the storehouse at once, as far as they fit.
void StockProductionDemo(EntityStorehouse& store, std::initializer_list<GoodsType> goods);
