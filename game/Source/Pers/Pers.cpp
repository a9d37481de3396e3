#include "Pers/Pers.h"

#include "App/InputManager.h"
#include "Entity/Entity.h"
#include "GUI/InputLocks.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Util/GameSound.h"

void Pers::ChangeGui()
{
    if (mHome != nullptr)
        mHome->ChangeGui();
}

void Pers::OnGuiEvent()
{
    if (mHome != nullptr)
        mHome->OnGuiEvent();
}

bool Pers::OnHover(const Ravelin::Vector2& point)
{
    mRect = Ravelin::Rect(mPos.x - 32, mPos.y - 64, mPos.x + 32, mPos.y + 32);
    if (point.x < mRect.left || point.x > mRect.right || point.y < mRect.top || point.y > mRect.bottom)
        return false;
    mHover = 1;
    return true;
}

bool Pers::OnClick()
{
    if (!Ravelin::InputManager::getSingleton().LeftClicked() || gInputLockClick != 0 || gInputLockAll != 0
        || mHover == -1)
        return false;
    ChangeGui();
    mPressed = 1;
    if (mHome != nullptr) {
        mHome->mHover = 1;
        mHome->mTab = 3;
        mHome->OnClick();
        if (Level* level = Level::getSingletonPtr()) {
            Clickable* home = mHome;
            bool listed = false;
            for (Clickable* object : level->GetClickables())
                listed = listed || object == home;
            level->SetSelected(listed ? home : nullptr);
        }
    }
    return true;
}

void Pers::SetActive(bool on)
{
    mActive = on ? 1 : 0;
    mArrival = on ? 1 : 0;
    mInPlay = on ? 1 : 0;
    mCarriedGoods = 0;
    SetFrameIndexDream(-1);
    if (on)
        mUpgradeLevel = 0;
}

bool Pers::ShowUpgradeEffect()
{
    ++mUpgradeLevel;
    if (mUpgradeLevel > mCost.level) {
        mUpgradeLevel = mCost.level;
        return false;
    }
    PlayGameSound("upgrade");
    return true;
}

void Pers::SetIJ(std::int32_t i, std::int32_t j)
{
    mPos = Ravelin::Vector2(float(i) * gCellWidth + gFieldOriginX, float(j) * gCellHeight + gFieldOriginY);
}

void Pers::GetIJ(std::int32_t& i, std::int32_t& j) const
{
    i = static_cast<std::int32_t>((mPos.x - gFieldOriginX) / gCellWidth);
    j = static_cast<std::int32_t>((mPos.y - gFieldOriginY) / gCellHeight);
}

bool Pers::GoTo(const AccessPoint& target, std::int32_t)
{
    mTarget = target;
    return true;
}

std::uint16_t Pers::GetNextUpgradeCost() const
{
    if (mCost.prices.empty())
        return 0;
    std::size_t index = std::size_t(mUpgradeLevel) + 1;
    if (index >= mCost.prices.size())
        index = mCost.prices.size() - 1;
    return static_cast<std::uint16_t>(mCost.prices[index].second);
}
