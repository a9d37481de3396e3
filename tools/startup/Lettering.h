#pragma once
// Lettering for the start-up cards, drawn from the game's own stroke design (the one the bitmap
// fonts are made from) with a round pen: a dark outline, then the letter strokes in their paint.
#include "Draw.h"

#include <string>

namespace lettering {

// Width in pixels of `text` at cap height `cap`.
double Width(const std::string& text, double cap);

// Draws `text` centred on cx with its baseline at y, capitals `cap` pixels high; `pen` is the
// stroke width as a share of the cap height, `outline` the dark rim's width in pixels.
void Centred(draw::Painter& p, const std::string& text, double cx, double y, double cap, double pen,
             const draw::Paint& fill, draw::Colour outline, double outlineWidth);

} // namespace lettering
