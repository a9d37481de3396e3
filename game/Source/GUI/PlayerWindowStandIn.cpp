/*
 * Handles choosing, creating and deleting players in one sliding window. SetEnabled resets the
 * entry and slides the panel in; Update then reads Enter and the buttons until a closing choice is
 * made. Close only starts the slide-out, and Update gives up the current window once the panel has
 * faded. The profile and this window share the list, so changes to its items and selection must
 * precede the profile calls that depend on them.
 */
#include "GUI/PlayerWindowStandIn.h"

#include "App/InputManager.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameLog.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Profile.h"
#include "Sound/SoundManager.h"

#include <algorithm>

namespace {

constexpr int kKeyEnter = 13;
constexpr const char* kHintKey = "STANDIN_NAME_HINT";
constexpr const char* kTakenKey = "STANDIN_NAME_TAKEN";

void PlayClick()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

// Bit 0x80 marks a key as down. Testing the previous state as well makes a held key count once:
// 0x80 after 0x00 is a press, 0x80 after 0x80 is not.
bool EnterWentDown()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    return input != nullptr && (input->mKeys[kKeyEnter] & 0x80) != 0 && (input->mPrevKeys[kKeyEnter] & 0x80) == 0;
}

} // namespace

PlayerWindowStandIn::PlayerWindowStandIn(GameGuiManager& manager)
    : mManager(manager)
{
}

void PlayerWindowStandIn::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer("StandinPlayers", "standin_players.gui");
    gui.AddContainer(mContainer, &gui);
    mList = dynamic_cast<Ravelin::GuiList*>(mContainer->GetElement("PROFILES_LIST"));
    mEdit = dynamic_cast<Ravelin::GuiEdit*>(mContainer->GetElement("TYPENAME_PLAYER_EDIT"));
    mHint = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("STANDIN_NAME_HINT"));
    mContainer->SetDisabled(true);
    mVisible = false;
}

void PlayerWindowStandIn::SetEnabled(bool enabled)
{
    Blank::SetEnabled(enabled);
    if (mContainer == nullptr)
        return;
    if (enabled) {
        // Still true from the last closing; left set, it would make Update ignore all input.
        mDecided = false;
        mRejectedName.clear();
        if (mEdit != nullptr) {
            mEdit->mText.clear();
            // The caret has to follow the emptied text, or it would point past its end.
            mEdit->mCaret = 0;
        }
        if (mHint != nullptr)
            mHint->mCaption = kHintKey;
        mContainer->SetDisabled(false);
        mContainer->Show();
        mVisible = true;
    } else {
        mContainer->SetDisabled(true);
        mVisible = false;
    }
}

void PlayerWindowStandIn::Close()
{
    mDecided = true;
    if (mContainer != nullptr)
        mContainer->Hide();
}

void PlayerWindowStandIn::Confirm()
{
    PlayClick();
    if (mEdit == nullptr || mList == nullptr)
        return;
    const std::u16string name = mEdit->mText;
    // all_of is true for an empty range, so one test covers both cases. Only the space character
    // counts as blank.
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' '; }))
        return; // empty or blank: nothing
    if (mList->FindItem(name) >= 0) {
        // Remembered so that Update keeps the refusal on show until the typed text differs from
        // this name.
        mRejectedName = name;
        if (mHint != nullptr)
            mHint->mCaption = kTakenKey;
        return;
    }
    Profile* profile = Profile::getSingletonPtr();
    if (profile == nullptr)
        return;
    // CreateProfile takes no arguments, so the new item is added and selected before the call. The
    // count tells the outcome: from 2 players, 3 means success and 2 means the item was taken out
    // again.
    const int before = mList->GetCount();
    mList->AddItem(name, profile->mNextId);
    mList->SetSelected(mList->GetCount() - 1);
    profile->CreateProfile();
    // A refused player leaves the list as it was and the window open.
    if (mList->GetCount() > before)
        Close();
}

bool PlayerWindowStandIn::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    // Both tests are needed: the opacity may also be zero while the panel is only starting to
    // appear.
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        mManager.SetCurrent(GMT_NONE);
        return true;
    }
    mVisible = true;
    if (mDecided)
        return true;
    if (mEdit != nullptr && mHint != nullptr && mEdit->mText != mRejectedName)
        mHint->mCaption = kHintKey;

    const Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // Empty without a click, so it matches none of the button names below.
    const std::string name = clicked != nullptr ? clicked->mName : std::string();
    Profile* profile = Profile::getSingletonPtr();
    if (EnterWentDown() || name == "Profiles_Create") {
        Confirm();
    } else if (name == "Profiles_OK") {
        PlayClick();
        if (profile != nullptr) {
            profile->SaveAll();
            profile->LoadAll();
        }
        Close();
    } else if (name == "Profiles_Delete") {
        PlayClick();
        if (profile != nullptr)
            profile->DeleteProfile();
    } else if (name == "Profiles_Cancel") {
        PlayClick();
        // The selection goes back to the player who is current.
        if (profile != nullptr && mList != nullptr && gProfileLoaded.load() != 0) {
            // Compares ids, not names; without a loaded player there is no current id to return
            // to.
            for (int i = 0; i < mList->GetCount(); ++i) {
                Ravelin::GuiListItem item;
                if (mList->GetItem(i, item) && item.value == profile->mCurrentId)
                    mList->SetSelected(i);
            }
        }
        Close();
    }
    return true;
}

void PlayerWindowStandIn::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}
