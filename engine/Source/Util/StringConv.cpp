/*
 * Turns numbers, flags, names and type information into text for messages and lookups, with each
 * function working on its own and sharing no state.
 */
#include "Util/StringConv.h"

#include "Util/Types.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <sstream>

namespace Ravelin {

std::string IntToString(std::int32_t value) { return std::to_string(value); }
std::string UIntToString(std::uint32_t value) { return std::to_string(value); }
std::string LongToString(long value) { return std::to_string(value); }
std::string BoolToString(bool value) { return value ? "true" : "false"; }

std::string FloatsToString(float a, float b, float c, float d)
{
    // Default precision is six significant digits, so 0.5 prints as 0.5 but 1234567 prints as
    // 1.23457e+06.
    std::ostringstream out;
    out << a << ' ' << b << ' ' << c << ' ' << d;
    return out.str();
}

std::string FloatsToString(const Rect& r) { return FloatsToString(r.left, r.top, r.right, r.bottom); }
std::string FloatsToString(const Colour& c) { return FloatsToString(c.r, c.g, c.b, c.a); }

std::string AsciiLower(const std::string& text)
{
    std::string out = text;
    // The explicit range leaves bytes outside A to Z alone, whatever the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string DataFileKey(const std::string& name)
{
    std::string out = AsciiLower(name);
    // "UI\Box.PNG" ends as "ui/box.png".
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string DemangledTypeName(const char* mangled)
{
    int status = 0;
    // The demangler allocates with malloc, so the pointer must release with free; on failure the
    // mangled text is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return (status == 0 && name) ? std::string(name.get()) : std::string(mangled);
}

} // namespace Ravelin
