/*
 * Places a text block as a control: the constructor keeps the loaded area in mRelativeArea, and
 * Update derives mTextArea from it and the absolute position.
 */
#include "Gui/GuiText.h"

#include "Log/Assert.h"
#include "Script/LuaRead.h"

namespace Ravelin {

GuiText::GuiText(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiText::GuiText)");
        return;
    }
    LoadData(table);
    mRelativeArea = mTextArea;
}

GuiText::~GuiText() = default;

void GuiText::Update()
{
    // Starting from the saved area keeps offsets from piling up: left 10 at x 100 gives 110 on
    // every update.
    const Rect& r = mRelativeArea;
    mTextArea = Rect(r.left + mAbsPos.x, r.top + mAbsPos.y, r.right + mAbsPos.x, r.bottom + mAbsPos.y);
}

void GuiText::Draw()
{
    if (mVisible)
        Text::Draw();
}

void GuiText::SetColour(const Colour& colour)
{
    mColour = colour;
}

void GuiText::SetAlpha(float alpha)
{
    mColour.a = alpha;
}

} // namespace Ravelin
