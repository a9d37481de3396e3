/*
 * Presents earned rewards one at a time and marks each as rewarded once it has left the screen.
 * Ids wait in a queue whose back is the one on show; the picture, the text and the flag update all
 * use that end. ShowPending opens the window, Update animates the reward in, waits for OK,
 * animates it out and moves on to the next, and an empty queue closes the window. ShowDescription
 * must run whenever the back changes, since it sets the text and restarts the animation.
 */
#include "GUI/RewardAlertSystemGui.h"

#include "Game/AchievementSystem.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/SaveFile.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiElement.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/Assert.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr const char* kFile = "rewardsystem.lua";
// CollectNew passes over this id even when its achievement is complete.
constexpr std::uint32_t kNeverRewarded = 6;
constexpr std::uint32_t kMenuReward = 12;
// The picture's height follows the sine of an angle that runs from 0 down to this value, where it
// comes to rest.
constexpr float kSwingEnd = -5.9f;
constexpr float kLeaveSpeed = 3000.0f;

void DrawEffect(Ravelin::ParticleSystem* effect)
{
    if (effect == nullptr)
        return;
    for (Ravelin::BaseParticleSystem* emitter : effect->mEmitters)
        if (emitter != nullptr && emitter->IsActive())
            emitter->Draw(Ravelin::Vector2 { 0, 0 });
}

bool OnLevel()
{
    const Main* main = Main::getSingletonPtr();
    return main != nullptr && main->GetCurrent() == SCREEN_GAME;
}

} // namespace

RewardAlertSystemGui::RewardAlertSystemGui(GameGuiManager& manager)
    : mManager(manager)
{
}

void RewardAlertSystemGui::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = gui.CreateContainer(kFile, "RewardGui", &gui);
    // Enabled, it would take clicks unseen until the first SetEnabled.
    if (mContainer != nullptr)
        mContainer->SetDisabled(true);
    if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
        mRewards = sprites->CreateAnimatedSpriteFromFile(kFile, "Rewards");
    if (Ravelin::ParticleManager* particles = Ravelin::ParticleManager::getSingletonPtr()) {
        mShowEffect = particles->CreateParticleSystem("showrewards.particle", "ShowRewards");
        mFrameEffect = particles->CreateParticleSystem("showrewardsframe.particle", "ShowRewardsFrame");
    }
    // Kept because a leaving panel is moved off the screen; ShowDescription puts it back here for
    // the next reward.
    if (mContainer != nullptr)
        mContainer->GetAlignedPos(mAnchor);
}

// Rebuilds the queue from the achievement flags alone. The last call also resets the animation
// when nothing was collected.
void RewardAlertSystemGui::Init()
{
    mQueue.clear();
    CollectNew();
    ShowDescription();
}

void RewardAlertSystemGui::SetEnabled(bool on)
{
    mOn = on ? 1 : 0;
    Blank::SetEnabled(on);
    if (mContainer != nullptr)
        mContainer->SetDisabled(!on);
    if (!on)
        return;
    // Reset once per opening, so the window sound plays for the first reward only, while the other
    // sound is reset for each reward.
    mWindowSoundDone = 0;
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->LockInput();
}

bool RewardAlertSystemGui::IsQueued(std::uint32_t id) const
{
    return std::find(mQueue.begin(), mQueue.end(), id) != mQueue.end();
}

// Inserts just before the back so that the reward on show is not replaced halfway. With 7 on show,
// adding 9 to [3, 7] gives [3, 9, 7]: 9 comes next, then 3.
void RewardAlertSystemGui::Enqueue(std::uint32_t id)
{
    if (mQueue.empty())
        mQueue.push_back(id);
    else
        mQueue.insert(mQueue.end() - 1, id);
}

void RewardAlertSystemGui::AddReward(std::uint32_t id)
{
    if (IsQueued(id))
        return;
    // The text and animation start only for the first id; otherwise the back is unchanged and a
    // restart would interrupt it.
    const bool wasEmpty = mQueue.empty();
    Enqueue(id);
    if (wasEmpty)
        ShowDescription();
}

void RewardAlertSystemGui::CollectNew()
{
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    if (achievements == nullptr)
        return;
    // Taken before the loop, as the first push would change the answer. With nothing on show, ids
    // are simply appended: visiting 2, 5 and 8 gives [2, 5, 8], and 8 is shown first.
    const bool wasEmpty = mQueue.empty();
    for (const auto& [id, data] : achievements->mAchievements) {
        if (data == nullptr || id == kNeverRewarded || IsQueued(id))
            continue;
        // Only achievements that are complete and not yet rewarded qualify.
        if ((data->mFlags & AchievementData::kComplete) == 0 || (data->mFlags & AchievementData::kRewarded) != 0)
            continue;
        if (wasEmpty)
            mQueue.push_back(id);
        else
            Enqueue(id);
    }
    // The picture shows the back id; its text must be the back id's too.
    if (wasEmpty && !mQueue.empty())
        ShowDescription();
}

void RewardAlertSystemGui::ShowDescription()
{
    // The reset comes before the test for an empty queue, so the values are fresh even when no
    // reward follows.
    mTimer = 0;
    mPictureAlpha = 0;
    mShowing = 1;
    mPanelAlpha = 0;
    mAddSoundDone = 0;
    mPictureScale = 0;
    mSwing = 0;
    mPictureX = 510;
    mPictureY = 590;
    if (mContainer != nullptr) {
        mContainer->SetAlpha(0);
        mContainer->SetPosition(mAnchor);
    }
    for (Ravelin::ParticleSystem* effect : { mShowEffect, mFrameEffect })
        if (effect != nullptr) {
            effect->Stop();
            effect->Restart();
        }
    if (mQueue.empty())
        return;
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    const AchievementData* data = achievements != nullptr ? achievements->Find(mQueue.back()) : nullptr;
    if (data == nullptr) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\GUI\\RewardAlertSystemGui", 128, "UNKNOWN ITEM!");
        return;
    }
    if (mContainer != nullptr)
        if (auto* text = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("REWARD_DESCRIPTION_TEXT")))
            text->mCaption = data->GetDescription();
}

void RewardAlertSystemGui::Open()
{
    const std::uint8_t current = mManager.GetCurrentId();
    // A call while this window is already open must not overwrite the window to go back to.
    if (current != GMT_REWARD)
        mReplaced = current;
    mManager.SetCurrent(GMT_REWARD);
}

// Only the two windows named here are opened again; any other id ends with no window. The
// remembered id is cleared first, so it serves one closing.
void RewardAlertSystemGui::Close()
{
    const std::uint8_t back
        = mReplaced == GMT_TASK_LEVEL || mReplaced == GMT_NEW_CHARACTER ? mReplaced : std::uint8_t(GMT_NONE);
    mReplaced = GMT_NONE;
    mManager.SetCurrent(back);
}

void RewardAlertSystemGui::ShowPending()
{
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    if (achievements == nullptr)
        return;
    // Covers ids that were already waiting, such as those from a saved game, and only on a level.
    // New completions are handled below on any screen.
    if (!mQueue.empty() && achievements->mNewCompletion == 0 && OnLevel()) {
        Open();
        achievements->mNewCompletion = 0;
    }
    if (achievements->mNewCompletion != 0) {
        CollectNew();
        // Only achievement 6, or nothing new: no window that would hold every lock unseen.
        if (!mQueue.empty())
            Open();
        achievements->mNewCompletion = 0;
    }
}

bool RewardAlertSystemGui::Update(Ravelin::Real eltime)
{
    if (mOn == 0)
        return false;
    if (mQueue.empty()) {
        Close();
        return false;
    }
    if (mShowing != 0) {
        // Timeline of one reward: the picture swings for about a second and reaches full size in
        // that time, its opacity is full after about 1.4 seconds, and the panel starts to fade in
        // after 1.5 seconds.
        mTimer += eltime;
        mPictureAlpha = std::min(1.0f, mPictureAlpha + 0.7f * eltime);
        mPictureScale = std::min(1.0f, mPictureScale + eltime);
        if (mTimer < 1) {
            mSwing -= 6 * eltime;
            if (mSwing < kSwingEnd) {
                mSwing = kSwingEnd;
                if (mAddSoundDone == 0) {
                    PlayGameSound("add_reward");
                    mAddSoundDone = 1;
                }
            }
        } else {
            mSwing = kSwingEnd;
            for (Ravelin::ParticleSystem* effect : { mShowEffect, mFrameEffect })
                if (effect != nullptr)
                    effect->Update(eltime);
        }
        // The angle 0 gives 305. On the way down to -5.9 the height passes 55 and 555, then
        // settles near 398, since the sine of -5.9 is about 0.37.
        mPictureY = std::sin(mSwing) * 250 + 305;
        if (mTimer > 1.5f) {
            if (mWindowSoundDone == 0) {
                PlayGameSound("show_reward_window");
                mWindowSoundDone = 1;
            }
            // From 0 this takes 1.25 seconds. The cap makes the value exactly 1, which the test
            // for the OK button relies on.
            mPanelAlpha = std::min(1.0f, mPanelAlpha + 0.8f * eltime);
        }
    } else {
        for (Ravelin::ParticleSystem* effect : { mShowEffect, mFrameEffect })
            if (effect != nullptr)
                effect->Stop();
        // A distance for this frame, not a total: 0.016 seconds gives 48 units, subtracted from
        // the current position each time.
        const float rise = kLeaveSpeed * eltime;
        if (mContainer != nullptr) {
            Ravelin::Vector2 at;
            mContainer->GetAlignedPos(at);
            mContainer->SetPosition(Ravelin::Vector2 { at.x, at.y - rise });
        }
        mPictureY -= rise;
        // Not capped at zero, because falling below it is the signal that the reward has left;
        // from 1 that takes about a quarter of a second.
        mPanelAlpha -= 4 * eltime;
        mPictureAlpha = std::max(0.0f, mPictureAlpha - 4 * eltime);
        if (mPanelAlpha < 0) {
            mPanelAlpha = 0;
            // Copied before the pop. The flag is set while the id is still queued, so CollectNew
            // finds it either queued or already rewarded and does not add it twice.
            const std::uint32_t id = mQueue.back();
            if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
                if (AchievementData* data = achievements->Find(id))
                    data->mFlags |= AchievementData::kRewarded;
            if (id == kMenuReward)
                if (Main* main = Main::getSingletonPtr())
                    if (Blank* menu = main->Find("MainMenu"))
                        menu->Init();
            mQueue.pop_back();
            // Starts the next reward, or only resets the state when the queue has become empty.
            ShowDescription();
            if (mQueue.empty()) {
                Close();
                return false;
            }
        }
    }
    if (mContainer != nullptr) {
        mContainer->SetAlpha(mPanelAlpha);
        mContainer->Update();
    }
    if (mRewards != nullptr)
        mRewards->SetColour(1, 1, 1, mPictureAlpha);

    const Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage();
    // OK counts only once the panel is fully visible and the reward is not already leaving, so a
    // second click has no effect.
    if (clicked != nullptr && clicked->mName == "REWARD_OK_BUTTON" && mPanelAlpha == 1 && mShowing != 0) {
        PlayGameSound("click_button");
        mShowing = 0;
        // The HUD takes clicks again only where it is in use.
        if (OnLevel())
            if (GamePanel* panel = GamePanel::getSingletonPtr())
                panel->UnlockInput();
    }
    return true;
}

void RewardAlertSystemGui::Draw()
{
    if (mOn == 0)
        return;
    // Drawn behind the panel here and, while a reward is queued, once more in front of it.
    DrawEffect(mFrameEffect);
    if (mContainer != nullptr)
        mContainer->Draw();
    if (mQueue.empty())
        return;
    DrawEffect(mShowEffect);
    DrawEffect(mFrameEffect);
    // The reward id doubles as the frame number in the sprite.
    if (mRewards != nullptr)
        mRewards->DrawFrameEx(static_cast<std::uint16_t>(mQueue.back()), mPictureX, mPictureY, mPictureScale,
            mPictureScale, 0, 0, 0);
}

// Writes the count, then the ids from front to back, so loading restores the same reward at the
// back.
void RewardAlertSystemGui::SaveQueue(SaveWriter& file)
{
    file.WriteU32(static_cast<std::uint32_t>(mQueue.size()));
    for (std::uint32_t id : mQueue)
        file.WriteU32(id);
}

bool RewardAlertSystemGui::LoadQueue(SaveReader& file)
{
    mQueue.clear();
    AchievementSystem* achievements = AchievementSystem::getSingletonPtr();
    // Ids in the queue are distinct and known, so it cannot be longer than the list of
    // achievements. Without an achievement system the limit is 0, and the loop that uses the
    // pointer never runs.
    const std::size_t known = achievements != nullptr ? achievements->mAchievements.size() : 0;
    const std::uint32_t count = file.ReadCount(4);
    if (file.Failed() || count > known) {
        GameLog("RewardAlertSystemGui: reward queue of %u ids refused", unsigned(count));
        return false;
    }
    std::set<std::uint32_t> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t id = file.ReadU32();
        if (file.Failed()) {
            // A read that fails midway leaves an empty queue, not a partial one.
            mQueue.clear();
            return false;
        }
        // An unknown or repeated id is dropped but reading goes on: 4, 4, 9 becomes [4, 9] if both
        // are known.
        if (achievements->Find(id) == nullptr || !seen.insert(id).second) {
            GameLog("RewardAlertSystemGui: reward %u dropped from the saved queue", unsigned(id));
            continue;
        }
        mQueue.push_back(id);
    }
    // The back is new, so its text and animation have to be set up.
    ShowDescription();
    return true;
}
