/*
 * Shows a list of levels with their results, a money and progress display and a notice for a level
 * that failed to load. Load builds the rows once, and ShowValues rewrites their texts from the
 * game info whenever the map is initialised or the notice is dismissed. A click on play goes from
 * Update to ChooseLevel, which arms a story clip if one is due, stores the selection in the
 * profile and opens the start or the continue window over the map. The menu button leaves for the
 * main menu.
 */
#include "GUI/PlaceholderMap.h"

#include "App/InputManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/ContinueLevelGui.h"
#include "GUI/InputLocks.h"
#include "GUI/StandInWindow.h"
#include "GUI/StartNewLevelGui.h"
#include "Game/Game.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Gui/GuiList.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Profile.h"
#include "Scenes/ClipPlayer.h"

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
    // The digits are plain ASCII, so each can be widened to char16_t by itself. For level 12 the
    // two characters of the placeholder are replaced by "12", and a text without the placeholder
    // is returned unchanged.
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

const PlaceholderMap::StoryGate* PlaceholderMap::FindStoryGate(std::int32_t levelIndex)
{
    // The table is static, so the returned pointer stays valid after the call. A level without a
    // clip gives null.
    static const StoryGate kGates[] = { { 2, 1, 3, 2 }, { 9, 2, 10, 3 }, { 21, 3, 22, 4 }, { 47, 4, 48, 5 } };
    for (const StoryGate& gate : kGates)
        if (gate.levelIndex == levelIndex)
            return &gate;
    return nullptr;
}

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
            // Each row carries its level number as its value, which SelectedLevel reads back. Row
            // n sits at position n - 1, and ShowValues relies on that.
            for (int n = 1; n <= kLevels; ++n)
                mLevelList->AddItem(StandInText("MAP_LEVEL_ROW", std::to_string(n)), n);
            // A list follows its newest row; the map opens at level 1.
            mLevelList->mScrollOffset = 0;
            // The visible rows are worked out again after the scroll position was changed by hand.
            mLevelList->RefreshVisible();
        }
    }
}

// The controls follow the screen, so the map's buttons are disabled while another screen is
// current.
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
        // Music that is already the current one is left alone, so coming back to the map does not
        // start it from the beginning.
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
        // The result serves as index into the names, hence the range test. Anything outside normal
        // to gold is logged as a dash, so a line may begin with "gold cup -".
        results += (n > 1 ? " " : "") + std::string(pass >= LEVEL_PASS_NORMAL && pass <= LEVEL_PASS_GOLD ? kNames[pass] : "-");
    }
    GameLog("Map results: %s", results.c_str());
}

void PlaceholderMap::ChooseLevel(std::uint16_t n)
{
    Main* main = Main::getSingletonPtr();
    GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    auto* start = windows != nullptr ? dynamic_cast<StartNewLevelGui*>(windows->Get(GMT_START_LEVEL)) : nullptr;
    Profile* profile = Profile::getSingletonPtr();
    // The profile, the windows and the story gates count levels from 0, so level 3 is index 2
    // here.
    const std::int32_t b = std::int32_t(n) - 1;

    // A story clip plays before four levels, once each: armed here for whichever window opens.
    const StoryGate* gate = FindStoryGate(b);
    // The clip is due while the profile's last clip is below the gate's limit. Once the limit is
    // reached, the branch below disarms the start window for this level too.
    if (gate != nullptr && profile != nullptr && profile->mLastClip < gate->belowClip) {
        if (ClipPlayer* clips = ClipPlayer::getSingletonPtr())
            clips->mNextLevel = gate->level;
        if (start != nullptr)
            start->mStoryClip = gate->clip;
    } else if (start != nullptr) {
        // A clip armed by an earlier click that was cancelled never plays before another level.
        start->mStoryClip = -1;
    }

    // Stored at the click, before a window opens, so the selection remains even if the player
    // cancels there.
    if (profile != nullptr)
        profile->mSelectedLevel = b;
    if (windows == nullptr)
        return;
    // A negative number means that no level is saved. With a saved level the continue window opens
    // instead, whichever level was clicked.
    if (profile == nullptr || profile->GetSavedLevelNumber() < 0) {
        GameLog("_GetMain().GetGameGuiManager()->Get(GMT_START_LEVEL) %i", int(b));
        // The index is handed over before SetCurrent, so the window already knows its level when
        // it opens.
        if (start != nullptr)
            start->mLevelIndex = b;
        windows->SetCurrent(GMT_START_LEVEL);
    } else {
        if (auto* resume = dynamic_cast<ContinueLevelGui*>(windows->Get(GMT_CONTINUE_LEVEL)))
            resume->mLevelIndex = b;
        windows->SetCurrent(GMT_CONTINUE_LEVEL);
    }
}

std::uint16_t PlaceholderMap::SelectedLevel() const
{
    if (mLevelList == nullptr)
        return 1;
    const Ravelin::GuiListItem item = mLevelList->GetSelectedItem();
    // A value outside 1 to kLevels falls back to level 1, which also keeps the conversion to 16
    // bits within range.
    return static_cast<std::uint16_t>(item.value >= 1 && item.value <= kLevels ? item.value : 1);
}

bool PlaceholderMap::Update(Ravelin::Real)
{
    // The notice of a level that could not be loaded stays until the next click.
    if (const Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr())
        if (input->LeftClicked())
            if (Game* game = Game::getSingletonPtr(); game != nullptr && game->mLoadErrorLevel != 0) {
                // The number is cleared first because ShowValues builds the notice from it. In the
                // opposite order the old notice would stay.
                game->mLoadErrorLevel = 0;
                ShowValues();
            }
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    // Comparing the pointers, not just the names, makes sure that the clicked element belongs to
    // this map and not to another panel with an element of the same name. A click under the input
    // lock is ignored and its message is left in place.
    if (clicked == nullptr || mControls == nullptr || mControls->GetElement(clicked->mName) != clicked ||
        gInputLockClick != 0)
        return true;
    const std::string& name = clicked->mName;
    if (name == "MAP_PLAY") {
        PlayClick();
        // Taken here, so the window it opens cannot see it.
        gui->RemoveMessage();
        const std::uint16_t n = SelectedLevel();
        GameLog("Map: level %u", unsigned(n));
        // Opens a window over the map; the screen stays.
        ChooseLevel(n);
        return true;
    }
    if (name == "MAP_MENU") {
        PlayClick();
        if (Main* main = Main::getSingletonPtr())
            main->SetCurrent(SCREEN_MAINMENU);
        // False goes with leaving for the main menu, whereas opening a window over the map returns
        // true.
        return false;
    }
    return true;
}

void PlaceholderMap::ShowValues()
{
    if (mControls == nullptr)
        return;
    GameInfo* info = GameInfo::getSingletonPtr();
    // An element that is absent or not a text is skipped.
    auto set = [this](const std::string& element, const std::u16string& text) {
        if (auto* label = dynamic_cast<Ravelin::GuiText*>(mControls->GetElement(element)))
            label->mText = text;
    };
    static const char* const kCups[3] = { "MAP_CUP_0", "MAP_CUP_1", "MAP_CUP_2" };
    if (mLevelList != nullptr) {
        // The loop stops at the shorter of the level count and the list, so a list with fewer rows
        // is not written past its end.
        for (int n = 1; n <= kLevels && n <= mLevelList->GetCount(); ++n) {
            const LevelPassType pass = info != nullptr ? info->GetLevelPass(n - 1) : LEVEL_PASS_NONE;
            mLevelList->mItems[std::size_t(n - 1)].text = StandInText("MAP_LEVEL_ROW", std::to_string(n) + "  ")
                + StandInText(pass >= LEVEL_PASS_NORMAL && pass <= LEVEL_PASS_GOLD ? kCups[pass] : "MAP_CUP_NONE");
        }
        mLevelList->RefreshVisible();
    }
    // Stays empty when no level failed to load, and setting the empty text wipes an earlier notice
    // off the map.
    std::u16string notice;
    if (Game* game = Game::getSingletonPtr(); game != nullptr && game->mLoadErrorLevel != 0)
        notice = LoadErrorText(game->mLoadErrorLevel);
    set("MAP_LOAD_ERROR", notice);
    set("MAP_REACHED", StandInText("MAP_REACHED", std::to_string(info != nullptr ? info->GetReachedLevel() : 0)));
    set("MAP_MONEY", StandInText("MAP_MONEY", std::to_string(info != nullptr ? info->GetMoney() : 0)));
}

void PlaceholderMap::Draw()
{
    // The screen is drawn first so that the controls lie on top of it.
    PlaceholderScreen::Draw();
    if (mControls != nullptr)
        mControls->Draw();
}
