// The game windows' shared look on the drawing layer: the parchment and wood palette, the wooden
// panel round a parchment centre, the recessed board drawn into it, plates, ribbons, rivets and
// the tiling nine-slice frame sheets. Light falls from the upper left.
#pragma once

#include "Draw.h"
#include "Shapes.h"

#include <string>

namespace windowart {

using draw::Colour;
using draw::Painter;
using draw::Picture;
using draw::Rgb;

inline constexpr Colour kParchment = Rgb(236, 222, 184);
inline constexpr Colour kParchmentDeep = Rgb(222, 202, 158);
inline constexpr Colour kWood = Rgb(122, 78, 40);
inline constexpr Colour kWoodDark = Rgb(70, 42, 20);
inline constexpr Colour kWoodLight = Rgb(196, 150, 92);
inline constexpr Colour kGold = Rgb(236, 186, 48);
inline constexpr Colour kInk = Rgb(58, 34, 16);

// Parchment over the rectangle: lighter in the middle, a warm edge, faint fibres.
void Parchment(Painter& p, double x, double y, double w, double h, Colour base, int seed);
// A wooden frame `rim` wide round (x, y, w, h): four mitred beams lit from the upper left with
// grain along them, a dark outline outside and inside, and the rim's shadow on what it holds.
void WoodFrame(Painter& p, double x, double y, double w, double h, double rim, Colour wood, int seed);
// A window: the wooden frame round a parchment centre with rounded outer corners; riveted, a
// brass rivet in each corner.
Picture Panel(int w, int h, int rim, bool riveted);
// A recessed board: deeper parchment, shadowed under its upper and left edges, a light lip below
// and right.
void Inset(Painter& p, double x0, double y0, double x1, double y1);
// A round brass (or other metal) rivet.
void Rivet(Painter& p, double cx, double cy, double r, Colour metal = Rgb(200, 160, 70));
// A raised rounded plate lit from above with an outline and a soft shadow.
void Plate(Painter& p, double x, double y, double w, double h, double r, Colour face, Colour rim, bool shadow = true);
// A red ribbon with notched ends behind a caption.
void Ribbon(Painter& p, double x0, double y0, double x1, double y1);
// A wooden plank button in the 128 x 40 cell at (0, top), its face 3 pixels inside the cell so a
// button placed by a frame keeps a gap from it; `face` its wood, pressed sunk in shadow.
void PlankButton(Painter& p, double top, Colour face, bool pressed);

// A nine-slice sheet of `size` x `size` with `corner` x `corner` corners whose edges and centre
// tile every size - 2 corner pixels: a wooden rim `rim` wide (with a `trim` line inside it) round
// a `centre` of parchment, a stud in each corner.
Picture FrameSheet(int size, int corner, double rim, Colour wood, Colour centre, Colour trim, Colour stud, int seed);

} // namespace windowart
