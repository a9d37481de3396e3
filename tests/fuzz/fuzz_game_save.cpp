// The level in progress, read by the whole game (GameHarness.h).
#include "GameHarness.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::PlayGameWith(fuzz::GameFile::LevelSave, data, size);
    return 0;
}
