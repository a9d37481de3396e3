/*
 * Loads the pictures and birds of one level background, moves them each frame and paints them in
 * layers. Load fills the sprite, mesh and bird members, Update hands them the frame's step, and
 * Draw lays them out from back to front, leaving out a river, sky or picture that is null. The
 * destructor gives back what Load made.
 */
#include "Scenes/Bk04.h"

#include "Game/GameLog.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/Backgrounds.h"

#include <iterator>

namespace {

// The river of bk4.jpg, winding from the lake at the right round to the left and back up.
const BackgroundRow kRiverRows[] = {
    { 708, 461, 720, 420 },
    { 773, 479, 790, 434 },
    { 825, 487, 871, 452 },
    { 831, 520, 928, 490 },
    { 801, 544, 987, 546 },
    { 770, 562, 915, 668 },
    { 799, 595, 812, 754 },
    { 596, 625, 598, 793 },
    { 428, 619, 380, 756 },
    { 261, 611, 190, 720 },
    { 213, 570, 68, 646 },
    { 216, 563, 31, 585 },
    { 227, 547, 94, 498 },
    { 253, 523, 185, 464 },
    { 305, 515, 289, 432 },
};

} // namespace

Bk04::~Bk04()
{
    GameLog("Bk04::~Bk04()");
    DeleteBackgroundSprite(mSky);
    DeleteBackgroundSprite(mBirdSprite);
    DeleteBackgroundSprite(mPicture);
    DeleteBackgroundSprite(mRiver);
    DeleteBackgroundBirds(mBirds);
}

void Bk04::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mSky = sprites.CreateAnimatedSpriteFromFile("bk04_sky.lua", "Sky");
    mBirdSprite = sprites.CreateAnimatedSpriteFromFile("bk04_birds.lua", "Bird");
    mPicture = sprites.CreateSprite("bk4.jpg");
    if (mPicture != nullptr)
        mPicture->SetSrcRect(0, 0, 1024, 768);
    LoadBackgroundBirds("bk04_birds.lua", mBirds);
    mRiver = CreateBackgroundWater("bk04_water.lua", "river_1");
    SetBackgroundRows(mRiver, kRiverRows, std::size(kRiverRows));
}

bool Bk04::Update(Ravelin::Real dt)
{
    UpdateBackgroundBirds(mBirds, mBirdSprite, dt);
    FlowBackgroundWater(mRiver, dt, 0.01f);
    if (mSky != nullptr)
        mSky->Update(dt);
    return true;
}

void Bk04::Draw()
{
    // The river and the sky go down first because the picture covers them, and the birds fly over
    // all three; another order would hide the birds or lay water over the land.
    if (mRiver != nullptr)
        mRiver->DrawAll(0, 0);
    if (mSky != nullptr)
        mSky->DrawTrack();
    if (mPicture != nullptr)
        mPicture->Draw(0, 0);
    DrawBackgroundBirds(mBirds, mBirdSprite, 1);
}
