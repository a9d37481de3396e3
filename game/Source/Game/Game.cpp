#include "Game/Game.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Game/AchievementSystem.h"
#include "Game/DebugRun.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Log/Assert.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Map/MapProgress.h"
#include "Particle/ParticleManager.h"
#include "Pers/PersAnimationManager.h"
#include "Profile.h"
#include "Util/FrameSequences.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kAchievementMoney = 5;
constexpr std::uint32_t kAchievementNewLevel = 6;
constexpr std::int32_t kKeptSalesCount = 100;

} // namespace

Game::Game()
{
    mLevel = nullptr;
    mPanel = nullptr;
    InitFrameSequences();
    mPersAnimations = new PersAnimationManager();
    mParticles = new GameParticleManager();
}

Game::~Game()
{
    GameLog("Game::~Game()");
    FreeFrameSequences();
    // The children go first ("GamePanel", then "Level"): the level's objects still use the
    // particle manager while they are deleted.
    for (const char* name : { "GamePanel", "Level" }) {
        Blank* child = Find(name);
        Replace(name, nullptr);
        delete child;
    }
    mLevel = nullptr;
    mPanel = nullptr;
    mNames.clear();
    mChildren.clear();
    mDrawList.clear();
    delete mPersAnimations;
    mPersAnimations = nullptr;
    delete mParticles;
    mParticles = nullptr;
}

Game* _GetGame()
{
    Game* game = Game::getSingletonPtr();
    if (game == nullptr)
        GAME_ERROR("Game::mSingleton==NULL");
    return game;
}

void Game::Load()
{
    mLevel = new Level();
    Add("Level", mLevel, true);
    mPanel = new GamePanel();
    Add("GamePanel", mPanel, true);
    for (std::uint32_t i = 0; i < Count(); ++i)
        if (Blank* child = Get(static_cast<std::uint16_t>(i)))
            child->Load();
    mPanel->SetEnabled(false);
    mPanel->ResetFirstPanel();
    mPanel->LockInput();
    mParticles->Load();
}

void Game::Init()
{
    InitAll();
}

const char* LevelTrackName(std::uint16_t n)
{
    static const char* const kTracks[3] = { "Track1", "Track2", "Track3" };
    return kTracks[n % 3];
}

bool Game::StartLevel(std::uint16_t n)
{
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr())
        sounds->StopMusic();

    // The old level leaves the lists before it is deleted, and is deleted before the new one
    // is made: the level's singletons allow one of each.
    Level* old = mLevel;
    mLevel = nullptr;
    if (old != nullptr) {
        Replace("Level", nullptr);
        delete old;
    }
    mLevel = new Level();
    if (mNames.count("Level") == 0)
        Add("Level", mLevel, true);
    else
        Replace("Level", mLevel);

    Main* main = _GetMain();
    if (!mLevel->Load(n)) {
        // A level whose file would not build leaves nothing behind: the empty level goes, no
        // music plays and the map says which level failed until its next click.
        Level* empty = mLevel;
        Replace("Level", nullptr);
        mLevel = nullptr;
        delete empty;
        mLoadErrorLevel = n;
        // The music was stopped above: none is current, so the map brings back the menu's.
        if (main != nullptr)
            main->mCurrentMusic = nullptr;
        ExitToMap();
        return false;
    }
    mLoadErrorLevel = 0;
    if (mLevelBuilder)
        mLevelBuilder(n);
    mLevel->LoadAll();
    mLevel->Prepare();

    const char* track = LevelTrackName(n);
    if (main != nullptr) {
        main->mCurrentMusic = nullptr;
        if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
            main->mCurrentMusic = sounds->Get(track);
            if (main->mCurrentMusic != nullptr) {
                main->mCurrentMusic = sounds->Get(track);
                main->mCurrentMusic->Play(true);
            }
        }
    }

    if (mPanel != nullptr) {
        mPanel->SetEnabled(true);
        mPanel->ResetFirstPanel();
        // A level starts behind its task window, whose OK gives the HUD its input.
        mPanel->LockInput();
    }
    if (main != nullptr)
        main->SetCurrent(SCREEN_GAME);
    return true;
}

void Game::ExitToMap()
{
    if (mPanel != nullptr)
        mPanel->SetEnabled(false);
    if (Main* main = _GetMain())
        main->SetCurrent(SCREEN_MAP);
}

std::uint32_t LevelClockSeconds(float clock)
{
    // Truncated toward zero; a clock that is not a number, negative or huge would make the
    // conversion undefined.
    if (!std::isfinite(clock) || clock <= 0)
        return 0;
    if (clock >= 4294967295.0f)
        return 4294967295u;
    return static_cast<std::uint32_t>(clock);
}

std::int32_t LevelCup(float clock, unsigned goldMinutes, unsigned goldSeconds, unsigned silverMinutes,
                      unsigned silverSeconds)
{
    const double t = LevelClockSeconds(clock);
    if (t <= double(goldMinutes) * 60 + goldSeconds)
        return LEVEL_PASS_GOLD;
    if (t <= double(silverMinutes) * 60 + silverSeconds)
        return LEVEL_PASS_SILVER;
    return LEVEL_PASS_NORMAL;
}

void Game::OpenNextLevel()
{
    if (IsDebugRun())
        return; // a debug run books nothing
    LevelTaskInfo* tasks = _GetLevelTaskInfo();
    GameInfo* info = _GetGameInfo();
    AchievementSystem* achievements = _GetAchievementSystem();
    if (tasks == nullptr || info == nullptr || achievements == nullptr)
        return;

    // Past the last map button the reached level stays where it is: winning the last level
    // again must not open the last map item again.
    const std::uint16_t reached = std::min<std::uint16_t>(tasks->mLevelNumber, kMaxReachedLevel);
    if (reached > info->GetReachedLevel()) {
        info->SetReachedLevel(reached);
        // The new level's map item and the progress board; a map without progress has neither.
        if (Main* main = Main::getSingletonPtr())
            if (auto* map = dynamic_cast<MapProgress*>(main->Find("Map")))
                map->OnLevelReached(reached);
        achievements->AddProgress(kAchievementNewLevel, 1);
    }

    if (gLevelSalesCount < kKeptSalesCount)
        gLevelSalesCount = 0;

    achievements->AddProgress(kAchievementMoney, tasks->GetMoney());
    achievements->mCompletedSinceReset = 0;

    const std::int32_t cup = LevelCup(tasks->mElapsedTime, tasks->mGoldMinutes, tasks->mGoldSeconds,
                                      tasks->mSilverMinutes, tasks->mSilverSeconds);
    info->SetLevelPass(static_cast<LevelPassType>(cup), int(tasks->mLevelNumber) - 1);
}

bool Game::Update(Ravelin::Real eltime)
{
    if (gInputLockAll != 0)
        eltime = 0;
    if (mParticles != nullptr && mParticles->GetDrawQueue() != nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->UpdateList(*mParticles->GetDrawQueue());
    if (const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr())
        if (input->mPrevLeftButton != 0 && input->mLeftButton == 0)
            gInputLockClick = 0;
    Main* main = Main::getSingletonPtr();
    if (main != nullptr && main->GetGameGuiManager() != nullptr && main->GetGameGuiManager()->GetCurrentId() == GMT_STOREHOUSE)
        return true;
    return UpdateList(eltime);
}

void Game::Draw()
{
    Main* main = Main::getSingletonPtr();
    if (main != nullptr && main->GetGameGuiManager() != nullptr && main->GetGameGuiManager()->GetCurrentId() == GMT_STOREHOUSE)
        return;
    DrawList();
    if (mParticles != nullptr && mParticles->GetDrawQueue() != nullptr)
        if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr())
            particles->DrawList(*mParticles->GetDrawQueue());
    if (mLevel != nullptr)
        mLevel->DrawOverlays();
}
