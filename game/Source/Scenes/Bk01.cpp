#include "Scenes/Bk01.h"

#include "Game/GameLog.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Scenes/Backgrounds.h"
#include "Util/AniMeshContainer.h"

#include <iterator>

namespace {

// The river bend of bk1.jpg, from the top of the hill down to the bottom edge.
const BackgroundRow kWaterRows[] = {
    { 377, 306, 410, 306 },
    { 500, 449, 577, 447 },
    { 451, 589, 559, 570 },
    { 578, 721, 1007, 721 },
};

// Each sail's corners pulled in (top left, top right, bottom left, bottom right), so the three
// mills stand at slightly different angles to the viewer.
const Ravelin::Real kMillCorners[3][4][2] = {
    { { 5, -5 }, { -10, 5 }, { 5, 5 }, { -10, -5 } },
    { { 10, 10 }, { -10, 15 }, { 10, -10 }, { -10, -15 } },
    { { 15, 10 }, { -15, 15 }, { 15, -10 }, { -15, -15 } },
};

} // namespace

Bk01::~Bk01()
{
    GameLog("Bk01::~Bk01()");
    DeleteBackgroundSprite(mSky);
    DeleteBackgroundSprite(mBirdSprite);
    DeleteBackgroundSprite(mPicture);
    DeleteBackgroundSprite(mWater);
    for (Ravelin::Mesh*& mill : mMills) {
        DeleteBackgroundSprite(mill);
        mill = nullptr;
    }
    DeleteBackgroundBirds(mBirds);
}

void Bk01::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mSky = sprites.CreateAnimatedSpriteFromFile("bk01_sky.lua", "Sky");
    mBirdSprite = sprites.CreateAnimatedSpriteFromFile("bk01_birds.lua", "Bird");
    mPicture = sprites.CreateSprite("bk1.jpg");
    if (mPicture != nullptr)
        mPicture->SetSrcRect(0, 0, 1024, 722);
    mWater = CreateBackgroundWater("bk01_water.lua", "Wat1");
    LoadBackgroundBirds("bk01_birds.lua", mBirds);
    for (int m = 0; m < 3; ++m) {
        Ravelin::Mesh* mill = sprites.CreateMesh("Mill01.png", 64, 64);
        mMills[m] = mill;
        if (mill == nullptr)
            continue;
        // Clamped, so the turning texture never brings in a neighbouring copy of the sails.
        mill->mRenderData.mAddress = Ravelin::ADDRESS_CLAMP;
        for (int k = 0; k < 4; ++k)
            if (Ravelin::Vertex* v = mill->GetVertex(std::uint16_t(k % 2), std::uint16_t(k / 2))) {
                v->x += kMillCorners[m][k][0];
                v->y += kMillCorners[m][k][1];
            }
    }
    SetBackgroundRows(mWater, kWaterRows, std::size(kWaterRows));
}

bool Bk01::Update(Ravelin::Real dt)
{
    UpdateBackgroundBirds(mBirds, mBirdSprite, dt);
    for (Ravelin::Mesh* mill : mMills)
        RotateMeshUV(mill, dt, 0.1f, 0.5f, 0.5f);
    FlowBackgroundWater(mWater, dt, 0.01f);
    if (mSky != nullptr)
        mSky->Update(dt);
    return true;
}

void Bk01::Draw()
{
    if (mWater != nullptr)
        mWater->DrawAll(0, 0);
    if (mSky != nullptr)
        mSky->DrawTrack();
    if (mPicture != nullptr)
        mPicture->Draw(0, 0);
    DrawBackgroundBirds(mBirds, mBirdSprite, 0.5f);
    // C, A, B: the nearest mill last.
    static const int kOrder[3] = { 2, 0, 1 };
    static const int kAt[3][2] = { { 236, 65 }, { 148, 95 }, { 268, 85 } };
    for (int m : kOrder)
        if (mMills[m] != nullptr)
            mMills[m]->DrawAll(kAt[m][0], kAt[m][1]);
}
