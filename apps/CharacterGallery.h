#pragma once
// The character gallery of the runner's `do` lines: one figure for every animation list and two
// walkers, added to the running level (tests/levels/characters is made for it):
//   gallery     the figures and the walkers (a peasant at (1, 23), a gardener at (13, 19))
//   name        every figure plays its next animation name (the set's names in order)
//   carry       the figures carry goods or put them down
//   send        the selected walker (a left click selects one) goes to the cell under the pointer
//   dream       the selected walker's thought bubble: none, then frames 0 to 37
//   upgrade     the selected walker's upgrade
//   label       "+25" floats at the pointer
//   effect K    game effect kind K (0 to 11) at the pointer
#include <string>

// True when the line is one of the gallery's (each logs one "Gallery: ..." line).
bool IsGalleryCommand(const std::string& verb);
// One gallery line: true when done, false with the reason.
bool RunGalleryCommand(const std::string& command, std::string& error);
