#pragma once
#include "Gui/GuiElement.h"

namespace Ravelin {

class LuaObject;
class Sprite;

// A track with a filled part and a draggable thumb ("slider"), giving a value from 0 (left or
// top) to 1. Used alone and inside lists.
class GuiSlider : public GuiElement {
public:
    explicit GuiSlider(LuaObject& table);
    ~GuiSlider() override;

    // While pressed the mouse sets the value; then the thumb and the fill are placed.
    void Update() override;
    void Draw() override;
    // A slider keeps its colours.
    void SetColour(const Colour&) override {}
    void SetAlpha(float alpha) override;

    // Value and last set value = the argument clamped to 0..1, then Update.
    void SetValue(float value);
    float GetValue() const { return mValue; }

    Sprite* mSprite = nullptr; // owned by SpriteManager; all three parts come from it
    Rect mTrack;
    Rect mFull;
    Rect mThumb;
    float mFillLength = 0;
    Vector2 mThumbPos; // absolute
    float mValue = 0;
    // What SetValue gave last: a list tells a drag from its own scrolling by comparing.
    float mLastSetValue = 0;
    bool mHorizontal = true;
};

} // namespace Ravelin
