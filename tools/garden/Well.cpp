// The water well at its three upgrade levels, each frame a turn further of its winch, and the
// pails of the three order sizes rising out of it. The well is drawn over its pail, so the pail
// shows above the rim and through the posts; the well's rope ends where the pail's frame starts.
#include "GardenArt.h"
#include "Pen.h"

namespace garden {

namespace {

const Rgba kStone { 150, 146, 136, 255 };
const Rgba kWood { 140, 96, 54, 255 };
const Rgba kRoofs[3] = { { 160, 90, 50, 255 }, { 90, 110, 150, 255 }, { 180, 60, 46, 255 } };
const Rgba kRope { 206, 176, 112, 255 };
const Rgba kWater { 70, 140, 220, 255 };

struct WellShape {
    int originX, originY;  // of the picture, from the well's position
    int width, height;
    double spokes;         // turn of the winch per frame
};

const WellShape kShapes[3] = {
    { -16, -69, 100, 84, 2 * kPi / 6 },
    { -4, -76, 96, 92, 2 * kPi / 7 },
    { -16, -79, 120, 96, 2 * kPi / 6 },
};

void Well(Pen p, int level, int frame)
{
    const WellShape& s = kShapes[level];
    // Drawing in the well's own coordinates (its position is (0, 0)).
    auto X = [&](double wx) { return wx - s.originX; };
    auto Y = [&](double wy) { return wy - s.originY; };
    const double turn = frame * s.spokes;
    const Rgba roof = kRoofs[level];
    const double roofTop = s.originY + 1, eaves = s.originY + (level == 0 ? 15 : 19);
    // Posts and roof.
    const double postW = level == 0 ? 6 : 8;
    const Rgba post = level == 2 ? kStone : kWood;
    p.Box(X(6), Y(eaves - 2), X(6 + postW), Y(-4), post);
    p.Box(X(74 - postW), Y(eaves - 2), X(74), Y(-4), post);
    p.Box(X(6), Y(eaves - 2), X(6 + 2), Y(-4), Shade(post, 25));
    p.Tri(X(-4 - 3 * level), Y(eaves), X(84 + 3 * level), Y(eaves), X(40), Y(roofTop), roof);
    for (int k = 0; k < 4 + level; ++k) { // shingle lines
        const double t = (k + 1.0) / (5 + level);
        const double y = roofTop + (eaves - roofTop) * t;
        const double half = (44 + 3 * level) * t;
        p.Line(X(40 - half), Y(y), X(40 + half), Y(y), 1, Shade(roof, -35));
    }
    p.Line(X(-4 - 3 * level), Y(eaves), X(84 + 3 * level), Y(eaves), 2, Shade(roof, -50));
    // The axle and its winch on the right.
    const double axleY = eaves + 8;
    p.Line(X(8), Y(axleY), X(76), Y(axleY), 4, Shade(kWood, -10));
    p.Line(X(36), Y(axleY - 1), X(52), Y(axleY - 1), 5, kRope); // the wound rope
    if (level == 2) {
        const double cx = 88, cy = -40, r = 14;
        p.Line(X(76), Y(axleY), X(cx), Y(cy), 3, kStone);
        p.Ellipse(X(cx), Y(cy), r, r, Shade(kWood, -20));
        p.Ellipse(X(cx), Y(cy), r - 3, r - 3, Rgba {});
        for (int k = 0; k < 6; ++k) {
            const double a = turn + k * kPi / 3;
            p.Line(X(cx), Y(cy), X(cx + std::cos(a) * (r - 1)), Y(cy + std::sin(a) * (r - 1)), 2, kWood);
        }
        p.Disc(X(cx), Y(cy), 3, Shade(kStone, -30));
    } else {
        const double cx = 78, cy = axleY, r = level == 0 ? 7 : 9;
        if (level == 1) {
            for (int k = 0; k < 4; ++k) {
                const double a = turn + k * kPi / 2;
                p.Line(X(cx), Y(cy), X(cx + std::cos(a) * r), Y(cy + std::sin(a) * r), 2, kWood);
            }
        }
        const double hx = cx + std::cos(turn) * r, hy = cy + std::sin(turn) * r;
        p.Line(X(cx), Y(cy), X(hx), Y(hy), 2.5, Shade(kWood, -30));
        p.Line(X(hx), Y(hy), X(hx + 4), Y(hy), 2.5, Shade(kWood, 20));
        p.Disc(X(cx), Y(cy), 2, Shade(kWood, -40));
    }
    // The rope down to the pail's frame, with its hook.
    p.Line(X(45), Y(axleY), X(45), Y(-22), 1.3, kRope);
    p.Line(X(45), Y(-23), X(45), Y(-20), 1.3, Rgba { 90, 90, 96, 255 });
    // The ring: the far rim, the dark water, the stones of the front wall.
    p.Ellipse(X(40), Y(-2), 38, 4.5, Shade(kStone, -20));
    p.Ellipse(X(40), Y(-2), 32, 2.5, Rgba { 30, 46, 70, 255 });
    p.Box(X(2), Y(-1), X(78), Y(13), kStone);
    p.Ellipse(X(40), Y(13), 38, 3, kStone);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 7; ++k) {
            const double x0 = 2 + k * 11 + (row % 2) * 5;
            p.Line(X(std::min(77.0, x0)), Y(0 + row * 4.5), X(std::min(77.0, x0 + 9)), Y(0 + row * 4.5), 0.8,
                Shade(kStone, -45));
            p.Line(X(std::min(77.0, x0)), Y(0 + row * 4.5), X(std::min(77.0, x0)), Y(4.5 + row * 4.5), 0.8, Shade(kStone, -45));
        }
    if (level >= 1) // a trim of boards along the rim
        p.Line(X(2), Y(-3), X(78), Y(-3), 2, Shade(kWood, 10));
    if (level == 2) { // a flower box on the front
        p.Box(X(24), Y(4), X(56), Y(10), kWood);
        for (int k = 0; k < 5; ++k)
            p.Disc(X(27 + k * 6.5), Y(3), 2.2, k % 2 ? Rgba { 240, 90, 120, 255 } : Rgba { 250, 220, 70, 255 });
    }
    p.Ink();
}

// A pail of size 0..2 at frame 0..13: rising from the water (0-9), then up and dripping.
void Pail(Pen p, int size, int frame)
{
    const double pw = 12 + 3 * size, ph = 11 + 2 * size;
    const double top = frame <= 9 ? 30 - frame * 3.3 : 0.5;
    const double cx = 14, y = top + 5; // the pail's rim under its handle
    p.Line(cx, 0, cx, top + 1, 1.3, kRope);
    p.Line(cx - pw / 2, y, cx, top, 1, Rgba { 90, 90, 96, 255 });
    p.Line(cx + pw / 2, y, cx, top, 1, Rgba { 90, 90, 96, 255 });
    const Rgba body = size == 0 ? Rgba { 160, 112, 62, 255 } : size == 1 ? Rgba { 150, 156, 166, 255 } : Rgba { 120, 84, 46, 255 };
    p.Tri(cx - pw / 2, y, cx + pw / 2, y, cx + pw / 2 - 2, y + ph, body);
    p.Tri(cx - pw / 2, y, cx + pw / 2 - 2, y + ph, cx - pw / 2 + 2, y + ph, body);
    p.Line(cx - pw / 2, y + 2, cx + pw / 2, y + 2, 1, Shade(body, -45));
    p.Line(cx - pw / 2 + 1, y + ph - 3, cx + pw / 2 - 1, y + ph - 3, 1, Shade(body, -45));
    p.Ellipse(cx, y, pw / 2, 1.6, frame >= 6 ? kWater : Shade(body, -60));
    if (frame >= 10) { // drips falling from the bottom
        const double d = (frame - 10) * 2.5;
        p.Disc(cx - 3, y + ph + 1 + d, 1, kWater);
        p.Disc(cx + 3, y + ph + 3 + std::fmod(d + 4, 10), 0.9, kWater);
    }
    p.Ink();
}

} // namespace

// Rows: the three wells (17, 15 and 12 frames), then the three pails (14 frames each).
draw::Picture WellSheet()
{
    draw::Picture img(900, 168 + 184 + 192 + 3 * 36);
    const int counts[3] = { 17, 15, 12 };
    const int cols[3] = { 9, 8, 6 };
    int y0 = 0;
    for (int level = 0; level < 3; ++level) {
        const WellShape& s = kShapes[level];
        for (int f = 0; f < counts[level]; ++f)
            Well(Pen { img, (f % cols[level]) * s.width, y0 + (f / cols[level]) * s.height, s.width, s.height }, level, f);
        y0 += 2 * s.height;
    }
    for (int size = 0; size < 3; ++size)
        for (int f = 0; f < 14; ++f)
            Pail(Pen { img, f * 28, y0 + size * 36, 28, 36 }, size, f);
    return img;
}

} // namespace garden
