/*
 * Sets up search paths and volumes, loads the sound list, then plays sounds from the frame update.
 * Configure has to run before Init, which passes the volumes it read on to the sound manager, and
 * Init before Update, which looks sounds up by name.
 */
#include "Main/DemoApplication.h"

#include "App/InputManager.h"
#include "File/FileSysManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"

#include <algorithm>

using namespace Ravelin;

void DemoApplication::Configure()
{
    FileSysManager* files = FileSysManager::getSingletonPtr();
    if (files == nullptr)
        return;
    files->AddPath("media");
    LuaScript config;
    // A true result ends the set-up here, with the default volumes of 0.7 kept.
    if (config.DoFile("config.cfg", false))
        return;
    {
        LuaObject local = config.GetGlobal("FileSysLocal");
        ForEachValue(local, [files](LuaObject& value) {
            std::string path;
            if (ReadString(value, path))
                files->AddPath(path);
        });
    }
    LuaObject defaults = config.GetGlobal("DefaultSettings");
    if (defaults.IsTable()) {
        ReadReal(defaults, "Music", mMusicVolume);
        ReadReal(defaults, "Sound", mSoundVolume);
    }
    // Configured values can be anything: 1.5 becomes 1 and -0.2 becomes 0.
    mMusicVolume = std::clamp(mMusicVolume, 0.0f, 1.0f);
    mSoundVolume = std::clamp(mSoundVolume, 0.0f, 1.0f);
}

bool DemoApplication::Init()
{
    SoundManager& sound = SoundManager::getSingleton();
    sound.LoadScript("audiolist1", "audiolist1.audio");
    sound.SetVolume(mSoundVolume, 0);
    sound.SetVolume(mMusicVolume, 1);
    return true;
}

bool DemoApplication::Update()
{
    ++mFrames;
    SoundManager& sound = SoundManager::getSingleton();
    // Equality makes this a single attempt; if the sound is not found on that frame, it is not
    // tried again.
    if (mFrames == 2) {
        if (Sound* music = sound.Get("MainMenu"))
            music->Play(true);
    }
    if (InputManager::getSingleton().LeftClicked()) {
        if (Sound* click = sound.Get("click_button"))
            click->Play(false);
    }
    return true;
}
