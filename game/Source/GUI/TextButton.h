#pragma once
// A clickable line of text on the 1024 x 768 canvas: a caption in one of three colours by
// mouse state (normal, hover, pressed) and an optional underline. It joins no GUI container
// and queues no click message; its owner polls it once a frame and writes its fields directly.
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class Font;
}

class TextButton {
public:
    enum State : int {
        STATE_NORMAL = 0,  // mouse outside the rectangle
        STATE_HOVER = 1,   // inside, left button up
        STATE_PRESSED = 2, // inside, left button down
    };

    TextButton();
    virtual ~TextButton();

    // Grows the colour list to three entries if it holds fewer, then stores the three.
    void SetColours(const Ravelin::Colour& normal, const Ravelin::Colour& hover, const Ravelin::Colour& pressed);
    std::u16string GetText() const { return mText; }
    // The state from the logical mouse position and the left button; the edges are inside.
    void UpdateState();
    // True in the frame the left button is released over the item after it was pressed over
    // it. Always leaves the state updated, so it replaces UpdateState for a polling owner.
    bool IsClicked();
    // The caption from the rectangle's top-left corner, then the underline along its bottom,
    // both in the colour of the current state. mVisible is the owner's to test.
    void Draw();

    Ravelin::Rect mRect;
    Ravelin::Font* mFont = nullptr; // not owned
    std::u16string mText;
    Ravelin::SafeVector<Ravelin::Colour> mColours;
    int mState = STATE_NORMAL;
    Ravelin::Real mSizeW = 1.0f;
    Ravelin::Real mSizeH = 1.0f;
    Ravelin::Real mSRatio = 1.0f;   // a glyph advances by its width x mSRatio x mSizeW
    Ravelin::Real mHRatio = 1.0f;   // for measuring the text only
    std::uint32_t mUnderlineLength = 0; // pixels; 0 draws no line
    std::uint8_t mVisible = 1;

private:
    bool Inside(const Ravelin::Vector2& mouse) const;
};
