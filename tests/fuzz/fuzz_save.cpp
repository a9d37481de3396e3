// The level save: the registry's records read back by a level's saved objects.
#include "FuzzWorld.h"

#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::GetWorld();
    fuzz::Guarded([&] {
        SaveLoadManager manager;
        LevelTaskInfo task;
        // A second record, as a level with more objects would have.
        Saveable plain;
        manager.Register(&plain);
        SaveReader reader(std::vector<std::uint8_t>(data, data + size));
        manager.LoadAll(reader);
        SaveWriter writer;
        manager.SaveAll(writer);
    });
    return 0;
}
