/*
 * Keeps two forms for one question and points mContainer at one of them on each enabling, by the
 * number of players. A button sets mDecided and calls Choose, and OnSlidOut later reads that flag
 * to pick the next window.
 */
#include "GUI/DeleteUserGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameLog.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Profile.h"

DeleteUserGui::DeleteUserGui(GameGuiManager& manager)
    : SlideWindow(manager, "DeleteUserGui", "deleteuser.gui")
{
}

const char* DeleteUserGui::Suffix() const
{
    // The null test matters before OnLoad, when both pointers may be null and would compare equal.
    return mContainer != nullptr && mContainer == mWarningForm ? "_WARNING" : "";
}

void DeleteUserGui::OnLoad()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    // Saved here because OnEnable overwrites mContainer, and the normal form would otherwise be
    // lost once the warning form is picked.
    mNormalForm = mContainer;
    mWarningForm = new SlideGuiContainer("DeleteUserWarningGui", "deleteuserwarning.gui");
    gui.AddContainer(mWarningForm, &gui);
    mWarningForm->SetDisabled(true);
}

void DeleteUserGui::Init()
{
    if (mNormalForm != nullptr)
        mNormalForm->UpdateSlide(0);
    if (mWarningForm != nullptr)
        mWarningForm->UpdateSlide(0);
}

void DeleteUserGui::OnEnable(bool on)
{
    GameLog("DeleteUserGui::SetEnabled");
    mDecided = false;
    if (mNormalForm == nullptr)
        return;
    mNormalForm->SetDisabled(true);
    mWarningForm->SetDisabled(true);
    if (!on)
        return;
    auto* players = dynamic_cast<PlayerListWindow*>(mManager.Get(GMT_PLAYER_SELECT));
    const Ravelin::GuiList* list = players != nullptr ? players->GetPlayerList() : nullptr;
    // A count of 0 or 1, or no list at all, picks the warning form; 2 picks the normal one.
    mContainer = list == nullptr || list->GetCount() < 2 ? mWarningForm : mNormalForm;
}

void DeleteUserGui::OnMessage(const std::string& name)
{
    if (name == std::string("DELETE_USER_OK") + Suffix()) {
        mDecided = true;
        Choose();
        if (Profile* profile = Profile::getSingletonPtr())
            profile->DeleteProfile();
    } else if (name == "DELETE_USER_CANCEL") {
        mDecided = true;
        Choose();
    }
}

void DeleteUserGui::OnSlidOut()
{
    mManager.SetCurrent(mDecided ? GMT_PLAYER_SELECT : GMT_NONE);
}
