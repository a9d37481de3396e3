#include "Entity/BuyersArrow.h"

#include "Game/LevelTaskInfo.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

#include <algorithm>

BuyersArrow::~BuyersArrow()
{
    if (mSprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
}

void BuyersArrow::Load()
{
    mSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("BuyersArrow.lua", "BuyersArrow");
}

void BuyersArrow::Draw()
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0)
        return;
    const bool mirrored = (mType == ENTITY_BUYERS_ARROW_1 && mX > 512) || (mType == ENTITY_BUYERS_ARROW_2 && mX < 512);
    const LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    const int last = static_cast<int>(mSprite->GetFrameCount()) - 1;
    const int frame = std::clamp(info != nullptr ? static_cast<int>(info->mBackgroundType) : 0, 0, last);
    mSprite->mMirrorH = mirrored ? 1 : 0;
    mSprite->DrawFrame(static_cast<std::uint16_t>(frame), Ravelin::TruncToInt(mX), Ravelin::TruncToInt(mY - kDrawOffsetY));
    mSprite->mMirrorH = 0;
}

bool BuyersArrow::GetAccessPoint(AccessPoint* out, std::uint8_t)
{
    // The entrance could be the cell beside the arrow; buyers have always been placed on the
    // arrow's own cell, and the queue is laid out for that.
    return Entity::GetAccessPoint(out, 0);
}
