/*
 * Turns the mouse position and left button into one of three states and draws a caption in that
 * state's colour. The state is kept between polls, and IsClicked compares the stored one with the
 * new one to notice a release. An owner polls once a frame and then calls Draw.
 */
#include "GUI/TextButton.h"

#include "App/InputManager.h"
#include "Gui/Font.h"
#include "Gui/GuiElement.h"
#include "Gui/TextAlign.h"
#include "Render/RenderSystem.h"

TextButton::TextButton()
    : mColours("TextButton::mColours")
{
    const Ravelin::Colour white(1, 1, 1, 1);
    SetColours(white, white, white);
}

TextButton::~TextButton() = default;

void TextButton::SetColours(const Ravelin::Colour& normal, const Ravelin::Colour& hover, const Ravelin::Colour& pressed)
{
    if (mColours.size() < 3)
        mColours.resize(3);
    mColours[0] = normal;
    mColours[1] = hover;
    mColours[2] = pressed;
}

bool TextButton::Inside(const Ravelin::Vector2& mouse) const
{
    return mouse.x >= mRect.left && mouse.x <= mRect.right && mouse.y >= mRect.top && mouse.y <= mRect.bottom;
}

void TextButton::UpdateState()
{
    if (!Inside(Ravelin::GuiMousePosition())) {
        mState = STATE_NORMAL;
        return;
    }
    Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    const bool held = input != nullptr && input->mLeftButton != 0;
    mState = held ? STATE_PRESSED : STATE_HOVER;
}

// A click is a stored STATE_PRESSED that becomes STATE_HOVER: button down at one poll, up at the
// next, mouse inside at both. Calling UpdateState earlier in the same frame would overwrite the
// stored state and lose the click.
bool TextButton::IsClicked()
{
    if (Inside(Ravelin::GuiMousePosition()) && mState == STATE_PRESSED) {
        UpdateState();
        return mState == STATE_HOVER;
    }
    UpdateState();
    return false;
}

void TextButton::Draw()
{
    // The state is the index, which is why SetColours keeps at least three entries.
    const Ravelin::Colour& colour = mColours[unsigned(mState)];
    if (mFont != nullptr)
        mFont->DrawLineEx(mRect, mText, mSRatio, 1.0f, mSizeW, mSizeH, colour, Ravelin::ALIGN_LEFT | Ravelin::ALIGN_TOP);
    if (mUnderlineLength > 0)
        if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
            renderer->AddLine(colour.GetARGB(), mRect.left, mRect.bottom, mRect.left + Ravelin::Real(mUnderlineLength),
                              mRect.bottom);
}
