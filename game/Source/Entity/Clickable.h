#pragma once
#include "Util/Types.h"

#include <cstdint>

// The hover and click side of everything the player can pick in a level: entities, characters
// and the thieves' bag list. The level hit-tests its clickables in list order every frame;
// the first whose OnHover answers true is hovered and the first whose OnClick answers true
// becomes the selection, which then gets OnGuiEvent once a frame.
class Clickable {
public:
    Clickable() = default;
    virtual ~Clickable() = default;
    Clickable(const Clickable&) = delete;
    Clickable& operator=(const Clickable&) = delete;

    virtual void ResetHover() { mHover = -1; }
    virtual void ResetPressed() { mPressed = -1; }
    // Shows the object's HUD sub-panel and fills it.
    virtual void ChangeGui() = 0;
    // Reacts to the object's HUD sub-panel; called every frame while the object is selected.
    virtual void OnGuiEvent() = 0;
    // Edges are inside. A miss leaves the hover state as it was.
    virtual bool OnHover(const Ravelin::Vector2& point);
    // True only on this frame's left press, with the click locks clear, over a hovered object;
    // then the object shows its panel and reads as pressed.
    virtual bool OnClick();
    virtual void SetType(std::uint8_t type) { mType = type; }

    bool IsActive() const { return mActive != 0; }
    std::uint8_t GetType() const { return mType; }

    std::int32_t mHover = -1;    // -1 not hovered, 1 hovered this frame (kinds use more values)
    std::int32_t mPressed = -1;  // -1 not pressed, 1 pressed
    Ravelin::Rect mRect;         // hit rectangle in the 1024x768 space
    std::uint8_t mActive = 1;    // 0: neither hovered nor clicked, and loses the selection
    std::uint8_t mType = 0;      // EntityType of an entity, PersType of a character
    std::int32_t mTab = 0;       // which tab of the object's HUD sub-panel is shown
};
