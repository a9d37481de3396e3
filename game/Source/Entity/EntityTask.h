#pragma once
#include "Game/Blank.h"
#include "Game/SaveFile.h"
#include "Game/TableCost.h"
#include "Util/Types.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>

namespace Ravelin {
class AnimatedSprite;
}

class Entity;

// The order queue of a level object: goods codes, oldest first, at most mMaxTasks of them, shown
// by EntityTaskManager as a row of icons at (mTaskX, mTaskY).
class EntityTask {
public:
    static constexpr std::uint8_t kSlots = 5;

    explicit EntityTask(Entity* owner = nullptr);
    virtual ~EntityTask();
    EntityTask(const EntityTask&) = delete;
    EntityTask& operator=(const EntityTask&) = delete;

    // Takes the code off the queue (later codes move up); with a refund its cost goes back to
    // the level money with a money label over the slot. False when index is past the end.
    virtual bool RemoveTask(std::uint8_t index, bool refund);
    // Appends the code and pays its cost; false, changing nothing, when the queue is full or the
    // money does not cover the cost.
    bool AddTask(GoodsType code);
    // The code at index; 0 past the end.
    GoodsType GetTask(std::uint8_t index) const;
    std::uint32_t GetTaskCount() const { return static_cast<std::uint32_t>(mTasks.size()); }

    // The price of an order: the task cost for 84..128, nothing for any other code.
    static std::int32_t TaskCost(GoodsType code);

    // Queue length (i32), the codes, the maximum (u8).
    void Save(SaveWriter& file);
    // Reads the same fields. A length or maximum above kSlots fails the reader (a damaged
    // record) and leaves the queue as it was; a length of 0 or less reads no codes.
    void Load(SaveReader& file);

    Ravelin::SafeVector<GoodsType> mTasks;
    Ravelin::Real mTaskX = 0;
    Ravelin::Real mTaskY = 0;
    std::uint8_t mMaxTasks = kSlots;
    Entity* mOwner = nullptr;
};

// Draws every registered queue as a row of five icons and cancels an order whose icon is
// clicked. One per level: the level child "EntityTaskManager".
class EntityTaskManager : public Blank, public Ravelin::Singleton<EntityTaskManager> {
public:
    static constexpr int kSlotStep = 23;
    static constexpr std::uint16_t kFrameEmpty = 0;
    static constexpr std::uint16_t kFrameLocked = 1;

    EntityTaskManager();
    ~EntityTaskManager() override;

    void Load() override;
    void Init() override {}
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // Queues are never unregistered: the manager lives exactly as long as their level.
    void Register(EntityTask* task);
    const Ravelin::SafeVector<EntityTask*>& GetTasks() const { return mTasks; }

    // The icon of a queued code.
    static std::uint16_t FrameOfGoods(GoodsType code);

    Ravelin::SafeVector<EntityTask*> mTasks;
    Ravelin::AnimatedSprite* mSprite = nullptr;
};

EntityTaskManager* _GetEntityTaskManager();
