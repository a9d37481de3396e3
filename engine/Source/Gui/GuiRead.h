#pragma once
// Small readers and colour helpers the controls share.
#include "Gui/TextAlign.h"
#include "Script/LuaRead.h"
#include "Util/Types.h"

namespace Ravelin {

class NullSprite;
class Sprite;

// A {left, top, right, bottom} field; all four numbers or nothing.
bool ReadGuiRect(const LuaObject& table, const char* key, Rect& out);
// A {x, y} field; both numbers or nothing.
bool ReadGuiPos(const LuaObject& table, const char* key, Vector2& out);
// The sprite keeps its red, green and blue and takes the alpha (nothing without a sprite).
void SetSpriteAlpha(NullSprite* sprite, float alpha);
// Draws that part of the sprite's image at (x, y); an empty or missing part draws nothing.
void DrawSpritePart(Sprite* sprite, const Rect& source, int x, int y);
// "HAlign" ("left", "center", "right") and "VAlign" ("top", "center", "bottom"); words are
// case-sensitive and an unknown one sets no bit.
TextAlign ReadAlign(const LuaObject& table);
// Each edge truncated toward zero, as sprites take whole pixels.
Rect TruncatedRect(const Rect& rect);

} // namespace Ravelin
