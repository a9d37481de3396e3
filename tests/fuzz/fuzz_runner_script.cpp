// The headless runner's input script.
#include "headless/Headless.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<headless::ScriptEvent> events;
    std::string error;
    headless::ParseScript(text, "fuzz.txt", events, error);
    return 0;
}
