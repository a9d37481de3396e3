/*
 * Asks for confirmation before a level is left or restarted, then acts on the answer after the
 * window has slid out. mQuestion must be set before opening, because OnEnable chooses the warning
 * text from it. OnMessage records the choice and OnSlidOut carries it out.
 */
#include "GUI/YesNoAlertGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/Game.h"
#include "Game/GameLog.h"
#include "Game/LevelTaskInfo.h"
#include "Main/Main.h"

YesNoAlertGui::YesNoAlertGui(GameGuiManager& manager)
    : SlideWindow(manager, "YesNoAlertGui", "yesnoalertgui.gui")
{
}

void YesNoAlertGui::OnEnable(bool /*on*/)
{
    if (mContainer != nullptr) {
        Ravelin::GuiElement* leave = mContainer->GetElement("YESNO_LEAVE_LEVEL_WARNING_TEXT");
        Ravelin::GuiElement* restart = mContainer->GetElement("YESNO_RESTART_LEVEL_WARNING_TEXT");
        // A question outside these three, such as the initial -1, leaves both texts hidden.
        if (leave != nullptr)
            leave->mVisible = mQuestion == YESNO_LEAVE_TO_MENU || mQuestion == YESNO_LEAVE_TO_MAP;
        if (restart != nullptr)
            restart->mVisible = mQuestion == YESNO_RESTART;
    }
    mDecided = false;
}

void YesNoAlertGui::OnMessage(const std::string& name)
{
    if (name == "YESNO_OK") {
        Choose();
        mDecided = true;
    } else if (name == "YESNO_CANCEL") {
        Choose();
        // Cancel replaces the question itself, so OnSlidOut needs no separate flag for it. The
        // opener has to write mQuestion again before the next opening.
        mQuestion = YESNO_BACK_TO_PAUSE;
        mDecided = true;
    }
}

void YesNoAlertGui::OnSlidOut()
{
    // Slid out without a button: the window closes and the question is not acted on.
    if (!mDecided) {
        mManager.SetCurrent(GMT_NONE);
        return;
    }
    Game* game = Game::getSingletonPtr();
    switch (mQuestion) {
    case YESNO_LEAVE_TO_MENU:
        mManager.SetCurrent(GMT_NONE);
        if (Main* main = _GetMain())
            main->SetCurrent(SCREEN_MAINMENU);
        break;
    case YESNO_LEAVE_TO_MAP:
        mManager.SetCurrent(GMT_NONE);
        if (game != nullptr)
            game->ExitToMap();
        break;
    case YESNO_RESTART: {
        const LevelTaskInfo* tasks = LevelTaskInfo::getSingletonPtr();
        if (game == nullptr || tasks == nullptr) {
            mManager.SetCurrent(GMT_NONE);
            break;
        }
        // Copied before StartLevel, so the number does not depend on what happens to the task data
        // while the level is rebuilt.
        const std::uint16_t level = tasks->mLevelNumber;
        GameLog("YesNoAlertGui::Update %i", int(level));
        // A level file that fails to build leaves the player on the map with its notice: the
        // tasks window opens only over a level.
        if (game->StartLevel(level))
            mManager.SetCurrent(GMT_TASK_LEVEL);
        else
            mManager.SetCurrent(GMT_NONE);
        break;
    }
    case YESNO_BACK_TO_PAUSE:
        mManager.SetCurrent(GMT_GAME_MENU);
        break;
    default:
        mManager.SetCurrent(GMT_NONE);
        break;
    }
}
