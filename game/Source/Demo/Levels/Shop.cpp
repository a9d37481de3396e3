// "shop": two floors, 5000 money, goals no demonstration reaches, the shop on the lower floor with both buyers' arrows, its
// copies of the price records as if the map shop had raised the shop and both boxes and bought
// the right box, eight buyers wanting one to three items, a queue of five places, and cells holding crops and
// 113. G puts the next of 84 .. 88, 113 into the shop as the storehouse window would; Q steps
// the portrait queue on.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"

#include "App/InputManager.h"
#include "Entity/BuyersArrow.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Pers/PersManager.h"
#include "Pers/Pers.h"

#include <cstring>

namespace {

constexpr int kLowerFloor = 19;
constexpr GoodsType kDemoGoods[] = { 84, 85, 86, 87, 88, 113 };

bool Pressed(const Ravelin::InputManager& input, int key)
{
    return (input.mKeys[key] & 0x80) != 0 && (input.mPrevKeys[key] & 0x80) == 0;
}

std::size_t gNextGoods = 0;

} // namespace

void BuildShopDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloors(level);
    level.mTaskInfo->mMoney = 5000;
    // Goals far off, so the sales of a demonstration never end the level.
    level.mTaskInfo->Clear();
    level.mTaskInfo->AddTask(100000, GOODS_MONEY);
    level.mTaskInfo->AddTask(60, 84);
    level.mTaskInfo->AddTask(20, 113);
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->mGoalPending.assign(level.mTaskInfo->mTasks.size(), true);
    gNextGoods = 0;
    EntityShop* shop = AddDemoShop(level, 6, kLowerFloor, true);
    shop->mCost.level = shop->mCost.maxLevel;
    shop->mLeftBoxCost.level = shop->mLeftBoxCost.maxLevel;
    shop->mRightBoxCost.level = shop->mRightBoxCost.maxLevel;
    AddDemoQueue(level, { { 8, kLowerFloor }, { 9, kLowerFloor }, { 10, kLowerFloor }, { 11, kLowerFloor },
        { 12, kLowerFloor } });
    // The first two are the ones the demonstration's sales and theft are timed on.
    AddDemoBuyers(level, 8, { 3, 1, 2, 1, 3, 2, 1, 2 },
        { BUYER_PEASANT, BUYER_PEASANT, BUYER_GIRL, BUYER_PRINCE, BUYER_GENERAL, BUYER_PROFESSOR, BUYER_MUSICIAN,
            BUYER_GRANDMA });
    // Goods waiting in the open rows: the left box's first row and the right box's first row.
    shop->mCells.mCells[0].mGoods = 84;
    shop->mCells.mCells[1].mGoods = 84;
    shop->mCells.mCells[2].mGoods = 84;
    shop->mCells.mCells[3].mGoods = 113;
}

void UpdateShopDemoKeys()
{
    const LevelDemoEntry* demo = CurrentLevelDemo();
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    Level* level = Level::getSingletonPtr();
    if (demo == nullptr || (std::strcmp(demo->name, "shop") != 0 && std::strcmp(demo->name, "buyers") != 0) || input == nullptr || level == nullptr
        || level->mEntities == nullptr)
        return;
    auto* shop = dynamic_cast<EntityShop*>(level->mEntities->GetEntity(ENTITY_SHOP));
    if (shop == nullptr)
        return;
    if (std::strcmp(demo->name, "buyers") == 0)
        UpdateBuyersDemo(*shop);
    if (Pressed(*input, 'G')) {
        const GoodsType goods = kDemoGoods[gNextGoods];
        gNextGoods = (gNextGoods + 1) % (sizeof(kDemoGoods) / sizeof(kDemoGoods[0]));
        GameLog("Level demo: the storehouse sends %u to the shop: %s", unsigned(goods),
            shop->mCells.AddItem(goods) ? "placed" : "no room");
        if (PersManager* people = PersManager::getSingletonPtr())
            people->RecalcBuyersObj();
    }
    if (Pressed(*input, 'Q')) {
        // The step a sent buyer starts.
        GameLog("Level demo: the portrait queue steps on");
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->mPers->mRotating = true;
    }
}
