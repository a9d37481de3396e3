/*
 * Shows an animated sky and a still picture, both obtained in Load; Update advances the sky alone,
 * and a drawable that could not be created is skipped.
 */
#include "Scenes/Bk02.h"

#include "Game/GameLog.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/Backgrounds.h"

Bk02::~Bk02()
{
    GameLog("Bk02::~Bk02()");
    // Both pointers are still null if Load never ran, which DeleteBackgroundSprite accepts.
    DeleteBackgroundSprite(mSky);
    DeleteBackgroundSprite(mPicture);
}

void Bk02::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mSky = sprites.CreateAnimatedSpriteFromFile("bk02_sky.lua", "Sky");
    mPicture = sprites.CreateSprite("bk2.jpg");
    if (mPicture != nullptr)
        mPicture->SetSrcRect(0, 0, 1024, 678);
}

bool Bk02::Update(Ravelin::Real dt)
{
    if (mSky != nullptr)
        mSky->Update(dt);
    return true;
}

void Bk02::Draw()
{
    if (mSky != nullptr)
        mSky->DrawTrack();
    if (mPicture != nullptr)
        mPicture->Draw(0, 0);
}
