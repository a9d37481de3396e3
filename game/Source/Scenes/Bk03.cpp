#include "Scenes/Bk03.h"

#include "Game/GameLog.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/Backgrounds.h"
#include "Util/AniMeshContainer.h"

#include <iterator>

namespace {

// The river of bk3.jpg: down from the hills, round the wheel house and out at the bottom.
const BackgroundRow kRiverRows[] = {
    { 325, 291, 358, 291 },
    { 331, 391, 376, 393 },
    { 331, 391, 341, 409 },
    { 225, 395, 178, 417 },
    { 220, 429, 178, 417 },
    { 183, 450, 468, 414 },
    { 180, 462, 516, 462 },
    { 178, 616, 519, 618 },
};

// The pond: a band across the whole picture.
const BackgroundRow kPondRows[] = {
    { 0, 520, 1023, 520 },
    { 0, 710, 1023, 710 },
};

} // namespace

Bk03::~Bk03()
{
    GameLog("Bk03::~Bk03()");
    DeleteBackgroundSprite(mSky);
    DeleteBackgroundSprite(mBirdSprite);
    DeleteBackgroundSprite(mPicture);
    DeleteBackgroundSprite(mWheel);
    DeleteBackgroundSprite(mRiver);
    DeleteBackgroundSprite(mPond);
    DeleteBackgroundBirds(mBirds);
    // Each animal has a sprite of its own that it does not delete; a level after level in the
    // valley would leave them all behind.
    for (AnimatedObject* animal : mAnimals)
        if (animal != nullptr) {
            DeleteBackgroundSprite(animal->mSprite);
            animal->mSprite = nullptr;
        }
    DeleteAnimatedObjects(mAnimals);
}

void Bk03::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mSky = sprites.CreateAnimatedSpriteFromFile("bk03_sky.lua", "Sky");
    mBirdSprite = sprites.CreateAnimatedSpriteFromFile("bk03_birds.lua", "Bird");
    mPicture = sprites.CreateSprite("bk3.jpg");
    if (mPicture != nullptr)
        mPicture->SetSrcRect(0, 0, 1024, 710);
    mWheel = sprites.CreateMesh("bk03_whell.png", 128, 128);
    // Clamped, so the turning texture never brings in a neighbouring copy of the wheel.
    if (mWheel != nullptr)
        mWheel->mRenderData.mAddress = Ravelin::ADDRESS_CLAMP;
    LoadBackgroundBirds("bk03_birds.lua", mBirds);
    mRiver = CreateBackgroundWater("bk03_water.lua", "river_1");
    SetBackgroundRows(mRiver, kRiverRows, std::size(kRiverRows));
    mPond = CreateBackgroundWater("bk03_water.lua", "pond");
    SetBackgroundRows(mPond, kPondRows, std::size(kPondRows));
    LoadAnimatedObjects("bk03_animal.lua", "AllObjects", mAnimals);
}

bool Bk03::Update(Ravelin::Real dt)
{
    UpdateBackgroundBirds(mBirds, mBirdSprite, dt);
    // The water pushes the wheel the other way round from the mills' sails.
    RotateMeshUV(mWheel, dt, -0.125f, 0.5f, 0.5f);
    FlowBackgroundWater(mRiver, dt, 0.01f);
    FlowBackgroundWater(mPond, dt, 0.005f);
    if (mSky != nullptr)
        mSky->Update(dt);
    for (AnimatedObject* animal : mAnimals)
        if (animal != nullptr)
            animal->Update(dt);
    return true;
}

void Bk03::Draw()
{
    if (mRiver != nullptr)
        mRiver->DrawAll(0, 0);
    if (mPond != nullptr)
        mPond->DrawAll(0, 0);
    if (mSky != nullptr)
        mSky->DrawTrack();
    if (mPicture != nullptr)
        mPicture->Draw(0, 0);
    if (mWheel != nullptr) {
        mWheel->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
        mWheel->SetColour(1, 1, 1, 0.75f);
        mWheel->DrawAll(248, 302);
    }
    DrawBackgroundBirds(mBirds, mBirdSprite, 1);
    for (AnimatedObject* animal : mAnimals)
        if (animal != nullptr)
            animal->Draw();
}
