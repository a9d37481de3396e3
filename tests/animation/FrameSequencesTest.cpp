/*
 * Checks the global table of frame sequences against known counts and end values, and three
 * byte-code lookups against complete maps. The sequences exist only between InitFrameSequences and
 * FreeFrameSequences; the fixture makes both calls around each of its tests, while the lifetime
 * test makes them itself. Some entries are derived from the lengths of others, so changing the
 * length of one sequence can also change the expected values of another.
 */
#include "Util/FrameSequences.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct SequenceRow {
    int entry;
    int count;
    float firstX, firstY; // first value (x, y for points; y unused otherwise)
    float lastX, lastY;
};

// One row for each entry from 0 to 40. Only the ends are listed, so a change in the middle of a
// sequence would pass unnoticed here.
const SequenceRow kRows[] = {
    { 0, 13, 1, 0, 6, 0 },
    { 1, 12, 1, 0, 7, 0 },
    { 2, 9, 1, 0, 3, 0 },
    { 3, 9, 1, 0, 5, 0 },
    { 4, 64, 1, 0, 24, 0 },
    { 5, 71, 1, 0, 36, 0 },
    { 6, 75, 1, 0, 49, 0 },
    { 7, 10, 13, 0, 1, 0 },
    { 8, 4, 49, 0, 13, 0 },
    { 9, 72, 16, 0, 9, 0 },
    { 10, 64, 12, 0, 8, 0 },
    { 11, 63, 13, 0, 9, 0 },
    { 12, 11, 1, 0, 11, 0 },
    { 13, 56, 1, 0, 9, 0 },
    { 14, 56, 0, 0, 9, 0 },
    { 15, 47, 0, 0, 9, 0 },
    { 16, 53, 0, 0, 9, 0 },
    { 17, 6, 9, 0, 1, 0 },
    { 18, 4, 14, 0, 9, 0 },
    { 19, 68, 1, 0, 20, 0 },
    { 20, 71, 1, 0, 31, 0 },
    { 21, 53, 1, 0, 27, 0 },
    { 22, 15, 7, 0, 1, 0 },
    { 23, 9, 31, 0, 1, 0 },
    { 24, 9, 27, 0, 1, 0 },
    { 25, 3, 11, 0, 8, 0 },
    { 26, 4, 63, 0, 9, 0 },
    { 27, 4, 71, 0, 10, 0 },
    { 28, 5, 55, 0, 5, 0 },
    { 29, 6, 67, 0, 8, 0 },
    { 30, 12, 0, 0, -5, -12 },
    { 31, 12, 0, 0, 14, 12 },
    { 32, 12, 0, 0, -21, 16 },
    { 33, 18, 1, 0, 17, 0 },
    { 34, 18, 1, 0, 8, 0 },
    { 35, 18, 1, 0, 12, 0 },
    { 36, 18, 1, 0, 14, 0 },
    { 37, 18, 1, 0, 14, 0 },
    { 38, 18, 1, 0, 14, 0 },
    { 39, 6, 17, 0, 17, 0 },
    { 40, 13, 1, 0, 6, 0 },
};

// Reads one value as a float from whichever list the entry's kind uses. The index is not checked,
// so callers must compare the size first; y matters for points only.
float ValueAt(int entry, int index, bool y)
{
    FrameSequence& seq = gFrameSequences[entry];
    switch (GetFrameSequenceKind(entry)) {
    case FrameSequenceKind::Reals:
        return seq.reals[index];
    case FrameSequenceKind::Points:
        return y ? seq.points[index].y : seq.points[index].x;
    default:
        return seq.bytes[index];
    }
}

class FrameSequencesTest : public ::testing::Test {
protected:
    void SetUp() override { InitFrameSequences(); }
    void TearDown() override { FreeFrameSequences(); }
};

TEST_F(FrameSequencesTest, EveryEntryHasItsCountAndEnds)
{
    // A sequence added without a row stops the test here instead of going unchecked.
    ASSERT_EQ(std::size(kRows), static_cast<size_t>(kFrameSequenceCount));
    for (const SequenceRow& row : kRows) {
        SCOPED_TRACE("entry " + std::to_string(row.entry));
        // Must be an ASSERT: the reads below use row.count - 1 as an index and would run past a
        // shorter list. TearDown still runs after the early return.
        ASSERT_EQ(FrameSequenceSize(row.entry), row.count);
        EXPECT_EQ(ValueAt(row.entry, 0, false), row.firstX);
        EXPECT_EQ(ValueAt(row.entry, row.count - 1, false), row.lastX);
        if (GetFrameSequenceKind(row.entry) == FrameSequenceKind::Points) {
            EXPECT_EQ(ValueAt(row.entry, 0, true), row.firstY);
            EXPECT_EQ(ValueAt(row.entry, row.count - 1, true), row.lastY);
        }
        EXPECT_TRUE(gFrameSequences[row.entry].bytes.name.empty());
    }
}

TEST_F(FrameSequencesTest, CountEntriesAreLastIndicesOfTheirSources)
{
    // Maps a derived entry to the entries it measures, in the order of its values. Entry 25
    // measures 1, 3 and 2 with 12, 9 and 9 values, so it holds 11, 8 and 8.
    const std::map<int, std::vector<int>> sources = {
        { 25, { 1, 3, 2 } }, { 26, { 4, 5, 6, 7 } }, { 27, { 9, 10, 11, 12 } },
        { 28, { 13, 14, 15, 16, 17 } }, { 29, { 19, 20, 21, 22, 23, 24 } }, { 39, { 33, 34, 35, 36, 37, 38 } },
    };
    for (const auto& [entry, list] : sources) {
        ASSERT_EQ(FrameSequenceSize(entry), static_cast<int>(list.size()));
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(gFrameSequences[entry].reals[i], static_cast<float>(FrameSequenceSize(list[i]) - 1))
                << entry << "[" << i << "]";
    }
    // The accessors count from their own zero: GrowthEnds(0) starts with the 11 of entry 25, and
    // SunflowerHeadOffsets(2) ends with the -21 of entry 32.
    EXPECT_EQ(GrowthEnds(0)[0], 11.0f);
    EXPECT_EQ(SunflowerHeadOffsets(2)[11].x, -21.0f);
}

TEST_F(FrameSequencesTest, ThiefBagEntryMatchesEntryZero)
{
    // Equal sizes are required first, because one index walks both lists.
    ASSERT_EQ(FrameSequenceSize(0), FrameSequenceSize(40));
    for (int i = 0; i < FrameSequenceSize(0); ++i)
        EXPECT_EQ(gFrameSequences[0].bytes[i], gFrameSequences[40].bytes[i]);
}

TEST(FrameSequencesLifetime, FreeEmptiesEveryEntryAndInitRefills)
{
    // Uses no fixture, since it needs to look at the table between a free and the next init.
    InitFrameSequences();
    FreeFrameSequences();
    for (int e = 0; e < kFrameSequenceCount; ++e)
        EXPECT_EQ(FrameSequenceSize(e), 0) << e;
    InitFrameSequences();
    // The derived values must come back too: entry 2 has 9 values again, so the third growth end
    // is 8.
    EXPECT_EQ(FrameSequenceSize(25), 3);
    EXPECT_EQ(GrowthEnds(0)[2], 8.0f);
    FreeFrameSequences();
}

TEST(CodeMaps, AllCodes)
{
    // The indices are not continuous: 125 maps to 27, while the rest fill 0 to 21 and 22 is
    // skipped.
    const std::map<int, int> goods = {
        { 84, 0 }, { 85, 1 }, { 86, 2 }, { 87, 3 }, { 88, 4 }, { 89, 5 }, { 92, 6 }, { 95, 7 },
        { 98, 8 }, { 101, 9 }, { 104, 10 }, { 107, 11 }, { 110, 12 }, { 113, 13 }, { 114, 14 }, { 115, 15 },
        { 118, 16 }, { 119, 17 }, { 122, 18 }, { 126, 19 }, { 127, 20 }, { 128, 21 }, { 125, 27 },
    };
    const std::map<int, int> kinds = {
        { 5, 0 }, { 26, 1 }, { 30, 1 }, { 34, 1 }, { 46, 1 }, { 50, 1 }, { 62, 1 },
        { 38, 2 }, { 42, 2 }, { 54, 2 }, { 58, 2 }, { 66, 2 }, { 136, 3 },
    };
    // Each product is itself a goods code. Building 26 gives 98, which the first map turns into
    // index 8.
    const std::map<int, int> products = {
        { 26, 98 }, { 30, 89 }, { 34, 92 }, { 38, 115 }, { 42, 122 }, { 46, 104 },
        { 50, 95 }, { 54, 119 }, { 58, 110 }, { 62, 101 }, { 66, 107 },
    };
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int code = 0; code < 256; ++code) {
        auto c = static_cast<std::uint8_t>(code);
        auto g = goods.find(code);
        auto k = kinds.find(code);
        auto p = products.find(code);
        // A code missing from a map must give the fallback: -1 for goods, where 0 is a real index,
        // 4 for kinds and 0 for products.
        EXPECT_EQ(GoodsCodeToIndex(c), g == goods.end() ? -1 : g->second) << code;
        EXPECT_EQ(GetPersKind(c), k == kinds.end() ? 4 : k->second) << code;
        EXPECT_EQ(BuildingProduct(c), p == products.end() ? 0 : p->second) << code;
    }
}

} // namespace
