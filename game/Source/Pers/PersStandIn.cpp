#include "Pers/PersStandIn.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "File/FileData.h"
#include "File/FileSysManager.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/PersManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"

#include <cmath>

namespace {

constexpr Ravelin::Real kCellsPerSecond = 3;

Ravelin::Vector2 CellFeet(std::int32_t i, std::int32_t j)
{
    return Ravelin::Vector2(Ravelin::Real(i * 64 + 35), Ravelin::Real(j * 24 + 40 - 12));
}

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

} // namespace

PersStandInBuyer::PersStandInBuyer(std::uint16_t id, std::int32_t wanted) : mBuyerId(id)
{
    mWantedCount = wanted;
}

void PersStandInBuyer::Enter()
{
    AccessPoint entrance;
    Entity* arrow = LevelEntity(ENTITY_BUYERS_ARROW_1);
    if (arrow == nullptr || !arrow->GetAccessPoint(&entrance, 1))
        return;
    mInPlay = 1;
    mCarriedGoods = 0;
    mArrival = 0;
    mCalled = 0;
    mCell = IJ(entrance.i, entrance.j);
    mPos = CellFeet(mCell.i, mCell.j);
    mState = State::ToShop;
    AccessPoint counter;
    Entity* shop = LevelEntity(ENTITY_SHOP);
    if (shop != nullptr && shop->GetAccessPoint(&counter, 0))
        WalkTo(counter.i, counter.j);
    GameLog("Buyer %u enters wanting %i", unsigned(mBuyerId), mWantedCount);
}

void PersStandInBuyer::WalkTo(std::int32_t i, std::int32_t j)
{
    mPath.clear();
    mStep = 0;
    mStepTime = 0;
    if (GameField* field = LevelField()) {
        std::vector<IJ> path;
        if (field->FindPath(path, mCell, IJ(i, j)))
            for (const IJ& cell : path)
                mPath.push_back({ cell.i, cell.j });
    }
    if (mPath.empty())
        mPath.push_back({ i, j });
}

void PersStandInBuyer::ClearReservations()
{
    if (EntityShop* shop = LevelShop())
        for (StoreCell& cell : shop->mCells.mCells)
            if (cell.mBuyer == mBuyerId)
                cell.mBuyer = 0;
    mObjBuyCount = 0;
}

bool PersStandInBuyer::Update(Ravelin::Real eltime)
{
    if (Walking()) {
        mStepTime += eltime * kCellsPerSecond * mAnimSpeed;
        while (mStepTime >= 1 && Walking()) {
            mStepTime -= 1;
            mCell = IJ(mPath[mStep].first, mPath[mStep].second);
            ++mStep;
        }
        Ravelin::Vector2 from = CellFeet(mCell.i, mCell.j);
        if (Walking()) {
            const Ravelin::Vector2 to = CellFeet(mPath[mStep].first, mPath[mStep].second);
            from = Ravelin::Vector2(from.x + (to.x - from.x) * mStepTime, from.y + (to.y - from.y) * mStepTime);
        }
        mPos = from;
        if (!Walking()) {
            if (mState == State::ToShop) {
                mState = State::Waiting;
                // Beside the counter until called.
                mPos.x -= 20;
            } else if (mState == State::Leaving) {
                mInPlay = 0;
                mState = State::Outside;
                ClearReservations();
                SetFrameIndexDream(-1);
                mCarriedGoods = 0;
                mAnimSpeed = 1;
                GameLog("Buyer %u leaves", unsigned(mBuyerId));
            }
        }
        return true;
    }
    if (mState == State::Waiting && mCalled && mArrival == 0) {
        EntityShop* shop = LevelShop();
        if (shop != nullptr && !shop->mBusy) {
            mArrival = 1;
            mPos = CellFeet(mCell.i, mCell.j);
            shop->GoTobb(this, std::uint8_t(mBuyerId & 0xFF));
        }
    }
    return true;
}

void PersStandInBuyer::OnCommand(std::int32_t command)
{
    if (command != 1 && command != 2)
        return;
    if (command == 2) {
        SetFrameIndexDream(-1);
        mObjBuyCount = 0;
    }
    mState = State::Leaving;
    mCalled = 0;
    mArrival = 0;
    Entity* exit = LevelEntity(ENTITY_BUYERS_ARROW_2);
    AccessPoint target;
    if (exit != nullptr && exit->GetAccessPoint(&target, 1))
        WalkTo(target.i, target.j);
    else
        WalkTo(mCell.i, mCell.j);
    ClearReservations();
}

void PersStandInBuyer::Draw()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr)
        return;
    if (mFigure == nullptr) {
        mFigure = sprites->CreateSprite("empty");
        if (mFigure == nullptr)
            return;
        mFigure->SetSrcRect(0, 0, 20, 44);
    }
    // A body tinted by the id, so the buyers tell apart.
    const float tint = 0.35f + 0.08f * float(mBuyerId % 8);
    mFigure->SetColour(tint, 0.45f, 1.0f - tint * 0.6f, 1);
    mFigure->Draw(Ravelin::TruncToInt(mPos.x - 10), Ravelin::TruncToInt(mPos.y - 44));
    EntityShop* shop = LevelShop();
    const GoodsType shown = mCarriedGoods != 0 ? mCarriedGoods : GoodsType(GetFrameIndexDream() > 0 ? GetFrameIndexDream() : 0);
    if (shop != nullptr && shop->mCells.mIcons != nullptr && shown != 0)
        shop->mCells.mIcons->DrawFrame(std::uint16_t(GoodsCodeToIndex(shown)), Ravelin::TruncToInt(mPos.x - 12),
            Ravelin::TruncToInt(mPos.y - 74));
}

PersStandInBuyer::~PersStandInBuyer()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mFigure);
}

PersStandInWorker::PersStandInWorker(std::uint8_t buildingType)
{
    const std::uint8_t kind = GetPersKind(buildingType);
    mType = kind == 2 ? PERS_FAIRY : PERS_BOY;
    mLevelCode = buildingType;
    mActive = 0;
    TableCost* table = TableCost::getSingletonPtr();
    if (table == nullptr || !table->GetCost(mType, mCost))
        GameLog("Don't find cost");
    _GetSaveLoadManager()->Register(this);
}

PersStandInWorker::~PersStandInWorker()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr()) {
        sprites->DeleteSprite(mFigure);
        sprites->DeleteSprite(mDream);
    }
    if (SaveLoadManager* saves = SaveLoadManager::getSingletonPtr())
        saves->Unregister(this);
}

void PersStandInWorker::Save(SaveWriter& file)
{
    std::int32_t i = 0, j = 0;
    GetIJ(i, j);
    file.WriteU8(mInPlay);
    file.WriteI32(i);
    file.WriteI32(j);
    file.WriteU8(mCarriedGoods);
    file.WriteI32(GetFrameIndexDream());
    file.WriteU8(mArrival);
    file.WriteU16(mUpgradeLevel);
}

void PersStandInWorker::Load(SaveReader& file)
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
    // It only ever carries its building's raw goods or product.
    bool goodsOk = carried == 0;
    if (const auto* home = dynamic_cast<const EntityBuilding*>(mHome)) {
        goodsOk = goodsOk || carried == BuildingProduct(home->GetType());
        if (const EntityBuilding::Kind* kind = home->GetKind())
            for (GoodsType raw : kind->raw)
                goodsOk = goodsOk || (raw != 0 && carried == raw);
    }
    // A worker never hired has stood nowhere yet: its cell counts only in play.
    const bool placed = GameField::InField(i, j);
    if (active > 1 || firstWalk > 1 || (active != 0 && !placed) || !goodsOk || dream < -1 || dream > 255
        || level > mCost.maxLevel) {
        GameLog("Level save: worker active %u at (%d,%d) carrying %u, dream %d, first walk %u, level %u",
            unsigned(active), int(i), int(j), unsigned(carried), int(dream), unsigned(firstWalk), unsigned(level));
        file.Fail();
        return;
    }
    // Still and not busy: the building's own record, read before this one, says how far its work has come.
    SetActive(active != 0);
    if (mHome != nullptr)
        mHome->mWorkerInside = 0;
    if (placed) {
        SetIJ(i, j);
        mCell = IJ(i, j);
    }
    mCarriedGoods = carried;
    SetFrameIndexDream(dream);
    mArrival = firstWalk;
    mUpgradeLevel = level;
    // Hands empty at the door of a building whose product is under way: it is inside, working.
    if (auto* home = dynamic_cast<EntityBuilding*>(mHome); home != nullptr && active != 0 && carried == 0) {
        const AccessPoint door = home->DoorPoint();
        mIndoors = i == door.i && j == door.j && home->mPendingProducts >= 0 && home->mStartGate > 0 ? 1 : 0;
    }
}

void PersStandInWorker::SetActive(bool on)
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

bool PersStandInWorker::GoTo(const AccessPoint& target, std::int32_t)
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

void PersStandInWorker::Arrive()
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

void PersStandInWorker::AtStorehouse()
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

void PersStandInWorker::OnCommand(std::int32_t command)
{
    if (command != 0 || mHome == nullptr)
        return;
    mHome->mWorkerInside = 1;
    mAction = Action::ComingOut;
    mActionTime = 0;
    mBusy = 1;
}

bool PersStandInWorker::Update(Ravelin::Real eltime)
{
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

void PersStandInWorker::Draw()
{
    Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr();
    if (sprites == nullptr || mIndoors)
        return;
    if (mFigure == nullptr) {
        mFigure = sprites->CreateSprite("empty");
        if (mFigure == nullptr)
            return;
        mFigure->SetSrcRect(0, 0, 22, 46);
    }
    // A boy in brown and green, a fairy in pink; lighter with each upgrade.
    const float lift = 0.1f * float(mUpgradeLevel);
    if (mType == PERS_FAIRY)
        mFigure->SetColour(0.95f, 0.55f + lift, 0.8f, 1);
    else
        mFigure->SetColour(0.55f + lift, 0.4f + lift, 0.2f, 1);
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

void PersStandInWorker::DrawDream()
{
    if (GetFrameIndexDream() < 0)
        return;
    if (!mDreamLoaded) {
        mDreamLoaded = true;
        // The bubbles' file is optional for a level built in code.
        Ravelin::FileData data;
        Ravelin::FileSysManager* files = Ravelin::FileSysManager::getSingletonPtr();
        if (files != nullptr && files->FindFileData(data, "rb", "chardream.lua"))
            mDream = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("chardream.lua", "CharDream");
        else
            GameLog("File not found: %s", "chardream.lua");
    }
    if (mDream == nullptr)
        return;
    const float a = mPos.x / 1024.0f * 1.5707964f + 0.7853982f;
    const Ravelin::Vector2 at(std::cos(a) * 65 - 50 + mPos.x + 32, std::sin(a) * -100 + 25 + mPos.y - 40);
    mDream->DrawFrameAt(at, std::uint16_t(GetFrameIndexDream()));
}
