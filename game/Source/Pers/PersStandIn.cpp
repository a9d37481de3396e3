#include "Pers/PersStandIn.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Ravelin::Real kCellsPerSecond = 3;

Entity* LevelEntity(EntityType type)
{
    if (Level* level = Level::getSingletonPtr())
        if (auto* entities = dynamic_cast<EntityManager*>(level->Find("EntityManager")))
            return entities->GetEntity(type);
    return nullptr;
}

GameField* LevelField()
{
    if (Level* level = Level::getSingletonPtr())
        return dynamic_cast<GameField*>(level->Find("GameField"));
    return nullptr;
}

// The fairies' set first, then her building's, from the building type.
void AddWorkerSets(Pers& worker, std::int32_t kindSet, const char* kindFile)
{
    if (!worker.mAnimatedList.empty())
        return;
    worker.mAnimatedList.push_back(new PersAnimatedManager(kindSet, &worker.mPos, kindFile));
    const char* name = nullptr;
    switch (worker.mLevelCode) {
    case 38: name = "fairy_roaster_list.lua"; break;
    case 42: name = "fairy_confectionery_list.lua"; break;
    case 54: name = "fairy_sandwich_list.lua"; break;
    case 58: name = "fairy_dough_list.lua"; break;
    case 66: name = "fairy_friedpotatoes_list.lua"; break;
    default: break;
    }
    if (name != nullptr)
        worker.mAnimatedList.push_back(new PersAnimatedManager(worker.mLevelCode, &worker.mPos, name));
}

// What a record load or a hiring changes, kept to be put back.
struct WorkerSnapshot {
    explicit WorkerSnapshot(const Pers& p)
        : pos(p.mPos), inPlay(p.mInPlay), active(p.mActive), arrival(p.mArrival), carried(p.mCarriedGoods),
          dream(p.mDreamFrame), level(p.mUpgradeLevel), set(p.mAnimatedIndex)
    {
    }
    void Restore(Pers& p) const
    {
        p.mPos = pos;
        p.mInPlay = inPlay;
        p.mActive = active;
        p.mArrival = arrival;
        p.mCarriedGoods = carried;
        p.mDreamFrame = dream;
        p.mUpgradeLevel = level;
        if (set < p.mAnimatedList.size())
            p.SetPersAnimated(set);
    }
    Ravelin::Vector2 pos;
    std::uint8_t inPlay, active, arrival;
    GoodsType carried;
    std::int32_t dream;
    std::uint16_t level, set;
};

// A worker carries only its building's raw goods or product, stands in the field while in
// play, dreams of a frame or nothing and is not above its last level.
bool WorkerRecordSound(const Pers& worker)
{
    const GoodsType carried = worker.mCarriedGoods;
    bool goodsOk = carried == 0;
    if (const auto* home = dynamic_cast<const EntityBuilding*>(worker.mHome)) {
        goodsOk = goodsOk || carried == BuildingProduct(home->GetType());
        if (const EntityBuilding::Kind* kind = home->GetKind())
            for (GoodsType raw : kind->raw)
                goodsOk = goodsOk || (raw != 0 && carried == raw);
    }
    std::int32_t i = 0, j = 0;
    worker.GetIJ(i, j);
    const bool placed = GameField::InField(i, j);
    if (worker.mInPlay > 1 || worker.mArrival > 1 || (worker.mInPlay != 0 && !placed) || !goodsOk
        || worker.mDreamFrame < -1 || worker.mDreamFrame > 255 || worker.mUpgradeLevel > worker.mCost.maxLevel) {
        GameLog("Level save: worker active %u at (%d,%d) carrying %u, dream %d, first walk %u, level %u",
            unsigned(worker.mInPlay), int(i), int(j), unsigned(carried), int(worker.mDreamFrame),
            unsigned(worker.mArrival), unsigned(worker.mUpgradeLevel));
        return false;
    }
    return true;
}

// Hands empty at the door of a building whose product is under way: inside, working.
bool InsideAtWork(const Pers& worker, const IJ& cell)
{
    auto* home = dynamic_cast<EntityBuilding*>(worker.mHome);
    if (home == nullptr || worker.mInPlay == 0 || worker.mCarriedGoods != 0)
        return false;
    const AccessPoint door = home->DoorPoint();
    return cell.i == door.i && cell.j == door.j && home->mPendingProducts >= 0 && home->mStartGate > 0;
}

} // namespace

PersStandInFairy::PersStandInFairy(std::uint8_t buildingType)
{
    mType = PERS_FAIRY;
    mLevelCode = buildingType;
    mActive = 0;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(mType, mCost))
        GameLog("Don't find cost");
    _GetSaveLoadManager()->Register(this);
}

PersStandInFairy::~PersStandInFairy()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mFigure);
    }
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

void PersStandInFairy::Load()
{
    AddWorkerSets(*this, kSet, "fairy_normal_list.lua");
    Pers::Load();
}

void PersStandInFairy::Save(SaveWriter& file)
{
    Pers::Save(file);
}

void PersStandInFairy::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    const WorkerSnapshot before(*this);
    Pers::Load(file);
    // A damaged record changes nothing.
    if (file.Failed() || !WorkerRecordSound(*this)) {
        file.Fail();
        before.Restore(*this);
        return;
    }
    IJ cell;
    GetIJ(cell.i, cell.j);
    const WorkerSnapshot restored(*this);
    // Still and not busy: the building's own record, read before this one, says how far its work has come.
    SetActive(mInPlay != 0);
    restored.Restore(*this);
    mBusy = 0;
    mCell = cell;
    if (mHome != nullptr)
        mHome->mWorkerInside = 0;
    mIndoors = InsideAtWork(*this, cell) ? 1 : 0;
}

void PersStandInFairy::SetActive(bool on)
{
    Pers::SetActive(on);
    mPath.clear();
    mStep = 0;
    mStepTime = 0;
    mArrivePending = false;
    mAction = Action::None;
    mActionTime = 0;
    mIndoors = 0;
    mBusy = 0;
}

bool PersStandInFairy::GoTo(const AccessPoint& target, std::int32_t)
{
    std::int32_t i = 0, j = 0;
    GetIJ(i, j);
    const IJ from(i, j);
    const IJ to(target.i, target.j);
    std::vector<IJ> path;
    if (!(from == to)) {
        GameField* field = LevelField();
        if (field == nullptr || !field->FindLadderPath(path, from, to) || path.empty())
            return false;
    }
    mTarget = target;
    mPath = path;
    mStep = 0;
    mStepTime = 0;
    mCell = from;
    // Leaving the building for anywhere but its own doorstep.
    if (!(from == to))
        mIndoors = 0;
    // A path may begin with the cell it starts from.
    while (Walking() && mPath[mStep] == from)
        ++mStep;
    // Already there: it arrives in its next update, as after any walk.
    mArrivePending = !Walking();
    return true;
}

void PersStandInFairy::Arrive()
{
    mArrival = 0;
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    std::int32_t i = 0, j = 0;
    GetIJ(i, j);
    AccessPoint door;
    if (home != nullptr)
        home->GetAccessPoint(&door, 0);
    EntityStorehouse* store = dynamic_cast<EntityStorehouse*>(LevelEntity(ENTITY_STOREHOUSE));
    AccessPoint storePoint;
    if (store != nullptr)
        store->GetAccessPoint(&storePoint, 0);
    if (home != nullptr && i == door.i && j == door.j && mCarriedGoods != 0
        && mCarriedGoods != BuildingProduct(home->GetType())) {
        // In through the door: the front of the building covers it for a moment.
        home->mWorkerInside = 1;
        mAction = Action::GoingIn;
        mActionTime = 0;
        mBusy = 1;
        return;
    }
    if (store != nullptr && i == storePoint.i && j == storePoint.j) {
        AtStorehouse();
        return;
    }
    mBusy = 0;
    // A product still in hand (a restored worker's) goes on to the storehouse.
    if (home != nullptr && store != nullptr && mCarriedGoods != 0 && mCarriedGoods == BuildingProduct(home->GetType()))
        GoTo(storePoint, 0);
}

void PersStandInFairy::AtStorehouse()
{
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    EntityStorehouse* store = dynamic_cast<EntityStorehouse*>(LevelEntity(ENTITY_STOREHOUSE));
    if (store == nullptr)
        return;
    if (mCarriedGoods != 0 && home != nullptr && mCarriedGoods == BuildingProduct(home->GetType())) {
        if (!store->mCells.AddItemAnimated(mCarriedGoods)) {
            // Full: it waits here and tries again.
            SetFrameIndexDream(7);
            mBusy = 1;
            mRetry = 0;
            return;
        }
        mCarriedGoods = 0;
        SetFrameIndexDream(-1);
    }
    mBusy = 0;
    if (mCarriedGoods != 0 || home == nullptr || home->mPendingProducts != -1 || home->GetTaskCount() == 0)
        return;
    const EntityBuilding::Kind* kind = home->GetKind();
    if (kind == nullptr)
        return;
    for (GoodsType raw : kind->raw)
        if (raw != 0 && !store->mCells.HasItem(raw))
            return;
    for (GoodsType raw : kind->raw)
        if (raw != 0)
            store->mCells.PickItemAnimatedById(raw);
    home->RemoveTask(0, false);
    mCarriedGoods = kind->raw[0];
}

void PersStandInFairy::OnCommand(std::int32_t command)
{
    if (command != 0 || mHome == nullptr)
        return;
    mHome->mWorkerInside = 1;
    mAction = Action::ComingOut;
    mActionTime = 0;
    mBusy = 1;
}

bool PersStandInFairy::Update(Ravelin::Real eltime)
{
    Pers::Update(eltime);
    auto* home = dynamic_cast<EntityBuilding*>(mHome);
    if (mAction != Action::None) {
        mActionTime += eltime;
        if (mActionTime < kDoorwayTime)
            return true;
        const Action done = mAction;
        mAction = Action::None;
        if (home == nullptr)
            return true;
        home->mWorkerInside = 0;
        if (done == Action::GoingIn) {
            mCarriedGoods = 0;
            mIndoors = 1;
            if (home->mPendingProducts >= 0) {
                home->mWorkLeft = 100;
                home->mStartGate = 0;
                home->mStartGateSpeed = 1;
                home->mDoorSpeed = -8;
            }
            mBusy = 0;
        } else {
            mIndoors = 0;
            mCarriedGoods = BuildingProduct(home->GetType());
            AccessPoint storePoint;
            Entity* store = LevelEntity(ENTITY_STOREHOUSE);
            if (store == nullptr || !store->GetAccessPoint(&storePoint, 0) || !GoTo(storePoint, 0))
                mBusy = 0; // nowhere to carry it: the building sends it on
        }
        return true;
    }
    if (mArrivePending) {
        mArrivePending = false;
        Arrive();
        return true;
    }
    if (Walking()) {
        mStepTime += eltime * kCellsPerSecond;
        while (mStepTime >= 1 && Walking()) {
            mStepTime -= 1;
            mCell = mPath[mStep];
            ++mStep;
        }
        SetIJ(mCell.i, mCell.j);
        if (Walking()) {
            const Ravelin::Vector2 from = mPos;
            SetIJ(mPath[mStep].i, mPath[mStep].j);
            if (mPos.x != from.x)
                PlayAnimation("run", mPos.x > from.x ? 1 : 0);
            const Ravelin::Vector2 to = mPos;
            mPos = Ravelin::Vector2(from.x + (to.x - from.x) * mStepTime, from.y + (to.y - from.y) * mStepTime);
        } else {
            Arrive();
        }
        return true;
    }
    // Waiting at a full storehouse with the product.
    if (mBusy != 0 && GetFrameIndexDream() == 7 && mCarriedGoods != 0) {
        mRetry += eltime;
        if (mRetry >= kDoorwayTime) {
            mRetry = 0;
            AtStorehouse();
        }
    }
    return true;
}

void PersStandInFairy::Draw()
{
    if (mIndoors)
        return;
    if (HasSet()) {
        Pers::Draw();
        if (mHome != nullptr && mHome->mWorkerInside)
            mHome->DrawFront();
        return;
    }
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr)
        return;
    if (mFigure == nullptr) {
        mFigure = sprites->CreateSprite("empty");
        if (mFigure == nullptr)
            return;
        mFigure->SetSrcRect(0, 0, 22, 46);
    }
    // Pink, lighter with each upgrade.
    const float lift = 0.1f * float(mUpgradeLevel);
    mFigure->SetColour(0.95f, 0.55f + lift, 0.8f, 1);
    const int x = Ravelin::TruncToInt(mPos.x + 21);
    const int y = Ravelin::TruncToInt(mPos.y - 34);
    mFigure->Draw(x, y);
    if (mHover != -1 || mPressed != -1) {
        mFigure->SetColour(1, 1, 0.6f, 0.6f);
        mFigure->DrawScale(x - 2, y + 42, 26, 4);
    }
    if (mCarriedGoods != 0)
        if (auto* store = dynamic_cast<EntityStorehouse*>(LevelEntity(ENTITY_STOREHOUSE)))
            if (store->mCells.mIcons != nullptr && GoodsCodeToIndex(mCarriedGoods) >= 0)
                store->mCells.mIcons->DrawFrame(std::uint16_t(GoodsCodeToIndex(mCarriedGoods)), x - 1, y - 26);
    if (mHome != nullptr && mHome->mWorkerInside)
        mHome->DrawFront();
}
