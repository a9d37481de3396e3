#include "Game/Level.h"

#include "App/InputManager.h"
#include "Entity/Clickable.h"
#include "Entity/Entity.h"
#include "Entity/EntityManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Log/Assert.h"
#include "Main/Loading.h"
#include "Main/LoadingScreens.h"
#include "Main/Main.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Render/RenderSystem.h"
#include "Scenes/MoneyAnimation.h"
#include "Sound/SoundManager.h"

#include <algorithm>

Level::Level()
{
    mSelected = nullptr;
    mEndTimer = 0;
    mSaveLoad = new SaveLoadManager();
    // The goals' record comes first in every level save.
    mTaskInfo = new LevelTaskInfo();
}

Level::~Level()
{
    GameLog("Level::~Level()");
    delete mSaveLoad;
    mSaveLoad = nullptr;
    delete mTaskInfo;
    mTaskInfo = nullptr;
    mClickables.clear();
    mSelected = nullptr;
    // The container deletes the children after this, in name order.
}

Level* _GetLevel()
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr)
        GAME_ERROR("Level::mSingleton==NULL");
    return level;
}

void Level::AddClickable(Clickable* object)
{
    mClickables.push_back(object);
    mSelected = nullptr;
}

void Level::SetSelected(Clickable* object)
{
    const bool known = std::find(mClickables.begin(), mClickables.end(), object) != mClickables.end();
    mSelected = known ? object : nullptr;
}

void LevelLoadSequence(Level& level, LevelLoadProgress& progress)
{
    progress.DrawProgress(0.0f);
    progress.DrawProgress(0.02f);
    const std::uint32_t n = level.Count();
    const Ravelin::Real step = n > 0 ? Ravelin::Real(1) / Ravelin::Real(n) : Ravelin::Real(0);
    Ravelin::Real done = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (Blank* child = level.Get(static_cast<std::uint16_t>(i)))
            child->Load();
        done += step;
        progress.DrawProgress(done);
    }
    progress.DrawProgress(1.0f);
}

namespace {

class ScreenProgress : public LevelLoadProgress {
public:
    void DrawProgress(Ravelin::Real p) override { mScreen.DrawProgress(p); }

private:
    LevelLoadingScreen mScreen;
};

} // namespace

int LevelLoadThread(Level* level)
{
    // The shared loader start raised the sound thread's priority; the device is ours once
    // no other loading screen holds it.
    AcquireLoaderBusy();
    {
        ScreenProgress screen;
        if (level != nullptr)
            LevelLoadSequence(*level, screen);
    }
    // RunLoadingThread clears gLoaderBusy, then gIsLoading.
    return 0;
}

void Level::LoadAll()
{
    RunLoadingThread([this] { LevelLoadThread(this); });
}

void Level::SortClickables(Ravelin::SafeVector<Clickable*>& list)
{
    const auto rank = [](const Clickable* c) { return c->mType == 1 ? 2 : c->mType == 10 ? 1 : 0; };
    std::stable_sort(list.begin(), list.end(), [&rank](const Clickable* a, const Clickable* b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (rank(a) != 0)
            return false;
        return a->mRect.top < b->mRect.top;
    });
}

void Level::Prepare()
{
    InitAll();
    SortClickables(mClickables);
    if (mTaskInfo != nullptr)
        mTaskInfo->mElapsedTime = 0;
}

bool Level::Update(Ravelin::Real eltime)
{
    // 1. The clock runs unless a window holds all input; then nothing may look hovered.
    if (gInputLockAll == 0) {
        if (mTaskInfo != nullptr)
            mTaskInfo->mElapsedTime += eltime;
    } else {
        for (Clickable* c : mClickables) {
            c->ResetHover();
            c->ResetPressed();
        }
    }

    // 2. Hover, click and the end of the level, only while no lock is held.
    if (gInputLockLevel == 0 && gInputLockClick == 0 && gInputLockAll == 0) {
        if (mSelected != nullptr && mSelected->mActive == 0) {
            mSelected->ResetPressed();
            mSelected = nullptr;
        }
        for (Clickable* c : mClickables)
            c->ResetHover();

        const Ravelin::InputManager& input = Ravelin::InputManager::getSingleton();
        Ravelin::Vector2 mouse = input.mMousePos;
        if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
            mouse = renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));

        // The buyer portraits lie over the field: they take the pointer where they are drawn.
        GamePanel* panel = _GetGamePanel();
        const bool onPortraits = panel != nullptr && panel->IsOverPortraits(mouse);
        if (!onPortraits)
            for (Clickable* c : mClickables)
                if (c->mActive != 0 && c->OnHover(mouse))
                    break;

        if (input.LeftClicked() && panel != nullptr && !panel->IsPointOver(mouse) && !onPortraits) {
            for (Clickable* c : mClickables)
                c->ResetPressed();
            Clickable* taken = nullptr;
            for (Clickable* c : mClickables)
                if (c->mActive != 0 && c->OnClick()) {
                    taken = c;
                    break;
                }
            mSelected = taken;
            if (taken == nullptr || taken->mType == 135 || taken->mType == 136 || taken->mType == 137)
                panel->SetCurrent(PanelEmpty);
        }

        if (mTaskInfo != nullptr && mTaskInfo->IsAllDone() && mEndFired == 0) {
            mEndTimer += eltime;
            if (mEndTimer > kEndDelay) {
                mEndFired = 1;
                if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
                    sounds->StopMusic();
                if (Main* main = Main::getSingletonPtr())
                    if (GameGuiManager* windows = main->GetGameGuiManager())
                        windows->SetCurrent(GMT_LEVEL_STATISTICS);
                return false;
            }
        }
        // A window that took the statistics window's place (a reward card) and closed leaves a
        // won level without its result: the level opens the statistics window again, which
        // works the result out anew.
        if (mEndFired != 0)
            if (Main* main = Main::getSingletonPtr())
                if (GameGuiManager* windows = main->GetGameGuiManager(); windows != nullptr
                    && windows->GetCurrentId() == GMT_NONE && windows->Get(GMT_LEVEL_STATISTICS) != nullptr) {
                    windows->SetCurrent(GMT_LEVEL_STATISTICS);
                    return false;
                }
    }

    // 3. The selection reacts to its HUD panel every frame, locked or not.
    if (mSelected != nullptr)
        mSelected->OnGuiEvent();

    // 4. The children.
    return UpdateList(eltime);
}

void Level::Draw()
{
    DrawList();
}

void Level::DrawOverlays()
{
    if (mEntities != nullptr)
        for (Entity* entity : mEntities->GetOverlayList())
            entity->DrawOverlay();
    if (mPers != nullptr)
        for (Pers* pers : mPers->mPersList)
            if (pers->mInPlay)
                pers->DrawDream();
}

void Level::DeleteMoneyLabels()
{
    if (auto* labels = dynamic_cast<MoneyAnimation*>(Find("MoneyAnimation")))
        labels->DeleteMoneyLabels();
}
