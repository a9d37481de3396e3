#pragma once
// Temporary production building for the level demos: it takes orders through the building
// sub-panel, upgrades to three levels and can be robbed of its newest order. It does not yet
// have a worker, production, stages, a purchase, tabs or sounds of its own.
#include "Entity/Entity.h"

namespace Ravelin {
class AnimatedSprite;
}

class DemoWorkshop : public Entity {
public:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;

    // A building kind (26, 30, ... 66); its price record is copied from the price table.
    explicit DemoWorkshop(EntityType type);
    ~DemoWorkshop() override;

    // Orders a level allows: 1, 3, then 5.
    static std::uint8_t MaxOrders(std::uint16_t level);

    using Entity::Load;
    void Load() override;
    // Level 0, the hit rectangle over its picture and its order row under it.
    void Init() override;
    bool Update(Ravelin::Real) override { return true; }
    // The picture of its level, lit while hovered or pressed.
    void Draw() override;
    void SetCurrentUpgrade(std::uint16_t level) override;

    // The building sub-panel: level marks, order prices, the upgrade button.
    void ChangeGui() override;
    // BUILDING_TASK1..3 order the kind's three products; BUILDING_UPGRADE pays and upgrades.
    void OnGuiEvent() override;

    bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    // Takes the newest order without a refund, with the stealing effect at its icon.
    bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j) override;

    Ravelin::AnimatedSprite* mSprite = nullptr; // owned by SpriteManager

private:
    void PlaceRect();
    bool mRowRegistered = false;
};
