/*
 * Asks for a new player's name and adds that player to the list held by the player selection
 * window. OnEnable picks one of two forms by whether that list is empty and points mContainer at
 * it; Update, Confirm and Suffix then work on whichever form is current. Update handles the slide
 * and the input, Confirm checks the name and creates the profile, and OnSlidOut decides which
 * window follows. OnLoad must have run before, as it creates the second form and reads the hint
 * keys.
 */
#include "GUI/TypeNameGui.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/PlayerSelectGui.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GameLog.h"
#include "Gui/GuiEdit.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Log/Assert.h"
#include "Profile.h"
#include "Script/LuaScript.h"
#include "Util/GameSound.h"

#include <algorithm>

namespace {

constexpr int kKeyEnter = 13;

// True only on the change from up to down, read from the high bit of this and the previous key
// state. An Enter still held from an earlier window therefore does not confirm an empty form at
// once.
bool EnterWentDown()
{
    const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    return input != nullptr && (input->mKeys[kKeyEnter] & 0x80) != 0 && (input->mPrevKeys[kKeyEnter] & 0x80) == 0;
}

// Null when the window is absent, is of another type or has no list; callers have to test for it.
Ravelin::GuiList* PlayerList(GameGuiManager& manager)
{
    auto* players = dynamic_cast<PlayerListWindow*>(manager.Get(GMT_PLAYER_SELECT));
    return players != nullptr ? players->GetPlayerList() : nullptr;
}

} // namespace

TypeNameGui::TypeNameGui(GameGuiManager& manager)
    : SlideWindow(manager, "TypeNameGui", "typenamegui.gui")
{
}

// Depends on mContainer, so the form must be chosen before an element name is built with it.
const char* TypeNameGui::Suffix() const
{
    return mContainer != nullptr && mContainer == mFirstRunForm ? "_FIRST" : "";
}

void TypeNameGui::OnLoad()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    // The base's container is remembered here because OnEnable later repoints mContainer.
    mNormalForm = mContainer;
    mFirstRunForm = new SlideGuiContainer("TypeNameFirstRunGui", "typenamefirstrungui.gui");
    gui.AddContainer(mFirstRunForm, &gui);
    mFirstRunForm->SetDisabled(true);
    if (auto* hint = dynamic_cast<Ravelin::GuiText*>(mNormalForm->GetElement("TYPENAME_MAXCHAR_TEXT")))
        mMaxCharKey = hint->mCaption;

    Ravelin::LuaScript script;
    // The layout file is also run as a script of its own here, to read one global from it.
    script.DoFile("typenamegui.gui", true);
    Ravelin::LuaStackGuard guard(script.GetState());
    const Ravelin::LuaObject wrong = script.GetGlobal("WrongUserText");
    if (wrong.IsString())
        mWrongUserKey = wrong.GetString();
}

void TypeNameGui::OnEnable(bool on)
{
    GameLog("TypeNameGui::SetEnabled %s", on ? "true" : "false");
    if (mNormalForm == nullptr)
        return;
    // Whichever form was in use last, neither takes input until the base enables the chosen one.
    mNormalForm->SetDisabled(true);
    mFirstRunForm->SetDisabled(true);
    mCancelChosen = false;
    if (!on)
        return;
    const Ravelin::GuiList* list = PlayerList(mManager);
    // An unavailable list counts as not empty and gives the normal form.
    mContainer = list != nullptr && list->GetCount() == 0 ? mFirstRunForm : mNormalForm;
    if (auto* edit = dynamic_cast<Ravelin::GuiEdit*>(mContainer->GetElement(std::string("TYPENAME_PLAYER_EDIT") + Suffix()))) {
        // Emptying the entry also makes it differ from a name refused earlier, so Update puts the
        // length hint back. The caret goes to 0 with it, as its old position may lie past the end
        // of the text.
        edit->mText.clear();
        edit->mCaret = 0;
    }
}

bool TypeNameGui::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (IsHiding() && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        OnSlidOut();
        return true;
    }
    mVisible = true;
    // One opening makes one choice: nothing more once the slide-out has begun.
    if (IsHiding())
        return true;

    const std::string suffix = Suffix();
    Blank* players = mManager.Get(GMT_PLAYER_SELECT);
    if (players == nullptr) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\GUI\\TypeNameGui", 93, "PlayerSelectGui access error: null gui.");
        return true;
    }
    Ravelin::GuiList* list = PlayerList(mManager);
    auto* edit = dynamic_cast<Ravelin::GuiEdit*>(mContainer->GetElement("TYPENAME_PLAYER_EDIT" + suffix));
    auto* hint = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement("TYPENAME_MAXCHAR_TEXT" + suffix));
    if (list == nullptr || edit == nullptr || hint == nullptr) {
        RAVELIN_REPORT_AT("Game.exe", "Source\\GUI\\TypeNameGui", 101, "PlayerSelectGui access error: null controller.");
        return true;
    }
    // The refusal stays only while the refused name stands in the entry.
    if (edit->mText != mRejectedName)
        hint->mCaption = mMaxCharKey;

    const Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage();
    // With no click the name is empty and matches neither button, so Enter alone can still
    // confirm.
    const std::string name = clicked != nullptr ? clicked->mName : std::string();
    if (EnterWentDown() || (clicked != nullptr && name == "TYPENAME_OK" + suffix)) {
        // Enter is tested first, so it wins over a Cancel click that arrives in the same frame.
        Confirm();
    } else if (name == "TYPENAME_CANCEL") {
        StartHide();
        // Remembered until the slide-out ends, when OnSlidOut uses it to return to the player
        // list.
        mCancelChosen = true;
    }
    return true;
}

void TypeNameGui::Confirm()
{
    PlayGameSound("click_button");
    auto* edit = dynamic_cast<Ravelin::GuiEdit*>(mContainer->GetElement(std::string("TYPENAME_PLAYER_EDIT") + Suffix()));
    auto* hint = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement(std::string("TYPENAME_MAXCHAR_TEXT") + Suffix()));
    Ravelin::GuiList* list = PlayerList(mManager);
    Profile* profile = Profile::getSingletonPtr();
    if (edit == nullptr || list == nullptr || profile == nullptr)
        return;
    const std::u16string name = edit->mText;
    // all_of is true for an empty range, so this one test covers both cases. Only the plain space
    // counts as blank.
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' '; }))
        return; // empty or blank: nothing
    if (list->FindItem(name) >= 0) {
        // Storing the name is what keeps the refusal on show: Update restores the length hint as
        // soon as the entry differs from it.
        mRejectedName = name;
        // Without a refusal text the length hint stays.
        if (hint != nullptr && !mWrongUserKey.empty())
            hint->mCaption = mWrongUserKey;
        return;
    }
    // The count tells whether the profile was accepted. With two players it is 2 here and 3 after
    // AddItem; if CreateProfile leaves 3 the window closes, and if the list is back at 2 it stays
    // open for another try.
    const int before = list->GetCount();
    list->AddItem(name, profile->mNextId);
    // The new item is selected before CreateProfile, which is given no arguments of its own.
    list->SetSelected(list->GetCount() - 1);
    profile->CreateProfile();
    // A player the profile refused leaves the list as it was and the window open.
    if (list->GetCount() > before)
        StartHide();
}

void TypeNameGui::OnSlidOut()
{
    mVisible = false;
    // The target is worked out before SetCurrent runs, so a reset of mCancelChosen by OnEnable
    // during the switch cannot change it.
    mManager.SetCurrent(mCancelChosen ? GMT_PLAYER_SELECT : GMT_NONE);
}
