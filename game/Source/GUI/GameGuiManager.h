#pragma once
#include "GUI/GameMenuType.h"
#include "Game/Blank.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class GameGuiManager;
class SaveReader;
class SaveWriter;
namespace Ravelin {
class GuiList;
}

// What the manager asks of the reward window each frame before the open window's update:
// move newly completed rewards in and open itself when there is something to show. Its queue
// of rewards not shown yet ends the level save.
class RewardWindow {
public:
    virtual ~RewardWindow() = default;
    virtual void ShowPending() = 0;
    // A u32 count, then one u32 reward id each.
    virtual void SaveQueue(SaveWriter& file) = 0;
    // False when the block is cut or names something unknown; the queue is then empty.
    virtual bool LoadQueue(SaveReader& file) = 0;
};

// Window 8, the player window: its list is where the player list lives while the game runs
// (text = the name, value = the id, selection = the current player).
class PlayerListWindow {
public:
    virtual ~PlayerListWindow() = default;
    // Null when the window has no list control.
    virtual Ravelin::GuiList* GetPlayerList() = 0;
};

// Builds one window, empty; its files are read in its Load. It may keep the manager to open
// and close windows with.
using GameWindowMaker = std::function<Blank*(GameGuiManager&)>;
using GameWindowMakers = std::map<std::uint8_t, GameWindowMaker>;

// The windows the game has so far, by id.
GameWindowMakers GameWindowSet();

// Owns the game windows by id, shows at most one at a time and holds the input locks while
// one is shown. Every window opens and closes through SetCurrent; closing is SetCurrent(16).
class GameGuiManager : public Blank {
public:
    // An id without a maker gets no window.
    explicit GameGuiManager(const GameWindowMakers& makers = GameWindowSet());
    ~GameGuiManager() override;

    // Every window's Load by ascending id (on the main loading thread).
    void Load() override;
    // Every window's Init, then SetEnabled(false), by ascending id.
    void Init() override;
    // The reward window's ShowPending, then the open window's Update with the timer's frame
    // time, so windows move while the level's own step is 0. True with no window open.
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;

    // Opens the window of that id and closes every other; an id without a window closes all
    // (logged once per id). A request for the id asked for last changes nothing; one that
    // takes effect logs "window <id> shown", 16 when none is.
    void SetCurrent(std::uint8_t id);
    // Null for an id without a window.
    Blank* Get(std::uint8_t id) const;

    std::uint8_t GetCurrentId() const { return mCurrentId; }
    Blank* GetCurrentWindow() const { return mCurrentWindow; }

private:
    std::map<std::uint8_t, std::unique_ptr<Blank>> mWindows;
    Blank* mCurrentWindow = nullptr;
    std::uint8_t mCurrentId = GMT_NONE;
    // No request uses 200, so the first one always takes effect.
    std::uint8_t mLastRequestedId = 200;
    RewardWindow* mRewardWindow = nullptr;
    std::bitset<256> mMissingLogged; // ids asked for that have no window, logged once each
};
