// Writes the GUI page's images into the folder given on the command line: the window's frame
// sheet, the button sheet, the icon frames and the widgets' sheet. Everything comes from integer formulas, so every
// run writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "Canvas.h"

namespace {


using canvas::Image;
using canvas::Rgba;
using canvas::WritePng;


// 64 x 64: 16 x 16 corners, edges and a translucent centre for the nine-slice frame.
Image MakeFrame()
{
    Image img(64, 64);
    const Rgba centre { 24, 40, 72, 220 }, edge { 180, 150, 90, 255 }, light { 240, 220, 160, 255 };
    img.Fill(0, 0, 64, 64, centre);
    img.Fill(0, 0, 64, 16, edge);
    img.Fill(0, 48, 64, 64, edge);
    img.Fill(0, 0, 16, 64, edge);
    img.Fill(48, 0, 64, 64, edge);
    // A light inner line along the edges and a stud in each corner.
    img.Fill(12, 12, 52, 14, light);
    img.Fill(12, 50, 52, 52, light);
    img.Fill(12, 12, 14, 52, light);
    img.Fill(50, 12, 52, 52, light);
    for (int cx : { 6, 58 })
        for (int cy : { 6, 58 })
            img.Fill(cx - 3, cy - 3, cx + 3, cy + 3, light);
    // Rounded outer corners.
    for (int cx : { 0, 63 })
        for (int cy : { 0, 63 })
            img.Set(cx, cy, Rgba {});
    return img;
}

// 192 x 192: four 128 x 40 looks of the text buttons down the left (normal, over, pressed,
// disabled) and four 48 x 48 looks of the icon button on the right.
Image MakeButtons()
{
    Image img(192, 192);
    const Rgba faces[4] = { { 60, 110, 180, 255 }, { 90, 150, 220, 255 }, { 30, 70, 130, 255 }, { 110, 110, 110, 255 } };
    const Rgba rims[4] = { { 200, 220, 255, 255 }, { 255, 255, 255, 255 }, { 20, 40, 80, 255 }, { 150, 150, 150, 255 } };
    for (int i = 0; i < 4; ++i) {
        img.Fill(0, i * 40, 128, i * 40 + 40, faces[i]);
        img.Outline(0, i * 40, 128, i * 40 + 40, 2, rims[i]);
        img.Fill(128, i * 48, 176, i * 48 + 48, faces[i]);
        img.Outline(128, i * 48, 176, i * 48 + 48, 2, rims[i]);
    }
    return img;
}

// 128 x 32: four icon frames (square, diamond, cross, ring).
Image MakeIcons()
{
    Image img(128, 32);
    const Rgba colours[4] = { { 250, 200, 60, 255 }, { 120, 220, 90, 255 }, { 230, 90, 80, 255 }, { 170, 120, 240, 255 } };
    for (int f = 0; f < 4; ++f) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int dx = x * 2 - 31, dy = y * 2 - 31;
                bool on = false;
                switch (f) {
                case 0: on = std::abs(dx) < 22 && std::abs(dy) < 22; break;
                case 1: on = std::abs(dx) + std::abs(dy) < 28; break;
                case 2: on = (std::abs(dx) < 8 && std::abs(dy) < 26) || (std::abs(dy) < 8 && std::abs(dx) < 26); break;
                default: {
                    const int r = dx * dx + dy * dy;
                    on = r < 26 * 26 && r > 14 * 14;
                }
                }
                if (on)
                    img.Set(f * 32 + x, y, colours[f]);
            }
    }
    return img;
}

// 448 x 256: the widgets' sheet. Top row: the music slider (track 0,0..200,16, fill
// 0,16..200,32, thumb 200,0..220,28), the list's vertical slider (track 224,0..240,80, fill
// 240,0..256,80, thumb 256,0..272,20), the check box (unchecked 280,0..304,24, checked
// 304,0..328,24), the scroll buttons (up 336..408 x 0..24 and down 336..408 x 24..48, three
// looks of 24 each) and a 32 x 32 speaker picture at 416,0. Below: the list's background
// (0,40..180,180), its hover and select rows (0,180..160,206 and 160,180..320,206) and the
// name entry's field (0,210..220,242).
Image MakeWidgets()
{
    Image img(448, 256);
    const Rgba groove { 56, 70, 104, 255 }, rim { 150, 170, 210, 255 }, fill { 240, 190, 70, 255 };
    const Rgba knob { 230, 235, 245, 255 }, knobRim { 90, 110, 150, 255 };
    // Music slider.
    img.Fill(0, 0, 200, 16, groove);
    img.Outline(0, 0, 200, 16, 1, rim);
    img.Fill(0, 16, 200, 32, fill);
    img.Outline(0, 16, 200, 32, 1, { 255, 230, 150, 255 });
    img.Fill(200, 0, 220, 28, knob);
    img.Outline(200, 0, 220, 28, 2, knobRim);
    img.Fill(209, 6, 211, 22, knobRim);
    // The list's slider, standing up.
    img.Fill(224, 0, 240, 80, groove);
    img.Outline(224, 0, 240, 80, 1, rim);
    img.Fill(240, 0, 256, 80, { 90, 150, 220, 255 });
    img.Fill(256, 0, 272, 20, knob);
    img.Outline(256, 0, 272, 20, 2, knobRim);
    // Check box: an empty square, and the same with a tick.
    for (int i = 0; i < 2; ++i) {
        const int x0 = 280 + i * 24;
        img.Fill(x0, 0, x0 + 24, 24, { 245, 245, 240, 255 });
        img.Outline(x0, 0, x0 + 24, 24, 2, knobRim);
    }
    for (int t = 0; t < 12; ++t) {
        // Short stroke down to the right, then a long one up.
        const int x = 304 + 5 + t, y = t < 4 ? 12 + t : 16 - (t - 4);
        img.Fill(x, y - 1, x + 2, y + 2, { 40, 140, 60, 255 });
    }
    // Scroll buttons: normal, over, pressed; an arrow up on the first row, down on the second.
    const Rgba faces[3] = { { 60, 110, 180, 255 }, { 90, 150, 220, 255 }, { 30, 70, 130, 255 } };
    for (int look = 0; look < 3; ++look)
        for (int dir = 0; dir < 2; ++dir) {
            const int x0 = 336 + look * 24, y0 = dir * 24;
            img.Fill(x0, y0, x0 + 24, y0 + 24, faces[look]);
            img.Outline(x0, y0, x0 + 24, y0 + 24, 1, rim);
            for (int row = 0; row < 8; ++row) {
                const int half = dir == 0 ? row : 7 - row;
                img.Fill(x0 + 12 - half - 1, y0 + 8 + row, x0 + 12 + half + 1, y0 + 9 + row, knob);
            }
        }
    // Speaker: a box, a cone and two arcs.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int dx = x - 12, dy = y - 16;
            const int r2 = dx * dx + dy * dy;
            const bool box = x >= 4 && x < 10 && y >= 11 && y < 21;
            const bool cone = x >= 10 && x < 17 && std::abs(dy) <= 5 + (x - 10);
            const bool arcs = x > 17 && ((r2 >= 64 && r2 < 90) || (r2 >= 144 && r2 < 180)) && std::abs(dy) < dx;
            if (box || cone || arcs)
                img.Set(416 + x, y, { 250, 220, 120, 255 });
        }
    // List background, rows and entry field.
    img.Fill(0, 40, 180, 180, { 16, 24, 44, 235 });
    img.Outline(0, 40, 180, 180, 2, rim);
    img.Fill(0, 180, 160, 206, { 80, 120, 190, 160 });
    img.Fill(160, 180, 320, 206, { 200, 150, 50, 200 });
    img.Outline(160, 180, 320, 206, 1, fill);
    img.Fill(0, 210, 220, 242, { 245, 245, 235, 255 });
    img.Outline(0, 210, 220, 242, 2, knobRim);
    img.Fill(2, 212, 218, 240, { 30, 40, 70, 255 });
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-guidemo OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    const bool ok = WritePng(dir + "guidemo_frame.png", MakeFrame()) &&
        WritePng(dir + "guidemo_buttons.png", MakeButtons()) && WritePng(dir + "guidemo_icons.png", MakeIcons()) &&
        WritePng(dir + "guidemo_widgets.png", MakeWidgets());
    if (!ok) {
        std::fprintf(stderr, "make-guidemo: writing into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
