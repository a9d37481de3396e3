#pragma once
#include "Entity/Entity.h"
#include "Util/AniMeshContainer.h"
#include "util/Array.h"
#include "util/SafeVector.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
class Font;
class GuiContainer;
class ParticleSystem;
}
class HintManager;
class Plant;

// A garden bed (type 5): two planting spots side by side, its gardener, a queue of crop orders
// the player buys, and the decisions that send the gardener to sow, fetch water from a well,
// water, harvest and carry the crop to the storehouse. A bed may stand for sale first; it is
// upgraded through five stages (one more order at a time and one more crop each), and its
// gardener is hired, upgraded and dismissed from the gardener's tab of the same panel.
class EntityGarden : public Entity {
public:
    static constexpr std::uint8_t kStages = 5;
    // The dismissal runs at this much a second up to 1.
    static constexpr Ravelin::Real kDismissSpeed = 0.33f;
    // Decisions are taken this often.
    static constexpr Ravelin::Real kTaskInterval = 0.3f;
    // Bytes of the own part of the record before the two plant records.
    static constexpr std::size_t kRecordSize = 16;

    // Type 5, its price table, its order row and two plants (whose records follow the bed's).
    EntityGarden();
    ~EntityGarden() override;

    using Entity::Load;
    // The hint arrow, both effects, the five stages with their pictures, the building
    // animation, the plants, the sign, the price board and its font; joins the overlay list.
    void Load() override;
    // Queue length by level, the order row, the hit rectangle, the plant cells, the soil, and
    // the gardener on the bed when he is in play.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void DrawOverlay() override;
    bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j) override;
    // 0 the rest cell, 1 a free spot, 2 a spot waiting for water, 3 a ripe spot, 4 the
    // storehouse for the crop carried, 50 a spot with a crop.
    bool GetAccessPoint(AccessPoint* out, std::uint8_t kind) override;

    void ChangeGui() override;
    void OnGuiEvent() override;
    bool OnHover(const Ravelin::Vector2& point) override;
    // Asks for "GardenHint" beside the bed, on the side away from the corner it faces.
    void ShowGardenHint(HintManager& hints) const;
    bool OnClick() override;

    // What the gardener calls.
    void WaterPlant(std::uint8_t units);
    Plant* TakePlantToPick();
    GoodsType GetRipePlant(std::uint8_t& units);
    void HarvestPlant();
    // The nearest well with an order, by path length from the cell; false when no well has
    // an order. A well with orders but no path leaves its cell without an entity.
    static bool FindNearestWaterwell(std::int32_t i, std::int32_t j, AccessPoint& out);

    void UpdateTask(Ravelin::Real eltime);
    // The idle look (sign, fallow soil) while no gardener works the bed.
    void SetLocked(bool locked);
    void MarkFieldTiles(bool soil, bool clearObjects);

    // The entity record, the bed's own fields, then both plants' full records. Nothing of the
    // bed or its plants changes unless the whole record is sound; a bad one fails the reader.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    Ravelin::Array<AniMeshContainer*> mStageMeshes;     // owned
    AniMeshContainer* mBuildMeshes = nullptr;           // owned
    Ravelin::SafeVector<Plant*> mPlants { "EntityGarden::mPlants" }; // owned
    Ravelin::Real mTaskTime = 0;
    std::uint8_t mForSale = 0;
    AniMeshContainer mSignMeshes;
    Ravelin::Array<Ravelin::AnimatedSprite*> mStageSprites; // owned by SpriteManager
    Ravelin::AnimatedSprite* mBuySprite = nullptr;          // owned by SpriteManager
    Ravelin::Vector2 mBuyTextPos;
    Ravelin::Font* mFont = nullptr; // owned by the font manager
    Ravelin::Real mDismissTime = -1;
    std::uint8_t mBuilding = 0;
    AniMeshContainer* mHintArrow = nullptr; // owned
    Ravelin::ParticleSystem* mBuildingUpPS = nullptr; // owned through ParticleManager
    Ravelin::ParticleSystem* mUpgradePS = nullptr;    // owned through ParticleManager
    std::uint8_t mLocked = 0;
    std::int32_t mHarvestIndex = 0;

private:
    AniMeshContainer* CurrentStage() const;
    bool GardenerActive() const;
    bool FreeMind() const;
    bool Highlighted() const { return mHover == 1 || mPressed == 1; }
    void ChangeGardenTab(Ravelin::GuiContainer* container);
    void ChangeGardenerTab(Ravelin::GuiContainer* container);
    void FinishDismissal();
    void UpdateDismissStrip();
};
