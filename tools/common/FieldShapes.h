#pragma once
// The shapes of the farm's landscape and its houses, drawn with a draw::Painter in the one light
// from the upper left: hills, trees, bushes, grass, flowers, reeds, brick walls, tiled roofs,
// windows, doors and fence posts. Each keeps its own alpha and has a darker rim where it meets
// another colour. Link `tools_field_shapes`.
#include "Draw.h"

#include <functional>
#include <vector>

namespace draw {

// The ground below the line y = top(x) for x in [x0, x1], down to `bottom`: a gradient from
// `upper` at the line to `lower` at the bottom, with a soft darker rim along the line.
void Hill(Painter& p, const std::function<double(double)>& top, double x0, double x1, double bottom, Colour upper,
          Colour lower);
// A tree standing at (x, baseY): a trunk, then a crown `size` across above it.
void Tree(Painter& p, double x, double baseY, double size, Colour leaf, Colour trunk, int seed);
// A tall dark pine standing at (x, baseY), `height` high.
void Pine(Painter& p, double x, double baseY, double height, Colour needles, int seed);
// A low round bush on the ground at (cx, baseY).
void Bush(Painter& p, double cx, double baseY, double rx, double ry, Colour leaf, int seed);
// Blades of grass along the ground line y = baseY over x0..x1, up to `height` tall.
void GrassEdge(Painter& p, double x0, double x1, double baseY, double height, Colour grass, int seed);
// `count` tufts of grass scattered over the rectangle where `on(x, y)` holds.
void GrassTufts(Painter& p, double x, double y, double w, double h, int count, Colour grass, int seed,
                const std::function<bool(double, double)>& on);
// A five-petal flower `r` across at (cx, cy).
void Flower(Painter& p, double cx, double cy, double r, Colour petal);
// A clump of reeds and bulrushes rising from (x, y).
void Reeds(Painter& p, double x, double y, int count, int seed);
// A wall of bricks (or, when `stone`, of rough squared stones) filling the rectangle.
void Bricks(Painter& p, double x, double y, double w, double h, Colour brick, double course, int seed);
// A tiled roof over the trapezoid from the eaves (x0..x1 at y1) up to the ridge (rx0..rx1 at y0).
void TiledRoof(Painter& p, double x0, double x1, double y1, double rx0, double rx1, double y0, Colour tile, int seed);
// A window in a wooden frame: four panes, lit warm or dark.
void Window(Painter& p, double x, double y, double w, double h, Colour frame, bool lit);
// A plank door with a frame, hinges and a handle.
void Door(Painter& p, double x, double y, double w, double h, Colour wood, Colour trim);
// A round-topped fence post from (x, baseY) up `height`, `width` wide.
void Post(Painter& p, double x, double baseY, double width, double height, Colour wood);

// Per-pixel: every pixel of the picture through `f` (straight colours), for grey looks and tints.
void MapPixels(Picture& picture, const std::function<Colour(Colour)>& f);
// Fine grain over the rectangle: each pixel lightened or darkened by up to `amount`, alpha kept.
void Grain(Picture& picture, int x, int y, int w, int h, double amount, int seed);

} // namespace draw
