#pragma once
// Level demos: a debug run (--level-demo NAME) that starts level 1 built by NAME's builder in
// place of the main menu, books nothing and saves nothing.
#include <cstdint>
#include <string>

class EntityShop;
class Level;

using LevelDemoBuilder = void (*)(Level& level, std::uint16_t number);

struct LevelDemoEntry {
    const char* name;
    LevelDemoBuilder build;
    const char* keys; // the demo's own keys, named on screen; null for none
};

// Chooses the demo of that name; false (logged with the known names) when there is none.
bool SelectLevelDemo(const std::string& name);
// Back to a normal run.
void ClearLevelDemo();
// The chosen demo, or null in a normal run.
const LevelDemoEntry* CurrentLevelDemo();
bool IsLevelDemo();

// One builder per file in this folder.
void BuildBasicDemo(Level& level, std::uint16_t number);
void BuildEntitiesDemo(Level& level, std::uint16_t number);
void BuildGardenDemo(Level& level, std::uint16_t number);
void BuildRopeDemo(Level& level, std::uint16_t number);
// The rope demo's P key (the route to the pointer, marked on the rope) and its route's dots.
bool UpdateRopeDemoKeys();
void DrawRopeDemoRoute();
void BuildStorehouseDemo(Level& level, std::uint16_t number);
void BuildShopDemo(Level& level, std::uint16_t number);
void BuildBuyersDemo(Level& level, std::uint16_t number);
// The buyers demo's first frame: the shop at its last level.
void UpdateBuyersDemo(EntityShop& shop);
void BuildProduction1Demo(Level& level, std::uint16_t number);
void BuildProduction2Demo(Level& level, std::uint16_t number);
// The production demos' R key (the selected building's raw goods into the storehouse).
void UpdateProductionDemoKeys();
// The storehouse demo's own keys (1 to 5, P); nothing in any other run.
void UpdateStorehouseDemoKeys();
// The shop demo's own keys (G, 1, 2); nothing in any other run.
void UpdateShopDemoKeys();
// "characters": the figure gallery, two walkers, game effects and money labels; its keys (N, C,
// D, U, M, 0 to 9, F1, F2, the right click) and its names and key lines, in that demo only.
void BuildCharactersDemo(Level& level, std::uint16_t number);
void UpdateCharactersDemoKeys();
void DrawCharactersDemo();

// The debug keys of every level demo: B starts the building-up effect at the selection, F5 keeps
// the level's save in memory, F9 starts the level again and loads that save. False when the
// level was replaced, so nothing more may run this frame.
bool UpdateLevelDemoKeys();
// The entities in manager order, "id type (i,j) level queue", and the selection, at the top left.
void DrawLevelDemoList();
