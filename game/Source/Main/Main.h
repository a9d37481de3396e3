#pragma once
// The game's screen manager: the four screens, exactly one of them current, and the services
// that live as long as the game.
#include "GUI/GameGuiManager.h"
#include "Game/BlankContainer.h"
#include "Game/Education.h"
#include "util/Singleton.h"

#include <cstdint>
#include <string>

class AchievementSystem;
class GameInfo;
class HintManager;
class TableCost;
#include "Main/GameSound.h"

enum ScreenIndex : std::uint16_t {
    SCREEN_GAME = 0,
    SCREEN_MAP = 1,
    SCREEN_MAINMENU = 2,
    SCREEN_SCRIPTMOVIEW = 3,
};

class Main : public BlankContainer, public Ravelin::Singleton<Main> {
public:
    // The windows come from their makers; the game's own set unless a test gives others.
    explicit Main(const GameWindowMakers& windows = GameWindowSet());
    ~Main() override;

    GameGuiManager* GetGameGuiManager() const { return mGameGuiManager; }

    void SetCurrent(std::uint16_t n);
    std::uint16_t GetCurrent() const { return mCurrent; }
    Blank* GetCurrentScreen();

    // The whole game's load on the main loading thread (see Main/Loading.h).
    void LoadAll() override;
    void InitAll() override;
    // Tutorial, hints, the current screen and the windows; false after a screen switch.
    bool UpdateList(Ravelin::Real eltime) override;
    void DrawList() override;

    // How many screen switches there have been; a frame repeats its update only after one.
    std::uint32_t GetSwitchCount() const { return mSwitchCount; }

    std::uint16_t mCurrent = 0;
    AchievementSystem* mAchievements = nullptr;
    GameGuiManager* mGameGuiManager = nullptr;
    HintManager* mHintManager = nullptr;
    TableCost* mTableCost = nullptr;
    GameInfo* mGameInfo = nullptr;
    EducationManager* mTutorial = nullptr;
    GameSound* mCurrentMusic = nullptr; // owned by SoundManager

private:
    std::uint32_t mSwitchCount = 0;
};

Main* _GetMain();

// A level pauses (the pause menu opens) when the window is not active and no window is open;
// the map, the menu and the clips do not.
void PauseOnFocusLoss(Main& main, bool active);

// GameApplication's frame: Main::UpdateList until it returns true. It is repeated in the same
// frame only when it switched screens, at most kMaxSwitchesPerFrame times (logged). False once
// gQuitGame is set.
constexpr int kMaxSwitchesPerFrame = 8;
bool UpdateMainFrame(Main& main, Ravelin::Real eltime);
