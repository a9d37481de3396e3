#pragma once
// The pieces of Level::Load, for the loader itself and for tests that build a level from data
// without a file.
#include "Game/LevelFile.h"

#include <cstdint>

class Level;

// "Education<n>.lua" for the levels that open with a tutorial (1, 2, 3, 4, 8, 21), else null.
const char* LevelTutorialFile(std::uint16_t number);

// The background for the file's kind, the children and the level's twelve-entry draw list, the
// thieves' bag list as first clickable.
void BuildLevelChildren(Level& level, std::uint8_t background);
// Everything after the file's check: children, goals, thieves, buyers, layers, the object scan,
// the queue, the rope, the background pieces, the tutorial and the thieves' start cells.
void BuildLevelFromFile(Level& level, std::uint16_t number, const LevelFileData& data);

// A garden bed of the object scan with its gardener.
void CreateGarden(Level& level, const LevelFile::ScanItem& item);
// A production building of the object scan with its worker.
void CreateBuilding(Level& level, const LevelFile::ScanItem& item);
