#pragma once
// Words drawn into pictures with the stroke design of the game's own fonts (tools/fonts), as
// anti-aliased round-pen strokes with a dark outline, so a legend reads over any picture. Link
// the `tools_lettering` library.
#include "Draw.h"

#include <string>

namespace draw {

// Draws `text` (ASCII and the letters the fonts design) with its top left at (x, y), capitals
// `capHeight` pixels tall, in `ink` with an outline of `outline` pixels in `rim` (none when 0).
// Returns the width drawn. Characters without a design advance by a space.
double Lettering(Painter& p, double x, double y, const std::string& text, double capHeight, Colour ink,
                 Colour rim = Rgb(20, 20, 30), double outline = 1.5);

} // namespace draw
