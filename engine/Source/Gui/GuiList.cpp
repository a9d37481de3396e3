/*
 * Keeps all rows in mItems and copies the page starting at mScrollOffset into mVisibleItems, which
 * hovering and drawing walk. In Update the scroll buttons, a slider drag and the wheel each change
 * mScrollOffset and then call RefreshVisible, which rebuilds the page and writes the matching
 * value back to the slider. mSelected is an index into mItems while mHover is an index into
 * mVisibleItems, so going from one to the other needs mScrollOffset.
 */
#include "Gui/GuiList.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiRead.h"
#include "Gui/GuiSlider.h"
#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

#include <algorithm>
#include <cmath>

namespace Ravelin {

GuiList* GuiList::Create(LuaObject& table, GuiContainer& container)
{
    GuiList* list = new GuiList(table);
    // On a duplicate name the container deletes the list, with the parts it still holds.
    if (!container.AddGuiElement(list, "list", &container, list->mName))
        return nullptr;
    list->PlaceParts(container);
    return list;
}

GuiList::GuiList(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiList::GuiList)");
        return;
    }
    std::string text;
    if (ReadString(table, "Image", text))
        mBackground = SpriteManager::getSingleton().CreateSprite(text);
    ReadGuiPos(table, "Pos", mLocalPos);
    ReadGuiRect(table, "SrcRect", mSrcRect);
    ReadGuiRect(table, "ListRect", mListRect);
    const bool hover = ReadGuiRect(table, "Hover", mHoverRect);
    const bool select = ReadGuiRect(table, "Select", mSelectRect);
    if (ReadString(table, "Font", text))
        mFont = FontManager::getSingleton().GetFont(text);
    ReadReal(table, "SRatio", mTextScale);
    {
        LuaObject sub = table.GetField("But_Top");
        if (sub.IsTable()) {
            mNewUp = std::make_unique<GuiButton>(sub);
            mUpButton = mNewUp.get();
        }
    }
    {
        LuaObject sub = table.GetField("But_Bottom");
        if (sub.IsTable()) {
            mNewDown = std::make_unique<GuiButton>(sub);
            mDownButton = mNewDown.get();
        }
    }
    {
        LuaObject sub = table.GetField("Slider");
        if (sub.IsTable()) {
            mNewSlider = std::make_unique<GuiSlider>(sub);
            mSlider = mNewSlider.get();
        }
    }

    // The mouse area takes the size of the background part, or of ListRect when SrcRect is absent
    // or all zero, moved to the element's own origin. A SrcRect of {10, 20, 210, 320} gives {0, 0,
    // 200, 300}.
    const Rect& source = RectIsSet(mSrcRect) ? mSrcRect : mListRect;
    mHitRect = Rect(0, 0, source.right - source.left, source.bottom - source.top);

    // Select decides the row size when both rectangles are given.
    const Rect& row = select ? mSelectRect : mHoverRect;
    mRowSize = Vector2(row.right - row.left, row.bottom - row.top);
    if ((hover || select) && mRowSize.y > 0) {
        // Only whole rows count: a ListRect 100 high with rows of 30 shows 3.
        mVisibleRows = std::max(0, TruncToInt((mListRect.bottom - mListRect.top) / mRowSize.y));
    } else {
        // Without a row height nothing can be laid out: the list shows no rows.
        mVisibleRows = 0;
        LogManager::getSingleton().Log("GuiList %s: no row height (\"Hover\" or \"Select\"), no rows shown",
                                       mName.c_str());
    }
    // There are no items yet, so this hides the scroll buttons.
    RefreshVisible();
}

GuiList::~GuiList() = default;

void GuiList::PlaceParts(GuiContainer& container)
{
    // Each part's pointer is set again only once the container holds it: a refused part is
    // deleted by the container.
    if (mNewUp) {
        mUpButton = nullptr;
        GuiButton* up = mNewUp.release();
        if (container.AddGuiElement(up, "button", &container, up->mName))
            mUpButton = up;
    }
    if (mNewDown) {
        mDownButton = nullptr;
        GuiButton* down = mNewDown.release();
        if (container.AddGuiElement(down, "button", &container, down->mName))
            mDownButton = down;
    }
    if (mNewSlider) {
        mSlider = nullptr;
        GuiSlider* slider = mNewSlider.release();
        if (container.AddGuiElement(slider, "slider", &container, slider->mName))
            mSlider = slider;
    }
    RefreshVisible();
}

// With 10 items and 4 visible rows the result is 6, the page showing items 6 to 9.
int GuiList::MaxOffset() const
{
    if (mVisibleRows <= 0)
        return 0;
    return std::max(0, int(mItems.size()) - mVisibleRows);
}

void GuiList::AddItem(const std::u16string& text, std::int32_t value)
{
    mItems.push_back({ text, value });
    // Without a slider, or while all rows fit, the scroll offset stays as it was.
    if (mSlider && Overflows()) {
        // New rows go at the end, and so does the view.
        mSlider->mValue = mSlider->mLastSetValue = 1;
        // While the slider is pressed, its Update takes the value from the mouse again, so the
        // offset below is computed from mValue afterwards and not simply set to MaxOffset().
        mSlider->Update();
        mScrollOffset = TruncToInt(float(MaxOffset()) * mSlider->mValue);
    }
    RefreshVisible();
}

// A bad index leaves out untouched; GetSelectedItem relies on this to return a default item.
bool GuiList::GetItem(int index, GuiListItem& out) const
{
    if (index < 0 || index >= int(mItems.size()))
        return false;
    out = mItems[std::size_t(index)];
    return true;
}

GuiListItem GuiList::GetSelectedItem() const
{
    GuiListItem item;
    GetItem(mSelected, item);
    return item;
}

// An index out of range keeps the current selection. The view does not scroll to the newly
// selected row.
void GuiList::SetSelected(int index)
{
    if (index >= 0 && index < int(mItems.size()))
        mSelected = index;
}

// The comparison is exact, the first of several equal texts wins, and -1 means none was found.
int GuiList::FindItem(const std::u16string& text) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].text == text)
            return int(i);
    return -1;
}

void GuiList::RemoveItem(int index)
{
    if (index >= 0 && index < int(mItems.size()))
        mItems.erase(mItems.begin() + index);
    // In a list that is now empty, selection 0 names no item and GetSelectedItem gives an empty
    // one.
    mSelected = 0;
    mScrollOffset = 0;
    RefreshVisible();
}

// Has to run after a change to mItems or mScrollOffset, because mVisibleItems holds copies that
// would otherwise go on showing the old rows.
void GuiList::RefreshVisible()
{
    mVisibleItems.clear();
    for (int i = mScrollOffset; i < mScrollOffset + mVisibleRows && i < int(mItems.size()); ++i)
        if (i >= 0)
            mVisibleItems.push_back(mItems[std::size_t(i)]);
    // With items but no visible rows Overflows() is true while MaxOffset() is 0, so the second
    // test prevents a division by zero.
    if (mSlider && Overflows() && MaxOffset() > 0) {
        float value = float(mScrollOffset) / float(MaxOffset());
        value = std::clamp(value, 0.0f, 1.0f);
        // Both fields get the same value, so that Update does not take the list's own scrolling
        // for a drag. Offset 3 of 6 gives 0.5.
        mSlider->mValue = mSlider->mLastSetValue = value;
        mSlider->Update();
    }
    const bool buttons = Overflows();
    if (mUpButton)
        mUpButton->mVisible = buttons;
    if (mDownButton)
        mDownButton->mVisible = buttons;
}

void GuiList::Update()
{
    if (!mVisible)
        return;
    const float step = TimerManager::getSingleton().mDeltaTime;
    // One timer for both buttons: a step at once on the first hold, then one per delay.
    if (mUpButton && mUpButton->mState == GUI_STATE_PRESSED) {
        mRepeatTimer += step;
        // The excess is dropped at each step: with a delay of 0.4 and frames of 0.25 the timer
        // reaches 0.25, then 0.5, scrolls one row and starts again from 0.
        if (mRepeatDelay < mRepeatTimer) {
            mScrollOffset = std::max(0, mScrollOffset - 1);
            mRepeatTimer = 0;
            RefreshVisible();
        }
    }
    if (mDownButton && mDownButton->mState == GUI_STATE_PRESSED) {
        mRepeatTimer += step;
        if (mRepeatDelay < mRepeatTimer) {
            mScrollOffset = std::min(mScrollOffset + 1, MaxOffset());
            mRepeatTimer = 0;
            RefreshVisible();
        }
    }
    // A drag shows as a value the list did not set itself.
    if (mSlider && mSlider->mValue != mSlider->mLastSetValue) {
        // Recorded even when all rows fit, so the same slider value is not handled twice.
        mSlider->mLastSetValue = mSlider->mValue;
        if (Overflows()) {
            // Truncation leaves the last page to the very end of the track: with MaxOffset() 6, a
            // value of 0.5 gives row 3, 0.99 gives row 5 and only 1 gives row 6.
            mScrollOffset = TruncToInt(float(MaxOffset()) * mSlider->mValue);
            RefreshVisible();
        }
    }
    const InputManager& input = InputManager::getSingleton();
    if (mMouseOver && input.mWheel != 0 && Overflows()) {
        // 120 a notch: a notch moves 2.4 rows, truncated toward zero.
        const int offset = TruncToInt(float(mScrollOffset) - input.mWheel / 50.0f);
        // The new offset is truncated, not the step, so the two directions differ: from row 5 a
        // wheel value of 120 gives 2.6 and lands on 2, while -120 gives 7.4 and lands on 7.
        mScrollOffset = std::clamp(offset, 0, MaxOffset());
        RefreshVisible();
    }
    if (mMouseOver && !mVisibleItems.empty()) {
        const Vector2 mouse = GuiMousePosition();
        const float left = mListRect.left + mAbsPos.x;
        const float top = mListRect.top + mAbsPos.y;
        mHover = -1;
        for (int i = 0; i < int(mVisibleItems.size()); ++i) {
            const float rowTop = top + float(i) * mRowSize.y;
            // Neighbouring rows share an edge and edges count as inside, so the break below gives
            // a point on the border to the upper row.
            if (PointInRect(mouse, Rect(left, rowTop, left + mRowSize.x, rowTop + mRowSize.y))) {
                mHover = i;
                // Adding the offset turns the visible row into an index into mItems: offset 3 and
                // row 2 select item 5.
                if (input.mLeftButton != 0)
                    mSelected = mScrollOffset + i;
                break;
            }
        }
    }
    // A list that fits has nothing to scroll, so its slider goes back to 0.
    if (mSlider && !Overflows()) {
        mSlider->mValue = mSlider->mLastSetValue = 0;
        mSlider->Update();
    }
}

void GuiList::Draw()
{
    if (!mVisible)
        return;
    DrawSpritePart(mBackground, mSrcRect, TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
    // Without a font the highlights are skipped along with the texts; only the background shows.
    if (!mFont)
        return;
    const float x = mListRect.left + mAbsPos.x;
    float y = mListRect.top + mAbsPos.y;
    const Colour colour(1, 1, 1, mTextAlpha);
    for (int i = 0; i < int(mVisibleItems.size()); ++i) {
        // A selection scrolled out of view gives a negative index or one past the page, which
        // matches no row.
        if (i == mSelected - mScrollOffset)
            DrawSpritePart(mBackground, mSelectRect, TruncToInt(x), TruncToInt(y));
        // Drawn after the selection, so it lies on top when both fall on the same row.
        if (i == mHover)
            DrawSpritePart(mBackground, mHoverRect, TruncToInt(x), TruncToInt(y));
        // Centred in a rectangle reaching 10 pixels left of the row.
        mFont->DrawLine(Rect(x - 10, y, x + mRowSize.x, y + mRowSize.y), mVisibleItems[std::size_t(i)].text,
                        ALIGN_HCENTER | ALIGN_VCENTER, colour, mTextScale);
        y += mRowSize.y;
    }
}

void GuiList::SetAlpha(float alpha)
{
    if (mUpButton)
        mUpButton->SetAlpha(alpha);
    if (mDownButton)
        mDownButton->SetAlpha(alpha);
    if (mSlider)
        mSlider->SetAlpha(alpha);
    // The background and both highlights are parts of this one sprite, so they share the alpha.
    // The text takes its alpha from mTextAlpha when Draw builds the colour.
    SetSpriteAlpha(mBackground, alpha);
    mTextAlpha = alpha;
}

} // namespace Ravelin
