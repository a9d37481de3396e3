/*
 * Holds a button's choice back until its panel has slid away. Opening locks the HUD's input and
 * calls OnOpen, the first deciding click is kept in mChoice and starts the slide-out, and the
 * Update that finds the opacity at 0 closes the window, unlocks the input and hands the name to
 * Carry. A filled mChoice also means that no more clicks are read.
 */
#include "GUI/StandInWindow.h"

#include "GUI/GameGuiManager.h"
#include "GUI/GameMenuType.h"
#include "GUI/SlideGuiContainer.h"
#include "Game/GamePanel.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/TextConvert.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"

std::u16string StandInText(const char* key, const std::string& value)
{
    std::u16string text;
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        text = locale->getStringByNameAsUtf16(key);
    return text + ConvertAnsiToWide(value);
}

StandInWindow::StandInWindow(GameGuiManager& manager, std::string table)
    : mManager(manager), mTable(std::move(table))
{
}

void StandInWindow::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mContainer = new SlideGuiContainer(mTable, "standin_windows.gui");
    gui.AddContainer(mContainer, &gui);
    mContainer->SetDisabled(true);
    mVisible = false;
}

void StandInWindow::Init()
{
    Update(0);
}

void StandInWindow::SetText(const char* element, const std::u16string& text)
{
    if (mContainer == nullptr)
        return;
    if (auto* label = dynamic_cast<Ravelin::GuiText*>(mContainer->GetElement(element)))
        label->mText = text;
}

bool StandInWindow::Update(Ravelin::Real eltime)
{
    if (mContainer == nullptr)
        return true;
    mContainer->UpdateSlide(eltime);
    if (mContainer->GetState() == SlideGuiContainer::STATE_HIDING && mContainer->GetOpacity() <= 0) {
        mContainer->SetDisabled(true);
        mVisible = false;
        // Copied and cleared before the window closes, so the name outlives the member. Carry
        // comes last: a window it opens is not closed again by SetCurrent, nor its input lock
        // undone.
        const std::string choice = mChoice;
        mChoice.clear();
        mManager.SetCurrent(GMT_NONE);
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->UnlockInput();
        if (!choice.empty())
            Carry(choice);
        return true;
    }
    mVisible = true;
    if (!mChoice.empty())
        return true;
    Ravelin::GuiElement* clicked = Ravelin::GuiManager::getSingleton().GetMessage();
    // The element this panel holds under that name must be the clicked one itself, so a button of
    // the same name in another container decides nothing here.
    if (clicked != nullptr && mContainer->GetElement(clicked->mName) == clicked && IsChoice(clicked->mName)) {
        if (Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr())
            if (Ravelin::Sound* sound = sounds->Get("click_button"))
                sound->Play(false);
        mChoice = clicked->mName;
        mContainer->Hide();
    }
    return true;
}

void StandInWindow::Draw()
{
    if (mVisible && mContainer != nullptr)
        mContainer->Draw();
}

void StandInWindow::SetEnabled(bool enabled)
{
    // Read before the base class changes the state. Enabling an open window restarts the slide but
    // neither locks the input again nor drops a choice.
    const bool opening = enabled && !IsEnabled();
    Blank::SetEnabled(enabled);
    if (opening) {
        mChoice.clear();
        if (GamePanel* panel = GamePanel::getSingletonPtr())
            panel->LockInput();
        OnOpen();
    }
    if (mContainer == nullptr)
        return;
    if (enabled) {
        mContainer->SetDisabled(false);
        mContainer->Show();
        mVisible = true;
    } else {
        mContainer->SetDisabled(true);
        mVisible = false;
    }
}
