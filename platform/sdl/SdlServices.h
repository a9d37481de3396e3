#pragma once
// The SDL backend's services. Only the backend's own sources include this.
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Instance.h"
#include "platform/System.h"
#include "platform/WindowBase.h"
#include "sdl/EventMap.h"
#include "sdl/InputLatch.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace sdl {

class SdlWindow;

class SdlInput : public platform::Input {
public:
    void GetKeyState(std::uint8_t keys[256]) override;
    platform::MouseState ReadMouse() override;
    void GetPointer(int& x, int& y) override;
    char16_t TypedUnit(int virtualKey) const override { return mLatch.Unit(virtualKey); }

    void AddWheel(int units) { mWheel += units; }
    InputLatch& Latch() { return mLatch; }
    void SetWindow(SdlWindow* window) { mWindow = window; }

private:
    SdlWindow* mWindow = nullptr;
    int mWheel = 0;
    InputLatch mLatch;
};

class SdlWindow : public platform::WindowBase {
public:
    explicit SdlWindow(SdlInput& input) : mInput(input) {}
    ~SdlWindow() override;

    bool Create(const std::string& titleUtf8, int x, int y, int clientW, int clientH, platform::WindowProc proc) override;
    std::string LastError() const override { return mError; }
    bool IsCreated() const override { return mWindow != nullptr; }
    void Show() override;
    void Destroy() override;
    void SetPlacement(int x, int y, int w, int h) override;
    void SetFullscreen(bool fullscreen) override;
    void Minimise() override;
    platform::Bounds DesktopBounds() const override;
    platform::Bounds UsableBounds() const override;
    platform::Decorations GetDecorations() const override;
    platform::Bounds ClientRect() const override;
    void ShowSystemCursor(bool show) override;
    void RefreshCursor() override;

    SDL_Window* Handle() const { return mWindow; }
    // Extra SDL_CreateWindow flags a device needs (for example SDL_WINDOW_OPENGL); set them
    // before the window is created.
    void AddCreateFlags(Uint32 flags) { mExtraFlags |= flags; }
    // Removes the window without sending anything (shutdown).
    void Release();
    // The lock whose later starts ask this window to come forward.
    void SetInstanceLock(platform::InstanceLock* lock) { mInstance = lock; }
    void SetIcon(int width, int height, const std::uint32_t* argb) override;

protected:
    void Pump() override;
    void WaitForEvents(int timeoutMs) override;

private:
    bool EnsureVideo() const;
    int DisplayIndex() const;
    void PaintBlack();
    // Where no window manager acts on SDL's requests, gives the window the client area asked
    // for (the desktop in full screen) and checks it.
    void EnsurePlaced();

    SdlInput& mInput;
    SDL_Window* mWindow = nullptr;
    Uint32 mWindowId = 0;
    Uint32 mExtraFlags = 0;
    bool mFullscreen = false;
    platform::Bounds mWanted;   // the client area asked for in a window
    std::string mError;
    EventMapState mMapState;
    platform::InstanceLock* mInstance = nullptr;
    void ApplyIcon();
    int mIconWidth = 0;
    int mIconHeight = 0;
    std::vector<std::uint32_t> mIcon;
};

// Real time from the monotonic clock, in nanoseconds.
class SdlClock : public platform::Clock {
public:
    std::int64_t Counter() override;
    std::int64_t Frequency() override { return 1000000000; }
    void Sleep(double seconds) override;
    void PaceFrame() override;
    void FrameEnded() override {}

private:
    std::int64_t mNextSlot = 0;
};

class SdlSystem : public platform::System {
public:
    explicit SdlSystem(std::string logPath) : mLogPath(std::move(logPath)) {}
    platform::BoxAnswer ShowErrorBox(const std::string& caption, const std::string& text) override;
    platform::TimeOfDay LocalTime() override;
    std::string LogFilePath() override { return mLogPath; }
    std::uint64_t SetThreadAffinity(std::uint64_t mask) override;
    platform::InstanceClaim ClaimSingleInstance(std::string& error) override;
    platform::InstanceLock& Instance() { return mInstance; }

private:
    std::string mLogPath;
    platform::InstanceLock mInstance;
    // Used when the box cannot be shown.
    platform::BoxAnswer mFallbackAnswer = platform::BoxAnswer::Cancel;
};

} // namespace sdl
