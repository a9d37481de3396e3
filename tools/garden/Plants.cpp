// The crops of a bed's planting spot, frame by frame. Each picture table's frames follow the
// order its frame sequences play them: a frame's look (size, lean, fruit) is chosen so that the
// sequences read as growing, swaying, ripening and withering.
#include "GardenArt.h"
#include "Pen.h"

#include <array>

namespace garden {

namespace {

const Rgba kLeaf { 74, 150, 52, 255 };
const Rgba kLeafDark { 46, 110, 40, 255 };
const Rgba kLeafPale { 130, 185, 70, 255 };
const Rgba kStem { 70, 128, 44, 255 };
const Rgba kOrange { 238, 122, 28, 255 };
const Rgba kSoil { 96, 64, 40, 255 };
const Rgba kTuber { 196, 150, 92, 255 };
const Rgba kGold { 226, 186, 70, 255 };
const Rgba kWood { 150, 106, 60, 255 };

// A carrot's leaves and the top of its root. s is its size 0..1, lean -1..1.
void Carrot(Pen p, double ground, double s, double lean)
{
    const double cx = p.w / 2.0;
    if (s > 0.35) {
        const double rx = 2.5 + 4.5 * s, ry = 2 + 3 * s;
        p.Ellipse(cx, ground + 1, rx, ry, kOrange);
        p.Clear(0, int(ground) + 2, p.w, p.h); // the soil hides the rest of the root
        p.Line(cx - rx * 0.5, ground - 0.5, cx + rx * 0.4, ground - 0.5, 1, Shade(kOrange, 30));
    }
    const int fronds = s < 0.3 ? 2 : s < 0.6 ? 3 : 5;
    const double length = 5 + 28 * s;
    for (int i = 0; i < fronds; ++i) {
        const double a = (fronds == 1 ? 0 : -0.55 + 1.1 * i / (fronds - 1)) + lean * 0.18;
        const double tx = cx + std::sin(a) * length * (i % 2 ? 0.85 : 1.0);
        const double ty = ground - std::cos(a) * length * (i % 2 ? 0.85 : 1.0);
        p.Line(cx, ground - 1, tx, ty, 1.4, kStem);
        for (int k = 2; k <= 4; ++k) { // feathery leaflets along the frond
            const double t = k / 4.6;
            const double lx = cx + (tx - cx) * t, ly = ground - 1 + (ty - ground + 1) * t;
            const double r = 0.6 + 0.6 * s;
            p.Line(lx, ly, lx - 2 - 2 * s, ly - 1 - s, r, (k + i) % 2 ? kLeaf : kLeafPale);
            p.Line(lx, ly, lx + 2 + 2 * s, ly - 1 - s, r, kLeafDark);
        }
    }
    p.Ink(Rgba { 40, 30, 20, 120 });
}

struct TomatoLook {
    double size, lean;
    int flowers;     // 0 none, 1 a few
    int loads;       // fruit clusters 0..3
    double fruit;    // fruit size 0..1
    double ripe;     // 0 green .. 1 red
};

void Tomato(Pen p, const TomatoLook& t)
{
    const double ground = p.h - 2, cx = p.w / 2.0;
    const double height = 10 + 80 * t.size;
    auto at = [&](double u, double side) { // a point up the plant, leaning with it
        const double y = ground - height * u;
        return std::array<double, 2> { cx + side + t.lean * 5 * u * u, y };
    };
    if (t.size > 0.5) {
        const auto top = at(0.95, 7);
        p.Line(cx + 7, ground, top[0], top[1], 2.2, kWood);
    }
    const auto tip = at(1, 0);
    p.Line(cx, ground, tip[0], tip[1], 1.5 + 2 * t.size, kStem);
    const int branches = 2 + int(t.size * 6);
    for (int b = 0; b < branches; ++b) {
        const double u = 0.2 + 0.75 * b / std::max(1, branches - 1);
        const double side = (b % 2 ? 1 : -1) * (5 + 16 * t.size * (1.1 - u * 0.5));
        const auto from = at(u, 0), to = at(u + 0.08, side);
        p.Line(from[0], from[1], to[0], to[1], 1.2 + t.size, kStem);
        p.Leaf(to[0], to[1], to[0] + side * 0.6, to[1] - 5 - 7 * t.size, 4 + 7 * t.size, b % 3 ? kLeaf : kLeafDark);
        p.Leaf(to[0], to[1], to[0] + side * 0.7, to[1] + 4, 3 + 6 * t.size, kLeafPale);
    }
    p.Leaf(tip[0], tip[1] + 2, tip[0] + 3, tip[1] - 6, 3 + 3 * t.size, kLeafPale);
    if (t.flowers > 0) {
        for (int f = 0; f < 4; ++f) {
            const auto q = at(0.45 + 0.14 * f, (f % 2 ? 9 : -9) * t.size);
            p.Disc(q[0], q[1], 1.8, Rgba { 250, 220, 60, 255 });
        }
    }
    const double clusters[3][2] = { { 0.5, -12 }, { 0.36, 12 }, { 0.7, 8 } };
    for (int l = 0; l < t.loads; ++l) {
        const auto c = at(clusters[l][0], clusters[l][1] * (0.6 + 0.4 * t.size));
        const Rgba fruit = Mix(Rgba { 120, 190, 60, 255 }, Rgba { 220, 40, 30, 255 }, t.ripe);
        const double r = 1.8 + 3.8 * t.fruit;
        const double offs[3][2] = { { 0, 0 }, { -r * 1.5, r * 0.9 }, { r * 1.4, r * 1.1 } };
        for (const auto& o : offs) {
            p.Disc(c[0] + o[0], c[1] + o[1], r, fruit);
            p.Disc(c[0] + o[0] - r * 0.35, c[1] + o[1] - r * 0.35, std::max(0.6, r * 0.3), Shade(fruit, 60));
        }
    }
    p.Ink();
}

// A potato plant: a bush of rounded leaves; small flowers once full.
void PotatoPlant(Pen p, double ground, double s, double lean)
{
    const double cx = p.w / 2.0;
    const int stems = s < 0.2 ? 2 : s < 0.5 ? 4 : 6;
    const double height = 4 + 44 * s;
    for (int i = 0; i < stems; ++i) {
        const double a = -0.8 + 1.6 * i / std::max(1, stems - 1) + lean * 0.2;
        const double l = height * (i % 2 ? 0.8 : 1.0);
        const double tx = cx + std::sin(a) * l * 0.8, ty = ground - std::cos(a) * l;
        p.Line(cx, ground, tx, ty, 1.3, kStem);
        for (int k = 1; k <= 3; ++k) {
            const double t = k / 3.2;
            const double lx = cx + (tx - cx) * t, ly = ground + (ty - ground) * t;
            p.Ellipse(lx + (k % 2 ? 2 : -2) * (0.5 + s), ly, 1.5 + 3.5 * s, 1 + 2.4 * s, (i + k) % 2 ? kLeaf : kLeafDark);
        }
        p.Ellipse(tx, ty, 1.5 + 3 * s, 1.2 + 2.2 * s, kLeafPale);
        if (s > 0.95 && i % 2 == 0) {
            p.Disc(tx, ty - 2, 1.6, Rgba { 240, 236, 250, 255 });
            p.Disc(tx, ty - 2, 0.7, Rgba { 240, 200, 40, 255 });
        }
    }
    p.Ink();
}

void Tubers(Pen p, int stage)
{
    if (stage == 0)
        return;
    const double g = stage / 11.0;
    p.Ellipse(20, 17, 8 + 9 * g, 3 + 2.5 * g, Shade(kSoil, -10));
    const int count = 1 + (stage > 3) + (stage > 6);
    const double pos[3][2] = { { 20, 15 }, { 12, 17 }, { 28, 17 } };
    for (int i = 0; i < count; ++i) {
        const double r = 1.5 + 4.5 * g - i * 0.6;
        p.Ellipse(pos[i][0], pos[i][1], r * 1.3, r, kTuber);
        p.Disc(pos[i][0] - r * 0.4, pos[i][1] - r * 0.2, 0.7, Shade(kTuber, -50));
        p.Disc(pos[i][0] + r * 0.5, pos[i][1] + r * 0.2, 0.6, Shade(kTuber, -50));
    }
    p.Ink();
}

// A sunflower head: a bud that opens into petals round a seeded middle. stage 0..8.
void Head(Pen p, int stage, double scale)
{
    const double cx = p.w / 2.0, cy = p.h / 2.0;
    if (stage < 3) {
        const double r = (2.5 + 1.5 * stage) * scale;
        p.Disc(cx, cy, r, kLeafDark);
        p.Disc(cx - r * 0.3, cy - r * 0.3, r * 0.4, kLeaf);
        p.Ink();
        return;
    }
    const double open = std::min(1.0, (stage - 2) / 4.0);
    const double petal = (3 + 5 * open) * scale, core = (3 + 2 * open) * scale;
    const double turn = (stage % 3) * 0.12;
    for (int k = 0; k < 12; ++k) {
        const double a = k * kPi / 6 + turn;
        p.Leaf(cx + std::cos(a) * core * 0.8, cy + std::sin(a) * core * 0.8, cx + std::cos(a) * (core + petal),
            cy + std::sin(a) * (core + petal), 3.2 * scale, k % 2 ? Rgba { 250, 200, 30, 255 } : Rgba { 240, 176, 20, 255 });
    }
    p.Disc(cx, cy, core, Rgba { 110, 66, 28, 255 });
    for (int k = 0; k < 6; ++k)
        p.Disc(cx + std::cos(k * 1.05) * core * 0.5, cy + std::sin(k * 1.05) * core * 0.5, 0.6, Rgba { 60, 36, 16, 255 });
    p.Ink();
}

// The three head tips of the stem's frames 8..11 (the offsets the bed's heads are drawn at),
// in the stem picture's coordinates.
std::array<double, 2> HeadTip(int head, int stemFrame)
{
    static const double offsets[3][12][2] = {
        { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { -7, -26 }, { -7, -26 }, { -5, -21 },
            { -3, -11 }, { -5, -12 } },
        { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 14, 1 }, { 14, 6 }, { 15, 9 },
            { 14, 12 } },
        { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { -20, 8 }, { -22, 11 },
            { -20, 12 }, { -21, 16 } },
    };
    // The stem is drawn centred 49 above its foot at (x + 33, y + 8); a head centred at
    // (x + 35, y - 40) plus the offset. A 64 x 98 frame puts that at (34, 50) + offset.
    return { 34 + offsets[head][stemFrame][0], 50 + offsets[head][stemFrame][1] };
}

constexpr double kHeadScale[3] = { 1.0, 0.8, 0.8 };

// The stem: h is its height 0..1 for the young frames; tipsFrame >= 7 draws the branches to the
// heads of that stem frame; baked heads (ripe frames) are drawn in.
void SunflowerStem(Pen p, double h, double lean, int tipsFrame, int bakedHeads)
{
    const double ground = p.h - 1, cx = 32;
    std::array<double, 2> top { cx + lean * 4, ground - 8 - 66 * h };
    if (tipsFrame >= 7)
        top = HeadTip(0, tipsFrame);
    const int segments = 12;
    auto stalk = [&](double u) {
        return std::array<double, 2> { cx + (top[0] - cx) * u * u, ground + (top[1] - ground) * u };
    };
    for (int i = 0; i < segments; ++i) {
        const auto a = stalk(double(i) / segments), b = stalk(double(i + 1) / segments);
        p.Line(a[0], a[1], b[0], b[1], 3.2 - 1.2 * i / segments, kStem);
    }
    if (tipsFrame >= 8) {
        const double forks[3] = { 0, 0.38, 0.28 };
        for (int head = 1; head < 3; ++head) {
            const auto from = stalk(forks[head]);
            const auto tip = HeadTip(head, tipsFrame);
            p.Line(from[0], from[1], (from[0] + tip[0]) / 2, tip[1] + 4, 1.8, kStem);
            p.Line((from[0] + tip[0]) / 2, tip[1] + 4, tip[0], tip[1], 1.6, kStem);
        }
    }
    const int leaves = 1 + int(h * 4);
    for (int k = 0; k < leaves; ++k) {
        const auto at = stalk(0.15 + 0.16 * k);
        const double side = k % 2 ? 1 : -1;
        p.Leaf(at[0], at[1], at[0] + side * (6 + 8 * h), at[1] - 3 - 3 * h, 4 + 4 * h, k % 2 ? kLeaf : kLeafDark);
    }
    for (int head = 0; head < bakedHeads; ++head) {
        const auto tip = HeadTip(head, 8);
        const int size = 24;
        draw::Picture temp(size, size);
        Head(Pen { temp, 0, 0, size, size }, 8, kHeadScale[head]);
        Pen::Frame f = p.Paint();
        f.d.DrawPicture(temp, int(tip[0]) - size / 2, int(tip[1]) - size / 2);
    }
    p.Ink();
}

// A wheat tuft: stalks fanning from the ground to height hf of the frame, ears once tall,
// green to gold.
void Wheat(Pen p, double hf, double lean, bool stubble)
{
    const double ground = p.h - 2, cx = p.w / 2.0;
    const double height = 3 + (ground - 8) * hf;
    const double ripe = std::clamp((hf - 0.6) / 0.35, 0.0, 1.0);
    // Frame 7 is the cut's stubble and also flashes by once while the sheaf grows: half green.
    const Rgba stalkColour = stubble ? Mix(kLeaf, kGold, 0.6) : Mix(kLeaf, kGold, ripe);
    const int stalks = hf < 0.2 ? 3 : 5;
    for (int i = 0; i < stalks; ++i) {
        const double spread = i - (stalks - 1) / 2.0;
        const double l = height * (0.82 + 0.09 * ((i * 7) % 3));
        const double tx = cx + spread * (2.5 + 3.5 * hf) + lean * 4 * hf, ty = ground - l;
        p.Line(cx + spread * 1.2, ground, tx, ty, 1.1, stalkColour);
        if (!stubble && hf < 0.7)
            p.Leaf(cx + spread * 1.2, ground - 1, tx + spread * 3, ground - l * 0.55, 2.2, Mix(kLeafPale, kGold, ripe));
        if (!stubble && hf >= 0.5) {
            const double ear = std::min(1.0, (hf - 0.5) / 0.3);
            const Rgba earColour = Mix(kLeafPale, Rgba { 236, 196, 80, 255 }, ripe);
            const double el = 4 + 8 * ear;
            for (int g = 0; g < 5; ++g) {
                const double gy = ty - el + g * el / 5 + 1;
                p.Ellipse(tx + (g % 2 ? 0.9 : -0.9), gy, 0.9, 1.5, g % 2 ? Shade(earColour, -20) : earColour);
            }
            p.Line(tx, ty - el, tx + lean * 1.5 + spread * 0.6, ty - el - 3 - 2 * ear, 0.5, Shade(earColour, 25));
        }
    }
    if (stubble)
        p.Line(cx - 6, ground - 1, cx + 6, ground - 1, 1, Rgba { 160, 120, 50, 255 });
    p.Ink(Rgba { 60, 40, 20, 120 });
}

struct Grid {
    int x0, y0, fw, fh, cols;
    Pen Frame(draw::Picture& img, int index) const
    {
        return Pen { img, x0 + (index % cols) * fw, y0 + (index / cols) * fh, fw, fh };
    }
};

} // namespace

draw::Picture CarrotSheet()
{
    draw::Picture img(7 * 28, 3 * 48);
    // CarrotCenter: 1-4 growing, 5-7 grown, leaves stirring.
    const double centreSize[7] = { 0.15, 0.35, 0.6, 0.82, 1, 1, 1 };
    const double centreLean[7] = { 0, 0, 0, 0, 0, -1, 0.7 };
    for (int f = 0; f < 7; ++f)
        Carrot(Grid { 0, 0, 28, 48, 7 }.Frame(img, f), 38, centreSize[f], centreLean[f]);
    // CarrotRight: 1-4 growing, 5 and 6 grown; it rests on frame 5.
    const double rightSize[6] = { 0.15, 0.35, 0.8, 0.9, 1, 1 };
    const double rightLean[6] = { 0, 0, 0.3, 0.6, 0, -0.8 };
    for (int f = 0; f < 6; ++f)
        Carrot(Grid { 0, 48, 28, 48, 7 }.Frame(img, f), 35, rightSize[f], rightLean[f]);
    // CarrotLeft: grown from frame 3 on, which it rests on; 4-6 stir.
    const double leftSize[6] = { 0.2, 0.55, 1, 1, 1, 1 };
    const double leftLean[6] = { 0, 0, 0, -0.9, 0.9, -0.4 };
    for (int f = 0; f < 6; ++f)
        Carrot(Grid { 0, 96, 28, 48, 7 }.Frame(img, f), 32, leftSize[f], leftLean[f]);
    return img;
}

draw::Picture TomatoSheet()
{
    draw::Picture img(13 * 64, 4 * 98);
    const Grid grid { 0, 0, 64, 98, 13 };
    for (int v = 1; v <= 52; ++v) {
        TomatoLook t { 0.1, 0, 0, 0, 0, 0 };
        if (v <= 5) { // a seedling rocking
            const double lean[5] = { 0, 0.4, -0.6, 0, 0.6 };
            t.size = 0.08 + 0.01 * v;
            t.lean = lean[v - 1];
        } else if (v <= 10) { // a young plant rocking; 10 is the smallest of them
            const double lean[5] = { -0.6, -0.2, 0.3, 0.2, 0 };
            t.size = 0.24 - 0.01 * (v - 6);
            t.lean = lean[v - 6];
        } else if (v <= 13) {
            t.size = v == 11 ? 0.4 : v == 12 ? 0.58 : 0.85;
        } else if (v <= 19) { // in flower, then the first small green fruit
            t.size = 0.88 + 0.02 * (v - 14);
            t.flowers = 1;
            t.loads = v >= 15 ? 1 : 0;
            t.fruit = 0.1 + 0.08 * (v - 15);
        } else if (v <= 27) { // one load ripening (20-23), ripe and stirring (24-27)
            t.size = 1;
            t.loads = 1;
            t.fruit = v < 24 ? 0.5 + 0.12 * (v - 20) : 1;
            t.ripe = v < 24 ? 0.2 * (v - 19) : 1;
            t.lean = v < 24 ? 0 : (v - 25.5) * 0.3;
        } else if (v <= 39) { // two loads: ripening (28-35), ripe (36-39)
            t.size = 1;
            t.loads = 2;
            t.fruit = v < 36 ? 0.35 + 0.08 * (v - 28) : 1;
            t.ripe = v < 36 ? 0.11 * (v - 28) : 1;
            t.lean = v < 36 ? 0 : (v - 37.5) * 0.3;
        } else { // three loads: ripening (40-48), ripe (49-52)
            t.size = 1;
            t.loads = 3;
            t.fruit = v < 49 ? 0.55 + 0.05 * (v - 40) : 1;
            t.ripe = v < 49 ? 0.1 * (v - 39) : 1;
            t.lean = v < 49 ? 0 : (v - 50.5) * 0.3;
        }
        Tomato(grid.Frame(img, v - 1), t);
    }
    return img;
}

draw::Picture PotatoSheet()
{
    draw::Picture img(16 * 44, 3 * 64 + 24);
    // The plants: 1-4 small and rocking, 5-8 growing, 9-12 grown and rocking, 13-16 the sprout.
    const double grounds[3] = { 62, 52, 50 };
    for (int row = 0; row < 3; ++row) {
        for (int v = 1; v <= 16; ++v) {
            double s = 0, lean = 0;
            if (v <= 4) {
                const double l[4] = { 0, -0.5, 0.5, 0.2 };
                s = 0.25;
                lean = l[v - 1];
            } else if (v <= 8) {
                s = 0.25 + 0.18 * (v - 4);
            } else if (v <= 12) {
                const double l[4] = { 0, -0.4, 0.4, 0.7 };
                s = 1;
                lean = l[v - 9];
            } else {
                const double l[4] = { 0, -0.5, 0.5, 0 };
                s = 0.08 + 0.02 * (v - 13);
                lean = l[v - 13];
            }
            PotatoPlant(Grid { 0, row * 64, 44, 64, 16 }.Frame(img, v - 1), grounds[row], s, lean);
        }
    }
    // PotatoesD: frame n is the tubers' stage n (frame 0 is never shown).
    for (int f = 0; f < 12; ++f)
        Tubers(Grid { 0, 192, 40, 24, 16 }.Frame(img, f), std::min(f, 11));
    return img;
}

draw::Picture SunflowerSheet()
{
    draw::Picture img(8 * 64, 2 * 98 + 3 * 24);
    const Grid stem { 0, 0, 64, 98, 8 };
    for (int v = 1; v <= 16; ++v) {
        double h = 1, lean = 0;
        int tips = -1, baked = 0;
        if (v <= 6) {
            const double heights[6] = { 0.06, 0.14, 0.24, 0.3, 0.3, 0.32 };
            const double leans[6] = { 0, 0, 0, -0.6, 0.6, 0 };
            h = heights[v - 1];
            lean = leans[v - 1];
        } else if (v == 7) {
            h = 0.55;
        } else if (v <= 12) {
            tips = v - 1; // frames 7..11 carry their heads' branches
        } else if (v == 13) {
            tips = 8;
        } else {
            tips = 8;
            baked = 17 - v; // 14: three heads, 15: two, 16: one
        }
        SunflowerStem(stem.Frame(img, v - 1), h, lean, tips, baked);
    }
    for (int head = 0; head < 3; ++head)
        for (int f = 0; f < 9; ++f)
            Head(Grid { 0, 196 + head * 24, 24, 24, 9 }.Frame(img, f), f, kHeadScale[head]);
    return img;
}

draw::Picture WheatSheet()
{
    draw::Picture img(14 * 40, 164 + 174 + 198);
    // WheatCenter: 1-6 sprouting, 25-28 the sprouts stirring, 7-22 growing to gold, 20-24 ripe
    // and stirring (rests on 20). The cut plays 7 (stubble) down to 1.
    for (int v = 1; v <= 28; ++v) {
        double hf = 0, lean = 0;
        if (v <= 6)
            hf = 0.05 + 0.035 * v;
        else if (v <= 19)
            hf = 0.3 + 0.7 * (v - 7) / 13.0;
        else if (v <= 24) {
            const double l[5] = { 0, 0.5, 1, -1, -0.5 };
            hf = 1;
            lean = l[v - 20];
        } else {
            const double l[4] = { 0, -0.7, 0.7, 0.3 };
            hf = 0.26;
            lean = l[v - 25];
        }
        Wheat(Grid { 0, 0, 40, 82, 14 }.Frame(img, v - 1), hf, lean, v == 7);
    }
    // WheatRight: 1-9 sprouting (7, 8, 10 stir), 11-26 growing, 29-33 ripe (rests on 31).
    for (int v = 1; v <= 33; ++v) {
        double hf = 0, lean = 0;
        if (v <= 10) {
            hf = 0.06 + 0.028 * std::min(v, 9);
            lean = v == 10 ? 0.6 : v == 8 ? -0.3 : 0;
        } else if (v <= 28)
            hf = std::min(1.0, 0.34 + 0.66 * (v - 11) / 15.0);
        else
            hf = 1, lean = (v - 31) * 0.5;
        Wheat(Grid { 0, 164, 36, 58, 11 }.Frame(img, v - 1), hf, lean, v == 7);
    }
    // WheatLeft: 1-9 sprouting (31 stirs among them), 10-24 growing, 25-30 ripe (rests on 27).
    for (int v = 1; v <= 31; ++v) {
        double hf = 0, lean = 0;
        if (v <= 9)
            hf = 0.06 + 0.028 * v;
        else if (v <= 24)
            hf = 0.34 + 0.6 * (v - 10) / 14.0;
        else if (v <= 30) {
            const double l[6] = { -0.2, 0.2, 0, 0.5, 1, -0.5 };
            hf = 1;
            lean = l[v - 25];
        } else
            hf = 0.28, lean = -0.5;
        Wheat(Grid { 0, 338, 36, 66, 11 }.Frame(img, v - 1), hf, lean, v == 7);
    }
    return img;
}

draw::Picture SeedsSheet()
{
    draw::Picture img(5 * 40, 20);
    for (int f = 0; f < 5; ++f) {
        Pen p { img, f * 40, 0, 40, 20 };
        p.Ellipse(20, 13, 15, 5, Shade(kSoil, -8));
        p.Ellipse(18, 11.5, 10, 3, Shade(kSoil, 12));
        for (int k = 0; k < 7; ++k) {
            const double x = 9 + Noise(f, k, 3) % 22, y = 10 + Noise(f, k, 5) % 5;
            switch (f) {
            case 0: p.Disc(x, y, 0.9, Rgba { 200, 120, 50, 255 }); break;             // carrot: tiny seeds
            case 1: p.Ellipse(x, y, 1.4, 1.0, Rgba { 236, 220, 150, 255 }); break;   // tomato: flat pale seeds
            case 3: p.Ellipse(x, y, 1.0, 1.8, Rgba { 40, 40, 40, 255 });             // sunflower: striped seeds
                p.Line(x, y - 1.4, x, y + 1.4, 0.5, Rgba { 230, 230, 230, 255 }); break;
            case 4: p.Ellipse(x, y, 1.6, 1.0, kGold); break;                           // wheat: grains
            default: break;
            }
        }
        if (f == 2) { // a seed potato, sprouting on one side (the bed mirrors it)
            p.Ellipse(24, 10, 6, 4.5, kTuber);
            p.Disc(22, 9, 0.8, Shade(kTuber, -50));
            p.Line(28, 7, 31, 3, 1.2, kLeafPale);
        }
        p.Ink(Rgba { 40, 30, 20, 110 });
    }
    return img;
}

} // namespace garden
