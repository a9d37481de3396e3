#pragma once
#include <cstdint>
#include <vector>

namespace fonttool {

// One character of the stroke design. Units: baseline at y 0, y up; cap height 9, x-height 6.5,
// ascender 9.5, descender -3; the cell runs from -4 to 12, so 16 units tall. x runs from the
// glyph's left edge to its advance. A glyph with a base takes the base's strokes (and its advance
// when its own is 0) and adds its own, so Cyrillic letters reuse the Latin ones they look like.
//
// Strokes are drawn with a round pen:
//   M x y          start a polyline        L x y   continue it
//   A cx cy rx ry a0 a1                    elliptic arc from angle a0 to a1 in degrees
//   E cx cy rx ry                          whole ellipse
//   D x y                                  a dot, one pen wide
struct GlyphDesign {
    char32_t code;
    char32_t base;
    float advance;
    const char* strokes;
};

const std::vector<GlyphDesign>& GlyphDesigns();

} // namespace fonttool
