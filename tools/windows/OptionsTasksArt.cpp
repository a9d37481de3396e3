#include "OptionsTasksArt.h"

#include "Canvas.h"
#include "GoodsArt.h"
#include "WindowArt.h"

#include <algorithm>
#include <cstdint>

namespace windowart {

namespace {

using canvas::Image;
using canvas::Rgba;

const Rgba kGoldDark { 160, 112, 16, 255 };
const Rgba kSilver { 200, 204, 212, 255 };
const Rgba kSilverDark { 120, 124, 136, 255 };

Rgba Shade(Rgba c, int d)
{
    return canvas::GoodsShade(c, d);
}

// A ribbon behind a caption, with notched ends.
void Ribbon(Image& img, int x0, int y0, int x1, int y1)
{
    const Rgba red { 168, 52, 40, 255 };
    const int h = y1 - y0;
    img.Fill(x0 + h / 2, y0, x1 - h / 2, y1, red);
    for (int y = 0; y < h; ++y) {
        const int notch = y < h / 2 ? y : h - 1 - y;
        img.Fill(x0 + notch, y0 + y, x0 + h / 2, y0 + y + 1, Shade(red, -30));
        img.Fill(x1 - h / 2, y0 + y, x1 - notch, y0 + y + 1, Shade(red, -30));
    }
    img.Fill(x0 + h / 2, y0 + 3, x1 - h / 2, y0 + 5, Shade(red, 40));
    img.Fill(x0 + h / 2, y1 - 4, x1 - h / 2, y1 - 2, Shade(red, -50));
}

// A medal: a disc with a darker ring and a star-like cross in the middle.
void Medal(Image& img, int cx, int cy, int r, Rgba face, Rgba ring)
{
    img.Disc(cx, cy, r, ring);
    img.Disc(cx, cy, r - 2, face);
    img.Fill(cx - 1, cy - r / 2, cx + 2, cy + r / 2 + 1, ring);
    img.Fill(cx - r / 2, cy - 1, cx + r / 2 + 1, cy + 2, ring);
}

void Coin(Image& img, int cx, int cy, int r)
{
    img.Disc(cx, cy, r, kGoldDark);
    img.Disc(cx, cy, r - 3, kGold);
    img.Fill(cx - 2, cy - r / 2, cx + 3, cy + r / 2 + 1, kGoldDark);
    img.Disc(cx - r / 3, cy - r / 3, 2, Rgba { 255, 240, 170, 255 });
}

void Separator(Image& img, int x0, int x1, int y)
{
    img.Fill(x0, y, x1, y + 1, Shade(kWood, 30));
    img.Fill(x0, y + 1, x1, y + 2, kWoodLight);
}

Image OkButtons()
{
    Image img(128, 160);
    const Rgba faces[4] = { { 150, 100, 52, 255 }, { 176, 124, 70, 255 }, { 112, 72, 36, 255 }, { 130, 120, 108, 255 } };
    for (int i = 0; i < 4; ++i) {
        const int top = i * 40;
        img.Fill(1, top + 1, 127, top + 39, faces[i]);
        // Planks: a darker seam every 10 rows, lighter grain between.
        for (int y = top + 10; y < top + 39; y += 10)
            img.Fill(3, y, 125, y + 1, Shade(faces[i], -28));
        for (int x = 9; x < 120; x += 23)
            img.Fill(x, top + 5 + (x % 3), x + 9, top + 6 + (x % 3), Shade(faces[i], 18));
        img.Outline(0, top, 128, top + 40, 2, i == 2 ? kWoodDark : Shade(faces[i], -55));
        if (i != 2)
            img.Fill(2, top + 2, 126, top + 4, Shade(faces[i], 36));
        for (int cx : { 7, 120 }) {
            img.Disc(cx, top + 20, 2, Shade(faces[i], -60));
        }
        img.Set(0, top, Rgba {});
        img.Set(127, top, Rgba {});
        img.Set(0, top + 39, Rgba {});
        img.Set(127, top + 39, Rgba {});
    }
    return img;
}

// Slider track {0,0,200,16}, fill {0,16,200,32}, thumb {200,0,220,28}; check box off
// {280,0,304,24} and on {304,0,328,24}.
Image OptionsWidgets()
{
    Image img(328, 32);
    // The groove.
    img.Fill(0, 2, 200, 14, Shade(kParchmentDeep, -30));
    img.Fill(0, 2, 200, 4, kWoodDark);
    img.Fill(0, 12, 200, 14, kWoodLight);
    img.Fill(0, 2, 1, 14, kWoodDark);
    img.Fill(199, 2, 200, 14, kWoodLight);
    // The fill: green with a lighter upper half.
    img.Fill(0, 19, 200, 29, Rgba { 78, 148, 60, 255 });
    img.Fill(0, 19, 200, 23, Rgba { 122, 188, 90, 255 });
    img.Fill(0, 28, 200, 29, Rgba { 46, 96, 36, 255 });
    // The thumb: a wooden peg.
    img.Fill(201, 1, 219, 27, kWood);
    img.Outline(200, 0, 220, 28, 1, kWoodDark);
    for (int y = 5; y < 24; y += 4)
        img.Fill(204, y, 216, y + 1, kWoodLight);
    // The check boxes.
    for (int box = 0; box < 2; ++box) {
        const int x = 280 + 24 * box;
        img.Fill(x + 1, 1, x + 23, 23, kParchment);
        img.Outline(x, 0, x + 24, 24, 2, kWoodDark);
        img.Fill(x + 2, 2, x + 22, 4, Shade(kParchment, -30));
        if (box == 1) {
            const Rgba green { 40, 150, 50, 255 };
            for (int i = 0; i < 6; ++i)
                img.Fill(x + 4 + i, 11 + i, x + 7 + i, 14 + i, green);
            for (int i = 0; i < 11; ++i)
                img.Fill(x + 9 + i, 16 - i, x + 12 + i, 19 - i, green);
        }
    }
    return img;
}

Image OptionsWindow()
{
    Image img = Panel(448, 336, 14, true);
    Ribbon(img, 96, 14, 352, 50);
    // The sliders stand on one board, the boxes on another.
    Inset(img, 28, 56, 420, 134);
    Inset(img, 28, 142, 420, 262);
    // Note symbols beside the music line, a drum beside the effects.
    const Rgba ink = Shade(kWoodDark, 10);
    img.Fill(196, 66, 198, 82, ink);
    img.Disc(194, 82, 3, ink);
    img.Fill(196, 66, 204, 69, ink);
    img.Disc(198, 113, 6, ink);
    img.Disc(198, 113, 4, Shade(kParchmentDeep, -10));
    return img;
}

Image TaskLevelWindow()
{
    Image img = Panel(466, 556, 16, true);
    Ribbon(img, 84, 22, 382, 70);
    // The record board: the times, the bonuses and the best time, with their medals.
    Inset(img, 235, 136, 422, 396);
    Medal(img, 254, 163, 9, kGold, kGoldDark);
    Medal(img, 254, 193, 9, kSilver, kSilverDark);
    Separator(img, 245, 412, 214);
    Coin(img, 254, 263, 9);
    Medal(img, 254, 291, 9, kGold, kGoldDark);
    Medal(img, 254, 319, 9, kSilver, kSilverDark);
    Separator(img, 245, 412, 338);
    // An hourglass before the best time.
    const Rgba glass = Shade(kWoodDark, 20);
    canvas::FillTrapezoid(img, 347, 247, 261, 355, 253, 255, glass);
    canvas::FillTrapezoid(img, 355, 253, 255, 363, 247, 261, glass);
    // The strip under the buyers' portraits: from the hover band's left, top and right, deep
    // enough for the 56-pixel heads drawn from y 432.
    Inset(img, 103, 430, 363, 490);
    return img;
}

// Frame 0 the money board (a coin and a slot for the amount under its caption), frame 1 the
// goods board; each has faint rules between the rows of goals.
Image TaskLevelBoards()
{
    Image img(344, 260);
    for (int frame = 0; frame < 2; ++frame) {
        const int x0 = frame * 172;
        img.Fill(x0 + 2, 2, x0 + 170, 258, kParchmentDeep);
        img.Outline(x0, 0, x0 + 172, 260, 3, kWood);
        img.Outline(x0, 0, x0 + 172, 260, 1, kWoodDark);
        const int firstRow = frame == 0 ? 9 : 19;
        const int rows = frame == 0 ? 4 : 6;
        for (int i = 1; i < rows; ++i)
            img.Fill(x0 + 14, firstRow + 39 * i - 2, x0 + 158, firstRow + 39 * i - 1, Shade(kParchmentDeep, -24));
        if (frame == 0) {
            Separator(img, x0 + 10, x0 + 162, 190);
            Coin(img, x0 + 44, 242, 14);
            // The amount is written in white, on a dark slot.
            img.Fill(x0 + 77, 226, x0 + 164, 256, Shade(kWood, -20));
            img.Outline(x0 + 77, 226, x0 + 164, 256, 2, kWoodDark);
        }
    }
    return img;
}

Image TaskLevelGoods()
{
    const int codes[22] = { 84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122,
                            126, 127, 128 };
    Image img(252, 144);
    for (int index = 0; index < 28; ++index) {
        const int cx = (index % 7) * 36 + 18;
        const int cy = (index / 7) * 36 + 18;
        if (index < 22)
            canvas::DrawGoods(img, cx, cy, 14, codes[index]);
        else if (index == 27)
            canvas::DrawGoods(img, cx, cy, 14, 125);
    }
    return img;
}

} // namespace

bool WriteOptionsArt(const std::string& dir)
{
    bool ok = canvas::WritePng(dir + "/options_window.png", OptionsWindow());
    ok &= canvas::WritePng(dir + "/options_widgets.png", OptionsWidgets());
    ok &= canvas::WritePng(dir + "/window_ok_buttons.png", OkButtons());
    return ok;
}

bool WriteTaskLevelArt(const std::string& dir)
{
    bool ok = canvas::WritePng(dir + "/tasklevel_window.png", TaskLevelWindow());
    ok &= canvas::WritePng(dir + "/tasklevel_boards.png", TaskLevelBoards());
    ok &= canvas::WritePng(dir + "/tasklevel_goods.png", TaskLevelGoods());
    return ok;
}

} // namespace windowart
