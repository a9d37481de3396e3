#pragma once
// Temporary floating money labels: the level child "MoneyAnimation". A label is a line of
// font01 text that rises and fades over 1.4 s of the level's own step, its clock starting at
// minus its delay. It does not yet have the final labels' look or their scaling.
#include "Game/Blank.h"

#include <list>
#include <string>

namespace Ravelin {
class Font;
}

class MoneyAnimation : public Blank {
public:
    static constexpr Ravelin::Real kLifeTime = 1.4f;
    // How far a label rises over its life, in pixels.
    static constexpr Ravelin::Real kRise = 40.0f;

    struct Label {
        std::string text;
        Ravelin::Real time = 0;
        Ravelin::Vector2 position;
        Ravelin::Colour colour;
    };

    MoneyAnimation() = default;
    ~MoneyAnimation() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // A label with that text and colour at the position; it shows once its delay has passed.
    void Add(const std::string& text, Ravelin::Real delay, const Ravelin::Vector2& position, Ravelin::Real r,
             Ravelin::Real g, Ravelin::Real b, Ravelin::Real a);
    void Add(const std::string& text, Ravelin::Real delay, Ravelin::Real x, Ravelin::Real y,
             const Ravelin::Colour& colour)
    {
        Add(text, delay, Ravelin::Vector2(x, y), colour.r, colour.g, colour.b, colour.a);
    }
    void DeleteMoneyLabels() { mLabels.clear(); }

    const std::list<Label>& GetLabels() const { return mLabels; }

private:
    std::list<Label> mLabels;
    Ravelin::Font* mFont = nullptr; // owned by FontManager
};
