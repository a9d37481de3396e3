#pragma once
// The HUD of a level: the top bar (money, clock, target time and medal, the menu button), the
// goal table at the top left, the coming buyers' portraits and the bottom bar, whose content is
// one of twelve sub-panels chosen by the object the player clicked last. The level objects
// choose and fill the sub-panels and write the selection fields; the game windows switch its
// input off while they are open.
#include "Game/Blank.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include <cstdint>
#include <vector>

class Clickable;
class GamePanelPers;
namespace Ravelin {
class AnimatedSprite;
class Font;
class GuiContainer;
class Sprite;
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

// The sub-panel's container table in panel.gui; empty past the last.
const char* GamePanelName(std::uint16_t index);

// printf-style formatting into a caller's buffer of 50 characters. A longer text is cut and
// the buffer always ends with a terminator.
constexpr int kShortStringSize = 50;
void FormatShortString(char* buffer, const char* format, ...) __attribute__((format(printf, 2, 3)));

class GamePanel : public Blank, public Ravelin::Singleton<GamePanel> {
public:
    GamePanel();
    ~GamePanel() override;

    // TopInfo, the twelve sub-panels, the sprites, the font and the portraits; then disabled.
    void Load() override;
    // The portraits at rest, no sub-panel shown, nothing drawn until the next UpdateInfo.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // On: the empty sub-panel and no selection.
    void SetEnabled(bool enabled) override;

    // The sub-panel of a clicked object, by its EntityType; a type off the table empties the bar.
    void SetPanelParam(std::uint16_t entityType);
    // Index 0 also clears the selection fields; an index past the last sub-panel is a fault.
    void SetCurrent(std::uint16_t index);
    // Enables exactly that sub-panel (an index past the list disables all); a sub-panel shown
    // anew places its children once.
    void ShowPanel(std::uint16_t index);
    // The bottom bar (to 1026, 770 inclusive) or the open sub-panel's tab strip.
    bool IsPointOver(const Ravelin::Vector2& point) const;
    // A buyer portrait of the queue lies under the point.
    bool IsOverPortraits(const Ravelin::Vector2& point) const;
    // The game windows call these when they open and once they have closed: while locked the
    // current sub-panel and the top bar, menu button included, take no input.
    void LockInput();
    void UnlockInput();
    // Back to the first sub-panel, as a level starts: the current one disabled, then the empty
    // one enabled and placed afresh.
    void ResetFirstPanel();
    void ClearSelection();
    // The goal celebrations, the top bar's texts and medal, the thieves' clock.
    void UpdateInfo(Ravelin::Real eltime);

    std::uint16_t mCurrentPanel = PanelEmpty;
    // The sub-panels by GamePanelIndex; an entry is null when panel.gui lacks its table.
    Ravelin::SafeVector<Ravelin::GuiContainer*> mPanels { "mPanels" };    // owned by the GUI manager
    Ravelin::SafeVector<Ravelin::GuiContainer*> mTopPanels { "mTopPanels" }; // TopInfo only
    Ravelin::AnimatedSprite* mIcons = nullptr;            // the selected object's big icon
    Ravelin::AnimatedSprite* mTaskTable = nullptr;        // kept for the windows, not drawn here
    Ravelin::AnimatedSprite* mTaskTableObjList = nullptr; // goal icons by goods index
    Ravelin::AnimatedSprite* mTopTaskPanel = nullptr;     // kept for the windows, not drawn here
    Ravelin::Font* mFont = nullptr;                       // owned by the font manager
    Ravelin::AnimatedSprite* mMedal = nullptr;            // frames: gold, silver, plain
    GamePanelPers* mPers = nullptr;                       // owned
    Ravelin::Sprite* mSprSelectedTab = nullptr;           // the tab under the mouse
    // The selection fields, written by the level objects after they chose the sub-panel.
    Clickable* mSelected = nullptr;
    int mHoverTab = -1; // -1 none, 0 left, 1 right
    Ravelin::AnimatedSprite* mUpgradeDots = nullptr; // frames: empty, filled
    int mUpgradeLevel = 0;
    int mUpgradeCount = 0;
    int mIconIndex = -1;
    Ravelin::AnimatedSprite* mClosingRod = nullptr;  // drawn after the money goal
    Ravelin::AnimatedSprite* mCheckSprite = nullptr; // a met goal's tick
    // One per goal: its completion has not been celebrated yet.
    std::vector<bool> mGoalPending;
    // Set by the first UpdateInfo after Init; nothing is drawn before.
    bool mReady = false;

private:
    void UpdateTabs();
    void DrawGoals();
    void DrawDots();
    Ravelin::GuiContainer* TopInfo() const;
};

GamePanel* _GetGamePanel();

// The clock's whole seconds for the HUD: truncated; negative or not finite 0, held at 2^31 - 1.
std::int32_t HudClockSeconds(float clock);
