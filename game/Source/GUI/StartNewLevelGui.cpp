#include "GUI/StartNewLevelGui.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/NewCharacterGui.h"
#include "Game/Game.h"
#include "Game/GameLog.h"
#include "Main/Main.h"
#include "Profile.h"
#include "Scenes/ClipPlayer.h"

namespace {

constexpr const char* kGuiFile = "startnewlevelgui.gui";

// The clip player starts the level itself when the clip ends.
void PlayStoryClip(std::int32_t clip)
{
    if (clip < 0 || clip > 6)
        return;
    if (ClipPlayer* clips = ClipPlayer::getSingletonPtr())
        clips->Play(clip);
}

} // namespace

StartNewLevelGui::StartNewLevelGui(GameGuiManager& manager)
    : SlideWindow(manager, "StartNewLevelGui", kGuiFile)
{
}

void StartNewLevelGui::OnEnable(bool)
{
    GameLog("StartNewLevelGui::SetEnabled");
    mDrawWait = 0;
    mStartChosen = false;
}

void StartNewLevelGui::OnMessage(const std::string& name)
{
    if (name == "STARTNEW_OK") {
        mStartChosen = true;
        Choose();
    } else if (name == "STARTNEW_CANCEL") {
        Choose();
    }
}

void StartNewLevelGui::OnSlidOut()
{
    // The panel has gone; the frame after it is drawn before the level's loading screen or the
    // clip takes the picture.
    if (mDrawWait == 0)
        mDrawWait = 2;
    if (mDrawWait == 1)
        Carry();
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
        NewCharacterGui::OpenFor(mManager, index);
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
    SlideWindow::Draw();
    if (mDrawWait == 2)
        mDrawWait = 1;
}
