#include "OptionsTasksArt.h"

#include "WindowArt.h"

#include <cmath>

namespace windowart {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kSilver = Rgb(200, 204, 212);

// A medal: a metal disc with a raised ring and a five-pointed star, hanging from a ribbon.
void Medal(Painter& p, double cx, double cy, double r, Colour metal)
{
    for (int side : { -1, 1 }) {
        p.Polygon({ { cx + side * r * 0.2, cy - r * 0.2 }, { cx + side * r * 0.95, cy - r * 1.1 }, { cx + side * r * 0.35, cy - r * 1.25 } });
        p.FillStroke(side < 0 ? Rgb(60, 100, 170) : Rgb(180, 50, 40), Rgb(40, 30, 30), 0.7);
    }
    p.Circle(cx, cy, r).Shadow(0.8, 1.2, 1.5, Rgb(0, 0, 0, 90));
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, metal), draw::Rim(metal), 1);
    std::vector<std::pair<double, double>> star;
    for (int k = 0; k < 10; ++k) {
        const double a = -kPi / 2 + k * kPi / 5, rr = k % 2 == 0 ? r * 0.62 : r * 0.27;
        star.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    p.Polygon(star).FillStroke(draw::Shade(metal, 0.25), draw::Shade(metal, -0.45), 0.6, draw::Join::Miter);
}

// A fine groove across the board between two parts of it.
void Separator(Painter& p, double x0, double x1, double y)
{
    p.MoveTo(x0, y + 0.5).LineTo(x1, y + 0.5).Stroke(draw::WithAlpha(kWood, 0.6), 1, draw::Join::Round, draw::Cap::Butt);
    p.MoveTo(x0, y + 1.5).LineTo(x1, y + 1.5).Stroke(Rgb(255, 248, 226, 200), 1, draw::Join::Round, draw::Cap::Butt);
}

// An hourglass in a wooden stand, its sand half run down.
void Hourglass(Painter& p, double cx, double top, double h)
{
    const double w = h * 0.55;
    const Colour wood = Rgb(120, 76, 38), glass = Rgb(220, 236, 240, 150), sand = Rgb(226, 184, 100);
    p.MoveTo(cx - w * 0.4, top + 2).CurveTo(cx - w * 0.4, top + h * 0.4, cx, top + h * 0.42, cx, top + h * 0.5)
        .CurveTo(cx, top + h * 0.58, cx - w * 0.4, top + h * 0.6, cx - w * 0.4, top + h - 2)
        .LineTo(cx + w * 0.4, top + h - 2).CurveTo(cx + w * 0.4, top + h * 0.6, cx, top + h * 0.58, cx, top + h * 0.5)
        .CurveTo(cx, top + h * 0.42, cx + w * 0.4, top + h * 0.4, cx + w * 0.4, top + 2).Close();
    p.FillStroke(glass, Rgb(90, 90, 100), 0.8);
    p.Polygon({ { cx - w * 0.28, top + h - 2 }, { cx + w * 0.28, top + h - 2 }, { cx, top + h * 0.7 } }).Fill(sand);
    p.Polygon({ { cx - w * 0.22, top + h * 0.33 }, { cx + w * 0.22, top + h * 0.33 }, { cx, top + h * 0.47 } }).Fill(sand);
    for (double y : { top, top + h - 2.5 })
        p.RoundRect(cx - w / 2, y, w, 2.5, 1).FillStroke(draw::BandLight(cx - w / 2, cx + w / 2, wood), draw::Rim(wood), 0.6);
}

// The OK buttons: four 128 x 40 plank looks (normal, over, pressed, disabled), dark enough for
// the cream captions.
Picture OkButtons()
{
    Picture pic(128, 160);
    Painter p(pic);
    const Colour faces[4] = { Rgb(116, 74, 40), Rgb(134, 88, 48), Rgb(92, 58, 30), Rgb(62, 58, 54) };
    for (int i = 0; i < 4; ++i)
        PlankButton(p, i * 40, faces[i], i == 2);
    return pic;
}

// Slider track {0,0,200,16}, fill {0,16,200,32}, thumb {200,0,220,28}; check box off
// {280,0,304,24} and on {304,0,328,24}.
Picture OptionsWidgets()
{
    Picture pic(328, 32);
    Painter p(pic);
    // The groove, sunk into the board.
    p.RoundRect(1, 3, 198, 10, 5).FillStroke(draw::Paint::Linear(0, 3, 0, 13,
        { { 0, draw::Shade(kParchmentDeep, -0.5) }, { 1, draw::Shade(kParchmentDeep, -0.2) } }), kWoodDark, 1);
    // The fill: a green bar lit from above.
    const Colour green = Rgb(78, 148, 60);
    p.RoundRect(1, 19, 198, 10, 5).FillStroke(draw::Paint::Linear(0, 19, 0, 29,
        { { 0, draw::Shade(green, 0.35) }, { 0.5, green }, { 1, draw::Shade(green, -0.3) } }), draw::Rim(green), 1);
    // The thumb: a wooden peg with a brass cap.
    p.RoundRect(202, 1, 16, 26, 4).Shadow(1, 1.5, 2, Rgb(0, 0, 0, 90));
    p.RoundRect(202, 1, 16, 26, 4).FillStroke(draw::BandLight(202, 218, kWood), kInk, 1);
    Rivet(p, 210, 14, 3.5);
    // The check boxes: a parchment well in a dark rim; the checked one carries a tick.
    for (int box = 0; box < 2; ++box) {
        const double x = 280 + 24 * box;
        p.RoundRect(x + 1.5, 1.5, 21, 21, 4).FillStroke(draw::Paint::Linear(0, 1, 0, 23,
            { { 0, draw::Shade(kParchment, -0.15) }, { 0.35, kParchment }, { 1, draw::Shade(kParchment, 0.3) } }), kWoodDark, 2);
        if (box == 1)
            draw::Tick(p, x, 0, 24);
    }
    return pic;
}

// Note symbols for the music line, a drum for the effects.
void Note(Painter& p, double x, double y, Colour ink)
{
    p.Ellipse(x, y + 14, 3.6, 2.8).Fill(ink);
    p.MoveTo(x + 3, y + 14).LineTo(x + 3, y).CurveTo(x + 7, y + 3, x + 10, y + 4, x + 9, y + 9).Stroke(ink, 1.6);
}

void Drum(Painter& p, double cx, double cy, Colour ink)
{
    p.Ellipse(cx, cy + 3, 7, 3).Fill(draw::Shade(kParchmentDeep, -0.2));
    p.Rect(cx - 7, cy - 3, 14, 6).Fill(Rgb(170, 60, 44));
    p.Ellipse(cx, cy + 3, 7, 3).Stroke(ink, 1);
    p.Ellipse(cx, cy - 3, 7, 3).FillStroke(Rgb(240, 228, 200), ink, 1);
    p.MoveTo(cx - 7, cy - 3).LineTo(cx - 7, cy + 3).Stroke(ink, 1);
    p.MoveTo(cx + 7, cy - 3).LineTo(cx + 7, cy + 3).Stroke(ink, 1);
}

Picture OptionsWindow()
{
    Picture pic = Panel(448, 336, 14, true);
    Painter p(pic);
    Ribbon(p, 96, 14, 352, 50);
    // The sliders stand on one board, the boxes on another.
    Inset(p, 28, 56, 420, 134);
    Inset(p, 28, 142, 420, 262);
    const Colour ink = draw::Shade(kWoodDark, 0.05);
    Note(p, 194, 66, ink);
    Drum(p, 198, 113, ink);
    return pic;
}

Picture TaskLevelWindow()
{
    Picture pic = Panel(466, 556, 16, true);
    Painter p(pic);
    Ribbon(p, 84, 22, 382, 70);
    // The record board: the times, the bonuses and the best time, with their medals.
    Inset(p, 235, 136, 422, 396);
    Medal(p, 254, 163, 8.5, kGold);
    Medal(p, 254, 193, 8.5, kSilver);
    Separator(p, 245, 412, 214);
    draw::Coin(p, 254, 263, 9);
    Medal(p, 254, 291, 8.5, kGold);
    Medal(p, 254, 319, 8.5, kSilver);
    Separator(p, 245, 412, 338);
    Hourglass(p, 254, 346, 18);
    // The strip under the buyers' portraits: from the hover band's left, top and right, deep
    // enough for the 56-pixel heads drawn from y 432.
    Inset(p, 103, 430, 363, 490);
    return pic;
}

// Frame 0 the money board (a coin and a slot for the amount under its caption), frame 1 the
// goods board; each has faint rules between the rows of goals.
Picture TaskLevelBoards()
{
    Picture pic(344, 260);
    Painter p(pic);
    for (int frame = 0; frame < 2; ++frame) {
        const double x0 = frame * 172;
        {
            auto keep = p.Saved();
            p.RoundRect(x0 + 1, 1, 170, 258, 7).Clip();
            Parchment(p, x0 + 1, 1, 170, 258, kParchmentDeep, 31 + frame);
        }
        p.RoundRect(x0 + 2, 2, 168, 256, 6).Stroke(kWood, 3);
        p.RoundRect(x0 + 0.5, 0.5, 171, 259, 7.5).Stroke(kWoodDark, 1);
        const int firstRow = frame == 0 ? 9 : 19;
        const int rows = frame == 0 ? 4 : 6;
        for (int i = 1; i < rows; ++i)
            p.MoveTo(x0 + 14, firstRow + 39 * i - 1.5).LineTo(x0 + 158, firstRow + 39 * i - 1.5)
                .Stroke(draw::WithAlpha(draw::Shade(kParchmentDeep, -0.3), 0.7), 1, draw::Join::Round, draw::Cap::Butt);
        if (frame == 0) {
            Separator(p, x0 + 10, x0 + 162, 190);
            draw::Coin(p, x0 + 44, 242, 14);
            // The amount is written in white, on a dark slot.
            p.RoundRect(x0 + 77, 226, 87, 30, 5).FillStroke(draw::Paint::Linear(0, 226, 0, 256,
                { { 0, draw::Shade(kWood, -0.45) }, { 1, draw::Shade(kWood, -0.2) } }), kWoodDark, 2);
        }
    }
    return pic;
}

Picture TaskLevelGoods()
{
    Picture pic(252, 144);
    Painter p(pic);
    for (int index = 0; index < 28; ++index)
        if (draw::kGoodsByIndex[index] != 0)
            draw::Goods(p, draw::kGoodsByIndex[index], (index % 7) * 36 + 18, (index / 7) * 36 + 18, 30);
    return pic;
}

} // namespace

bool WriteOptionsArt(const std::string& dir)
{
    bool ok = OptionsWindow().WritePng(dir + "/options_window.png");
    ok &= OptionsWidgets().WritePng(dir + "/options_widgets.png");
    ok &= OkButtons().WritePng(dir + "/window_ok_buttons.png");
    return ok;
}

bool WriteTaskLevelArt(const std::string& dir)
{
    bool ok = TaskLevelWindow().WritePng(dir + "/tasklevel_window.png");
    ok &= TaskLevelBoards().WritePng(dir + "/tasklevel_boards.png");
    ok &= TaskLevelGoods().WritePng(dir + "/tasklevel_goods.png");
    return ok;
}

} // namespace windowart
