/*
 * Counts name bytes up to a zero, the 60-byte limit or the span's end, then copies that many.
 */
#include "Game/FixedName.h"

#include <algorithm>

std::string DecodeFixedName(std::span<const std::uint8_t> field)
{
    const std::size_t limit = std::min(field.size(), kFixedNameBytes);
    std::size_t length = 0;
    while (length < limit && field[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(field.data()), length);
}
