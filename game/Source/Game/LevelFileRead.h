#pragma once
#include "Game/LevelFile.h"

#include <cstdint>
#include <string>

// "lev%02d.lev" for a level number.
std::string LevelFileName(std::uint16_t number);

// Reads the level's file through the data search paths and takes it only when it reads whole
// and passes the check, so a damaged level is refused before anything of it is built. On
// failure `error` is the line to log: "<file>: <text> (byte <offset>)", or for a missing file
// its name followed by "file not found! (Level::Load)".
bool ReadLevelFile(std::uint16_t number, LevelFileData& out, std::string& error);
