/*
 * Opening the window works out the finished level's time and cup from the task info, offers the
 * time to the best-time table and fills the text elements. A later choice books the level, leaves
 * for the map and saves the profile. Carry reuses the level number kept by OnOpen, so the window
 * must have been opened for the level being booked.
 */
#include "GUI/LevelWonStandIn.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/LevelTaskInfo.h"
#include "Profile.h"

#include <cstdio>

void LevelWonStandIn::OnOpen()
{
    const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
    if (tasks == nullptr)
        return;
    mLevel = tasks->mLevelNumber;
    const std::uint32_t t = LevelClockSeconds(tasks->mElapsedTime);
    mCup = LevelCup(tasks->mElapsedTime, tasks->mGoldMinutes, tasks->mGoldSeconds, tasks->mSilverMinutes,
                    tasks->mSilverSeconds);
    mNewBest = false;
    if (GameInfo* info = GameInfo::getSingletonPtr()) {
        // Level numbers start at 1 and table entries at 0, so level 5 uses index 4.
        const int index = int(mLevel) - 1;
        const TimeScoreItem before = info->GetBestTime(index);
        info->SetBestTime(index, t / 60, t % 60, info->GetPlayerName());
        const TimeScoreItem after = info->GetBestTime(index);
        // Comparing the entry before and after the update covers a changed time as well as an
        // equal time under another name.
        mNewBest = after.TotalSeconds() != before.TotalSeconds() || after.name != before.name;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u", unsigned(mLevel));
    SetText("STANDIN_WON_LEVEL", StandInText("STANDIN_WON_LEVEL", buffer));
    // 125 seconds are shown as 2:05.
    std::snprintf(buffer, sizeof buffer, "%u:%02u", unsigned(t / 60), unsigned(t % 60));
    SetText("STANDIN_WON_TIME", StandInText("STANDIN_WON_TIME", buffer));
    static const char* const kCups[3] = { "STANDIN_CUP_0", "STANDIN_CUP_1", "STANDIN_CUP_2" };
    SetText("STANDIN_WON_CUP", StandInText(kCups[mCup >= 0 && mCup <= 2 ? mCup : 0]));
    SetText("STANDIN_WON_BEST", mNewBest ? StandInText("STANDIN_WON_BEST") : std::u16string());
}

void LevelWonStandIn::Carry(const std::string& choice)
{
    Game* game = _GetGame();
    if (game == nullptr)
        return;
    game->OpenNextLevel();
    game->ExitToMap();
    if (Profile* profile = Profile::getSingletonPtr()) {
        profile->mSelectedLevel = int(mLevel) - 1;
        profile->DeleteLevelSave();
        // The Game screen is no longer current: the won level is not saved as in progress.
        profile->SaveAll();
    }
    // A replay starts after the booking and the save, and the tasks window opens only if
    // StartLevel succeeds.
    if (choice == "STANDIN_REPLAY" && game->StartLevel(mLevel))
        mManager.SetCurrent(GMT_TASK_LEVEL);
}
