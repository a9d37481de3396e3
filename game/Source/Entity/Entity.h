#pragma once
#include "Entity/AccessPoint.h"
#include "Entity/Clickable.h"
#include "Entity/EntityTask.h"
#include "Entity/EntityType.h"
#include "Game/Blank.h"
#include "Game/SaveLoad.h"
#include "Game/TableCost.h"
#include "Util/Types.h"

#include <cstdint>

namespace Ravelin {
class GuiButton;
}

class Pers;

// The base of every placed object of a level: a game object, a clickable, an order queue and a
// saved record at once. EntityManager owns it; Level::Load places and registers it.
class Entity : public Blank, public Clickable, public EntityTask, public Saveable {
public:
    static constexpr std::uint8_t kSideUndecided = 255;

    // Registers the record with the level's SaveLoadManager, which must exist.
    Entity();
    ~Entity() override;

    // Both loads live side by side, the game object's and the saved record's; a kind that
    // overrides one says `using Entity::Load;` to keep the other.
    void Load() override {}
    void Init() override { mUpgradeLevel = 0; }
    bool Update(Ravelin::Real eltime) override = 0;
    void Draw() override = 0;

    virtual void SetCurrentUpgrade(std::uint16_t level) { mUpgradeLevel = level; }
    // One level up; false, with the level kept, when the world map has not unlocked it. The
    // caller has paid already, so it asks CanUpgrade first.
    virtual bool Upgrade();
    // Whether a thief finds nothing to take here; true by default.
    virtual bool IsEmpty(std::uint8_t kind, std::int32_t i, std::int32_t j);
    virtual bool Steal(std::uint8_t kind, std::int32_t i, std::int32_t j);
    // Writes {cell, this} when out is given; the code says who asks.
    virtual bool GetAccessPoint(AccessPoint* out, std::uint8_t code);
    virtual void DrawOverlay() {}
    virtual void DrawFront() {}

    // Active, type, the queue, upgrade level, side, worker inside. A damaged record fails the
    // reader and leaves the entity as it was.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    // An upgrade that Upgrade will take: below both the unlocked and the highest level.
    bool CanUpgrade() const;
    // Shows the upgrade button of a side panel for the next level's price.
    void UpdateUpgradeButton(std::uint16_t price, Ravelin::GuiButton* button);

    CostEntry mCost;
    std::uint16_t mUpgradeLevel = 0;
    Ravelin::Real mX = 0;
    Ravelin::Real mY = 0;
    std::int32_t mCellI = 0;
    std::int32_t mCellJ = 0;
    Pers* mWorker = nullptr;
    std::uint8_t mSide = kSideUndecided;
    std::uint8_t mWorkerInside = 0;
    std::int32_t mId = 0;

protected:
    // Whether the record's type byte may differ from the entity's own (plants widen it).
    virtual bool AcceptsSavedType(std::uint8_t type) const { return type == mType; }

    // What the entity record restores, kept by a kind whose own part follows it, so that a
    // damaged own part can take the applied entity part back.
    struct RecordState {
        std::uint8_t active, type, maxTasks, side, workerInside;
        std::uint16_t upgradeLevel;
        Ravelin::SafeVector<GoodsType> tasks;
    };
    RecordState KeepRecordState() const
    {
        return RecordState{ mActive, mType, mMaxTasks, mSide, mWorkerInside, mUpgradeLevel, mTasks };
    }
    void RestoreRecordState(const RecordState& state)
    {
        mActive = state.active;
        mType = state.type;
        mMaxTasks = state.maxTasks;
        mSide = state.side;
        mWorkerInside = state.workerInside;
        mUpgradeLevel = state.upgradeLevel;
        mTasks = state.tasks;
    }
};
