// grab-root: reads the root window of $DISPLAY, optionally writes it as a PNG, and counts the
// pixels of one colour in a band of rows at the top of the screen. The smoke check uses it to
// see what a player would see, windows and all.
//
//   grab-root [--png FILE [--crop X,Y,W,H]] [--find RRGGBB [--tolerance N] [--top PERCENT] [--at-least N]]
//
// With --crop only that rectangle of the screen goes into the PNG (the pointer check compares
// one button's looks).
//
// Exit status: 0 when the colour was found often enough (or nothing was asked), 1 when it was
// not, 2 on a usage error or when the display cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "Canvas.h"

namespace {

int Usage(const char* why)
{
    std::fprintf(stderr, "grab-root: %s\n"
                         "usage: grab-root [--png FILE [--crop X,Y,W,H]] [--find RRGGBB [--tolerance N] [--top PERCENT] [--at-least N]]\n",
                 why);
    return 2;
}

bool ParseNumber(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

// The channel a mask selects, scaled to 8 bits (the root is 24- or 32-bit TrueColor here).
std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return std::uint8_t(((pixel & mask) >> shift) * 255 / top);
}

} // namespace

int main(int argc, char** argv)
{
    std::string png;
    bool crop = false;
    long cropBox[4] = { 0, 0, 0, 0 };
    bool find = false;
    long colour = 0, tolerance = 8, topPercent = 20, atLeast = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr)
            return Usage(("missing value after " + arg).c_str());
        ++i;
        if (arg == "--png") {
            png = value;
        } else if (arg == "--crop") {
            char x[16], y[16], cw[16], ch[16];
            if (std::sscanf(value, "%15[0-9],%15[0-9],%15[0-9],%15[0-9]", x, y, cw, ch) != 4
                || !ParseNumber(x, 0, 1 << 16, cropBox[0]) || !ParseNumber(y, 0, 1 << 16, cropBox[1])
                || !ParseNumber(cw, 1, 1 << 16, cropBox[2]) || !ParseNumber(ch, 1, 1 << 16, cropBox[3]))
                return Usage("--crop takes X,Y,W,H");
            crop = true;
        } else if (arg == "--find") {
            char* end = nullptr;
            colour = std::strtol(value, &end, 16);
            if (std::strlen(value) != 6 || *end != '\0')
                return Usage("--find takes six hex digits RRGGBB");
            find = true;
        } else if (arg == "--tolerance") {
            if (!ParseNumber(value, 0, 255, tolerance))
                return Usage("--tolerance takes 0..255");
        } else if (arg == "--top") {
            if (!ParseNumber(value, 1, 100, topPercent))
                return Usage("--top takes a percentage 1..100");
        } else if (arg == "--at-least") {
            if (!ParseNumber(value, 1, 1L << 30, atLeast))
                return Usage("--at-least takes a count above 0");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return Usage("cannot open the display");
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, root, &attributes) == 0)
        return Usage("cannot read the root window");
    const int w = attributes.width, h = attributes.height;
    // The root's image includes the windows mapped on it, as the screen shows them.
    XImage* image = XGetImage(display, root, 0, 0, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (image == nullptr)
        return Usage("cannot read the screen");
    canvas::Image screen(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            screen.At(x, y) = { Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask), 255 };
        }
    XDestroyImage(image);
    XCloseDisplay(display);

    if (crop && (cropBox[0] + cropBox[2] > w || cropBox[1] + cropBox[3] > h))
        return Usage("--crop lies outside the screen");
    canvas::Image part(crop ? int(cropBox[2]) : 0, crop ? int(cropBox[3]) : 0);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            part.At(x, y) = screen.At(int(cropBox[0]) + x, int(cropBox[1]) + y);
    if (!png.empty() && !canvas::WritePng(png, crop ? part : screen)) {
        std::fprintf(stderr, "grab-root: cannot write %s\n", png.c_str());
        return 2;
    }
    if (!find)
        return 0;
    const int want[3] = { int(colour >> 16) & 0xFF, int(colour >> 8) & 0xFF, int(colour) & 0xFF };
    const int rows = int(long(h) * topPercent / 100);
    long found = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < w; ++x) {
            const canvas::Rgba p = screen.At(x, y);
            const int got[3] = { p.r, p.g, p.b };
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(got[c] - want[c]) <= tolerance;
            found += close ? 1 : 0;
        }
    std::printf("grab-root: %ld pixels of %06lX (within %ld) in the top %d of %d rows\n", found, colour, tolerance,
                rows, h);
    return found >= atLeast ? 0 : 1;
}
