/*
 * Owns the game's long-lived services and runs the current screen out of mChildren. A frame goes
 * from UpdateMainFrame through UpdateList, which steps tutorial, hints, screen and windows in that
 * order; DrawList paints screen, windows and hint from back to front. SetCurrent raises
 * mSwitchCount, and UpdateMainFrame reads it to tell whether a false result calls for another
 * pass.
 */
#include "Main/Main.h"

#include "App/TimerManager.h"
#include "Game/AchievementSystem.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/TableCost.h"
#include "Log/Assert.h"
#include "Main/Loading.h"
#include "Main/StartupGlobals.h"
#include "Util/HintManager.h"

Main::Main(const GameWindowMakers& windows)
{
    mCurrent = 0;
    mCurrentMusic = nullptr;
    mTableCost = new TableCost();
    mGameInfo = new GameInfo();
    mAchievements = new AchievementSystem();
    mGameGuiManager = new GameGuiManager(windows);
    mHintManager = new HintManager();
    mTutorial = new EducationManager();
    FillLevelStars();
}

Main::~Main()
{
    // Screens are deleted after this by the container; they must not use these services.
    delete mTableCost;
    mTableCost = nullptr;
    delete mGameInfo;
    mGameInfo = nullptr;
    delete mGameGuiManager;
    mGameGuiManager = nullptr;
    delete mHintManager;
    mHintManager = nullptr;
    delete mAchievements;
    mAchievements = nullptr;
    delete mTutorial;
    mTutorial = nullptr;
}

Main* _GetMain()
{
    Main* main = Main::getSingletonPtr();
    if (main == nullptr)
        GAME_ERROR("Main::mSingleton==NULL");
    return main;
}

// Null as long as no screens have been added, since mCurrent starts at 0.
Blank* Main::GetCurrentScreen() { return mCurrent < Count() ? mChildren[mCurrent] : nullptr; }

void Main::SetCurrent(std::uint16_t n)
{
    // A wrong index leaves the current screen running.
    if (n >= Count()) {
        GAME_ERROR("Main::SetCurrent");
        return;
    }
    GameLog("SetCurrent %i", int(n));
    if (mCurrent < Count())
        mChildren[mCurrent]->SetEnabled(false);
    // mCurrent changes before Init, so code called from there already sees the new screen.
    // Switching to the screen already shown counts as a switch too and runs its Init again.
    mCurrent = n;
    ++mSwitchCount;
    mChildren[n]->Init();
    mChildren[n]->SetEnabled(true);
    // The next frame's step must not contain the time spent switching.
    if (Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr())
        timer->Restart();
}

bool Main::UpdateList(Ravelin::Real eltime)
{
    if (mCurrent >= Count()) {
        GAME_ERROR("Main::UpdateList");
        return true;
    }
    // The tutorial runs just on the screen its mScreen names and takes the timer's own step, so it
    // does not depend on the eltime passed in.
    if (mTutorial != nullptr && mTutorial->mEnabled != 0 && mTutorial->mScreen == mCurrent && mTutorial->mEducation != nullptr) {
        const Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr();
        mTutorial->mEducation->Update(timer != nullptr ? timer->mDeltaTime : eltime);
    }
    if (mHintManager != nullptr)
        mHintManager->Update(eltime);
    const bool r = mChildren[mCurrent]->Update(eltime);
    // The windows run even after a screen that switched screens.
    if (mGameGuiManager != nullptr) {
        const bool w = mGameGuiManager->Update(eltime);
        // False from either side, screen or windows, reaches UpdateMainFrame.
        return r && w;
    }
    return r;
}

void Main::DrawList()
{
    if (mCurrent >= Count()) {
        GAME_ERROR(" Main::DrawList");
        return;
    }
    mChildren[mCurrent]->Draw();
    if (mGameGuiManager != nullptr)
        mGameGuiManager->Draw();
    // The hint lies on top of everything; it shows only in the last third of its fade.
    if (mHintManager != nullptr) {
        if (const HintRecord* current = mHintManager->GetCurrentRecord(); current != nullptr && current->mHint != nullptr)
            current->mHint->Draw(HintManager::FadeColour(current->mTimer));
    }
}

void Main::InitAll()
{
    if (mGameGuiManager != nullptr)
        mGameGuiManager->Init();
    if (mHintManager != nullptr)
        mHintManager->ResetCurrent();
    for (std::uint32_t i = 0; i < Count(); ++i)
        mChildren[i]->Init();
}

void Main::LoadAll() { RunMainLoad(); }

void PauseOnFocusLoss(Main& main, bool active)
{
    GameGuiManager* windows = main.GetGameGuiManager();
    if (active || windows == nullptr)
        return;
    // An open window, this menu included, stops further openings while the focus is away.
    if (windows->GetCurrentId() == GMT_NONE && main.GetCurrent() == SCREEN_GAME)
        windows->SetCurrent(GMT_GAME_MENU);
}

bool UpdateMainFrame(Main& main, Ravelin::Real eltime)
{
    for (int repeats = 0;; ++repeats) {
        if (gQuitGame.load() != 0)
            return false;
        // Taken before the pass so that a switch made inside it shows as a difference.
        const std::uint32_t switches = main.GetSwitchCount();
        if (main.UpdateList(eltime))
            return true;
        // A false result without a switch would only repeat the same pass.
        if (main.GetSwitchCount() == switches)
            return true;
        // repeats runs from 0 to 8, so up to nine passes fit in one frame; a switch in the ninth
        // is logged as 9 and waits for the next frame.
        if (repeats == kMaxSwitchesPerFrame) {
            GameLog("Main::UpdateList switched screens %d times in one frame", kMaxSwitchesPerFrame + 1);
            return true;
        }
    }
}
