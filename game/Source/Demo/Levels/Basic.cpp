// "basic": level 1's row and floors, nothing on them.
#include "Demo/Levels/DemoLevel.h"
#include "Demo/Levels/LevelDemo.h"
#include "Game/Level.h"

void BuildBasicDemo(Level& level, std::uint16_t)
{
    BuildDemoLevel(level, *FindDemoLevelRow(1));
    AddDemoFloors(level);
}
