#pragma once
// Temporary thieves' bag list: the level child "ThiefBagList", the level's first clickable
// (type 137). It holds no bags yet, so nothing of it is ever hovered or clicked, it draws
// nothing and saves nothing.
#include "Entity/Clickable.h"
#include "Game/Blank.h"

class ThiefBagList : public Blank, public Clickable {
public:
    static constexpr std::uint8_t kType = 137;

    ThiefBagList() { mType = kType; }

    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}

    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // No bags: no point lies on one.
    bool OnHover(const Ravelin::Vector2&) override { return false; }
};
