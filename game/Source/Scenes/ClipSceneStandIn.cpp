/*
 * Shows one still sprite with a single caption, driven by the scene clock. Load creates the sprite
 * and the caption key, Update fades caption and overlay by time, and Draw puts the sprite beneath
 * both. Release may run twice, once by call and once from the destructor.
 */
#include "Scenes/ClipSceneStandIn.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"

#include <string>

namespace {

// One tint per clip, so each clip looks its own.
const Ravelin::Colour kTints[6] = {
    { 1.0f, 0.95f, 0.8f, 1 }, { 0.8f, 0.9f, 1.0f, 1 }, { 0.85f, 1.0f, 0.8f, 1 },
    { 1.0f, 0.8f, 0.85f, 1 }, { 0.9f, 0.85f, 1.0f, 1 }, { 1.0f, 0.9f, 0.6f, 1 },
};

} // namespace

ClipSceneStandIn::ClipSceneStandIn(int clipNumber)
    : mClipNumber(clipNumber)
{
}

ClipSceneStandIn::~ClipSceneStandIn()
{
    ClipSceneStandIn::Release();
}

void ClipSceneStandIn::Load()
{
    mTexts.push_back("CLIP_STANDIN_" + std::to_string(mClipNumber));
    mPicture = Ravelin::SpriteManager::getSingleton().CreateSprite("standin_clip.jpg");
    // Clip 1 takes kTints[0] and clip 6 kTints[5]; any other number leaves the sprite's colour
    // alone.
    if (mPicture != nullptr && mClipNumber >= 1 && mClipNumber <= 6)
        mPicture->SetColour(kTints[mClipNumber - 1]);
    CreateOverlay();
}

void ClipSceneStandIn::Release()
{
    if (mPicture != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mPicture);
    // Forgetting the pointer keeps a second Release from deleting the sprite again.
    mPicture = nullptr;
    ReleaseOverlay();
}

bool ClipSceneStandIn::Update()
{
    const Ravelin::Real step = AdvanceClock();
    if (mTime > kTextIn && mTime < kTextOut)
        TextIn(0, step);
    else if (mTime >= kTextOut)
        TextOut(step);
    if (mTime > kOverlayIn)
        OverlayIn(step);
    return mTime <= kEnd;
}

void ClipSceneStandIn::Draw()
{
    if (mPicture != nullptr)
        mPicture->Draw(0, 0);
    DrawOverlayAndText();
}
