#include "Pers/PersStandIn.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/PersManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/Truncate.h"
#include "Util/FrameSequences.h"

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
