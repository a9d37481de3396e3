// The program's icon: a carrot pulled from a round patch of meadow, lit from the upper left.
// One drawing, rendered afresh at every size (so small icons stay crisp): the window's icon in
// the data folder and the desktop's icons in the hicolor theme's layout.
//
// make-icon <data folder> <icon theme folder> <app id> <size>...
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWindowIconSize = 64;

struct Colour {
    double r, g, b;
};

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A gradient along the light: bright where the light comes from (upper left), dark opposite.
void LitFill(cairo_t* cr, double x0, double y0, double x1, double y1, Colour light, Colour dark)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, Colour c, double width)
{
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// One leaf of the carrot's top: a pointed blade from the crown at angle (radians from up).
void Leaf(cairo_t* cr, double angle, double length, double width, double line)
{
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.34);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -width, -length * 0.35, -width * 0.6, -length * 0.8, 0, -length);
    cairo_curve_to(cr, width * 0.6, -length * 0.8, width, -length * 0.35, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    LitFill(cr, 0.3, 0.0, 0.7, 0.4, { 0.55, 0.85, 0.35 }, { 0.16, 0.50, 0.14 });
    Outline(cr, { 0.08, 0.30, 0.08 }, line);
}

// Draws the icon into a size x size surface, in a unit square scaled to it.
void Draw(cairo_t* cr, int size)
{
    cairo_scale(cr, size, size);
    // Lines never thinner than a pixel at the small sizes.
    const double line = std::max(1.0 / size, 0.018);

    // The meadow patch.
    cairo_arc(cr, 0.5, 0.5, 0.47, 0, 2 * kPi);
    cairo_pattern_t* meadow = cairo_pattern_create_radial(0.34, 0.3, 0.05, 0.5, 0.5, 0.55);
    cairo_pattern_add_color_stop_rgb(meadow, 0, 0.78, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(meadow, 1, 0.30, 0.62, 0.24);
    cairo_set_source(cr, meadow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(meadow);
    Outline(cr, { 0.15, 0.36, 0.12 }, line * 1.4);

    // The soil the carrot came out of.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.8);
    cairo_scale(cr, 0.34, 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    LitFill(cr, 0.2, 0.7, 0.8, 0.9, { 0.62, 0.43, 0.25 }, { 0.36, 0.22, 0.12 });
    Outline(cr, { 0.24, 0.14, 0.07 }, line);

    // The leaves behind the root.
    Leaf(cr, -0.55, 0.26, 0.07, line);
    Leaf(cr, 0.5, 0.25, 0.07, line);
    Leaf(cr, 0.0, 0.31, 0.08, line);

    // The root: wide at the crown, tapering to a tip, leaning a little.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.34);
    cairo_rotate(cr, 0.12);
    cairo_move_to(cr, -0.13, 0.0);
    cairo_curve_to(cr, -0.14, -0.06, 0.14, -0.06, 0.13, 0.0);
    cairo_curve_to(cr, 0.12, 0.18, 0.05, 0.40, 0.0, 0.52);
    cairo_curve_to(cr, -0.05, 0.40, -0.12, 0.18, -0.13, 0.0);
    cairo_close_path(cr);
    cairo_restore(cr);
    LitFill(cr, 0.36, 0.3, 0.64, 0.42, { 1.0, 0.68, 0.28 }, { 0.82, 0.36, 0.06 });
    Outline(cr, { 0.50, 0.20, 0.04 }, line);

    // Its rings, left out where they would only blur.
    if (size >= 32) {
        cairo_save(cr);
        cairo_translate(cr, 0.5, 0.34);
        cairo_rotate(cr, 0.12);
        const double rings[][3] = { { 0.12, -0.09, 0.0 }, { 0.22, 0.0, 0.07 }, { 0.32, -0.06, 0.0 } };
        for (const auto& ring : rings) {
            cairo_move_to(cr, ring[1], ring[0]);
            cairo_line_to(cr, ring[1] + 0.05, ring[0] + 0.01);
            cairo_move_to(cr, ring[2], ring[0] + 0.02);
            cairo_line_to(cr, ring[2] + 0.04, ring[0] + 0.03);
        }
        cairo_restore(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Outline(cr, { 0.62, 0.26, 0.05 }, line);
    }

    // A highlight along the lit side of the root.
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.34);
    cairo_rotate(cr, 0.12);
    cairo_move_to(cr, -0.085, 0.03);
    cairo_curve_to(cr, -0.085, 0.14, -0.05, 0.28, -0.025, 0.36);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.8, 0.55);
    cairo_set_line_width(cr, line * 1.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

bool Write(const std::filesystem::path& path, int size)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "make-icon: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make-icon <data folder> <icon theme folder> <app id> <size>...\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path theme = argv[2];
    const std::string id = argv[3];
    bool ok = Write(data / "icon.png", kWindowIconSize);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "make-icon: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        ok = Write(theme / folder / "apps" / (id + ".png"), size) && ok;
    }
    return ok ? 0 : 1;
}
