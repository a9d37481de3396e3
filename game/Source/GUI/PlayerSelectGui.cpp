/*
 * Lets the user pick a player and remembers which button closed the window. OnMessage handles the
 * button and calls Choose; the follow-up window opens only in OnSlidOut, from the two flags set
 * before. With neither flag set, no window follows.
 */
#include "GUI/PlayerSelectGui.h"

#include "GUI/SlideGuiContainer.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Gui/GuiList.h"
#include "Profile.h"

PlayerSelectGui::PlayerSelectGui(GameGuiManager& manager)
    : SlideWindow(manager, "Profiles", "profiles.gui")
{
}

Ravelin::GuiList* PlayerSelectGui::GetPlayerList()
{
    return mContainer != nullptr ? dynamic_cast<Ravelin::GuiList*>(mContainer->GetElement("PROFILES_LIST")) : nullptr;
}

// Clears the flags whether the window opens or closes, so an old choice cannot steer the next
// slide-out.
void PlayerSelectGui::OnEnable(bool on)
{
    GameLog("PlayerSelectGui::SetEnabled %s", on ? "true" : "false");
    mCreateChosen = false;
    mDeleteChosen = false;
}

void PlayerSelectGui::OnMessage(const std::string& name)
{
    Profile* profile = Profile::getSingletonPtr();
    if (name == "Profiles_OK") {
        Choose();
        if (profile != nullptr) {
            // Saved before loading, because loading replaces the state in memory.
            profile->SaveAll();
            profile->LoadAll();
        }
    } else if (name == "Profiles_Cancel") {
        Choose();
        // The selection goes back to the player who is current.
        Ravelin::GuiList* list = GetPlayerList();
        const GameInfo* info = GameInfo::getSingletonPtr();
        if (list != nullptr && info != nullptr && list->GetSelectedItem().text != info->GetPlayerName()) {
            // A negative index means the name is not in the list; the selection then stays.
            const int index = list->FindItem(info->GetPlayerName());
            if (index >= 0)
                list->SetSelected(index);
        }
    } else if (name == "Profiles_Create") {
        Choose();
        mCreateChosen = true;
    } else if (name == "Profiles_Delete") {
        Choose();
        mDeleteChosen = true;
    }
}

void PlayerSelectGui::OnSlidOut()
{
    if (mCreateChosen)
        mManager.SetCurrent(GMT_TYPE_NAME);
    else if (mDeleteChosen)
        mManager.SetCurrent(GMT_DELETE_USER);
    else
        mManager.SetCurrent(GMT_NONE);
}
