/*
 * Checks the lookup rules for field codes and the decoding of fixed-size names. Walk class, ladder
 * type and highlight are compared over whole ranges of codes with tables written out here, so an
 * entry too many fails as surely as a missing one. Walk class and ladder type then come together,
 * with the object on the cell, in the rule for whether a cell can be passed. The name tests cover
 * where decoding stops: at a zero, at sixty bytes or at the end of the input.
 */
#include "Game/FieldCodes.h"
#include "Game/FixedName.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Codes that walk whatever the style.
int CommonWalkClass(int code)
{
    if (code >= 2 && code <= 6)
        return 1;
    // Code 68 is left out between two runs and has class 0.
    if ((code >= 34 && code <= 38) || (code >= 65 && code <= 67) || (code >= 69 && code <= 72)
        || (code >= 145 && code <= 147))
        return 2;
    if (code == 97 || code == 98)
        return 3;
    return 0;
}

} // namespace

TEST(FieldCodes, WalkClassForEveryCodeAndStyle)
{
    struct StyleFloor {
        std::uint8_t style;
        int first;
    };
    // Each style adds five floor codes from its first one: style 0 has 180 to 184. Styles 1 and 3
    // share the same five.
    const StyleFloor floors[] = {{0, 180}, {1, 196}, {2, 212}, {3, 196}};
    for (const StyleFloor& s : floors) {
        for (int code = 0; code <= 255; ++code) {
            const int expected = (code >= s.first && code <= s.first + 4) ? 1 : CommonWalkClass(code);
            EXPECT_EQ(FieldCodes::WalkClass(static_cast<std::uint16_t>(code), s.style), expected)
                << "style " << int(s.style) << " code " << code;
        }
    }
    // Codes beyond a byte and a style out of range: only the common table.
    EXPECT_EQ(FieldCodes::WalkClass(1000, 0), 0);
    // 196 is floor in styles 1 and 3, but style 4 has no floor range, so it falls to class 0. Code
    // 3 keeps class 1 because the common table ignores the style.
    EXPECT_EQ(FieldCodes::WalkClass(196, 4), 0);
    EXPECT_EQ(FieldCodes::WalkClass(3, 4), 1);
}

TEST(FieldCodes, LadderTypesAndHighlights)
{
    // The position in the list is the ladder type; entry 0 is empty because 0 means no ladder.
    const std::vector<std::vector<int>> byType = {
        {},
        {40, 56, 72, 88, 104, 120},
        {71, 87, 103, 119, 147},
        {70, 86, 102, 118, 146},
        {69, 85, 101, 145, 161},
    };
    for (int code = 0; code <= 300; ++code) {
        int expected = 0;
        for (int type = 1; type <= 4; ++type)
            for (int c : byType[type])
                if (c == code)
                    expected = type;
        EXPECT_EQ(FieldCodes::LadderType(static_cast<std::uint16_t>(code)), expected) << code;
    }

    // There is no single offset to compute these from: 69 to 133 adds 64, 145 to 193 adds 48 and
    // 146 to 166 adds 20.
    const std::pair<int, int> lit[] = {{69, 133}, {70, 134}, {71, 135}, {72, 136}, {85, 149}, {86, 150},
        {87, 151}, {88, 152}, {145, 193}, {146, 166}, {147, 167}, {161, 209}};
    std::set<int> substituted;
    for (auto [from, to] : lit) {
        EXPECT_EQ(FieldCodes::HighlightCode(static_cast<std::uint16_t>(from)), to) << from;
        substituted.insert(from);
    }
    // Codes without a highlight must come back unchanged, also above 255.
    for (int code = 0; code <= 300; ++code) {
        if (!substituted.count(code)) {
            EXPECT_EQ(FieldCodes::HighlightCode(static_cast<std::uint16_t>(code)), code) << code;
        }
    }
}

TEST(FieldCodes, WalkMapRules)
{
    struct Case {
        int walkClass;
        std::uint16_t object;
        int ladderType;
        bool ladderMap;
        bool walkMap;
    };
    // A walk class above 0 passes on both maps. With class 0 the object decides: 0 blocks, 1
    // passes for walkers but needs a ladder type for the ladder map, and the others tried pass on
    // both.
    const Case cases[] = {
        {1, 0, 0, true, true},   // floor passes with nothing on it
        {2, 0, 3, true, true},
        {3, 17, 0, true, true},
        {0, 0, 0, false, false}, // bare ground blocks
        {0, 0, 2, false, false}, // ladder ground without a rope cell still blocks
        {0, 1, 0, false, true},  // rope cell not on ladder ground: walkers only
        {0, 1, 1, true, true},
        {0, 1, 4, true, true},
        {0, 10, 0, true, true},  // any other object passes
        {0, 17, 0, true, true},
        {0, 5, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "class " << c.walkClass << " object " << c.object << " ladder " << c.ladderType);
        // The last argument chooses the map: true for ladders, false for walking.
        EXPECT_EQ(FieldCodes::CellPassable(c.walkClass, c.object, c.ladderType, true), c.ladderMap);
        EXPECT_EQ(FieldCodes::CellPassable(c.walkClass, c.object, c.ladderType, false), c.walkMap);
    }
}

TEST(FixedName, DecodesUpToTheFirstZeroWithinSixtyBytes)
{
    std::uint8_t field[kFixedNameBytes] = {};
    const char name[] = "windmill";
    std::copy(name, name + 8, field);
    field[20] = 'x'; // after the terminator: ignored
    EXPECT_EQ(DecodeFixedName(field), "windmill");

    std::fill(std::begin(field), std::end(field), std::uint8_t('a'));
    // A name may fill all sixty bytes with no zero at the end, so decoding must stop by count.
    EXPECT_EQ(DecodeFixedName(field), std::string(60, 'a'));

    // A longer buffer without a zero is still cut at the field's end.
    std::vector<std::uint8_t> longer(100, 'b');
    EXPECT_EQ(DecodeFixedName(longer), std::string(60, 'b'));
    // Fewer bytes than the field: never past them.
    EXPECT_EQ(DecodeFixedName(std::span<const std::uint8_t>(longer.data(), 5)), "bbbbb");
    field[0] = 0;
    EXPECT_EQ(DecodeFixedName(field), "");
    EXPECT_EQ(DecodeFixedName({}), "");
}
