#include "GUI/ContinueLevelGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Gui/GuiManager.h"
#include "Profile.h"
#include "Util/GameSound.h"

ContinueLevelGui::ContinueLevelGui(GameGuiManager& manager)
    : mManager(manager)
{
}

void ContinueLevelGui::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("ContinueLevelGui", "continuelevelgui.gui");
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
}

void ContinueLevelGui::Init()
{
    Update(0);
}

void ContinueLevelGui::SetEnabled(bool enabled)
{
    mContinueChosen = false;
    Blank::SetEnabled(enabled);
    if (mContainer == nullptr)
        return;
    mContainer->SetDisabled(!enabled);
    if (enabled) {
        mContainer->Show();
        mVisible = true;
    }
}

bool ContinueLevelGui::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        if (!mContinueChosen) {
            mManager.SetCurrent(GMT_NONE);
            return true;
        }
        // LoadLevel opens the new-character window itself and restores the saved records.
        if (Profile* profile = Profile::getSingletonPtr()) {
            profile->mSelectedLevel = mLevelIndex;
            profile->LoadLevel();
        }
        return true;
    }
    mVisible = true;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr || mContainer->GetElement(clicked->mName) != clicked)
        return true;
    if (clicked->mName == "CONTINUE_OK") {
        PlayGameSound("click_button");
        mContinueChosen = true;
        mContainer->Hide();
    } else if (clicked->mName == "CONTINUE_CANCEL") {
        PlayGameSound("click_button");
        // The saved level is thrown away at once, whatever the slide does next.
        if (Profile* profile = Profile::getSingletonPtr())
            profile->DeleteLevelSave();
        mContainer->Hide();
    }
    return true;
}

void ContinueLevelGui::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}
