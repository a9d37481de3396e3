#pragma once
// Data homes for tests and for the headless scripts: one player's files, written by the
// profile's own code as if the player had got that far (levels won with their cups, the purse,
// the map-shop purchases, the last clip, and the progress boards as the first wins left them).
// The headless scripts reach it through the profile_fixture tool (tests/support/tool).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct HomeSpec {
    std::u16string name = u"Player";
    // Levels won, 0..66; also the index of the next level.
    int reached = 0;
    // Results from level 1 on: -1 none, 0 cup, 1 silver, 2 gold. A won level beyond the list
    // gets `cup`.
    std::vector<int> results;
    int cup = 2;
    std::int32_t purse = 0;
    std::int32_t lastClip = -1;
    // -1: set once a level was won (the map's first hint is over).
    int mapLevelClicked = -1;
    // Every upgrade the map settings ask for up to the next level, bought.
    bool requirements = false;
    // (price-table code, level) bought in the map shop; then codes taken back.
    std::vector<std::pair<int, int>> bought;
    std::vector<int> unbought;
    // Every price record bought at its last level, before `bought` and `unbought`.
    bool buyAll = false;
    // The progress boards as this many first wins leave them (the map settings choose the
    // board of every win, and the map shows each change to its end); -1: `reached`.
    int boardWins = -1;
    int tutorial = 1;
    // Achievements completed (their progress at the maximum), neither shown by the menu nor
    // rewarded by a pop-up yet. Empty: no achievements file is written.
    std::vector<int> achievements;
    // (achievement id, progress) set before the completed ones; a progress at the goal completes.
    std::vector<std::pair<int, int>> progress;
};

// Writes Users.dat (this one player, id 0) and the player's settings, upgrades (with the
// boards' block), progress and best-time files (and, when asked, the achievements) into
// home/brindlewick, replacing what is there.
// It builds its own game objects and the engine pieces that are missing (the data from the
// source tree's media and the build's media), so no Main and no Profile may exist when it is
// called. False with the reason when it cannot.
bool WriteDataHome(const std::filesystem::path& home, const HomeSpec& spec, std::string& error);

// The tool's command line: --home DIR, then any of --name TEXT, --reached N, --results
// R1,R2,..., --cup R, --purse N, --last-clip N, --clicked 0|1, --requirements, --buy CODE[:LEVEL]
// (repeatable), --buy-all, --unbuy CODE (repeatable), --board-wins N, --tutorial 0|1, --achievements ID1,ID2,...,
// --progress ID:N (repeatable). False with the reason for anything else.
bool ParseHomeOptions(const std::vector<std::string>& args, std::filesystem::path& home, HomeSpec& spec,
    std::string& error);

} // namespace testsupport
