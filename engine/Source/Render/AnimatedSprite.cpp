/*
 * Runs a sprite's changes over time and draws single frames of it. Update moves the texture
 * scroll, the frame clock and one keyed track forward, leaving the results in the vertices, the
 * source rectangle and the track's current key. The frame draws choose a rectangle from mFrames
 * and pass the work to the base sprite, while the track draws use the current key, so Update has
 * to run for a track to move.
 */
#include "Render/AnimatedSprite.h"

#include "Render/SpriteManager.h"

namespace Ravelin {

AnimatedSprite::AnimatedSprite(const std::string& image) : Sprite(image) {}

AnimatedSprite* SpriteManager::CreateAnimatedSprite(const std::string& imageName)
{
    return Adopt(new AnimatedSprite(imageName));
}

AnimatedSprite::~AnimatedSprite() = default;

void AnimatedSprite::SetFramesGrid(std::uint16_t columns, std::uint16_t rows, std::uint16_t count, const Rect& area)
{
    const Rect copy = area; // the area may be this sprite's own rectangle
    mFrames = BuildFrameGrid(columns, rows, count, copy);
    mFramesCols = columns;
    mFramesRows = rows;
}

// An index past the end gives a default Rect here, whereas the draw methods fall back to the last
// frame through ClampedFrame.
Rect AnimatedSprite::GetFrame(std::uint16_t index) const
{
    if (index >= mFrames.size())
        return Rect();
    return mFrames[index];
}

void AnimatedSprite::Update(float dt)
{
    if (mMoveU != 0 || mMoveV != 0) {
        for (std::uint32_t i = 0; i < mRenderData.mVertexCount; ++i) {
            // The scroll is a rate per unit of dt: with mMoveU at 0.5 and dt at 0.1, u grows by
            // 0.05 on each vertex.
            mRenderData.mVertexData[i].u += mMoveU * dt;
            mRenderData.mVertexData[i].v += mMoveV * dt;
        }
    }
    if (!mFrames.empty()) {
        mCurrentFrame = AdvanceFrameClock(mFramePos, dt, mSpeed, mFrames.size(), mLoop != 0);
        SetSrcRect(mFrames[mCurrentFrame]);
    }
    // The three tracks share mTrackTime and mTrackRate, so only the first one that has keys may
    // advance. DrawTrack and DrawTrackAt test in the same order; a change to one must be made in
    // all three.
    if (!mDrawExKeys.empty())
        AdvanceTrack(mDrawExKeys, mDrawEx, mTrackTime, mTrackRate, dt, DrawExEnd(mTrackType));
    else if (!mDrawScaleKeys.empty())
        AdvanceTrack(mDrawScaleKeys, mDrawScale, mTrackTime, mTrackRate, dt, DrawScaleEnd());
    else if (!mDrawClipKeys.empty())
        AdvanceTrack(mDrawClipKeys, mDrawClip, mTrackTime, mTrackRate, dt, DrawClipEnd(mTrackType));
}

// In all three key layouts the first two values are the position. DrawTrackAt takes its position
// from the caller and the rest from the current key, so passing the key's own position draws the
// track where its data puts it.
void AnimatedSprite::DrawTrack()
{
    if (!mDrawExKeys.empty())
        DrawTrackAt(Vector2(mDrawEx[0], mDrawEx[1]));
    else if (!mDrawScaleKeys.empty())
        DrawTrackAt(Vector2(mDrawScale[0], mDrawScale[1]));
    else if (!mDrawClipKeys.empty())
        DrawTrackAt(Vector2(mDrawClip[0], mDrawClip[1]));
}

void AnimatedSprite::DrawTrackAt(const Vector2& p)
{
    if (!mDrawExKeys.empty()) {
        const DrawExKey& k = mDrawEx;
        DrawEx(p.x, p.y, k[2], k[3], k[4], k[5], k[6]);
    } else if (!mDrawScaleKeys.empty()) {
        const DrawScaleKey& k = mDrawScale;
        // DrawScale is given whole numbers, so the float key values go through ClampToInt first.
        DrawScale(ClampToInt(p.x), ClampToInt(p.y), ClampToInt(k[2]), ClampToInt(k[3]));
    } else if (!mDrawClipKeys.empty()) {
        const DrawClipKey& k = mDrawClip;
        DrawClip(Rect(k[2], k[3], k[4], k[5]), p.x, p.y);
    }
}

// mFrames must not be empty, because back() on an empty vector is undefined; callers return early
// in that case. With 4 frames, index 9 gives frame 3.
const Rect& AnimatedSprite::ClampedFrame(std::uint16_t frame) const
{
    return frame < mFrames.size() ? mFrames[frame] : mFrames.back();
}

void AnimatedSprite::DrawFrame(std::uint16_t frame, int x, int y)
{
    if (mFrames.empty())
        return;
    // The source rectangle stays on this frame after the draw, but mCurrentFrame is untouched, so
    // the next Update puts the clock's frame back.
    SetSrcRect(ClampedFrame(frame));
    Draw(x, y);
}

void AnimatedSprite::PlaceFrame(std::uint16_t frame, int x, int y)
{
    if (mFrames.empty())
        return;
    SetSrcRect(ClampedFrame(frame));
    Place(x, y);
}

void AnimatedSprite::DrawFrameAt(const Vector2& position, std::uint16_t frame)
{
    DrawFrame(frame, ClampToInt(position.x), ClampToInt(position.y));
}

void AnimatedSprite::DrawFrameTexture(const Vector2& position, std::uint16_t frame, Texture* texture)
{
    if (mFrames.empty())
        return;
    // The other texture is only borrowed for this one draw; without putting the sprite's own back,
    // later draws would use the borrowed one.
    Texture* own = mRenderData.mTexture;
    mRenderData.mTexture = texture;
    DrawFrameAt(position, frame);
    mRenderData.mTexture = own;
}

void AnimatedSprite::DrawFrameEx(std::uint16_t frame, float x, float y, float scaleX, float scaleY, float angle,
    float centreX, float centreY)
{
    if (mFrames.empty())
        return;
    SetSrcRect(ClampedFrame(frame));
    DrawEx(x, y, scaleX, scaleY, angle, centreX, centreY);
}

void AnimatedSprite::DrawFrameClip(std::uint16_t frame, float x, float y, const Rect& clip)
{
    if (mFrames.empty())
        return;
    // The frame's rectangle goes to ClipAndDrawSprite as an argument, so this method does not call
    // SetSrcRect itself as the other frame draws do.
    const Rect source = ClampedFrame(frame);
    ClipAndDrawSprite(source, clip, this, x, y);
}

// The texture, the draw tracks with their clock, and the grid's column and row counts are not
// copied; they stay as this sprite has them.
void AnimatedSprite::CopyFrom(const AnimatedSprite& other)
{
    if (&other == this)
        return;
    mRenderData.mBlend = other.mRenderData.mBlend;
    mRenderData.mFilter = other.mRenderData.mFilter;
    mX = other.mX;
    mY = other.mY;
    // Mirrors first, so the texture coordinates set below already follow them.
    mMirrorH = other.mMirrorH;
    mMirrorV = other.mMirrorV;
    SetSrcRect(other.mSrcRect);
    mColour = other.mColour;
    mFrames = other.mFrames;
    mMoveU = other.mMoveU;
    mMoveV = other.mMoveV;
    mCurrentFrame = other.mCurrentFrame;
    mFramePos = other.mFramePos;
    mSpeed = other.mSpeed;
    mLoop = other.mLoop;
}

} // namespace Ravelin
