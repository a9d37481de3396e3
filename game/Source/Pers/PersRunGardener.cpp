#include "Pers/PersRunGardener.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterwell.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/PersAnimatedManager.h"

#include <algorithm>

using Ravelin::Real;

namespace {

constexpr GoodsType kWaterFirst = 126;
constexpr GoodsType kWaterLast = 128;

GameField* LevelField()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
}

bool IsWater(GoodsType goods)
{
    return goods >= kWaterFirst && goods <= kWaterLast;
}

} // namespace

PersRunGardener::PersRunGardener()
{
    mType = PERS_GARDENER;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(PERS_GARDENER, mCost))
        GameLog("Don't find cost");
    mWalkSpeed = kWalkSpeeds[0];
    _GetSaveLoadManager()->Register(this);
}

PersRunGardener::~PersRunGardener()
{
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

void PersRunGardener::Load()
{
    if (mAnimatedList.empty())
        mAnimatedList.push_back(new PersAnimatedManager(kSet, &mPos, "gardenerlist.lua"));
    PersRun::Load();
}

void PersRunGardener::Reset()
{
    PlayAnimation("stand", kKeepDirection);
}

EntityGarden* PersRunGardener::Bed() const
{
    return dynamic_cast<EntityGarden*>(mHome);
}

void PersRunGardener::Stop()
{
    mPath.clear();
    mWork = Work::None;
    mWorkTime = 0;
    mBusy = 0;
    mSowing = 0;
    mWell = nullptr;
    mWater = 0;
}

void PersRunGardener::SetActive(bool on)
{
    if (mInPlay != 0 && !on)
        GameLog("PersRunGardener: out of play");
    PersRun::SetActive(on);
    Stop();
    mWalkSpeed = kWalkSpeeds[0];
}

bool PersRunGardener::ShowUpgradeEffect()
{
    const bool raised = Pers::ShowUpgradeEffect();
    mWalkSpeed = kWalkSpeeds[std::min<std::uint16_t>(mUpgradeLevel, 2)];
    return raised;
}

bool PersRunGardener::IsBusy() const
{
    return PersRun::IsBusy() || mWork != Work::None;
}

bool PersRunGardener::GoTo(const AccessPoint& target, std::int32_t mode)
{
    IJ from;
    GetIJ(from.i, from.j);
    if (from.i == target.i && from.j == target.j)
        return false;
    if (!PersRun::GoTo(target, mode))
        return false;
    mSowing = mode == 1 ? 1 : 0;
    mWork = Work::None;
    return true;
}

bool PersRunGardener::Update(Real eltime)
{
    PersRun::Update(eltime);
    if (!Walking() && mWork != Work::None) {
        mWorkTime -= eltime;
        if (mWorkTime <= 0)
            FinishWork();
    }
    return true;
}

void PersRunGardener::EndPathAnimation(std::int32_t, std::int32_t)
{
    PlayAnimation("stand", kKeepDirection);
    Arrive();
}

void PersRunGardener::StartWork(Work kind, Real time)
{
    mWork = kind;
    mWorkTime = time;
    PlayAnimation("stand", kKeepDirection);
}

void PersRunGardener::Arrive()
{
    if (mArrival != 0) {
        mArrival = 0;
        StartWork(Work::Free, kShortWork);
        return;
    }
    Entity* entity = mTarget.entity;
    if (entity != nullptr && entity == mHome && Bed() != nullptr) {
        ArriveAtBed(*Bed());
    } else if (auto* store = dynamic_cast<EntityStorehouse*>(entity)) {
        if (mCarriedGoods != 0 && !IsWater(mCarriedGoods)) {
            if (store->mCells.AddItemAnimated(mCarriedGoods)) {
                GameLog("PersRunGardener: %u into the storehouse", unsigned(mCarriedGoods));
                mCarriedGoods = 0;
            } else {
                SetFrameIndexDream(7);
            }
        }
        mBusy = 0;
    } else if (auto* well = dynamic_cast<EntityWaterwell*>(entity)) {
        ArriveAtWell(*well);
    } else {
        mBusy = 0;
    }
}

void PersRunGardener::ArriveAtBed(EntityGarden& bed)
{
    if (IsWater(mCarriedGoods)) {
        bed.WaterPlant(static_cast<std::uint8_t>(mCarriedGoods - 125));
        IJ cell;
        GetIJ(cell.i, cell.j);
        if (GameField* field = LevelField())
            field->AddWaterGround(cell.i, cell.j);
        mCarriedGoods = 0;
        StartWork(Work::Free, kShortWork);
        return;
    }
    if (mCarriedGoods != 0) {
        mBusy = 0;
        return;
    }
    std::uint8_t units = 0;
    if (mSowing == 0 && bed.GetRipePlant(units) != 0) {
        StartWork(Work::Harvest, kShortWork);
        return;
    }
    if (bed.GetTaskCount() != 0)
        for (Plant* plant : bed.mPlants)
            if (plant->mType == 0) {
                plant->SetType(bed.GetTask(0));
                bed.RemoveTask(0, false);
                StartWork(Work::Sow, kSowWork);
                return;
            }
    mBusy = 0;
}

void PersRunGardener::ArriveAtWell(EntityWaterwell& well)
{
    if (well.GetTaskCount() == 0) {
        AccessPoint pt;
        IJ cell;
        GetIJ(cell.i, cell.j);
        if (!EntityGarden::FindNearestWaterwell(cell.i, cell.j, pt) || pt.entity == nullptr) {
            if (EntityGarden* bed = Bed())
                bed->GetAccessPoint(&pt, 0);
        }
        mBusy = 0;
        GoTo(pt, 0);
        return;
    }
    mWater = well.GetTask(0);
    well.TakeWater();
    mWell = &well;
    StartWork(Work::DrawWater, kDrawWater);
}

void PersRunGardener::FinishWork()
{
    const Work done = mWork;
    mWork = Work::None;
    mWorkTime = 0;
    EntityGarden* bed = Bed();
    switch (done) {
    case Work::Harvest:
        if (bed != nullptr) {
            std::uint8_t units = 0;
            const GoodsType crop = bed->GetRipePlant(units);
            bed->HarvestPlant();
            mCarriedGoods = crop;
        }
        break;
    case Work::Sow:
        if (bed != nullptr)
            bed->TakePlantToPick();
        break;
    case Work::DrawWater: {
        mCarriedGoods = mWater;
        mWater = 0;
        if (mWell != nullptr) {
            mWell->mTaking = 0;
            mWell->mAnimPos = 0;
            mWell = nullptr;
        }
        AccessPoint pt;
        if (bed != nullptr && bed->GetAccessPoint(&pt, 2) && GoTo(pt, 0))
            return; // still on the bed's errand
        mBusy = 0;
        if (bed != nullptr) {
            bed->GetAccessPoint(&pt, 0);
            GoTo(pt, 0);
        }
        return;
    }
    default:
        break;
    }
    mBusy = 0;
}

void PersRunGardener::Save(SaveWriter& file)
{
    PersRun::Save(file);
}

void PersRunGardener::Load(SaveReader& file)
{
    if (!HasSet())
        return;
    // What the walker's load applies, put back when the gardener's own checks refuse it.
    const Ravelin::Vector2 pos = mPos;
    const std::uint8_t oldInPlay = mInPlay, oldActive = mActive, oldArrival = mArrival;
    const GoodsType oldCarried = mCarriedGoods;
    const std::int32_t oldDream = mDreamFrame;
    const std::uint16_t oldLevel = mUpgradeLevel;
    PersRun::Load(file);
    const GoodsType carried = mCarriedGoods;
    const bool goodsOk = carried == 0 || (carried >= GOODS_CARROT && carried <= GOODS_WHEAT) || IsWater(carried);
    IJ cell;
    GetIJ(cell.i, cell.j);
    if (file.Failed() || mInPlay > 1 || mArrival > 1 || !goodsOk || mDreamFrame < -1 || mDreamFrame > 255
        || mUpgradeLevel > mCost.maxLevel || (mInPlay != 0 && !GameField::InField(cell.i, cell.j))) {
        if (!file.Failed())
            GameLog("Level save: gardener active %u at (%d,%d) carrying %u, dream %d, first walk %u, level %u",
                unsigned(mInPlay), int(cell.i), int(cell.j), unsigned(carried), int(mDreamFrame), unsigned(mArrival),
                unsigned(mUpgradeLevel));
        file.Fail();
        mPos = pos;
        mInPlay = oldInPlay;
        mActive = oldActive;
        mArrival = oldArrival;
        mCarriedGoods = oldCarried;
        mDreamFrame = oldDream;
        mUpgradeLevel = oldLevel;
        return;
    }
    const std::uint8_t inPlay = mInPlay;
    const std::uint8_t arrival = mArrival;
    const std::int32_t dream = mDreamFrame;
    Stop();
    mInPlay = inPlay;
    mActive = inPlay;
    mCarriedGoods = carried;
    mArrival = arrival;
    mDreamFrame = dream;
    mWalkSpeed = kWalkSpeeds[std::min<std::uint16_t>(mUpgradeLevel, 2)];
    PlayAnimation("stand", kKeepDirection);
}
