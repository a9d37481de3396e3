// Levels built in code until the level files exist: level n's row, floors, a ladder, the
// shop with its buyers and the storehouse.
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
    // The shop stands on the lower floor, the storehouse to the right of its right box.
    AddDemoSelling(*this, *row, 6, 19);
    AddDemoStorehouse(*this, 11, 19);
}
