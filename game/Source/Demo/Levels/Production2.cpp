// "production2": the floors, ladders, money and storehouse of "production1" with the other five
// kinds: a fried-potato kitchen site for sale (a fairy's) on the same cell as production1's mill
// site, a mirrored packing house at level 1 (a boy's), a sandwich bar at level 0, a dough kitchen
// at level 2 and a mirrored confectionery at level 0 without its worker; and, on the cell of
// production1's oil press, a mill at level 1 with its boy, so that the two demos hire all six
// boys between them. The storehouse holds potatoes for the packing house; R brings the selected
// building's raw goods.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Demo/Levels/ProductionDemo.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityStorehouse.h"

void BuildProduction2Demo(Level& level, std::uint16_t)
{
    EntityStorehouse* store = BuildProductionDemoLevel(level);
    AddDemoBuilding(level, ENTITY_FRIEDPOTATOES - 1, kProductionSiteColumn, kProductionFloors[2], 0, false);
    AddDemoBuilding(level, ENTITY_PACKING + 1, 14, kProductionFloors[2], Entity::kSideUndecided, true);
    AddDemoBuilding(level, ENTITY_SANDWICHB, 4, kProductionFloors[1], 0, true);
    AddDemoBuilding(level, ENTITY_DOUGHB + 2, 9, kProductionFloors[1], 0, true);
    AddDemoBuilding(level, ENTITY_CONFECTIONERY, 14, kProductionFloors[1], 1, false);
    AddDemoBuilding(level, ENTITY_MILL + 1, 4, kProductionFloors[0], 0, true);
    StockProductionDemo(*store, { 86 });
}
