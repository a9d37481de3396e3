#include "GUI/PlaceholderMenu.h"

#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Gui/GuiButton.h"
#include "Game/GameLog.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"

#include <cstdio>

namespace {

void PlayClick()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

std::u16string Caption(const char* key, const std::string& value)
{
    std::u16string text;
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        text = locale->getStringByNameAsUtf16(key);
    for (char c : value)
        text.push_back(char16_t(static_cast<unsigned char>(c)));
    return text;
}

GameGuiManager* Windows()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

} // namespace

PlaceholderMenu::PlaceholderMenu()
    : PlaceholderScreen("MainMenu")
{
}

void PlaceholderMenu::Load()
{
    PlaceholderScreen::Load();
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mControls = gui.CreateContainer("placeholder_menu.gui", "PlaceholderMenu", &gui);
    if (mControls == nullptr)
        return;
    mClockCaption = dynamic_cast<Ravelin::GuiText*>(mControls->GetElement("MAINMENU_CLOCK"));
    mCounter = dynamic_cast<Ravelin::GuiButton*>(mControls->GetElement("MAINMENU_COUNTER"));
    mControls->SetDisabled(!IsEnabled());
    ShowValues();
}

void PlaceholderMenu::SetEnabled(bool enabled)
{
    PlaceholderScreen::SetEnabled(enabled);
    if (mControls != nullptr)
        mControls->SetDisabled(!enabled);
}

bool PlaceholderMenu::Update(Ravelin::Real eltime)
{
    // Stands in for the level clock: it stops while a window holds the input.
    if (gInputLockAll == 0)
        mClock += eltime;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked != nullptr) {
        GameGuiManager* windows = Windows();
        if (clicked->mName == "MAINMENU_PLAY" && windows != nullptr && windows->GetCurrentId() == GMT_NONE) {
            PlayClick();
            if (Main* main = Main::getSingletonPtr())
                main->SetCurrent(SCREEN_MAP);
            return false;
        }
        if (clicked->mName == "MAINMENU_ABOUT" && windows != nullptr && windows->GetCurrentId() == GMT_NONE) {
            PlayClick();
            windows->SetCurrent(GMT_ABOUT);
        } else if (clicked->mName == "MAINMENU_COUNTER" && gInputLockClick == 0) {
            // Stands in for the level's click handlers, which ignore locked clicks.
            PlayClick();
            ++mCount;
            GameLog("PlaceholderMenu count %d", mCount);
        }
    }
    ShowValues();
    return true;
}

void PlaceholderMenu::ShowValues()
{
    char buffer[32];
    if (mClockCaption != nullptr) {
        std::snprintf(buffer, sizeof buffer, "%.1f", double(mClock));
        mClockCaption->mText = Caption("MAINMENU_CLOCK", buffer);
    }
    if (mCounter != nullptr) {
        std::snprintf(buffer, sizeof buffer, "%d", mCount);
        mCounter->SetText(Caption("MAINMENU_COUNTER", buffer));
    }
}

void PlaceholderMenu::Draw()
{
    PlaceholderScreen::Draw();
    if (mControls != nullptr)
        mControls->Draw();
}
