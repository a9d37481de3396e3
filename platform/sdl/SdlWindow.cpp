#include "SdlServices.h"
#include "SdlX11.h"

#include "platform/Platform.h"
#include "sdl/GlDevice.h"

#include <algorithm>
#include <cstdlib>

namespace sdl {

SdlWindow::~SdlWindow() { Release(); }

bool SdlWindow::EnsureVideo() const
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // Our window's identity, and no minimising behind our back: only the application
    // minimises, on losing the foreground in full screen.
    SDL_SetHint(SDL_HINT_APP_NAME, "Brindlewick");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    setenv("SDL_VIDEO_X11_WMCLASS", "Brindlewick", 0);
    // Wayland matches a window to its desktop entry by the entry's id.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", BRINDLEWICK_APP_ID, 0);
    // A display server or nothing: SDL's off-screen fallback would run with no window at all.
    // SDL_VIDEODRIVER in the environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool SdlWindow::Create(const std::string& titleUtf8, int x, int y, int clientW, int clientH, platform::WindowProc proc)
{
    if (!EnsureVideo()) {
        mError = SDL_GetError();
        return false;
    }
    if (mExtraFlags & SDL_WINDOW_OPENGL)
        platform::RequestGlPixelFormat();
    mWindow = SDL_CreateWindow(titleUtf8.c_str(), x, y, std::max(1, clientW), std::max(1, clientH),
        SDL_WINDOW_HIDDEN | mExtraFlags);
    if (mWindow == nullptr) {
        mError = SDL_GetError();
        return false;
    }
    mWindowId = SDL_GetWindowID(mWindow);
    mFullscreen = false;
    mWanted = { x, y, std::max(1, clientW), std::max(1, clientH) };
    ApplyIcon();
    mProc = proc;
    mMapState = EventMapState();
    // Text events tell a key press what it typed in the user's layout; they run with the window.
    SDL_StartTextInput();
    // The graphics device lives on the window; without it the renderer reports the reason.
    if (mExtraFlags & SDL_WINDOW_OPENGL)
        platform::InstallGlDevice(mWindow, std::max(1, clientW), std::max(1, clientH));
    return true;
}

void SdlWindow::Show()
{
    if (mWindow == nullptr)
        return;
    SDL_ShowWindow(mWindow);
    // Painting may make SDL rebuild the window at its windowed place, so placing comes last.
    PaintBlack();
    EnsurePlaced();
}

void SdlWindow::Destroy()
{
    if (mWindow == nullptr)
        return;
    SendMessage(platform::MessageType::Destroy, 0, 0);
    Release();
}

void SdlWindow::Release()
{
    if (mWindow != nullptr) {
        platform::UninstallGlDevice();
        SDL_StopTextInput();
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
        mWindowId = 0;
    }
}

void SdlWindow::SetPlacement(int x, int y, int w, int h)
{
    if (mWindow == nullptr)
        return;
    // SDL places and sizes the client area; the frame goes around it.
    platform::Decorations d = GetDecorations();
    mWanted = { x + d.left, y + d.top, std::max(1, w - d.left - d.right), std::max(1, h - d.top - d.bottom) };
    SDL_SetWindowSize(mWindow, mWanted.w, mWanted.h);
    SDL_SetWindowPosition(mWindow, mWanted.x, mWanted.y);
    EnsurePlaced();
}

void SdlWindow::SetFullscreen(bool fullscreen)
{
    if (mWindow == nullptr)
        return;
    SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    mFullscreen = fullscreen;
    if (fullscreen)
        EnsurePlaced();
}

void SdlWindow::EnsurePlaced()
{
    // A window manager carries out SDL's requests in its own time, and the renderer follows
    // the client size it ends up with. Without one the requests are only recorded, so the
    // window is placed here and checked.
    if (mWindow == nullptr || X11HasWindowManager(mWindow))
        return;
    const platform::Bounds want = mFullscreen ? DesktopBounds() : mWanted;
    if (want.w <= 0 || want.h <= 0)
        return;
    platform::Bounds real;
    if (!X11ClientGeometry(mWindow, real) || real == want)
        return;
    X11PlaceClient(mWindow, want);
}

void SdlWindow::Minimise()
{
    if (mWindow != nullptr)
        SDL_MinimizeWindow(mWindow);
}

int SdlWindow::DisplayIndex() const
{
    int index = mWindow != nullptr ? SDL_GetWindowDisplayIndex(mWindow) : 0;
    return index < 0 ? 0 : index;
}

platform::Bounds SdlWindow::DesktopBounds() const
{
    SDL_Rect r {};
    if (!EnsureVideo() || SDL_GetDisplayBounds(DisplayIndex(), &r) != 0)
        return {};
    return { r.x, r.y, r.w, r.h };
}

platform::Bounds SdlWindow::UsableBounds() const
{
    SDL_Rect r {};
    if (!EnsureVideo() || SDL_GetDisplayUsableBounds(DisplayIndex(), &r) != 0 || r.w <= 0 || r.h <= 0)
        return DesktopBounds();
    return { r.x, r.y, r.w, r.h };
}

platform::Decorations SdlWindow::GetDecorations() const
{
    int top = 0, left = 0, bottom = 0, right = 0;
    if (mWindow == nullptr || SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0)
        return {};
    return { std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom) };
}

platform::Bounds SdlWindow::ClientRect() const
{
    if (mWindow == nullptr)
        return {};
    platform::Bounds b;
    // SDL reports the size it asked for, which is not always the size the window has.
    if (!X11ClientGeometry(mWindow, b)) {
        SDL_GetWindowPosition(mWindow, &b.x, &b.y);
        SDL_GetWindowSize(mWindow, &b.w, &b.h);
    }
    if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED)
        b.w = b.h = 0;
    return b;
}

void SdlWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void SdlWindow::RefreshCursor()
{
    if (mWindow != nullptr && SDL_GetMouseFocus() == mWindow)
        Post({ platform::MessageType::SetCursor, platform::HitClient, 0 });
}

void SdlWindow::Pump()
{
    if (mInstance != nullptr && mInstance->PollRequests() && mWindow != nullptr) {
        // A second start asked us to come forward.
        if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED)
            SDL_RestoreWindow(mWindow);
        SDL_RaiseWindow(mWindow);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const bool pointerInClient = mWindow != nullptr && SDL_GetMouseFocus() == mWindow;
        MappedEvent mapped = MapEvent(event, mWindowId, pointerInClient, mMapState);
        Post(mapped.messages);
        if (mapped.wheel != 0)
            mInput.AddWheel(mapped.wheel);
        LatchEvent(mInput.Latch(), event, mWindowId);
        if (mapped.repaint) {
            PaintBlack();
            EnsurePlaced();
        }
    }
}

void SdlWindow::SetIcon(int width, int height, const std::uint32_t* argb)
{
    if (width <= 0 || height <= 0 || argb == nullptr)
        return;
    mIconWidth = width;
    mIconHeight = height;
    mIcon.assign(argb, argb + std::size_t(width) * std::size_t(height));
    ApplyIcon();
}

void SdlWindow::ApplyIcon()
{
    if (mWindow == nullptr || mIcon.empty())
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(mIcon.data(), mIconWidth, mIconHeight, 32, mIconWidth * 4, 0x00FF0000,
                                                    0x0000FF00, 0x000000FF, 0xFF000000);
    if (surface == nullptr)
        return;
    SDL_SetWindowIcon(mWindow, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::WaitForEvents(int timeoutMs)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        WindowBase::WaitForEvents(timeoutMs);
        return;
    }
    // Leaves the event queued for Pump.
    SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlWindow::PaintBlack()
{
    // Until a graphics device draws, the client area is kept black through the window surface.
    if (mWindow == nullptr || platform::Get().graphics != nullptr)
        return;
    if (SDL_Surface* surface = SDL_GetWindowSurface(mWindow)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(mWindow);
    }
}

} // namespace sdl
