#include "Pers/PersRunGardener.h"

#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterwell.h"
#include "Entity/Plant.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>

using Ravelin::Real;

namespace {

constexpr GoodsType kWaterFirst = 126;
constexpr GoodsType kWaterLast = 128;

GameField* LevelField()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
}

EntityStorehouse* LevelStorehouse()
{
    Level* level = Level::getSingletonPtr();
    auto* entities = level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
    return entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(ENTITY_STOREHOUSE)) : nullptr;
}

Ravelin::Vector2 CellPosition(const IJ& cell)
{
    return Ravelin::Vector2(Real(cell.i) * gCellWidth + gFieldOriginX, Real(cell.j) * gCellHeight + gFieldOriginY);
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
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mFigure);
        sprites->DeleteSprite(mBubble);
        sprites->DeleteSprite(mPlain);
    }
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

EntityGarden* PersRunGardener::Bed() const
{
    return dynamic_cast<EntityGarden*>(mHome);
}

void PersRunGardener::Stop()
{
    mPath.clear();
    mStep = 0;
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
    Pers::SetActive(on);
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
    return Walking() || mWork != Work::None || mBusy != 0;
}

bool PersRunGardener::GoTo(const AccessPoint& target, std::int32_t mode)
{
    GameField* field = LevelField();
    IJ from;
    GetIJ(from.i, from.j);
    std::vector<IJ> path;
    if (field == nullptr || (from.i == target.i && from.j == target.j)
        || !field->FindLadderPath(path, from, IJ(target.i, target.j)) || path.empty())
        return false;
    mTarget = target;
    mSowing = mode == 1 ? 1 : 0;
    mPath = std::move(path);
    // The path starts on the cell it stands on.
    mStep = mPath.front().i == from.i && mPath.front().j == from.j ? 1 : 0;
    mWork = Work::None;
    // Walking from wherever between cells it stood.
    mPos = CellPosition(from);
    return true;
}

bool PersRunGardener::Update(Real eltime)
{
    if (Walking()) {
        Real left = mWalkSpeed * kPixelsPerSpeed * eltime;
        while (left > 0 && Walking()) {
            const Ravelin::Vector2 to = CellPosition(mPath[mStep]);
            const Real dx = to.x - mPos.x;
            const Real dy = to.y - mPos.y;
            const Real d = std::sqrt(dx * dx + dy * dy);
            if (d <= left) {
                mPos = to;
                left -= d;
                ++mStep;
            } else {
                mPos = Ravelin::Vector2(mPos.x + dx * left / d, mPos.y + dy * left / d);
                left = 0;
            }
        }
        if (!Walking()) {
            mPath.clear();
            mStep = 0;
            Arrive();
        }
        return true;
    }
    if (mWork != Work::None) {
        mWorkTime -= eltime;
        if (mWorkTime <= 0)
            FinishWork();
    }
    return true;
}

void PersRunGardener::Arrive()
{
    auto work = [this](Work kind, Real time) {
        mWork = kind;
        mWorkTime = time;
    };
    if (mArrival != 0) {
        mArrival = 0;
        work(Work::Free, kShortWork);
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
        mWork = Work::Free;
        mWorkTime = kShortWork;
        return;
    }
    if (mCarriedGoods != 0) {
        mBusy = 0;
        return;
    }
    std::uint8_t units = 0;
    if (mSowing == 0 && bed.GetRipePlant(units) != 0) {
        mWork = Work::Harvest;
        mWorkTime = kShortWork;
        return;
    }
    if (bed.GetTaskCount() != 0)
        for (Plant* plant : bed.mPlants)
            if (plant->mType == 0) {
                plant->SetType(bed.GetTask(0));
                bed.RemoveTask(0, false);
                mWork = Work::Sow;
                mWorkTime = kSowWork;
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
    mWork = Work::DrawWater;
    mWorkTime = kDrawWater;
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

bool PersRunGardener::OnHover(const Ravelin::Vector2& point)
{
    mRect = Ravelin::Rect(mPos.x + 16, mPos.y - 41, mPos.x + 48, mPos.y + 14);
    if (point.x < mRect.left || point.x > mRect.right || point.y < mRect.top || point.y > mRect.bottom)
        return false;
    mHover = 1;
    return true;
}

void PersRunGardener::LoadFigure()
{
    if (mFigureLoaded)
        return;
    mFigureLoaded = true;
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr)
        return;
    mFigure = sprites->CreateAnimatedSpriteFromFile("gardener.lua", "Gardener");
    mBubble = sprites->CreateAnimatedSpriteFromFile("gardener.lua", "GardenerBubble");
    mPlain = sprites->CreateSprite("empty");
    if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
        mFont = fonts->GetFont("font01.fnt");
}

std::uint16_t PersRunGardener::FigureFrame() const
{
    // Standing, two walking steps, bending to work, carrying, waiting.
    if (Walking())
        return mCarriedGoods != 0 ? 4 : static_cast<std::uint16_t>(1 + (Ravelin::TruncToInt(mPos.x + mPos.y) / 16) % 2);
    if (mWork != Work::None && mWork != Work::Free)
        return 3;
    if (mCarriedGoods != 0)
        return 4;
    return GetFrameIndexDream() >= 0 ? 5 : 0;
}

void PersRunGardener::Draw()
{
    LoadFigure();
    // The feet stand in the middle of the cell.
    const int x = Ravelin::TruncToInt(mPos.x) + 32;
    const int feet = Ravelin::TruncToInt(mPos.y) + 14;
    const bool lit = mHover == 1 || mPressed == 1;
    if (mFigure != nullptr && mFigure->GetFrameCount() > 0) {
        const std::uint16_t frame = static_cast<std::uint16_t>(std::min<std::size_t>(FigureFrame(), mFigure->GetFrameCount() - 1));
        mFigure->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        mFigure->DrawFrame(frame, x - 16, feet - 55);
        if (lit) {
            mFigure->mRenderData.mBlend = Ravelin::BLEND_ADD;
            mFigure->DrawFrame(frame, x - 16, feet - 55);
            mFigure->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        }
    }
    if (mCarriedGoods == 0)
        return;
    if (IsWater(mCarriedGoods)) {
        if (mPlain != nullptr) {
            const int size = 6 + 3 * (mCarriedGoods - kWaterFirst);
            mPlain->SetColour(0.25f, 0.5f, 0.95f, 1);
            mPlain->DrawScale(x + 6, feet - 24 - size, size, size);
        }
        return;
    }
    EntityStorehouse* store = LevelStorehouse();
    if (store != nullptr && store->mCells.mIcons != nullptr)
        store->mCells.mIcons->DrawFrame(static_cast<std::uint16_t>(GoodsCodeToIndex(mCarriedGoods)), x - 12, feet - 80);
}

void PersRunGardener::DrawDream()
{
    const std::int32_t dream = GetFrameIndexDream();
    if (dream < 0)
        return;
    LoadFigure();
    const int x = Ravelin::TruncToInt(mPos.x) + 36;
    const int y = Ravelin::TruncToInt(mPos.y) - 80;
    if (mBubble != nullptr && mBubble->GetFrameCount() > 0)
        mBubble->DrawFrame(0, x, y);
    if (mFont != nullptr)
        mFont->DrawText(Ravelin::Rect(Real(x), Real(y + 2), Real(x + 40), Real(y + 26)), Digits(dream), 1, 1,
            Ravelin::ALIGN_HCENTER | Ravelin::ALIGN_VCENTER, Ravelin::Colour(0.15f, 0.1f, 0.05f, 1), 0.8f, 1);
}

void PersRunGardener::Save(SaveWriter& file)
{
    IJ cell;
    GetIJ(cell.i, cell.j);
    file.WriteU8(mInPlay);
    file.WriteI32(cell.i);
    file.WriteI32(cell.j);
    file.WriteU8(mCarriedGoods);
    file.WriteI32(GetFrameIndexDream());
    file.WriteU8(mArrival);
    file.WriteU16(mUpgradeLevel);
}

void PersRunGardener::Load(SaveReader& file)
{
    const std::uint8_t active = file.ReadU8();
    const std::int32_t i = file.ReadI32();
    const std::int32_t j = file.ReadI32();
    const GoodsType carried = file.ReadU8();
    const std::int32_t dream = file.ReadI32();
    const std::uint8_t firstWalk = file.ReadU8();
    const std::uint16_t level = file.ReadU16();
    if (file.Failed())
        return;
    const bool goodsOk = carried == 0 || (carried >= GOODS_CARROT && carried <= GOODS_WHEAT) || IsWater(carried);
    if (active > 1 || firstWalk > 1 || !GameField::InField(i, j) || !goodsOk || dream < -1 || dream > 255
        || level > mCost.maxLevel) {
        GameLog("Level save: gardener active %u at (%d,%d) carrying %u, dream %d, first walk %u, level %u",
            unsigned(active), int(i), int(j), unsigned(carried), int(dream), unsigned(firstWalk), unsigned(level));
        file.Fail();
        return;
    }
    Stop();
    mInPlay = active;
    mActive = active;
    SetIJ(i, j);
    mCarriedGoods = carried;
    SetFrameIndexDream(dream);
    mArrival = firstWalk;
    mUpgradeLevel = level;
    mWalkSpeed = kWalkSpeeds[std::min<std::uint16_t>(level, 2)];
}
