#pragma once
#include "Util/Types.h"

namespace Ravelin {

// Edges count as inside.
bool PointInRect(const Vector2& point, const Rect& rect);
bool RectEquals(const Rect& a, const Rect& b);
// True when any edge differs from 0.
bool RectIsSet(const Rect& rect);

} // namespace Ravelin
