/*
 * Loads a text block from a Lua table and picks one of four font calls to draw it. A non-empty
 * mText is drawn as it is, otherwise mCaption goes through the by-key calls; separately, a clip
 * rectangle with a nonzero edge selects the clipped variants. Loading again resets the font,
 * caption, rectangles, alignment and ratios, but keeps the old colour when the table gives none
 * and leaves mText alone.
 */
#include "Gui/Text.h"

#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiRead.h"
#include "Gui/GuiGeometry.h"
#include "Log/Assert.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

namespace Ravelin {

namespace {

// The callers use out only when this returns true.
bool ReadRect(const LuaObject& table, const char* key, Rect& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    return field.IsTable() && field.GetFloats4(out.left, out.top, out.right, out.bottom);
}

} // namespace

Text::Text() = default;

Text::Text(const std::string& tableName, const std::string& fileName)
{
    LuaScript script;
    script.DoFile(fileName);
    LuaObject table = script.GetGlobal(tableName);
    if (!table.IsTable()) {
        RV_ERROR(tableName + " not found: " + fileName + " (GuiManager::CreateContainer)");
        // The members keep their defaults.
        return;
    }
    LoadData(table);
}

Text::~Text() = default;

void Text::SetColour(float r, float g, float b, float a)
{
    SetColour(Colour(r, g, b, a));
}

void Text::SetColour(const Colour& colour)
{
    mColour = colour;
}

void Text::LoadData(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    std::string value;
    // Cleared first, so a table without "Font" leaves no font from an earlier load and Draw shows
    // nothing.
    mFont = nullptr;
    if (ReadString(table, "Font", value))
        mFont = FontManager::getSingleton().GetFont(value);
    mCaption.clear();
    ReadString(table, "Caption", mCaption);
    // Has to follow the reading of the caption, which it works on.
    if (mFont != nullptr)
        mFont->PrepareKeyText(mCaption);

    Rect area;
    mTextArea = ReadRect(table, "TextArea", area) ? area : Rect();

    {
        LuaObject colour = table.GetField("Colour");
        // Read into a local so that a failed read cannot leave mColour half changed.
        Colour c;
        if (colour.IsTable() && colour.GetFloats4(c.r, c.g, c.b, c.a))
            mColour = c;
    }

    mAlign = ReadAlign(table);

    // Each ratio and size goes back to 1 before its read, so an absent key does not keep an
    // earlier value.
    mSRatio = 1;
    ReadReal(table, "SRatio", mSRatio);
    mHRatio = 1;
    ReadReal(table, "HRatio", mHRatio);
    mSizeW = 1;
    ReadReal(table, "SizeW", mSizeW);
    mSizeH = 1;
    ReadReal(table, "SizeH", mSizeH);

    Rect clip;
    mClipRect = ReadRect(table, "ClipRect", clip) ? clip : Rect();
}

void Text::Draw()
{
    if (!mFont)
        return;
    // SizeW and SizeH go only to the unclipped calls, so they have no effect on clipped text.
    const bool clipped = RectIsSet(mClipRect);
    if (mText.empty()) {
        if (clipped)
            mFont->DrawTextClippedByKey(mTextArea, mCaption, mClipRect, mAlign, mColour, mSRatio, mHRatio);
        else
            mFont->DrawTextByKey(mTextArea, mCaption, mSizeW, mSizeH, mAlign, mColour, mSRatio, mHRatio);
    } else {
        if (clipped)
            mFont->DrawTextClipped(mTextArea, mText, mClipRect, mAlign, mColour, mSRatio, mHRatio);
        else
            mFont->DrawText(mTextArea, mText, mSizeW, mSizeH, mAlign, mColour, mSRatio, mHRatio);
    }
}

} // namespace Ravelin
