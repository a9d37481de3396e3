// "production1": three floors joined by ladders at columns 10 and 0, 20000 money, the storehouse
// on the lower floor holding a carrot (it takes three goods at its first level), and six kinds of
// production building, the map shop having raised each to its highest level: a mill site for
// sale (the site the production check buys), a mirrored juicer at level 0, a roaster (a fairy's)
// at level 1, a tomato press at level 2, a mirrored bakery at level 0 and an oil press at level
// 2, each with its worker hired but the mill's. R brings the selected building's raw goods into the storehouse, as the
// gardens and the storehouse window would.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Demo/Levels/ProductionDemo.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityStorehouse.h"

void BuildProduction1Demo(Level& level, std::uint16_t)
{
    EntityStorehouse* store = BuildProductionDemoLevel(level);
    AddDemoBuilding(level, ENTITY_MILL - 1, kProductionSiteColumn, kProductionFloors[2], 0, false);
    AddDemoBuilding(level, ENTITY_JUICER, 14, kProductionFloors[2], Entity::kSideUndecided, true);
    AddDemoBuilding(level, ENTITY_ROASTER + 1, 4, kProductionFloors[1], 0, true);
    AddDemoBuilding(level, ENTITY_TOMATOB + 2, 9, kProductionFloors[1], 0, true);
    AddDemoBuilding(level, ENTITY_BAKERY, 14, kProductionFloors[1], 1, true);
    AddDemoBuilding(level, ENTITY_OILB + 2, 4, kProductionFloors[0], 0, true);
    StockProductionDemo(*store, { 84 });
}
