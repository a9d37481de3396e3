/*
 * Builds the table from which the game's windows are made: window id to a small function that
 * creates that window on the heap. GameGuiManager takes the table as its constructor's default
 * argument, calls a maker with itself as the argument and keeps the result in a unique_ptr, so a
 * maker gives up ownership of what it returns. Nothing is built when the table itself is made;
 * that waits for the maker's call.
 */
#include "GUI/AboutGui.h"
#include "GUI/AchievementSystemGui.h"
#include "GUI/ExitGui.h"
#include "GUI/GameMenu.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StoreHouseGUI.h"
#include "GUI/Options.h"
#include "GUI/DeleteUserGui.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/RewardAlertSystemGui.h"
#include "GUI/TypeNameGui.h"
#include "GUI/TaskLevelGui.h"
#include "GUI/YesNoAlertGui.h"
#include "GUI/StartNewLevelGui.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/LevelStatistics.h"

GameWindowMakers GameWindowSet()
{
    // The order of the rows has no effect, since std::map sorts by id: GMT_EXIT (15) stands before
    // GMT_START_LEVEL (12) here but comes after it in the map. An id may appear once, as a map
    // keeps a single entry per key. GMT_NONE has no row because it means no window.
    return {
        { GMT_STOREHOUSE, [](GameGuiManager& manager) -> Blank* { return new StoreHouseGUI(manager); } },
        { GMT_TASK_LEVEL, [](GameGuiManager& manager) -> Blank* { return new TaskLevelGui(manager); } },
        // The result of a won level.
        { GMT_LEVEL_STATISTICS, [](GameGuiManager& manager) -> Blank* { return new LevelStatistics(manager); } },
        { GMT_GAME_MENU, [](GameGuiManager& manager) -> Blank* { return new GameMenu(manager); } },
        { GMT_ABOUT, [](GameGuiManager& manager) -> Blank* { return new AboutGui(manager); } },
        { GMT_OPTIONS, [](GameGuiManager& manager) -> Blank* { return new Options(manager); } },
        { GMT_ACHIEVEMENTS, [](GameGuiManager& manager) -> Blank* { return new AchievementSystemGui(manager); } },
        { GMT_REWARD, [](GameGuiManager& manager) -> Blank* { return new RewardAlertSystemGui(manager); } },
        { GMT_PLAYER_SELECT, [](GameGuiManager& manager) -> Blank* { return new PlayerSelectGui(manager); } },
        { GMT_TYPE_NAME, [](GameGuiManager& manager) -> Blank* { return new TypeNameGui(manager); } },
        { GMT_DELETE_USER, [](GameGuiManager& manager) -> Blank* { return new DeleteUserGui(manager); } },
        { GMT_YES_NO, [](GameGuiManager& manager) -> Blank* { return new YesNoAlertGui(manager); } },
        { GMT_EXIT, [](GameGuiManager& manager) -> Blank* { return new ExitGui(manager); } },
        // Between a level button of the map and the level.
        { GMT_START_LEVEL, [](GameGuiManager& manager) -> Blank* { return new StartNewLevelGui(manager); } },
        { GMT_CONTINUE_LEVEL, [](GameGuiManager& manager) -> Blank* { return new ContinueLevelGui(manager); } },
        { GMT_NEW_CHARACTER, [](GameGuiManager& manager) -> Blank* { return new NewCharacterGui(manager); } },
    };
}
