#pragma once
#include "Game/TableCost.h"
#include "Util/Types.h"
#include "util/Array.h"

#include <cstdint>

// Frame tables shared by the plants, the water well and the thieves' bags. Byte entries count
// frames from 1 (0 = no picture); entries 25-29 and 39 hold the last index of other entries.
constexpr int kFrameSequenceCount = 41;

struct FrameSequence {
    Ravelin::Array<std::uint8_t> bytes;
    Ravelin::Array<Ravelin::Real> reals;
    Ravelin::Array<Ravelin::Vector2> points;
};

extern FrameSequence gFrameSequences[kFrameSequenceCount];

// Entries 25-29 and 30-32 under the names the plant code uses.
inline Ravelin::Array<Ravelin::Real>& GrowthEnds(int i) { return gFrameSequences[25 + i].reals; }
inline Ravelin::Array<Ravelin::Vector2>& SunflowerHeadOffsets(int i) { return gFrameSequences[30 + i].points; }

enum class FrameSequenceKind { Bytes, Reals, Points };
FrameSequenceKind GetFrameSequenceKind(int entry);
// Element count of an entry whatever its kind.
int FrameSequenceSize(int entry);

void InitFrameSequences();
void FreeFrameSequences();

// Goods code to its icon index; -1 for codes without a picture.
int GoodsCodeToIndex(GoodsType code);
// Level-file character code to worker kind: 0 gardener, 1 boy, 2 fairy, 3 thief, 4 other.
std::uint8_t GetPersKind(std::uint8_t code);
// Building type to the goods it produces; 0 for anything else.
GoodsType BuildingProduct(std::uint8_t type);
// Building type to the goods its worker fetches from the storehouse (a fairy's first of two);
// 0 for anything else.
GoodsType BuildingIngredient(std::uint8_t type);
