/*
 * Runs a loading sequence on its own thread while the main thread keeps the window responsive.
 * RunLoadingThread hands the graphics context to the loader, pumps messages until gIsLoading
 * drops, then joins and takes the context back. The main load goes through it with
 * MainLoadSequence, which moves a progress screen forward between the loading steps. Two flags
 * cross the threads: gIsLoading spans the whole load, while gLoaderBusy marks a loading screen's
 * hold on the device.
 */
#include "Main/Loading.h"

#include "App/Application.h"
#include "App/TimerManager.h"
#include "Game/AchievementSystem.h"
#include "Util/HintManager.h"
#include "Game/GameLog.h"
#include "Main/GameApplication.h"
#include "Main/LoadingScreens.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Render/SpriteManager.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Sound/SoundManager.h"
#include "Main/GameSound.h"

#include "platform/CrashHandler.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/System.h"
#include "platform/Window.h"

#include <thread>

namespace {

constexpr int kPumpWaitMs = 10;

void LoaderThread(const std::function<void()>& sequence)
{
    Ravelin::TimerManager::UnpinCallingThread();
    // Music keeps streaming smoothly while the loader works.
    if (Ravelin::SoundManager* sound = Ravelin::SoundManager::getSingletonPtr())
        sound->RaiseThreadPriority();
    // A stack overflow while loading gets its crash report too.
    platform::UseCrashStackOnThisThread();
    platform::GraphicsDevice* device = platform::Get().graphics;
    if (device != nullptr)
        device->AcquireContext();
    sequence();
    // The context must be let go on the thread that holds it, and before gIsLoading falls, because
    // the main thread takes it back right after the join.
    if (device != nullptr)
        device->ReleaseContext();
    // Ends the hold that AcquireLoaderBusy took inside the sequence; the sequence itself does not
    // give it up.
    gLoaderBusy.store(0);
    gIsLoading.store(0);
}

} // namespace

bool PumpMessagesWhileLoading()
{
    platform::Window* window = platform::Get().window;
    if (window == nullptr)
        return false;
    platform::Message message;
    while (window->PeekMessage(message))
        window->DispatchMessage(message);
    return false;
}

void AcquireLoaderBusy()
{
    std::uint8_t expected = 0;
    while (!gLoaderBusy.compare_exchange_weak(expected, 1)) {
        // A failed exchange writes the value it found into expected. Without this reset the next
        // try would compare with 1 and succeed while another still holds the device.
        expected = 0;
        std::this_thread::yield();
    }
}

void RunLoadingThread(const std::function<void()>& sequence)
{
    // Raised before the thread starts; otherwise the loop below could see 0 and stop pumping at
    // once.
    gIsLoading.store(1);
    platform::GraphicsDevice* device = platform::Get().graphics;
    if (device != nullptr)
        device->ReleaseContext();
    // Passing a reference is enough, since the join below keeps this call, and so the caller's
    // sequence, alive until the loader ends.
    std::thread loader(LoaderThread, std::cref(sequence));
    platform::Window* window = platform::Get().window;
    while (gIsLoading.load() != 0) {
        PumpMessagesWhileLoading();
        // The loader may have finished during the pumping; checking again saves one more wait of
        // up to 10 ms.
        if (gIsLoading.load() == 0)
            break;
        if (window != nullptr)
            window->WaitMessage(kPumpWaitMs);
        else
            std::this_thread::yield();
    }
    loader.join();
    if (device != nullptr)
        device->AcquireContext();
}

void MainLoadThread()
{
    // The sound thread's time-critical priority is the sound manager's own affair.
    MainLoadSequence();
}

void RunMainLoad()
{
    RunLoadingThread(&MainLoadThread);
    // Focus changes during the main load must not count as the player leaving. A level load
    // keeps what focus did meanwhile: the game stays paused, and so silent, until the focus
    // comes back and resumes it.
    if (GameApplication* app = gGameApplication.load())
        app->MarkActive();
}

namespace {

GameSound* FindMusic(const std::string& name)
{
    GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
    if (sounds == nullptr)
        return nullptr;
    GameSound* music = sounds->Get(name);
    if (music != nullptr)
        music = sounds->Get(name);
    return music;
}

} // namespace

void MainLoadSequence()
{
    MainLoadingScreen screen;
    screen.Load();
    // Taken after the screen's sprites are loaded and before the first frame is drawn.
    AcquireLoaderBusy();
    // A step of 0 only resets the bar and draws nothing. Each later step blocks while the bar
    // glides to its new value, and the work between two steps runs with the last picture standing.
    screen.DrawProgress(0.0f);
    screen.DrawProgress(0.05f);
    screen.DrawProgress(0.2f);
    if (Main* owner = Main::getSingletonPtr(); owner != nullptr && owner->mHintManager != nullptr)
        owner->mHintManager->LoadAll();
    if (AchievementSystem* achievements = AchievementSystem::getSingletonPtr())
        achievements->LoadData();
    screen.DrawProgress(0.3f);
    Main* main = Main::getSingletonPtr();
    if (main != nullptr && main->GetGameGuiManager() != nullptr)
        main->GetGameGuiManager()->Load();
    screen.DrawProgress(0.5f);
    if (main != nullptr) {
        main->mCurrentMusic = FindMusic("MainMenu");
        for (std::uint32_t i = 0; i < main->Count(); ++i)
            main->Get(static_cast<std::uint16_t>(i))->Load();
    }
    screen.DrawProgress(0.7f);
    LoadCacheList();
    screen.DrawProgress(1.0f);
    // Frees the sprites while the loader still holds the context. The destructor calls Release
    // again, which then finds null pointers.
    screen.Release();
}

void LoadCacheList()
{
    Ravelin::LuaScript script;
    script.DoFile("CacheList.lua");
    Ravelin::LuaObject list = script.GetGlobal("List");
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    Ravelin::ForEachValue(list, [&sprites](Ravelin::LuaObject& value) {
        std::string name;
        // Lua would also read a number as a string, so the type is checked first and only real
        // strings name a sprite.
        if (lua_type(value.GetState(), value.GetIndex()) == LUA_TSTRING && Ravelin::ReadString(value, name))
            sprites.CreateSprite(name);
    });
}
