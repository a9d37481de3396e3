/*
 * Fills and frees a global set of 41 frame tables, and maps goods, character and building codes to
 * one another. InitFrameSequences copies constant tables into gFrameSequences, each entry using
 * one of its three arrays: bytes for frame numbers, reals for last indices, points for offsets.
 * GetFrameSequenceKind says which array that is, and FrameSequenceSize relies on it. The tables
 * hold data only between InitFrameSequences and FreeFrameSequences. The code maps at the end are
 * plain switches that share no state with the tables.
 */
#include "Util/FrameSequences.h"

#include <initializer_list>

using Ravelin::Real;
using Ravelin::Vector2;

FrameSequence gFrameSequences[kFrameSequenceCount];

namespace {

// One row for the bytes array of the given entry. An initializer_list does not own its values;
// they live as long as the constant table, so read the rows in place.
struct ByteEntry {
    int entry;
    std::initializer_list<std::uint8_t> values;
};

// Frame numbers in playing order, counted from 1.
const ByteEntry kByteEntries[] = {
    { 0, { 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6 } },
    { 1, { 1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7 } },
    { 2, { 1, 2, 3, 4, 3, 5, 3, 6, 3 } },
    { 3, { 1, 2, 3, 4, 5, 6, 5, 3, 5 } },
    { 4, { 1, 2, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 1, 10, 9, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 24, 25, 26, 27, 24, 25, 26, 27, 24 } },
    { 5, { 1, 2, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 1, 10, 9, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 9, 10, 11, 12, 13, 14, 13, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 36, 37, 38, 39, 36, 37, 38, 39, 36 } },
    { 6, { 1, 2, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 1, 10, 9, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 9, 10, 11, 12, 13, 14, 13, 15, 16, 17, 18, 19, 28, 29, 30, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 49, 52, 49, 50, 49, 52, 49, 50, 49, 52, 49 } },
    { 7, { 13, 13, 13, 13, 13, 13, 12, 11, 10, 1 } },
    { 8, { 49, 36, 24, 13 } },
    { 9, { 16, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 16, 3, 2, 1, 2, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 9, 11, 12, 11, 9, 10, 9, 11, 12, 11, 9, 10, 9, 11, 12, 11, 9, 10, 9, 11, 12, 11, 9 } },
    { 10, { 12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14, 13, 15, 16, 1, 2, 3, 2, 1, 16, 1, 2, 3, 2, 1, 16, 1, 2, 3, 2, 1, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 10, 11, 10, 8, 9, 8, 10, 11, 10, 8, 9, 8, 10, 11, 10, 8, 9, 8 } },
    { 11, { 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 16, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 1, 2, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 9, 11, 12, 11, 9, 10, 9, 11, 12, 11, 9, 10, 9, 11, 12, 11, 9 } },
    { 12, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
    { 13, { 1, 2, 3, 4, 5, 4, 6, 3, 6, 4, 5, 4, 6, 3, 6, 4, 5, 4, 6, 3, 6, 4, 5, 4, 6, 3, 2, 3, 6, 7, 8, 9, 10, 11, 12, 11, 10, 9, 10, 11, 12, 11, 10, 9, 10, 11, 12, 11, 10, 9, 10, 11, 12, 11, 10, 9 } },
    { 14, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 7, 8, 9, 8, 7, 8, 9, 8, 7, 8, 9 } },
    { 15, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    { 16, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    { 17, { 9, 11, 6, 3, 2, 1 } },
    { 18, { 14, 15, 16, 9 } },
    { 19, { 1, 2, 3, 4, 5, 6, 25, 26, 27, 26, 25, 28, 25, 26, 27, 26, 25, 28, 25, 26, 27, 26, 25, 28, 25, 26, 27, 26, 25, 28, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 21, 20, 24, 20, 21, 22, 21, 20, 24, 20, 21, 22, 21, 20, 24, 20, 21, 22, 21, 20, 24, 20 } },
    { 20, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 10, 7, 8, 9, 8, 7, 10, 7, 8, 9, 8, 7, 10, 7, 8, 9, 8, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 32, 31, 30, 31, 32, 33, 32, 31, 30, 31, 32, 33, 32, 31, 30, 31, 32, 33, 32, 31 } },
    { 21, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 31, 10, 11, 12, 13, 14, 15, 16, 15, 17, 21, 20, 23, 24, 23, 25, 26, 27, 28, 29, 28, 27, 30, 27, 28, 29, 28, 27, 30, 27, 28, 29, 28, 27, 30, 27, 28, 29, 28, 27, 30, 27 } },
    { 22, { 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 2, 1 } },
    { 23, { 31, 7, 7, 7, 6, 5, 4, 2, 1 } },
    { 24, { 27, 7, 7, 7, 6, 5, 4, 2, 1 } },
    { 33, { 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 } },
    { 34, { 1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 13, 14, 15, 8 } },
    { 35, { 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
    { 36, { 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
    { 37, { 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
    { 38, { 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
    { 40, { 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6 } },
};

// One row for the reals array of the given entry, with one number per source in the order written.
// Entry 25 lists 1, 3, 2, whose lengths are 12, 9 and 9, so it becomes 11, 8, 8.
struct CountEntry {
    int entry;
    std::initializer_list<int> sources; // entries whose last index is stored
};

// Each source must be a byte entry with a lower number than the entry that counts it, because
// InitFrameSequences fills the entries in rising order.
const CountEntry kCountEntries[] = {
    { 25, { 1, 3, 2 } },
    { 26, { 4, 5, 6, 7 } },
    { 27, { 9, 10, 11, 12 } },
    { 28, { 13, 14, 15, 16, 17 } },
    { 29, { 19, 20, 21, 22, 23, 24 } },
    { 39, { 33, 34, 35, 36, 37, 38 } },
};

struct PointEntry {
    int entry;
    std::initializer_list<Vector2> values;
};

// Sunflower head offsets per growth frame.
const PointEntry kPointEntries[] = {
    { 30, { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { -7, -26 }, { -7, -26 }, { -5, -21 },
              { -3, -11 }, { -5, -12 } } },
    { 31, { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 14, 1 }, { 14, 6 }, { 15, 9 },
              { 14, 12 } } },
    { 32, { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { -20, 8 }, { -22, 11 },
              { -20, 12 }, { -21, 16 } } },
};

} // namespace

// The ranges repeat by hand which table lists which entry, so moving an entry to another table
// means changing them too. Numbers outside the set also come back as Bytes, which is why
// FrameSequenceSize checks the range first.
FrameSequenceKind GetFrameSequenceKind(int entry)
{
    if ((entry >= 25 && entry <= 29) || entry == 39)
        return FrameSequenceKind::Reals;
    if (entry >= 30 && entry <= 32)
        return FrameSequenceKind::Points;
    return FrameSequenceKind::Bytes;
}

// Picks the one array that InitFrameSequences fills for this kind and returns its length: 6 for
// entry 17, 3 for entry 25, 12 for entry 30. An entry out of range counts as empty.
int FrameSequenceSize(int entry)
{
    if (entry < 0 || entry >= kFrameSequenceCount)
        return 0;
    const FrameSequence& seq = gFrameSequences[entry];
    switch (GetFrameSequenceKind(entry)) {
    case FrameSequenceKind::Reals:
        return seq.reals.mUsed;
    case FrameSequenceKind::Points:
        return seq.points.mUsed;
    default:
        return seq.bytes.mUsed;
    }
}

// Adds to the arrays without clearing them, so a second call needs FreeFrameSequences in between;
// otherwise the tables would be appended twice and the stored last indices would be wrong.
void InitFrameSequences()
{
    // Entry order matters: the count entries read the byte entries filled before them.
    for (int entry = 0; entry < kFrameSequenceCount; ++entry) {
        FrameSequence& seq = gFrameSequences[entry];
        // Each table is searched for rows of this entry, so rows may stand in any order, and an
        // entry listed nowhere stays empty.
        for (const ByteEntry& b : kByteEntries) {
            if (b.entry == entry) {
                for (std::uint8_t v : b.values)
                    seq.bytes.Add(v);
            }
        }
        for (const CountEntry& c : kCountEntries) {
            if (c.entry == entry) {
                // For entry 39 the sources 33 to 38 have 18 frames each, so it holds 17 six times.
                for (int source : c.sources)
                    seq.reals.Add(static_cast<Real>(gFrameSequences[source].bytes.mUsed - 1));
            }
        }
        for (const PointEntry& p : kPointEntries) {
            if (p.entry == entry) {
                for (const Vector2& v : p.values)
                    seq.points.Add(v);
            }
        }
    }
}

void FreeFrameSequences()
{
    for (FrameSequence& seq : gFrameSequences) {
        seq.bytes.Clear();
        seq.reals.Clear();
        seq.points.Clear();
    }
}

// Indices 0 to 21 follow rising codes with gaps between them, so an index cannot be found by
// subtraction: 89 gives 5 but 92 gives 6. Callers must test for -1 before indexing with the
// result.
int GoodsCodeToIndex(GoodsType code)
{
    switch (code) {
    case 84: return 0;
    case 85: return 1;
    case 86: return 2;
    case 87: return 3;
    case 88: return 4;
    case 89: return 5;
    case 92: return 6;
    case 95: return 7;
    case 98: return 8;
    case 101: return 9;
    case 104: return 10;
    case 107: return 11;
    case 110: return 12;
    case 113: return 13;
    case 114: return 14;
    case 115: return 15;
    case 118: return 16;
    case 119: return 17;
    case 122: return 18;
    case 126: return 19;
    case 127: return 20;
    case 128: return 21;
    case 125: return 27; // money keeps its own icon slot
    default: return -1;
    }
}

// The eleven codes giving 1 or 2 are the same numbers as the building types in BuildingProduct, so
// a new building type needs a case in both.
std::uint8_t GetPersKind(std::uint8_t code)
{
    switch (code) {
    case 5:
        return 0;
    case 26: case 30: case 34: case 46: case 50: case 62:
        return 1;
    case 38: case 42: case 54: case 58: case 66:
        return 2;
    case 136:
        return 3;
    default:
        return 4;
    }
}

// Products feed other buildings: type 26 makes 98, which type 58 takes to make 110, which types 42
// and 46 take in turn.
GoodsType BuildingProduct(std::uint8_t type)
{
    switch (type) {
    case 26: return 98;
    case 30: return 89;
    case 34: return 92;
    case 38: return 115;
    case 42: return 122;
    case 46: return 104;
    case 50: return 95;
    case 54: return 119;
    case 58: return 110;
    case 62: return 101;
    case 66: return 107;
    default: return 0;
    }
}

// Handles the same eleven types as BuildingProduct. The goods codes returned by both have an index
// in GoodsCodeToIndex, while the 0 for other types gives -1 there.
GoodsType BuildingIngredient(std::uint8_t type)
{
    switch (type) {
    case 26: return 88;
    case 30: return 84;
    case 34: return 85;
    case 38: return 114;
    case 42: return 110;
    case 46: return 110;
    case 50: return 87;
    case 54: return 115;
    case 58: return 98;
    case 62: return 86;
    case 66: return 101;
    default: return 0;
    }
}
