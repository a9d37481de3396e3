#pragma once
#include "Gui/GuiElement.h"

#include <cstdint>
#include <string>

namespace Ravelin {

class Font;
class LuaObject;
class Sprite;

// A one-line text entry ("edit") with a blinking caret. There is no keyboard focus: every
// visible entry takes the keys. It types only what its font can draw, up to "MaxChars" units.
class GuiEdit : public GuiElement {
public:
    explicit GuiEdit(LuaObject& table);
    ~GuiEdit() override;

    void Update() override;
    void Draw() override;
    // An entry keeps its colours.
    void SetColour(const Colour&) override {}
    void SetAlpha(float alpha) override;

    Sprite* mSprite = nullptr; // owned by SpriteManager
    Rect mSrcRect;
    // The caret's rectangle in the font's image.
    Rect mCursorRect;
    Font* mFont = nullptr;
    // In code units; game code may set it, and it is brought back into the text when used.
    std::int32_t mCaret = 0;
    std::int32_t mMaxChars = 20;
    // Read and written by game code.
    std::u16string mText;
    bool mCaretShown = true;
    float mBlinkTimer = 0;

    static constexpr float kBlinkPeriod = 0.5f;

private:
    void ClampCaret();
    void HandleKey(int code);
};

} // namespace Ravelin
