#pragma once
#include <cstdint>
#include <string>

// Plays a sound of the loaded sound lists once; a name no list holds plays nothing.
void PlayGameSound(const char* name);

// The decimal digits of a value as panel text.
std::u16string Digits(std::int32_t value);
