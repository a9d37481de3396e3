#pragma once
// The loading screens: drawn and presented from the loading thread, one 0.2 s animation of
// the bar per progress step.
#include "Util/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AniMeshContainer;
namespace Ravelin {
class Sprite;
}

// The previous and the new progress value of a screen.
struct ProgressState {
    Ravelin::Real start = 0;
    Ravelin::Real target = 0;
};

constexpr Ravelin::Real kProgressStepSeconds = 0.2f;
// A closing animation that never ends is cut off this long after the 1.0 step.
constexpr Ravelin::Real kClosingAnimationCap = 10.0f;

// What the shared frame loop needs from the engine; the loading screens use the real timer,
// renderer and device, tests a fake.
class ProgressHost {
public:
    virtual ~ProgressHost() = default;
    // The frame timer restarted: frame time and total time 0.
    virtual void RestartTimer() = 0;
    // One timer step: the frame time and the time since the restart.
    virtual void TickTimer(Ravelin::Real& frameTime, Ravelin::Real& totalTime) = 0;
    virtual void BeginFrame() = 0;
    virtual void BeginScene() = 0;
    // Draws the picture at bar value v; true while a closing animation still runs.
    virtual bool DrawPicture(Ravelin::Real v, Ravelin::Real frameTime, bool closing) = 0;
    // Composes the picture into the back buffer (no cursor) and presents it.
    virtual void PresentFrame() = 0;
    virtual void Log(const char* text) = 0;
};

// The shared DrawProgress: clamps p to 0..1. At 0 the state is reset and nothing is drawn; the
// result is then true, so the level screen chooses its scene. Otherwise the bar moves from the
// previous value to p over 0.2 s of timer time; at 1 the frames go on while the picture reports
// a running closing animation, at most 10 s. frameEachTime: the level screen begins a render
// frame every frame, the main screen once before the loop.
bool RunProgressFrames(ProgressState& state, Ravelin::Real p, ProgressHost& host, bool frameEachTime);

// The bar's source rectangle at v: the right-hand part of its image, growing to the right from
// 10 pixels in, full width less 10 at v = 1.
Ravelin::Rect ProgressBarSource(const Ravelin::Rect& loaded, Ravelin::Real v);

class MainLoadingScreen {
public:
    MainLoadingScreen() = default;
    ~MainLoadingScreen();
    MainLoadingScreen(const MainLoadingScreen&) = delete;
    MainLoadingScreen& operator=(const MainLoadingScreen&) = delete;

    // "main_load.lua": "Background", "Progressbar", "ProgressbarPanel".
    void Load();
    void DrawProgress(Ravelin::Real p);
    // Gives the three sprites back to the sprite manager.
    void Release();
    void DrawPicture(Ravelin::Real v);

    Ravelin::Sprite* mBackground = nullptr;
    Ravelin::Sprite* mBar = nullptr;
    Ravelin::Sprite* mBarPanel = nullptr;
    ProgressState mProgress;

private:
    bool mBarRemembered = false;
    Ravelin::Rect mBarSource;
    Ravelin::Real mBarX = 0;
    Ravelin::Real mBarY = 0;
};

// Which of the three level scenes have been shown since the last reset; lives for the process.
extern std::vector<bool> gLoadingVariantsShown;
extern std::uint32_t gLoadingVariant;
// Picks a scene not shown yet (all three shown: clears them and picks any), from the engine's
// 15-bit generator, and marks it shown.
std::uint32_t ChooseLoadingVariant();

class LevelLoadingScreen {
public:
    static constexpr int kMeshGroups = 6;

    LevelLoadingScreen();
    ~LevelLoadingScreen();
    LevelLoadingScreen(const LevelLoadingScreen&) = delete;
    LevelLoadingScreen& operator=(const LevelLoadingScreen&) = delete;

    void Load();
    void DrawProgress(Ravelin::Real p);
    // True while a closing mesh animation still runs (only when closing).
    bool DrawPicture(Ravelin::Real v, Ravelin::Real frameTime, bool closing);

    enum SpriteSlot { Background, BackgroundFence, Fence, Ground, Fairy, Gardener, Girl, Boy, SpriteCount };
    std::array<Ravelin::Sprite*, SpriteCount> mSprites {};
    std::array<AniMeshContainer*, kMeshGroups> mMeshes {};
    ProgressState mProgress;

private:
    void RevealFromLeft(Ravelin::Sprite* sprite, Ravelin::Real v);

    bool mFairyRemembered = false;
    Ravelin::Vector2 mFairyPos;
    bool mBoyRemembered = false;
    Ravelin::Vector2 mBoyPos;
};
