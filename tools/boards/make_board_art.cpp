// Draws the world map's progress boards: the race board's wooden mount (one frame per stage:
// five, three and two rows), the five rival farmers' faces, the row divider, the bar and its
// frame, and the hero's money board with its bar. Usage: make-board-art <output folder>
#include "Draw.h"
#include "Lettering.h"
#include "Shapes.h"

#include <cstdio>
#include <string>

using namespace draw;

namespace {

constexpr int kMountW = 270;
constexpr int kMountH = 300;
constexpr int kRowStep = 51;

const Colour kWood = Rgb(156, 106, 60);
const Colour kInk = Rgb(70, 44, 20);
const Colour kParchment = Rgb(242, 228, 190);

// A board of planks with nails in its corners.
void Board(Painter& p, double x, double y, double w, double h, int seed)
{
    p.RoundRect(x + 3, y + 4, w - 4, h - 4, 6).Shadow(2, 3, 3, Rgb(0, 0, 0, 90));
    {
        auto s = p.Saved();
        p.RoundRect(x, y, w - 4, h - 4, 6);
        p.Clip();
        Planks(p, x, y, w - 4, h - 4, kWood, 24, false, seed);
    }
    p.RoundRect(x + 1, y + 1, w - 6, h - 6, 6).Stroke(Rgb(80, 50, 26), 2.5);
    for (double nx : { x + 9, x + w - 13 })
        for (double ny : { y + 9, y + h - 13 })
            p.Circle(nx, ny, 2.5).FillStroke(Rgb(214, 204, 176), Rgb(90, 80, 60), 1);
}

// The mount of one stage: a board with the rows at its top (the game lays them 51 pixels
// apart from the board's top) and the title on a banner below the last row.
void Mount(Painter& p, int frame, int rows)
{
    const double x0 = frame * kMountW;
    const double height = kRowStep * rows + 46;
    // Everything, the board's soft shadow too, stays inside the frame: what spills over shows
    // on the next frame as a faint edge.
    auto keep = p.Saved();
    p.ClipRect(x0, 0, kMountW, kMountH);
    Board(p, x0, 0, kMountW - 4, height, frame + 1);
    // Each row's lane, exactly behind its bar frame (drawn by the game at 63..247, 21..41).
    for (int i = 0; i < rows; ++i)
        p.RoundRect(x0 + 60, 18 + kRowStep * i, 190, 26, 5).Fill(Rgb(90, 56, 28, 110));
    const double by = kRowStep * rows - 4;
    p.RoundRect(x0 + 70, by, 130, 32, 5).FillStroke(
        Paint::Linear(0, by, 0, by + 32, { { 0, kParchment }, { 1, Shade(kParchment, -0.12) } }), Rgb(110, 76, 40), 1.5);
    lettering::Centred(p, "RACE", x0 + 135, by + 25.5, 18, 0.16, kInk, Shade(kParchment, 0.4), 0.8);
    // A chequered flag at the banner's left end.
    Beam(p, x0 + 30, by - 4, 3, 34, Rgb(90, 58, 30));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.Rect(x0 + 33 + c * 5, by - 4 + r * 5, 5, 5).Fill((r + c) % 2 == 0 ? Rgb(30, 30, 30) : Rgb(250, 250, 250));
    p.Rect(x0 + 33, by - 4, 20, 15).Stroke(Rgb(30, 30, 30), 1);
}

// A rival's face: skin, a hat in the rival's colour, eyes and a smile.
void Face(Painter& p, int slot)
{
    const Colour hats[5] = { Rgb(190, 50, 40), Rgb(60, 110, 190), Rgb(60, 150, 60), Rgb(200, 160, 40), Rgb(120, 70, 150) };
    const double cx = slot * 20 + 10;
    p.Circle(cx, 11.5, 7.5).FillStroke(
        Paint::Radial(cx - 3, 9, 1, cx, 11.5, 8, { { 0, Rgb(250, 214, 180) }, { 1, Rgb(222, 176, 140) } }), Rgb(130, 80, 50), 1);
    if (slot % 2 == 1) // a beard for every other farmer
        p.NewPath().Arc(cx, 13, 6, 0.2, 2.94).Stroke(Rgb(110, 70, 40), 2.5);
    p.Ellipse(cx, 5, 9, 2).FillStroke(hats[slot], Shade(hats[slot], -0.5), 0.8);
    p.RoundRect(cx - 5, 0.5, 10, 5, 2).FillStroke(hats[slot], Shade(hats[slot], -0.5), 0.8);
    p.Circle(cx - 3, 11, 1).Fill(kInk);
    p.Circle(cx + 3, 11, 1).Fill(kInk);
    p.NewPath().Arc(cx, 13, 3, 0.4, 2.74).Stroke(kInk, 1);
}

// A bar that shades from green at its right end (where it fills from) to yellow, with a shine.
Picture Bar(int w, int h)
{
    Picture pic(w, h);
    Painter p(pic);
    p.Rect(0, 0, w, h).Fill(Paint::Linear(0, 0, w, 0, { { 0, Rgb(236, 200, 50) }, { 1, Rgb(90, 190, 60) } }));
    p.Rect(0, 0, w, h * 0.4).Fill(Rgb(255, 255, 255, 70));
    p.Rect(0, h - 1.5, w, 1.5).Fill(Rgb(0, 0, 0, 50));
    return pic;
}

bool Write(const std::string& folder, const char* name, const Picture& pic)
{
    if (pic.WritePng(folder + "/" + name))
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

    Picture mount(3 * kMountW, kMountH);
    {
        Painter p(mount);
        Mount(p, 0, 5);
        Mount(p, 1, 3);
        Mount(p, 2, 2);
    }
    Picture faces(100, 20);
    {
        Painter p(faces);
        for (int slot = 0; slot < 5; ++slot)
            Face(p, slot);
    }
    Picture joint(150, 4);
    {
        Painter p(joint);
        p.RoundRect(0, 0.5, 150, 3, 1.5).Fill(Paint::Linear(0, 0, 0, 4, { { 0, Rgb(200, 150, 96) }, { 1, Rgb(92, 58, 30) } }));
    }
    Picture barMount(184, 20);
    {
        Painter p(barMount);
        p.RoundRect(1, 1, 182, 18, 4).FillStroke(kParchment, Rgb(92, 58, 30), 2);
        p.RoundRect(17, 6, 149, 10, 2).FillStroke(Rgb(90, 70, 50), Rgb(60, 44, 30), 1);
    }
    Picture hero(240, 84);
    {
        Painter p(hero);
        Board(p, 0, 0, 240, 84, 7);
        Coin(p, 24, 30, 12);
        lettering::Centred(p, "GOAL", 73, 30.5, 15, 0.16, Rgb(250, 240, 210), kInk, 1.2);
        p.RoundRect(40, 50, 160, 16, 3).FillStroke(Rgb(90, 70, 50), Rgb(60, 40, 24), 2);
        // Plates under the texts: the goal in dark ink, the money reached in cream.
        p.RoundRect(118, 9, 114, 26, 4).FillStroke(kParchment, Rgb(110, 76, 40), 1.5);
        p.RoundRect(60, 67, 120, 14, 4).Fill(Rgb(60, 36, 18, 220));
    }

    const bool ok = Write(out, "competeboard_mount.png", mount) && Write(out, "competeboard_faces.png", faces)
        && Write(out, "competeboard_joint.png", joint) && Write(out, "competeboard_bar.png", Bar(145, 8))
        && Write(out, "competeboard_barmount.png", barMount) && Write(out, "tobb_board.png", hero)
        && Write(out, "tobb_bar.png", Bar(153, 10));
    return ok ? 0 : 1;
}
