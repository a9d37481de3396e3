// Draws the world map's progress boards: the race board's wooden mount (one frame per stage:
// five, three and two rows), the five rival farmers' faces, the row divider, the bar and its
// frame, and the hero's money board with its bar. Plain integer arithmetic on fixed inputs, so
// every run writes the same bytes. Usage: make-board-art <output folder>
#include "Canvas.h"
#include "PixelText.h"

#include <cstdio>
#include <string>

namespace {

using canvas::Image;
using canvas::Rgba;

constexpr int kMountW = 270;
constexpr int kMountH = 300;

const Rgba kWoodDark { 92, 58, 30, 255 };
const Rgba kWood { 150, 102, 58, 240 };
const Rgba kWoodLight { 182, 132, 80, 240 };
const Rgba kNail { 210, 200, 170, 255 };
const Rgba kParchment { 240, 226, 188, 255 };
const Rgba kInk { 70, 44, 20, 255 };

// Planks across the board with darker seams and a grain that follows the plank.
void Planks(Image& img, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int plank = (y - y0) / 24;
            const bool seam = (y - y0) % 24 == 0;
            const int grain = ((x * 3 + plank * 37 + (y - y0) % 24 * 11) % 29 == 0) ? 22 : 0;
            Rgba c = (plank % 2 == 0) ? kWood : kWoodLight;
            c.r = std::uint8_t(c.r - grain);
            c.g = std::uint8_t(c.g - grain);
            c.b = std::uint8_t(c.b - grain / 2);
            img.Set(x, y, seam ? kWoodDark : c);
        }
    img.Outline(x0, y0, x1, y1, 4, kWoodDark);
    for (int nx : { x0 + 8, x1 - 9 })
        for (int ny : { y0 + 8, y1 - 9 })
            img.Disc(nx, ny, 2, kNail);
}

// The mount of one stage: a board with a row slot per rival still in the race.
void Mount(Image& img, int frame, int rows)
{
    const int x0 = frame * kMountW;
    const int height = 44 + 51 * rows;
    Planks(img, x0, 0, x0 + kMountW, height);
    // A little flag at the top: the race.
    img.Fill(x0 + 16, 10, x0 + 19, 36, kWoodDark);
    for (int y = 0; y < 12; ++y)
        img.Fill(x0 + 19, 10 + y, x0 + 19 + 14 - y, 11 + y, Rgba { 200, 40, 40, 255 });
    canvas::DrawPixelText(img, x0 + 40, 14, "RACE", 2, kInk);
    // Row slots behind the bars (rows drawn at board y + 51 i from the board's own top).
    for (int i = 0; i < rows; ++i)
        img.Fill(x0 + 56, 26 + 51 * i, x0 + 256, 54 + 51 * i, Rgba { 120, 80, 44, 200 });
}

// A rival's face: skin, hair or hat in the rival's colour, eyes and a smile.
void Face(Image& img, int slot)
{
    const Rgba hats[5] = { { 190, 50, 40, 255 }, { 60, 110, 190, 255 }, { 60, 150, 60, 255 }, { 200, 160, 40, 255 },
        { 120, 70, 150, 255 } };
    const int x0 = slot * 20;
    img.Disc(x0 + 10, 11, 8, Rgba { 236, 196, 160, 255 });
    img.Fill(x0 + 2, 1, x0 + 18, 6, hats[slot]);
    img.Fill(x0 + 5, 0, x0 + 15, 2, hats[slot]);
    img.Set(x0 + 7, 10, kInk);
    img.Set(x0 + 13, 10, kInk);
    for (int x = 7; x <= 13; ++x)
        img.Set(x0 + x, 15 + ((x == 7 || x == 13) ? -1 : 0), kInk);
    if (slot % 2 == 1) // a beard for every other farmer
        img.Fill(x0 + 6, 17, x0 + 14, 19, Rgba { 110, 70, 40, 255 });
}

// A bar that shades from green at its right end (where it fills from) to yellow.
Image Bar(int w, int h)
{
    Image img(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int t = x * 255 / (w - 1);
            const int shine = y < h / 3 ? 30 : 0;
            img.Set(x, y, Rgba { std::uint8_t(std::min(255, 230 - t * 150 / 255 + shine)), std::uint8_t(std::min(255, 190 + shine)),
                              std::uint8_t(40 + shine), 255 });
        }
    return img;
}

bool Write(const std::string& folder, const char* name, const Image& img)
{
    if (canvas::WritePng(folder + "/" + name, img))
        return true;
    std::fprintf(stderr, "make-board-art: cannot write %s/%s\n", folder.c_str(), name);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-board-art <output folder>\n");
        return 2;
    }
    const std::string out = argv[1];

    Image mount(3 * kMountW, kMountH);
    Mount(mount, 0, 5);
    Mount(mount, 1, 3);
    Mount(mount, 2, 2);

    Image faces(100, 20);
    for (int slot = 0; slot < 5; ++slot)
        Face(faces, slot);

    Image joint(150, 4);
    joint.Fill(0, 1, 150, 3, kWoodDark);
    joint.Fill(0, 0, 150, 1, kWoodLight);

    Image barMount(184, 20, kWoodDark);
    barMount.Fill(2, 2, 182, 18, kParchment);
    barMount.Fill(17, 6, 166, 16, Rgba { 90, 70, 50, 255 });

    Image hero(240, 84);
    Planks(hero, 0, 0, 240, 84);
    hero.Disc(24, 30, 12, Rgba { 232, 190, 60, 255 });
    hero.Disc(24, 30, 8, Rgba { 250, 214, 90, 255 });
    canvas::DrawPixelText(hero, 44, 14, "GOAL", 2, kInk);
    hero.Fill(40, 50, 200, 66, kWoodDark);
    hero.Fill(42, 52, 198, 64, Rgba { 90, 70, 50, 255 });

    const bool ok = Write(out, "competeboard_mount.png", mount) && Write(out, "competeboard_faces.png", faces)
        && Write(out, "competeboard_joint.png", joint) && Write(out, "competeboard_bar.png", Bar(145, 8))
        && Write(out, "competeboard_barmount.png", barMount) && Write(out, "tobb_board.png", hero)
        && Write(out, "tobb_bar.png", Bar(153, 10));
    return ok ? 0 : 1;
}
