#pragma once
#include "Gui/GuiElement.h"
#include "Gui/Text.h"

namespace Ravelin {

class LuaObject;

// A text label ("text"): a text block placed by its "TextArea" relative to the container.
class GuiText : public GuiElement, public Text {
public:
    explicit GuiText(LuaObject& table);
    ~GuiText() override;

    // Moves the text area with the container, visible or not.
    void Update() override;
    void Draw() override;
    // One override for both bases, so Text::SetColour(r, g, b, a) reaches the label too.
    void SetColour(const Colour& colour) override;
    using Text::SetColour;
    void SetAlpha(float alpha) override;

    // The "TextArea", relative to the absolute position.
    Rect mRelativeArea;
};

} // namespace Ravelin
