#include "Gui/GuiSlider.h"

#include "Gui/GuiGeometry.h"
#include "Gui/GuiRead.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

#include <cmath>

namespace Ravelin {

namespace {

// NaN counts as 0: it would pass both tests below and poison the knob's position.
float Clamp01(float v)
{
    if (std::isnan(v) || v < 0)
        return 0;
    if (v > 1)
        return 1;
    return v;
}

} // namespace

GuiSlider::GuiSlider(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiSlider::GuiSlider)");
        return;
    }
    std::string image;
    if (ReadString(table, "Image", image))
        mSprite = SpriteManager::getSingleton().CreateSprite(image);
    ReadGuiPos(table, "Pos", mLocalPos);
    if (ReadGuiRect(table, "Track", mTrack))
        mHitRect = Rect(0, 0, mTrack.right - mTrack.left, mTrack.bottom - mTrack.top);
    ReadGuiRect(table, "Full", mFull);
    ReadGuiRect(table, "Thumb", mThumb);
    float horizontal = 1;
    if (ReadReal(table, "Horizontal", horizontal))
        mHorizontal = horizontal != 0;
    // The thumb stands in its place before the first frame.
    Update();
}

GuiSlider::~GuiSlider() = default;

void GuiSlider::SetValue(float value)
{
    mValue = mLastSetValue = Clamp01(value);
    Update();
}

void GuiSlider::Update()
{
    if (!mVisible)
        return;
    const float trackW = mHitRect.right - mHitRect.left;
    const float trackH = mHitRect.bottom - mHitRect.top;
    const float thumbW = mThumb.right - mThumb.left;
    const float thumbH = mThumb.bottom - mThumb.top;
    if (mState == GUI_STATE_PRESSED) {
        // The press keeps dragging off the track; the value only clamps. A track no longer
        // than its thumb has no range to drag over, so the value stays.
        const Vector2 mouse = GuiMousePosition();
        const float range = mHorizontal ? trackW - thumbW : trackH - thumbH;
        if (range != 0) {
            const float along = mHorizontal ? mouse.x - mAbsPos.x - thumbW * 0.5f : mouse.y - mAbsPos.y - thumbH * 0.5f;
            mValue = Clamp01(along / range);
        }
    }
    if (mHorizontal) {
        mThumbPos = Vector2(mAbsPos.x + (trackW - thumbW) * mValue, mAbsPos.y + trackH * 0.5f - thumbH * 0.5f);
        mFillLength = (trackW - thumbW) * mValue + thumbW * 0.5f;
    } else {
        mThumbPos = Vector2(mAbsPos.x + trackW * 0.5f - thumbW * 0.5f, mAbsPos.y + (trackH - thumbH) * mValue);
        mFillLength = (trackH - thumbH) * mValue + thumbH * 0.5f;
    }
}

void GuiSlider::Draw()
{
    if (!mVisible || !mSprite)
        return;
    const int x = TruncToInt(mAbsPos.x), y = TruncToInt(mAbsPos.y);
    DrawSpritePart(mSprite, mTrack, x, y);
    const Rect fill = mHorizontal ? Rect(mFull.left, mFull.top, mFull.left + mFillLength, mFull.bottom)
                                  : Rect(mFull.left, mFull.top, mFull.right, mFull.top + mFillLength);
    // Without a "Full" rectangle there is no fill to draw.
    if (RectIsSet(mFull))
        DrawSpritePart(mSprite, TruncatedRect(fill), x, y);
    DrawSpritePart(mSprite, mThumb, TruncToInt(mThumbPos.x), TruncToInt(mThumbPos.y));
}

void GuiSlider::SetAlpha(float alpha)
{
    SetSpriteAlpha(mSprite, alpha);
}

} // namespace Ravelin
