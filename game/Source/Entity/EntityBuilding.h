#pragma once
#include "Entity/Entity.h"
#include "Util/AniMeshContainer.h"
#include "util/Array.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ravelin {
class AnimatedSprite;
class Font;
class GuiContainer;
class GuiElement;
class ParticleSystem;
class Sprite;
}

// A production building: a mill, a juicer or one of nine other kinds, run by one worker (a boy
// or a fairy) who fetches the kind's raw goods from the storehouse, works inside and carries the
// product back. A site still for sale shows its board; a bought building plays its construction,
// then shows the stage of its upgrade level with a door that opens when a product is done.
class EntityBuilding : public Entity {
public:
    // One upgrade stage: its picture, how many of its meshes stand behind the worker, and the door.
    struct BuildingStruct {
        AniMeshContainer* mMeshes = nullptr;    // owned
        std::uint8_t mBackIndex = 0;
        std::vector<Ravelin::Real> mDoorOffsets = std::vector<Ravelin::Real>(5, 0);
        Ravelin::AnimatedSprite* mDoorSprite = nullptr; // owned by SpriteManager
        std::int32_t mDoorMeshIndex = -1;       // the mesh named "Door"; -1 when the stage has none
    };

    // What differs between the kinds.
    struct Kind {
        EntityType type;
        const char* name;      // for hints
        const char* stem;      // for file names
        std::uint16_t productIndex;
        GoodsType raw[2];      // a fairy needs both, a boy the first (raw[1] is 0)
        std::int32_t iconBase; // the HUD's object icon at level 0
        std::uint16_t taskFrameBase;
        std::int32_t dreamFrame; // the worker's dream while raw goods are missing
        std::uint16_t progressA, progressB; // progress icons: product a + pending, ingredient b
        Ravelin::Real upgradeX[2];          // upgrade effect's x offset by side
    };

    static constexpr Ravelin::Real kWorkerDecision = 0.3f;
    static constexpr Ravelin::Real kSaleRate = 0.33f;

    EntityBuilding();
    ~EntityBuilding() override;

    // The row of the kinds table, or null for a type outside it.
    static const Kind* FindKind(std::uint8_t type);
    // The kind's name as hints use it; logs and gives "" outside the table.
    static std::string GetName(std::uint8_t type);
    // The upgrade effect's offset for the kind, level and side; (0, 0) logged when it has none.
    static Ravelin::Vector2 GetOffsetForUpgradePS(std::uint8_t type, std::uint16_t level, std::uint8_t side);

    // The construction and the three stages of a file stem, with their door and hit extents.
    void LoadStages(const std::string& stem);

    using Entity::Load;
    void Load() override;
    // Keeps the upgrade level the level gave; places the building, its panel and its worker.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // Level 1 queues three orders, level 2 five.
    void SetCurrentUpgrade(std::uint16_t level) override;
    // Mode 0 the door cell; mode 1 whether the worker should fetch raw goods now (the
    // storehouse's point when it should).
    bool GetAccessPoint(AccessPoint* out, std::uint8_t code) override;
    void DrawOverlay() override;
    // The stage's meshes in front of the worker and the progress panel.
    void DrawFront() override;

    void ChangeGui() override;
    void OnGuiEvent() override;
    bool OnHover(const Ravelin::Vector2& point) override;
    bool OnClick() override;

    // Taking an order: the worker's take (no refund) makes its variant pending when nothing is
    // in progress; a refund undoes exactly that take.
    bool RemoveTask(std::uint8_t index, bool refund) override;

    // Every 0.3 s: sends the worker to the door, the storehouse or back to rest.
    void UpdateTask(Ravelin::Real dt);

    void Save(SaveWriter& file) override;
    // Nothing changes unless the whole record is sound; a bad one fails the reader.
    void Load(SaveReader& file) override;

    bool IsHired() const;
    bool IsBoy() const;
    const Kind* GetKind() const { return mKind; }
    BuildingStruct* CurrentStage();
    // Where the pictures are drawn from.
    Ravelin::Vector2 PictureOrigin() const;
    // The worker's door cell.
    AccessPoint DoorPoint();
    // The purchase price: level 0's price.
    std::int32_t PurchasePrice() const { return mCost.GetLevelValue(0); }
    std::int32_t WorkerPrice() const;
    // The running time of the group's first mesh (0 without meshes).
    static Ravelin::Real GroupTime(AniMeshContainer* group);

    Ravelin::Real mOffHRect[4] = { 0, 0, 0, 0 }; // left, top, right, bottom
    AniMeshContainer* mConstruction = nullptr;  // owned
    Ravelin::SafeVector<BuildingStruct> mStages { "EntityBuilding::mStages" };
    Ravelin::Array<Ravelin::Sprite*> mProgressBars { "EntityBuilding::mProgressBars" }; // owned by SpriteManager
    Ravelin::AnimatedSprite* mProgressIcons = nullptr;
    Ravelin::Real mPanelX = 0;
    Ravelin::Real mPanelY = 0;
    Ravelin::Real mStartGate = 0;
    Ravelin::Real mStartGateSpeed = 0;
    Ravelin::Real mWorkLeft = 0;
    Ravelin::Rect mFillRect;
    std::uint8_t mNotBought = 0;
    Ravelin::Real mDoorFrame = 0;
    Ravelin::Real mDoorSpeed = 0;
    Ravelin::Font* mFont = nullptr; // owned by FontManager
    Ravelin::AnimatedSprite* mBuySign = nullptr;
    Ravelin::Vector2 mBuySignOffset;
    std::uint16_t mProductIndex = 0;
    Ravelin::Rect mBoardRect;
    Ravelin::Real mWorkerTimer = 0;
    std::uint8_t mConstructing = 0;
    Ravelin::ParticleSystem* mCompletion = nullptr; // owned, registered with ParticleManager
    Ravelin::Real mSaleCountdown = -1;
    AniMeshContainer mWorkerBoard;
    Ravelin::SafeVector<Ravelin::AnimatedSprite*> mWorkingSprites { "EntityBuilding::mWorkingSprites" };
    Ravelin::Real mWorkingClock = 0;
    AniMeshContainer* mHintArrow = nullptr; // owned
    std::int32_t mPendingProducts = -1;

private:
    bool Highlighted() const { return mHover == 1 || mPressed == 1; }
    void DrawProgressPanel();
    void UpdateSale(Ravelin::Real dt);
    void UpdateWorkingEffect(Ravelin::Real dt);
    void SetWorkingFrame(bool working);
    Ravelin::GuiElement* Control(const char* name) const;
    void ChangeBuildingTab(Ravelin::GuiContainer* panel);
    void ChangeWorkerTab(Ravelin::GuiContainer* panel);

    const Kind* mKind = nullptr;
    bool mRowRegistered = false;
    bool mNoStoreLogged = false;
};
