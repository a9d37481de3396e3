#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Window notifications, delivered to the application's window procedure.
enum class MessageType {
    Close,        // the user asked to close (title bar button, SIGINT/SIGTERM)
    Destroy,      // the window is going away
    Activate,     // wParam 1 active, 0 inactive
    KillFocus,
    ActivateApp,  // wParam 1 the application comes to the foreground, 0 it leaves
    SetCursor,    // wParam HitTest: where the pointer is
    Quit,         // posted by PostQuit; wParam the exit code; never dispatched to a window
};

enum HitTest : std::intptr_t { HitNonClient = 0, HitClient = 1 };

struct Message {
    MessageType type = MessageType::Quit;
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

class Window;
// The window procedure: every dispatched or sent message goes through it.
using WindowProc = long (*)(Window* window, MessageType type, std::intptr_t wParam, std::intptr_t lParam);

struct Bounds {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Bounds&) const = default;
};

// Thickness of the window manager's frame; top includes the caption. 0 where none is reported.
struct Decorations {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Decorations&) const = default;
};

// The one game window. Windowed it has a fixed client size, a caption and a minimise box and a
// black client area; full screen it covers the desktop. Identity (window class) "Brindlewick".
class Window {
public:
    virtual ~Window() = default;

    // Creates the window hidden, client area clientW x clientH at (x, y) in whole-window
    // coordinates. False on failure; LastError says why.
    virtual bool Create(const std::string& titleUtf8, int x, int y, int clientW, int clientH, WindowProc proc) = 0;
    virtual std::string LastError() const = 0;
    virtual bool IsCreated() const = 0;
    virtual void Show() = 0;
    // Sends Destroy through the window procedure, then removes the window.
    virtual void Destroy() = 0;

    // Whole-window rectangle, decorations included; the backend places the client inside it.
    virtual void SetPlacement(int x, int y, int w, int h) = 0;
    // Full screen means a borderless window covering the desktop.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void Minimise() = 0;

    virtual Bounds DesktopBounds() const = 0;
    // Area not covered by panels, with its origin; the desktop bounds where none is known.
    virtual Bounds UsableBounds() const = 0;
    virtual Decorations GetDecorations() const = 0;
    // The client area on the desktop; 0 x 0 while minimised.
    virtual Bounds ClientRect() const = 0;

    // Shows or hides the system cursor over the client area.
    virtual void ShowSystemCursor(bool show) = 0;
    // Queues a SetCursor for where the pointer is now, so a changed cursor rule applies at once.
    virtual void RefreshCursor() = 0;

    // Takes the next waiting message without blocking; false when none waits.
    virtual bool PeekMessage(Message& out) = 0;
    // Hands a taken message to the window procedure.
    virtual long DispatchMessage(const Message& message) = 0;
    // Calls the window procedure at once.
    virtual long SendMessage(MessageType type, std::intptr_t wParam, std::intptr_t lParam) = 0;
    virtual void PostQuit(int exitCode) = 0;
    // What happens to a message the procedure leaves alone: Close destroys the window.
    virtual long DefaultProc(MessageType type, std::intptr_t wParam, std::intptr_t lParam) = 0;

    // Waits up to timeoutMs for a message to arrive; true when one waits. Used by a thread that
    // only pumps messages while another one draws.
    virtual bool WaitMessage(int timeoutMs) = 0;
    // Queues a close request: handled by the loop like the title bar's close button, so the
    // shutdown runs after the current frame has returned.
    virtual void RequestClose() = 0;
    // The window's icon, 0xAARRGGBB rows from the top; kept for a window created later.
    // Backends without icons ignore it.
    virtual void SetIcon(int width, int height, const std::uint32_t* argb)
    {
        (void)width;
        (void)height;
        (void)argb;
    }
};

} // namespace platform
