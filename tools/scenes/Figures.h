#pragma once
// Figures and props shared by the clips: people, houses, carts, stalls, trees with fruit,
// lanterns and bunting, lit and outlined by the layer; and the motions built from key frames.
#include "Sheet.h"

#include <string>
#include <vector>

namespace scenes {

using namespace paint;
using namespace sheet;

struct Look {
    Rgba coat = C(70, 120, 180);
    Rgba legs = C(110, 80, 56);
    Rgba skin = C(240, 200, 164);
    Rgba hair = C(120, 80, 50);
    bool hat = false;
    bool skirt = false;
    bool basket = false;
    bool armsUp = false;
};

// A standing person `h` tall with the feet at (x, feet).
inline void Person(Layer& l, float x, float feet, float h, const Look& k)
{
    const float u = h / 100;
    // A soft shadow on the ground, cast down to the right.
    l.P().Ellipse(x + 5 * u, feet, 19 * u, 3.5f * u).Shadow(0, 0, 2.5f * u, draw::Rgb(20, 24, 16, 110));
    l.P().NewPath();
    if (k.skirt) {
        l.Poly({ { x - 14 * u, feet - 58 * u }, { x + 14 * u, feet - 58 * u }, { x + 22 * u, feet - 12 * u }, { x - 22 * u, feet - 12 * u } },
            k.coat);
        l.Rect(x - 9 * u, feet - 12 * u, x - 3 * u, feet, k.legs);
        l.Rect(x + 3 * u, feet - 12 * u, x + 9 * u, feet, k.legs);
    } else {
        l.Rect(x - 11 * u, feet - 36 * u, x - 2 * u, feet, k.legs);
        l.Rect(x + 2 * u, feet - 36 * u, x + 11 * u, feet, Shade(k.legs, -14));
    }
    // Shoes.
    const float shoe = k.skirt ? 6 : 9;
    l.Ellipse(x - shoe * u, feet - 1.5f * u, 5.5f * u, 2.6f * u, C(58, 44, 38));
    l.Ellipse(x + shoe * u, feet - 1.5f * u, 5.5f * u, 2.6f * u, C(58, 44, 38));
    l.Poly({ { x - 13 * u, feet - 74 * u }, { x + 13 * u, feet - 74 * u }, { x + 15 * u, feet - 34 * u }, { x - 15 * u, feet - 34 * u } },
        k.coat);
    if (k.armsUp) {
        l.Line({ x - 11 * u, feet - 70 * u }, { x - 24 * u, feet - 100 * u }, 7 * u, k.coat);
        l.Line({ x + 11 * u, feet - 70 * u }, { x + 24 * u, feet - 100 * u }, 7 * u, k.coat);
        l.Disc(x - 24 * u, feet - 102 * u, 4 * u, k.skin);
        l.Disc(x + 24 * u, feet - 102 * u, 4 * u, k.skin);
    } else {
        l.Line({ x - 12 * u, feet - 70 * u }, { x - 17 * u, feet - 42 * u }, 7 * u, k.coat);
        l.Line({ x + 12 * u, feet - 70 * u }, { x + 17 * u, feet - 42 * u }, 7 * u, k.coat);
        l.Disc(x - 17 * u, feet - 40 * u, 4 * u, k.skin);
        l.Disc(x + 17 * u, feet - 40 * u, 4 * u, k.skin);
    }
    l.Disc(x, feet - 86 * u, 12 * u, k.skin);
    l.Ellipse(x, feet - 94 * u, 12 * u, 6 * u, k.hair);
    // A face: eyes, rosy cheeks and a smile.
    const Rgba eye = C(50, 36, 34);
    l.P().Circle(x - 4.2f * u, feet - 86 * u, 1.5f * u).Circle(x + 4.2f * u, feet - 86 * u, 1.5f * u).Fill(Col(eye));
    l.P().Circle(x - 7 * u, feet - 81.5f * u, 2.2f * u).Circle(x + 7 * u, feet - 81.5f * u, 2.2f * u)
        .Fill(draw::Rgb(230, 120, 110, 90));
    l.P().MoveTo(x - 3.5f * u, feet - 80.5f * u).QuadTo(x, feet - 77.5f * u, x + 3.5f * u, feet - 80.5f * u)
        .Stroke(Col(C(150, 60, 50)), std::max(0.8f, 1.1f * u));
    if (k.hat) {
        l.Ellipse(x, feet - 96 * u, 19 * u, 4 * u, C(190, 150, 70));
        l.Ellipse(x, feet - 101 * u, 10 * u, 7 * u, C(190, 150, 70));
    }
    if (k.basket) {
        l.Ellipse(x + 22 * u, feet - 40 * u, 11 * u, 7 * u, C(180, 130, 70));
        l.Disc(x + 18 * u, feet - 46 * u, 4 * u, C(220, 60, 50));
        l.Disc(x + 26 * u, feet - 46 * u, 4 * u, C(240, 170, 50));
    }
}

// Clears a disc of what is painted (painting only ever blends over).
inline void Cut(Layer& l, float cx, float cy, float r) { l.Cut(cx, cy, r); }

// A spoked cart wheel.
inline void Wheel(Layer& l, float cx, float cy, float r, Rgba c)
{
    l.Disc(cx, cy, r, c);
    Cut(l, cx, cy, r * 0.8f);
    for (int i = 0; i < 3; ++i) {
        const float a = kPi * float(i) / 3;
        l.Line({ cx - r * 0.82f * std::cos(a), cy - r * 0.82f * std::sin(a) }, { cx + r * 0.82f * std::cos(a), cy + r * 0.82f * std::sin(a) },
            r * 0.14f, c);
    }
    l.Disc(cx, cy, r * 0.2f, Shade(c, -30));
}

// A house front with a pitched roof; the door and windows lit when asked.
inline void House(Layer& l, float x, float ground, float w, float h, Rgba wall, Rgba roof, bool lit = false)
{
    l.Rect(x, ground - h, x + w, ground, wall);
    l.Poly({ { x - w * 0.08f, ground - h + 2 }, { x + w * 0.5f, ground - h - w * 0.45f }, { x + w * 1.08f, ground - h + 2 } }, roof);
    const Rgba glass = lit ? C(255, 214, 110) : C(120, 150, 170);
    l.Rect(x + w * 0.15f, ground - h * 0.7f, x + w * 0.35f, ground - h * 0.45f, glass);
    l.Rect(x + w * 0.65f, ground - h * 0.7f, x + w * 0.85f, ground - h * 0.45f, glass);
    l.Rect(x + w * 0.42f, ground - h * 0.4f, x + w * 0.58f, ground, Shade(roof, -20));
}

// A fruit tree: trunk, crown and fruit.
inline void FruitTree(Layer& l, float x, float ground, float size, Rgba crown, Rgba fruit, int fruits)
{
    l.Tree(x, ground, size, crown, C(96, 68, 46));
    for (int i = 0; i < fruits; ++i) {
        const float a = 2 * kPi * float(i) / float(fruits) + 0.4f;
        const float r = size * (0.18f + 0.2f * float(i % 3));
        l.Disc(x + r * std::cos(a), ground - size * 1.0f + r * std::sin(a) * 0.8f, size * 0.07f, fruit);
    }
}

// A market stall: counter, posts and a striped awning.
inline void Stall(Layer& l, float x, float ground, float w, Rgba stripe)
{
    l.Rect(x, ground - 60, x + w, ground, C(170, 120, 70));
    l.Rect(x, ground - 64, x + w, ground - 56, C(140, 96, 56));
    l.Rect(x + 4, ground - 150, x + 10, ground - 60, C(120, 84, 50));
    l.Rect(x + w - 10, ground - 150, x + w - 4, ground - 60, C(120, 84, 50));
    const int n = int(w / 30);
    for (int i = 0; i < n; ++i) {
        const float a = x - 10 + (w + 20) * float(i) / float(n), b = x - 10 + (w + 20) * float(i + 1) / float(n);
        l.Poly({ { a + 6, ground - 176 }, { b + 6, ground - 176 }, { b, ground - 146 }, { a, ground - 146 } },
            (i % 2) ? C(250, 246, 236) : stripe);
        l.Ellipse((a + b) / 2, ground - 146, (b - a) / 2, 8, (i % 2) ? C(250, 246, 236) : stripe);
    }
}

// A heap of produce on a counter: pumpkins, apples, carrots and cabbages in turn.
inline void Produce(Layer& l, float x, float top, float w)
{
    for (int i = 0; float(i) * 26 < w - 10; ++i) {
        const float cx = x + 14 + float(i) * 26;
        switch (i % 4) {
        case 0:
            l.Ellipse(cx, top - 10, 14, 11, C(236, 130, 40));
            l.Rect(cx - 2, top - 24, cx + 2, top - 18, C(90, 120, 50));
            break;
        case 1:
            l.Disc(cx - 5, top - 8, 7, C(214, 50, 44));
            l.Disc(cx + 6, top - 8, 7, C(230, 70, 50));
            l.Disc(cx, top - 18, 7, C(200, 40, 40));
            break;
        case 2:
            for (int k = 0; k < 3; ++k)
                l.Poly({ { cx - 9 + float(k) * 6, top }, { cx - 5 + float(k) * 6, top - 22 }, { cx - 1 + float(k) * 6, top } }, C(240, 130, 40));
            l.Ellipse(cx, top - 24, 10, 4, C(80, 150, 60));
            break;
        default:
            l.Disc(cx, top - 11, 12, C(130, 190, 90));
            l.Disc(cx, top - 11, 7, C(170, 220, 120));
            break;
        }
    }
}

// A string of lanterns along a sagging line.
inline void Lanterns(Layer& l, float x0, float x1, float y, float sag, int n, bool lit)
{
    std::vector<Pt> line;
    for (int i = 0; i <= 32; ++i) {
        const float f = float(i) / 32;
        line.push_back({ x0 + (x1 - x0) * f, y + sag * 4 * f * (1 - f) });
    }
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        l.Line(line[i], line[i + 1], 2, C(60, 50, 40));
    static const Rgba kLit[3] = { C(255, 190, 80), C(255, 120, 90), C(255, 230, 120) };
    static const Rgba kDark[3] = { C(150, 100, 60), C(140, 70, 60), C(150, 130, 70) };
    for (int i = 1; i < n; ++i) {
        const float f = float(i) / float(n);
        const float x = x0 + (x1 - x0) * f, yy = y + sag * 4 * f * (1 - f);
        if (lit)
            l.Glow(x, yy + 14, 34, 34, C(255, 210, 120, 150));
        l.Ellipse(x, yy + 14, 9, 12, lit ? kLit[i % 3] : kDark[i % 3]);
        l.Rect(x - 5, yy + 1, x + 5, yy + 4, C(60, 50, 40));
    }
}

// Bunting: triangles of colour hanging from a line.
inline void Bunting(Layer& l, float x0, float x1, float y, float sag, int n)
{
    static const Rgba kFlags[5] = { C(230, 70, 70), C(250, 200, 60), C(80, 160, 220), C(110, 190, 90), C(230, 120, 200) };
    auto at = [&](float f) { return Pt { x0 + (x1 - x0) * f, y + sag * 4 * f * (1 - f) }; };
    for (int i = 0; i < 32; ++i)
        l.Line(at(float(i) / 32), at(float(i + 1) / 32), 2, C(80, 60, 50));
    for (int i = 0; i < n; ++i) {
        const Pt a = at((float(i) + 0.1f) / float(n)), b = at((float(i) + 0.9f) / float(n));
        l.Poly({ a, b, { (a.x + b.x) / 2, (a.y + b.y) / 2 + 26 } }, kFlags[i % 5]);
    }
}

// Rolls along: moves by (dx, dy) over `length` seconds, turning as a wheel of radius r would
// (key frames every quarter turn at most, so the linear blend between them keeps the shape).
inline void Roll(MeshDef& m, float length, float dx, float dy, float r)
{
    const float turns = std::fabs(dx) / r;
    const int steps = std::max(2, int(turns / 0.5f) + 1);
    std::vector<Key> keys;
    for (int i = 0; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        Key k { length * f, dx * f, dy * f };
        k.turn = (dx >= 0 ? 1 : -1) * turns * f;
        keys.push_back(k);
    }
    Animate(m, keys);
}

// Bobs up and down by `amp` with the period (a cheering crowd, a wagon on the road).
inline void Bob(MeshDef& m, float length, float amp, float period, float phase = 0, float dx = 0)
{
    std::vector<Key> keys;
    const int steps = std::max(2, int(length / (period / 4)) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float t = length * float(i) / float(steps);
        keys.push_back(Key { t, dx * t / length, -amp * std::fabs(std::sin(kPi * t / period + phase)) });
    }
    Animate(m, keys);
}

} // namespace scenes
