#pragma once
// Temporary thieves' bag list: the level child "ThiefBagList", the level's first clickable
// (type 137). It holds no bags yet, so nothing of it is ever hovered or clicked, it draws
// nothing and its saved record is empty.
#include "Entity/Clickable.h"
#include "Game/Blank.h"
#include "Game/SaveLoad.h"

class ThiefBagList : public Blank, public Clickable, public Saveable {
public:
    static constexpr std::uint8_t kType = 137;

    // Registers its (empty) record with the level's SaveLoadManager when one exists.
    ThiefBagList()
    {
        mType = kType;
        if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
            registry->Register(this);
    }

    // The level child's load and the saved record's, side by side.
    using Saveable::Load;
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}

    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // No bags: no point lies on one.
    bool OnHover(const Ravelin::Vector2&) override { return false; }
};
