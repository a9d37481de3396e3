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
#include "Draw.h"

#include <vector>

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
    // Red, green and blue bytes of each pixel, row after row.
    std::vector<std::uint8_t> screen(std::size_t(w) * std::size_t(h) * 3);
    auto at = [&](int x, int y) { return &screen[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            std::uint8_t* out = at(x, y);
            out[0] = Channel(p, image->red_mask);
            out[1] = Channel(p, image->green_mask);
            out[2] = Channel(p, image->blue_mask);
        }
    XDestroyImage(image);
    XCloseDisplay(display);

    if (crop && (cropBox[0] + cropBox[2] > w || cropBox[1] + cropBox[3] > h))
        return Usage("--crop lies outside the screen");
    const int left = crop ? int(cropBox[0]) : 0, top = crop ? int(cropBox[1]) : 0;
    const int pw = crop ? int(cropBox[2]) : w, ph = crop ? int(cropBox[3]) : h;
    bool written = png.empty();
    if (!written && pw > 0 && ph > 0) {
        draw::Picture picture(pw, ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                const std::uint8_t* p = at(left + x, top + y);
                picture.Set(x, y, draw::Rgb(p[0], p[1], p[2]));
            }
        written = picture.WritePng(png);
    }
    if (!written) {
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
            const std::uint8_t* p = at(x, y);
            const int got[3] = { p[0], p[1], p[2] };
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(got[c] - want[c]) <= tolerance;
            found += close ? 1 : 0;
        }
    std::printf("grab-root: %ld pixels of %06lX (within %ld) in the top %d of %d rows\n", found, colour, tolerance,
                rows, h);
    return found >= atLeast ? 0 : 1;
}
