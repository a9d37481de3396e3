/*
 * Runs the demonstration by feeding input, time and drawing to one screen that holds the pages.
 * The constructor fills the screen, Configure registers data folders and Init loads the pages'
 * content. After that, Update handles the application's own keys before advancing the screen, and
 * Render draws it.
 */
#include "Demo/DemoApplication.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "Demo/AnimationPage.h"
#include "Demo/GuiPage.h"
#include "Demo/SpritePage.h"
#include "File/FileSysManager.h"
#include "Render/RenderSystem.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"

using namespace Ravelin;

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyAlt = 18;

} // namespace

DemoApplication::DemoApplication()
{
    mScreen.AddPage(std::make_unique<SpritePage>());
    mScreen.AddPage(std::make_unique<AnimationPage>());
    mScreen.AddPage(std::make_unique<GuiPage>());
}

void DemoApplication::Configure()
{
    FileSysManager& files = FileSysManager::getSingleton();
    files.AddPath("media");
    LuaScript config;
    config.DoFile("config.cfg", false);
    LuaObject folders = config.GetGlobal("FileSysLocal");
    // Without this table, "media" stays the only folder added here; entries that do not read as
    // strings are skipped.
    if (folders.IsTable()) {
        ForEachValue(folders, [&files](LuaObject& value) {
            std::string path;
            if (ReadString(value, path))
                files.AddPath(path);
        });
    }
}

bool DemoApplication::Init()
{
    RenderSystem& renderer = RenderSystem::getSingleton();
    // Black margins around the letterboxed picture.
    renderer.mClearColour = Colour(0, 0, 0, 0);
    mScreen.Load();
    return true;
}

bool DemoApplication::KeyPressed(int code) const
{
    const InputManager& input = InputManager::getSingleton();
    // Bit 0x80 marks a key as down. Requiring it now but not in the previous state gives one
    // press, however long the key is held.
    return (input.mKeys[code] & 0x80) != 0 && (input.mPrevKeys[code] & 0x80) == 0;
}

bool DemoApplication::Update()
{
    const InputManager& input = InputManager::getSingleton();
    RenderSystem& renderer = RenderSystem::getSingleton();
    // Alt may be held for any time, but Enter must be newly pressed, so holding both switches the
    // window mode once.
    if ((input.mKeys[kKeyAlt] & 0x80) != 0 && KeyPressed(kKeyEnter))
        ResetDevice(!IsWindowed());
    else if (KeyPressed(kKeyTab))
        mScreen.NextPage();
    const Vector2 mouse = renderer.ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    mScreen.Update(TimerManager::getSingleton().mDeltaTime, mouse);
    return true;
}

void DemoApplication::Render()
{
    mScreen.Render();
}
