#include "Profile.h"

#include "Demo/Levels/LevelDemo.h"
#include "Game/GameLog.h"

#include "App/Application.h"
#include "Gui/CursorManager.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Main/GameSound.h"

#include "platform/Platform.h"
#include "platform/Window.h"

#include <algorithm>
#include <atomic>

std::int32_t gLevelSalesCount = 0;

bool Profile::LoadUsers(bool)
{
    // No Users.dat is read yet: a first run.
    mUserNames.clear();
    return false;
}

bool Profile::LoadSettings(bool apply)
{
    mMusicVolume = 0.7f;
    mSoundVolume = 0.7f;
    mTutorial = 1;
    // No settings file yet: the windowed byte keeps its value (0 on a first run).
    if (!apply)
        return true;
    LoadDefaultSettings();
    if (Main* main = Main::getSingletonPtr()) {
        if (main->mTutorial != nullptr)
            main->mTutorial->mEnabled = mTutorial;
    }
    if (Ravelin::CursorManager* cursor = Ravelin::CursorManager::getSingletonPtr()) {
        cursor->mSystemCursorAllowed = gPrettyCursor.load() == 0;
        if (platform::Window* window = platform::Get().window)
            window->RefreshCursor();
    }
    return true;
}

void Profile::LoadDefaultSettings()
{
    float music = 0.7f;
    float sound = 0.7f;
    Ravelin::LuaScript script;
    script.DoFile("config.cfg");
    Ravelin::LuaObject settings = script.GetGlobal("DefaultSettings");
    if (settings.IsTable()) {
        Ravelin::ReadReal(settings, "Music", music);
        Ravelin::ReadReal(settings, "Sound", sound);
    }
    mMusicVolume = std::clamp(music, 0.0f, 1.0f);
    mSoundVolume = std::clamp(sound, 0.0f, 1.0f);
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
        sounds->SetVolume(mSoundVolume, 0);
        sounds->SetVolume(mMusicVolume, 1);
    }
}

void Profile::SaveAll()
{
    if (gIsLoading.load() != 0)
        return;
    ++mSaveAllCalls;
    ++sSaveAllCalls;
    if (LevelDemoSavesNothing())
        return;
    // The save files are not written yet.
}

void Profile::SaveLevel()
{
    if (LevelDemoSavesNothing())
        return;
    // The level file is not written yet.
}

bool LevelDemoSavesNothing()
{
    if (!IsLevelDemo())
        return false;
    static std::atomic<bool> logged { false };
    if (!logged.exchange(true))
        GameLog("Level demo: nothing saved");
    return true;
}
