#pragma once
#include <cstdint>

namespace Ravelin {

// Alignment flags of every aligned text and GUI container. No horizontal bit means left, no
// vertical bit means top; horizontal centre wins over right.
using TextAlign = std::uint32_t;

constexpr TextAlign ALIGN_LEFT = 0x01;
constexpr TextAlign ALIGN_RIGHT = 0x02;
constexpr TextAlign ALIGN_VCENTER = 0x04;
constexpr TextAlign ALIGN_HCENTER = 0x08;
constexpr TextAlign ALIGN_TOP = 0x10;
constexpr TextAlign ALIGN_BOTTOM = 0x20;

} // namespace Ravelin
