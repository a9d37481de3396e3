// "entities": two floors joined by a ladder, 10000 money, two workshops (a mill whose copy of
// its price record has two levels unlocked, and a juicer with none), both buyers' arrows, a
// thief start shelf, and markers standing for a buyer (135) and the thieves' bags (137).
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/DemoObjects.h"
#include "Demo/Levels/LevelDemo.h"
#include "Entity/BuyersArrow.h"
#include "Entity/DemoWorkshop.h"
#include "Entity/EntityManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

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

    auto* mill = Put(level, new DemoWorkshop(ENTITY_MILL), 4, kUpperFloor);
    mill->mCost.level = 2; // as if both levels were bought in the map shop
    level.AddClickable(mill);
    auto* juicer = Put(level, new DemoWorkshop(ENTITY_JUICER), 9, kUpperFloor);
    level.AddClickable(juicer);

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
