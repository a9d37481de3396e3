#include "GUI/GameGuiManager.h"

#include "App/TimerManager.h"
#include "Game/GameLog.h"
#include "GUI/InputLocks.h"

namespace {

// The order the windows are built in; the reward window comes late because it reads what the
// achievements window has loaded.
constexpr std::uint8_t kBuildOrder[] = { 0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 7, 14, 15 };

} // namespace

GameGuiManager::GameGuiManager(const GameWindowMakers& makers)
{
    mEnabled = true;
    for (std::uint8_t id : kBuildOrder) {
        auto maker = makers.find(id);
        if (maker == makers.end() || !maker->second)
            continue;
        Blank* window = maker->second(*this);
        if (window == nullptr)
            continue;
        mWindows[id].reset(window);
    }
    mRewardWindow = dynamic_cast<RewardWindow*>(Get(GMT_REWARD));
}

GameGuiManager::~GameGuiManager()
{
    mCurrentWindow = nullptr;
    mRewardWindow = nullptr;
    for (auto& [id, window] : mWindows)
        window.reset();
    mWindows.clear();
}

void GameGuiManager::Load()
{
    for (auto& [id, window] : mWindows)
        window->Load();
}

void GameGuiManager::Init()
{
    for (auto& [id, window] : mWindows) {
        window->Init();
        window->SetEnabled(false);
    }
}

bool GameGuiManager::Update(Ravelin::Real)
{
    if (mRewardWindow != nullptr)
        mRewardWindow->ShowPending();
    if (mCurrentWindow == nullptr)
        return true;
    return mCurrentWindow->Update(Ravelin::TimerManager::getSingleton().mDeltaTime);
}

void GameGuiManager::Draw()
{
    if (mCurrentWindow != nullptr)
        mCurrentWindow->Draw();
}

Blank* GameGuiManager::Get(std::uint8_t id) const
{
    auto found = mWindows.find(id);
    return found == mWindows.end() ? nullptr : found->second.get();
}

void GameGuiManager::SetCurrent(std::uint8_t id)
{
    // An id without a window means none, so "no window open" always reads 16; a window that
    // should be there and is not is logged once per id.
    if (Get(id) == nullptr) {
        if (id != GMT_NONE && !mMissingLogged.test(id)) {
            mMissingLogged.set(id);
            GameLog("GameGuiManager: no window %u", unsigned(id));
        }
        id = GMT_NONE;
    }
    mCurrentId = id;
    if (id == mLastRequestedId)
        return;
    mLastRequestedId = id;
    for (auto& [windowId, window] : mWindows)
        window->SetEnabled(false);

    std::uint8_t lock = 0;
    mCurrentWindow = Get(id);
    if (mCurrentWindow != nullptr) {
        mCurrentWindow->SetEnabled(true);
        lock = 1;
    } else {
        mCurrentId = GMT_NONE;
    }
    SetInputLocks(lock);
    // Scripts of the headless runner wait on this line (16: no window).
    GameLog("window %u shown", unsigned(mCurrentId));
}
