#pragma once
#include <cstdint>

// Ids of the game windows held by GameGuiManager; GMT_NONE means no window.
enum GameMenuType : std::uint8_t {
    GMT_STOREHOUSE = 0,
    GMT_TASK_LEVEL = 1,
    GMT_LEVEL_STATISTICS = 2,
    GMT_GAME_MENU = 3,
    GMT_ABOUT = 4,
    GMT_OPTIONS = 5,
    GMT_ACHIEVEMENTS = 6,
    GMT_REWARD = 7,
    GMT_PLAYER_SELECT = 8,
    GMT_TYPE_NAME = 9,
    GMT_DELETE_USER = 10,
    GMT_YES_NO = 11,
    GMT_START_LEVEL = 12,
    GMT_CONTINUE_LEVEL = 13,
    GMT_NEW_CHARACTER = 14,
    GMT_EXIT = 15,
    GMT_NONE = 16,
};
