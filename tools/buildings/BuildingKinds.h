#pragma once
// The eleven production buildings as their pictures know them, with no drawing in it, so the
// generators and the tests that compare them with the game's own table share one list.

namespace buildings {

// In the game's order of kinds (EntityType 26, 30, ... 66): the file stem in lower case and the
// goods code of the product on the building's sign.
struct KindName {
    const char* stem;
    int product;
};
inline constexpr KindName kKindNames[11] = {
    { "mill", 98 }, { "juicer", 89 }, { "tomatob", 92 }, { "roaster", 115 }, { "confectionery", 122 }, { "bakery", 104 },
    { "oilb", 95 }, { "sandwichb", 119 }, { "doughb", 110 }, { "packing", 101 }, { "friedpotatoesb", 107 },
};

// The HUD's object icon sheet holds the buildings from frame 16 on, three levels each, in this
// order of stems: the building whose icons start at frame 16 + 3k is kHudIconOrder[k].
inline constexpr int kHudIconFirst = 16;
inline constexpr const char* kHudIconOrder[11] = {
    "mill", "oilb", "packing", "juicer", "confectionery", "tomatob", "bakery", "roaster", "sandwichb", "friedpotatoesb", "doughb",
};

} // namespace buildings
