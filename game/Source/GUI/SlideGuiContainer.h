#pragma once
#include "Gui/GuiContainer.h"

#include <cstdint>
#include <string>

namespace Ravelin {
class Sprite;
}

// The panel of a game window: slides in from the upper left while fading in when shown,
// slides out to the upper right fading out twice as fast when hidden, and dims the whole
// screen behind it in proportion to its opacity.
class SlideGuiContainer : public Ravelin::GuiContainer {
public:
    enum State : std::int32_t {
        STATE_SHOWING = 0, // sliding in, then resting at home
        STATE_HIDING = 2,
    };

    SlideGuiContainer(const std::string& tableName, const std::string& fileName);

    // From the start position, transparent, enabled with every child's hover and press
    // forgotten; plays "show_window".
    void Show();
    // Starts the slide-out; plays "hide_window". The slide-out has ended once the state is
    // hiding and the opacity 0, when the container disables itself.
    void Hide();
    void UpdateSlide(Ravelin::Real dt);
    // The backdrop over the whole 1024 x 768 picture, then the panel.
    void Draw() override;

    std::int32_t GetState() const { return mState; }
    float GetOpacity() const { return mOpacity; }
    // Where the slide has the panel now (its anchor, as "Pos" gives it).
    const Ravelin::Vector2& GetSlidePosition() const { return mPosition; }

    Ravelin::Vector2 mStartPos;
    Ravelin::Vector2 mHomePos;
    Ravelin::Vector2 mEndPos;
    std::int32_t mState = STATE_SHOWING;
    float mOpacity = 0;
    float mSpeed = 600.0f;    // pixels per second
    float mFadeRate = 2.5f;   // per second; fading out runs twice as fast
    Ravelin::Sprite* mBackdrop = nullptr; // owned by SpriteManager

private:
    void MoveTowards(const Ravelin::Vector2& target, Ravelin::Real dt);
    void PlaceAt(const Ravelin::Vector2& position);

    Ravelin::Vector2 mPosition;
};
