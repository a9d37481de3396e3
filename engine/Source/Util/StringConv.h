#pragma once
#include <cstdint>
#include <string>

namespace Ravelin {

struct Rect;
struct Colour;

// Number and flag texts for messages; default stream formatting.
std::string IntToString(std::int32_t value);
std::string UIntToString(std::uint32_t value);
std::string LongToString(long value);
std::string BoolToString(bool value);
std::string FloatsToString(float a, float b, float c, float d);
std::string FloatsToString(const Rect& rect);
std::string FloatsToString(const Colour& colour);

// Lower-cases the ASCII letters only; data names are compared this way.
std::string AsciiLower(const std::string& text);
// A data file name as a key: a backslash means "/", then ASCII lower case, so one file has one key.
std::string DataFileKey(const std::string& name);

// A type's name as the run-time type information spells it, demangled.
std::string DemangledTypeName(const char* mangled);

} // namespace Ravelin
