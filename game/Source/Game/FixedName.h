#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The level file stores a background piece's name in a fixed 60-byte field.
constexpr std::size_t kFixedNameBytes = 60;

// The bytes up to the first zero, or the whole field when there is none. Never reads past
// the field nor past the bytes given.
std::string DecodeFixedName(std::span<const std::uint8_t> field);
