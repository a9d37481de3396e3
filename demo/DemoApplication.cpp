/*
 * Runs the demonstration: it reads folders and volumes from a configuration file, hands the pages
 * to a screen and drives that screen each frame. Configure comes before Init, which applies the
 * volumes and then loads the pages. Update handles the key presses first, then passes the frame
 * time and the mouse in logical coordinates to the screen, and last plays music and clicks.
 */
#include "DemoApplication.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "AnimationPage.h"
#include "GuiPage.h"
#include "ParticlePage.h"
#include "SpritePage.h"
#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"

#include <algorithm>

using namespace Ravelin;

namespace {

// Indices into InputManager's mKeys and mPrevKeys, equal to the Windows virtual key codes.
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyAlt = 18;

} // namespace

DemoApplication::DemoApplication()
{
    mScreen.AddPage(std::make_unique<SpritePage>());
    mScreen.AddPage(std::make_unique<AnimationPage>());
    mScreen.AddPage(std::make_unique<GuiPage>());
    mScreen.AddPage(std::make_unique<ParticlePage>());
}

DemoApplication::DemoApplication(std::vector<std::unique_ptr<DemoPage>> pages)
{
    // Ownership moves to the screen, leaving only null pointers in the vector.
    for (std::unique_ptr<DemoPage>& page : pages)
        mScreen.AddPage(std::move(page));
}

void DemoApplication::Configure()
{
    FileSysManager& files = FileSysManager::getSingleton();
    files.AddPath("media");
    LuaScript config;
    config.DoFile("config.cfg", false);
    LuaObject folders = config.GetGlobal("FileSysLocal");
    // Entries that are not strings are skipped, and without the table only "media" is added.
    if (folders.IsTable()) {
        ForEachValue(folders, [&files](LuaObject& value) {
            std::string path;
            if (ReadString(value, path))
                files.AddPath(path);
        });
    }
    LuaObject defaults = config.GetGlobal("DefaultSettings");
    if (defaults.IsTable()) {
        ReadReal(defaults, "Music", mMusicVolume);
        ReadReal(defaults, "Sound", mSoundVolume);
    }
    // Keeps configured values in range: 1.5 becomes 1 and -0.2 becomes 0.
    mMusicVolume = std::clamp(mMusicVolume, 0.0f, 1.0f);
    mSoundVolume = std::clamp(mSoundVolume, 0.0f, 1.0f);
}

bool DemoApplication::Init()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    // Black margins around the letterboxed picture.
    renderer.mClearColour = Colour(0, 0, 0, 0);
    SoundManager& sound = SoundManager::getSingleton();
    sound.LoadScript("audiolist1", "audiolist1.audio");
    // The second argument selects what is set: 0 for sounds, 1 for music.
    sound.SetVolume(mSoundVolume, 0);
    sound.SetVolume(mMusicVolume, 1);
    // After the volumes: the GUI page's slider starts at the music volume.
    mScreen.Load();
    return true;
}

bool DemoApplication::KeyPressed(int code) const
{
    const InputManager& input = InputManager::getSingleton();
    // True only in the frame the key goes down: 0x80 now and 0 before. While it is held both have
    // the bit, so a long Tab turns one page.
    return (input.mKeys[code] & 0x80) != 0 && (input.mPrevKeys[code] & 0x80) == 0;
}

bool DemoApplication::Update()
{
    const InputManager& input = InputManager::getSingleton();
    RenderSystem& renderer = RenderSystem::getSingleton();
    if ((input.mKeys[kKeyAlt] & 0x80) != 0 && KeyPressed(kKeyEnter))
        ResetDevice(!IsWindowed());
    else if (KeyPressed(kKeyTab))
        mScreen.NextPage();
    // Converted after a possible device reset, and needed because pages work in logical
    // coordinates, not window pixels.
    const Vector2 mouse = renderer.ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    mScreen.Update(TimerManager::getSingleton().mDeltaTime, mouse);

    SoundManager& sound = SoundManager::getSingleton();
    // The equality test starts the music once, when the count reaches 2, and not on every later
    // frame.
    if (++mFrames == 2) {
        if (Sound* music = sound.Get("MainMenu"))
            music->Play(true);
    }
    // Asked after any page change above, so the page now showing decides whether the general click
    // is played.
    if (input.LeftClicked() && !mScreen.CurrentPageSoundsOwnClicks()) {
        if (Sound* click = sound.Get("click_button"))
            click->Play(false);
    }
    return true;
}

void DemoApplication::Render()
{
    mScreen.Render();
}
