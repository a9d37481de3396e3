#include "GUI/PauseStandIn.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Game/Game.h"
#include "Game/LevelTaskInfo.h"
#include "Profile.h"

void PauseStandIn::Carry(const std::string& choice)
{
    Game* game = Game::getSingletonPtr();
    if (game == nullptr)
        return;
    if (choice == "STANDIN_PAUSE_RESTART") {
        const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
        if (tasks == nullptr)
            return;
        if (game->StartLevel(tasks->mLevelNumber))
            mManager.SetCurrent(GMT_TASK_LEVEL);
    } else if (choice == "STANDIN_PAUSE_MAP") {
        // Saved while the level is still the current screen, so it counts as in progress.
        if (Profile* profile = Profile::getSingletonPtr())
            profile->SaveLevel();
        game->ExitToMap();
    }
}
