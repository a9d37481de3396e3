#pragma once
// Where GameApplication::PresentFrame puts the 1024x768 picture, the border pair and the
// cursor in the back buffer, in logical units. Kept apart from the drawing so it can be checked
// case by case.
#include <vector>

struct FrameLayoutInput {
    int backBufferWidth = 1024;
    int backBufferHeight = 768;
    float letterboxX = 0; // back-buffer pixels; 0 in a window
    float letterboxY = 0;
    bool borders = false;  // only once the logos are over
    bool cursor = false;   // gPrettyCursor set and the caller wants it
    float mouseX = 0;      // logical units, from RenderSystem::ToLogicalCoords
    float mouseY = 0;
};

struct FrameQuad {
    enum Kind { TopBorder, LeftBorder, Picture, Cursor };
    Kind kind = Picture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool mirrored = false; // top border upside down, left border left to right
    bool operator==(const FrameQuad&) const = default;
};

// In drawing order: borders (mirrored one first), picture, cursor.
std::vector<FrameQuad> ComputeFrameLayout(const FrameLayoutInput& in);
// The same into out (emptied first), so a caller that keeps it allocates once.
void ComputeFrameLayout(const FrameLayoutInput& in, std::vector<FrameQuad>& out);
