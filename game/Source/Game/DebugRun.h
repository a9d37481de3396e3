#pragma once
// A debug run: a level played in place of the main menu (a level file given at launch). It books
// no progress and saves nothing.
#include <string>

bool IsDebugRun();
void SetDebugRun(bool on);
// The level file the run plays in place of the numbered levels; empty for none. Set on the main
// thread before the level starts, read by the loader.
std::string DebugLevelFile();
void SetDebugLevelFile(const std::string& path);
