#pragma once
// Window 7, the reward pop-ups: the achievements completed and not yet shown, one card at a
// time. The reward picture swings in and grows, two effects play, the description panel fades
// in, and OK (taken only once the panel is fully opaque) sends the card up and off and brings
// the next. Cards come last-in first-out. The queue of cards still to come is saved at the end
// of the level save. Built on a plain container, it animates itself.
#include "GUI/GameGuiManager.h"
#include "Game/Blank.h"
#include "Util/Types.h"

#include <cstdint>
#include <deque>

namespace Ravelin {
class AnimatedSprite;
class GuiContainer;
class ParticleSystem;
}

class RewardAlertSystemGui : public Blank, public RewardWindow {
public:
    explicit RewardAlertSystemGui(GameGuiManager& manager);

    // The panel, the pictures and the two effects of "rewardsystem.lua".
    void Load() override;
    // The queue cleared, then what is due collected.
    void Init() override;
    bool Update(Ravelin::Real eltime) override;
    void Draw() override;
    // On: the HUD's input locked behind the card.
    void SetEnabled(bool on) override;

    // Called by the window manager every frame: opens the window when there is something new,
    // and, on the level, when cards are waiting.
    void ShowPending() override;
    void SaveQueue(SaveWriter& file) override;
    // A bad count is damage (false, the queue empty); unknown and repeated ids are dropped.
    bool LoadQueue(SaveReader& file) override;

    // Queues every completed, not yet rewarded achievement but 6. Into an empty queue they go
    // in ascending id order and the last shows; while a card shows they go just before it.
    void CollectNew();
    // Nothing when the id is queued already; otherwise as CollectNew for one id.
    void AddReward(std::uint32_t id);
    // Starts the presentation of the back id (the whole card from the beginning).
    void ShowDescription();

    Ravelin::GuiContainer* mContainer = nullptr;   // owned by the GUI manager
    Ravelin::AnimatedSprite* mRewards = nullptr;   // owned by SpriteManager; frame = reward id
    Ravelin::ParticleSystem* mShowEffect = nullptr;  // owned by ParticleManager
    Ravelin::ParticleSystem* mFrameEffect = nullptr; // owned by ParticleManager
    float mPictureX = 510;
    float mPictureY = 590;
    Ravelin::Vector2 mAnchor;
    float mPictureAlpha = 0;
    float mPanelAlpha = 0;
    float mPictureScale = 0;
    float mSwing = 0;
    float mTimer = 0;
    // The back is the card on screen.
    std::deque<std::uint32_t> mQueue;
    std::uint8_t mOn = 0;
    std::uint8_t mShowing = 0;
    std::uint8_t mWindowSoundDone = 0;
    // "add_reward" has played for the card on screen.
    std::uint8_t mAddSoundDone = 0;
    // The window the cards replaced; a level waits behind 1 and 14, so the window goes back to them.
    std::uint8_t mReplaced = GMT_NONE;

private:
    void Open();
    void Close();
    bool IsQueued(std::uint32_t id) const;
    // Before the back while a card shows; into an empty queue at the back.
    void Enqueue(std::uint32_t id);

    GameGuiManager& mManager;
};
