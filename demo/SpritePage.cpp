/*
 * Loads its sprites by name from one Lua file and draws them in a fixed order, each showing a
 * different way of drawing. Update only advances the time and angle and stores the pointer; Draw
 * derives the movement from them. Load has to come first, since Draw uses the sprites without
 * testing them.
 */
#include "SpritePage.h"

#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

#include <cmath>

using namespace Ravelin;

namespace {

constexpr const char* kSpriteFile = "sprites.lua";
constexpr float kTwoPi = 6.28318530718f;

} // namespace

void SpritePage::Load()
{
    SpriteManager& sprites = SpriteManager::getSingleton();
    mBackdrop = sprites.CreateSpriteFromFile(kSpriteFile, "Backdrop");
    mPlain = sprites.CreateSpriteFromFile(kSpriteFile, "Plain");
    mStretched = sprites.CreateSpriteFromFile(kSpriteFile, "Stretched");
    mSpinning = sprites.CreateSpriteFromFile(kSpriteFile, "Spinning");
    mMirroredH = sprites.CreateSpriteFromFile(kSpriteFile, "MirroredH");
    mMirroredV = sprites.CreateSpriteFromFile(kSpriteFile, "MirroredV");
    mAtlasPart = sprites.CreateSpriteFromFile(kSpriteFile, "AtlasPart");
    mAdditive = sprites.CreateSpriteFromFile(kSpriteFile, "Additive");
    mBadge = sprites.CreateSpriteFromFile(kSpriteFile, "Badge");
    mShade = sprites.CreateSpriteFromFile(kSpriteFile, "Shade");
    mMarker = sprites.CreateSpriteFromFile(kSpriteFile, "Marker");
    // Taken before the first Draw, while the fields still hold the loaded positions.
    mAtlasHome = Vector2(mAtlasPart->mX, mAtlasPart->mY);
    mAdditiveHome = Vector2(mAdditive->mX, mAdditive->mY);
}

void SpritePage::Update(float elapsed, const Vector2& mouse)
{
    mClock += elapsed;
    // At 1.5 radians a second a full turn takes about 4.2 seconds; fmod keeps the angle below one
    // turn, so it does not lose precision by growing.
    mAngle = std::fmod(mAngle + elapsed * 1.5f, kTwoPi);
    mMouse = mouse;
}

void SpritePage::Draw()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    mBackdrop->Draw(TruncToInt(mBackdrop->mX), TruncToInt(mBackdrop->mY));

    // As drawn, and at twice its size.
    mPlain->Draw(TruncToInt(mPlain->mX), TruncToInt(mPlain->mY));
    // Doubles the source rectangle's size, so a 40x30 cell would be drawn 80x60.
    const Rect& arrow = mStretched->GetSrcRect();
    mStretched->DrawScale(TruncToInt(mStretched->mX), TruncToInt(mStretched->mY), TruncToInt(2 * (arrow.right - arrow.left)),
                          TruncToInt(2 * (arrow.bottom - arrow.top)));

    // Turning about its middle, breathing a little.
    const float scale = 1.0f + 0.25f * std::sin(mClock * 2.0f);
    // The sine keeps the scale between 0.75 and 1.25, one breath taking about 3.14 seconds.
    mSpinning->DrawEx(mSpinning->mX, mSpinning->mY, scale, scale, mAngle, 0, 0);

    mMirroredH->Draw(TruncToInt(mMirroredH->mX), TruncToInt(mMirroredH->mY));
    mMirroredV->Draw(TruncToInt(mMirroredV->mX), TruncToInt(mMirroredV->mY));

    // The atlas cells slide under a fixed frame and are cut at its edges.
    const Rect frame(600, 40, 680, 120);
    // Up to 30 units sideways and half that, 15, vertically, both from one sine, so the cells move
    // along a slanted line.
    const float slide = 30.0f * std::sin(mClock);
    mAtlasPart->DrawClip(frame, mAtlasHome.x + slide, mAtlasHome.y + slide * 0.5f);
    const std::uint32_t white = 0xFFFFFFFF;
    renderer.AddLine(white, frame.left, frame.top, frame.right, frame.top);
    renderer.AddLine(white, frame.right, frame.top, frame.right, frame.bottom);
    renderer.AddLine(white, frame.right, frame.bottom, frame.left, frame.bottom);
    renderer.AddLine(white, frame.left, frame.bottom, frame.left, frame.top);

    // Additive glow over the meadow, twice, so the overlap brightens.
    mAdditive->DrawScale(TruncToInt(mAdditiveHome.x), TruncToInt(mAdditiveHome.y), 128, 128);
    // Shifted by 64 and 32, the second 128x128 square shares a 64x96 area with the first.
    mAdditive->DrawScale(TruncToInt(mAdditiveHome.x) + 64, TruncToInt(mAdditiveHome.y) + 32, 128, 128);

    mBadge->Draw(TruncToInt(mBadge->mX), TruncToInt(mBadge->mY));

    // The left half at 50 %.
    mShade->DrawScale(0, 0, 512, 768);

    // The marker sits centred on the pointer.
    mMarker->DrawEx(mMouse.x, mMouse.y, 1, 1, 0, 0, 0);

    // At x 900 the hint lies right of the shade, which ends at 512.
    DrawNextPageHint(Vector2(900, 744));
}
