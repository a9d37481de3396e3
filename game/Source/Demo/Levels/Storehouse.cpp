// "storehouse": two floors, 10000 money and a storehouse on the lower floor in the right half of
// the field (so its flag is on its left), whose copy of its price record has every level
// unlocked. Keys 1 to 5 bring a crop (84 .. 88) into it as a gardener would, P takes the first
// goods out as a worker would.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"

#include "App/InputManager.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"

#include <cstring>

namespace {

bool Pressed(const Ravelin::InputManager& input, int key)
{
    return (input.mKeys[key] & 0x80) != 0 && (input.mPrevKeys[key] & 0x80) == 0;
}

} // namespace

void BuildStorehouseDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloors(level);
    level.mTaskInfo->mMoney = 10000;
    EntityStorehouse* store = AddDemoStorehouse(level, 10, 19);
    store->mCost.level = store->mCost.maxLevel; // as if every level were bought in the map shop
}

void UpdateStorehouseDemoKeys()
{
    const LevelDemoEntry* demo = CurrentLevelDemo();
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (demo == nullptr || std::strcmp(demo->name, "storehouse") != 0 || input == nullptr || level == nullptr
        || level->mEntities == nullptr)
        return;
    auto* store = dynamic_cast<EntityStorehouse*>(level->mEntities->GetEntity(ENTITY_STOREHOUSE));
    if (store == nullptr)
        return;
    for (int k = 0; k < 5; ++k) {
        if (Pressed(*input, '1' + k)) {
            const GoodsType crop = GoodsType(GOODS_CARROT + k);
            GameLog("Level demo: a gardener brings %u: %s", unsigned(crop),
                store->mCells.AddItemAnimated(crop) ? "stored" : "no room");
        }
    }
    if (Pressed(*input, 'P')) {
        const auto held = store->mCells.CountItems();
        if (!held.empty())
            GameLog("Level demo: a worker takes %u: %s", unsigned(held.begin()->first),
                store->mCells.PickItemAnimatedById(held.begin()->first) ? "taken" : "refused");
    }
}
