/*
 * Turns a byte field into a string that ends at the first zero, at kPieceNameBytes or at the
 * field's end, so a full field needs no terminator.
 */
#include "Game/PieceName.h"

#include <algorithm>

std::string DecodePieceName(std::span<const std::uint8_t> field)
{
    const std::size_t limit = std::min(field.size(), kPieceNameBytes);
    std::size_t length = 0;
    while (length < limit && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field.data()), length);
}
