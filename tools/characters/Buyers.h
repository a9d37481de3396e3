#pragma once
// The buyers as the level shows them: each figure's clothes, hat and hair and the lengths of its
// limbs, and the fourteen buyer kinds (139 .. 152) by their figure. The characters' generator
// draws the walking figures and the HUD's portraits from these, the level windows' generator the
// new-visitor portraits, so a buyer looks the same wherever it shows.
#include "CharacterArt.h"

#include <string>
#include <vector>

namespace chars {

// Lengths that the key offsets depend on; figures with equal lengths share animations.
struct Rig {
    std::string name;
    float leg, torso, arm, head;
};

inline const Rig kAdult { "adult", 22, 24, 19, 18 };
inline const Rig kStout { "stout", 18, 24, 17, 18 };
inline const Rig kSmall { "small", 16, 18, 15, 16 };

// A figure in a shirt and trousers (width: the torso's), with a hat.
Look Dressed(Rgba shirt, Rgba trousers, Hat hat = Hat::None, Rgba hatColour = {}, int width = 16);

struct Buyer {
    std::string kind;  // file stem as the figure tables spell it
    std::string title; // for the list file's comment
    Rig rig;
    Look look;
    std::vector<std::string> own; // the animations only this figure has
};

// The thirteen buyer figures: peasant, girl, prince, sleeper, general, smelly, professor,
// musician, fatB, princess, fat, countess, grandma.
std::vector<Buyer> BuyerFigures();

// One buyer kind: its figure's look and lengths, and the colour of its portrait's plate.
struct BuyerKind {
    Look look;
    Lengths body;
    Rgba plate;
};
constexpr int kFirstBuyerKind = 139;
// The fourteen kinds 139 .. 152 in order; 149 is the smelly figure again, on its own plate colour.
std::vector<BuyerKind> BuyerKinds();

} // namespace chars
