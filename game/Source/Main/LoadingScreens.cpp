/*
 * Draws the two loading screens and animates their progress on the loader thread. A screen's
 * DrawProgress wraps its DrawPicture in an EngineProgressHost, and RunProgressFrames uses that
 * host to time, draw and present frames until the step is over. The loop touches the engine only
 * through the host. Each screen keeps its own ProgressState, so a step starts where the last one
 * ended, while the level screen's variant lives in globals and carries over from one level load to
 * the next.
 */
#include "Main/LoadingScreens.h"

#include "App/TimerManager.h"
#include "Game/GameLog.h"
#include "Main/GameApplication.h"
#include "Main/StartupGlobals.h"
#include "Render/AnimatedMesh.h"
#include "Render/RenderSystem.h"
#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Util/AniMeshContainer.h"
#include "Util/Random.h"
#include "util/SafeVector.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using Ravelin::Real;

// One mark for each of the three variants, kept between level loads so that a variant does not
// return before the others have been shown.
std::vector<bool> gLoadingVariantsShown;
std::uint32_t gLoadingVariant = 0;

// Moves the bar from the previous target to p over kProgressStepSeconds, blocking the caller
// meanwhile. Returns true only for a reset (p of 0 or below), which draws no frame. With
// frameEachTime the host begins a frame on each pass, otherwise once for the whole step.
bool RunProgressFrames(ProgressState& state, Real p, ProgressHost& host, bool frameEachTime)
{
    p = std::clamp(p, Real(0), Real(1));
    const bool reset = p == 0;
    if (reset) {
        state.start = 0;
        state.target = 0;
    } else {
        // The old target becomes the start. After steps 0.05 and 0.2, start is 0.05 and target
        // 0.2, so halfway through the time v is 0.05 + 0.15 / 2 = 0.125.
        state.start = state.target;
        state.target = p;
    }
    // The total time is measured from here; without the restart, the loading work done since the
    // last step would count as animation time.
    host.RestartTimer();
    if (!frameEachTime)
        host.BeginFrame();
    if (reset)
        return true;
    const bool closingStep = state.target >= 1;
    for (;;) {
        Real frameTime = 0;
        Real total = 0;
        host.TickTimer(frameTime, total);
        if (frameEachTime)
            host.BeginFrame();
        host.BeginScene();
        Real t = total;
        bool timeUp = false;
        // Clamping makes the step's last frame land exactly on the target, however late that frame
        // comes.
        if (t >= kProgressStepSeconds) {
            t = kProgressStepSeconds;
            timeUp = true;
        }
        const Real v = state.start + (state.target - state.start) * t / kProgressStepSeconds;
        // The closing animation starts only in a step that ends at 1, and only once the bar has
        // arrived there.
        const bool closing = closingStep && timeUp;
        const bool running = host.DrawPicture(closing ? Real(1) : v, frameTime, closing);
        host.PresentFrame();
        // At least one frame is drawn before leaving. A picture that reports nothing running ends
        // the step as soon as its time is up.
        if (timeUp && !running)
            break;
        // Keeps a closing animation that never ends from holding up the load forever. The cap
        // counts from the start of the step, not of the animation.
        if (timeUp && total >= kClosingAnimationCap) {
            host.Log("The loading screen's closing animation did not end; cut off after 10 s");
            break;
        }
    }
    return false;
}

Ravelin::Rect ProgressBarSource(const Ravelin::Rect& loaded, Real v)
{
    Ravelin::Rect r = loaded;
    // The left edge moves and the right stays. For a source from 0 to 410, v = 0 gives left 410
    // and an empty bar, 0.5 gives 210 and 200 units, and 1 gives 10 and 400 units. The first 10
    // units are never shown, which is why the bar is drawn 10 further right.
    r.left = loaded.right - (loaded.right - loaded.left - 10) * v;
    return r;
}

namespace {

// The engine side of the loop: the frame timer, the renderer and the device, on the loader.
class EngineProgressHost : public ProgressHost {
public:
    template <class Draw>
    explicit EngineProgressHost(Draw draw) : mDraw(std::move(draw))
    {
    }

    void RestartTimer() override
    {
        if (Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr())
            timer->Restart();
    }
    void TickTimer(Real& frameTime, Real& totalTime) override
    {
        Ravelin::TimerManager* timer = Ravelin::TimerManager::getSingletonPtr();
        if (timer == nullptr) {
            // With no timer the step's whole time is reported at once, so the first frame already
            // shows the target.
            frameTime = totalTime = kProgressStepSeconds;
            return;
        }
        timer->Update();
        frameTime = timer->mDeltaTime;
        totalTime = timer->mTotalTime;
    }
    void BeginFrame() override
    {
        if (Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr())
            renderer->BeginFrame();
    }
    void BeginScene() override
    {
        Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr();
        GameApplication* app = gGameApplication.load();
        // Uses the target GameApplication::Render uses, so that PresentFrame can compose the
        // loading picture with the borders. With no application the scene goes straight to the
        // back buffer, and PresentFrame below just ends it.
        if (renderer != nullptr && app != nullptr)
            renderer->BeginScene(app->GetRenderTexture());
        else if (renderer != nullptr)
            renderer->BeginScene(nullptr);
    }
    bool DrawPicture(Real v, Real frameTime, bool closing) override { return mDraw(v, frameTime, closing); }
    void PresentFrame() override
    {
        Ravelin::RenderSystem* renderer = Ravelin::RenderSystem::getSingletonPtr();
        // The true leaves the cursor out. This call closes the scene begun in BeginScene, and only
        // then is the back buffer presented.
        if (GameApplication* app = gGameApplication.load())
            app->PresentFrame(true);
        else if (renderer != nullptr)
            renderer->EndScene();
        if (renderer != nullptr)
            renderer->Present();
        // The frame ends here as it does at the end of the main loop's frame, so a virtual
        // clock moves on from whichever thread presents.
        if (platform::Clock* clock = platform::Get().clock) {
            clock->PaceFrame();
            clock->FrameEnded();
        }
        // Window messages belong to the main thread: the loader leaves them alone.
    }
    void Log(const char* text) override { GameLog("%s", text); }

private:
    std::function<bool(Real, Real, bool)> mDraw;
};

void DrawRounded(Ravelin::Sprite* sprite)
{
    if (sprite != nullptr)
        sprite->Draw(int(std::lround(sprite->mX)), int(std::lround(sprite->mY)));
}

void DrawRoundedAt(Ravelin::Sprite* sprite, Real x, Real y)
{
    if (sprite != nullptr)
        sprite->Draw(int(std::lround(x)), int(std::lround(y)));
}

// Takes the pointer by reference and sets it to null, so deleting twice does no harm.
void DeleteSprite(Ravelin::Sprite*& sprite)
{
    if (sprite != nullptr) {
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(sprite);
        sprite = nullptr;
    }
}

} // namespace

// ---- main loading screen

MainLoadingScreen::~MainLoadingScreen() { Release(); }

void MainLoadingScreen::Load()
{
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    mBackground = sprites.CreateSpriteFromFile("main_load.lua", "Background");
    mBar = sprites.CreateSpriteFromFile("main_load.lua", "Progressbar");
    mBarPanel = sprites.CreateSpriteFromFile("main_load.lua", "ProgressbarPanel");
}

void MainLoadingScreen::Release()
{
    DeleteSprite(mBackground);
    DeleteSprite(mBar);
    DeleteSprite(mBarPanel);
}

void MainLoadingScreen::DrawProgress(Real p)
{
    // The main screen has no closing animation: the false returned here lets each step end when
    // its time is up.
    EngineProgressHost host([this](Real v, Real, bool) {
        DrawPicture(v);
        return false;
    });
    RunProgressFrames(mProgress, p, host, false);
}

void MainLoadingScreen::DrawPicture(Real v)
{
    DrawRounded(mBackground);
    if (mBar != nullptr) {
        // The bar's own rectangle is overwritten below on each frame. The loaded one is kept from
        // the first frame, or each crop would be cut from the one before.
        if (!mBarRemembered) {
            mBarSource = mBar->GetSrcRect();
            mBarX = mBar->mX;
            mBarY = mBar->mY;
            mBarRemembered = true;
        }
        mBar->SetSrcRect(ProgressBarSource(mBarSource, v));
        DrawRoundedAt(mBar, mBarX + 10, mBarY);
    }
    // Drawn last so that the panel lies over the bar.
    DrawRounded(mBarPanel);
}

// ---- level loading screen

std::uint32_t ChooseLoadingVariant()
{
    // Sizes the list on first use; marks already there are kept.
    gLoadingVariantsShown.resize(3, false);
    Ravelin::SafeVector<std::uint32_t> free("LoadingVariants");
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (!gLoadingVariantsShown[i])
            free.push_back(i);
    }
    std::uint32_t variant = 0;
    // After all three have been shown the marks are cleared and the pick is open again, so the
    // variant shown last can come up twice in a row. Otherwise the pick is among the unshown: with
    // 0 and 2 marked, free holds only 1.
    if (free.empty()) {
        gLoadingVariantsShown.assign(3, false);
        variant = std::uint32_t(Ravelin::Rand()) % 3;
    } else {
        variant = free[std::uint32_t(Ravelin::Rand()) % std::uint32_t(free.size())];
    }
    gLoadingVariantsShown[variant] = true;
    gLoadingVariant = variant;
    return variant;
}

LevelLoadingScreen::LevelLoadingScreen()
{
    Load();
    gLoadingVariantsShown.resize(3, false);
}

LevelLoadingScreen::~LevelLoadingScreen()
{
    for (Ravelin::Sprite*& sprite : mSprites)
        DeleteSprite(sprite);
    // The mesh groups are this screen's own and are deleted directly, while the sprites go back
    // through the sprite manager.
    for (AniMeshContainer*& group : mMeshes) {
        delete group;
        group = nullptr;
    }
}

void LevelLoadingScreen::Load()
{
    // The position in this list is the index into mSprites, so the names must keep the order of
    // the enumerators DrawPicture uses.
    static const char* const kTables[SpriteCount] = { "Background", "BackgroundFence", "Fence", "Ground",
                                                      "Fairy", "Gardener", "Girl", "Boy" };
    Ravelin::SpriteManager& sprites = Ravelin::SpriteManager::getSingleton();
    for (int i = 0; i < SpriteCount; ++i)
        mSprites[i] = sprites.CreateSpriteFromFile("level_load.lua", kTables[i]);
    for (int i = 0; i < kMeshGroups; ++i) {
        mMeshes[i] = new AniMeshContainer();
        mMeshes[i]->Load(true, "loading_" + std::to_string(i + 1) + ".lua");
    }
}

void LevelLoadingScreen::DrawProgress(Real p)
{
    EngineProgressHost host([this](Real v, Real frameTime, bool closing) { return DrawPicture(v, frameTime, closing); });
    // Only a reset returns true, so a new variant is chosen at progress 0 and stays the same for
    // the rest of that load.
    if (RunProgressFrames(mProgress, p, host, true))
        ChooseLoadingVariant();
}

void LevelLoadingScreen::RevealFromLeft(Ravelin::Sprite* sprite, Real v)
{
    if (sprite == nullptr)
        return;
    const Ravelin::Rect source = sprite->GetSrcRect();
    const Real x = Real(std::lround(sprite->mX));
    const Real y = Real(std::lround(sprite->mY));
    const Real w = source.right - source.left;
    const Real h = source.bottom - source.top;
    // The clip rectangle grows to the right while the sprite stays put: at v = 0.25, a sprite 800
    // wide shows its left 200 units.
    Ravelin::ClipAndDrawSprite(source, Ravelin::Rect(x, y, x + w * v, y + h), sprite, x, y);
    // Restores the full rectangle; the next frame takes the width from it again.
    sprite->SetSrcRect(source);
}

bool LevelLoadingScreen::DrawPicture(Real v, Real frameTime, bool closing)
{
    const std::uint32_t variant = gLoadingVariant;
    DrawRounded(mSprites[Background]);
    if (Ravelin::Sprite* fairy = mSprites[Fairy]) {
        // The loaded position is remembered once, and the offset of variant 0 is added to that
        // copy, so the shift does not build up from frame to frame.
        if (!mFairyRemembered) {
            mFairyPos = Ravelin::Vector2(fairy->mX, fairy->mY);
            mFairyRemembered = true;
        }
        if (variant == 0)
            DrawRoundedAt(fairy, mFairyPos.x + 80, mFairyPos.y - 50);
        else
            DrawRoundedAt(fairy, mFairyPos.x, mFairyPos.y);
    }
    if (variant == 1)
        DrawRounded(mSprites[Girl]);
    if (Ravelin::Sprite* boy = mSprites[Boy]) {
        if (!mBoyRemembered) {
            mBoyPos = Ravelin::Vector2(boy->mX, boy->mY);
            mBoyRemembered = true;
        }
        if (variant == 0)
            DrawRoundedAt(boy, mBoyPos.x - 80, mBoyPos.y - 15);
        else
            DrawRoundedAt(boy, mBoyPos.x, mBoyPos.y);
    }
    DrawRounded(mSprites[BackgroundFence]);
    RevealFromLeft(mSprites[Fence], v);
    if (variant == 2)
        DrawRounded(mSprites[Gardener]);
    bool running = false;
    if (closing) {
        for (AniMeshContainer* group : mMeshes) {
            if (group == nullptr)
                continue;
            for (std::size_t i = 0; i < group->GetMeshCount(); ++i) {
                AniMeshContainer::Entity* entity = group->GetMesh(i);
                // One mesh still moving keeps the closing going. The loop does not stop at the
                // first, because each mesh needs its update; a frame of 0.02 s advances it by 0.03
                // s.
                if (entity != nullptr && entity->mMesh != nullptr && entity->mMesh->Update(frameTime * 1.5f))
                    running = true;
            }
            group->Draw(0, 0, 45, false);
        }
    }
    // The ground comes last and so covers the lower parts of the figures and meshes drawn before
    // it.
    RevealFromLeft(mSprites[Ground], v);
    return running;
}
