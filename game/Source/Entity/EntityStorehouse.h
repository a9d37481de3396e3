#pragma once
#include "Entity/Entity.h"
#include "Entity/StoreCellManager.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
class Sprite;
}
class AniMeshContainer;

// The level's warehouse (type 10): twelve goods cells, three to a shelf row, of which the
// upgrade level opens rows 0 .. level. Workers and gardeners fill them, workers take their
// ingredients out, thieves rob them. A flag on a pillar beside the building opens the storehouse
// window; while every open cell is taken a hint arrow bobs above the flag.
class EntityStorehouse : public Entity {
public:
    static constexpr std::int32_t kColumns = 3;
    static constexpr std::int32_t kRows = 4;

    EntityStorehouse();
    ~EntityStorehouse() override;

    using Entity::Load;
    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    bool Upgrade() override;
    bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    bool GetAccessPoint(AccessPoint* out, std::uint8_t code) override;

    void ChangeGui() override;
    void OnGuiEvent() override;
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;

    // The cells' record only. The level is not in it, so it is worked out again from the open
    // rows the record holds.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    // Opens cells 0 .. 3 x (level + 1) - 1 and locks the rest.
    void UpdateEnabledCells();
    void DrawFlag();

    StoreCellManager mCells;
    Ravelin::Sprite* mStorehouse = nullptr;        // the sprites are owned by SpriteManager
    Ravelin::AnimatedSprite* mFoundation = nullptr;
    Ravelin::AnimatedSprite* mRoof = nullptr;
    Ravelin::AnimatedSprite* mPillar = nullptr;
    Ravelin::AnimatedSprite* mFlag = nullptr;
    Ravelin::AnimatedSprite* mLockDoor = nullptr;
    Ravelin::Real mLastStep = 0;
    std::uint8_t mMirrored = 0; // on the right half of the field, pillar and flag on its left
    Ravelin::Rect mFlagRect;
    AniMeshContainer* mHintArrow = nullptr; // owned
    std::uint8_t mFull = 0;

private:
    bool Hovered() const { return mHover == 1 || mPressed == 1; }
    Ravelin::Real PillarOffset() const { return mMirrored ? -70.0f : 107.0f; }
    Ravelin::Real FlagShift() const { return mMirrored ? -20.0f : 0.0f; }
};
