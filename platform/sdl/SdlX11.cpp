/*
 * Asks the X server about an SDL window's real geometry, looks for a window manager and puts the
 * client area where it is told. Each X11 function first unwraps the SDL window into an Xlib
 * display and window, and answers false when that fails. Nothing is kept between calls. Builds
 * without SDL's X11 driver get stubs that answer false.
 */
#include "SdlX11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include <cstdio>

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct X11Window {
    Display* display = nullptr;
    ::Window window = 0;
};

bool GetX11(SDL_Window* window, X11Window& out)
{
    if (window == nullptr)
        return false;
    SDL_SysWMinfo info;
    // SDL reads this version to know the structure's layout, so it must be set before the query or
    // the query fails.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display != nullptr && out.window != 0;
}

} // namespace

bool X11ClientGeometry(SDL_Window* window, platform::Bounds& out)
{
    X11Window x;
    if (!GetX11(window, x))
        return false;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0)
        return false;
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame, so the client origin (0, 0) is translated to the root instead.
    if (!XTranslateCoordinates(x.display, x.window, attributes.root, 0, 0, &rootX, &rootY, &child))
        return false;
    out = { rootX, rootY, attributes.width, attributes.height };
    return true;
}

bool X11HasWindowManager(SDL_Window* window)
{
    X11Window x;
    if (!GetX11(window, x))
        return false;
    char name[32];
    std::snprintf(name, sizeof name, "WM_S%d", DefaultScreen(x.display));
    if (XGetSelectionOwner(x.display, XInternAtom(x.display, name, False)) != None)
        return true;
    // With only-if-exists True, None means that no client has created this atom, so no manager can
    // have set the property.
    const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool named = false;
    if (XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success
        && data != nullptr) {
        // Reading a property that is not there also returns Success, with type None and count 0,
        // so type and count decide.
        named = type == XA_WINDOW && count == 1;
    }
    if (data != nullptr)
        XFree(data);
    return named;
}

bool X11PlaceClient(SDL_Window* window, const platform::Bounds& client)
{
    X11Window x;
    if (!GetX11(window, x) || client.w <= 0 || client.h <= 0)
        return false;
    // SDL keeps a fixed-size window's minimum and maximum at its windowed size; the size asked
    // for here is what it becomes.
    XSizeHints* hints = XAllocSizeHints();
    if (hints != nullptr) {
        long supplied = 0;
        XGetWMNormalHints(x.display, x.window, hints, &supplied);
        // The flags tell which fields count. The hints already on the window were read first, so
        // that its other fields survive the write.
        hints->flags |= PMinSize | PMaxSize | PPosition | USPosition;
        hints->min_width = hints->max_width = client.w;
        hints->min_height = hints->max_height = client.h;
        hints->x = client.x;
        hints->y = client.y;
        XSetWMNormalHints(x.display, x.window, hints);
        XFree(hints);
    }
    XMoveResizeWindow(x.display, x.window, client.x, client.y, unsigned(client.w), unsigned(client.h));
    XRaiseWindow(x.display, x.window);
    XSync(x.display, False);
    return true;
}

#else

bool X11ClientGeometry(SDL_Window*, platform::Bounds&) { return false; }
bool X11HasWindowManager(SDL_Window*) { return false; }
bool X11PlaceClient(SDL_Window*, const platform::Bounds&) { return false; }

#endif

} // namespace sdl
