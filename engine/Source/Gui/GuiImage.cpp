/*
 * Wraps one sprite as a control: the constructor creates it from the table, and drawing, colour,
 * alpha and source rectangle pass on to it. mSprite can stay null, after a missing name or a
 * failed creation, so each of these paths tests for it first.
 */
#include "Gui/GuiImage.h"

#include "Gui/GuiRead.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

namespace Ravelin {

GuiImage::GuiImage(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiImage::GuiImage)");
        return;
    }
    mSprite = SpriteManager::getSingleton().CreateSpriteFromLua(table);
    if (mSprite)
        mLocalPos = Vector2(mSprite->mX, mSprite->mY);
    // Decoration only: it never hovers or takes a click.
    mDisabled = true;
}

GuiImage::~GuiImage() = default;

void GuiImage::Draw()
{
    if (mVisible && mSprite)
        mSprite->Draw(TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
}

void GuiImage::SetColour(const Colour& colour)
{
    if (mSprite)
        mSprite->SetColour(colour);
}

void GuiImage::SetAlpha(float alpha)
{
    SetSpriteAlpha(mSprite, alpha);
}

// Left 10.7 and right 20.2 select the pixels from 10 to 20.
void GuiImage::SetSrcRect(const Rect& rect)
{
    if (mSprite)
        mSprite->SetSrcRect(TruncatedRect(rect));
}

} // namespace Ravelin
