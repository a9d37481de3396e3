#pragma once
// The runner's `do` lines for brindlewick-headless: test steps that act on the running level as
// a player could not in a few frames (goods placed, the level kept in memory and brought back,
// a walking route asked for). They live with the runner, not in the game.
#include <string>

// One command line: true when done (each logs one "Command ..." line), false with the reason.
bool RunLevelCommand(const std::string& command, std::string& error);

// Once a frame, before the frame's events: what a `do watch-...` line started.
void UpdateLevelWatches();
