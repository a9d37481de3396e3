#pragma once
// Level demos: a debug run (--level-demo NAME) that starts level 1 built by NAME's builder in
// place of the main menu, books nothing and saves nothing.
#include <cstdint>
#include <string>

class Level;

using LevelDemoBuilder = void (*)(Level& level, std::uint16_t number);

struct LevelDemoEntry {
    const char* name;
    LevelDemoBuilder build;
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
