#pragma once
// The shapes the art shares, drawn with a draw::Painter: the goods (one drawing per goods code,
// so a carrot is the same carrot on every picture), coins, drops, padlocks, and the materials
// and figures the scenes are built from. Every shape is lit from the upper left, has a darker
// outline, and keeps its own alpha (nothing paints a background around it).
#include "Draw.h"

namespace draw {

// The good of `code` centred on (cx, cy), fitting a square of side `size`: the crops 84..88, the
// products and further goods 89..122 (a building's second and third order codes, product + 1 and
// + 2, show its product), 125 money, and the water well's orders 126..128 as one to three drops.
// Returns false, drawing nothing, for a code without a picture.
bool Goods(Painter& p, int code, double cx, double cy, double size);
// Whether Goods draws `code`.
bool HasGoodsPicture(int code);
// The goods code of each frame of the game's goods icon sheets, by goods index: 0-18 the goods,
// 19-21 the water well's orders, 27 money; 22-26 are spare (0).
constexpr int kGoodsByIndex[28] = { 84, 85, 86, 87, 88, 89, 92, 95, 98, 101, 104, 107, 110, 113, 114, 115, 118, 119,
                                    122, 126, 127, 128, 0, 0, 0, 0, 0, 125 };
// The product whose orders `code` is one of (product, + 1, + 2); other codes unchanged.
int ProductOfOrder(int code);

// The goods of an order and how many it gives: the good, and `count` (1..3) small pips below it.
void OrderMarks(Painter& p, double cx, double y, int count, double size, Colour colour);

void Coin(Painter& p, double cx, double cy, double r);
// A green tick in the box (x, y, size x size).
void Tick(Painter& p, double x, double y, double size);
void Drop(Painter& p, double cx, double cy, double r, Colour water = Rgb(70, 140, 235));
void Padlock(Painter& p, double cx, double cy, double size);

// Boards of wood filling the rectangle: horizontal (or vertical) planks `plank` wide with seams,
// grain, a light upper edge on each and a dark outline round the whole.
void Planks(Painter& p, double x, double y, double w, double h, Colour wood, double plank, bool vertical, int seed);
// A squared beam or post, shaded across its width (vertical when h > w).
void Beam(Painter& p, double x, double y, double w, double h, Colour wood);
// A wall of rounded stones in courses, with mortar between.
void Stones(Painter& p, double x, double y, double w, double h, Colour stone, int seed);
// A leafy clump within the ellipse (cx, cy, rx, ry).
void Foliage(Painter& p, double cx, double cy, double rx, double ry, Colour leaf, int seed);
// Water in the rectangle: deeper below, with light ripples.
void Water(Painter& p, double x, double y, double w, double h, Colour water, int seed);
// Sky: a vertical gradient from `top` to `bottom`, with a few soft clouds when `clouds`.
void Sky(Painter& p, double x, double y, double w, double h, Colour top, Colour bottom, bool clouds, int seed);
// A rope hanging from (x, y0) to (x, y1): two twisted strands `width` thick. The twist repeats
// every `period` pixels from y = 0, so lengths cut at multiples of the period join seamlessly.
void Rope(Painter& p, double x, double y0, double y1, double width, double period, Colour rope);

// A standing person, feet at (cx, footY), `height` tall, facing the viewer.
struct FigureLook {
    Colour skin = Rgb(240, 200, 165);
    Colour hair = Rgb(110, 70, 40);
    Colour shirt = Rgb(70, 130, 200);
    Colour legs = Rgb(70, 60, 60);
    bool skirt = false;
    bool hat = false;
    Colour hatColour = Rgb(200, 170, 90);
};
void Figure(Painter& p, double cx, double footY, double height, const FigureLook& look);

// The lighting the shapes above use, for pictures that draw their own things in the same light:
// a round body lit from the upper left, a band lit from the left across x0..x1, a body lit
// from the upper left across the box (x, y, w, h), the darker rim of a colour, a soft shine spot.
Paint RoundLight(double cx, double cy, double r, Colour c);
Paint BandLight(double x0, double x1, Colour c);
Paint BoxLight(double x, double y, double w, double h, Colour c);
Colour Rim(Colour c);
void ShineSpot(Painter& p, double cx, double cy, double rx, double ry);

} // namespace draw
