#pragma once
// The level child "MoneyAnimation": short-lived money labels, an animated coin with a number
// beside it that rises from where money was earned, fades in, holds and fades out within 1.4 s
// of the level's own step (so the labels stand still while a game window freezes the level).
#include "Game/Blank.h"

#include <cstdint>
#include <list>
#include <string>

namespace Ravelin {
class AnimatedSprite;
class Font;
}

// One label.
struct MoneyLabel {
    Ravelin::Vector2 mPosition; // the coin's top-left corner at the start, 1024 x 768 space
    std::string mText;          // system code page
    Ravelin::Real mTime = 0;    // seconds since it became visible; starts at minus the delay
    std::uint16_t mFrame = 0;   // the coin's current frame
    Ravelin::Colour mColour;    // the text colour; Update rewrites its alpha
};

class MoneyAnimation : public Blank {
public:
    static constexpr Ravelin::Real kLifeTime = 1.4f;
    static constexpr Ravelin::Real kFramesPerSecond = 15;
    // Fractions of the life: fading in before the first, fading out after the second.
    static constexpr Ravelin::Real kFadeInEnd = 0.3f;
    static constexpr Ravelin::Real kFadeOutStart = 0.7f;
    static constexpr Ravelin::Real kRisePerSecond = 100;
    static constexpr Ravelin::Real kTextWidth = 25;
    static constexpr Ravelin::Real kTextHeight = 50;

    MoneyAnimation() = default;
    ~MoneyAnimation() override;

    // The coin (table "MoneyAnimatedSprite" of shop.lua) and font02.
    void Load() override;
    void Init() override {}
    // Ages the labels and removes the expired ones; always true.
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // A label with that text at (x, y); it shows once `delay` seconds have passed.
    void Add(const std::string& text, Ravelin::Real delay, Ravelin::Real x, Ravelin::Real y,
             const Ravelin::Colour& colour);
    // The same, the position as a point and the colour as its four parts.
    void Add(const std::string& text, Ravelin::Real delay, const Ravelin::Vector2& position, Ravelin::Real r,
             Ravelin::Real g, Ravelin::Real b, Ravelin::Real a)
    {
        Add(text, delay, position.x, position.y, Ravelin::Colour(r, g, b, a));
    }
    // Every label whose time is past the life.
    void RemoveExpired();
    void DeleteMoneyLabels() { mLabels.clear(); }

    const std::list<MoneyLabel>& GetLabels() const { return mLabels; }
    Ravelin::AnimatedSprite* GetSprite() const { return mSprite; }

    std::list<MoneyLabel> mLabels;
    std::list<MoneyLabel> mSpare; // the nodes of expired labels, for the next ones
    Ravelin::AnimatedSprite* mSprite = nullptr; // owned by SpriteManager
    Ravelin::Font* mFont = nullptr;             // owned by FontManager
};
