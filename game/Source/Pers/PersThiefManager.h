#pragma once
// Temporary thieves' schedule: the start places the level file lists (each with its start
// shelf), the thieves' target list and the thieves themselves, kept as data with the saved
// record of the real manager. It releases no thief, picks no target and steals nothing yet;
// the HUD's clock already feeds it every frame.
#include "Game/SaveLoad.h"

#include <cstdint>
#include <vector>

class Entity;
class Pers;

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

    // Registers with the level's SaveLoadManager when one exists.
    PersThiefManager();
    ~PersThiefManager() override = default;

    void AddThief(Pers* thief) { mThieves.push_back(thief); }
    // Schedules a start and puts a ThiefStartShelf on its cell, registered with the level's
    // entity manager and itself a target with slot 0.
    void AddStartShelf(std::uint8_t minute, std::int32_t column, std::int32_t row, std::uint8_t second);
    void AddTarget(Entity* entity, std::uint8_t slot) { mTargets.push_back({ entity, slot }); }
    // Clears the object code of every scheduled start cell on the level's field (columns 0..15,
    // rows -1..24, as the start places are read).
    void ClearStartCells();
    // The level clock's minutes and seconds of the hour, every frame; releases nothing yet.
    void UpdateStart(int minute, int second, float dt);

    // Released count, repeat timer, then the start places still waiting.
    void Save(SaveWriter& file) override;
    void Load(SaveReader& file) override;

    std::vector<Pers*> mThieves; // owned by PersManager
    std::vector<StartEntry> mStartShelfList;
    std::vector<StartEntry> mSchedule;
    std::vector<ThiefPath> mTargets;
    std::int32_t mReleased = 0;
    float mRepeatTimer = 0;
};
