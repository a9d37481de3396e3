// Writes the HUD's pictures and its goal sound into the folder given on the command line.
// Integer arithmetic for the pictures and a fixed formula for the sound, so every run writes
// the same bytes.
#include "Canvas.h"
#include "GoodsArt.h"
#include "OggEncoder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using canvas::Image;
using canvas::Rgba;

namespace {

const Rgba kWood { 112, 78, 48, 255 };
const Rgba kWoodDark { 78, 52, 32, 255 };
const Rgba kWoodLight { 170, 126, 80, 255 };
const Rgba kEdge { 214, 180, 112, 255 };
const Rgba kTabLit { 150, 112, 64, 255 };
const Rgba kInk { 60, 40, 24, 255 };
// The top bar is light, so the dark goal numbers and the medal colours read on it.
const Rgba kParchment { 236, 214, 168, 255 };

// Wood planks: horizontal bands with a darker seam every 12 rows.
void Planks(Image& img, int x0, int y0, int x1, int y1, Rgba face)
{
    for (int y = y0; y < y1; ++y) {
        const int band = (y - y0) % 12;
        const Rgba c = band == 0 ? canvas::GoodsShade(face, -40) : canvas::GoodsShade(face, ((y - y0) / 12) % 2 == 0 ? 0 : -8);
        img.Fill(x0, y, x1, y + 1, c);
    }
    img.Outline(x0, y0, x1, y1, 2, kEdge);
}

Image TopBar()
{
    Image img(1024, 44);
    // The goal strip on the left, the readouts on the right.
    Planks(img, 0, 0, 544, 40, kParchment);
    Planks(img, 560, 0, 1024, 44, kParchment);
    // A coin before the money and a clock face before the time.
    img.Disc(578, 22, 11, Rgba { 240, 200, 60, 255 });
    img.Disc(578, 22, 7, Rgba { 255, 226, 110, 255 });
    img.Disc(706, 22, 11, Rgba { 240, 236, 220, 255 });
    img.Fill(705, 13, 707, 23, kInk);
    img.Fill(706, 21, 714, 23, kInk);
    return img;
}

// The bottom bar (y 675-768 of the screen) with no tab, one tab or two, one of them lit.
Image Bar(int tabs, int lit)
{
    const int top = tabs == 0 ? 0 : 40;
    Image img(1024, top + 93);
    Planks(img, 0, top, 1024, top + 93, kWood);
    // The icon's frame and the dots' column on the left.
    img.Fill(38, top + 6, 158, top + 89, kWoodDark);
    img.Outline(38, top + 6, 158, top + 89, 2, kEdge);
    img.Fill(160, top + 6, 180, top + 89, kWoodDark);
    for (int t = 0; t < tabs; ++t) {
        const int x0 = t == 0 ? 0 : 188;
        const int x1 = t == 0 ? 188 : 360;
        const Rgba face = t + 1 == lit ? kTabLit : kWoodDark;
        img.Fill(x0, 0, x1, top + 2, face);
        img.Outline(x0, 0, x1, top + 2, 2, kEdge);
    }
    return img;
}

Image MenuButton()
{
    Image img(96, 108);
    const Rgba faces[3] = { { 120, 60, 40, 255 }, { 160, 84, 52, 255 }, { 96, 46, 30, 255 } };
    for (int look = 0; look < 3; ++look) {
        const int y = look * 36;
        img.Fill(2, y + 2, 94, y + 34, faces[look]);
        img.Outline(0, y, 96, y + 36, 2, kEdge);
    }
    return img;
}

// n pips in a row at the bottom of a frame.
void Pips(Image& img, int fx, int fy, int n)
{
    for (int i = 0; i < n; ++i)
        img.Disc(fx + 55 - (n - 1) * 6 + i * 12, fy + 72, 4, Rgba { 250, 220, 90, 255 });
}

void House(Image& img, int fx, int fy, Rgba wall, Rgba roof)
{
    img.Fill(fx + 25, fy + 30, fx + 85, fy + 64, wall);
    canvas::FillTrapezoid(img, fy + 8, fx + 55, fx + 55, fy + 30, fx + 18, fx + 92, roof);
    img.Fill(fx + 49, fy + 44, fx + 61, fy + 64, kInk);
}

void Figure(Image& img, int fx, int fy, Rgba body, Rgba head)
{
    img.Disc(fx + 55, fy + 20, 10, head);
    canvas::FillTrapezoid(img, fy + 30, fx + 45, fx + 65, fy + 62, fx + 38, fx + 72, body);
}

// The big icons of the selected objects: 69 frames of 110 x 80, 11 a row (the last row holds
// only the thieves' cage, 66-68).
Image Icons()
{
    Image img(1210, 560);
    // The first goods each production building makes, for its sign.
    const int buildingGoods[11] = { 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113 };
    for (int frame = 0; frame < 69; ++frame) {
        const int fx = (frame % 11) * 110;
        const int fy = (frame / 11) * 80;
        if (frame < 3) {
            Figure(img, fx, fy, Rgba { 70, 140, 60, 255 }, Rgba { 240, 200, 160, 255 });
            Pips(img, fx, fy, frame + 1);
        } else if (frame < 6) {
            Figure(img, fx, fy, Rgba { 60, 90, 170, 255 }, Rgba { 240, 200, 160, 255 });
            Pips(img, fx, fy, frame - 2);
        } else if (frame < 9) {
            Figure(img, fx, fy, Rgba { 200, 110, 200, 255 }, Rgba { 250, 220, 190, 255 });
            img.Disc(fx + 34, fy + 34, 9, Rgba { 200, 230, 255, 200 });
            img.Disc(fx + 76, fy + 34, 9, Rgba { 200, 230, 255, 200 });
            Pips(img, fx, fy, frame - 5);
        } else if (frame < 12) {
            img.Fill(fx + 25, fy + 24, fx + 85, fy + 60, kWoodLight);
            img.Outline(fx + 25, fy + 24, fx + 85, fy + 60, 3, kWoodDark);
            Pips(img, fx, fy, frame - 8);
        } else if (frame < 16) {
            House(img, fx, fy, Rgba { 150, 110, 70, 255 }, Rgba { 120, 40, 30, 255 });
            Pips(img, fx, fy, frame - 11);
        } else if (frame < 49) {
            const int kind = (frame - 16) / 3;
            House(img, fx, fy, Rgba { 200, 190, 170, 255 }, Rgba { 90, 60, 120, 255 });
            canvas::DrawGoods(img, fx + 86, fy + 20, 12, buildingGoods[kind]);
            Pips(img, fx, fy, (frame - 16) % 3 + 1);
        } else if (frame < 54) {
            img.Fill(fx + 15, fy + 40, fx + 95, fy + 62, Rgba { 110, 72, 40, 255 });
            for (int i = 0; i < 4; ++i)
                canvas::FillTrapezoid(img, fy + 22, fx + 26 + i * 20, fx + 28 + i * 20, fy + 42, fx + 20 + i * 20,
                                      fx + 34 + i * 20, Rgba { 70, 160, 60, 255 });
            Pips(img, fx, fy, frame - 48);
        } else if (frame < 59) {
            House(img, fx, fy, Rgba { 230, 200, 140, 255 }, Rgba { 200, 60, 60, 255 });
            img.Fill(fx + 22, fy + 28, fx + 88, fy + 34, Rgba { 250, 250, 250, 255 });
            Pips(img, fx, fy, frame - 53);
        } else if (frame < 62) {
            img.Disc(fx + 55, fy + 44, 22, Rgba { 130, 130, 140, 255 });
            img.Disc(fx + 55, fy + 44, 14, Rgba { 60, 110, 200, 255 });
            img.Fill(fx + 30, fy + 10, fx + 80, fy + 16, kWoodDark);
            Pips(img, fx, fy, frame - 58);
        } else if (frame == 62) {
            for (int x = 0; x < 80; ++x)
                img.Set(fx + 15 + x, fy + 20 + x / 2, kWoodDark);
            img.Fill(fx + 15, fy + 16, fx + 19, fy + 64, kWoodDark);
            img.Fill(fx + 91, fy + 16, fx + 95, fy + 64, kWoodDark);
        } else if (frame < 65) {
            for (int step = 0; step < 5; ++step)
                img.Fill(fx + 25 + step * 12, fy + 60 - step * 10, fx + 85, fy + 64 - step * 10,
                         frame == 63 ? kWoodLight : Rgba { 150, 150, 160, 255 });
        } else if (frame == 65) {
            img.Disc(fx + 55, fy + 40, 26, Rgba { 120, 60, 200, 255 });
            img.Disc(fx + 55, fy + 40, 16, Rgba { 200, 160, 255, 255 });
            img.Disc(fx + 55, fy + 40, 7, Rgba { 255, 255, 255, 255 });
        } else {
            // The cage: a frame of iron bars.
            const Rgba iron { 90, 90, 100, 255 };
            img.Fill(fx + 25, fy + 14, fx + 85, fy + 20, iron);
            img.Fill(fx + 25, fy + 60, fx + 85, fy + 66, iron);
            for (int bar = 0; bar < 6; ++bar)
                img.Fill(fx + 27 + bar * 11, fy + 20, fx + 31 + bar * 11, fy + 60, iron);
            Pips(img, fx, fy, frame - 65);
        }
    }
    return img;
}

// Gold, silver and plain.
Image Medals()
{
    Image img(108, 36);
    const Rgba faces[3] = { { 240, 190, 40, 255 }, { 200, 200, 210, 255 }, { 150, 110, 70, 255 } };
    for (int m = 0; m < 3; ++m) {
        img.Disc(m * 36 + 18, 18, 16, kInk);
        img.Disc(m * 36 + 18, 18, 14, faces[m]);
        img.Disc(m * 36 + 18, 18, 6, canvas::GoodsShade(faces[m], 30));
    }
    return img;
}

Image Dots()
{
    Image img(24, 12);
    img.Disc(6, 6, 5, kInk);
    img.Disc(6, 6, 3, kWood);
    img.Disc(18, 6, 5, kInk);
    img.Disc(18, 6, 4, Rgba { 250, 220, 90, 255 });
    return img;
}

Image TabHighlight()
{
    Image img(192, 40);
    img.Outline(0, 0, 192, 40, 3, Rgba { 255, 240, 150, 220 });
    img.Fill(3, 3, 189, 37, Rgba { 255, 240, 150, 48 });
    return img;
}

// The goal icons, 28 x 28, by goods index (0-21 the goods, 27 money; the others are spare).
Image GoalIcons()
{
    const int codes[22] = { 84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119, 122,
                            126, 127, 128 };
    Image img(196, 112);
    for (int index = 0; index < 28; ++index) {
        const int cx = (index % 7) * 28 + 14;
        const int cy = (index / 7) * 28 + 14;
        if (index < 22) {
            canvas::DrawGoods(img, cx, cy, 11, codes[index]);
        } else if (index == 27) {
            img.Disc(cx, cy, 12, Rgba { 180, 130, 20, 255 });
            img.Disc(cx, cy, 9, Rgba { 250, 210, 70, 255 });
            img.Fill(cx - 1, cy - 6, cx + 2, cy + 7, Rgba { 180, 130, 20, 255 });
        }
    }
    return img;
}

Image Tick()
{
    Image img(24, 24);
    const Rgba green { 40, 170, 60, 255 };
    for (int i = 0; i < 7; ++i)
        img.Fill(3 + i, 12 + i, 6 + i, 15 + i, green);
    for (int i = 0; i < 12; ++i)
        img.Fill(9 + i, 17 - i, 12 + i, 20 - i, green);
    return img;
}

Image Divider()
{
    Image img(8, 38);
    img.Fill(2, 0, 6, 38, kWoodDark);
    img.Fill(3, 0, 5, 38, kEdge);
    return img;
}

Image Board(int width, int height)
{
    Image img(width, height);
    Planks(img, 0, 0, width, height, kWoodLight);
    return img;
}

// A short rising chime of three notes.
std::vector<std::int16_t> Chime()
{
    const int rate = 44100;
    const double notes[3] = { 784.0, 988.0, 1319.0 };
    const int noteLength = rate / 10;
    std::vector<std::int16_t> pcm(std::size_t(noteLength) * 3 + rate / 5, 0);
    for (int n = 0; n < 3; ++n)
        for (int i = 0; i < noteLength + rate / 5 && n * noteLength + i < int(pcm.size()); ++i) {
            const double t = double(i) / rate;
            const double envelope = std::exp(-t * 9.0);
            const double v = 0.25 * envelope * std::sin(2.0 * 3.14159265358979 * notes[n] * t);
            const int index = n * noteLength + i;
            const int sum = pcm[std::size_t(index)] + int(v * 32767.0);
            pcm[std::size_t(index)] = std::int16_t(sum > 32767 ? 32767 : (sum < -32768 ? -32768 : sum));
        }
    return pcm;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-hud-data OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = true;
    ok = canvas::WritePng(dir + "hud_top.png", TopBar()) && ok;
    ok = canvas::WritePng(dir + "hud_bar.png", Bar(0, 0)) && ok;
    ok = canvas::WritePng(dir + "hud_bar_tab.png", Bar(1, 1)) && ok;
    ok = canvas::WritePng(dir + "hud_bar_tabs_left.png", Bar(2, 1)) && ok;
    ok = canvas::WritePng(dir + "hud_bar_tabs_right.png", Bar(2, 2)) && ok;
    ok = canvas::WritePng(dir + "hud_menu_button.png", MenuButton()) && ok;
    ok = canvas::WritePng(dir + "hud_icons.png", Icons()) && ok;
    ok = canvas::WritePng(dir + "hud_medal.png", Medals()) && ok;
    ok = canvas::WritePng(dir + "hud_dots.png", Dots()) && ok;
    ok = canvas::WritePng(dir + "hud_tab_highlight.png", TabHighlight()) && ok;
    ok = canvas::WritePng(dir + "hud_goal_icons.png", GoalIcons()) && ok;
    ok = canvas::WritePng(dir + "hud_tick.png", Tick()) && ok;
    ok = canvas::WritePng(dir + "hud_divider.png", Divider()) && ok;
    ok = canvas::WritePng(dir + "hud_task_table.png", Board(200, 120)) && ok;
    ok = canvas::WritePng(dir + "hud_top_task.png", Board(300, 60)) && ok;
    const std::vector<std::uint8_t> ogg = soundtools::EncodeOgg(Chime(), 1, 44100, 0.5f);
    ok = !ogg.empty() && canvas::WriteFile(dir + "complete_one_goods.ogg", ogg.data(), ogg.size()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-hud-data: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
