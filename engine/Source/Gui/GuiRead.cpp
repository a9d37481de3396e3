/*
 * Reads rectangles, positions and alignment from Lua tables and wraps the sprite calls that
 * controls share. The rectangle and position readers fill a local and copy it out only on success,
 * so a missing or malformed field leaves the caller's default in place.
 */
#include "Gui/GuiRead.h"

#include "Render/Sprite.h"
#include "Render/Truncate.h"

namespace Ravelin {

bool ReadGuiRect(const LuaObject& table, const char* key, Rect& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    Rect r;
    if (!field.IsTable() || !field.GetFloats4(r.left, r.top, r.right, r.bottom))
        return false;
    out = r;
    return true;
}

bool ReadGuiPos(const LuaObject& table, const char* key, Vector2& out)
{
    LuaStackGuard guard(table.GetState());
    LuaObject field = table.GetField(key);
    Vector2 p;
    if (!field.IsTable() || !field.GetFloats2(p.x, p.y))
        return false;
    out = p;
    return true;
}

void SetSpriteAlpha(NullSprite* sprite, float alpha)
{
    if (sprite)
        sprite->SetColour(Colour(sprite->mColour.r, sprite->mColour.g, sprite->mColour.b, alpha));
}

void DrawSpritePart(Sprite* sprite, const Rect& source, int x, int y)
{
    // The negated comparisons also reject a NaN edge, which a plain "less or equal" test would let
    // through.
    if (!sprite || !(source.right > source.left) || !(source.bottom > source.top))
        return;
    // Set before each draw because one sprite can supply several parts, as a list's background and
    // highlights do.
    sprite->SetSrcRect(source);
    sprite->Draw(x, y);
}

Rect TruncatedRect(const Rect& rect)
{
    // An edge of 2.9 becomes 2 and one of -1.5 becomes -1.
    return Rect(float(TruncToInt(rect.left)), float(TruncToInt(rect.top)), float(TruncToInt(rect.right)),
                float(TruncToInt(rect.bottom)));
}

TextAlign ReadAlign(const LuaObject& table)
{
    // The two fields add their bits independently, so either may be absent; 0 means neither gave a
    // known word.
    TextAlign align = 0;
    std::string value;
    if (ReadString(table, "HAlign", value)) {
        if (value == "center")
            align |= ALIGN_HCENTER;
        else if (value == "left")
            align |= ALIGN_LEFT;
        else if (value == "right")
            align |= ALIGN_RIGHT;
    }
    if (ReadString(table, "VAlign", value)) {
        if (value == "center")
            align |= ALIGN_VCENTER;
        else if (value == "top")
            align |= ALIGN_TOP;
        else if (value == "bottom")
            align |= ALIGN_BOTTOM;
    }
    return align;
}

} // namespace Ravelin
