// The game's own list readers: decorations (each table as an object list), level settings and
// the search folders.
#include "FuzzWorld.h"

#include "Main/GameApplication.h"
#include "MapSettings.h"
#include "Script/LuaScript.h"
#include "Util/AnimatedObject.h"

// Stores one input under two names, because MapSettings::Load is given no path while the other
// readers are passed fuzz.lua. Each table then goes through two readers with separate state, and
// the settings load once, after the loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzz::IsDataScript(data, size))
        return 0;
    fuzz::GetWorld();
    fuzz::WriteInput("fuzz.lua", data, size);
    fuzz::WriteInput("mapsettings.lua", data, size);
    for (const std::string& table : fuzz::TableNames("fuzz.lua")) {
        fuzz::Guarded([&] {
            AnimatedObjectList list;
            LoadAnimatedObjects("fuzz.lua", table, list);
            // Releases what the load put in the list, since the fuzzer calls this function
            // repeatedly in one process.
            DeleteAnimatedObjects(list);
        });
        fuzz::Guarded([&] {
            Ravelin::LuaScript script;
            script.DoFile("fuzz.lua", false);
            Ravelin::LuaObject folders = script.GetGlobal(table);
            ReadSearchFolders(folders);
        });
    }
    fuzz::Guarded([] {
        MapSettings settings;
        settings.Load();
    });
    return 0;
}
