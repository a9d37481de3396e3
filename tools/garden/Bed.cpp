// The garden bed's pictures and meshes: per upgrade stage the fence behind, the raised bed and
// the front edge, tilled (a gardener works it) and fallow (idle); the build animation; the
// "hire a gardener" sign; and the price board of a bed for sale.
#include "GardenArt.h"
#include "Lettering.h"
#include "Pen.h"

#include <cstdio>
#include <sstream>

namespace garden {

namespace {

// Paints shared by the pieces. Wood, green paint and stone go through Weathered for an idle bed,
// while kVine and kDry are used as they stand.
const Rgba kWood { 150, 104, 58, 255 };
const Rgba kGreenPaint { 70, 140, 90, 255 };
const Rgba kStone { 156, 150, 140, 255 };
const Rgba kVine { 70, 150, 60, 255 };
const Rgba kDry { 170, 150, 90, 255 };

// A colour gone grey and dull on an idle bed.
Rgba Weathered(Rgba c, bool fallow)
{
    // A tilled bed gets its colour back untouched, so the painters can wrap a paint in Weathered
    // without testing fallow themselves.
    if (!fallow)
        return c;
    // The mixing partner is the colour's own average with a slightly warm cast: kWood (150, 104,
    // 58) averages 104, which gives (114, 108, 98). Alpha is kept.
    const int grey = (c.r + c.g + c.b) / 3;
    return Mix(c, Rgba { Byte(grey + 10), Byte(grey + 4), Byte(grey - 6), c.a }, 0.6);
}

// Scatters count tufts rooted on row y. The pen must be wider than 12, or the remainder below
// divides by zero; the callers' pens are 192 and 152 wide.
void Weeds(Pen p, int y, int seed, int count)
{
    for (int k = 0; k < count; ++k) {
        // The remainder is at most p.w - 13, so on a 192-wide piece no root stands further right
        // than 185.
        const double x = 6 + Noise(seed, k, 1) % (p.w - 12);
        const double h = 4 + Noise(seed, k, 2) % 7;
        // Three blades fan out from one root, the outer two ending 2 rows lower: with y 20 and h 4
        // the middle tip is at row 16 and the side tips at 18.
        for (int b = -1; b <= 1; ++b)
            p.Line(x, y, x + b * 2.5, y - h + std::abs(b) * 2, 1, k % 2 ? kDry : Rgba { 120, 140, 60, 255 });
    }
}

void Flower(Pen p, double x, double y, Rgba petal)
{
    // 1.2566 is a fifth of a full turn in radians, so the five petals sit evenly around the
    // centre. A flower reaches 3.6 pixels from (x, y).
    for (int k = 0; k < 5; ++k)
        p.Disc(x + std::cos(k * 1.2566) * 2, y + std::sin(k * 1.2566) * 2, 1.6, petal);
    // Painted after the petals, so it covers the place where they meet.
    p.Disc(x, y, 1.2, Rgba { 250, 220, 60, 255 });
}

// The fence and trellis behind the bed, 192 x 120, standing on its bottom row.
void Back(Pen p, int stage, bool fallow)
{
    // Weathered once here; every later Shade of wood starts from this colour and so follows the
    // idle look by itself.
    const Rgba wood = Weathered(kWood, fallow);
    const double ground = p.h - 1;
    if (stage == 1) {
        for (double x : { 16.0, 176.0 }) {
            p.Line(x, ground, x, ground - 42, 4, wood);
            p.Tri(x - 2, ground, x + 2, ground, x, ground + 3, wood);
        }
        p.Line(16, ground - 34, 176, ground - 34, 1, Weathered(Rgba { 220, 210, 170, 255 }, fallow));
        p.Box(9, ground - 30, 23, ground - 14, Weathered(Rgba { 230, 200, 120, 255 }, fallow)); // a seed packet
        p.Disc(16, ground - 22, 3, Weathered(Rgba { 238, 122, 28, 255 }, fallow));
    } else {
        // The rails lie at 70% and 30% of this height and are painted before the pickets, so they
        // show only in the gaps.
        const double height = stage == 2 ? 34 : 44;
        p.Box(6, ground - height * 0.7, 186, ground - height * 0.7 + 4, Shade(wood, -20));
        p.Box(6, ground - height * 0.3, 186, ground - height * 0.3 + 4, Shade(wood, -20));
        // Pickets are 8 wide with gaps of 4, from x 8 to the last one at 176, which ends at 184,
        // just inside the rails' end at 186.
        for (double x = 8; x < 186; x += 12) {
            p.Box(x, ground - height, x + 8, ground, wood);
            p.Tri(x, ground - height, x + 8, ground - height, x + 4, ground - height - 5, wood);
            p.Line(x + 1.5, ground - height + 2, x + 1.5, ground - 2, 1, Shade(wood, 25));
        }
        if (stage >= 3) { // a rake and a hoe leaning on the left
            p.Line(4, ground - 60, 14, ground, 2, Shade(wood, 15));
            p.Box(0, ground - 64, 10, ground - 61, Weathered(Rgba { 120, 120, 130, 255 }, fallow));
            p.Line(184, ground - 62, 176, ground, 2, Shade(wood, 15));
            p.Tri(180, ground - 66, 190, ground - 62, 184, ground - 58, Weathered(Rgba { 120, 120, 130, 255 }, fallow));
        }
    }
    if (stage >= 4) { // the trellis arch with its vine
        // The posts stand at 96 - 66 and 96 + 66, where the arch of the loop below comes down.
        // Changing that centre or radius means moving the posts, the vine and the flowers too.
        for (double x : { 30.0, 162.0 })
            p.Box(x - 2.5, 14, x + 2.5, ground, Shade(wood, -10));
        // Half an ellipse of discs from the left post to the right one: k 0 gives (30, 16), k 12
        // the crown at (96, 4), k 24 gives (162, 16).
        for (int k = 0; k <= 24; ++k) {
            const double a = kPi * k / 24;
            const double x = 96 - std::cos(a) * 66, y = 16 - std::sin(a) * 12;
            p.Disc(x, y, 2.5, Shade(wood, -10));
        }
        const Rgba vine = fallow ? Rgba { 130, 100, 60, 255 } : kVine;
        // Leaves 0-19 climb the left post and 20-39 the right. Each half stretches its part of t
        // to about 0..1, so y runs from near row 111 at the foot to about row 16 at the top; the
        // sine shifts leaves up to 4 pixels sideways.
        for (int k = 0; k < 40; ++k) {
            const double t = k / 39.0;
            const double side = k < 20 ? 30 : 162;
            const double y = ground - 8 - (ground - 24) * (k < 20 ? t * 2 : (t - 0.5) * 2);
            p.Ellipse(side + std::sin(k * 1.7) * 4, y, 3, 2, vine);
        }
        for (int k = 0; k <= 20; ++k) {
            const double a = kPi * k / 20;
            p.Ellipse(96 - std::cos(a) * 66, 14 - std::sin(a) * 12 + std::sin(k * 2.1) * 2, 3.2, 2.2, vine);
        }
        // The half step in the angle puts the first and last flower 10 degrees in from the arch's
        // ends instead of on top of the posts.
        if (stage == 5 && !fallow) {
            for (int k = 0; k < 9; ++k) {
                const double a = kPi * (k + 0.5) / 9;
                Flower(p, 96 - std::cos(a) * 66, 12 - std::sin(a) * 12, k % 2 ? Rgba { 240, 100, 150, 255 } : Rgba { 250, 250, 250, 255 });
            }
            Flower(p, 30, 60, Rgba { 240, 100, 150, 255 });
            Flower(p, 162, 48, Rgba { 250, 250, 250, 255 });
        }
    }
    // Painted after the arch, because the box covers the crown. The entrance hole keeps its dark
    // colour on an idle bed.
    if (stage == 5) { // a birdhouse above the arch's middle
        p.Box(91, 0, 101, 12, Weathered(Rgba { 200, 70, 60, 255 }, fallow));
        p.Tri(88, 1, 104, 1, 96, -6, Shade(wood, -30));
        p.Disc(96, 6, 2, Rgba { 40, 30, 20, 255 });
    }
    if (fallow)
        Weeds(p, int(ground), stage * 13 + 1, 9);
    // Ink comes once, after the last shape; every picture here keeps that order, so new shapes
    // belong above it.
    p.Ink();
}

// The raised bed, 152 x 44: its soil seen from above, then its front wall.
void Bed(Pen p, int stage, bool fallow)
{
    const Rgba soil = fallow ? Rgba { 150, 116, 78, 255 } : Rgba { 92, 60, 38, 255 };
    // The ellipse gives the soil a rounded far edge, and the box fills its lower half out to
    // straight sides, down to row 24, where the front wall later covers the end.
    p.Ellipse(76, 12, 74, 10, soil);
    p.Box(2, 12, 150, 24, soil);
    // Speckles go only on pixels that already have soil, which keeps the corners outside the
    // ellipse transparent. This must run before the wall is painted, or rows 22-25 of it would be
    // speckled too.
    for (int y = 2; y < 26; ++y)
        for (int x = 2; x < 150; ++x)
            if (p.Get(x, y).a != 0 && Noise(x, y, stage) % 7 == 0)
                p.Put(x, y, Shade(soil, fallow ? 18 : -16));
    if (fallow) {
        for (int k = 0; k < 6; ++k) { // cracks in the dry ground
            const double x = 14 + k * 24 + Noise(k, stage, 4) % 8, y = 8 + Noise(k, stage, 5) % 10;
            p.Line(x, y, x + 6, y + 2, 0.8, Shade(soil, -40));
            p.Line(x + 6, y + 2, x + 9, y - 1, 0.8, Shade(soil, -40));
        }
        Weeds(p, 20, stage * 7 + 3, 7);
    } else {
        // Gentle waves of at most 1.2 pixels; the lowest furrow reaches row 21 and so stays above
        // the wall, which starts at 22.
        for (double y : { 8.0, 14.0, 20.0 }) // furrows
            for (int x = 8; x < 144; ++x)
                p.Put(x, int(y + std::sin(x * 0.08) * 1.2), Shade(soil, 28));
    }
    // The front wall by stage: rough planks, planks with posts, painted boards, stone, capped stone.
    const double top = 22, bottom = p.h;
    // Stages 1-3 share the plank wall. Green paint comes at stage 3, while the corner posts keep
    // the wood colour and rise 6 rows above the wall from stage 2 on.
    if (stage <= 3) {
        const Rgba board = Weathered(stage == 3 ? kGreenPaint : kWood, fallow);
        p.Box(0, top, p.w, bottom, board);
        for (double y = top + 7; y < bottom; y += 7)
            p.Line(0, y, p.w, y, 1, Shade(board, -40));
        for (int k = 0; k < 6; ++k)
            p.Disc(10 + k * 26, top + 3, 0.9, Shade(board, -70)); // nails
        if (stage >= 2)
            for (double x : { 0.0, 142.0 })
                p.Box(x, top - 6, x + 10, bottom, Shade(Weathered(kWood, fallow), -15));
    } else {
        const Rgba stone = Weathered(kStone, fallow);
        p.Box(0, top, p.w, bottom, stone);
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 9; ++k) {
                // Odd rows shift by 9, about half a 19-wide stone, so upright joints do not line
                // up from one course to the next.
                const double x = k * 19 + (row % 2) * 9, y = top + row * 7.5;
                p.Line(x, y, x, y + 7.5, 1, Shade(stone, -45));
                p.Line(0, y, p.w, y, 1, Shade(stone, -45));
            }
        if (stage == 5) {
            p.Box(0, top - 3, p.w, top + 2, Weathered(Rgba { 200, 170, 90, 255 }, fallow));
            if (!fallow)
                for (int k = 0; k < 8; ++k)
                    p.Ellipse(8 + k * 19, bottom - 2, 4, 2, Rgba { 90, 150, 70, 255 }); // moss
        }
    }
    p.Ink();
}

// Along the front, 192 x 32.
void Front(Pen p, int stage, bool fallow)
{
    const double ground = 12;
    // Four stones at stage 1, eight at stage 5. Stepping by 53 modulo 170 spreads them without a
    // regular row: k 3 lands at 171, k 4 wraps round to 54.
    for (int k = 0; k < 3 + stage; ++k) {
        const double x = 12 + (k * 53) % 170, r = 3 + Noise(k, stage, 9) % 3;
        p.Ellipse(x, ground + 4, r * 1.4, r, Weathered(kStone, fallow));
    }
    if (stage >= 2)
        for (int k = 0; k < 6; ++k) {
            const double x = 20 + k * 30;
            for (int b = -2; b <= 2; ++b)
                p.Line(x, ground + 6, x + b * 2, ground - 1 + std::abs(b), 1, fallow ? kDry : Rgba { 80, 160, 60, 255 });
        }
    if (stage >= 3 && !fallow)
        for (int k = 0; k < 4; ++k)
            Flower(p, 36 + k * 40, ground, k % 2 ? Rgba { 140, 120, 240, 255 } : Rgba { 250, 150, 60, 255 });
    if (stage >= 4) { // a watering can on the right
        const Rgba can = fallow ? Rgba { 140, 110, 90, 255 } : Rgba { 90, 150, 200, 255 };
        p.Box(160, ground - 4, 176, ground + 10, can);
        p.Line(176, ground + 6, 186, ground - 4, 2.5, can);
        p.Line(160, ground - 4, 168, ground - 10, 1.5, Shade(can, -30));
        p.Line(168, ground - 10, 176, ground - 4, 1.5, Shade(can, -30));
    }
    if (stage == 5) { // flower pots at both corners
        // The right pot ends at x 154, clear of the watering can, which begins at 160.
        for (double x : { 6.0, 140.0 }) {
            // Two triangles sharing a diagonal make one pot, 14 wide at the rim and 8 at the foot.
            p.Tri(x, ground, x + 14, ground, x + 11, ground + 14, Rgba { 190, 90, 50, 255 });
            p.Tri(x, ground, x + 11, ground + 14, x + 3, ground + 14, Rgba { 190, 90, 50, 255 });
            if (!fallow) {
                Flower(p, x + 4, ground - 4, Rgba { 240, 90, 120, 255 });
                Flower(p, x + 10, ground - 6, Rgba { 250, 250, 250, 255 });
            }
        }
    }
    if (fallow)
        Weeds(p, int(ground + 8), stage * 5 + 2, 6);
    p.Ink();
}

// Where each piece stands in a stage container drawn 185 left of and 175 above the bed's
// position: the fence behind, the bed (the plants' soil at its rows 12-17), the front.
struct Piece {
    // Becomes the table's name in the mesh text and must match an entry of the MeshList written by
    // StageMesh and BuildMesh.
    const char* name;
    // Index into kFrameRects, whose rectangle must be w by h in size. StageMesh also takes frame 1
    // to mean the fence, the piece that sways.
    int frame;        // of the sheet's tilled frames, as the bed sets them
    // Left, top and size in the container. Each piece is centred on the bed's 185: 89 + 192 / 2
    // and 109 + 152 / 2.
    double x, y, w, h;
};
// BuildMesh keeps its start and end times in this same order, so reordering the pieces means
// reordering those arrays.
const Piece kPieces[3] = {
    { "back", 1, 89, 60, 192, 120 },
    { "bed", 0, 109, 168, 152, 44 },
    { "front", 2, 89, 206, 192, 32 },
};
// The sheet's frames: 0 bed, 1 back, 2 front tilled; 3-5 the same fallow.
const int kFrameRects[6][4] = {
    { 20, 120, 172, 164 }, { 0, 0, 192, 120 }, { 0, 164, 192, 196 },
    { 212, 120, 364, 164 }, { 192, 0, 384, 120 }, { 192, 164, 384, 196 },
};

std::string Num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    // Stops at the decimal point, so a whole number keeps its own zeros: 60 goes from 60.00 to 60.
    // and then to 60.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative such as -0.001 is printed as -0.00 and trimmed to -0; it is written as plain
    // 0.
    return s == "-0" ? "0" : s;
}

// A 2 x 2 mesh's key: its corners left-top, right-top, left-bottom, right-bottom.
std::string Key(double t, double l, double top, double r, double b, double lean = 0)
{
    // lean moves only the two top corners, so the piece shears while its foot stays on the ground.
    return "    { " + Num(t) + ", " + Num(l + lean) + "," + Num(top) + ", " + Num(r + lean) + "," + Num(top) + ", " + Num(l)
        + "," + Num(b) + ", " + Num(r) + "," + Num(b) + " },\n";
}

std::string MeshTable(const std::string& name, const std::string& image, const int* src, double w, double h,
    const std::string& keys)
{
    // src is left, top, right, bottom in sheet pixels. keys goes in as it is, so each key must
    // bring its own trailing comma and line break, as Key does.
    return name + " = {\n  Image = \"" + image + "\",\n  NumsCell = { 2, 2 },\n  MeshSize = { " + Num(w) + ", " + Num(h)
        + " },\n  SrcRect = { " + std::to_string(src[0]) + ", " + std::to_string(src[1]) + ", " + std::to_string(src[2])
        + ", " + std::to_string(src[3]) + " },\n  Animation = { FramesList = {\n" + keys + "  } },\n}\n";
}

} // namespace

draw::Picture StageSheet(int stage)
{
    draw::Picture img(384, 196);
    for (int fallow = 0; fallow < 2; ++fallow) {
        // Tilled pieces fill the left half, fallow ones the right. These pen positions must agree
        // with kFrameRects: the bed at ox + 20 gives 20..172 and 212..364.
        const int ox = fallow * 192;
        Back(Pen { img, ox, 0, 192, 120 }, stage, fallow != 0);
        Bed(Pen { img, ox + 20, 120, 152, 44 }, stage, fallow != 0);
        Front(Pen { img, ox, 164, 192, 32 }, stage, fallow != 0);
    }
    return img;
}

std::string StageMesh(int stage)
{
    std::string out = "-- Stage " + std::to_string(stage) + " of the garden bed, drawn 185 left of and 175 above the bed's\n"
        "-- position. The bed sets each mesh's source rectangle from garden.lua (tilled or fallow); the\n"
        "-- fence sways while a crop grows and rests on the last key otherwise.\n"
        "MeshList = { \"back\", \"bed\", \"front\" }\n\n";
    const std::string image = "garden" + std::to_string(stage) + ".png";
    for (const Piece& piece : kPieces) {
        const double l = piece.x, t = piece.y, r = piece.x + piece.w, b = piece.y + piece.h;
        // The fence's sway grows with the stage, from 1.4 pixels at stage 1 to 3 at stage 5; the
        // bed and front get four equal keys and stand still.
        const double lean = piece.frame == 1 ? 1.0 + 0.4 * stage : 0;
        // Upright, right, left, upright: the first and last keys match, so a repeat shows no jump
        // and stopping on the last key leaves the fence straight.
        const std::string keys = Key(0, l, t, r, b) + Key(0.3, l, t, r, b, lean) + Key(0.9, l, t, r, b, -lean) + Key(1.2, l, t, r, b);
        out += MeshTable(piece.name, image, kFrameRects[piece.frame], piece.w, piece.h, keys) + "\n";
    }
    return out;
}

std::string BuildMesh()
{
    std::string out = "-- The bed going up after its purchase: the raised bed rises out of the ground, then the\n"
        "-- fence, then the front edge; the last key is stage 1 at rest.\n"
        "MeshList = { \"back\", \"bed\", \"front\" }\n\n";
    const double starts[3] = { 0.35, 0, 0.8 }; // back, bed, front
    const double ends[3] = { 1.0, 0.5, 1.2 };
    for (int k = 0; k < 3; ++k) {
        const Piece& piece = kPieces[k];
        const double l = piece.x, t = piece.y, r = piece.x + piece.w, b = piece.y + piece.h;
        // Top equals bottom, so the piece is flat and has no height; the next key holds it so
        // until its start time.
        std::string keys = Key(0, l, b, r, b);
        keys += Key(starts[k], l, b, r, b);
        // Overshoots by 12% of the height before settling: the bed's top is at 162.72 at time
        // 0.35, then at 168 at 0.5. This key precedes the end only if a piece takes longer than
        // 0.2.
        keys += Key((starts[k] + ends[k]) / 2 + 0.1, l, t - piece.h * 0.12, r, b);
        keys += Key(ends[k], l, t, r, b);
        // A shared last key, later than every end time, lets all three pieces finish together at
        // 1.3 in the resting place StageMesh starts from.
        keys += Key(1.3, l, t, r, b);
        out += MeshTable(piece.name, "garden1.png", kFrameRects[piece.frame], piece.w, piece.h, keys) + "\n";
    }
    return out;
}

// The sign: a post and a board swinging on it. 96 x 96: post (0, 0)-(12, 90), board (16, 0)-(86, 46).
draw::Picture SignSheet()
{
    draw::Picture img(96, 96);
    // This rectangle and the board's below are repeated as postRect and boardRect in SignMesh;
    // change them together.
    Pen post { img, 0, 0, 12, 90 };
    post.Box(2, 0, 10, 90, kWood);
    post.Box(2, 0, 4, 90, Shade(kWood, 30));
    post.Ink();
    Pen board { img, 16, 0, 70, 46 };
    board.Box(2, 3, 68, 44, Rgba { 222, 190, 130, 255 });
    board.Box(2, 3, 68, 6, Shade(kWood, 10));
    board.Box(2, 41, 68, 44, Shade(kWood, 10));
    board.Line(14, 0, 14, 4, 1.2, Rgba { 90, 90, 96, 255 });
    board.Line(56, 0, 56, 4, 1.2, Rgba { 90, 90, 96, 255 });
    // A straw hat and a plus: hire a gardener.
    board.Ellipse(18, 27, 12, 3.5, Rgba { 236, 200, 90, 255 });
    board.Ellipse(18, 22, 7, 6, Rgba { 226, 186, 70, 255 });
    board.Box(11, 22, 25, 25, Rgba { 200, 70, 50, 255 });
    board.Box(38, 22, 58, 26, Rgba { 60, 150, 60, 255 });
    board.Box(46, 14, 50, 34, Rgba { 60, 150, 60, 255 });
    board.Ink();
    return img;
}

std::string SignMesh()
{
    std::string out = "-- The \"hire a gardener\" sign of a bed without one, drawn 35 left of and 70 above the bed's\n"
        "-- position: a post, and a board that swings in and comes to rest.\n"
        "MeshList = { \"post\", \"board\" }\n\n";
    const int postRect[4] = { 0, 0, 12, 90 };
    out += MeshTable("post", "s_table03.png", postRect, 12, 90, Key(0, 29, -10, 41, 80)) + "\n";
    const int boardRect[4] = { 16, 0, 86, 46 };
    // Radians, swinging to alternate sides with shrinking reach; the final 0 leaves the board
    // exactly level.
    const double angles[6] = { 0.35, -0.25, 0.16, -0.09, 0.04, 0 };
    std::string keys;
    for (int k = 0; k < 6; ++k) {
        const double a = angles[k], c = std::cos(a), s = std::sin(a);
        // Turns a corner about (35, -4), the middle of the board's top edge. At 0.35 the top right
        // corner (70, -4) moves to (67.88, 8), so a positive angle lowers the right side.
        auto px = [&](double x, double y) { return 35 + (x - 35) * c - (y + 4) * s; };
        auto py = [&](double x, double y) { return -4 + (x - 35) * s + (y + 4) * c; };
        // Written out instead of using Key, since the corners of a turned board share no common
        // left, top, right or bottom. The corner order is the same.
        keys += "    { " + Num(k * 0.25) + ", " + Num(px(0, -4)) + "," + Num(py(0, -4)) + ", " + Num(px(70, -4)) + ","
            + Num(py(70, -4)) + ", " + Num(px(0, 42)) + "," + Num(py(0, 42)) + ", " + Num(px(70, 42)) + "," + Num(py(70, 42))
            + " },\n";
    }
    out += MeshTable("board", "s_table03.png", boardRect, 70, 46, keys);
    return out;
}

// The price board of a bed for sale (150 x 110) and its coin (30 x 30 beside it).
draw::Picture BuySheet()
{
    draw::Picture img(180, 110);
    Pen board { img, 0, 0, 150, 110 };
    // The legs come first, so the board covers their top 8 rows.
    for (double x : { 24.0, 122.0 })
        board.Box(x, 80, x + 6, 110, Shade(kWood, -20));
    board.Box(0, 0, 150, 88, kWood);
    board.Box(4, 4, 146, 84, Shade(kWood, 25));
    for (double y = 18; y < 84; y += 16)
        board.Line(4, y, 146, y, 1, Shade(kWood, -15));
    {
        // The frame is destroyed at the end of this block, before the pen's own shapes go on.
        Pen::Frame f = board.Paint();
        lettering::Centred(f.d, "For sale", 75, 18, 11, 0.16, draw::Rgb(72, 44, 24), draw::Rgb(250, 232, 190), 1.0);
    }
    // A sprout in a mound: a bed.
    board.Ellipse(30, 70, 20, 7, Rgba { 92, 60, 38, 255 });
    // The stem starts at row 68, inside the mound whose top is row 63, so it seems to grow out of
    // the soil.
    board.Line(30, 68, 30, 40, 2, Rgba { 70, 128, 44, 255 });
    board.Leaf(30, 50, 16, 40, 7, Rgba { 74, 150, 52, 255 });
    board.Leaf(30, 45, 44, 34, 7, Rgba { 130, 185, 70, 255 });
    board.Box(62, 58, 126, 84, Rgba { 64, 40, 22, 255 }); // the price plate: dark, for the white price
    board.Ink();
    // A pen of its own lets the coin be drawn from (0, 0), and it needs its own Ink.
    Pen coin { img, 150, 0, 30, 30 };
    coin.Disc(15, 15, 13, Rgba { 240, 196, 50, 255 });
    coin.Disc(15, 15, 9.5, Rgba { 252, 220, 90, 255 });
    coin.Line(15, 9, 15, 21, 2.5, Rgba { 200, 150, 30, 255 });
    coin.Ink();
    return img;
}

} // namespace garden
