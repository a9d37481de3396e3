// Writes a level save as the game does, for the save reader's seed corpus.
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_seed <file>\n");
        return 2;
    }
    SaveLoadManager manager;
    LevelTaskInfo task;
    Saveable plain;
    manager.Register(&plain);
    SaveWriter writer;
    manager.SaveAll(writer);
    return writer.WriteFile(argv[1]) ? 0 : 1;
}
