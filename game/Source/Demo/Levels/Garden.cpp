// "garden": two floors joined by a bought ladder. Upstairs a bed at its top stage with its
// gardener at work, a bed for sale with a gardener to hire, and a water well; downstairs the
// storehouse; 2000 money, goals no demonstration reaches, and the level counted as level 3 so
// a gardener may be dismissed. The map-shop levels of the bed, the gardener and the well are
// raised so every upgrade can be bought.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityWaterwell.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"

namespace {

constexpr int kUpperFloor = 12;
constexpr int kLowerFloor = 19;
constexpr int kWorkedBedColumn = 5;
constexpr int kBedForSaleColumn = 14;
constexpr int kWellColumn = 8;
constexpr int kStorehouseColumn = 10;

void Place(Level& level, Entity& entity, int column, int row)
{
    entity.mCellI = column;
    entity.mCellJ = row;
    entity.mX = Ravelin::Real(column) * gCellWidth + gFieldOriginX;
    entity.mY = Ravelin::Real(row) * gCellHeight + gFieldOriginY;
    level.mEntities->Register(&entity);
    level.AddClickable(&entity);
}

// A bed and its gardener, as the level file would place them.
EntityGarden* AddBed(Level& level, PersManager& people, int column, bool forSale, bool working, std::uint16_t stage)
{
    auto* bed = new EntityGarden();
    bed->mForSale = forSale ? 1 : 0;
    bed->SetCurrentUpgrade(stage);
    Place(level, *bed, column, kUpperFloor);
    Pers* gardener = people.CreatePers(ENTITY_GARDEN);
    gardener->mHome = bed;
    bed->mWorker = gardener;
    gardener->SetActive(working);
    level.AddClickable(gardener);
    return bed;
}

void RaiseMapShopLevel(std::uint8_t code)
{
    if (TableCost* costs = TableCost::getSingletonPtr())
        if (CostEntry* entry = costs->FindCost(code))
            entry->level = entry->maxLevel;
}

} // namespace

void BuildGardenDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloors(level);
    LevelTaskInfo& tasks = *level.mTaskInfo;
    tasks.mLevelNumber = 3;
    tasks.mMoney = 2000;
    tasks.Clear();
    tasks.AddTask(100000, GOODS_MONEY);
    tasks.AddTask(60, GOODS_CARROT);
    tasks.AddTask(60, GOODS_TOMATO);
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->mGoalPending.assign(tasks.mTasks.size(), true);
    // As if the map shop had unlocked every step; the prices
    // are copied as the objects are made, so this comes first.
    RaiseMapShopLevel(ENTITY_GARDEN);
    RaiseMapShopLevel(ENTITY_WATERWELL);
    RaiseMapShopLevel(PERS_GARDENER);

    auto* people = dynamic_cast<PersManager*>(level.Find("PersManager"));
    if (people == nullptr)
        return;
    AddBed(level, *people, kWorkedBedColumn, false, true, 4);
    AddBed(level, *people, kBedForSaleColumn, true, false, 0);
    auto* well = new EntityWaterwell();
    Place(level, *well, kWellColumn, kUpperFloor);
    AddDemoStorehouse(level, kStorehouseColumn, kLowerFloor);
}
