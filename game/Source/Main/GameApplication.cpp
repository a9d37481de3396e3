/*
 * Sets up the game's screens, runs the frame and turns a drawn scene into the window's picture.
 * Init creates the render texture, the sprites, Main's screens and the logo screen. Update plays
 * the logos, does the main load once on the first frame after them, picks the first screen and
 * from then on drives Main. Render draws the logos or Main into the render texture, then
 * PresentFrame closes that scene and composes texture, borders and cursor in the back buffer.
 * mLogosDone ties these together: it gates the load, the borders and the saving in OnDestroy.
 */
#include "Main/GameApplication.h"

#include "Map/Map.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Game/DebugRun.h"
#include "Game/Game.h"
#include "Game/GamePanel.h"
#include "Scenes/MainMenu.h"
#include "Game/GameLog.h"
#include "Gui/CursorManager.h"
#include "Main/FrameLayout.h"
#include "Main/LogoScreen.h"
#include "Main/Main.h"
#include "Main/StartupGlobals.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Render/TextureManager.h"
#include "Scenes/ClipPlayer.h"
#include "Script/LuaRead.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Main/GameSound.h"

#include "platform/Input.h"
#include "platform/Launch.h"
#include "platform/System.h"

#include <fstream>

using namespace Ravelin;

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyAlt = 18;

// True only on the frame the key goes down: bit 0x80 is set now and was clear in the previous
// state, so a held key counts once.
bool KeyPressed(const InputManager& input, int code)
{
    return (input.mKeys[code] & 0x80) != 0 && (input.mPrevKeys[code] & 0x80) == 0;
}

} // namespace

std::vector<std::string> ReadSearchFolders(const LuaObject& list)
{
    std::vector<std::string> folders;
    if (!list.IsTable())
        return folders;
    for (int i = 1;; ++i) {
        // The cap bounds a list that never reaches a nil. Entries 1 to kMaxListEntries are read;
        // the next index logs the clamp and ends the loop with the folders gathered so far.
        if (std::size_t(i) > Ravelin::DataLimits::kMaxListEntries) {
            Ravelin::DataLimits::LogClamped(Ravelin::LuaFileName(list.GetState()), "SearchFolders",
                Ravelin::DataLimits::kMaxListEntries);
            break;
        }
        // The type is looked at before the read, so a nil ends the list while a number or a table
        // is merely passed over and the entries behind it still count.
        const int type = Ravelin::EntryType(list, i);
        if (type == LUA_TNIL || type == LUA_TNONE)
            break;
        std::string folder;
        if (type == LUA_TSTRING && Ravelin::ReadEntry(list, i, folder))
            folders.push_back(std::move(folder));
    }
    return folders;
}

GameApplication::~GameApplication()
{
    // Normally gone in OnDestroy; a run that never opened its window still frees them.
    delete mMain;
    mMain = nullptr;
    delete mLogoScreen;
    mLogoScreen = nullptr;
    // BrindlewickMain clears the pointer before the application goes out of scope; the comparison
    // keeps this from wiping a pointer that belongs to another instance.
    if (gGameApplication.load() == this)
        gGameApplication.store(nullptr);
    // A debug run's level file lasts as long as the run.
    if (!DebugLevelFile().empty()) {
        SetDebugLevelFile("");
        SetDebugRun(false);
    }
}

void GameApplication::Configure()
{
    FileSysManager& files = FileSysManager::getSingleton();
    files.AddPath("media");
    {
        // The inner scope closes the script as soon as its folders have been added. "media" goes
        // in ahead of them, and the strings are loaded after both.
        LuaScript config;
        config.DoFile("config.cfg");
        LuaObject list = config.GetGlobal("FileSysLocal");
        for (const std::string& folder : ReadSearchFolders(list))
            files.AddPath(folder);
    }
    LocaleManager::getSingleton().Load("strings.xml");
}

bool GameApplication::Init()
{
    gQuitGame.store(0);
    SpriteManager& sprites = SpriteManager::getSingleton();
    if (TextureManager* textures = TextureManager::getSingletonPtr())
        mRenderTexture = textures->CreateRenderTexture("RenderTexture");
    mPicture = sprites.CreateSprite("empty");
    // The picture sprite shows whatever was last drawn into the render texture, so drawing this
    // one sprite puts the whole scene on the back buffer. Without a render texture PresentFrame
    // stops before composing.
    if (mRenderTexture != nullptr && mPicture != nullptr)
        mPicture->SetTexture(mRenderTexture);
    mTopBorder = sprites.CreateSprite("topborder.jpg");
    // One strip serves both the top and the bottom edge, and the left one both sides: PresentFrame
    // draws the sprite once mirrored and once plain.
    if (mTopBorder != nullptr)
        mTopBorder->SetSrcRect(0, 0, 1024, 60);
    mLeftBorder = sprites.CreateSprite("leftborder.jpg");
    if (mLeftBorder != nullptr)
        mLeftBorder->SetSrcRect(0, 0, 170, 768);

    if (CursorManager* cursor = CursorManager::getSingletonPtr()) {
        cursor->mCursorSprite = sprites.CreateAnimatedSprite("cursor.png");
        cursor->mHotSpotX = 0;
        cursor->mHotSpotY = 0;
        cursor->SetHardwareCursor();
        if (cursor->mCursorSprite != nullptr)
            cursor->mCursorSprite->SetSrcRect(0, 0, 62, 62);
    }

    // The screens are only constructed and registered here. Their loading and initialising wait
    // for Update, after the logos, so the logos can appear early.
    mMain = new Main();
    mMain->Add("Game", new Game(), true);
    mMain->Add("Map", new Map(), true);
    mMain->Add("MainMenu", new MainMenu(), true);
    mMain->Add("ScriptMoview", new ClipPlayer(), true);

    mLogoScreen = new LogoScreen();
    mLogoScreen->Load();
    mLogoScreen->Init();
    mLogosDone = false;

    if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr())
        sounds->LoadScript("audiolist1", "audiolist1.audio");

    // BrindlewickMain has already read the settings once, with false, to choose the window mode
    // before the window existed. This second pass runs with the managers and the cursor sprite in
    // place.
    if (Profile* profile = Profile::getSingletonPtr()) {
        profile->LoadUsers(false);
        profile->LoadSettings(true);
    }
    if (RenderSystem* renderer = RenderSystem::getSingletonPtr())
        renderer->mClearColour = Colour(0, 0, 0, 0);
    return true;
}

void GameApplication::ToggleWindowMode()
{
    // The loader owns the device while it runs.
    if (gIsLoading.load() != 0 || gLoaderBusy.load() != 0)
        return;
    ResetDevice(!mWindowed);
}

bool GameApplication::Update()
{
    // OnDestroy sets mMain to null, so an update that comes after it does nothing and reports
    // false.
    if (mMain == nullptr)
        return false;
    const InputManager& input = InputManager::getSingleton();
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    // The return value is not needed: the renderer keeps the logical position in mMousePos, where
    // PresentFrame reads it for the drawn cursor.
    if (renderer != nullptr)
        renderer->ToLogicalCoords(int(input.mMousePos.x), int(input.mMousePos.y));
    // Alt+Enter; the window system's own key combination arrives as plain keys here.
    if ((input.mKeys[kKeyAlt] & 0x80) != 0 && KeyPressed(input, kKeyEnter))
        ToggleWindowMode();

    const Real dt = TimerManager::getSingleton().mDeltaTime;
    // While the logos run, nothing below is reached: no load, no focus pause and no update of
    // Main.
    if (mLogoScreen != nullptr && mLogoScreen->IsRunning()) {
        mLogoScreen->Update(dt);
        return true;
    }
    if (!mLogosDone) {
        // Set before LoadAll, because the loading screen presents through PresentFrame and gets
        // its borders only when this flag is set. It also keeps the block from running a second
        // time.
        mLogosDone = true;
        // Loading comes first and blocks until the loader has finished; InitAll may then rely on
        // what was loaded.
        mMain->LoadAll();
        mMain->InitAll();
        // A debug run (a level file) starts level 1 in place of the main menu.
        std::string levelFile = platform::StartLevelFile();
        Game* game = Game::getSingletonPtr();
        // Opening the file is the whole test. A path that cannot be read is cleared, which sends
        // the code below down the normal path to the main menu.
        if (!levelFile.empty() && !std::ifstream(levelFile, std::ios::binary)) {
            GameLog("Debug run: %s cannot be read; the main menu instead", levelFile.c_str());
            levelFile.clear();
        } else if (!levelFile.empty()) {
            GameLog("Debug run: %s in place of the main menu", levelFile.c_str());
            SetDebugLevelFile(levelFile);
            SetDebugRun(true);
        }
        if (!levelFile.empty() && game != nullptr) {
            // A debug run has no task window: the HUD takes the input at once.
            if (game->StartLevel(1) && game->GetPanel() != nullptr)
                game->GetPanel()->UnlockInput();
            // Leaves before the menu is made current and its music started, so neither shows
            // through a debug level.
            return true;
        }
        mMain->SetCurrent(SCREEN_MAINMENU);
        if (GameSoundManager* sounds = GameSoundManager::getSingletonPtr()) {
            mMain->mCurrentMusic = sounds->Get("MainMenu");
            if (mMain->mCurrentMusic != nullptr) {
                mMain->mCurrentMusic = sounds->Get("MainMenu");
                mMain->mCurrentMusic->Play(true);
            }
        }
    }
    // A cursor choice read on the loading thread takes effect here, on the window's thread.
    if (Profile* profile = Profile::getSingletonPtr())
        profile->ApplyPendingCursor();
    // Focus is judged before Main is updated, so a pause it causes already holds for this frame.
    PauseOnFocusLoss(*mMain, IsActive());
    return UpdateMainFrame(*mMain, dt);
}

void GameApplication::Render()
{
    // Opens the scene on the render texture. It is not closed here: PresentFrame begins with the
    // matching EndScene.
    if (RenderSystem* renderer = RenderSystem::getSingletonPtr())
        renderer->BeginScene(mRenderTexture);
    if (mLogoScreen != nullptr && mLogoScreen->IsRunning())
        mLogoScreen->Draw();
    else if (mMain != nullptr)
        mMain->DrawList();
    PresentFrame(false);
}

// Expects the caller to have a scene open. It closes that scene, describes the frame in a
// FrameLayoutInput, lets ComputeFrameLayout decide the rectangles and draws them in the order
// returned. The loader thread calls it too; mFrameQuads needs no lock because the main thread only
// pumps messages meanwhile.
void GameApplication::PresentFrame(bool noCursor)
{
    RenderSystem* renderer = RenderSystem::getSingletonPtr();
    if (renderer == nullptr)
        return;
    renderer->EndScene();
    if (mRenderTexture == nullptr)
        return;

    FrameLayoutInput in;
    in.backBufferWidth = renderer->GetBackBufferWidth();
    in.backBufferHeight = renderer->GetBackBufferHeight();
    // Only full screen has letterbox offsets; in a window they keep their default of 0.
    if (!renderer->IsWindowed()) {
        in.letterboxX = renderer->GetOffsetX();
        in.letterboxY = renderer->GetOffsetY();
    }
    in.borders = mLogosDone;
    CursorManager* cursorManager = CursorManager::getSingletonPtr();
    Sprite* cursor = cursorManager != nullptr ? cursorManager->mCursorSprite : nullptr;
    // The cursor is drawn only when the setting asks for it, the caller allows it and the sprite
    // exists, so the mouse position is filled in for that case alone.
    in.cursor = gPrettyCursor.load() != 0 && !noCursor && cursor != nullptr;
    if (in.cursor) {
        in.mouseX = renderer->mMousePos.x;
        in.mouseY = renderer->mMousePos.y;
    }

    // A null target means the back buffer, so the finished render texture can now be read as the
    // picture's source.
    renderer->BeginScene(nullptr);
    ComputeFrameLayout(in, mFrameQuads);
    for (const FrameQuad& q : mFrameQuads) {
        Sprite* sprite = nullptr;
        switch (q.kind) {
        case FrameQuad::TopBorder: sprite = mTopBorder; break;
        case FrameQuad::LeftBorder: sprite = mLeftBorder; break;
        case FrameQuad::Picture: sprite = mPicture; break;
        case FrameQuad::Cursor: sprite = cursor; break;
        }
        // A sprite that could not be created drops its own quad and leaves the rest of the frame
        // intact.
        if (sprite == nullptr)
            continue;
        if (q.kind == FrameQuad::TopBorder || q.kind == FrameQuad::LeftBorder) {
            // The mirror flag takes effect when the source rectangle is applied again.
            const Rect source = sprite->GetSrcRect();
            std::uint8_t& flag = q.kind == FrameQuad::TopBorder ? sprite->mMirrorV : sprite->mMirrorH;
            flag = q.mirrored ? 1 : 0;
            sprite->SetSrcRect(source);
            sprite->DrawScale(q.x, q.y, q.width, q.height);
            // The flag is cleared and the rectangle applied again, so the shared sprite leaves the
            // loop unmirrored whatever is drawn with it next.
            if (q.mirrored) {
                flag = 0;
                sprite->SetSrcRect(source);
            }
            continue;
        }
        sprite->DrawScale(q.x, q.y, q.width, q.height);
    }
    renderer->EndScene();
}

long GameApplication::MsgProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam)
{
    // Painting outside the frame and the Alt+Enter system command have no messages of their
    // own here: the frame repaints, and Update sees Alt+Enter as keys.
    return Application::MsgProc(window, message, wParam, lParam);
}

void GameApplication::OnDestroy()
{
    // A second call must not save or free again.
    if (mShutDown)
        return;
    // Closing during a load ends the process at once: nothing saved, no thread killed, and
    // nothing the loader might still use is freed.
    if (gIsLoading.load() != 0)
        platform::ExitNow(0);
    mShutDown = true;
    // Closing during the logos saves nothing, since the main load has not run by then. The profile
    // itself outlives this call: BrindlewickMain deletes it after Run returns.
    if (mLogosDone) {
        if (Profile* profile = Profile::getSingletonPtr())
            profile->SaveAll();
    }
    gIsLoading.store(0);
    delete mMain;
    mMain = nullptr;
    delete mLogoScreen;
    mLogoScreen = nullptr;
}
