/*
 * Reads a picture with two source rectangles and switches between them on a press, working from
 * the mMouseOver and mState that CheckMouse left, so the mouse check has to run before Update.
 */
#include "Gui/GuiCheckBox.h"

#include "Gui/GuiRead.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

namespace Ravelin {

GuiCheckBox::GuiCheckBox(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiCheckBox::GuiCheckBox)");
        return;
    }
    std::string image;
    if (ReadString(table, "Image", image))
        mSprite = SpriteManager::getSingleton().CreateSprite(image);
    ReadGuiPos(table, "Pos", mLocalPos);
    const bool checked = ReadGuiRect(table, "Checked", mCheckedRect);
    const bool unchecked = ReadGuiRect(table, "Unchecked", mUncheckedRect);
    // The unchecked rectangle gives the size unless only the checked one was read: a lone Checked
    // of 0, 0, 16, 20 makes a hit area 16 by 20.
    const Rect& size = unchecked || !checked ? mUncheckedRect : mCheckedRect;
    mHitRect = Rect(0, 0, size.right - size.left, size.bottom - size.top);
}

GuiCheckBox::~GuiCheckBox() = default;

void GuiCheckBox::Update()
{
    // Leaving the box keeps the latch, so dragging out and back in with the button held does not
    // flip it again.
    if (!mMouseOver)
        return;
    if (mState != GUI_STATE_PRESSED) {
        mPressLatch = false;
    } else if (!mPressLatch) {
        // Once per press, at its start; the release still queues its own click.
        mPressLatch = true;
        mChecked = !mChecked;
    }
}

void GuiCheckBox::Draw()
{
    DrawSpritePart(mSprite, mChecked ? mCheckedRect : mUncheckedRect, TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
}

void GuiCheckBox::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}

void GuiCheckBox::SetAlpha(float alpha)
{
    SetSpriteAlpha(mSprite, alpha);
}

} // namespace Ravelin
