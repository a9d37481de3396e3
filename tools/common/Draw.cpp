/*
 * Draws antialiased vector shapes onto an ARGB32 cairo surface and writes the result as PNG or
 * JPEG. A Painter opens a cairo context on a Picture; its path calls build a path under the
 * current transform, and the fill, stroke, shadow and clip calls then use that path. The surface
 * holds premultiplied colour, so Get, Set and Rgba convert between that and straight colour, and
 * the image writers start from Rgba. Shadow, Glow and the Keep calls leave the path in place, so
 * they go before the Fill, Stroke or Clip that consumes it.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
// jpeglib needs size_t and FILE declared first.
#include <jpeglib.h>

// Static, so a generator that still has its own copy of the writer links beside this one.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace draw {

namespace {

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Rounds to nearest after clamping, so 0.5 becomes 128 and anything above 1 becomes 255.
std::uint8_t Byte(double v) { return std::uint8_t(std::lround(Clamp01(v) * 255.0)); }

void AddStops(cairo_pattern_t* pattern, std::initializer_list<Stop> stops)
{
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, s.at, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
}

cairo_line_join_t CairoJoin(Join j)
{
    return j == Join::Round ? CAIRO_LINE_JOIN_ROUND : j == Join::Miter ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_BEVEL;
}

cairo_line_cap_t CairoCap(Cap c)
{
    return c == Cap::Round ? CAIRO_LINE_CAP_ROUND : c == Cap::Butt ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE;
}

// Three box passes along rows and columns approach a gaussian; integers only.
void BoxBlur(std::vector<std::uint8_t>& a, int w, int h, int stride, int radius)
{
    // A zero radius leaves the mask sharp.
    if (radius <= 0)
        return;
    // Holds an untouched copy of the current row or column, since the results overwrite the source
    // while the sliding sum still needs the old values. It is sized for the longer side to serve
    // both directions.
    std::vector<int> line(std::size_t(std::max(w, h)));
    // With radius 2 the window is 5 wide, so one pass along a row turns a lone 250 into five
    // pixels of 50.
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = &a[std::size_t(y) * stride];
            for (int x = 0; x < w; ++x)
                line[std::size_t(x)] = row[x];
            // Pixels beyond the edge count as zero but the divisor stays the full span, so a shape
            // touching the border fades there as well.
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += (k >= 0 && k < w) ? line[std::size_t(k)] : 0;
            for (int x = 0; x < w; ++x) {
                row[x] = std::uint8_t(sum / span);
                // Slides the window to centre on x + 1, so the cost per pixel does not grow with
                // the radius. At x = 3 with radius 2 it covers 1 to 5, then gains 6 and loses 1.
                const int out = x - radius, in = x + radius + 1;
                sum += (in < w ? line[std::size_t(in)] : 0) - (out >= 0 ? line[std::size_t(out)] : 0);
            }
        }
        // The column pass works on the output of the row pass. It steps by stride because rows may
        // end in padding, which is never read or written here.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[std::size_t(y)] = a[std::size_t(y) * stride + x];
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += (k >= 0 && k < h) ? line[std::size_t(k)] : 0;
            for (int y = 0; y < h; ++y) {
                a[std::size_t(y) * stride + x] = std::uint8_t(sum / span);
                const int out = y - radius, in = y + radius + 1;
                sum += (in < h ? line[std::size_t(in)] : 0) - (out >= 0 ? line[std::size_t(out)] : 0);
            }
        }
    }
}

} // namespace

// Moves each channel towards white for a positive amount and towards black otherwise, by the size
// of the amount capped at 1. A channel of 0.8 with amount -0.25 becomes 0.6; alpha is kept.
Colour Shade(Colour c, double amount)
{
    const double t = Clamp01(std::fabs(amount));
    const double to = amount > 0 ? 1.0 : 0.0;
    return Colour { c.r + (to - c.r) * t, c.g + (to - c.g) * t, c.b + (to - c.b) * t, c.a };
}

// Blends all four channels of the straight colours, alpha included. t is not clamped, so values
// outside 0 to 1 extrapolate.
Colour Mix(Colour a, Colour b, double t)
{
    return Colour { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

Colour WithAlpha(Colour c, double alpha) { return Colour { c.r, c.g, c.b, alpha }; }

// Depends only on its arguments, so a pattern built from it repeats exactly. The unsigned casts
// make negative coordinates and overflow wrap in a defined way.
std::uint32_t Hash(int x, int y, int seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Uses the low 16 bits, giving steps of 1/65536 from 0 up to but not including 1.
double Noise01(int x, int y, int seed) { return (Hash(x, y, seed) & 0xFFFFu) / 65536.0; }

Paint::Paint(Colour c) : mPattern(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a)) {}

Paint Paint::Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    return Paint(p);
}

Paint Paint::Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1, std::initializer_list<Stop> stops)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    AddStops(p, stops);
    return Paint(p);
}

// Copies share one cairo pattern and each holds its own reference, which the destructor drops.
Paint::Paint(const Paint& other) : mPattern(cairo_pattern_reference(other.mPattern)) {}

Paint& Paint::operator=(const Paint& other)
{
    if (this != &other) {
        cairo_pattern_t* old = mPattern;
        mPattern = cairo_pattern_reference(other.mPattern);
        cairo_pattern_destroy(old);
    }
    return *this;
}

Paint::~Paint() { cairo_pattern_destroy(mPattern); }

Picture::Picture(int width, int height)
    : mWidth(width), mHeight(height), mSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
{
}

// The source keeps its size but gives up its surface, so afterwards it may only be destroyed or
// assigned to. The null checks in the destructor and the move assignment allow for that state.
Picture::Picture(Picture&& other) noexcept
    : mWidth(other.mWidth), mHeight(other.mHeight), mSurface(std::exchange(other.mSurface, nullptr))
{
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    if (this != &other) {
        if (mSurface != nullptr)
            cairo_surface_destroy(mSurface);
        mWidth = other.mWidth;
        mHeight = other.mHeight;
        mSurface = std::exchange(other.mSurface, nullptr);
    }
    return *this;
}

Picture::~Picture()
{
    if (mSurface != nullptr)
        cairo_surface_destroy(mSurface);
}

Colour Picture::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return Colour { 0, 0, 0, 0 };
    // Pending cairo drawing must reach the pixels before they are read directly.
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    std::uint32_t px;
    // Each pixel is a native-endian 32-bit word with alpha on top, so copying it whole and
    // shifting works for either byte order.
    std::copy_n(data + std::size_t(y) * stride + std::size_t(x) * 4, 4, reinterpret_cast<unsigned char*>(&px));
    const double a = ((px >> 24) & 0xFF) / 255.0;
    if (a == 0)
        return Colour { 0, 0, 0, 0 };
    // Dividing by alpha undoes the premultiplication; the zero case has returned already, as it
    // has no colour to recover.
    return Colour { ((px >> 16) & 0xFF) / 255.0 / a, ((px >> 8) & 0xFF) / 255.0 / a, (px & 0xFF) / 255.0 / a, a };
}

// Replaces the pixel outright instead of blending over it.
void Picture::Set(int x, int y, Colour c)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    cairo_surface_flush(mSurface);
    unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    const std::uint32_t a = Byte(c.a);
    // Scales by the rounded alpha byte, so no channel can exceed alpha, as cairo's format
    // requires. Red 0.5 at alpha 0.5 stores alpha 128 and red 64.
    auto pre = [a](double v) { return std::uint32_t(std::lround(Clamp01(v) * double(a))); };
    const std::uint32_t px = (a << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
    std::copy_n(reinterpret_cast<const unsigned char*>(&px), 4, data + std::size_t(y) * stride + std::size_t(x) * 4);
    // Tells cairo the pixels changed behind its back, so it drops anything it cached from them.
    cairo_surface_mark_dirty(mSurface);
}

// DEST_IN multiplies what is already there by the source alpha and ignores the source colour.
// Repeated calls compound: two fades of 0.5 leave a quarter of the opacity. A fresh context is
// used, so no painter's clip or transform limits it.
void Picture::Fade(double alpha)
{
    cairo_t* cr = cairo_create(mSurface);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, Clamp01(alpha));
    cairo_paint(cr);
    cairo_destroy(cr);
}

// Returns tightly packed rows of straight RGBA bytes, without the surface's stride padding.
std::vector<std::uint8_t> Picture::Rgba() const
{
    cairo_surface_flush(mSurface);
    const unsigned char* data = cairo_image_surface_get_data(mSurface);
    const int stride = cairo_image_surface_get_stride(mSurface);
    std::vector<std::uint8_t> out(std::size_t(mWidth) * mHeight * 4);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x) {
            std::uint32_t px;
            std::copy_n(data + std::size_t(y) * stride + std::size_t(x) * 4, 4, reinterpret_cast<unsigned char*>(&px));
            const std::uint32_t a = px >> 24;
            std::uint8_t* o = &out[(std::size_t(y) * mWidth + x) * 4];
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Fully transparent pixels come out as black.
            auto un = [a](std::uint32_t v) { return std::uint8_t(a == 0 ? 0 : std::min<std::uint32_t>(255, (v * 255 + a / 2) / a)); };
            o[0] = un((px >> 16) & 0xFF);
            o[1] = un((px >> 8) & 0xFF);
            o[2] = un(px & 0xFF);
            o[3] = std::uint8_t(a);
        }
    return out;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the test so the file is closed even after a short write, and its
    // result counts because buffered bytes may only fail to reach the disk at that point.
    if (std::fclose(f) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool Picture::WritePng(const std::string& path) const
{
    const std::vector<std::uint8_t> rgba = Rgba();
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* bytes, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* b = static_cast<const std::uint8_t*>(bytes);
        out->insert(out->end(), b, b + size);
    };
    if (!stbi_write_png_to_func(append, &png, mWidth, mHeight, 4, rgba.data(), mWidth * 4))
        return false;
    return WriteFile(path, png.data(), png.size());
}

namespace {

// Writes either the colour channels or, when grey is set, the alpha channel alone as a
// one-component image. It goes through a temporary name like WriteFile, but libjpeg streams
// straight into the file.
bool WriteJpegChannels(const std::string& path, int w, int h, int quality, bool grey, const std::vector<std::uint8_t>& rgba)
{
    const std::string temp = path + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Chooses defaults from in_color_space, so that must be set first, and the quality call after
    // it replaces the default tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(std::size_t(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const std::size_t y = cinfo.next_scanline;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgba[(y * w + x) * 4];
            if (grey) {
                row[std::size_t(x)] = p[3];
            } else {
                row[std::size_t(x) * 3] = p[0];
                row[std::size_t(x) * 3 + 1] = p[1];
                row[std::size_t(x) * 3 + 2] = p[2];
            }
        }
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Writes out the remaining buffered data, so it must come before fclose.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

} // namespace

// JPEG has no alpha, so the opacity can go to a second, grey file. An empty alphaPath skips it,
// and a failed colour file means the alpha file is not attempted.
bool Picture::WriteJpeg(const std::string& path, int quality, const std::string& alphaPath) const
{
    const std::vector<std::uint8_t> rgba = Rgba();
    if (!WriteJpegChannels(path, mWidth, mHeight, quality, false, rgba))
        return false;
    return alphaPath.empty() || WriteJpegChannels(alphaPath, mWidth, mHeight, quality, true, rgba);
}

bool Picture::WriteAlphaJpeg(const std::string& path, int quality) const
{
    return WriteJpegChannels(path, mWidth, mHeight, quality, true, Rgba());
}

// The painter keeps a reference to the picture and uses it again in its destructor, so the picture
// must outlive it.
Painter::Painter(Picture& picture) : mPicture(picture), mCr(cairo_create(picture.Surface()))
{
    cairo_set_antialias(mCr, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(mCr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(mCr, CAIRO_LINE_CAP_ROUND);
}

Painter::~Painter()
{
    cairo_destroy(mCr);
    cairo_surface_flush(mPicture.Surface());
}

// Save and Restore must pair up. They cover transform, clip, source and line settings, but not the
// current path.
void Painter::Save() { cairo_save(mCr); }
void Painter::Restore() { cairo_restore(mCr); }
void Painter::Translate(double x, double y) { cairo_translate(mCr, x, y); }
void Painter::Scale(double sx, double sy) { cairo_scale(mCr, sx, sy); }
void Painter::Rotate(double radians) { cairo_rotate(mCr, radians); }

Painter& Painter::NewPath()
{
    cairo_new_path(mCr);
    return *this;
}

Painter& Painter::MoveTo(double x, double y)
{
    cairo_move_to(mCr, x, y);
    return *this;
}

Painter& Painter::LineTo(double x, double y)
{
    cairo_line_to(mCr, x, y);
    return *this;
}

Painter& Painter::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    cairo_curve_to(mCr, x1, y1, x2, y2, x3, y3);
    return *this;
}

// Cairo has only cubic curves, so both cubic control points sit two thirds of the way from an end
// point to the quadratic one. From (0, 0) by (3, 3) to (6, 0) they are (2, 2) and (4, 2).
Painter& Painter::QuadTo(double cx, double cy, double x, double y)
{
    double x0 = x, y0 = y;
    if (cairo_has_current_point(mCr))
        cairo_get_current_point(mCr, &x0, &y0);
    cairo_curve_to(mCr, x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x),
                   y + 2.0 / 3.0 * (cy - y), x, y);
    return *this;
}

// Runs towards increasing angles, which is clockwise on screen with y down, and cairo joins an
// existing current point to the arc's start with a line.
Painter& Painter::Arc(double cx, double cy, double r, double from, double to)
{
    cairo_arc(mCr, cx, cy, r, from, to);
    return *this;
}

Painter& Painter::Close()
{
    cairo_close_path(mCr);
    return *this;
}

Painter& Painter::Rect(double x, double y, double w, double h)
{
    cairo_rectangle(mCr, x, y, w, h);
    return *this;
}

Painter& Painter::RoundRect(double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side so corners cannot overlap: a 40 by 10 box asked
    // for 8 gets 5.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    const double pi = 3.14159265358979323846;
    // Starts a fresh subpath so no line runs in from an earlier point. The straight sides come
    // from cairo joining each arc to the next.
    cairo_new_sub_path(mCr);
    cairo_arc(mCr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(mCr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(mCr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(mCr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(mCr);
    return *this;
}

Painter& Painter::Ellipse(double cx, double cy, double rx, double ry)
{
    // A zero scale would make the matrix impossible to invert and put the context into a lasting
    // error state.
    if (rx <= 0 || ry <= 0)
        return *this;
    cairo_new_sub_path(mCr);
    cairo_save(mCr);
    cairo_translate(mCr, cx, cy);
    cairo_scale(mCr, rx, ry);
    cairo_arc(mCr, 0, 0, 1, 0, 2 * 3.14159265358979323846);
    // The path survives the restore, as it is not part of the saved state, while the scale is
    // undone so a later stroke keeps an even width.
    cairo_restore(mCr);
    cairo_close_path(mCr);
    return *this;
}

Painter& Painter::Polygon(std::initializer_list<std::pair<double, double>> points)
{
    // Building the vector explicitly selects the other overload.
    return Polygon(std::vector<std::pair<double, double>>(points));
}

Painter& Painter::Polygon(const std::vector<std::pair<double, double>>& points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(mCr, x, y);
        else
            cairo_line_to(mCr, x, y);
        first = false;
    }
    // An empty list adds nothing, and must not close a subpath begun earlier.
    if (!first)
        cairo_close_path(mCr);
    return *this;
}

void Painter::FillKeep(const Paint& paint)
{
    cairo_set_source(mCr, paint.Pattern());
    cairo_fill_preserve(mCr);
}

void Painter::Fill(const Paint& paint)
{
    cairo_set_source(mCr, paint.Pattern());
    cairo_fill(mCr);
}

void Painter::StrokeKeep(const Paint& paint, double width, Join join, Cap cap)
{
    cairo_set_source(mCr, paint.Pattern());
    cairo_set_line_width(mCr, width);
    cairo_set_line_join(mCr, CairoJoin(join));
    cairo_set_line_cap(mCr, CairoCap(cap));
    cairo_stroke_preserve(mCr);
}

void Painter::Stroke(const Paint& paint, double width, Join join, Cap cap)
{
    StrokeKeep(paint, width, join, cap);
    cairo_new_path(mCr);
}

// The stroke is centred on the path and drawn second, so a width of 4 covers the outer 2 units of
// the fill. The path is gone afterwards.
void Painter::FillStroke(const Paint& fill, const Paint& outline, double width, Join join)
{
    FillKeep(fill);
    Stroke(outline, width, join);
}

void Painter::BlurredPath(double dx, double dy, double blur, Colour colour, bool inside)
{
    // The path, drawn in device space into an alpha mask of the target's size, blurred, then
    // painted with the colour through the mask.
    cairo_path_t* path = cairo_copy_path(mCr);
    cairo_matrix_t matrix;
    cairo_get_matrix(mCr, &matrix);
    const int w = mPicture.Width(), h = mPicture.Height();
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    // Applied before the painter's matrix, so dx and dy are device pixels and do not turn or scale
    // with the shape.
    cairo_translate(mc, dx, dy);
    cairo_transform(mc, &matrix);
    cairo_append_path(mc, path);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    // Takes whole strides, padding included, so the result can be copied back in one go.
    std::vector<std::uint8_t> a(data, data + std::size_t(stride) * h);
    const std::vector<std::uint8_t> sharp = a;
    // The box radius is half the blur, so a blur of 8 gives radius 4 and a window of 9.
    BoxBlur(a, w, h, stride, int(std::lround(blur / 2.0)));
    if (inside) {
        // Light that fades towards the rim: the blurred mask inside the sharp shape only.
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = std::uint8_t(std::max(0, 2 * int(a[i]) - 255) * sharp[i] / 255);
    }
    std::copy(a.begin(), a.end(), data);
    cairo_surface_mark_dirty(mask);
    cairo_save(mCr);
    // The mask is already in device space; the painter's transform would otherwise apply twice.
    // Its clip still limits the result.
    cairo_identity_matrix(mCr);
    cairo_set_source_rgba(mCr, colour.r, colour.g, colour.b, colour.a);
    cairo_mask_surface(mCr, mask, 0, 0);
    cairo_restore(mCr);
    cairo_surface_destroy(mask);
    // Puts the path back once the original matrix is restored, so the same shape can be filled or
    // stroked next.
    cairo_new_path(mCr);
    cairo_append_path(mCr, path);
    cairo_path_destroy(path);
}

void Painter::Shadow(double dx, double dy, double blur, Colour colour) { BlurredPath(dx, dy, blur, colour, false); }

void Painter::Glow(double blur, Colour colour) { BlurredPath(0, 0, blur, colour, true); }

// Intersects with the clip already in force and consumes the path. Only a Restore to an earlier
// Save widens it again.
void Painter::Clip() { cairo_clip(mCr); }

// Discards any path under construction first, so that it does not become part of the clip.
void Painter::ClipRect(double x, double y, double w, double h)
{
    cairo_new_path(mCr);
    cairo_rectangle(mCr, x, y, w, h);
    cairo_clip(mCr);
}

// Blends over everything inside the clip and leaves the current path alone.
void Painter::PaintAll(const Paint& paint)
{
    cairo_set_source(mCr, paint.Pattern());
    cairo_paint(mCr);
}

// Makes the area inside the current clip fully transparent. The save and restore keep the clearing
// operator from affecting later drawing.
void Painter::Clear()
{
    cairo_save(mCr);
    cairo_set_operator(mCr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(mCr);
    cairo_restore(mCr);
}

// The position is in user space, so the current transform also moves, scales and turns the
// picture.
void Painter::DrawPicture(const Picture& source, double x, double y, double alpha)
{
    cairo_surface_flush(source.Surface());
    cairo_set_source_surface(mCr, source.Surface(), x, y);
    cairo_paint_with_alpha(mCr, alpha);
}

} // namespace draw
