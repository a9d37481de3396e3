// Writes the HUD's pictures and its goal sound into the folder given on the command line.
// The pictures are drawn on the shared drawing layer and the sound from a fixed formula, so
// every run writes the same bytes.
#include "BuildingArt.h"
#include "Draw.h"
#include "OggEncoder.h"
#include "Shapes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Picture;
using draw::Rgb;
using draw::Shade;

namespace {

const Colour kWood = Rgb(112, 78, 48);
const Colour kWoodDark = Rgb(78, 52, 32);
const Colour kWoodLight = Rgb(170, 126, 80);
const Colour kEdge = Rgb(214, 180, 112);
const Colour kTabLit = Rgb(118, 84, 46); // the cream tab titles read on it
const Colour kInk = Rgb(60, 40, 24);
// The top bar is light, so the dark goal numbers and the medal colours read on it.
const Colour kParchment = Rgb(236, 214, 168);

// A board of horizontal planks 12 px apart with a light rim.
void Board(Painter& p, double x0, double y0, double x1, double y1, Colour face, int seed)
{
    draw::Planks(p, x0, y0, x1 - x0, y1 - y0, face, 12, false, seed);
    p.Rect(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2).Stroke(kEdge, 2, draw::Join::Miter);
}

// A sunk frame: darker wood, shaded inside from the upper left.
void Inset(Painter& p, double x0, double y0, double x1, double y1)
{
    p.RoundRect(x0, y0, x1 - x0, y1 - y0, 3);
    p.FillKeep(Paint::Linear(0, y0, 0, y1, { { 0, Shade(kWoodDark, -0.3) }, { 0.2, kWoodDark }, { 1, Shade(kWoodDark, 0.1) } }));
    p.Stroke(kEdge, 2);
}

Picture TopBar()
{
    Picture pic(1024, 44);
    Painter p(pic);
    // The goal strip on the left, the readouts on the right. The goal counts are written in
    // brown and orange straight on the strip, so it is a smooth pale board without dark seams.
    Board(p, 0, 0, 544, 40, kParchment, 1);
    p.RoundRect(4, 3, 536, 34, 6);
    p.FillKeep(Paint::Linear(0, 3, 0, 37, { { 0, Rgb(252, 246, 230) }, { 1, Rgb(240, 230, 204) } }));
    p.Stroke(Shade(kEdge, -0.15), 1.5);
    Board(p, 560, 0, 1024, 44, kParchment, 2);
    // Pale plates under the money, the clock and the target time: the target time is written in
    // orange, which needs a light ground to read.
    for (auto [x0, x1] : { std::pair<double, double> { 594, 694 }, { 720, 800 }, { 842, 916 } }) {
        p.RoundRect(x0, 7, x1 - x0, 30, 6);
        p.FillKeep(Paint::Linear(0, 7, 0, 37, { { 0, Rgb(252, 246, 230) }, { 1, Rgb(240, 230, 204) } }));
        p.Stroke(Shade(kEdge, -0.15), 1.5);
    }
    // A coin before the money and a clock face before the time.
    draw::Coin(p, 578, 22, 11);
    p.Circle(706, 22, 11).Shadow(1, 1.5, 2, Rgb(0, 0, 0, 80));
    p.FillStroke(Paint::Radial(702, 18, 1, 706, 22, 12, { { 0, Rgb(255, 255, 250) }, { 1, Rgb(220, 214, 195) } }), kInk, 1.5);
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6;
        p.MoveTo(706 + std::cos(a) * 8, 22 + std::sin(a) * 8).LineTo(706 + std::cos(a) * 9.5, 22 + std::sin(a) * 9.5).Stroke(kInk, 1);
    }
    p.MoveTo(706, 22).LineTo(706, 14.5).Stroke(kInk, 1.8);
    p.MoveTo(706, 22).LineTo(712.5, 22).Stroke(kInk, 1.8);
    return pic;
}

// The bottom bar (y 675-768 of the screen) with no tab, one tab or two, one of them lit.
Picture Bar(int tabs, int lit)
{
    const int top = tabs == 0 ? 0 : 40;
    Picture pic(1024, top + 93);
    Painter p(pic);
    for (int t = 0; t < tabs; ++t) {
        const double x0 = t == 0 ? 0 : 188;
        const double x1 = t == 0 ? 188 : 360;
        const Colour face = t + 1 == lit ? kTabLit : kWoodDark;
        p.RoundRect(x0 + 1, 1, x1 - x0 - 2, top + 8, 5);
        p.FillKeep(Paint::Linear(0, 0, 0, top, { { 0, Shade(face, 0.15) }, { 1, Shade(face, -0.1) } }));
        p.Stroke(kEdge, 2);
    }
    Board(p, 0, top, 1024, top + 93, kWood, 3);
    // The icon's frame and the dots' column on the left.
    Inset(p, 38, top + 6, 158, top + 89);
    p.RoundRect(160, top + 6, 20, 83, 3).Fill(Paint::Linear(0, top + 6, 0, top + 89, { { 0, Shade(kWoodDark, -0.3) },
                                                                                       { 1, Shade(kWoodDark, 0.1) } }));
    return pic;
}

Picture MenuButton()
{
    Picture pic(96, 108);
    Painter p(pic);
    const Colour faces[3] = { Rgb(120, 60, 40), Rgb(160, 84, 52), Rgb(96, 46, 30) };
    for (int look = 0; look < 3; ++look) {
        const double y = look * 36;
        const Colour f = faces[look];
        p.RoundRect(1, y + 1, 94, 34, 5);
        p.FillKeep(look == 2 ? Paint::Linear(0, y, 0, y + 36, { { 0, Shade(f, -0.2) }, { 1, Shade(f, 0.1) } })
                             : Paint::Linear(0, y, 0, y + 36, { { 0, Shade(f, 0.25) }, { 0.5, f }, { 1, Shade(f, -0.2) } }));
        p.Stroke(kEdge, 2);
    }
    return pic;
}

// n pips in a row at the bottom of a frame.
void Pips(Painter& p, double fx, double fy, int n)
{
    draw::OrderMarks(p, fx + 55, fy + 72, n, 8, Rgb(250, 210, 80));
}

void House(Painter& p, double fx, double fy, Colour wall, Colour roof)
{
    p.Rect(fx + 25, fy + 30, 60, 34).Shadow(2, 3, 4, Rgb(0, 0, 0, 80));
    p.Fill(Paint::Linear(fx + 25, 0, fx + 85, 0, { { 0, Shade(wall, 0.2) }, { 1, Shade(wall, -0.2) } }));
    draw::Planks(p, fx + 25, fy + 30, 60, 34, wall, 8.5, false, int(fx + fy));
    p.Rect(fx + 25, fy + 30, 60, 34).Stroke(Shade(wall, -0.55), 1.2, draw::Join::Miter);
    p.Polygon({ { fx + 55, fy + 7 }, { fx + 93, fy + 31 }, { fx + 17, fy + 31 } });
    p.FillStroke(Paint::Linear(fx + 30, fy + 7, fx + 80, fy + 31, { { 0, Shade(roof, 0.25) }, { 1, Shade(roof, -0.25) } }),
                 Shade(roof, -0.55), 1.3);
    p.RoundRect(fx + 49, fy + 44, 12, 20, 2).FillStroke(Paint::Linear(fx + 49, 0, fx + 61, 0, { { 0, Rgb(110, 75, 45) },
                                                                                                { 1, Rgb(60, 40, 24) } }),
                                                       kInk, 1.0);
    p.Rect(fx + 32, fy + 38, 10, 9).FillStroke(Rgb(200, 225, 245), kInk, 1.0);
    p.Rect(fx + 68, fy + 38, 10, 9).FillStroke(Rgb(200, 225, 245), kInk, 1.0);
}

// A production building as the level shows it at `level`, scaled into the frame, with its
// product on a round plate at the upper right. Only the body, roof and chimney's box counts
// (57..313 x 14..198 of the house's picture), so every kind fills the frame alike.
void BuildingIcon(Painter& p, double fx, double fy, const buildings::Kind& kind, int level)
{
    const draw::Picture house = buildings::HouseAtRest(kind, level, true);
    const double scale = 84.0 / 256.0;
    {
        auto keep = p.Saved();
        p.Translate(fx + 4 - 57 * scale, fy + 5 - 14 * scale);
        p.Scale(scale, scale);
        p.DrawPicture(house, 0, 0);
    }
    p.Circle(fx + 94, fy + 17, 13).Shadow(1, 2, 3, Rgb(0, 0, 0, 90));
    p.FillStroke(Paint::Radial(fx + 90, fy + 13, 2, fx + 94, fy + 17, 14, { { 0, Rgb(255, 252, 240) }, { 1, Rgb(235, 220, 185) } }),
                 kInk, 1.3);
    draw::Goods(p, kind.product, fx + 94, fy + 17, 22);
}

// The big icons of the selected objects: 69 frames of 110 x 80, 11 a row (the last row holds
// only the thieves' cage, 66-68).
Picture Icons()
{
    Picture pic(1210, 560);
    Painter p(pic);
    draw::FigureLook gardener;
    gardener.shirt = Rgb(70, 140, 60);
    gardener.hat = true;
    draw::FigureLook boy;
    boy.shirt = Rgb(60, 90, 170);
    boy.hair = Rgb(200, 140, 60);
    draw::FigureLook fairy;
    fairy.shirt = Rgb(200, 110, 200);
    fairy.legs = Rgb(170, 80, 180);
    fairy.skirt = true;
    fairy.hair = Rgb(240, 200, 90);
    const Colour wood = Rgb(150, 100, 54), metal = Rgb(160, 168, 180);
    for (int frame = 0; frame < 69; ++frame) {
        const double fx = (frame % 11) * 110;
        const double fy = (frame / 11) * 80;
        auto keep = p.Saved();
        p.ClipRect(fx, fy, 110, 80);
        if (frame < 9) {
            const int kind = frame / 3;
            if (kind == 2) { // the fairy's wings behind her
                for (int side = -1; side <= 1; side += 2)
                    p.Ellipse(fx + 55 + side * 15, fy + 30, 11, 15).FillStroke(Rgb(210, 235, 255, 190), Rgb(120, 150, 200), 1);
            }
            draw::Figure(p, fx + 55, fy + 64, 60, kind == 0 ? gardener : kind == 1 ? boy : fairy);
            Pips(p, fx, fy, frame % 3 + 1);
        } else if (frame < 12) { // the shop's display box
            draw::Planks(p, fx + 30, fy + 14, 50, 50, wood, 10, true, frame);
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) {
                    p.Rect(fx + 34 + 22 * c, fy + 18 + 22 * r, 20, 20).FillStroke(Rgb(60, 40, 24), kInk, 1);
                    draw::Goods(p, r == 0 ? 84 + c : 89 + 3 * c, fx + 44 + 22 * c, fy + 28 + 22 * r, 17);
                }
            p.Rect(fx + 30, fy + 14, 50, 50).Stroke(kInk, 2, draw::Join::Miter);
            Pips(p, fx, fy, frame - 8);
        } else if (frame < 16) { // the storehouse
            House(p, fx, fy, Rgb(150, 110, 70), Rgb(150, 60, 44));
            draw::Goods(p, 98, fx + 88, fy + 56, 22);
            Pips(p, fx, fy, frame - 11);
        } else if (frame < buildings::kHudIconFirst + 33) {
            const int k = (frame - buildings::kHudIconFirst) / 3;
            BuildingIcon(p, fx, fy, *buildings::FindKind(buildings::kHudIconOrder[k]), (frame - buildings::kHudIconFirst) % 3);
            Pips(p, fx, fy, (frame - buildings::kHudIconFirst) % 3 + 1);
        } else if (frame < 54) { // a garden bed
            p.RoundRect(fx + 15, fy + 44, 80, 18, 4).Shadow(1, 2, 3, Rgb(0, 0, 0, 80));
            p.FillStroke(Paint::Linear(0, fy + 44, 0, fy + 62, { { 0, Rgb(140, 95, 55) }, { 1, Rgb(90, 60, 35) } }), kInk, 1.2);
            for (int i = 0; i < 4; ++i) {
                const double x = fx + 26 + i * 19;
                for (int l = -1; l <= 1; ++l) {
                    p.MoveTo(x, fy + 46).QuadTo(x + l * 3, fy + 34, x + l * 7, fy + 24 + std::abs(l) * 4);
                    p.LineTo(x + l * 2, fy + 40).Close();
                    p.FillStroke(Rgb(80, 170, 60), Rgb(40, 90, 30), 0.8);
                }
            }
            Pips(p, fx, fy, frame - 48);
        } else if (frame < 59) { // the shop
            House(p, fx, fy, Rgb(230, 200, 140), Rgb(200, 60, 60));
            for (int k = 0; k < 6; ++k)
                p.Rect(fx + 22 + k * 11, fy + 28, 11, 7).Fill(k % 2 == 0 ? Rgb(250, 250, 250) : Rgb(210, 60, 60));
            p.Rect(fx + 22, fy + 28, 66, 7).Stroke(Rgb(120, 30, 30), 1, draw::Join::Miter);
            Pips(p, fx, fy, frame - 53);
        } else if (frame < 62) { // the well
            draw::Stones(p, fx + 33, fy + 36, 44, 26, Rgb(150, 146, 140), frame);
            p.Ellipse(fx + 55, fy + 36, 22, 6).FillStroke(Paint::Linear(0, fy + 30, 0, fy + 42, { { 0, Rgb(40, 80, 150) },
                                                                                                  { 1, Rgb(90, 150, 220) } }),
                                                         Rgb(80, 76, 70), 1.5);
            draw::Beam(p, fx + 31, fy + 8, 5, 30, wood);
            draw::Beam(p, fx + 74, fy + 8, 5, 30, wood);
            p.Polygon({ { fx + 55, fy + 0 }, { fx + 84, fy + 12 }, { fx + 26, fy + 12 } }).FillStroke(Rgb(150, 60, 44), kInk, 1.2);
            p.MoveTo(fx + 55, fy + 12).LineTo(fx + 55, fy + 26).Stroke(Rgb(200, 170, 110), 1.5);
            p.RoundRect(fx + 50, fy + 24, 10, 8, 1.5).FillStroke(wood, kInk, 1);
            Pips(p, fx, fy, frame - 58);
        } else if (frame == 62) { // a rope hanging from a beam, coiled at its foot
            draw::Beam(p, fx + 25, fy + 6, 60, 8, wood);
            draw::Rope(p, fx + 55, fy + 14, fy + 56, 6, 8, Rgb(206, 170, 96));
            p.Ellipse(fx + 55, fy + 62, 18, 6).Stroke(Rgb(150, 116, 58), 7);
            p.Ellipse(fx + 55, fy + 62, 18, 6).Stroke(Rgb(214, 180, 106), 4.5);
            p.Ellipse(fx + 55, fy + 59, 12, 4).Stroke(Rgb(150, 116, 58), 6);
            p.Ellipse(fx + 55, fy + 59, 12, 4).Stroke(Rgb(224, 190, 116), 3.5);
        } else if (frame < 65) { // a wooden or an iron ladder
            const Colour c = frame == 63 ? wood : metal;
            for (int rung = 0; rung < 5; ++rung)
                draw::Beam(p, fx + 38, fy + 12 + rung * 12, 34, 4, Shade(c, -0.1));
            draw::Beam(p, fx + 32, fy + 4, 7, 70, c);
            draw::Beam(p, fx + 71, fy + 4, 7, 70, c);
        } else if (frame == 65) { // the teleport's glowing ring
            p.Ellipse(fx + 55, fy + 40, 26, 30).Shadow(0, 0, 10, Rgb(170, 120, 255, 230));
            p.FillStroke(Paint::Radial(fx + 55, fy + 40, 2, fx + 55, fy + 40, 28, { { 0, Rgb(255, 255, 255) }, { 0.4, Rgb(200, 160, 255) },
                                                                                   { 1, Rgb(110, 50, 200) } }),
                         Rgb(70, 30, 140), 2);
        } else { // the cage: a frame of iron bars
            const Colour iron = Rgb(100, 100, 112);
            for (int bar = 0; bar < 6; ++bar)
                draw::Beam(p, fx + 27 + bar * 11, fy + 18, 4, 44, iron);
            draw::Beam(p, fx + 23, fy + 12, 64, 7, Shade(iron, -0.1));
            draw::Beam(p, fx + 23, fy + 60, 64, 7, Shade(iron, -0.1));
            Pips(p, fx, fy, frame - 65);
        }
    }
    return pic;
}

// The upgrade buttons' icon, two frames of 23 x 24: 0 an upgrade to buy (a green arrow going
// up), 1 locked (a padlock).
Picture UpgradeIcon()
{
    Picture pic(46, 24);
    Painter p(pic);
    p.Polygon({ { 11.5, 1.5 }, { 21.5, 11.5 }, { 15.5, 11.5 }, { 15.5, 21.5 }, { 7.5, 21.5 }, { 7.5, 11.5 }, { 1.5, 11.5 } });
    p.Shadow(1, 1.5, 1.5, Rgb(0, 0, 0, 100));
    p.FillStroke(Paint::Linear(2, 2, 21, 21, { { 0, Rgb(150, 236, 110) }, { 0.5, Rgb(70, 184, 60) }, { 1, Rgb(36, 120, 36) } }),
                 Rgb(20, 66, 20), 1.4, draw::Join::Miter);
    p.MoveTo(9.5, 19.5).LineTo(9.5, 10.5).LineTo(5.5, 10.5).LineTo(11.5, 4).Stroke(Rgb(230, 255, 210, 170), 1.2, draw::Join::Miter);
    draw::Padlock(p, 34.5, 12, 20);
    return pic;
}

// Gold, silver and plain.
Picture Medals()
{
    Picture pic(108, 36);
    Painter p(pic);
    const Colour faces[3] = { Rgb(240, 190, 40), Rgb(200, 200, 210), Rgb(150, 110, 70) };
    for (int m = 0; m < 3; ++m) {
        const double cx = m * 36 + 18;
        p.Circle(cx, 18, 15).FillStroke(Paint::Radial(cx - 5, 12, 1, cx, 18, 17, { { 0, Shade(faces[m], 0.5) }, { 0.5, faces[m] },
                                                                                 { 1, Shade(faces[m], -0.35) } }),
                                       kInk, 2);
        p.Circle(cx, 18, 7).FillStroke(Shade(faces[m], 0.25), Shade(faces[m], -0.4), 1);
    }
    return pic;
}

Picture Dots()
{
    Picture pic(24, 12);
    Painter p(pic);
    p.Circle(6, 6, 4.2).FillStroke(Paint::Linear(0, 2, 0, 10, { { 0, Shade(kWood, -0.3) }, { 1, kWood } }), kInk, 1.5);
    p.Circle(18, 6, 4.2).FillStroke(Paint::Radial(16.5, 4.5, 0.5, 18, 6, 5, { { 0, Rgb(255, 250, 200) }, { 1, Rgb(240, 200, 60) } }),
                                    kInk, 1.5);
    return pic;
}

Picture TabHighlight()
{
    Picture pic(192, 40);
    Painter p(pic);
    p.RoundRect(1.5, 1.5, 189, 37, 4);
    p.FillKeep(Rgb(255, 240, 150, 48));
    p.Stroke(Rgb(255, 240, 150, 220), 3);
    return pic;
}

// The goal icons, 28 x 28, by goods index (0-21 the goods, 27 money; the others are spare).
Picture GoalIcons()
{
    Picture pic(196, 112);
    Painter p(pic);
    for (int index = 0; index < 28; ++index)
        draw::Goods(p, draw::kGoodsByIndex[index], (index % 7) * 28 + 14, (index / 7) * 28 + 14, 26);
    return pic;
}

Picture Tick()
{
    Picture pic(24, 24);
    Painter p(pic);
    draw::Tick(p, 0, 0, 24);
    return pic;
}

Picture Divider()
{
    Picture pic(8, 38);
    Painter p(pic);
    draw::Beam(p, 2, 0, 4, 38, kEdge);
    return pic;
}

Picture TaskBoard(int width, int height)
{
    Picture pic(width, height);
    Painter p(pic);
    Board(p, 0, 0, width, height, kWoodLight, width + height);
    return pic;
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
    ok = TopBar().WritePng(dir + "hud_top.png") && ok;
    ok = Bar(0, 0).WritePng(dir + "hud_bar.png") && ok;
    ok = Bar(1, 1).WritePng(dir + "hud_bar_tab.png") && ok;
    ok = Bar(2, 1).WritePng(dir + "hud_bar_tabs_left.png") && ok;
    ok = Bar(2, 2).WritePng(dir + "hud_bar_tabs_right.png") && ok;
    ok = MenuButton().WritePng(dir + "hud_menu_button.png") && ok;
    ok = Icons().WritePng(dir + "hud_icons.png") && ok;
    ok = UpgradeIcon().WritePng(dir + "hud_upgrade.png") && ok;
    ok = Medals().WritePng(dir + "hud_medal.png") && ok;
    ok = Dots().WritePng(dir + "hud_dots.png") && ok;
    ok = TabHighlight().WritePng(dir + "hud_tab_highlight.png") && ok;
    ok = GoalIcons().WritePng(dir + "hud_goal_icons.png") && ok;
    ok = Tick().WritePng(dir + "hud_tick.png") && ok;
    ok = Divider().WritePng(dir + "hud_divider.png") && ok;
    ok = TaskBoard(200, 120).WritePng(dir + "hud_task_table.png") && ok;
    ok = TaskBoard(300, 60).WritePng(dir + "hud_top_task.png") && ok;
    const std::vector<std::uint8_t> ogg = soundtools::EncodeOgg(Chime(), 1, 44100, 0.5f);
    ok = !ogg.empty() && draw::WriteFile(dir + "complete_one_goods.ogg", ogg.data(), ogg.size()) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-hud-data: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
