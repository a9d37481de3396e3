// "buyers": twenty buyers of every kind on two floors. Row 22 holds the exit arrow (column 0), the
// storehouse, the shop and its five queue places; the entrance arrow stands at the far end of row
// 13, joined to row 22 only by a ladder of the second type at column 2. The kinds that climb it
// come down and buy; the big one and the princess (to them it is a rope), the countess and the
// grandmother (no ladders at all) show their refusal bubbles, grumble and go back. The shop's
// cells hold their wishes, money is 5000, and the keys are the shop demo's (G, 1, 2). The hero
// starts selling once the five queue places are full.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityType.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/GameLog.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBuyer.h"

namespace {

constexpr int kUpperFloor = 13;
constexpr int kLowerFloor = 22;
constexpr int kLadderColumn = 2;
constexpr int kShopColumn = 6;

// Every kind at least once; the refusing kinds early, so they meet the ladder soon.
const std::uint8_t kKinds[] = { BUYER_PEASANT, BUYER_COUNTESS, BUYER_SLEEPER, BUYER_PRINCESS, BUYER_PROFESSOR,
    BUYER_GIRL, BUYER_MUSICIAN, BUYER_FATB, BUYER_GRANDMA, BUYER_PRINCE, BUYER_GENERAL, BUYER_SMELLY, BUYER_SMELLY2,
    BUYER_FAT, BUYER_PEASANT, BUYER_GIRL, BUYER_SLEEPER, BUYER_PROFESSOR, BUYER_PEASANT, BUYER_GENERAL };

// The shop's level is cleared by its Init; the first frame raises it, so six buyers may be out.
bool gShopRaised = false;
bool gSleptLogged = false;
bool gMonsterLogged = false;
bool gFullLogged = false;

void Floor(GameField& field, int row)
{
    for (int c = 0; c < GameField::kColumns; ++c)
        field.SetGroundCode(c, row, static_cast<std::uint16_t>(2 + c % 5));
}

} // namespace

void BuildBuyersDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    level.mTaskInfo->mMoney = 5000;
    level.mTaskInfo->Clear();
    level.mTaskInfo->AddTask(100000, GOODS_MONEY);
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->mGoalPending.assign(level.mTaskInfo->mTasks.size(), true);
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    Floor(*field, kUpperFloor);
    Floor(*field, kLowerFloor);
    // The ladder's top on the upper floor, its shaft down to the lower one.
    static const std::uint16_t kShaft[4] = { 103, 87, 119, 147 };
    field->SetGroundCode(kLadderColumn, kUpperFloor, 71);
    for (int r = kUpperFloor + 1; r < kLowerFloor; ++r) {
        field->SetGroundCode(kLadderColumn, r, kShaft[(r - kUpperFloor - 1) % 4]);
        field->SetObjectCode(kLadderColumn, r, FieldCodes::kObjectRope);
    }
    field->SetLadderMapDirty();

    AddDemoStorehouse(level, 4, kLowerFloor);
    EntityShop* shop = AddDemoShop(level, kShopColumn, kLowerFloor, true);
    shop->mCost.level = shop->mCost.maxLevel;
    shop->mLeftBoxCost.level = shop->mLeftBoxCost.maxLevel;
    shop->mRightBoxCost.level = shop->mRightBoxCost.maxLevel;
    // All three rows of both boxes open.
    shop->mLeftBoxLevel = 2;
    shop->mRightBoxLevel = 2;
    gShopRaised = gSleptLogged = gMonsterLogged = gFullLogged = false;
    // The entrance arrow goes up to the far end of the upper floor.
    if (Entity* entrance = level.mEntities->GetEntity(ENTITY_BUYERS_ARROW_1)) {
        entrance->mCellI = GameField::kColumns - 1;
        entrance->mCellJ = kUpperFloor;
        entrance->mX = Ravelin::Real(entrance->mCellI * 64);
        entrance->mY = Ravelin::Real(kUpperFloor * 24 + 40);
    }
    AddDemoQueue(level, { { kShopColumn + 2, kLowerFloor }, { kShopColumn + 3, kLowerFloor },
        { kShopColumn + 4, kLowerFloor }, { kShopColumn + 5, kLowerFloor }, { kShopColumn + 6, kLowerFloor } });
    AddDemoBuyers(level, int(std::size(kKinds)), {}, std::vector<std::uint8_t>(std::begin(kKinds), std::end(kKinds)));
    // Their wishes on the open shelves.
    const GoodsType goods[] = { 84, 84, 85, 85, 86, 86, 84, 85, 86, 84, 84, 113 };
    for (std::size_t n = 0; n < shop->mCells.mCells.size() && n < std::size(goods); ++n)
        shop->mCells.mCells[n].mGoods = goods[n];
}

void UpdateBuyersDemo(EntityShop& shop)
{
    if (!gShopRaised) {
        gShopRaised = true;
        // The hero keeps his first pace, so the queue fills.
        shop.mUpgradeLevel = 4;
    }
    // What the runner's scripts wait on, each once.
    PersManager* people = PersManager::getSingletonPtr();
    if (people == nullptr)
        return;
    int waiting = 0;
    for (const auto& [id, pers] : people->mBuyersPersList) {
        auto* buyer = dynamic_cast<PersRunBuyer*>(pers);
        if (buyer == nullptr || !buyer->mInPlay)
            continue;
        const std::string playing = buyer->Playing();
        if (buyer->mLevelCode == BUYER_SLEEPER && playing == "sleep" && !gSleptLogged) {
            gSleptLogged = true;
            GameLog("Buyers demo: the sleeper sleeps");
        }
        if (buyer->PlaysExtra() && !gMonsterLogged) {
            gMonsterLogged = true;
            GameLog("Buyers demo: the professor calls his monster");
        }
        IJ cell;
        buyer->GetIJ(cell.i, cell.j);
        if (buyer->mQueuePlace >= 0 && buyer->mPath.empty()
            && cell == people->GetQueuePlace(std::uint16_t(buyer->mQueuePlace)))
            ++waiting;
    }
    // The hero starts selling once the queue has filled, so the demonstration shows a full queue.
    if (gFullLogged)
        return;
    shop.mBusy = 1;
    if (waiting >= int(people->mQueue.size()) && waiting > 0) {
        gFullLogged = true;
        shop.mBusy = 0;
        GameLog("Buyers demo: the queue is full");
    }
}
