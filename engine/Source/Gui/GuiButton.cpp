/*
 * Builds a button from a Lua table and draws it according to its state. The constructor fills
 * arrays of rectangles, texts and sprites with one slot per look, and CurrentLook picks the slot
 * that Draw uses. Positions are kept relative to the button: Draw adds the absolute position for
 * images and sprites, but text areas are moved only in Update, which must therefore run after a
 * move and before the next Draw.
 */
#include "Gui/GuiButton.h"

#include "Gui/GuiGeometry.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Script/LuaRead.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

namespace Ravelin {

namespace {

const char* const kTextKeys[GuiButton::LOOK_COUNT] = { "TextNormal", "TextOver", "TextPressed", "TextDisabled" };
const char* const kSpriteKeys[GuiButton::LOOK_COUNT] = { "SprNormal", "SprOver", "SprPressed", "SprDisabled" };
const char* const kAnimatedKeys[GuiButton::LOOK_COUNT] = { "AniSprNormal", "AniSprOver", "AniSprPressed",
                                                           "AniSprDisabled" };

// Reads into a local first, so a missing or incomplete field leaves the caller's rectangle
// untouched.
bool ReadRect(const LuaObject& table, const char* key, Rect& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    Rect r;
    if (!field.IsTable() || !field.GetFloats4(r.left, r.top, r.right, r.bottom))
        return false;
    out = r;
    return true;
}

Sound* FindSound(const LuaObject& table, const char* key)
{
    std::string name;
    if (!ReadString(table, key, name))
        return nullptr;
    SoundManager* sounds = SoundManager::getSingletonPtr();
    return sounds ? sounds->Get(name) : nullptr;
}

Colour WithAlpha(const Colour& colour, float alpha)
{
    return Colour(colour.r, colour.g, colour.b, alpha);
}

} // namespace

GuiButton::GuiButton(LuaObject& table)
{
    LuaStackGuard guard(table.GetState());
    if (!ReadString(table, "Name", mName)) {
        RV_ERROR("Teg 'Name' not found. (GuiButton::GuiButton)");
        return;
    }
    std::string image;
    if (ReadString(table, "Image", image))
        mImage = SpriteManager::getSingleton().CreateSprite(image);
    {
        LuaObject pos = table.GetField("Pos");
        if (pos.IsTable())
            pos.GetFloats2(mLocalPos.x, mLocalPos.y);
    }
    ReadRect(table, "Normal", mRects[LOOK_NORMAL]);
    ReadRect(table, "Over", mRects[LOOK_OVER]);
    ReadRect(table, "Pressed", mRects[LOOK_PRESSED]);
    // The normal rectangle is copied in before the read, so a table without "Disabled" keeps it as
    // the disabled look.
    mRects[LOOK_DISABLED] = mRects[LOOK_NORMAL];
    ReadRect(table, "Disabled", mRects[LOOK_DISABLED]);
    // Only the size is kept, with the corner at 0, 0: a normal rectangle of 10, 20, 110, 60 gives
    // 0, 0, 100, 40.
    mHitRect = Rect(0, 0, mRects[LOOK_NORMAL].right - mRects[LOOK_NORMAL].left,
                    mRects[LOOK_NORMAL].bottom - mRects[LOOK_NORMAL].top);

    std::string caption;
    mHasText = ReadString(table, "Caption", caption);
    if (mHasText) {
        for (int i = 0; i < LOOK_COUNT; ++i) {
            LuaObject state = table.GetField(kTextKeys[i]);
            if (!state.IsTable())
                continue;
            mTexts[i].text.LoadData(state);
            // Keeps the area as loaded, since Update overwrites mTextArea with the moved one.
            mTexts[i].relativeArea = mTexts[i].text.mTextArea;
            // The button's caption holds over the state table's own.
            mTexts[i].text.mCaption = caption;
        }
    }
    for (int i = 0; i < LOOK_COUNT; ++i) {
        LuaObject sprite = table.GetField(kSpriteKeys[i]);
        if (!sprite.IsTable())
            continue;
        mSprites[i].sprite = SpriteManager::getSingleton().CreateSpriteFromLua(sprite);
        // The position read from the table becomes an offset from the button, which Draw adds to
        // the absolute position.
        mSprites[i].offset = Vector2(mSprites[i].sprite->mX, mSprites[i].sprite->mY);
    }
    for (int i = 0; i < LOOK_COUNT; ++i) {
        LuaObject sprite = table.GetField(kAnimatedKeys[i]);
        if (!sprite.IsTable())
            continue;
        mAnimated[i].sprite = SpriteManager::getSingleton().CreateAnimatedSpriteFromLua(sprite);
        mAnimated[i].offset = Vector2(mAnimated[i].sprite->mX, mAnimated[i].sprite->mY);
    }
    mSoundHover = FindSound(table, "SoundHover");
    mSoundPressed = FindSound(table, "SoundPressed");
}

GuiButton::~GuiButton() = default;

void GuiButton::Update()
{
    if (!mVisible)
        return;
    if (mHasText) {
        for (StateText& state : mTexts) {
            const Rect& r = state.relativeArea;
            // Worked out from the relative area each time, so repeated updates do not add up: a
            // left edge of 5 with the button at 100 gives 105 on every call.
            state.text.mTextArea = Rect(r.left + mAbsPos.x, r.top + mAbsPos.y, r.right + mAbsPos.x, r.bottom + mAbsPos.y);
        }
    }
    if (mSoundPressed) {
        GuiManager* gui = GuiManager::getSingletonPtr();
        if (gui && gui->GetMessage() == this)
            mSoundPressed->Play(false);
    }
}

// Disabled comes before everything else. The pressed look needs the mouse over the button, so a
// pressed button shows as normal once the pointer has left it.
GuiButton::Look GuiButton::CurrentLook() const
{
    if (mDisabled)
        return LOOK_DISABLED;
    if (!mMouseOver)
        return LOOK_NORMAL;
    if (mState == GUI_STATE_PRESSED)
        return LOOK_PRESSED;
    return LOOK_OVER;
}

GuiButton::Look GuiButton::CurrentTextLook() const
{
    const Look look = CurrentLook();
    // Only the text falls back to normal when the disabled text has no area of its own; the image
    // and sprites still use the disabled look.
    if (look == LOOK_DISABLED && !RectIsSet(mTexts[LOOK_DISABLED].relativeArea))
        return LOOK_NORMAL;
    return look;
}

void GuiButton::Draw()
{
    if (!mVisible)
        return;
    const Look look = CurrentLook();
    // The drawing order is the layering: image, sprite, animated sprite, then the text on top.
    if (mImage) {
        mImage->SetSrcRect(mRects[look]);
        mImage->Draw(TruncToInt(mAbsPos.x), TruncToInt(mAbsPos.y));
    }
    if (Sprite* sprite = mSprites[look].sprite)
        sprite->Draw(TruncToInt(mAbsPos.x + mSprites[look].offset.x),
                     TruncToInt(mAbsPos.y + mSprites[look].offset.y));
    if (AnimatedSprite* sprite = mAnimated[look].sprite) {
        const Vector2 at(mAbsPos.x + mAnimated[look].offset.x, mAbsPos.y + mAnimated[look].offset.y);
        sprite->DrawFrameAt(at, sprite->mCurrentFrame);
    }
    if (mHasText)
        mTexts[CurrentTextLook()].text.Draw();
}

void GuiButton::SetColour(const Colour& colour)
{
    if (mImage)
        mImage->SetColour(colour);
    for (StateText& state : mTexts)
        state.text.SetColour(colour);
    for (Decoration& d : mSprites)
        if (d.sprite)
            d.sprite->SetColour(colour);
    for (AnimatedDecoration& d : mAnimated)
        if (d.sprite)
            d.sprite->SetColour(colour);
}

// Each part keeps its own red, green and blue, so parts tinted differently stay so; SetColour
// gives them all one colour.
void GuiButton::SetAlpha(float alpha)
{
    if (mImage)
        mImage->SetColour(WithAlpha(mImage->mColour, alpha));
    for (StateText& state : mTexts)
        state.text.SetColour(WithAlpha(state.text.mColour, alpha));
    for (Decoration& d : mSprites)
        if (d.sprite)
            d.sprite->SetColour(WithAlpha(d.sprite->mColour, alpha));
    for (AnimatedDecoration& d : mAnimated)
        if (d.sprite)
            d.sprite->SetColour(WithAlpha(d.sprite->mColour, alpha));
}

// Writes the key to all the looks, so the caption does not change with the state. Neither this nor
// SetText touches mHasText, which decides whether Draw shows text at all.
void GuiButton::SetCaption(const std::string& key)
{
    for (StateText& state : mTexts)
        state.text.mCaption = key;
}

void GuiButton::SetText(const std::u16string& text)
{
    for (StateText& state : mTexts)
        state.text.mText = text;
}

void GuiButton::SetFrame(std::uint16_t frame)
{
    for (AnimatedDecoration& d : mAnimated) {
        // Each sprite is judged by its own count: with 4 frames, 0 to 3 are accepted and 4 leaves
        // it on its old frame. The position is set along with the frame so that the two agree.
        if (d.sprite && d.sprite->GetFrameCount() > frame) {
            d.sprite->mCurrentFrame = frame;
            d.sprite->mFramePos = float(frame);
        }
    }
}

} // namespace Ravelin
