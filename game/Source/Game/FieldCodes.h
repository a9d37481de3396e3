#pragma once
#include <cstdint>

// What the ground and object codes of a field cell mean for walking and climbing.
namespace FieldCodes {

// Object codes that characters must not be parked on.
constexpr std::uint16_t kObjectRope = 1;
constexpr std::uint16_t kObjectStorehouse = 10;
constexpr std::uint16_t kObjectShop = 17;

// 1 floor, 2 platform edge, 3 special ground, 0 not walkable. The second floor range
// depends on the ground style (0..3).
int WalkClass(std::uint16_t groundCode, std::uint8_t groundStyle);

// 1 rope, 2 and 3 the two ladder kinds, 4 teleport shaft, 0 none.
int LadderType(std::uint16_t groundCode);

// The lit tile drawn over a ladder cell under the rope cursor; other codes unchanged.
std::uint16_t HighlightCode(std::uint16_t groundCode);

// One cell of a walk map. Walkable ground always passes; bare ground blocks; a rope cell
// lets climbers through only on ladder ground, walkers always; any other object passes.
bool CellPassable(int walkClass, std::uint16_t objectCode, int ladderType, bool ladderMap);

// The cells of a vertical connection, from its top cell down; the end cell is the first cell
// below the run that is not a rope cell. In short runs the later roles win: the last cell
// before the second, the one above it before the top.
enum ConnectionRole : int {
    kConnectionTop = 0,
    kConnectionSecond,
    kConnectionFurther,
    kConnectionAboveLast,
    kConnectionLast,
    kConnectionEnd,
};
// The ground code of that cell of a connection of ladder type 1..4; for type 0 (for sale) the
// top's code, and 0 where the level file's own code stays.
std::uint16_t ConnectionCode(int ladderType, ConnectionRole role);
// The role of cell `index` (0 the top) of a run of `length` rope cells.
ConnectionRole ConnectionRoleAt(int index, int length);

} // namespace FieldCodes
