#include "GUI/ContinueLevelGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "Profile.h"
#include "Util/GameSound.h"

ContinueLevelGui::ContinueLevelGui(GameGuiManager& manager)
    : SlideWindow(manager, "ContinueLevelGui", "continuelevelgui.gui")
{
}

void ContinueLevelGui::OnEnable(bool)
{
    mContinueChosen = false;
}

void ContinueLevelGui::OnMessage(const std::string& name)
{
    if (name == "CONTINUE_OK") {
        mContinueChosen = true;
        Choose();
    } else if (name == "CONTINUE_CANCEL") {
        PlayGameSound("click_button");
        // The saved level is thrown away at once, whatever the slide does next.
        if (Profile* profile = Profile::getSingletonPtr())
            profile->DeleteLevelSave();
        StartHide();
    }
}

void ContinueLevelGui::OnSlidOut()
{
    if (!mContinueChosen) {
        mManager.SetCurrent(GMT_NONE);
        return;
    }
    // LoadLevel opens the new-character window itself and restores the saved records.
    if (Profile* profile = Profile::getSingletonPtr()) {
        profile->mSelectedLevel = mLevelIndex;
        profile->LoadLevel();
    } else {
        mManager.SetCurrent(GMT_NONE);
    }
}
