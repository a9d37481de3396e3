// "entities": two floors joined by a ladder, 10000 money, two production buildings with their
// workers hired (a mill, which the map shop has raised by two levels, and a juicer it has not
// raised), both buyers' arrows, a thief start shelf, and markers standing for a buyer (135) and
// the thieves' bags (137). Without a storehouse the workers leave the orders queued.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/DemoObjects.h"
#include "Demo/Levels/LevelDemo.h"
#include "Entity/BuyersArrow.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"

namespace {

constexpr int kUpperFloor = 12;
constexpr int kLowerFloor = 19;

template <class T>
T* Put(Level& level, T* entity, int column, int row)
{
    entity->mCellI = column;
    entity->mCellJ = row;
    entity->mX = Ravelin::Real(column * 64);
    entity->mY = Ravelin::Real(row * 24 + 40);
    level.mEntities->Register(entity);
    return entity;
}

} // namespace

void BuildEntitiesDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloors(level);
    level.mTaskInfo->mMoney = 10000;

    // The thief's start comes first, as the level file's thieves do.
    Put(level, new ThiefStartShelf(), 15, kUpperFloor);

    // The buildings copy their price records from the table at Init, as the map shop left them.
    if (TableCost* table = TableCost::getSingletonPtr()) {
        if (CostEntry* mill = table->FindCost(ENTITY_MILL))
            mill->level = 2;
        if (CostEntry* juicer = table->FindCost(ENTITY_JUICER))
            juicer->level = 0;
    }
    AddDemoBuilding(level, ENTITY_MILL, 5, kUpperFloor, 0, true);
    AddDemoBuilding(level, ENTITY_JUICER, 13, kUpperFloor, Entity::kSideUndecided, true);

    auto* entrance = new BuyersArrow();
    entrance->mType = ENTITY_BUYERS_ARROW_1;
    Put(level, entrance, 14, kLowerFloor);
    auto* exit = new BuyersArrow();
    exit->mType = ENTITY_BUYERS_ARROW_2;
    Put(level, exit, 1, kLowerFloor);

    for (auto [type, column] : { std::pair<std::uint8_t, int>{ 135, 6 }, { 137, 9 } }) {
        const Ravelin::Real x = Ravelin::Real(column * 64);
        const Ravelin::Real y = Ravelin::Real(kLowerFloor * 24 + 40);
        auto* marker = new DemoObject(type, "demo_marker.png", Ravelin::Rect(x, y - 24, x + 48, y + 24));
        Put(level, marker, column, kLowerFloor);
        level.AddClickable(marker);
    }
}
