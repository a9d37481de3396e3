#pragma once
// Flat painted shapes for the clip pictures. A layer is painted in screen pixels of the
// 1024 x 768 picture on a canvas twice as fine, so edges come out smooth once the layer is
// reduced into its sheet. Shapes blend over what is there ("over" with straight alpha).
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace paint {

using canvas::Image;
using canvas::Rgba;

constexpr int kFine = 2; // canvas pixels per screen pixel
constexpr float kPi = 3.14159265f;

struct Pt {
    float x, y;
};

inline Rgba C(int r, int g, int b, int a = 255)
{
    return Rgba { std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a) };
}

inline Rgba Mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](int x, int y) { return std::uint8_t(std::lround(float(x) + float(y - x) * t)); };
    return Rgba { m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a) };
}

inline Rgba Shade(Rgba c, int d)
{
    auto k = [d](int v) { return std::uint8_t(std::clamp(v + d, 0, 255)); };
    return Rgba { k(c.r), k(c.g), k(c.b), c.a };
}

inline Rgba WithAlpha(Rgba c, int a) { return Rgba { c.r, c.g, c.b, std::uint8_t(a) }; }

inline void Over(Rgba& d, Rgba s)
{
    if (s.a == 0)
        return;
    if (s.a == 255 || d.a == 0) {
        d = s;
        return;
    }
    const int sa = s.a, da = d.a * (255 - sa) / 255;
    const int oa = sa + da;
    auto ch = [&](int sc, int dc) { return std::uint8_t((sc * sa + dc * da) / oa); };
    d = Rgba { ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), std::uint8_t(oa) };
}

// A screen-sized layer on the fine canvas.
class Layer {
public:
    Layer(int w = 1024, int h = 768) : img(w * kFine, h * kFine), width(w), height(h) {}

    void Blend(int x, int y, Rgba c)
    {
        if (x >= 0 && y >= 0 && x < img.width && y < img.height)
            Over(img.At(x, y), c);
    }

    // Even-odd fill of a closed polygon, sampled at fine pixel centres.
    void Poly(const std::vector<Pt>& pts, Rgba c)
    {
        if (pts.size() < 3)
            return;
        float top = pts[0].y, bottom = pts[0].y;
        for (const Pt& p : pts) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        const int y0 = std::max(0, int(std::floor(top * kFine)));
        const int y1 = std::min(img.height - 1, int(std::ceil(bottom * kFine)));
        std::vector<float> xs;
        for (int y = y0; y <= y1; ++y) {
            const float sy = (float(y) + 0.5f) / kFine;
            xs.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Pt& a = pts[i];
                const Pt& b = pts[(i + 1) % pts.size()];
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int xa = std::max(0, int(std::ceil(xs[i] * kFine - 0.5f)));
                const int xb = std::min(img.width - 1, int(std::floor(xs[i + 1] * kFine - 0.5f)));
                for (int x = xa; x <= xb; ++x)
                    Blend(x, y, c);
            }
        }
    }

    void Rect(float x0, float y0, float x1, float y1, Rgba c) { Poly({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }, c); }

    void Ellipse(float cx, float cy, float rx, float ry, Rgba c)
    {
        const int ya = std::max(0, int((cy - ry) * kFine) - 1), yb = std::min(img.height - 1, int((cy + ry) * kFine) + 1);
        const int xa = std::max(0, int((cx - rx) * kFine) - 1), xb = std::min(img.width - 1, int((cx + rx) * kFine) + 1);
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) {
                const float dx = ((float(x) + 0.5f) / kFine - cx) / rx;
                const float dy = ((float(y) + 0.5f) / kFine - cy) / ry;
                if (dx * dx + dy * dy <= 1)
                    Blend(x, y, c);
            }
    }

    void Disc(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }

    // The part of the disc (cx, cy, r) outside the disc (bx, by, br): a crescent moon.
    void Crescent(float cx, float cy, float r, float bx, float by, float br, Rgba c)
    {
        const int ya = std::max(0, int((cy - r) * kFine)), yb = std::min(img.height - 1, int((cy + r) * kFine));
        const int xa = std::max(0, int((cx - r) * kFine)), xb = std::min(img.width - 1, int((cx + r) * kFine));
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) {
                const float px = (float(x) + 0.5f) / kFine, py = (float(y) + 0.5f) / kFine;
                const bool in = (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
                const bool out = (px - bx) * (px - bx) + (py - by) * (py - by) > br * br;
                if (in && out)
                    Blend(x, y, c);
            }
    }

    // A soft round glow: alpha falls from the centre's to 0 at the rim.
    void Glow(float cx, float cy, float rx, float ry, Rgba c)
    {
        const int ya = std::max(0, int((cy - ry) * kFine)), yb = std::min(img.height - 1, int((cy + ry) * kFine));
        const int xa = std::max(0, int((cx - rx) * kFine)), xb = std::min(img.width - 1, int((cx + rx) * kFine));
        for (int y = ya; y <= yb; ++y)
            for (int x = xa; x <= xb; ++x) {
                const float dx = ((float(x) + 0.5f) / kFine - cx) / rx;
                const float dy = ((float(y) + 0.5f) / kFine - cy) / ry;
                const float d = dx * dx + dy * dy;
                if (d < 1)
                    Blend(x, y, WithAlpha(c, int(float(c.a) * (1 - d) * (1 - d))));
            }
    }

    // A thick line with round ends.
    void Line(Pt a, Pt b, float w, Rgba c)
    {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
        const float nx = -dy / len * w / 2, ny = dx / len * w / 2;
        Poly({ { a.x + nx, a.y + ny }, { b.x + nx, b.y + ny }, { b.x - nx, b.y - ny }, { a.x - nx, a.y - ny } }, c);
        Disc(a.x, a.y, w / 2, c);
        Disc(b.x, b.y, w / 2, c);
    }

    // Vertical colour run over a rectangle, painted in bands (flat steps, not a smooth ramp).
    void Bands(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom, int bands)
    {
        const float h = (y1 - y0) / float(bands);
        for (int i = 0; i < bands; ++i)
            Rect(x0, y0 + h * float(i), x1, y0 + h * float(i + 1) + 0.5f, Mix(top, bottom, float(i) / float(std::max(1, bands - 1))));
    }

    // Ground under a rolling line: y = base + sum of waves, filled down to `bottom`.
    void Hills(float x0, float x1, float base, float bottom, Rgba c, float a1, float f1, float p1, float a2 = 0, float f2 = 0,
        float p2 = 0)
    {
        std::vector<Pt> pts;
        for (float x = x0; x <= x1 + 0.01f; x += 8)
            pts.push_back({ x, base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2) });
        pts.push_back({ x1, bottom });
        pts.push_back({ x0, bottom });
        Poly(pts, c);
    }

    // A cloud of overlapping discs along a line.
    void Cloud(float x, float y, float w, float h, Rgba c)
    {
        Ellipse(x + w * 0.5f, y + h * 0.65f, w * 0.5f, h * 0.35f, c);
        Disc(x + w * 0.3f, y + h * 0.5f, h * 0.35f, c);
        Disc(x + w * 0.55f, y + h * 0.38f, h * 0.42f, c);
        Disc(x + w * 0.78f, y + h * 0.55f, h * 0.3f, c);
    }

    // A round tree: trunk and a crown of three blobs.
    void Tree(float x, float ground, float size, Rgba crown, Rgba trunk)
    {
        Rect(x - size * 0.08f, ground - size * 0.9f, x + size * 0.08f, ground, trunk);
        Disc(x, ground - size * 1.15f, size * 0.45f, crown);
        Disc(x - size * 0.32f, ground - size * 0.9f, size * 0.34f, Shade(crown, -12));
        Disc(x + size * 0.3f, ground - size * 0.92f, size * 0.36f, Shade(crown, 10));
    }

    // A regular polygon (or star with inner radius ri) turned by `turn` radians.
    void Star(float cx, float cy, float ro, float ri, int points, float turn, Rgba c)
    {
        std::vector<Pt> pts;
        const int n = ri > 0 ? points * 2 : points;
        for (int i = 0; i < n; ++i) {
            const float r = (ri > 0 && (i % 2)) ? ri : ro;
            const float a = turn + 2 * kPi * float(i) / float(n);
            pts.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
        }
        Poly(pts, c);
    }

    Image img;
    int width, height;
};

} // namespace paint
