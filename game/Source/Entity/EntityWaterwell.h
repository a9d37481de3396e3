#pragma once
#include "Entity/Entity.h"
#include "util/Array.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
}
class AniMeshContainer;

// The level's water well. The player orders water of three sizes in its side panel (goods 126,
// 127, 128); a gardener whose bed needs water takes the oldest order, draws it and carries it
// to the bed. While orders wait the well winds once and rests; the pail of the order being
// drawn stands beside it. A level starts with three one-unit orders at no cost; two upgrades
// lengthen the queue and open the larger sizes; a thief takes the oldest order.
class EntityWaterwell : public Entity {
public:
    static constexpr Ravelin::Real kAnimSpeed = 7.0f;
    static constexpr std::uint8_t kStartOrders = 3;
    // Bytes of the own part of the record.
    static constexpr std::size_t kRecordSize = 10;

    // Type 14, its price table and its order row.
    EntityWaterwell();
    ~EntityWaterwell() override;

    using Entity::Load;
    // The hint arrow, a well picture per level and a pail per order size; joins the overlay list.
    void Load() override;
    // Level 0, three orders of size 1 (without touching the money), the order row and the hit
    // rectangle.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // The arrow over the well, or over the order buttons while the well is selected; only while
    // no order waits.
    void DrawOverlay() override;
    // One level, the upgrade effect and one more place in the queue.
    bool Upgrade() override;
    bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    // The oldest order, without refund; false with none.
    bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j) override;

    void ChangeGui() override;
    void OnGuiEvent() override;
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;

    // The removal of any queue; the last order gone puts the winding back to its start.
    bool RemoveTask(std::uint8_t index, bool refund) override;
    // The gardener takes the oldest order to draw it: no refund, the winding stays where it is.
    // False when nothing is queued.
    bool TakeWater();

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    Ravelin::Array<Ravelin::AnimatedSprite*> mWellSprites; // owned by SpriteManager
    Ravelin::Array<Ravelin::AnimatedSprite*> mPailSprites; // owned by SpriteManager
    std::uint8_t mTaking = 0;
    std::uint8_t mPailKind = 0;
    Ravelin::Real mAnimPos = 0;
    AniMeshContainer* mHintArrow = nullptr; // owned
    std::int32_t mReserved = 0;

private:
    Ravelin::Real AnimEnd() const;
};
