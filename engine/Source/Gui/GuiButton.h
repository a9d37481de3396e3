#pragma once
#include "Gui/GuiElement.h"
#include "Gui/Text.h"

#include <cstdint>
#include <string>

namespace Ravelin {

class AnimatedSprite;
class Sound;
class LuaObject;
class Sprite;

// The clickable control of .gui files: four looks (normal, over, pressed, disabled), each a
// rectangle of the button image, an optional text, an extra sprite and an animated sprite whose
// frame game code chooses; a sound plays in the frame of a click.
class GuiButton : public GuiElement {
public:
    enum Look { LOOK_NORMAL = 0, LOOK_OVER = 1, LOOK_PRESSED = 2, LOOK_DISABLED = 3, LOOK_COUNT = 4 };

    explicit GuiButton(LuaObject& table);
    ~GuiButton() override;

    void Update() override;
    void Draw() override;
    void SetColour(const Colour& colour) override;
    void SetAlpha(float alpha) override;

    // All four state texts.
    void SetCaption(const std::string& key);
    void SetText(const std::u16string& text);
    // Animated sprites with more frames than `frame` show it; the others are left alone.
    void SetFrame(std::uint16_t frame);

    // The look Draw shows now, and the state whose text goes with it.
    Look CurrentLook() const;
    Look CurrentTextLook() const;

    struct StateText {
        Rect relativeArea;
        Text text;
    };
    struct Decoration {
        Vector2 offset;
        Sprite* sprite = nullptr;
    };
    struct AnimatedDecoration {
        Vector2 offset;
        AnimatedSprite* sprite = nullptr;
    };

    Sprite* mImage = nullptr; // owned by SpriteManager
    Rect mRects[LOOK_COUNT];
    StateText mTexts[LOOK_COUNT];
    bool mHasText = false;
    Decoration mSprites[LOOK_COUNT];
    AnimatedDecoration mAnimated[LOOK_COUNT];
    // Looked up and kept; nothing plays it.
    Sound* mSoundHover = nullptr;
    Sound* mSoundPressed = nullptr;
};

} // namespace Ravelin
