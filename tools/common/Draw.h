#pragma once
// The drawing layer every picture generator paints with: anti-aliased vector drawing on Cairo
// image surfaces, written out as PNG (straight RGBA) or as a JPEG with an "_a.jpg" alpha
// companion. Link the `tools_draw` library.
//
//   draw::Picture pic(64, 64);              // transparent RGBA picture
//   draw::Painter p(pic);                   // one painter per picture (or several, in turn)
//   p.Ellipse(32, 32, 20, 14);              // build a path: MoveTo/LineTo/CurveTo/Close,
//                                           // Rect, RoundRect, Ellipse, Circle, Polygon
//   p.Shadow(3, 4, 4, draw::Rgb(0, 0, 0, 90));   // soft shadow of the path (path kept)
//   p.FillStroke(draw::Paint::Radial(26, 26, 2, 32, 32, 24,
//                    { { 0, draw::Rgb(255, 200, 120) }, { 1, draw::Rgb(200, 90, 30) } }),
//                draw::Rgb(90, 40, 10), 1.5);  // fill, then an outline with round joins
//   { auto keep = p.Saved(); p.ClipRect(0, 0, 32, 64); ... }  // state and clip undone on scope exit
//   pic.WritePng("out.png");
//
// Paints are a colour, Paint::Linear or Paint::Radial gradients. Fill/Stroke consume the path;
// FillKeep/StrokeKeep leave it for a second pass. Painter::Raw() gives the cairo_t for anything
// not wrapped here. Light comes from the upper left across all art: shade the lower right darker.
// The shared shapes of the art (goods, figures, wood, stone, foliage, water, sky) are in Shapes.h.
//
// Output is deterministic: the same program writes the same bytes on every run (no time, no
// system fonts, no randomness but the seeded Hash below).
#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace draw {

// Straight (not premultiplied) colour, each channel 0..1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Colour Rgb(int r, int g, int b, int a = 255) { return Colour { r / 255.0, g / 255.0, b / 255.0, a / 255.0 }; }
// amount > 0 lightens towards white, < 0 darkens towards black (1 = all the way); alpha stays.
Colour Shade(Colour c, double amount);
Colour Mix(Colour a, Colour b, double t);
Colour WithAlpha(Colour c, double alpha);

// A small deterministic hash for textures and scattering: the same arguments, the same value.
std::uint32_t Hash(int x, int y, int seed);
// Hash scaled into [0, 1).
double Noise01(int x, int y, int seed);

struct Stop {
    double at;
    Colour colour;
};

// What a path is filled or stroked with: a solid colour or a gradient (shared, cheap to copy).
class Paint {
public:
    Paint(Colour c); // NOLINT: a colour is a paint
    static Paint Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
    static Paint Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        std::initializer_list<Stop> stops);
    Paint(const Paint& other);
    Paint& operator=(const Paint& other);
    ~Paint();
    cairo_pattern_t* Pattern() const { return mPattern; }

private:
    explicit Paint(cairo_pattern_t* pattern) : mPattern(pattern) {}
    cairo_pattern_t* mPattern;
};

// An RGBA picture, transparent when made.
class Picture {
public:
    Picture(int width, int height);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    cairo_surface_t* Surface() const { return mSurface; }

    // Straight-alpha pixel access for per-pixel textures; writes outside the picture are dropped.
    Colour Get(int x, int y) const;
    void Set(int x, int y, Colour c);
    // Multiplies every pixel's alpha by `alpha` (0..1).
    void Fade(double alpha);

    // Rows of straight RGBA bytes, top row first.
    std::vector<std::uint8_t> Rgba() const;
    bool WritePng(const std::string& path) const;
    // The colour as one JPEG (on black where transparent) and, when alphaPath is not empty, the
    // alpha as a grey JPEG beside it: the format of the tile sheets.
    bool WriteJpeg(const std::string& path, int quality, const std::string& alphaPath = {}) const;
    // The alpha alone as a grey JPEG, for a colour JPEG written from another picture.
    bool WriteAlphaJpeg(const std::string& path, int quality) const;

private:
    int mWidth;
    int mHeight;
    cairo_surface_t* mSurface;
};

enum class Join { Round, Miter, Bevel };
enum class Cap { Round, Butt, Square };

class Painter {
public:
    explicit Painter(Picture& picture);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    cairo_t* Raw() const { return mCr; }
    Picture& Target() const { return mPicture; }

    // State: transform, clip. Saved() restores on scope exit.
    void Save();
    void Restore();
    class Scope {
    public:
        explicit Scope(Painter& p) : mP(&p) { p.Save(); }
        Scope(Scope&& other) noexcept : mP(std::exchange(other.mP, nullptr)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope()
        {
            if (mP != nullptr)
                mP->Restore();
        }

    private:
        Painter* mP;
    };
    [[nodiscard]] Scope Saved() { return Scope(*this); }
    void Translate(double x, double y);
    void Scale(double sx, double sy);
    void Rotate(double radians);

    // Paths (each call adds to the current path).
    Painter& NewPath();
    Painter& MoveTo(double x, double y);
    Painter& LineTo(double x, double y);
    Painter& CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    // A quadratic curve from the current point through control (cx, cy) to (x, y).
    Painter& QuadTo(double cx, double cy, double x, double y);
    Painter& Arc(double cx, double cy, double r, double from, double to);
    Painter& Close();
    Painter& Rect(double x, double y, double w, double h);
    Painter& RoundRect(double x, double y, double w, double h, double r);
    Painter& Ellipse(double cx, double cy, double rx, double ry);
    Painter& Circle(double cx, double cy, double r) { return Ellipse(cx, cy, r, r); }
    Painter& Polygon(std::initializer_list<std::pair<double, double>> points);
    Painter& Polygon(const std::vector<std::pair<double, double>>& points);

    // Painting the current path.
    void Fill(const Paint& paint);
    void FillKeep(const Paint& paint);
    void Stroke(const Paint& paint, double width, Join join = Join::Round, Cap cap = Cap::Round);
    void StrokeKeep(const Paint& paint, double width, Join join = Join::Round, Cap cap = Cap::Round);
    // Fill, then the outline over its edge.
    void FillStroke(const Paint& fill, const Paint& outline, double width, Join join = Join::Round);
    // A soft shadow of the current path, moved by (dx, dy) and blurred by about `blur` pixels; the
    // path stays for the fill that follows.
    void Shadow(double dx, double dy, double blur, Colour colour);
    // Light from inside the current path's own shape, soft at its rim (a highlight or glow).
    void Glow(double blur, Colour colour);
    // Clips to the current path (consumed) or to a rectangle, until the state is restored.
    void Clip();
    void ClipRect(double x, double y, double w, double h);

    // The whole target (within the clip) painted, or cleared to transparent.
    void PaintAll(const Paint& paint);
    void Clear();
    // Another picture with its top left at (x, y).
    void DrawPicture(const Picture& source, double x, double y, double alpha = 1.0);

private:
    void BlurredPath(double dx, double dy, double blur, Colour colour, bool keep);
    Picture& mPicture;
    cairo_t* mCr;
};

// Writes a text file (Lua tables, lists) beside and renamed, so a stopped build leaves no half file.
bool WriteFile(const std::string& path, const void* data, std::size_t size);

} // namespace draw
