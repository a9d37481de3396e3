/*
 * Sets up the level shared by the demos whose names begin with "production" and answers their R
 * key. BuildProductionDemoLevel creates the storehouse and returns it so that StockProductionDemo
 * can fill it. The key handler looks the storehouse up again through the level's entity manager,
 * and takes the goods to deliver from the selected building's kind.
 */
#include "Demo/Levels/ProductionDemo.h"

#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"

#include "App/InputManager.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

#include <cstring>

namespace {

// Bit 0x80 must be set now and clear in the previous state, so holding the key down counts once.
bool Pressed(const Ravelin::InputManager& input, int key)
{
    return (input.mKeys[key] & 0x80) != 0 && (input.mPrevKeys[key] & 0x80) == 0;
}

} // namespace

EntityStorehouse* BuildProductionDemoLevel(Level& level)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloorsAt(level, { kProductionFloors[0], kProductionFloors[1], kProductionFloors[2] }, { 10 });
    level.mTaskInfo->mMoney = 20000;
    // Goals far off, so a demonstration never ends the level.
    level.mTaskInfo->Clear();
    level.mTaskInfo->AddTask(1000000, GOODS_MONEY);
    // Sized after AddTask, so the panel gets one pending flag for each goal in the list.
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->mGoalPending.assign(level.mTaskInfo->mTasks.size(), true);
    // As if the map shop had raised every kind: the buildings and workers copy these records.
    if (TableCost* table = TableCost::getSingletonPtr())
        for (const auto& [code, entry] : table->GetEntries())
            if (CostEntry* cost = table->FindCost(code))
                cost->level = cost->maxLevel;
    EntityStorehouse* store = AddDemoStorehouse(level, kProductionStoreColumn, kProductionFloors[2]);
    store->mCost.level = store->mCost.maxLevel;
    return store;
}

void StockProductionDemo(EntityStorehouse& store, std::initializer_list<GoodsType> goods)
{
    // Stops at the first item refused, so later goods in the list are not tried.
    for (GoodsType code : goods)
        if (!store.mCells.AddItem(code))
            break;
}

void UpdateProductionDemoKeys()
{
    const LevelDemoEntry* demo = CurrentLevelDemo();
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (demo == nullptr || std::strncmp(demo->name, "production", 10) != 0 || input == nullptr || level == nullptr
        || level->mEntities == nullptr || !Pressed(*input, 'R'))
        return;
    auto* building = dynamic_cast<EntityBuilding*>(level->GetSelected());
    auto* store = dynamic_cast<EntityStorehouse*>(level->mEntities->GetEntity(ENTITY_STOREHOUSE));
    if (building == nullptr || store == nullptr || building->GetKind() == nullptr) {
        GameLog("Level demo: R with no building selected");
        return;
    }
    // Zero entries are skipped. Unlike StockProductionDemo, a refused item does not stop the ones
    // after it.
    for (GoodsType raw : building->GetKind()->raw)
        if (raw != 0)
            GameLog("Level demo: R brings %u: %s", unsigned(raw), store->mCells.AddItemAnimated(raw) ? "stored" : "no room");
}
