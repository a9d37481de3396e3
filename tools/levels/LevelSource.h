#pragma once
#include "Game/LevelFile.h"

#include <map>
#include <string>
#include <vector>

// The level description language of media/levels: one statement a line, '#' starts a comment.
//
//   level N                      the level number; must match the file name levNN.txt
//   style S                      background type 0..3
//   cups M:SS M:SS               gold and silver time, gold not later than silver
//   money N                      start money, 0 or more
//   goal G N                     up to six; G a crop, a building kind (its product), money or 1..20
//   storegoods G...              goods the storehouse window sells on the level
//   buyers B...                  at least nine, by list-file stem or code 1..14, in order
//   thief M:SS C R               a thief start
//   floor R C1 C2                floor ground on row R, columns C1..C2
//   connection C R1 R2 T         rope cells in column C from row R1 down to row R2; T is sale
//                                (for sale) or the ladder type 1..4 of a bought one
//   storehouse C R [side S]      two cells from column C
//   shop C R                     two cells from column C (the left cell)
//   arrow in|out C R             the buyers' entrance and exit
//   queue C R C R C R C R C R    the five queue places, front first
//   well C R
//   garden C R L [worker] [side S]            two cells from C; L is sale or the level 0..4
//   building KIND C R L [worker] [side S]     four cells from C; L is sale or the level 0..2
//   tiles L CODE C1 R1 C2 R2     a rectangle of tile layer L
//   piece NAME X Y sprite|mesh DEPTH           an animated background piece
//   include FILE                 a shared layout, relative to the including file
//
// `worker` puts the worker-ready mark above the object's last cell; `side` puts the side mark
// where the level loader looks for it, below the object.
//
// A connection's cells carry object code 1 on both floor rows and every row between, except a
// teleport's (type 4): a walker riding it skips every object-1 cell and lands on the first cell
// past them, so its two floor rows hold no object and it lands on the floor. Its ground codes are
// those of any connection, and the cells stay the connection's own, so nothing may be placed there.
// Ropes, ladders and ropes for sale keep the rope cell on their floor rows: their buy site, the
// rope's hover, its upgrade and its record find a connection by its top cell.
namespace LevelSource {

struct Where {
    std::string file;
    int line = 0;
};

struct Diagnostic {
    Where at;
    std::string message;
    std::string Text() const { return at.file + ":" + std::to_string(at.line) + ": " + message; }
};

// What the level set needs from media/mapsettings.lua: per level (index = level - 1) the
// map-shop kinds and the upgrade each must have.
struct MapNeeds {
    std::vector<std::vector<std::pair<int, int>>> levels;
};

// Reads the "MapSettings" table; false with a message when the file cannot be run.
bool LoadMapNeeds(const std::string& path, MapNeeds& out, std::string& error);

// Compiles one level source into the file data, running every check of the level set. On
// failure the diagnostic names the file and line at fault (an included file by its own name).
bool Compile(const std::string& path, const MapNeeds& needs, LevelFile::Data& out, Diagnostic& error);

} // namespace LevelSource
