/*
 * Runs the main menu: turns clicks on its controls into window or screen changes and keeps a
 * greeting, a clock and a counter current. Load looks the controls up by name and leaves a null
 * pointer where one is absent, so the later methods test each pointer before use. Update asks the
 * GUI manager for the clicked element, acts on it, then refreshes the greeting before it tests the
 * link for a click. Windows open through the game's window manager, while other screens are
 * reached through Main.
 */
#include "GUI/PlaceholderMenu.h"

#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "Gui/Font.h"
#include "Gui/FontManager.h"
#include "Gui/GuiButton.h"
#include "Game/GameLog.h"
#include "Gui/GuiManager.h"
#include "Gui/GuiText.h"
#include "Game/GameInfo.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Profile.h"
#include "Scenes/ClipPlayer.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"

#include <cstdio>

namespace {

// Sound is optional here: without a sound manager or the named sound the click stays silent.
void PlayClick()
{
    Ravelin::SoundManager* sounds = Ravelin::SoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return;
    if (Ravelin::Sound* sound = sounds->Get("click_button"))
        sound->Play(false);
}

// Joins the localized text of a key and a value: the text "Time: " and the value "3.5" give "Time:
// 3.5". Without a locale manager only the value remains.
std::u16string Caption(const char* key, const std::string& value)
{
    std::u16string text;
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        text = locale->getStringByNameAsUtf16(key);
    // Each byte becomes one UTF-16 unit, which fits the plain digits passed here. The cast to
    // unsigned char prevents sign extension: where char is signed, byte 0xE9 would otherwise
    // become 0xFFE9 instead of 0x00E9.
    for (char c : value)
        text.push_back(char16_t(static_cast<unsigned char>(c)));
    return text;
}

// A global {a, b, c, d} of the script; false (out unchanged) when it is missing or short.
bool ReadGlobal4(const Ravelin::LuaScript& script, const char* name, float& a, float& b, float& c, float& d)
{
    // Declared before the value, so it is destroyed after it.
    Ravelin::LuaStackGuard guard(script.GetState());
    const Ravelin::LuaObject value = script.GetGlobal(name);
    return value.IsTable() && value.GetFloats4(a, b, c, d);
}

// Reads into a temporary, so the caller's colour keeps its default when the global is missing or
// has too few numbers.
void ReadGlobalColour(const Ravelin::LuaScript& script, const char* name, Ravelin::Colour& colour)
{
    Ravelin::Colour read;
    if (ReadGlobal4(script, name, read.r, read.g, read.b, read.a))
        colour = read;
}

void ReadGlobalReal(const Ravelin::LuaScript& script, const char* name, Ravelin::Real& out)
{
    Ravelin::LuaStackGuard guard(script.GetState());
    Ravelin::ReadReal(script.GetGlobal(name), out);
}

// Null while Main does not exist, so callers must test the result.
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
    // The cast gives null both for a missing element and for one of another type; either way the
    // control is skipped later.
    mClockCaption = dynamic_cast<Ravelin::GuiText*>(mControls->GetElement("MAINMENU_CLOCK"));
    mCounter = dynamic_cast<Ravelin::GuiButton*>(mControls->GetElement("MAINMENU_COUNTER"));
    mHello = dynamic_cast<Ravelin::GuiText*>(mControls->GetElement("MAINMENU_HELLO_TEXT"));
    if (mHello != nullptr)
        mHello->mVisible = false;
    LoadUserLink();
    // SetEnabled may have run while there were no controls to pass the state to, so it is applied
    // here once they exist.
    mControls->SetDisabled(!IsEnabled());
    ShowValues();
    if (Profile* profile = Profile::getSingletonPtr()) {
        profile->LoadUsers(true);
        profile->LoadAll();
    }
}

// Runs the gui file in a separate script object to read its globals. A value the file does not
// define leaves the default in place, so the link needs no complete set.
void PlaceholderMenu::LoadUserLink()
{
    Ravelin::LuaScript script;
    script.DoFile("placeholder_menu.gui");
    Ravelin::Rect& r = mUserLink.mRect;
    ReadGlobal4(script, "UserLinkRect", r.left, r.top, r.right, r.bottom);
    Ravelin::Colour normal(1, 1, 1, 1), hover(1, 1, 1, 1), pressed(1, 1, 1, 1);
    ReadGlobalColour(script, "UserLinkNormalColour", normal);
    ReadGlobalColour(script, "UserLinkHoverColour", hover);
    ReadGlobalColour(script, "UserLinkPressedColour", pressed);
    mUserLink.SetColours(normal, hover, pressed);
    ReadGlobalReal(script, "UserLinkSizeW", mUserLink.mSizeW);
    ReadGlobalReal(script, "UserLinkSizeH", mUserLink.mSizeH);
    ReadGlobalReal(script, "UserLinkSRatio", mUserLink.mSRatio);
    ReadGlobalReal(script, "UserLinkHRatio", mUserLink.mHRatio);
    std::string font;
    {
        Ravelin::LuaStackGuard guard(script.GetState());
        Ravelin::ReadString(script.GetGlobal("UserLinkFontName"), font);
    }
    if (!font.empty())
        if (Ravelin::FontManager* fonts = Ravelin::FontManager::getSingletonPtr())
            mUserLink.mFont = fonts->GetFont(font);
}

// Builds the greeting from the localized text and the player's name. The caption of the hidden
// text serves as the key, with a fixed key when that element is absent.
void PlaceholderMenu::ShowGreeting()
{
    std::u16string greeting;
    if (Ravelin::LocaleManager* locale = Ravelin::LocaleManager::getSingletonPtr())
        greeting = locale->getStringByNameAsUtf16(mHello != nullptr ? mHello->mCaption : "MAINMENU_HELLO_TEXT");
    if (GameInfo* info = GameInfo::getSingletonPtr())
        greeting += info->GetPlayerName();
    // Both Update and Draw come through here, so the text is measured again only when it has
    // changed.
    if (greeting == mUserLink.mText)
        return;
    // The underline follows the name, which changes with the player.
    mUserLink.mText = greeting;
    mUserLink.mUnderlineLength = 0;
    if (mUserLink.mFont != nullptr) {
        Ravelin::Vector2 size;
        mUserLink.mFont->GetTextSize(greeting, size, mUserLink.mSRatio, mUserLink.mHRatio, mUserLink.mSizeW,
                                     mUserLink.mSizeH);
        // Converting a negative float to an unsigned integer is undefined, hence the test; a width
        // of 84.7 gives an underline of 84.
        mUserLink.mUnderlineLength = size.x > 0 ? std::uint32_t(size.x) : 0;
    }
}

void PlaceholderMenu::Init()
{
    // Leaving a level for the menu stops the level's track.
    Main* main = Main::getSingletonPtr();
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    if (main == nullptr || sounds == nullptr)
        return;
    GameSound* music = sounds->Get("MainMenu");
    // The null test keeps two null pointers from counting as a match: without a "MainMenu" sound
    // the code goes on and still stops the music that is playing.
    if (main->mCurrentMusic == music && music != nullptr)
        return;
    sounds->StopMusic();
    main->mCurrentMusic = music;
    if (music != nullptr)
        music->Play(true);
}

void PlaceholderMenu::Play()
{
    Main* main = Main::getSingletonPtr();
    if (main == nullptr)
        return;
    // A new player sees the intro first; it starts level 1 when it ends.
    Profile* profile = Profile::getSingletonPtr();
    if (profile != nullptr && profile->mLastClip < 0) {
        // The clip mark leaves its negative starting value before the clip starts, so a later Play
        // goes to the map instead of repeating the intro.
        profile->SetLastClip(0);
        if (ClipPlayer* clips = ClipPlayer::getSingletonPtr())
            clips->Play(1);
        main->SetCurrent(SCREEN_SCRIPTMOVIEW);
        return;
    }
    main->SetCurrent(SCREEN_MAP);
}

// Can be called before Load has made the controls; Load then applies the state itself.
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
        // True only when the window manager exists, so the branches below use the pointer without
        // another test.
        const bool noWindow = windows != nullptr && windows->GetCurrentId() == GMT_NONE;
        if (clicked->mName == "MAINMENU_PLAY" && noWindow) {
            PlayClick();
            Play();
            // Play may have changed the screen, so the rest of the update, which could open a
            // window over it, is skipped.
            return false;
        }
        if (clicked->mName == "MAINMENU_ABOUT" && noWindow) {
            PlayClick();
            windows->SetCurrent(GMT_ABOUT);
        } else if (clicked->mName == "MAINMENU_ACHIEVEMENTS" && noWindow) {
            PlayClick();
            windows->SetCurrent(GMT_ACHIEVEMENTS);
        } else if (clicked->mName == "MAINMENU_EXIT" && noWindow) {
            PlayClick();
            windows->SetCurrent(GMT_EXIT);
        } else if (clicked->mName == "MAINMENU_OPTIONS" && noWindow) {
            PlayClick();
            windows->SetCurrent(GMT_OPTIONS);
        } else if (clicked->mName == "MAINMENU_COUNTER" && gInputLockClick == 0) {
            // Stands in for the level's click handlers, which ignore locked clicks.
            PlayClick();
            ++mCount;
            GameLog("PlaceholderMenu count %d", mCount);
        }
    }
    GameGuiManager* windows = Windows();
    // The greeting names the player; a click on it opens the player window.
    ShowGreeting();
    // The current window is asked for again because a click handled above may just have opened
    // one. The test for a missing player below does the same and repeats on each update, so the
    // name window returns if it closes while no player is loaded.
    if (windows != nullptr && windows->GetCurrentId() == GMT_NONE && mUserLink.IsClicked()) {
        PlayClick();
        windows->SetCurrent(GMT_PLAYER_SELECT);
    }
    // No player yet: the name window asks for the first one.
    if (gProfileLoaded.load() == 0 && windows != nullptr && windows->GetCurrentId() == GMT_NONE
        && windows->Get(GMT_TYPE_NAME) != nullptr)
        windows->SetCurrent(GMT_TYPE_NAME);
    ShowValues();
    return true;
}

void PlaceholderMenu::ShowValues()
{
    char buffer[32];
    if (mClockCaption != nullptr) {
        // One decimal: 12.34 is shown as 12.3. The buffer size bounds the output, so a very long
        // number would be cut, not written past the end.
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
    // Refreshed here too, so a name changed since the last update is drawn at once. The link is
    // drawn over the background and under the controls.
    ShowGreeting();
    mUserLink.Draw();
    if (mControls != nullptr)
        mControls->Draw();
}
