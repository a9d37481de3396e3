// brindlewick-headless: the same program on the headless backend, driven by its options; a
// script's `do` lines act on the running level.
#include "LevelCommands.h"
#include "Main/GameEntry.h"
#include "headless/Headless.h"

int main(int argc, char** argv) { return headless::RunMain(argc, argv, &BrindlewickMain, &RunLevelCommand, &UpdateLevelWatches); }
