#include "GUI/PlaceholderMap.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/StandInWindow.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Profile.h"

#include <string>

namespace {

void PlayClick()
{
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr())
        if (GameSound* sound = sounds->Get("click_button"))
            sound->Play(false);
}

// "Level %d could not be loaded." with the number in place of %d.
std::u16string LoadErrorText(std::uint16_t n)
{
    std::u16string text = StandInText("LEVEL_LOAD_ERROR");
    const std::size_t at = text.find(u"%d");
    std::u16string digits;
    for (char c : std::to_string(n))
        digits += char16_t(c);
    if (at != std::u16string::npos)
        text.replace(at, 2, digits);
    return text;
}

} // namespace

PlaceholderMap::PlaceholderMap()
    : PlaceholderScreen("Map")
{
}

void PlaceholderMap::Load()
{
    PlaceholderScreen::Load();
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mControls = gui.CreateContainer("placeholder_map.gui", "PlaceholderMap", &gui);
    // Every screen starts enabled; the controls wait until the map is the current screen.
    if (mControls != nullptr) {
        mControls->SetDisabled(true);
        mLevelList = dynamic_cast<Ravelin::GuiList*>(mControls->GetElement("MAP_LEVEL_LIST"));
        if (mLevelList != nullptr) {
            for (int n = 1; n <= kLevels; ++n)
                mLevelList->AddItem(StandInText("MAP_LEVEL_ROW", std::to_string(n)), n);
            // A list follows its newest row; the map opens at level 1.
            mLevelList->mScrollOffset = 0;
            mLevelList->RefreshVisible();
        }
    }
}

void PlaceholderMap::SetEnabled(bool enabled)
{
    PlaceholderScreen::SetEnabled(enabled);
    if (mControls != nullptr)
        mControls->SetDisabled(!enabled);
}

void PlaceholderMap::Init()
{
    Main* main = Main::getSingletonPtr();
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    if (main != nullptr && sounds != nullptr) {
        GameSound* menuMusic = sounds->Get("MainMenu");
        if (menuMusic != nullptr && main->mCurrentMusic != menuMusic) {
            sounds->StopMusic();
            main->mCurrentMusic = menuMusic;
            menuMusic->Play(true);
        }
    }
    ShowValues();
    // What whole-game checks read: each level's result as the captions show it.
    static const char* const kNames[3] = { "cup", "silver", "gold" };
    std::string results;
    GameInfo* info = GameInfo::getSingletonPtr();
    for (int n = 1; n <= kLevels; ++n) {
        const LevelPassType pass = info != nullptr ? info->GetLevelPass(n - 1) : LEVEL_PASS_NONE;
        results += (n > 1 ? " " : "") + std::string(pass >= LEVEL_PASS_NORMAL && pass <= LEVEL_PASS_GOLD ? kNames[pass] : "-");
    }
    GameLog("Map results: %s", results.c_str());
}

void PlaceholderMap::ChooseLevel(std::uint16_t n)
{
    Profile* profile = Profile::getSingletonPtr();
    if (profile != nullptr) {
        profile->mSelectedLevel = int(n) - 1;
        if (profile->GetSavedLevelNumber() >= 0) {
            profile->LoadLevel();
            return;
        }
    }
    // The level starts behind its task window.
    if (Game* game = _GetGame())
        if (game->StartLevel(n))
            if (Main* main = Main::getSingletonPtr())
                if (GameGuiManager* windows = main->GetGameGuiManager())
                    windows->SetCurrent(GMT_TASK_LEVEL);
}

std::uint16_t PlaceholderMap::SelectedLevel() const
{
    if (mLevelList == nullptr)
        return 1;
    const Ravelin::GuiListItem item = mLevelList->GetSelectedItem();
    return static_cast<std::uint16_t>(item.value >= 1 && item.value <= kLevels ? item.value : 1);
}

bool PlaceholderMap::Update(Ravelin::Real)
{
    // The notice of a level that could not be loaded stays until the next click.
    if (const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr())
        if (input->LeftClicked())
            if (Game* game = Game::getSingletonPtr(); game != nullptr && game->mLoadErrorLevel != 0) {
                game->mLoadErrorLevel = 0;
                ShowValues();
            }
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr || mControls == nullptr || mControls->GetElement(clicked->mName) != clicked ||
        gInputLockClick != 0)
        return true;
    const std::string& name = clicked->mName;
    if (name == "MAP_PLAY") {
        PlayClick();
        // Taken here: a start that fails comes back to this screen in the same frame, with
        // the click still queued.
        gui->RemoveMessage();
        const std::uint16_t n = SelectedLevel();
        GameLog("Map: level %u", unsigned(n));
        ChooseLevel(n);
        return false;
    }
    if (name == "MAP_MENU") {
        PlayClick();
        if (Main* main = Main::getSingletonPtr())
            main->SetCurrent(SCREEN_MAINMENU);
        return false;
    }
    return true;
}

void PlaceholderMap::ShowValues()
{
    if (mControls == nullptr)
        return;
    GameInfo* info = GameInfo::getSingletonPtr();
    auto set = [this](const std::string& element, const std::u16string& text) {
        if (auto* label = dynamic_cast<Ravelin::GuiText*>(mControls->GetElement(element)))
            label->mText = text;
    };
    static const char* const kCups[3] = { "MAP_CUP_0", "MAP_CUP_1", "MAP_CUP_2" };
    if (mLevelList != nullptr) {
        for (int n = 1; n <= kLevels && n <= mLevelList->GetCount(); ++n) {
            const LevelPassType pass = info != nullptr ? info->GetLevelPass(n - 1) : LEVEL_PASS_NONE;
            mLevelList->mItems[std::size_t(n - 1)].text = StandInText("MAP_LEVEL_ROW", std::to_string(n) + "  ")
                + StandInText(pass >= LEVEL_PASS_NORMAL && pass <= LEVEL_PASS_GOLD ? kCups[pass] : "MAP_CUP_NONE");
        }
        mLevelList->RefreshVisible();
    }
    std::u16string notice;
    if (Game* game = Game::getSingletonPtr(); game != nullptr && game->mLoadErrorLevel != 0)
        notice = LoadErrorText(game->mLoadErrorLevel);
    set("MAP_LOAD_ERROR", notice);
    set("MAP_REACHED", StandInText("MAP_REACHED", std::to_string(info != nullptr ? info->GetReachedLevel() : 0)));
    set("MAP_MONEY", StandInText("MAP_MONEY", std::to_string(info != nullptr ? info->GetMoney() : 0)));
}

void PlaceholderMap::Draw()
{
    PlaceholderScreen::Draw();
    if (mControls != nullptr)
        mControls->Draw();
}
