#pragma once
#include "Gui/GuiElement.h"

namespace Ravelin {

class LuaObject;
class Sprite;

// A two-state picture ("checkbox") that flips in the first frame of a press over it.
class GuiCheckBox : public GuiElement {
public:
    explicit GuiCheckBox(LuaObject& table);
    ~GuiCheckBox() override;

    void Update() override;
    // Drawn whether visible or not.
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    Sprite* mSprite = nullptr; // owned by SpriteManager
    Rect mCheckedRect;
    Rect mUncheckedRect;
    // Set while a press that already flipped the box is held.
    bool mPressLatch = false;
    // Read and written by game code.
    bool mChecked = false;
};

} // namespace Ravelin
