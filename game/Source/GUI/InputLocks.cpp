/*
 * Defines the three input locks, all released at program start.
 */
#include "GUI/InputLocks.h"

std::uint8_t gInputLockLevel = 0;
std::uint8_t gInputLockClick = 0;
std::uint8_t gInputLockAll = 0;
