/*
 * Draws one page of sprites, normally in two passes: the page goes into an off-screen texture,
 * then that texture is drawn as a single sprite into the back buffer. Load has to run before
 * Render, because the sprite pointers are null until then. Update only advances the clock, angle
 * and pointer position; DrawPage derives the motion from them. When there is no render target,
 * Render takes a one-pass path and the placement arithmetic is not used.
 */
#include "Demo/DemoScreen.h"

#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"

#include <cmath>

using namespace Ravelin;

namespace {

constexpr const char* kSpriteFile = "sprites.lua";
constexpr float kTwoPi = 6.28318530718f;

} // namespace

void DemoScreen::Load()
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

    // The home positions are read before the first draw, while the fields still hold their loaded
    // values.
    mAtlasHome = Vector2(mAtlasPart->mX, mAtlasPart->mY);
    mAdditiveHome = Vector2(mAdditive->mX, mAdditive->mY);

    mTarget = TextureManager::getSingleton().CreateRenderTexture("demo_picture");
    mPicture = sprites.CreateSprite("empty");
    // Without a target the picture sprite keeps its "empty" texture, which does no harm because
    // Render then never presents it.
    if (mTarget != nullptr)
        mPicture->SetTexture(mTarget);
}

void DemoScreen::Update(float elapsed, const Vector2& mouse)
{
    mClock += elapsed;
    // The angle grows by 1.5 radians per unit of elapsed and wraps at a full turn, so it stays
    // small however long the page runs.
    mAngle = std::fmod(mAngle + elapsed * 1.5f, kTwoPi);
    mMouse = mouse;
}

// Converts pixel offsets to logical units. For a 1280x720 back buffer with offsets 160 and 0, kx
// is 0.8, so x is 128 and width is 1024 - 2 * 128 = 768, while y stays 0 and height 768.
DemoScreen::Placement DemoScreen::PlacePicture(int backWidth, int backHeight, float offsetX, float offsetY)
{
    Placement p;
    // An empty back buffer gets the default full-size placement, which also avoids dividing by
    // zero below.
    if (backWidth <= 0 || backHeight <= 0)
        return p;
    const float kx = 1024.0f / float(backWidth);
    const float ky = 768.0f / float(backHeight);
    const float ox = float(int(offsetX)) * kx;
    const float oy = float(int(offsetY)) * ky;
    p.x = int(ox);
    p.y = int(oy);
    p.width = int(1024 - 2 * ox);
    p.height = int(768 - 2 * oy);
    return p;
}

// Must run between BeginScene and EndScene. The calls go from back to front: the shade comes after
// the sprites it covers, and the marker comes last.
void DemoScreen::DrawPage()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    mBackdrop->Draw(int(mBackdrop->mX), int(mBackdrop->mY));

    // As drawn, and at twice its size.
    mPlain->Draw(int(mPlain->mX), int(mPlain->mY));
    const Rect& arrow = mStretched->GetSrcRect();
    mStretched->DrawScale(int(mStretched->mX), int(mStretched->mY), int(2 * (arrow.right - arrow.left)),
                          int(2 * (arrow.bottom - arrow.top)));

    // Turning about its middle, breathing a little.
    const float scale = 1.0f + 0.25f * std::sin(mClock * 2.0f);
    mSpinning->DrawEx(mSpinning->mX, mSpinning->mY, scale, scale, mAngle, 0, 0);

    mMirroredH->Draw(int(mMirroredH->mX), int(mMirroredH->mY));
    mMirroredV->Draw(int(mMirroredV->mX), int(mMirroredV->mY));

    // The atlas cells slide under a fixed frame and are cut at its edges.
    const Rect frame(600, 40, 680, 120);
    // Slides up to 30 units sideways and 15 vertically around the stored home, so the offset never
    // accumulates from frame to frame.
    const float slide = 30.0f * std::sin(mClock);
    mAtlasPart->DrawClip(frame, mAtlasHome.x + slide, mAtlasHome.y + slide * 0.5f);
    const std::uint32_t white = 0xFFFFFFFF;
    renderer.AddLine(white, frame.left, frame.top, frame.right, frame.top);
    renderer.AddLine(white, frame.right, frame.top, frame.right, frame.bottom);
    renderer.AddLine(white, frame.right, frame.bottom, frame.left, frame.bottom);
    renderer.AddLine(white, frame.left, frame.bottom, frame.left, frame.top);

    // Additive glow over the meadow, twice, so the overlap brightens.
    mAdditive->DrawScale(int(mAdditiveHome.x), int(mAdditiveHome.y), 128, 128);
    // Shifted by 64 and 32, the second 128-unit square shares a 64 by 96 area with the first.
    mAdditive->DrawScale(int(mAdditiveHome.x) + 64, int(mAdditiveHome.y) + 32, 128, 128);

    mBadge->Draw(int(mBadge->mX), int(mBadge->mY));

    // The left half at 50 %.
    mShade->DrawScale(0, 0, 512, 768);

    // The marker sits centred on the pointer.
    mMarker->DrawEx(mMouse.x, mMouse.y, 1, 1, 0, 0, 0);
}

void DemoScreen::PresentPicture()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    // Worked out anew on each call, so a changed back buffer size or offset takes effect in the
    // next frame.
    const Placement p = PlacePicture(renderer.GetBackBufferWidth(), renderer.GetBackBufferHeight(),
                                     renderer.GetOffsetX(), renderer.GetOffsetY());
    renderer.BeginScene(nullptr);
    mPicture->DrawScale(p.x, p.y, p.width, p.height);
    renderer.EndScene();
}

void DemoScreen::Render()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    if (mTarget == nullptr) {
        // No picture target: draw straight into the back buffer, unscaled.
        renderer.BeginScene(nullptr);
        DrawPage();
        renderer.EndScene();
        return;
    }
    // The target's scene is closed before PresentPicture, which reads the same texture as its
    // source.
    renderer.BeginScene(mTarget);
    DrawPage();
    renderer.EndScene();
    PresentPicture();
}
