#pragma once
// Where the program's data lies, by one rule for every executable (the game, the headless
// runner, the benchmarks), whatever folder it is started from.
#include <string>

namespace platform {

// The data root, an absolute folder: the search folders of the data ("media" and those the
// configuration lists) are taken relative to it. In order:
//  1. $BRINDLEWICK_DATA_DIR when it is set and not empty;
//  2. <folder of the executable>/../share/games/brindlewick when that folder exists (an
//     installed or moved prefix);
//  3. the build tree the executable was built in, whose data root holds its source media/ and,
//     as build/media, the data it generates;
//  4. else empty: the folders are taken from the current folder, as they are written.
// Worked out once; later calls give the same answer.
std::string DataRoot();
// From now on DataRoot answers folder; empty applies the rule again. For tests.
void SetDataRoot(const std::string& folder);

// The rule itself, from its inputs: the variable's value (null when unset), the executable's
// path (empty when unknown) and the build tree's data root. Folders are tested on the disk.
std::string ChooseDataRoot(const char* variable, const std::string& executable, const std::string& buildRoot);

} // namespace platform
