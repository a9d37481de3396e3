#pragma once
#include "Render/NullSprite.h"

#include <string>

namespace Ravelin {

// A NullSprite with the drawing operations. All coordinates are logical pixels, angles in
// radians, positive clockwise on screen.
class Sprite : public NullSprite {
public:
    Sprite();
    // "empty" gives a sprite without texture and an empty source rectangle.
    explicit Sprite(const std::string& imageName);
    // Read from the global table of a Lua data file; a missing table leaves a default sprite.
    Sprite(const std::string& luaFile, const std::string& tableName);
    explicit Sprite(LuaObject& table);

    void Draw(int x, int y);
    // Places the quad as Draw does without drawing it (for vertices kept ready).
    void Place(int x, int y);
    void DrawScale(int x, int y, int width, int height);
    void DrawEx(float x, float y, float scaleX, float scaleY, float angle, float centreX, float centreY);
    void DrawClip(const Rect& clip, float x, float y);

private:
    void Submit();
};

// Draws the part of the sprite placed at (x, y) with `source` that lies inside `clip`; the
// sprite keeps the cut source rectangle.
void ClipAndDrawSprite(const Rect& source, const Rect& clip, Sprite* sprite, float x, float y);

} // namespace Ravelin
