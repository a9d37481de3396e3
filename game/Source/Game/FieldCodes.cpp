/*
 * Translates the numeric ground and object codes of field cells into walk classes, ladder types
 * and highlight tiles, and picks the codes for building a rope or ladder run. The functions keep
 * no state and depend only on their arguments and constant tables. For a run, ConnectionRoleAt
 * names the role of a cell and ConnectionCode turns that role into a ground code.
 */
#include "Game/FieldCodes.h"

namespace FieldCodes {

int WalkClass(std::uint16_t code, std::uint8_t style)
{
    if (code >= 2 && code <= 6)
        return 1;
    // Only this range depends on the style: code 198 is floor under styles 1 and 3, but not
    // walkable under 0 and 2. An unknown style still gets the shared ranges.
    switch (style) {
    case 0:
        if (code >= 180 && code <= 184)
            return 1;
        break;
    case 2:
        if (code >= 212 && code <= 216)
            return 1;
        break;
    case 1:
    case 3:
        if (code >= 196 && code <= 200)
            return 1;
        break;
    default:
        break;
    }
    if ((code >= 34 && code <= 38) || (code >= 65 && code <= 67) || (code >= 69 && code <= 72)
        || (code >= 145 && code <= 147))
        return 2;
    if (code == 97 || code == 98)
        return 3;
    return 0;
}

int LadderType(std::uint16_t code)
{
    switch (code) {
    case 40: case 56: case 72: case 88: case 104: case 120:
        return 1;
    case 71: case 87: case 103: case 119: case 147:
        return 2;
    case 70: case 86: case 102: case 118: case 146:
        return 3;
    case 69: case 85: case 101: case 145: case 161:
        return 4;
    default:
        return 0;
    }
}

std::uint16_t HighlightCode(std::uint16_t code)
{
    switch (code) {
    case 69: return 133;
    case 70: return 134;
    case 71: return 135;
    case 72: return 136;
    case 85: return 149;
    case 86: return 150;
    case 87: return 151;
    case 88: return 152;
    case 145: return 193;
    case 146: return 166;
    case 147: return 167;
    case 161: return 209;
    default: return code;
    }
}

bool CellPassable(int walkClass, std::uint16_t objectCode, int ladderType, bool ladderMap)
{
    // Walkable ground decides first, so an object code matters only on class 0 ground.
    if (walkClass != 0)
        return true;
    if (objectCode == 0)
        return false;
    if (objectCode == kObjectRope)
        return !ladderMap || ladderType != 0;
    return true;
}

// LadderType reads most of these codes back as the same type, such as 87 as 2, but 66, 82, 162 and
// 163 read as 0. Keep the two tables in step.
std::uint16_t ConnectionCode(int ladderType, ConnectionRole role)
{
    // Rows by role, columns by ladder type 1..4.
    static constexpr std::uint16_t kCodes[6][4] = {
        { 72, 71, 70, 69 },     // top
        { 88, 87, 86, 85 },     // second
        { 40, 103, 102, 101 },  // further
        { 56, 103, 102, 101 },  // above the last
        { 66, 147, 146, 145 },  // last
        { 82, 163, 162, 161 },  // end
    };
    // The enum converts from any int by cast, so the range is checked before it indexes the table.
    if (role < kConnectionTop || role > kConnectionEnd)
        return 0;
    if (ladderType == 0)
        return role == kConnectionTop ? 66 : 0;
    if (ladderType < 1 || ladderType > 4)
        return 0;
    return kCodes[role][ladderType - 1];
}

// The order of the tests settles short runs. Length 5 gives top, second, further, above last,
// last; length 3 gives top, above last, last; length 1 gives only last.
ConnectionRole ConnectionRoleAt(int index, int length)
{
    if (index >= length)
        return kConnectionEnd;
    if (index == length - 1)
        return kConnectionLast;
    if (index == length - 2)
        return kConnectionAboveLast;
    if (index == 0)
        return kConnectionTop;
    if (index == 1)
        return kConnectionSecond;
    return kConnectionFurther;
}

} // namespace FieldCodes
