#pragma once
// The clip pictures' layers, painted on the shared anti-aliased drawing layer. A layer is in
// screen pixels of the 1024 x 768 picture on a picture twice as fine, so it keeps its detail when
// reduced into its sheet. Every solid shape is lit from the upper left (a gradient over it) and
// gets a darker outline where it meets what lies around it; edges along the layer's own border
// stay open, so ground and sky run on off the picture. Translucent shapes are filled flat.
#include "Draw.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace paint {

constexpr int kFine = 2; // picture pixels per screen pixel
constexpr float kPi = 3.14159265f;

struct Pt {
    float x, y;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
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

inline Rgba WithAlpha(Rgba c, int a) { return Rgba { c.r, c.g, c.b, std::uint8_t(std::clamp(a, 0, 255)) }; }

inline draw::Colour Col(Rgba c) { return draw::Rgb(c.r, c.g, c.b, c.a); }

// A screen-sized layer on the fine picture.
class Layer {
public:
    Layer(int w = 1024, int h = 768)
        : width(w), height(h), mPic(std::make_unique<draw::Picture>(w * kFine, h * kFine)),
          mPainter(std::make_unique<draw::Painter>(*mPic))
    {
        mPainter->Scale(kFine, kFine);
    }
    Layer(Layer&&) = default;
    Layer& operator=(Layer&&) = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    draw::Painter& P() { return *mPainter; }

    // The straight RGBA of the fine picture, once painting is over.
    std::vector<std::uint8_t> Pixels() const
    {
        cairo_surface_flush(mPic->Surface());
        return mPic->Rgba();
    }
    int FineWidth() const { return mPic->Width(); }
    int FineHeight() const { return mPic->Height(); }

    // A closed polygon, lit across its box and outlined.
    void Poly(const std::vector<Pt>& pts, Rgba c)
    {
        if (pts.size() < 3)
            return;
        float l = pts[0].x, r = pts[0].x, t = pts[0].y, b = pts[0].y;
        for (const Pt& p : pts) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        Path(pts);
        if (c.a < 255) {
            P().Fill(Col(c));
            return;
        }
        const draw::Colour base = Col(c);
        P().Fill(draw::Paint::Linear(l, t, l + (r - l) * 0.5, b,
            { { 0, draw::Shade(base, 0.12) }, { 0.5, base }, { 1, draw::Shade(base, -0.14) } }));
        Outline(pts, c, std::min(r - l, b - t));
    }

    void Rect(float x0, float y0, float x1, float y1, Rgba c) { Poly({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }, c); }

    // A round body lit from the upper left, with a rim.
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c)
    {
        if (rx <= 0 || ry <= 0)
            return;
        P().Ellipse(cx, cy, rx, ry);
        if (c.a < 255) {
            P().Fill(Col(c));
            return;
        }
        const draw::Colour base = Col(c);
        const float r = std::max(rx, ry);
        P().FillKeep(draw::Paint::Radial(cx - rx * 0.35f, cy - ry * 0.4f, 0, cx, cy, r * 1.05f,
            { { 0, draw::Shade(base, 0.22) }, { 0.55, base }, { 1, draw::Shade(base, -0.2) } }));
        const float small = std::min(rx, ry);
        if (small < 2) {
            P().NewPath();
            return;
        }
        P().Stroke(Edge(c), std::min(1.4f, small * 0.22f));
    }

    void Disc(float cx, float cy, float r, Rgba c) { Ellipse(cx, cy, r, r, c); }

    // The part of the disc (cx, cy, r) outside the disc (bx, by, br): a crescent moon, with a
    // pale glow along its lit edge.
    void Crescent(float cx, float cy, float r, float bx, float by, float br, Rgba c)
    {
        auto keep = P().Saved();
        P().Circle(cx, cy, r).Clip();
        cairo_set_fill_rule(P().Raw(), CAIRO_FILL_RULE_EVEN_ODD);
        P().Circle(cx, cy, r).Circle(bx, by, br);
        const draw::Colour base = Col(c);
        P().Fill(draw::Paint::Radial(cx - r * 0.4f, cy - r * 0.3f, 0, cx, cy, r,
            { { 0, draw::Shade(base, 0.2) }, { 1, draw::Shade(base, -0.1) } }));
    }

    // A soft round glow: alpha falls from the centre's to 0 at the rim.
    void Glow(float cx, float cy, float rx, float ry, Rgba c)
    {
        if (rx <= 0 || ry <= 0)
            return;
        auto keep = P().Saved();
        P().Translate(cx, cy);
        P().Scale(rx, ry);
        const draw::Colour base = Col(c);
        auto at = [&](double d) { return draw::WithAlpha(base, base.a * (1 - d * d) * (1 - d * d)); };
        P().Circle(0, 0, 1).Fill(draw::Paint::Radial(0, 0, 0, 0, 0, 1,
            { { 0, at(0) }, { 0.2, at(0.2) }, { 0.4, at(0.4) }, { 0.6, at(0.6) }, { 0.8, at(0.8) }, { 1, at(1) } }));
    }

    // A thick line with round ends; lines of 4 pixels and more are outlined.
    void Line(Pt a, Pt b, float w, Rgba c)
    {
        if (w >= 4 && c.a == 255) {
            P().MoveTo(a.x, a.y).LineTo(b.x, b.y).Stroke(Edge(c), w + 2.2f);
            const draw::Colour base = Col(c);
            P().MoveTo(a.x, a.y).LineTo(b.x, b.y).Stroke(draw::Shade(base, 0.04), w);
            return;
        }
        P().MoveTo(a.x, a.y).LineTo(b.x, b.y).Stroke(Col(c), w);
    }

    // A smooth vertical run of colour over a rectangle (the sheets dither it when reduced).
    void Gradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom)
    {
        P().Rect(x0, y0, x1 - x0, y1 - y0).Fill(draw::Paint::Linear(0, y0, 0, y1, { { 0, Col(top) }, { 1, Col(bottom) } }));
    }

    // Ground under a rolling line: y = base + sum of waves, filled down to `bottom`, lighter
    // along its crest and outlined there.
    void Hills(float x0, float x1, float base, float bottom, Rgba c, float a1, float f1, float p1, float a2 = 0, float f2 = 0,
        float p2 = 0)
    {
        std::vector<Pt> pts;
        float top = bottom;
        for (float x = x0; x <= x1 + 0.01f; x += 4) {
            pts.push_back({ x, base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2) });
            top = std::min(top, pts.back().y);
        }
        pts.push_back({ x1, bottom });
        pts.push_back({ x0, bottom });
        Path(pts);
        if (c.a < 255) {
            P().Fill(Col(c));
            return;
        }
        const draw::Colour col = Col(c);
        P().Fill(draw::Paint::Linear(0, top, 0, std::min(bottom, top + 260),
            { { 0, draw::Shade(col, 0.1) }, { 0.35, col }, { 1, draw::Shade(col, -0.16) } }));
        Outline(pts, c, bottom - top);
    }

    // A soft cloud of overlapping lumps: white above, greyer below, with a faint rim.
    void Cloud(float x, float y, float w, float h, Rgba c)
    {
        P().Ellipse(x + w * 0.5f, y + h * 0.65f, w * 0.5f, h * 0.35f)
            .Circle(x + w * 0.3f, y + h * 0.5f, h * 0.35f)
            .Circle(x + w * 0.55f, y + h * 0.38f, h * 0.42f)
            .Circle(x + w * 0.78f, y + h * 0.55f, h * 0.3f);
        const draw::Colour base = Col(c);
        // A translucent cloud greys towards the sky below; a solid clump (a hedge) darkens.
        const bool solid = c.a == 255;
        const draw::Colour under = solid ? draw::Shade(base, -0.22) : draw::Mix(base, draw::Rgb(150, 160, 190, c.a), 0.35);
        // The rim first and the fill over it, so only the outer edge of the lumps shows.
        if (solid)
            P().StrokeKeep(Edge(c), 2.6);
        else
            P().StrokeKeep(draw::WithAlpha(draw::Shade(under, -0.2), base.a * 0.5), 2.4);
        P().Fill(draw::Paint::Linear(0, y, 0, y + h, { { 0, draw::Shade(base, 0.1) }, { 0.55, base }, { 1, under } }));
    }

    // A round tree: a tapering trunk and a crown of three lumps, lit from the upper left, with
    // lighter leaf clumps towards the light and a shadow on the ground.
    void Tree(float x, float ground, float size, Rgba crown, Rgba trunk)
    {
        const draw::Colour wood = Col(trunk), leaf = Col(crown);
        P().Ellipse(x + size * 0.12f, ground, size * 0.5f, size * 0.07f).Fill(draw::Rgb(20, 30, 10, 55));
        P().Polygon({ { x - size * 0.1f, ground }, { x - size * 0.06f, ground - size * 0.9f }, { x + size * 0.06f, ground - size * 0.9f },
                       { x + size * 0.1f, ground } })
            .FillStroke(draw::BandLight(x - size * 0.1f, x + size * 0.1f, wood), Edge(trunk), 1.2);
        const float lumps[4][3] = { { 0, -1.15f, 0.45f }, { -0.32f, -0.9f, 0.34f }, { 0.3f, -0.92f, 0.36f }, { 0, -0.82f, 0.34f } };
        for (const auto& l : lumps)
            P().Circle(x + l[0] * size, ground + l[1] * size, l[2] * size);
        P().StrokeKeep(Edge(crown), 2 * std::clamp(size * 0.02f, 0.8f, 1.5f));
        P().Fill(draw::Paint::Radial(x - size * 0.25f, ground - size * 1.35f, 0, x, ground - size, size * 0.85f,
            { { 0, draw::Shade(leaf, 0.22) }, { 0.55, leaf }, { 1, draw::Shade(leaf, -0.32) } }));
        // Clumps of leaves: lighter towards the upper left, each with a dark lower edge.
        const int seed = int(x * 7 + ground * 3 + size);
        for (int k = 0; k < 9; ++k) {
            const float a = float(draw::Noise01(k, 0, seed)) * 2 * kPi, d = std::sqrt(float(draw::Noise01(k, 1, seed))) * 0.42f;
            const float cx = x + std::cos(a) * d * size * 0.9f, cy = ground - size * 1.0f + std::sin(a) * d * size * 0.75f;
            const float r = size * (0.1f + 0.05f * float(draw::Noise01(k, 2, seed)));
            const float lit = std::clamp(0.5f - (cx - x) / size - (cy - ground + size) / size, 0.0f, 1.0f);
            P().MoveTo(cx - r, cy).Arc(cx, cy, r, kPi, 2 * kPi).Fill(draw::WithAlpha(draw::Shade(leaf, 0.08 + 0.2 * lit), 0.75));
            P().MoveTo(cx - r * 0.9f, cy + r * 0.2f).QuadTo(cx, cy + r * 0.75f, cx + r * 0.9f, cy + r * 0.2f)
                .Stroke(draw::WithAlpha(draw::Shade(leaf, -0.4), 0.55), std::max(0.7f, size * 0.012f));
        }
    }

    // A sun: a glow about a bright disc, lighter at its heart, with no outline.
    void Sun(float cx, float cy, float r, Rgba c)
    {
        Glow(cx, cy, r * 2.2f, r * 2.2f, WithAlpha(c, 110));
        const draw::Colour base = Col(c);
        P().Circle(cx, cy, r).Fill(draw::Paint::Radial(cx - r * 0.2f, cy - r * 0.2f, 0, cx, cy, r,
            { { 0, draw::Shade(base, 0.7) }, { 0.6, draw::Shade(base, 0.35) }, { 0.92, base }, { 1, draw::WithAlpha(base, 0.6) } }));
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

    // Clears a disc of what is painted.
    void Cut(float cx, float cy, float r)
    {
        auto keep = P().Saved();
        cairo_set_operator(P().Raw(), CAIRO_OPERATOR_CLEAR);
        P().Circle(cx, cy, r).Fill(draw::Rgb(0, 0, 0));
    }

    int width, height;

private:
    static draw::Colour Edge(Rgba c) { return draw::WithAlpha(draw::Shade(Col(c), -0.45), 1.0); }

    void Path(const std::vector<Pt>& pts)
    {
        P().MoveTo(pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i)
            P().LineTo(pts[i].x, pts[i].y);
        P().Close();
    }

    bool OnBorder(Pt a, Pt b) const
    {
        auto same = [](float u, float v, float at) { return std::fabs(u - at) < 0.5f && std::fabs(v - at) < 0.5f; };
        return same(a.x, b.x, 0) || same(a.y, b.y, 0) || same(a.x, b.x, float(width)) || same(a.y, b.y, float(height))
            || (a.x <= 0 && b.x <= 0) || (a.y <= 0 && b.y <= 0) || (a.x >= float(width) && b.x >= float(width))
            || (a.y >= float(height) && b.y >= float(height));
    }

    // The polygon's edges but those along the layer's border, stroked in the colour's rim.
    void Outline(const std::vector<Pt>& pts, Rgba c, float size)
    {
        if (size < 1.5f)
            return;
        const float w = std::clamp(size * 0.25f, 0.6f, 1.4f);
        bool open = false;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Pt a = pts[i], b = pts[(i + 1) % pts.size()];
            if (OnBorder(a, b)) {
                open = false;
                continue;
            }
            if (!open)
                P().MoveTo(a.x, a.y);
            P().LineTo(b.x, b.y);
            open = true;
        }
        P().Stroke(Edge(c), w);
    }

    // The picture first, so the painter on it goes first.
    std::unique_ptr<draw::Picture> mPic;
    std::unique_ptr<draw::Painter> mPainter;
};

} // namespace paint
