#pragma once
#include "platform/Window.h"

#include <atomic>
#include <cstdint>
#include <string>

// Set by the game's loading threads while one of them owns the device; a mode switch asked for
// meanwhile is dropped.
extern std::atomic<std::uint8_t> gLoaderBusy;

namespace Ravelin {

class TimerManager;
class LogManager;
class FileSysManager;
class SpriteManager;
class RenderSystem;
class SoundManager;
class InputManager;
class GuiManager;
class FontManager;
class ParticleManager;
class CursorManager;
class SkeletonManager;
class LocaleManager;
class WindowDisplay;

// Where a window of the given client size goes inside the usable area.
struct WindowPlacement {
    int clientW = 0;
    int clientH = 0;
    int x = 0; // whole window, decorations included
    int y = 0;
    int w = 0;
    int h = 0;
};
// Centred in the usable area; when the whole window does not fit, the largest client of the
// same aspect whose whole window fits, never smaller than 1 x 1.
WindowPlacement PlaceWindowed(const platform::Bounds& usable, const platform::Decorations& frame, int clientW, int clientH);

// The process object: owns the engine managers and the window, runs the loop. The game derives
// from it; the base behaviours do nothing.
class Application {
public:
    // Windowed style: caption, system menu and minimise box, no sizing frame, no maximise.
    static constexpr std::uint32_t kStyleVisible = 0x10000000, kStyleCaption = 0x00C00000, kStyleSysMenu = 0x00080000,
                                   kStyleMinimizeBox = 0x00020000;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Before any window exists.
    virtual void Configure() {}
    // After every manager exists; false ends Run with 0.
    virtual bool Init() { return true; }
    virtual void OnDestroy() {}
    virtual void Render() {}
    // False leaves the main loop.
    virtual bool Update() { return true; }
    virtual long MsgProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam);

    int Run(const std::string& title, bool windowed);
    bool Frame();
    void ResetDevice(bool windowed);

    static long WndProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam);

    bool IsActive() const { return mActive; }
    bool IsWindowed() const { return mWindowed; }
    bool IsRunning() const { return mRunning; }
    int GetFps() const { return mFps; }
    const std::string& GetFpsText() const { return mFpsText; }
    const std::string& GetTitle() const { return mTitle; }
    platform::Window* GetWindow() const { return mWindow; }

protected:
    bool CreateAppWindow();
    void SetWindowMode();
    void UpdateFps(float totalTime);

    std::string mTitle = "Window";
    int mWidth = 0;
    int mHeight = 0;
    std::uint32_t mStyle = kStyleVisible | kStyleCaption | kStyleSysMenu | kStyleMinimizeBox;
    platform::Window* mWindow = nullptr;

    // Owned managers. The ones not built yet stay null.
    TimerManager* mTimerManager = nullptr;
    LogManager* mLogManager = nullptr;
    FileSysManager* mFileSysManager = nullptr;
    SpriteManager* mSpriteManager = nullptr;
    RenderSystem* mRenderSystem = nullptr;
    SoundManager* mSoundManager = nullptr;
    InputManager* mInputManager = nullptr;
    GuiManager* mGuiManager = nullptr;
    FontManager* mFontManager = nullptr;
    ParticleManager* mParticleManager = nullptr;
    CursorManager* mCursorManager = nullptr;
    SkeletonManager* mSkeletonManager = nullptr;
    LocaleManager* mLocaleManager = nullptr;
    // What the renderer knows of the window.
    WindowDisplay* mDisplay = nullptr;

    bool mWindowed = false;
    bool mRunning = false;
    int mFps = 0;
    std::string mFpsText;
    bool mActive = false;

private:
    int mFpsFrames = 0;
    float mFpsTime = 0;
};

// Set by the constructor, so the window procedure can reach the application.
extern Application* gApplication;

} // namespace Ravelin
