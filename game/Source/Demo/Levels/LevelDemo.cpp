/*
 * Holds the table of demos and the one chosen for this run. SelectLevelDemo stores a pointer to
 * the matching table entry and turns the debug run on; other code asks for that pointer through
 * CurrentLevelDemo or IsLevelDemo, where null means a normal run.
 */
#include "Demo/Levels/LevelDemo.h"

#include "Game/DebugRun.h"
#include "Game/GameLog.h"

#include <atomic>

namespace {

// gCurrentDemo points straight at an entry here, so the table has to live for the whole run.
const LevelDemoEntry kDemos[] = {
    { "basic", &BuildBasicDemo, nullptr },
    { "entities", &BuildEntitiesDemo, nullptr },
    { "garden", &BuildGardenDemo, nullptr },
    { "rope", &BuildRopeDemo, nullptr },
    { "shop", &BuildShopDemo, "keys: G goods in, Q portraits step on" },
    { "storehouse", &BuildStorehouseDemo, nullptr },
    { "production1", &BuildProduction1Demo, "keys: R raw goods of the selected building in" },
    { "production2", &BuildProduction2Demo, "keys: R raw goods of the selected building in" },
    { "characters", &BuildCharactersDemo, nullptr },
    { "buyers", &BuildBuyersDemo, "keys: G goods in" },
};

// Chosen on the main thread before the first level; read by the profile on the loader too.
std::atomic<const LevelDemoEntry*> gCurrentDemo { nullptr };

} // namespace

bool SelectLevelDemo(const std::string& name)
{
    for (const LevelDemoEntry& entry : kDemos)
        if (name == entry.name) {
            gCurrentDemo.store(&entry);
            SetDebugRun(true);
            return true;
        }
    std::string known;
    for (const LevelDemoEntry& entry : kDemos)
        known += (known.empty() ? "" : ", ") + std::string(entry.name);
    GameLog("Level demo %s: unknown (known: %s)", name.c_str(), known.c_str());
    // An unknown name also drops an earlier choice.
    gCurrentDemo.store(nullptr);
    return false;
}

void ClearLevelDemo()
{
    gCurrentDemo.store(nullptr);
    SetDebugRun(false);
}

const LevelDemoEntry* CurrentLevelDemo()
{
    return gCurrentDemo.load();
}

bool IsLevelDemo()
{
    return gCurrentDemo.load() != nullptr;
}
