// The program's icon: the game's carrot (the same drawing as everywhere else it shows) lying on
// a round patch of meadow by the soil it came out of, lit from the upper left. One drawing,
// rendered afresh at every size so small icons stay crisp: the window's icon in the data folder
// and the desktop's icons in the hicolor theme's layout.
//
// make-icon <data folder> <icon theme folder> <app id> <size>...
#include "Draw.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kWindowIconSize = 64;
constexpr int kCarrot = 84;

draw::Picture Icon(int size)
{
    using draw::Paint;
    using draw::Rgb;
    draw::Picture picture(size, size);
    draw::Painter p(picture);
    const double s = size;
    const double line = std::max(1.0, s / 50);

    const draw::Colour meadow = Rgb(110, 180, 70);
    p.Circle(s * 0.5, s * 0.5, s * 0.5 - line);
    p.FillStroke(Paint::Radial(s * 0.34, s * 0.3, s * 0.04, s * 0.5, s * 0.5, s * 0.55,
                               { { 0, draw::Shade(meadow, 0.45) }, { 1, draw::Shade(meadow, -0.3) } }),
                 draw::Shade(meadow, -0.6), line);

    const draw::Colour soil = Rgb(140, 95, 55);
    p.Ellipse(s * 0.5, s * 0.78, s * 0.32, s * 0.1);
    p.FillStroke(Paint::Linear(s * 0.2, s * 0.7, s * 0.8, s * 0.88,
                               { { 0, draw::Shade(soil, 0.2) }, { 1, draw::Shade(soil, -0.35) } }),
                 draw::Shade(soil, -0.6), line * 0.8);

    draw::Goods(p, kCarrot, s * 0.5, s * 0.46, s * 0.78);
    return picture;
}

bool Write(const std::filesystem::path& path, int size)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (Icon(size).WritePng(path.string()))
        return true;
    std::fprintf(stderr, "make-icon: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-icon <data folder> <icon theme folder> <app id> <size>...\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path theme = argv[2];
    const std::string id = argv[3];
    bool ok = Write(data / "icon.png", kWindowIconSize);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "make-icon: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ok = Write(theme / folder / "apps" / (id + ".png"), size) && ok;
    }
    return ok ? 0 : 1;
}
