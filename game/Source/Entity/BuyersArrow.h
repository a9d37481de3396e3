#pragma once
#include "Entity/Entity.h"

namespace Ravelin {
class AnimatedSprite;
}

// Where buyers come on the field (type 2) and leave it (type 3): a picture pointing along the
// floor, one frame per level background. Not clickable.
class BuyersArrow : public Entity {
public:
    static constexpr int kDrawOffsetY = 49;

    BuyersArrow() = default;
    ~BuyersArrow() override;

    using Entity::Load;
    void Load() override;
    bool Update(Ravelin::Real) override { return true; }
    // Facing the middle of the field: type 2 mirrored right of x 512, type 3 left of it.
    void Draw() override;
    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // The arrow's own cell for every code, the buyers' entrance (1) included.
    bool GetAccessPoint(AccessPoint* out, std::uint8_t code) override;

    Ravelin::AnimatedSprite* mSprite = nullptr;
};

// An invisible entity at a thief's start cell, a walking target for thieves. Not clickable.
class ThiefStartShelf : public Entity {
public:
    ThiefStartShelf() { mType = ENTITY_THIEF_START_SHELF; }

    using Entity::Load;
    bool Update(Ravelin::Real) override { return false; }
    void Draw() override {}
    void ChangeGui() override {}
    void OnGuiEvent() override {}
    // Nothing to steal here: a thief that comes for it picks its next target at once.
    bool IsEmpty(std::uint8_t, std::int32_t, std::int32_t) override { return true; }
    bool Steal(std::uint8_t, std::int32_t, std::int32_t) override { return false; }
};
