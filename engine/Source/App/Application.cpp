#include "App/Application.h"

#include "App/InputManager.h"
#include "App/TimerManager.h"
#include "File/FileSysManager.h"
#include "Gui/CursorManager.h"
#include "Gui/FontManager.h"
#include "Gui/GuiManager.h"
#include "Log/Assert.h"
#include "Log/LogManager.h"
#include "Particle/ParticleManager.h"
#include "Render/RenderSystem.h"
#include "Render/SpriteManager.h"
#include "Render/WindowDisplay.h"
#include "Script/locale_manager.h"
#include "Sound/SoundManager.h"
#include "Util/SkeletonManager.h"
#include "Util/StringConv.h"

#include "platform/Clock.h"
#include "platform/DataRoot.h"
#include "platform/Platform.h"

#include <algorithm>

std::atomic<std::uint8_t> gLoaderBusy { 0 };

namespace Ravelin {

Application* gApplication = nullptr;

WindowPlacement PlaceWindowed(const platform::Bounds& usable, const platform::Decorations& frame, int clientW, int clientH)
{
    clientW = std::max(clientW, 1);
    clientH = std::max(clientH, 1);
    const int frameW = frame.left + frame.right;
    const int frameH = frame.top + frame.bottom;
    WindowPlacement p;
    p.clientW = clientW;
    p.clientH = clientH;
    if (usable.w < clientW + frameW || usable.h < clientH + frameH) {
        // The largest client of the same aspect whose whole window fits.
        const int byWidth = int(float(usable.w - frameW) * float(clientH) / float(clientW));
        p.clientH = std::max(1, std::min(usable.h - frameH, byWidth));
        p.clientW = std::max(1, int(float(p.clientH) * float(clientW) / float(clientH)));
    }
    p.w = p.clientW + frameW;
    p.h = p.clientH + frameH;
    p.x = usable.x + usable.w / 2 - p.w / 2;
    p.y = usable.y + usable.h / 2 - p.h / 2;
    return p;
}

Application::Application()
{
    gApplication = this;
    mLocaleManager = new LocaleManager();
    mLogManager = new LogManager();
    // After the log, so Configure can add search paths. They lie under the platform's data
    // root, wherever the program was started from.
    mFileSysManager = new FileSysManager();
    mFileSysManager->SetDataRoot(platform::DataRoot());
}

Application::~Application()
{
    delete mInputManager;
    mInputManager = nullptr;
    delete mFileSysManager;
    mFileSysManager = nullptr;
    // Bones give their sprites back while the sprite manager still exists.
    delete mSkeletonManager;
    mSkeletonManager = nullptr;
    delete mGuiManager;
    mGuiManager = nullptr;
    delete mFontManager;
    mFontManager = nullptr;
    // Templates give their sprites back while the sprite manager still exists.
    delete mParticleManager;
    mParticleManager = nullptr;
    // Sprites give their textures back before the renderer goes.
    delete mSpriteManager;
    mSpriteManager = nullptr;
    delete mCursorManager;
    mCursorManager = nullptr;
    delete mRenderSystem;
    mRenderSystem = nullptr;
    delete mDisplay;
    mDisplay = nullptr;
    delete mSoundManager;   // stops the sound thread, then closes the device
    mSoundManager = nullptr;
    if (mTimerManager != nullptr) {
        mTimerManager->RestoreAffinity();
        delete mTimerManager;
        mTimerManager = nullptr;
    }
    delete mLogManager;
    mLogManager = nullptr;
    delete mLocaleManager;
    mLocaleManager = nullptr;
    if (gApplication == this)
        gApplication = nullptr;
}

int Application::Run(const std::string& title, bool windowed)
{
    mTimerManager = new TimerManager();
    mTitle = title;
    mWindowed = windowed;
    mWidth = 1024;
    mHeight = 768;
    // The window brings the graphics device, and a driver may start threads of its own there,
    // which inherit the creating thread's processors: pinned, a software renderer would run
    // on one processor. The pin holds again for the loop's timing reads.
    TimerManager::UnpinCallingThread();
    CreateAppWindow();
    TimerManager::RepinCallingThread();

    mInputManager = new InputManager(mWindow);
    mSpriteManager = new SpriteManager();
    mSoundManager = new SoundManager(platform::Get().audio);
    mGuiManager = new GuiManager();
    mFontManager = new FontManager();
    mParticleManager = new ParticleManager();
    mCursorManager = new CursorManager();
    mSkeletonManager = new SkeletonManager();

    if (!Init())
        return 0;
    mTimerManager->Restart();

    // Messages first; a frame whenever none waits. Pacing comes from the end of the frame.
    bool quit = false;
    while (!quit) {
        platform::Message message;
        if (mWindow->PeekMessage(message)) {
            mWindow->DispatchMessage(message);
            quit = message.type == platform::MessageType::Quit;
        } else if (!Frame()) {
            // The game ended the loop itself (its quit flag): shut down as a close does.
            if (mWindow->IsCreated())
                mWindow->Destroy();
            break;
        }
    }
    if (quit)
        mRunning = false;
    return 0;
}

bool Application::CreateAppWindow()
{
    mWindow = platform::Get().window;
    if (mWindow == nullptr) {
        RV_ERROR("Unable to create the window: no window service (Application::CreateAppWindow)");
        return false;
    }
    // Centred on the whole screen at first; SetWindowMode then places it properly.
    const platform::Bounds screen = mWindow->DesktopBounds();
    const platform::Decorations frame = mWindow->GetDecorations();
    const int windowW = mWidth + frame.left + frame.right;
    const int windowH = mHeight + frame.top + frame.bottom;
    if (!mWindow->Create(mTitle, (screen.w - windowW) / 2, (screen.h - windowH) / 2, mWidth, mHeight, &Application::WndProc)) {
        RV_ERROR("Unable to create the window: " + mWindow->LastError() + " (Application::CreateAppWindow)");
        return false;
    }
    SetWindowMode();
    mDisplay = new WindowDisplay(mWindow);
    mRenderSystem = new RenderSystem(platform::Get().graphics, mDisplay, mWidth, mHeight, mWindowed);
    mWindow->Show();
    return true;
}

void Application::SetWindowMode()
{
    if (mWindowed) {
        platform::Bounds usable = mWindow->UsableBounds();
        if (usable.w <= 0 || usable.h <= 0)
            usable = mWindow->DesktopBounds();
        const WindowPlacement p = PlaceWindowed(usable, mWindow->GetDecorations(), mWidth, mHeight);
        mWindow->SetFullscreen(false);
        mWindow->SetPlacement(p.x, p.y, p.w, p.h);
    } else {
        mWindow->SetFullscreen(true);
    }
    mWindow->SendMessage(platform::MessageType::ActivateApp, 1, 0);
}

void Application::ResetDevice(bool windowed)
{
    // A switch asked for while a loader owns the device is dropped, not queued.
    if (gLoaderBusy.load())
        return;
    RV_ASSERT(mRenderSystem != nullptr, "mRenderSystem==NULL (Application::ResetDevice)");
    if (windowed == mWindowed)
        return;
    mWindowed = windowed;
    SetWindowMode();
    if (mRenderSystem != nullptr)
        mRenderSystem->Reset(windowed);
    if (platform::Clock* clock = platform::Get().clock)
        clock->Sleep(0.1);
}

bool Application::Frame()
{
    RV_ASSERT(mInputManager != nullptr, "mInputManager==NULL");
    RV_ASSERT(mGuiManager != nullptr, "mGuiManager==NULL");
    RV_ASSERT(mTimerManager != nullptr, "mTimerManager==NULL");

    mTimerManager->Update();
    UpdateFps(mTimerManager->mTotalTime);

    OutputDialog* watch = mLogManager != nullptr ? mLogManager->mOutputWindow : nullptr;
    if (mActive) {
        if (watch != nullptr)
            watch->SetValue("fdf", "true");
        mInputManager->Update();
    } else {
        if (watch != nullptr)
            watch->SetValue("fdf", "false");
        mInputManager->Clear();
    }

    mGuiManager->ProcessInput();
    if (!Update())
        return false;
    mGuiManager->Update();
    // Game code saw the click during Update; it lives for that one frame.
    mGuiManager->RemoveMessage();
    if (mRenderSystem != nullptr)
        mRenderSystem->BeginFrame();
    Render();

    // The present waits for the retrace (or paces itself); without a renderer the platform
    // paces the frame.
    platform::Clock* clock = platform::Get().clock;
    if (mRenderSystem != nullptr)
        mRenderSystem->Present();
    else if (clock != nullptr)
        clock->PaceFrame();
    if (clock != nullptr)
        clock->FrameEnded();
    mRunning = true;
    return true;
}

void Application::UpdateFps(float totalTime)
{
    // After a timer restart the total is below the last measurement; measure afresh.
    if (totalTime < mFpsTime) {
        mFpsTime = totalTime;
        mFpsFrames = 0;
    }
    ++mFpsFrames;
    const float passed = totalTime - mFpsTime;
    if (passed > 1.0f) {
        mFps = int(float(mFpsFrames) / passed);
        mFpsText = "Fps: " + IntToString(mFps);
        mFpsFrames = 0;
        mFpsTime = totalTime;
    }
}

long Application::WndProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam)
{
    if (gApplication == nullptr)
        return window->DefaultProc(message, wParam, lParam);
    return gApplication->MsgProc(window, message, wParam, lParam);
}

long Application::MsgProc(platform::Window* window, platform::MessageType message, std::intptr_t wParam, std::intptr_t lParam)
{
    using platform::MessageType;
    switch (message) {
    case MessageType::Destroy:
        OnDestroy();
        window->PostQuit(0);
        break;
    case MessageType::Activate:
        if (mActive)
            SetWindowMode();
        break;
    case MessageType::KillFocus:
        mActive = false;
        break;
    case MessageType::ActivateApp:
        if (wParam == 1) {
            if (!mActive) {
                mActive = true;
                if (mSoundManager != nullptr)
                    mSoundManager->Resume();
            }
        } else if (wParam == 0) {
            if (mActive) {
                mActive = false;
                if (mSoundManager != nullptr)
                    mSoundManager->Pause();
                if (!mWindowed)
                    window->Minimise();
            }
        }
        break;
    case MessageType::SetCursor: {
        const bool overClient = wParam == platform::HitClient;
        const bool hide = mCursorManager != nullptr && mCursorManager->OnSetCursor(mActive, overClient);
        window->ShowSystemCursor(!hide);
        return 0;
    }
    default:
        break;
    }
    return window->DefaultProc(message, wParam, lParam);
}

} // namespace Ravelin
