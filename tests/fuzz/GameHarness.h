#pragma once
// The whole game as a fuzz target: the real program on the headless backend, started once per
// process on a thread of its own, with each input put in place of one of its files and played
// through what reads that file. The player and the level in progress it starts from were saved
// by the game itself (the corpus step's headless run, in <build>/fuzz/game-home).
#include <cstddef>
#include <cstdint>

namespace fuzz {

enum class GameFile {
    Level,     // lev01.lev: level 1 started afresh from it
    LevelSave, // Save0_4.dat: the level in progress continued, played, saved again and left
    Profile,   // one profile file, chosen by the first byte ('0' the first by name): read back
               // by the main menu, then the map shown
};

// Returns once the game is back on its main menu. An assertion report, a hang past libFuzzer's
// timeout or an input the game never gets back from is a finding.
void PlayGameWith(GameFile file, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
