#include "Scenes/LevelBackgroundStandIn.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

LevelBackgroundStandIn::LevelBackgroundStandIn(std::uint8_t type)
{
    // Four background kinds; any other value is the first, as the level files have it.
    const int kind = type <= 3 ? type : 0;
    mImage = "standin_bk" + std::to_string(kind + 1) + ".jpg";
}

LevelBackgroundStandIn::~LevelBackgroundStandIn()
{
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        sprites->DeleteSprite(mSprite);
    mSprite = nullptr;
}

void LevelBackgroundStandIn::Load()
{
    if (mSprite == nullptr)
        mSprite = Ravelin::SpriteManager::getSingleton().CreateSprite(mImage);
}

void LevelBackgroundStandIn::Draw()
{
    // A missing picture was logged by the texture manager; an untextured quad would cover the
    // level in white.
    if (mSprite != nullptr && mSprite->GetTexture() != nullptr)
        mSprite->Draw(0, 0);
}
