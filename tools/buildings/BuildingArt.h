#pragma once
// The production buildings' pictures, shared by the generator of the buildings' data and by
// the pictures that show a building small (the HUD's and the map shop's icons): each kind's
// stage atlases, the meshes that place the atlas patches, the construction, and the house at
// rest put together as the level shows it. Link `tools_building_art`.
#include "BuildingKinds.h"
#include "Draw.h"

#include <string>
#include <vector>

namespace buildings {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};
Rgba Shade(Rgba c, int d);
draw::Colour C(Rgba c);

inline constexpr Rgba kInk { 50, 34, 20, 255 };
inline constexpr Rgba kWood { 150, 100, 56, 255 };

enum class Effect { None, Wheel, Stream, Working };

struct Kind {
    const char* stem;   // lower case file stem
    int product;        // goods code shown on the sign
    Rgba wall;
    Rgba roof;
    Effect effect;
    int effectIndex[3]; // mesh index of the effect part per stage
};

// In the game's order of kinds, as kKindNames.
extern const Kind kKinds[11];
// The kind of a stem; null for none.
const Kind* FindKind(const char* stem);

// A patch of an atlas or a place in the picture (left, top, right, bottom; right and bottom
// exclusive).
struct Box {
    int l, t, r, b;
    int W() const { return r - l; }
    int H() const { return b - t; }
};

inline constexpr Box kDoorStrip { 0, 120, 240, 176 };  // five frames of 48 x 56
inline constexpr int kDoorInset = 12;                   // the doorway starts 12 pixels into a frame
inline constexpr Box kWorkStrip { 0, 180, 160, 228 };  // four frames of 40 x 48

// A house's picture is 370 pixels wide with the building's position 249 right of and 174
// below its top left.
inline constexpr int kPictureW = 370, kPictureH = 200;

// The stage atlas of 512 x 256 for level 0..2, lit (a worker hired) or grey and empty.
draw::Picture StageImage(const Kind& kind, int level, bool lit);
// The construction's atlas.
draw::Picture ConstructionImage(const Kind& kind);

// Key frames list every vertex row by row in picture coordinates.
struct Frame {
    float t;
    std::vector<float> xy;
};

struct MeshDef {
    std::string name;
    int cols = 2, rows = 2;
    Box src;
    std::vector<Frame> frames;
};

// The stage's meshes in drawing order; the effect part goes in at its kind's index.
std::vector<MeshDef> StageMeshes(const Kind& kind, int level, float period);
std::vector<MeshDef> ConstructionMeshes();
// The working beat of a stage: faster and livelier at the higher levels.
float StagePeriod(int level);

// The stage put together from its atlas as the level draws it at rest, kPictureW x kPictureH.
draw::Picture HouseAtRest(const Kind& kind, int level, bool lit);

} // namespace buildings
