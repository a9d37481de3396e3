#pragma once
#include "Game/LevelFile.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// A compiled level of the game's set from the build, through the game's reader; a file that does
// not read fails the test and gives an empty level.
inline LevelFile::Data ReadSetLevel(int level)
{
    char name[16];
    std::snprintf(name, sizeof name, "lev%02d.lev", level);
    std::ifstream in(testsupport::BuildDir() / "media" / name, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    LevelFile::ParseResult result = LevelFile::Parse(bytes);
    if (const LevelFile::Error* e = std::get_if<LevelFile::Error>(&result)) {
        ADD_FAILURE() << name << ": byte " << e->offset << ": " << e->text;
        return LevelFile::Data();
    }
    return std::get<LevelFile::Data>(result);
}
