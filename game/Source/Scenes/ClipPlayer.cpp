/*
 * Runs one cut-scene at a time and decides what the game shows after it. Play replaces the current
 * scene and brings up the skip button; Update then watches the button and the scene, and either
 * one leads to EndClip, which frees the scene before it starts a level or opens the main menu. A
 * null mScene means that nothing is playing: Update uses it to leave the screen and EndClip to do
 * nothing. mClipNumber and mNextLevel carry the choice of the next step to EndClip.
 */
#include "Scenes/ClipPlayer.h"

#include "GUI/GameGuiManager.h"
#include "GUI/NewCharacterGui.h"
#include "Game/Game.h"
#include "Game/GameLog.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Main/GameSound.h"
#include "Main/Main.h"
#include "Scenes/ClipScene.h"
#include "Scenes/ClipScene1.h"
#include "Scenes/ClipScene2.h"
#include "Scenes/ClipScene3.h"
#include "Scenes/ClipScene4.h"
#include "Scenes/ClipScene5.h"
#include "Scenes/ClipScene6.h"

namespace {

// The container and every child shown or hidden.
void ShowAll(Ravelin::GuiContainer& gui, bool visible)
{
    gui.mVisible = visible;
    for (Ravelin::GuiElement* child : gui.mChildren)
        child->mVisible = visible;
}

ClipScene* MakeScene(int clipNumber)
{
    switch (clipNumber) {
    case 1: return new ClipScene1();
    case 2: return new ClipScene2();
    case 3: return new ClipScene3();
    case 4: return new ClipScene4();
    case 5: return new ClipScene5();
    case 6: return new ClipScene6();
    default: return nullptr;
    }
}

GameGuiManager* Windows()
{
    Main* main = Main::getSingletonPtr();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

void PlayClick()
{
    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr())
        if (GameSound* sound = sounds->Get("click_button"))
            sound->Play(false);
}

} // namespace

ClipPlayer::~ClipPlayer()
{
    if (mScene != nullptr) {
        mScene->Release();
        delete mScene;
        mScene = nullptr;
    }
}

void ClipPlayer::Load()
{
    Ravelin::GuiManager& gui = Ravelin::GuiManager::getSingleton();
    mGui = gui.CreateContainer("clip_gui.lua", "clip_gui", &gui);
    if (mGui != nullptr) {
        mGui->SetDisabled(true);
        ShowAll(*mGui, false);
    }
}

void ClipPlayer::SetEnabled(bool on)
{
    Blank::SetEnabled(on);
    if (mGui != nullptr)
        mGui->SetDisabled(!on);
}

void ClipPlayer::Play(int clipNumber)
{
    mClipNumber = clipNumber;
    // Starting a clip while another runs drops the old one without EndClip, so no level or menu is
    // opened for it and mNextLevel keeps the caller's value.
    if (mScene != nullptr) {
        mScene->Release();
        delete mScene;
        mScene = nullptr;
    }
    if (clipNumber < kFirstClip || clipNumber > kLastClip) {
        // No scene: the screen's next update goes back to the main menu.
        GameLog("ClipPlayer::Play: no clip %d", clipNumber);
        if (mGui != nullptr) {
            mGui->SetDisabled(true);
            ShowAll(*mGui, false);
        }
        return;
    }
    GameLog("clip %d", clipNumber);
    if (mGui != nullptr) {
        mGui->SetDisabled(false);
        ShowAll(*mGui, true);
    }
    // MakeScene covers the whole range let through above; a maker that returns null leaves mScene
    // null, and the next Update leaves screen 3 for the main menu.
    mScene = mSceneMaker ? mSceneMaker(clipNumber) : MakeScene(clipNumber);
    if (mScene != nullptr)
        mScene->Load();

    // The final clip comes from a level: its music gives way to the menu's. The others leave
    // the menu music playing.
    if (clipNumber == kLastClip) {
        GameSoundManager* sounds = GameSoundManager::getSingletonPtr();
        if (sounds != nullptr) {
            // The old music stops first, and Main is given the new track even when it is null, so
            // it does not keep pointing at the stopped one.
            sounds->StopMusic();
            GameSound* music = sounds->Get("MainMenu");
            if (Main* main = Main::getSingletonPtr())
                main->mCurrentMusic = music;
            if (music != nullptr)
                music->Play(true);
        }
    }
}

bool ClipPlayer::Update(Ravelin::Real)
{
    Main* main = Main::getSingletonPtr();
    if (mScene == nullptr) {
        // Nothing to play (a clip that does not exist): the player must not stay here.
        if (main != nullptr && main->GetCurrent() == SCREEN_SCRIPTMOVIEW)
            main->SetCurrent(SCREEN_MAINMENU);
        return true;
    }
    if (mGui != nullptr) {
        const Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
        const Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
        if (clicked != nullptr && clicked->mName == "CLIP_SKIP_BUTTON") {
            PlayClick();
            EndClip();
        }
    }
    // The skip button may just have ended the clip and deleted the scene, so mScene is tested
    // again before use.
    if (mScene != nullptr && !mScene->Update())
        EndClip();
    return true;
}

void ClipPlayer::Draw()
{
    if (mScene != nullptr)
        mScene->Draw();
    if (mGui != nullptr)
        mGui->Draw();
}

void ClipPlayer::EndClip()
{
    if (mScene == nullptr)
        return;
    // Release runs here and again from the destructor of a scene such as ClipScene1, so a scene's
    // Release must bear being called twice.
    mScene->Release();
    delete mScene;
    mScene = nullptr;
    if (mGui != nullptr) {
        mGui->SetDisabled(true);
        ShowAll(*mGui, false);
    }
    Game* game = Game::getSingletonPtr();
    GameGuiManager* windows = Windows();
    if (mClipNumber == 1) {
        if (windows != nullptr)
            windows->SetCurrent(GMT_TASK_LEVEL);
        // Clip 1 leads to level 1 whatever level was stored; the stored one is dropped so that a
        // later clip does not start it.
        mNextLevel = -1;
        // A level that would not load leaves the map with its notice, not the tasks window.
        if (game == nullptr || !game->StartLevel(1)) {
            if (windows != nullptr)
                windows->SetCurrent(GMT_NONE);
            if (game == nullptr)
                if (Main* main = Main::getSingletonPtr())
                    main->SetCurrent(SCREEN_MAINMENU);
        }
        return;
    }
    if (mNextLevel != -1) {
        // Copied and cleared before the start, so one clip uses the level up even if it fails to
        // load. With mNextLevel 3, StartLevel gets 3 and NewCharacterGui gets 2.
        const int level = mNextLevel;
        mNextLevel = -1;
        if (game != nullptr && game->StartLevel(std::uint16_t(level))) {
            // A level that brings a new buyer kind shows its card first, as from the map.
            if (windows != nullptr)
                NewCharacterGui::OpenFor(*windows, level - 1);
        } else if (game == nullptr) {
            if (Main* main = Main::getSingletonPtr())
                main->SetCurrent(SCREEN_MAINMENU);
        }
        return;
    }
    if (Main* main = Main::getSingletonPtr())
        main->SetCurrent(SCREEN_MAINMENU);
}
