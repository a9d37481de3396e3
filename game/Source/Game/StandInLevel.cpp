// Levels built in code until the level files exist: level n's row, floors, a ladder, the
// stall and the store.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Game/GameLog.h"
#include "Game/Level.h"

void Level::Load(std::uint16_t number)
{
    if (const LevelDemoEntry* demo = CurrentLevelDemo()) {
        GameLog("Level demo %s", demo->name);
        demo->build(*this, number);
        return;
    }
    const DemoLevelRow* row = FindDemoLevelRow(number);
    if (row == nullptr) {
        GameLog("Level %u: not built in code, level 1 instead", unsigned(number));
        row = FindDemoLevelRow(1);
    }
    GameLog("Load level lev%02u.lev (built in code)", unsigned(row->number));
    BuildDemoLevel(*this, *row);
    AddDemoFloors(*this);
    // The stall stands on the lower floor; the store overlaps its right half.
    AddDemoStall(*this, 6, 19);
    AddDemoStore(*this, 8, 19);
}
