#pragma once
// Temporary HUD. It keeps the interface the level and its objects use (sub-panel choice, the
// pointer test, the input lock calls, the selection fields, the goal flags) and shows one bar
// (hud_standin.gui): clock, money, goals, the chosen sub-panel's name, and pause, restart and
// map buttons; a press on the tab strip over a bed's or building's panel switches its tab.
// Right of it stand the twelve sub-panel containers of panel.gui, in which level objects find
// their buttons, and one line with the selection fields. It does not yet have the real
// sub-panels' art, the object icon, the upgrade dots, the tabs' pictures, portraits or medal.
#include "Game/Blank.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <vector>

class Clickable;
class GamePanelPers;
namespace Ravelin {
class Font;
class GuiContainer;
class GuiText;
}

enum GamePanelIndex : std::uint16_t {
    PanelEmpty = 0,
    PanelGarden,
    PanelWaterwell,
    PanelBuilding,
    PanelStorehouse,
    PanelShop,
    PanelShopStore,
    PanelRope,
    PanelGardener,
    PanelWorker,
    PanelBuyTableBuilding,
    PanelBuyTableRope,
    PanelCount,
};

// The sub-panel's name, as the real HUD names its containers.
const char* GamePanelName(std::uint16_t index);

class GamePanel : public Blank, public Ravelin::Singleton<GamePanel> {
public:
    GamePanel();
    ~GamePanel() override;

    void Load() override;
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    void SetEnabled(bool enabled) override;

    // The sub-panel of a clicked object, by its EntityType.
    void SetPanelParam(std::uint16_t entityType);
    // Index 0 also clears the selection fields; an index past the last sub-panel is a fault.
    void SetCurrent(std::uint16_t index);
    // Enables exactly that sub-panel and hides the others (an index past the list hides all);
    // a sub-panel shown anew places its children once.
    void ShowPanel(std::uint16_t index);
    // The bottom bar (to 1026, 770 inclusive) or the open sub-panel's tab strip.
    bool IsPointOver(const Ravelin::Vector2& point) const;
    // The game windows call these when they open and once they have closed; the stand-in
    // only records them (its buttons follow the input locks instead).
    void LockInput();
    void UnlockInput();
    // Back to the first sub-panel, as a level starts.
    void ResetFirstPanel();
    void ClearSelection();

    std::uint16_t mCurrentPanel = 0;
    // The sub-panels by GamePanelIndex; an entry is null when panel.gui lacks its table.
    Ravelin::SafeVector<Ravelin::GuiContainer*> mPanels { "mPanels" }; // owned by the GUI manager
    Clickable* mSelected = nullptr;
    int mUpgradeLevel = 0;
    int mUpgradeCount = 0;
    int mIconIndex = -1;
    std::vector<bool> mGoalPending;
    // The coming buyers' portraits in the top-left corner; owned.
    GamePanelPers* mPers = nullptr;
    // What the stand-in records of the lock calls.
    bool mInputLocked = false;
    int mLockCalls = 0;
    int mUnlockCalls = 0;
    int mFirstPanelResets = 0;

    Ravelin::GuiContainer* mBar = nullptr; // owned by the GUI manager

private:
    void ShowValues();
    void HandleTabs();
    bool HandleButton();

    Ravelin::GuiText* mClock = nullptr;
    Ravelin::GuiText* mMoney = nullptr;
    Ravelin::GuiText* mGoals = nullptr;
    Ravelin::GuiText* mPanelName = nullptr;
    Ravelin::Font* mFont = nullptr; // owned by the font manager
    std::uint16_t mShownPanel = 0;  // the index last given to ShowPanel
};

GamePanel* _GetGamePanel();
