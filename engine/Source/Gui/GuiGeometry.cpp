/*
 * Compares floats exactly, with no tolerance: a NaN coordinate is inside no rectangle, and
 * rectangles are equal only when all four edges match.
 */
#include "Gui/GuiGeometry.h"

namespace Ravelin {

bool PointInRect(const Vector2& point, const Rect& rect)
{
    return rect.left <= point.x && point.x <= rect.right && rect.top <= point.y && point.y <= rect.bottom;
}

bool RectEquals(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectIsSet(const Rect& rect)
{
    return rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
}

} // namespace Ravelin
