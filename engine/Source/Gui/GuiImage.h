#pragma once
#include "Gui/GuiElement.h"

namespace Ravelin {

class LuaObject;
class Sprite;

// A picture ("image") that takes no mouse input. Its table is at the same time a sprite table;
// the sprite's "Pos" is the local position.
class GuiImage : public GuiElement {
public:
    explicit GuiImage(LuaObject& table);
    ~GuiImage() override;

    bool CheckMouse() override { return false; }
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    // Shows a part of the picture; each edge truncated to a whole pixel.
    void SetSrcRect(const Rect& rect);

    Sprite* mSprite = nullptr; // owned by SpriteManager
};

} // namespace Ravelin
