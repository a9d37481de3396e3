#include "GUI/GameMenu.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/Options.h"
#include "GUI/YesNoAlertGui.h"
#include "Game/GamePanel.h"
#include "Profile.h"
#include "Util/GameSound.h"

namespace {

void SaveLevelInProgress()
{
    if (Profile* profile = Profile::getSingletonPtr())
        profile->SaveLevel();
}

} // namespace

GameMenu::GameMenu(GameGuiManager& manager)
    : SlideWindow(manager, "GameMenu", "gamemenu.gui")
{
}

void GameMenu::OnLoad()
{
    mVisible = false;
}

void GameMenu::OnEnable(bool on)
{
    mVisible = on;
    mChoice = false;
    mSettings = false;
    if (on)
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->LockInput();
}

void GameMenu::OnMessage(const std::string& name)
{
    // Any click on the menu sounds, a button or not.
    PlayGameSound("click_button");
    auto* question = dynamic_cast<YesNoAlertGui*>(mManager.Get(GMT_YES_NO));
    if (name == "GAMEMENU_CONTINUE_BUTTON") {
        StartHide();
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->UnlockInput();
    } else if (name == "GAMEMENU_MAPE_BUTTON" || name == "GAMEMENU_MAINMENU_BUTTON") {
        if (question != nullptr)
            question->mQuestion = name == "GAMEMENU_MAPE_BUTTON" ? YESNO_LEAVE_TO_MAP : YESNO_LEAVE_TO_MENU;
        // Saved whether or not the player then confirms: the map offers to continue it.
        SaveLevelInProgress();
        mChoice = true;
        StartHide();
    } else if (name == "GAMEMENU_RESTART_BUTTON") {
        if (question != nullptr)
            question->mQuestion = YESNO_RESTART;
        mChoice = true;
        StartHide();
    } else if (name == "GAMEMENU_SETTINGS_BUTTON") {
        mSettings = true;
        mChoice = true;
        StartHide();
    }
}

void GameMenu::OnSlidOut()
{
    mVisible = false;
    if (!mChoice) {
        mManager.SetCurrent(GMT_NONE);
    } else if (!mSettings) {
        mManager.SetCurrent(GMT_YES_NO);
    } else {
        mManager.SetCurrent(GMT_OPTIONS);
        // After opening, which resets the options' own state: OK comes back to this menu.
        Options::mReturnToMenu = true;
    }
}
