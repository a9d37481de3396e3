// Writes the production buildings' data into the folder given on the command line. For each of
// the eleven kinds (file stem in lower case):
//  - <stem>1.building .. <stem>3.building: the three upgrade stages, animated mesh groups drawn
//    with <stem><n>_0.png (worker hired: lit) or <stem><n>_1.png (no worker: grey and empty);
//  - <stem>_up.building and <stem>_up.png: the construction after buying;
//  - <stem>.lua: the hit extents, each stage's back index, door offsets and door frames, and for
//    the roaster, the bakery and the oil press the frames of their working part.
// and the pictures the shared files of media/ name: buybuilding.png (the site's board and the
// products on it), s_table01.png / s_table02.png (the "hire a worker" boards),
// building_tasks.png (the order buttons' pictures) and panelworker.png (the worker tab's sale bar, its frame and background, the hire icons).
//
// A house stands over four cells with its door in the right cell. Its picture is 370 pixels
// wide with the origin 249 left of and 174 above the building's position, so it mirrors about
// its middle onto the same four cells. Every stage image is an atlas of 512 x 256: each moving
// part has its own patch, and the meshes place the patches (BuildingArt.h draws them). Fixed
// formulas and number formats only, so every run writes the same bytes.
#include "BuildingArt.h"
#include "FieldShapes.h"
#include "Shapes.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace buildings;
using draw::Colour;
using draw::Paint;
using draw::Painter;
using draw::Rgb;

// ---------------------------------------------------------------------------------------------
// Writing.

std::string Num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string BoxText(const Box& b)
{
    return "{ " + std::to_string(b.l) + ", " + std::to_string(b.t) + ", " + std::to_string(b.r) + ", "
        + std::to_string(b.b) + " }";
}

std::string MeshGroup(const std::string& comment, const std::vector<MeshDef>& meshes, const std::string& image0,
    const std::string& image1)
{
    std::string out = "-- " + comment + "\n";
    out += "-- Written by make_buildings; the same build always writes the same text.\n";
    out += "MeshList = {";
    for (std::size_t i = 0; i < meshes.size(); ++i)
        out += std::string(i ? ", " : " ") + "\"" + meshes[i].name + "\"";
    out += " }\n";
    out += "ImageList = { \"" + image0 + "\", \"" + image1 + "\" }\n";
    for (const MeshDef& m : meshes) {
        out += "\n" + m.name + " = {\n";
        out += "  Image = \"" + image0 + "\",\n";
        out += "  NumsCell = { " + std::to_string(m.cols) + ", " + std::to_string(m.rows) + " },\n";
        out += "  MeshSize = { " + std::to_string(m.src.W()) + ", " + std::to_string(m.src.H()) + " },\n";
        out += "  SrcRect = " + BoxText(m.src) + ",\n";
        out += "  Animation = { FramesList = {\n";
        for (const Frame& f : m.frames) {
            out += "    { " + Num(f.t);
            for (std::size_t k = 0; k < f.xy.size(); k += 2)
                out += ", " + Num(f.xy[k]) + "," + Num(f.xy[k + 1]);
            out += " },\n";
        }
        out += "  } },\n}\n";
    }
    return out;
}

std::string KindScript(const Kind& kind, const std::vector<std::vector<MeshDef>>& stages)
{
    std::string out = "-- The " + std::string(kind.stem) + " building: hit extents, and per stage n the meshes behind the\n";
    out += "-- worker (BackIndex n), the door sprite's x offset per door frame (DoorOff n) and the door's\n";
    out += "-- five frames (Door n: closed to open), cut from the stage's own picture.\n";
    out += "-- Written by make_buildings; the same build always writes the same text.\n";
    // Left 176 and right 48 of the position: the same four cells whether mirrored or not.
    out += "OffHRect = { 176, 150, 48, 20 }\n";
    for (int n = 1; n <= 3; ++n) {
        const std::string image = std::string(kind.stem) + std::to_string(n) + "_0.png";
        std::size_t back = 0;
        while (back < stages[n - 1].size() && stages[n - 1][back].name != "Body")
            ++back;
        const std::string off = std::to_string(-kDoorInset);
        out += "\nBackIndex" + std::to_string(n) + " = " + std::to_string(back) + "\n";
        out += "DoorOff" + std::to_string(n) + " = { " + off + ", " + off + ", " + off + ", " + off + ", " + off + " }\n";
        out += "Door" + std::to_string(n) + " = { Image = \"" + image + "\", SrcRect = " + BoxText(kDoorStrip)
            + ",\n  Animation = { FramesCols = 5, FramesRows = 1, NumFrames = 5, Speed = 0, Loop = 0 } }\n";
        if (kind.effect == Effect::Working)
            out += "-- Frame 0 at rest, 1 to 3 while the house works.\nWorking" + std::to_string(n) + " = { Image = \""
                + image + "\", SrcRect = " + BoxText(kWorkStrip)
                + ",\n  Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4, Speed = 0, Loop = 0 } }\n";
    }
    return out;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return draw::WriteFile(path, text.data(), text.size());
}

// ---------------------------------------------------------------------------------------------
// The shared pictures.

// A small board of planks with a dark rim.
void Board(Painter& p, double x, double y, double w, double h, Colour wood, int seed)
{
    p.RoundRect(x, y, w, h, 4).Shadow(2, 3, 3, Rgb(0, 0, 0, 90));
    {
        auto keep = p.Saved();
        p.RoundRect(x, y, w, h, 4).Clip();
        draw::Planks(p, x, y, w, h, wood, 9, false, seed);
    }
    p.RoundRect(x + 1, y + 1, w - 2, h - 2, 3.5).Stroke(C(kInk), 2.5);
}

// Twelve frames of 180 x 144 in a 4 x 3 sheet: 0 the site's board on two posts, 1..11 the
// product of each kind (product index order) in the frame's top-left 56 x 40, which the
// building draws 60, 20 into the board.
draw::Picture BuyBoard()
{
    draw::Picture img(720, 432);
    Painter p(img);
    {
        auto keep = p.Saved();
        p.ClipRect(0, 0, 180, 144);
        for (double x : { 64.0, 118.0 })
            draw::Post(p, x, 144, 8, 60, C(Shade(kWood, -20)));
        Board(p, 50, 10, 90, 82, C(Shade(kWood, 25)), 1);
        // Where the price goes: the game writes it in white, so the plate is dark walnut.
        p.RoundRect(66, 60, 62, 24, 3).FillStroke(Rgb(64, 40, 22), C(kInk), 1);
        p.RoundRect(67.5, 61.5, 59, 21, 2).Stroke(Rgb(150, 108, 64), 1);
    }
    for (int k = 0; k < 11; ++k) {
        const int f = k + 1;
        const int x0 = (f % 4) * 180, y0 = (f / 4) * 144;
        draw::Goods(p, kKindNames[k].product, x0 + 32, y0 + 20, 34);
    }
    return img;
}

// A face under a cap (the boy) or between wings (the fairy), on a body, centred on cx.
void Helper(Painter& p, double cx, double cy, double r, bool fairy)
{
    const Colour face = Rgb(245, 205, 170);
    if (fairy)
        for (int side = -1; side <= 1; side += 2)
            p.Ellipse(cx + side * r * 1.3, cy + r * 0.2, r * 1.2, r * 1.7)
                .FillStroke(Paint::Radial(cx + side * r, cy, 1, cx + side * r * 1.3, cy, r * 1.7, { { 0, Rgb(235, 245, 255, 230) }, { 1, Rgb(170, 205, 245, 200) } }),
                    Rgb(90, 120, 170), 0.8);
    const Colour shirt = fairy ? Rgb(200, 110, 200) : Rgb(60, 110, 200);
    p.RoundRect(cx - r * 0.6, cy + r * 0.9, r * 1.2, r * 1.8, r * 0.4).FillStroke(draw::BandLight(cx - r * 0.6, cx + r * 0.6, shirt), draw::Rim(shirt), 1);
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, face), Rgb(120, 80, 60), 1);
    for (int side = -1; side <= 1; side += 2)
        p.Circle(cx + side * r * 0.35, cy - r * 0.05, r * 0.12).Fill(Rgb(40, 30, 30));
    p.MoveTo(cx - r * 0.3, cy + r * 0.4).QuadTo(cx, cy + r * 0.6, cx + r * 0.3, cy + r * 0.4).Stroke(Rgb(150, 70, 60), std::max(0.8, r * 0.1));
    if (!fairy) {
        p.MoveTo(cx - r * 1.05, cy - r * 0.25).QuadTo(cx, cy - r * 1.6, cx + r * 1.05, cy - r * 0.25).Close();
        p.FillStroke(draw::RoundLight(cx - r * 0.3, cy - r, r, Rgb(60, 110, 200)), Rgb(30, 50, 100), 1);
        p.Ellipse(cx + r * 0.7, cy - r * 0.3, r * 0.6, r * 0.18).FillStroke(Rgb(50, 90, 170), Rgb(30, 50, 100), 0.8);
    } else {
        p.MoveTo(cx - r * 0.9, cy - r * 0.3).QuadTo(cx, cy - r * 1.5, cx + r * 0.9, cy - r * 0.3).QuadTo(cx, cy - r * 0.8, cx - r * 0.9, cy - r * 0.3).Close();
        p.FillStroke(Rgb(240, 200, 90), Rgb(140, 100, 30), 0.8);
    }
}

// A green plus in a round badge.
void Plus(Painter& p, double cx, double cy, double r)
{
    p.Circle(cx, cy, r).FillStroke(draw::RoundLight(cx, cy, r, Rgb(60, 170, 60)), Rgb(20, 80, 20), 1.2);
    p.MoveTo(cx - r * 0.55, cy).LineTo(cx + r * 0.55, cy).MoveTo(cx, cy - r * 0.55).LineTo(cx, cy + r * 0.55).Stroke(Rgb(255, 255, 255), r * 0.3);
}

// The "hire a worker" board: a small sign on a post with a boy's cap or a fairy's wings, and a
// plus; 96 x 96.
draw::Picture WorkerBoard(bool fairy)
{
    draw::Picture img(96, 96);
    Painter p(img);
    draw::Post(p, 44, 92, 8, 44, C(Shade(kWood, -20)));
    Board(p, 8, 4, 80, 48, C(Shade(kWood, 30)), fairy ? 2 : 3);
    Helper(p, 36, 22, 8, fairy);
    Plus(p, 70, 28, 9);
    return img;
}

// The order buttons' pictures, 34 frames of 32 x 30 in one row: 0 a padlock, 1 + 3k + n the
// product of the kind whose buttons start at frame 1 + 3k with n + 1 marks (an order of variant n
// gives n + 1 products). Kinds in the order of their button frame bases.
draw::Picture TaskPictures()
{
    draw::Picture img(34 * 32, 30);
    Painter p(img);
    draw::Padlock(p, 16, 15, 26);
    for (int k = 0; k < 11; ++k)
        for (int n = 0; n < 3; ++n) {
            const int x0 = (1 + 3 * k + n) * 32;
            auto keep = p.Saved();
            p.ClipRect(x0, 0, 32, 30);
            draw::Goods(p, kKindNames[k].product, x0 + 16, 11, 21);
            draw::OrderMarks(p, x0 + 16, 24, n + 1, 5, C(kInk));
        }
    return img;
}

// The worker tab's sheet, 512 x 512: the hire icons (0 blank, 1 boy, 2 fairy; 40 x 32 each) at
// the top, the cancel button's four looks (128 x 40) at 0..128 x 40..200, the bar panel's
// background at 0..340 x 300..380, its border at 0..340 x 400..456, and the sale bar itself at
// 15..310 x 465..504, which the worker tab cuts from its right end as the sale proceeds.
draw::Picture WorkerSheet()
{
    draw::Picture img(512, 512);
    Painter p(img);
    {
        auto keep = p.Saved();
        p.ClipRect(40, 0, 40, 32);
        Helper(p, 60, 12, 7, false);
    }
    {
        auto keep = p.Saved();
        p.ClipRect(80, 0, 40, 32);
        Helper(p, 100, 12, 7, true);
    }
    static const Colour kLooks[4] = { Rgb(176, 62, 52), Rgb(204, 84, 62), Rgb(144, 42, 32), Rgb(122, 112, 102) };
    for (int k = 0; k < 4; ++k) {
        const double y0 = 40 + 40 * k;
        p.RoundRect(1, y0 + 1, 126, 38, 6).FillStroke(Paint::Linear(0, y0, 0, y0 + 40, { { 0, draw::Shade(kLooks[k], 0.15) }, { 0.5, kLooks[k] },
                                                                                        { 1, draw::Shade(kLooks[k], -0.2) } }), C(kInk), 2);
        p.MoveTo(9, y0 + 12).LineTo(25, y0 + 28).MoveTo(25, y0 + 12).LineTo(9, y0 + 28).Stroke(Rgb(60, 20, 10, 160), 5); // a cross
        p.MoveTo(9, y0 + 12).LineTo(25, y0 + 28).MoveTo(25, y0 + 12).LineTo(9, y0 + 28).Stroke(Rgb(255, 255, 255), 3);
    }
    p.RoundRect(1.5, 301.5, 337, 77, 6).FillStroke(Paint::Linear(0, 300, 0, 380, { { 0, Rgb(86, 62, 44, 235) }, { 1, Rgb(60, 42, 30, 235) } }),
        Rgb(200, 160, 100), 3);
    p.RoundRect(2, 402, 336, 52, 6).Stroke(Rgb(222, 192, 124), 4);
    p.RoundRect(4.5, 404.5, 331, 47, 5).Stroke(C(kInk), 1);
    p.RoundRect(15, 465, 295, 39, 8).Fill(Paint::Linear(15, 0, 310, 0, { { 0, Rgb(240, 150, 40) }, { 1, Rgb(240, 240, 40) } }));
    p.RoundRect(19, 467, 287, 10, 5).Fill(Rgb(255, 240, 180, 170));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_buildings OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    auto png = [&](const std::string& name, const draw::Picture& image) {
        if (!image.WritePng(dir + "/" + name)) {
            std::fprintf(stderr, "make_buildings: cannot write %s\n", name.c_str());
            ok = false;
        }
    };
    auto text = [&](const std::string& name, const std::string& body) {
        if (!WriteText(dir + "/" + name, body)) {
            std::fprintf(stderr, "make_buildings: cannot write %s\n", name.c_str());
            ok = false;
        }
    };
    for (const Kind& kind : kKinds) {
        const std::string stem = kind.stem;
        std::vector<std::vector<MeshDef>> stages;
        for (int level = 0; level < 3; ++level) {
            const std::string n = std::to_string(level + 1);
            png(stem + n + "_0.png", StageImage(kind, level, true));
            png(stem + n + "_1.png", StageImage(kind, level, false));
            stages.push_back(StageMeshes(kind, level, StagePeriod(level)));
            text(stem + n + ".building",
                MeshGroup("Stage " + n + " of the " + stem + " building; image 0 with a worker, image 1 without.",
                    stages.back(), stem + n + "_0.png", stem + n + "_1.png"));
        }
        png(stem + "_up.png", ConstructionImage(kind));
        // A site has no worker yet, so both looks are the one picture.
        text(stem + "_up.building",
            MeshGroup("The " + stem + " building going up after it is bought.", ConstructionMeshes(), stem + "_up.png",
                stem + "_up.png"));
        text(stem + ".lua", KindScript(kind, stages));
    }
    png("buybuilding.png", BuyBoard());
    png("s_table01.png", WorkerBoard(false));
    png("s_table02.png", WorkerBoard(true));
    png("building_tasks.png", TaskPictures());
    png("panelworker.png", WorkerSheet());
    return ok ? 0 : 1;
}
