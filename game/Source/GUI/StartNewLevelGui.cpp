#include "GUI/StartNewLevelGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/NewCharacterGui.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/Game.h"
#include "Game/GameLog.h"
#include "Gui/GuiManager.h"
#include "Main/Main.h"
#include "Profile.h"
#include "Util/GameSound.h"

namespace {

constexpr const char* kGuiFile = "startnewlevelgui.gui";

// The clip player starts the level itself when the clip ends.
void PlayStoryClip(std::int32_t clip)
{
    if (clip < 0 || clip > 6)
        return;
}

} // namespace

StartNewLevelGui::StartNewLevelGui(GameGuiManager& manager)
    : mManager(manager)
{
}

void StartNewLevelGui::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("StartNewLevelGui", kGuiFile);
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
}

void StartNewLevelGui::Init()
{
    Update(0);
}

void StartNewLevelGui::SetEnabled(bool enabled)
{
    GameLog("StartNewLevelGui::SetEnabled");
    mDrawWait = 0;
    mStartChosen = false;
    Blank::SetEnabled(enabled);
    if (mContainer == nullptr)
        return;
    mContainer->SetDisabled(!enabled);
    if (enabled) {
        mContainer->Show();
        mVisible = true;
    }
}

bool StartNewLevelGui::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        // The panel has gone; the frame after it is drawn before the level's loading screen or
        // the clip takes the picture.
        if (mDrawWait == 0)
            mDrawWait = 2;
        if (mDrawWait == 1)
            Carry();
        return true;
    }
    mVisible = true;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr || mContainer->GetElement(clicked->mName) != clicked)
        return true;
    if (clicked->mName == "STARTNEW_OK") {
        PlayGameSound("click_button");
        mStartChosen = true;
        mContainer->Hide();
    } else if (clicked->mName == "STARTNEW_CANCEL") {
        PlayGameSound("click_button");
        mContainer->Hide();
    }
    return true;
}

void StartNewLevelGui::Carry()
{
    if (!mStartChosen) {
        mManager.SetCurrent(GMT_NONE);
        return;
    }
    if (mStoryClip == -1) {
        // SetCurrent closes this window, which clears the choice: the level is taken first.
        const std::int32_t index = mLevelIndex;
        mManager.SetCurrent(GMT_NEW_CHARACTER);
        if (auto* characters = dynamic_cast<NewCharacterGui*>(mManager.Get(GMT_NEW_CHARACTER)))
            characters->Show(index);
        GameLog("StartNewLevelGui::Update %i", int(index + 1));
        Game* game = Game::getSingletonPtr();
        // A level whose file does not build leaves the map current: no window may stand over it.
        if (game != nullptr && !game->StartLevel(static_cast<std::uint16_t>(index + 1)))
            mManager.SetCurrent(GMT_NONE);
        return;
    }
    const std::int32_t clip = mStoryClip;
    if (clip - 1 < 6)
        if (Profile* profile = Profile::getSingletonPtr())
            profile->SetLastClip(clip - 1);
    PlayStoryClip(clip);
    mStoryClip = -1;
    if (Main* main = Main::getSingletonPtr())
        main->SetCurrent(SCREEN_SCRIPTMOVIEW);
    mManager.SetCurrent(GMT_NONE);
}

void StartNewLevelGui::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
    if (mDrawWait == 2)
        mDrawWait = 1;
}
