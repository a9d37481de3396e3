#include "GUI/DemoWindow.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StorehouseStandIn.h"
#include "GUI/LevelWonStandIn.h"
#include "GUI/PauseStandIn.h"
#include "GUI/OptionsStandIn.h"
#include "GUI/PlayerWindowStandIn.h"
#include "GUI/TaskLevelStandIn.h"
#include "GUI/StartNewLevelGui.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/NewCharacterGui.h"

GameWindowMakers GameWindowSet()
{
    return {
        // Stands in for the storehouse window until it exists.
        { GMT_STOREHOUSE, [](GameGuiManager& manager) -> Blank* { return new StorehouseStandIn(manager); } },
        // Stands in for the level tasks window until it exists.
        { GMT_TASK_LEVEL, [](GameGuiManager& manager) -> Blank* { return new TaskLevelStandIn(manager); } },
        // Stand in for the level statistics and the pause menu until they exist.
        { GMT_LEVEL_STATISTICS, [](GameGuiManager& manager) -> Blank* { return new LevelWonStandIn(manager); } },
        { GMT_GAME_MENU, [](GameGuiManager& manager) -> Blank* { return new PauseStandIn(manager); } },
        // Stands in for the about window until it exists.
        { GMT_ABOUT, [](GameGuiManager& manager) -> Blank* { return new DemoWindow(manager); } },
        // Stand in for the options and the player windows until they exist.
        { GMT_OPTIONS, [](GameGuiManager& manager) -> Blank* { return new OptionsStandIn(manager); } },
        { GMT_PLAYER_SELECT, [](GameGuiManager& manager) -> Blank* { return new PlayerWindowStandIn(manager); } },
        // Between a level button of the map and the level.
        { GMT_START_LEVEL, [](GameGuiManager& manager) -> Blank* { return new StartNewLevelGui(manager); } },
        { GMT_CONTINUE_LEVEL, [](GameGuiManager& manager) -> Blank* { return new ContinueLevelGui(manager); } },
        { GMT_NEW_CHARACTER, [](GameGuiManager& manager) -> Blank* { return new NewCharacterGui(manager); } },
    };
}
