#pragma once
// The thieves' schedule: releases the level's thieves at the times the level file gives (and
// again in waves, 17 s after each wave's last start), keeps the places thieves may steal from
// and answers whether another thief stands on a cell or one hides in a bush.
#include "Game/SaveLoad.h"
#include "Util/Types.h"
#include "util/SafeVector.h"

#include <cstdint>
#include <list>
#include <vector>

class Entity;
class PersRunThief;

class PersThiefManager : public Saveable {
public:
    // A thief start: the cell and the level time it is due.
    struct StartEntry {
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::uint8_t minute = 0;
        std::uint8_t second = 0;
    };
    // A steal target: the entity and its steal slot (the shop 1 and 2, everything else 0).
    struct ThiefPath {
        Entity* entity = nullptr;
        std::uint8_t slot = 0;
    };

    // Seconds an empty start list waits before the schedule starts again.
    static constexpr Ravelin::Real kRepeatDelay = 17;
    static constexpr std::size_t kEntryBytes = 10;

    // Registers with the level's SaveLoadManager when one exists.
    PersThiefManager();
    ~PersThiefManager() override;

    void AddThief(PersRunThief* thief) { mThieves.push_back(thief); }
    // Schedules a start and puts a ThiefStartShelf on its cell, registered with the level's
    // entity manager and itself a target with slot 0.
    void AddStartShelf(std::uint8_t minute, std::int32_t column, std::int32_t row, std::uint8_t second);
    void AddTarget(Entity* entity, std::uint8_t slot) { mTargets.push_back({ entity, slot }); }
    // Clears the object code of every scheduled start cell on the level's field. Start places
    // are read for rows -1..24; a row -1 cell lies outside the grid and is skipped.
    void ClearStartCells();
    // With the level clock: releases at most one due entry, then counts towards the next wave.
    void UpdateStart(std::int32_t minute, std::int32_t second, Ravelin::Real dt);
    // False when another thief standing, or stealing, is on the asker's cell.
    bool IsCellFree(const PersRunThief* asker) const;
    bool IsThiefInBush() const;
    // The pool the thieves draw targets from, refilled from every target when empty.
    Ravelin::SafeVector<ThiefPath>& TargetPool();

    // Released count, repeat timer, then the start places still waiting. A damaged record
    // fails the reader and changes nothing.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    Ravelin::SafeVector<ThiefPath> mTargets { "PersThiefManager::mTargets" };
    Ravelin::SafeVector<ThiefPath> mTargetPool { "PersThiefManager::mTargetPool" };
    std::vector<PersRunThief*> mThieves; // owned by PersManager
    std::list<StartEntry> mStartShelfList;
    std::list<StartEntry> mSchedule;
    std::int32_t mReleased = 0;
    Ravelin::Real mRepeatTimer = 0;
};
