/*
 * Checks the rules of the game field that need no drawing: bounds of cells, tile placement, path
 * maps, the search for a free cell and the fading of marks. Cells hold a ground code and an object
 * code. The two path searches each build a passability map from these codes and keep it, so later
 * changes to a cell do not count until the map is marked dirty. Where a test needs to know how
 * often something happened, it counts lines in a log that it creates before the field.
 */
#include "FieldTestSupport.h"
#include "Game/GameField.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Floor (code 2) along a row.
void Floor(GameField& field, int row, int fromColumn = 0, int toColumn = 15)
{
    // Both end columns are included, so the defaults fill the whole row of 16.
    for (int c = fromColumn; c <= toColumn; ++c)
        field.SetGroundCode(c, row, 2);
}

} // namespace

TEST(GameField, CellsOutsideTheFieldReadAsZeroAndIgnoreWrites)
{
    GameField field;
    // The cells lie just past each edge and far outside. In a flat array an unchecked (0, 26)
    // could land on a valid cell such as (1, 0), which is why the whole field is scanned
    // afterwards.
    const IJ outside[] = {{-1, 0}, {16, 0}, {0, -1}, {0, 26}, {-5, 30}};
    for (const IJ& cell : outside) {
        field.SetGroundCode(cell.i, cell.j, 2);
        field.SetObjectCode(cell.i, cell.j, 17);
        EXPECT_EQ(field.GetGroundCode(cell.i, cell.j), 0);
        EXPECT_EQ(field.GetObjectCode(cell.i, cell.j), 0);
        EXPECT_EQ(field.GetWalkType(cell.i, cell.j), 0);
        EXPECT_EQ(field.GetLadderType(cell.i, cell.j), 0);
        // The answer is negated: true means no store cell, and that is also the reply for cells
        // outside the field.
        EXPECT_TRUE(field.IsNotStoreCell(cell.i, cell.j));
    }
    // Nothing spilled into the neighbouring cells of the layers.
    for (int c = 0; c < GameField::kColumns; ++c)
        for (int r = 0; r < GameField::kRows; ++r)
            ASSERT_EQ(field.GetGroundCode(c, r) + field.GetObjectCode(c, r), 0) << c << "," << r;

    // The last valid cell guards against bounds that are one too tight. Object codes 10 and 17
    // make a store cell, 14 does not.
    field.SetGroundCode(15, 25, 71);
    field.SetObjectCode(15, 25, 10);
    EXPECT_EQ(field.GetWalkType(15, 25), 2);
    EXPECT_EQ(field.GetLadderType(15, 25), 2);
    EXPECT_FALSE(field.IsNotStoreCell(15, 25));
    field.SetObjectCode(15, 25, 17);
    EXPECT_FALSE(field.IsNotStoreCell(15, 25));
    field.SetObjectCode(15, 25, 14);
    EXPECT_TRUE(field.IsNotStoreCell(15, 25));
}

TEST(GameField, TilesAreDroppedOrRepeatedOnTheBottomRow)
{
    GameField field;
    ASSERT_EQ(field.GetTileLayers().size(), 3u);
    // A layer outside 0 to 2 or a frame of 0 leaves the layers untouched; neither is an error.
    field.AddTile(3, 0, 0, 5);  // no such layer
    field.AddTile(0, 1, 1, 0);  // no frame
    field.AddTile(1, 2, 3, 7);
    field.AddTile(2, 4, 25, 9); // bottom row: again one row lower
    EXPECT_TRUE(field.GetTileLayers()[0].empty());
    ASSERT_EQ(field.GetTileLayers()[1].size(), 1u);
    EXPECT_EQ(field.GetTileLayers()[1][0].x, 128.0f);
    EXPECT_EQ(field.GetTileLayers()[1][0].y, 3 * 24.0f + 40.0f);
    // The frame is stored as given, still counted from 1.
    EXPECT_EQ(field.GetTileLayers()[1][0].frame, 7);
    // Row 25 is at 25 * 24 + 40 = 640, and its copy one cell lower at 664.
    ASSERT_EQ(field.GetTileLayers()[2].size(), 2u);
    EXPECT_EQ(field.GetTileLayers()[2][0].y, 640.0f);
    EXPECT_EQ(field.GetTileLayers()[2][1].y, 664.0f);
    EXPECT_EQ(field.GetTileLayers()[2][1].x, 256.0f);
}

TEST(GameField, WalkMapsFollowTheRulesAndTheirDirtyFlags)
{
    fieldtest::LogLines log;
    GameField field;
    Floor(field, 10);
    Floor(field, 20);
    // A rope column at column 3 joining the floors: ladder ground from row 11 to 19, except
    // row 15, which is a rope cell on plain ground.
    for (int r = 11; r <= 19; ++r) {
        field.SetObjectCode(3, r, 1);
        field.SetGroundCode(3, r, r == 15 ? 0 : 40);
    }
    // The stray cell shows that a search replaces what the vector held and does not append to it.
    std::vector<IJ> path{{9, 9}};
    // Walkers pass the rope cell on plain ground, climbers do not.
    EXPECT_TRUE(field.FindPath(path, {0, 10}, {0, 20}));
    EXPECT_EQ(path.front(), IJ(0, 10));
    EXPECT_EQ(path.back(), IJ(0, 20));
    // The start, 3 steps right to the rope, 10 down from row 10 to row 20, and 3 back left: 17
    // cells.
    EXPECT_EQ(path.size(), 1u + 3 + 10 + 3);
    EXPECT_FALSE(field.FindLadderPath(path, {0, 10}, {0, 20}));
    EXPECT_TRUE(path.empty());
    // Each search built its own map on first use and cleared the flag for it.
    EXPECT_FALSE(field.IsLadderMapDirty());
    EXPECT_FALSE(field.IsWalkMapDirty());

    // Mend the rope on the field only: the built map does not change until it is marked.
    field.SetGroundCode(3, 15, 40);
    EXPECT_FALSE(field.FindLadderPath(path, {0, 10}, {0, 20}));
    // Only now is the ladder map built again, with the mended row 15 in it.
    field.SetLadderMapDirty();
    EXPECT_TRUE(field.FindLadderPath(path, {0, 10}, {0, 20}));
    EXPECT_EQ(path.size(), 17u);

    // The walk map is built once, and only that build is logged.
    field.SetGroundCode(3, 12, 0);
    field.SetObjectCode(3, 12, 0);
    EXPECT_TRUE(field.FindPath(path, {0, 10}, {0, 20}));
    EXPECT_EQ(log.Count("ffff"), 1);

    // Cells outside the field: no path, out emptied.
    path.assign(3, IJ(1, 1));
    EXPECT_FALSE(field.FindPath(path, {-1, 10}, {0, 20}));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(field.FindLadderPath(path, {0, 10}, {16, 20}));
    EXPECT_TRUE(path.empty());
    // A blocked goal.
    EXPECT_FALSE(field.FindPath(path, {0, 10}, {0, 0}));
}

TEST(GameField, WalkMapUsesEachCellsOwnCodes)
{
    // Every (ground, object) combination of interest, each in its own cell.
    struct Case {
        std::uint16_t ground;
        std::uint16_t object;
        bool ladder;
        bool walk;
    };
    // Only ground 0 with object 1 tells the two maps apart: walkers may use it, climbers may not.
    // Ground 40 shows that a ladder code needs the rope object to be passable at all.
    const Case cases[] = {
        {2, 0, true, true}, {0, 0, false, false}, {40, 0, false, false}, {0, 1, false, true},
        {40, 1, true, true}, {69, 1, true, true}, {0, 10, true, true}, {0, 3, true, true},
        {180, 0, true, true}, {196, 0, false, false},
    };
    GameField field; // style 0: 180..184 are floors, 196..200 not
    int column = 0;
    for (const Case& c : cases) {
        field.SetGroundCode(column, 0, c.ground);
        field.SetObjectCode(column, 0, c.object);
        ++column;
    }
    std::vector<IJ> path;
    // These calls are made only to build the two maps, so their results do not matter.
    field.FindPath(path, {0, 0}, {0, 0});
    field.FindLadderPath(path, {0, 0}, {0, 0});
    column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.ground << " object " << c.object);
        EXPECT_EQ(field.GetLadderFinder().IsPassable(column, 0), c.ladder);
        EXPECT_EQ(field.GetWalkFinder().IsPassable(column, 0), c.walk);
        ++column;
    }
}

TEST(GameField, FreeCellNearSearchesRightThenLeft)
{
    struct Case {
        const char* what;
        int column;
        std::set<int> occupied;
        std::set<int> storeCells;
        bool found;
        int result;
    };
    // The search tries the cell itself, then goes outward one step at a time, right before left.
    // From 5 with store cells 3 to 7 it looks at 6, 4, 7, 3 and then takes 8. Column 15 is never
    // chosen as a neighbour: from 13 it sees 14, 12, 11, 10 and ends at 9.
    const Case cases[] = {
        {"own cell free", 7, {}, {}, true, 7},
        {"right first", 7, {7}, {}, true, 8},
        {"then left", 7, {7, 8}, {}, true, 6},
        {"14 occupied: 15 is never taken", 14, {14}, {}, true, 13},
        {"from 13 the right side stops at 14", 13, {12, 13, 14, 11, 10}, {}, true, 9},
        {"shop and storehouse skipped", 5, {}, {5, 6}, true, 4},
        {"store cells on both sides", 5, {}, {3, 4, 5, 6, 7}, true, 8},
        {"from 15 when taken", 15, {15}, {}, true, 14},
        {"left edge", 0, {0, 1, 2}, {}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameField field;
        // Odd columns get object 17 and even ones 10, so both kinds of store cell are met.
        for (int s : c.storeCells)
            field.SetObjectCode(s, 4, s % 2 ? 17 : 10);
        // This pointer is only an identity to compare. It does not point to a Pers and must never
        // be dereferenced.
        const Pers* me = reinterpret_cast<const Pers*>(&c);
        const Pers* seen = nullptr;
        field.SetOccupancyQuery([&](const Pers* asker, int column, int row) {
            seen = asker;
            EXPECT_EQ(row, 4);
            return c.occupied.count(column) > 0;
        });
        IJ cell(c.column, 4);
        EXPECT_EQ(field.FindFreeCellNear(cell, me), c.found);
        EXPECT_EQ(cell, IJ(c.result, 4));
        // Without occupied cells the outcome need not depend on the query, so the asker is checked
        // only in the other cases.
        if (!c.occupied.empty()) {
            EXPECT_EQ(seen, me);
        }
    }
}

TEST(GameField, FreeCellNearFailsWithoutChangingTheCell)
{
    GameField field;
    // With every cell taken the search runs out on both sides, and the caller's cell must keep its
    // value.
    field.SetOccupancyQuery([](const Pers*, int, int) { return true; });
    IJ cell(6, 2);
    EXPECT_FALSE(field.FindFreeCellNear(cell, nullptr));
    EXPECT_EQ(cell, IJ(6, 2));

    // No query wired: every cell is free.
    GameField open;
    IJ here(15, 0);
    EXPECT_TRUE(open.FindFreeCellNear(here, nullptr));
}

TEST(GameField, MarksFadeOverTwoSecondsAndGoOnTheNextUpdate)
{
    fieldtest::LogLines log;
    GameField field;
    field.AddWaterGround(2, 3);
    ASSERT_EQ(field.GetWaterGround().size(), 1u);
    EXPECT_EQ(field.GetWaterGround().front().x, 128.0f);
    EXPECT_EQ(field.GetWaterGround().front().y, 112.0f);
    EXPECT_EQ(field.GetWaterGround().front().strength, 1.0f);

    EXPECT_TRUE(field.Update(0.5f));
    EXPECT_FLOAT_EQ(field.GetWaterGround().front().strength, 0.75f);
    field.Update(1.0f);
    // The first mark is at 1 - 0.25 - 0.5 = 0.25 now. The new one starts at 1 and must fade on its
    // own.
    field.AddWaterGround(0, 0);
    field.Update(1.0f); // would be -0.25: held at 0
    EXPECT_EQ(field.GetWaterGround().front().strength, 0.0f);
    EXPECT_EQ(field.GetWaterGround().size(), 2u);
    EXPECT_EQ(log.Count(" i=mDrawWaterGroundList.erase(i); "), 0);

    // A mark that reached 0 survives that update and is removed by the next one, even when no time
    // passes. The younger mark stays at 0.5.
    field.Update(0.0f);
    ASSERT_EQ(field.GetWaterGround().size(), 1u);
    EXPECT_FLOAT_EQ(field.GetWaterGround().front().strength, 0.5f);
    EXPECT_EQ(log.Count(" i=mDrawWaterGroundList.erase(i); "), 1);
}

TEST(GameField, InitClearsTheRopeCells)
{
    GameField field;
    EXPECT_EQ(field.mRopeHoverCell, IJ(-1, -1));
    // Both cells get values other than the default, so the check after Init cannot pass by
    // leftover state.
    field.mRopeHoverCell = IJ(3, 4);
    field.mRopeSelectedCell = IJ(5, 6);
    field.Init();
    EXPECT_EQ(field.mRopeHoverCell, IJ(-1, -1));
    EXPECT_EQ(field.mRopeSelectedCell, IJ(-1, -1));
}
