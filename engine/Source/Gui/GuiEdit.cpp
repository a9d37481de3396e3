/*
 * Turns key presses into edits of a short line of text and draws the line with its caret. Update
 * clamps the caret, advances the blink and passes at most one newly pressed key to HandleKey,
 * which changes mText and mCaret together. Draw measures the text with the font to find where the
 * caret goes. Game code can change the text and caret between these calls, so both clamp before
 * they index.
 */
#include "Gui/GuiEdit.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiGeometry.h"
#include "Gui/GuiRead.h"
#include "Log/Assert.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"

namespace Ravelin {

namespace {

// Virtual-key codes of the editing keys, and the held bit of the key state.
constexpr int kKeySpace = 32, kKeyBack = 8, kKeyDelete = 46, kKeyLeft = 37, kKeyRight = 39, kKeyHome = 36,
              kKeyEnd = 35;
constexpr std::uint8_t kKeyHeld = 0x80;

} // namespace

GuiEdit::GuiEdit(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiEdit::GuiEdit)");
        return;
    }
    std::string text;
    if (ReadString(table, "Image", text))
        mSprite = SpriteManager::getSingleton().CreateSprite(text);
    ReadGuiPos(table, "Pos", mLocalPos);
    // mHitRect is also the box in which Draw centres the text and the caret.
    if (ReadGuiRect(table, "SrcRect", mSrcRect))
        mHitRect = Rect(0, 0, mSrcRect.right - mSrcRect.left, mSrcRect.bottom - mSrcRect.top);
    else if (mSprite)
        mSrcRect = mSprite->GetSrcRect();
    if (ReadString(table, "Font", text))
        mFont = FontManager::getSingleton().GetFont(text);
    ReadGuiRect(table, "CursorRect", mCursorRect);
    ReadInteger(table, "MaxChars", mMaxChars);
}

GuiEdit::~GuiEdit() = default;

void GuiEdit::ClampCaret()
{
    // Game code may shorten the text without moving the caret.
    if (mCaret < 0)
        mCaret = 0;
    if (mCaret > std::int32_t(mText.size()))
        mCaret = std::int32_t(mText.size());
}

void GuiEdit::Update()
{
    if (!mVisible)
        return;
    ClampCaret();
    mBlinkTimer += TimerManager::getSingleton().mDeltaTime;
    // The timer restarts from zero instead of keeping the excess, so a long frame of 1.3 still
    // toggles the caret just once.
    if (mBlinkTimer > kBlinkPeriod) {
        mBlinkTimer = 0;
        mCaretShown = !mCaretShown;
    }
    // Only the lowest code that went down this frame counts, the mouse buttons' codes included.
    const InputManager& input = InputManager::getSingleton();
    for (int code = 0; code < 256; ++code) {
        // A key counts only in the frame it goes down, so holding one does not repeat it.
        if ((input.mKeys[code] & kKeyHeld) && !(input.mPrevKeys[code] & kKeyHeld)) {
            HandleKey(code);
            return;
        }
    }
}

// Relies on ClampCaret having run, since erase and insert index mText by mCaret. A key that
// changes nothing still shows the caret and restarts the blink.
void GuiEdit::HandleKey(int code)
{
    mCaretShown = true;
    mBlinkTimer = 0;
    const std::int32_t length = std::int32_t(mText.size());
    switch (code) {
    case kKeySpace:
        break; // a name has no spaces; the key only shows the caret
    case kKeyBack:
        if (length > 0 && mCaret > 0) {
            // With abc and the caret at 2 this leaves ac and the caret at 1.
            mText.erase(std::size_t(mCaret - 1), 1);
            --mCaret;
        }
        break;
    case kKeyDelete:
        if (mCaret < length)
            mText.erase(std::size_t(mCaret), 1);
        break;
    case kKeyLeft:
        if (mCaret > 0)
            --mCaret;
        break;
    case kKeyRight:
        if (mCaret < length)
            ++mCaret;
        break;
    case kKeyHome:
        mCaret = 0;
        break;
    case kKeyEnd:
        mCaret = length;
        break;
    default: {
        // The limit holds for typing only; a longer text set by game code stays and can still be
        // shortened.
        if (!mFont || length >= mMaxChars)
            break;
        // What the key typed in the user's layout, kept only when the font can draw it.
        const char16_t unit = InputManager::getSingleton().TypedUnit(code);
        if (unit != 0 && mFont->FindGlyph(unit)) {
            mText.insert(mText.begin() + mCaret, unit);
            ++mCaret;
        }
        break;
    }
    }
}

void GuiEdit::Draw()
{
    if (!mVisible)
        return;
    ClampCaret();
    DrawSpritePart(mSprite, mSrcRect, TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
    if (!mFont)
        return;
    const Rect rect(mHitRect.left + mAbsPos.x, mHitRect.top + mAbsPos.y, mHitRect.right + mAbsPos.x,
                    mHitRect.bottom + mAbsPos.y);
    if (mCaretShown && RectIsSet(mCursorRect)) {
        Vector2 size, before;
        mFont->GetTextSize(mText, size, 1, 1, 1, 1);
        mFont->GetTextSize(mText.substr(0, std::size_t(mCaret)), before, 1, 1, 1, 1);
        // Where the centred line starts, as the font's own centring computes it.
        const float x0 = (rect.left + rect.right) * 0.5f - float(TruncToInt(size.x) / 2);
        const float caretW = mCursorRect.right - mCursorRect.left;
        const float caretH = mCursorRect.bottom - mCursorRect.top;
        const float height = rect.bottom - rect.top;
        DrawSpritePart(mFont->GetImage(), mCursorRect, TruncToInt(x0 + before.x - caretW * 0.5f),
                       TruncToInt(rect.top + height * 0.5f - caretH * 0.5f));
    }
    mFont->DrawLine(rect, mText, ALIGN_HCENTER | ALIGN_VCENTER, Colour(1, 1, 1, 1), 1);
}

// Fades the picture only; Draw gives the text a fixed opaque white.
void GuiEdit::SetAlpha(float alpha)
{
    SetSpriteAlpha(mSprite, alpha);
}

} // namespace Ravelin
