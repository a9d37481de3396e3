/*
 * Drives a storehouse grid through filling, emptying, stealing, counting, saving and drawing,
 * mostly by writing its cells directly and reading them back. A cell's state is its goods code,
 * its progress and its direction: 1 while filling, 0 at rest, -1 while emptying, with goods 0
 * meaning free. Adding or picking sets the direction, Update moves the progress, and the cell
 * settles only once a step goes past a bound. The plain tests need just the grid, while the log
 * and drawing tests run inside a fixture whose harness captures log lines and quads.
 */
#include "Entity/StoreCellManager.h"

#include "Game/SaveFile.h"
#include "Render/AnimatedSprite.h"
#include "Util/Random.h"

#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using Ravelin::Rect;
using Ravelin::Vector2;

namespace {

// The storehouse's grid: 3 x 4 cells, 0.5 s to fill, doors swinging to 0.25.
struct Grid : StoreCellManager {
    Grid() : StoreCellManager(3, 4, 0.5f, 0.25f) {}
};

// Only cells 0..count-1 open, as a storehouse at its first level.
void OpenFirst(StoreCellManager& grid, unsigned count)
{
    for (unsigned n = 0; n < grid.mCells.size(); ++n)
        grid.mCells[n].mEnabled = n < count ? 1 : 0;
}

TEST(StoreCellLife, AFillEndsOnTheFirstStepPastTheFillTime)
{
    Grid grid;
    ASSERT_TRUE(grid.AddItemAnimated(GOODS_CARROT));
    const float step = 1.0f / 60;
    float done = 0;
    int steps = 0;
    // The cap of 100 steps turns a fill that does not end into a failure instead of a hang; 0.5 s
    // at 1/60 s needs about 30 steps.
    while (grid.mCells[0].mDirection != 0 && steps < 100) {
        grid.Update(step);
        done += step;
        ++steps;
        if (grid.mCells[0].mDirection != 0) {
            EXPECT_LE(grid.mCells[0].mProgress, 0.5f) << "step " << steps;
        }
    }
    EXPECT_GT(done, 0.5f);
    // Taking one step off gives the time before the last Update, which must not yet have been past
    // 0.5. The small margin covers float rounding, since subtracting the step need not restore the
    // earlier sum exactly.
    EXPECT_LE(done - step, 0.5f + 1e-6f);
    // The last step overshoots, so an exact 0.5 here shows that the progress is set back to the
    // bound.
    EXPECT_EQ(grid.mCells[0].mProgress, 0.5f);
    EXPECT_EQ(grid.mCells[0].mGoods, GOODS_CARROT);
}

TEST(StoreCellLife, APickEmptiesInTheTimeTheCellHasFilled)
{
    Grid grid;
    // Picked while filling at 0.2: it turns round there.
    grid.AddItemAnimated(GOODS_TOMATO);
    grid.Update(0.2f);
    ASSERT_TRUE(grid.PickItemAnimatedById(GOODS_TOMATO));
    EXPECT_FLOAT_EQ(grid.mCells[0].mProgress, 0.2f);
    // Emptying starts from 0.2, so 0.19 leaves 0.01 and the goods are still there; the next 0.02
    // goes below 0 and frees the cell after 0.21 s, not after the whole 0.5 s.
    grid.Update(0.19f);
    EXPECT_EQ(grid.mCells[0].mGoods, GOODS_TOMATO);
    grid.Update(0.02f);
    EXPECT_TRUE(grid.mCells[0].Free());

    // Picked at rest: the whole fill time.
    grid.AddItem(GOODS_TOMATO);
    grid.mCells[0].mBuyer = 7;
    ASSERT_TRUE(grid.PickItemAnimatedById(GOODS_TOMATO));
    EXPECT_EQ(grid.mCells[0].mProgress, 0.5f);
    EXPECT_EQ(grid.mCells[0].mBuyer, 7) << "the reservation stays until the goods are gone";
    grid.Update(0.49f);
    EXPECT_EQ(grid.mCells[0].mGoods, GOODS_TOMATO);
    grid.Update(0.02f);
    EXPECT_TRUE(grid.mCells[0].Free());
    EXPECT_EQ(grid.mCells[0].mBuyer, 0);
    EXPECT_EQ(grid.mCells[0].mProgress, 0.0f);
    EXPECT_EQ(grid.mCells[0].mDirection, 0.0f);
}

TEST(StoreCellLife, ACellExactlyOnABoundKeepsAnimating)
{
    Grid grid;
    grid.AddItemAnimated(GOODS_WHEAT);
    // 0.5 is exact in binary, so the progress lands precisely on the bound. Reaching it is not
    // enough to finish: the direction stays 1 until the next step passes it, and the same holds at
    // 0 on the way out.
    grid.Update(0.5f);
    EXPECT_EQ(grid.mCells[0].mProgress, 0.5f);
    EXPECT_EQ(grid.mCells[0].mDirection, 1.0f);
    grid.Update(0.01f);
    EXPECT_EQ(grid.mCells[0].mDirection, 0.0f);

    grid.PickItemAnimatedById(GOODS_WHEAT);
    grid.Update(0.5f);
    EXPECT_EQ(grid.mCells[0].mProgress, 0.0f);
    EXPECT_EQ(grid.mCells[0].mDirection, -1.0f);
    EXPECT_EQ(grid.mCells[0].mGoods, GOODS_WHEAT);
    grid.Update(0.01f);
    EXPECT_TRUE(grid.mCells[0].Free());
}

TEST(StoreCellLife, EveryWayOfEmptyingClearsTheBuyer)
{
    Grid grid;
    Vector2 where;
    grid.AddItem(GOODS_CARROT);
    grid.mCells[0].mBuyer = 3;
    EXPECT_TRUE(grid.RemoveItem(GOODS_CARROT));
    EXPECT_EQ(grid.mCells[0].mBuyer, 0);

    grid.AddItem(GOODS_CARROT);
    grid.mCells[0].mBuyer = 3;
    EXPECT_TRUE(grid.StealItem(where));
    EXPECT_EQ(grid.mCells[0].mBuyer, 0);

    grid.AddItem(GOODS_CARROT);
    grid.mCells[0].mBuyer = 3;
    EXPECT_TRUE(grid.PickItemAnimatedByNum(0));
    // A pick only starts the emptying, so the buyer is cleared here, by the step that passes 0,
    // and not by the pick itself as with RemoveItem and StealItem.
    grid.Update(1);
    EXPECT_EQ(grid.mCells[0].mBuyer, 0);
}

TEST(StoreCellQueries, FreeDisabledCellsDoNotCount)
{
    Grid grid;
    OpenFirst(grid, 3);
    EXPECT_FALSE(grid.IsFull());
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(grid.AddItemAnimated(GOODS_CARROT));
    // Fullness asks only whether an open cell is free. Cells 3 to 11 are free but locked, so they
    // neither make room nor receive goods.
    EXPECT_TRUE(grid.IsFull()) << "nine free cells, all locked";
    EXPECT_FALSE(grid.AddItem(GOODS_TOMATO));
    EXPECT_FALSE(grid.AddItemAnimated(GOODS_TOMATO));
    for (unsigned n = 3; n < 12; ++n)
        EXPECT_TRUE(grid.mCells[n].Free());
    // Goods 0 is never put anywhere.
    Grid open;
    EXPECT_FALSE(open.AddItem(0));
    EXPECT_FALSE(open.AddItemAnimated(0));
    // Goods 0 marks a free cell, so a plain search for it would match cell 0; the call must refuse
    // the code instead of reporting a removal.
    EXPECT_FALSE(open.RemoveItem(0));
    EXPECT_TRUE(open.mCells[0].Free());
}

TEST(StoreCellQueries, GoodsBeingEmptiedNoLongerCount)
{
    Grid grid;
    grid.AddItem(GOODS_POTATOES);
    EXPECT_FALSE(grid.IsEmpty());
    // The goods stay in the cell until the emptying ends, but the direction of -1 already hides
    // them from the queries and from RemoveItem. The cell is not free either, so the next goods go
    // to cell 1.
    grid.PickItemAnimatedById(GOODS_POTATOES);
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_FALSE(grid.HasItem(GOODS_POTATOES));
    EXPECT_TRUE(grid.CountItems().empty());
    EXPECT_FALSE(grid.RemoveItem(GOODS_POTATOES));
    EXPECT_FALSE(grid.IsFull()) << "the emptying cell is not free, the others are";
    EXPECT_TRUE(grid.AddItem(GOODS_POTATOES));
    EXPECT_EQ(grid.mCells[1].mGoods, GOODS_POTATOES) << "the cell being emptied is passed over";
}

TEST(StoreCellQueries, GoodsInALockedCellAreCountedButNeverMakeTheGridNonEmpty)
{
    Grid grid;
    OpenFirst(grid, 3);
    grid.mCells[5].mGoods = GOODS_SUNFLOWER; // only a save record can do this
    grid.mCells[5].mProgress = 0.5f;
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_TRUE(grid.HasItem(GOODS_SUNFLOWER));
    EXPECT_EQ(grid.CountItems(), (std::map<GoodsType, std::int32_t> { { GOODS_SUNFLOWER, 1 } }));

    Vector2 where(-1, -1);
    // With no goods in an open cell the theft fails before a cell is drawn. Once cell 0 holds
    // carrots it goes ahead, and the draw then includes the locked cell 5 as well.
    EXPECT_FALSE(grid.StealItem(where)) << "nothing in an open cell";
    EXPECT_EQ(grid.mCells[5].mGoods, GOODS_SUNFLOWER);

    grid.AddItem(GOODS_CARROT);
    grid.mCells[5].mX = 55;
    grid.mCells[5].mY = 66;
    Ravelin::SRand(1);
    std::set<unsigned> robbed;
    // Each round robs a fresh copy, so both candidates are present every time. If cell 5 was not
    // emptied, cell 0 must have been, as no other cell holds goods. The loop stops once both have
    // been hit, and the limit of 40 keeps a one-sided draw from running on.
    for (int k = 0; k < 40 && robbed.size() < 2; ++k) {
        Grid copy;
        copy.mCells = grid.mCells;
        Vector2 out;
        ASSERT_TRUE(copy.StealItem(out));
        robbed.insert(copy.mCells[5].mGoods == 0 ? 5u : 0u);
    }
    EXPECT_EQ(robbed, (std::set<unsigned> { 0, 5 })) << "the locked cell is a candidate too";

    EXPECT_TRUE(grid.RemoveItem(GOODS_SUNFLOWER));
    EXPECT_TRUE(grid.mCells[5].Free());
}

TEST(StoreCellQueries, CountsByCodeInCodeOrder)
{
    Grid grid;
    // Wheat goes in first on purpose: the result is ordered by goods code, not by cell, so the
    // carrots still lead.
    grid.AddItem(GOODS_WHEAT);
    grid.AddItemAnimated(GOODS_CARROT);
    grid.AddItem(GOODS_WHEAT);
    const std::map<GoodsType, std::int32_t> expected { { GOODS_CARROT, 1 }, { GOODS_WHEAT, 2 } };
    EXPECT_EQ(grid.CountItems(), expected);
    EXPECT_TRUE(grid.HasItem(GOODS_CARROT)) << "a filling cell already holds its goods";
}

// A recount into a kept map: goods gone leave, goods come arrive with entries from the spares
// (the gone goods' entries among them), and the result is a fresh count's.
TEST(StoreCellQueries, ARecountIntoAKeptMapPassesEntriesThroughTheSpares)
{
    using Counts = StoreCellManager::GoodsCounts;
    struct Case {
        const char* name;
        std::size_t room, spares; // the spares' capacity and how many it holds first
        std::size_t sparesAfter;
    };
    const Case cases[] = {
        { "no room: the gone entry is freed, the new one made", 0, 0, 0 },
        { "the gone entry is the new goods' entry", 1, 0, 0 },
        { "two spares: one taken, the gone one put back", 2, 1, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid;
        Counts counts { { GOODS_CARROT, 2 }, { GOODS_WHEAT, 1 } };
        std::vector<Counts::node_type> spares;
        // The capacity limits what the recount may keep. With room 0 the carrots' entry is freed;
        // with room 1 it is put in and taken out again for the tomatoes, leaving 0; with room 2
        // and one spare it goes in last, comes out first and leaves 1.
        spares.reserve(c.room);
        for (std::size_t n = 0; n < c.spares; ++n) {
            // A node handle can only be had by extracting it from a map, so a throwaway map
            // supplies each spare.
            Counts made { { GoodsType(n), 0 } };
            spares.push_back(made.extract(made.begin()));
        }
        grid.AddItem(GOODS_WHEAT);
        grid.AddItem(GOODS_TOMATO);
        grid.AddItem(GOODS_TOMATO);
        // Moving a node between map and handle keeps its element at the same address, so this
        // pointer, taken before the recount, later proves that the entry was reused. With no room
        // the entry is freed, and the pointer is then not compared.
        const auto* carrot = &*counts.find(GOODS_CARROT);
        grid.CountItems(counts, &spares);
        EXPECT_EQ(counts, (Counts { { GOODS_TOMATO, 2 }, { GOODS_WHEAT, 1 } }));
        EXPECT_EQ(counts, grid.CountItems());
        EXPECT_EQ(spares.size(), c.sparesAfter);
        if (c.room > 0) {
            EXPECT_EQ(&*counts.find(GOODS_TOMATO), carrot) << "the carrots' entry holds the tomatoes";
        }
    }
}

TEST(StoreCellQueries, AGridWithoutCellsIsEmptyAndFull)
{
    StoreCellManager none(3, 4, 0.5f, 0.25f);
    none.mCells.clear();
    Vector2 where(4, 5);
    // With no cells, no goods are found and no free place is found, so both answers are true. The
    // failed theft must also leave the caller's position as it was.
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.IsFull());
    EXPECT_FALSE(none.HasItem(GOODS_CARROT));
    EXPECT_TRUE(none.CountItems().empty());
    EXPECT_FALSE(none.AddItem(GOODS_CARROT));
    EXPECT_FALSE(none.StealItem(where));
    EXPECT_EQ(where, Vector2(4, 5));
    EXPECT_FALSE(none.PickItemAnimatedByNum(0));
}

// Holds the harness whose captured log lines the pick tests read. The alias below gives those
// tests their suite name, since TEST_F uses the fixture's name for it.
struct LogFixture : ::testing::Test {
    LogFixture() : h("store") {}
    testsupport::DrawHarness h;
};

using StoreCellPicks = LogFixture;

TEST_F(StoreCellPicks, PicksAndTheirLines)
{
    Grid grid;
    EXPECT_FALSE(grid.PickItemAnimatedById(0));
    EXPECT_TRUE(h.Logged("PickItemAnimatedById() нельзя забрать пустоту"));
    EXPECT_FALSE(grid.PickItemAnimatedById(GOODS_CARROT)) << "none held";

    h.logLines.lines.clear();
    // 12 is the first index past the twelve cells, so this checks the edge of the bound and 40 a
    // value well beyond it.
    EXPECT_FALSE(grid.PickItemAnimatedByNum(12));
    EXPECT_TRUE(h.Logged("PickItemAnimatedByNum() Выход за предела массива 12>=12 "));
    EXPECT_FALSE(grid.PickItemAnimatedByNum(40));
    EXPECT_TRUE(h.Logged("PickItemAnimatedByNum() Выход за предела массива 40>=12 "));

    h.logLines.lines.clear();
    // Cell 11 is in range but free, so the call passes the bounds check and is refused for having
    // nothing to take.
    EXPECT_FALSE(grid.PickItemAnimatedByNum(11));
    EXPECT_TRUE(h.Logged("PickItemAnimatedById() нельзя забрать пустоту"));

    grid.AddItem(GOODS_CARROT);
    grid.AddItem(GOODS_TOMATO);
    h.logLines.lines.clear();
    EXPECT_TRUE(grid.PickItemAnimatedById(GOODS_TOMATO));
    EXPECT_TRUE(h.Logged("PickItemAnimatedById() объект будет забран после окончания анимации, 1"));
    EXPECT_TRUE(grid.PickItemAnimatedByNum(0));
    EXPECT_TRUE(h.Logged("PickItemAnimatedByNum() объект будет забран после окончания анимации, 0"));

    // Cleared after the successful picks, so that an empty log proves the repeated pick is refused
    // without a line.
    h.logLines.lines.clear();
    EXPECT_FALSE(grid.PickItemAnimatedByNum(0)) << "already on its way out";
    EXPECT_TRUE(h.logLines.lines.empty());
    EXPECT_FALSE(grid.PickItemAnimatedById(GOODS_TOMATO));
}

TEST_F(StoreCellPicks, ByNumIsBoundedByTheCellsHeld)
{
    Grid grid;
    // The bound must come from the cells held, not from columns times rows: index 2 would pass a
    // check against 12 and read past the end.
    grid.mCells.resize(2); // a record may hold fewer cells than the grid has places
    EXPECT_FALSE(grid.PickItemAnimatedByNum(2));
    EXPECT_TRUE(h.Logged("PickItemAnimatedByNum() Выход за предела массива 2>=2 "));
}

TEST_F(StoreCellPicks, RemoveItemLogsEveryCellUpToTheMatch)
{
    Grid grid;
    grid.AddItem(GOODS_CARROT);
    grid.AddItemAnimated(GOODS_TOMATO);
    grid.AddItem(GOODS_WHEAT);
    grid.PickItemAnimatedById(GOODS_CARROT);
    // The pick has logged a line of its own, which would upset the count below. After this the
    // search writes one line per cell visited, with direction and goods: carrots emptying (-1,
    // 84), tomatoes filling (1, 85), wheat at rest (0, 88), where it stops.
    h.logLines.lines.clear();
    EXPECT_TRUE(grid.RemoveItem(GOODS_WHEAT));
    const std::vector<std::string> lines = h.logLines.lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("step=-1 id=84"), std::string::npos);
    EXPECT_NE(lines[1].find("step=1 id=85"), std::string::npos);
    EXPECT_NE(lines[2].find("step=0 id=88"), std::string::npos);
    EXPECT_TRUE(grid.mCells[2].Free());
}

TEST(StoreCellSteal, OneCandidateIsAlwaysTakenAndItsPlaceWritten)
{
    Grid grid;
    grid.mCells[4].mX = 120;
    grid.mCells[4].mY = 80;
    grid.mCells[0].mGoods = 0;
    for (int seed = 1; seed < 20; ++seed) {
        Ravelin::SRand(seed);
        // The theft empties the cell, so it is filled again for each seed. With a single candidate
        // the seed must make no difference.
        grid.mCells[4].mGoods = GOODS_WHEAT;
        Vector2 where;
        ASSERT_TRUE(grid.StealItem(where));
        EXPECT_EQ(where, Vector2(120, 80));
        EXPECT_TRUE(grid.mCells[4].Free());
    }
}

TEST(StoreCellSteal, ThreeCandidatesAreRobbedEquallyOften)
{
    Ravelin::SRand(12345);
    int robbed[3] = {};
    const int rounds = 3000;
    for (int k = 0; k < rounds; ++k) {
        Grid grid;
        grid.AddItem(GOODS_CARROT);
        grid.AddItem(GOODS_TOMATO);
        grid.AddItem(GOODS_WHEAT);
        Vector2 where;
        ASSERT_TRUE(grid.StealItem(where));
        for (int n = 0; n < 3; ++n)
            if (grid.mCells[n].mGoods == 0)
                ++robbed[n];
    }
    for (int n = 0; n < 3; ++n)
        EXPECT_NEAR(robbed[n], rounds / 3, rounds / 15) << "cell " << n;
}

// The record of two cells, byte by byte.
std::vector<std::uint8_t> TwoCellRecord()
{
    // The numbers are little-endian, so buyer 0x0102 is stored as 02 01. The header takes 12 bytes
    // for columns, rows and cell count, and each cell 1 + 2 + 4 + 1 + 4 + 4 + 4 = 20, which makes
    // 52 in all.
    return {
        3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
        // goods 84, buyer 0x0102, progress 0.5, enabled 1, x 10, y -2.5, direction 0
        84, 0x02, 0x01, 0x00, 0x00, 0x00, 0x3f, 1, 0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0x20, 0xc0,
        0x00, 0x00, 0x00, 0x00,
        // goods 0, buyer 0, progress 0.25, enabled 0, x 0, y 0, direction -1
        0, 0, 0, 0x00, 0x00, 0x80, 0x3e, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0xbf,
    };
}

TEST(StoreCellRecord, GoldenBytesOfTwoCells)
{
    Grid grid;
    grid.mCells.resize(2);
    // The initialiser follows the struct's member order: goods, x, y, progress, direction,
    // enabled, buyer. The record has its own order, with the buyer second and the direction last,
    // so reordering the members must not change the saved bytes.
    grid.mCells[0] = StoreCell { 84, 10, -2.5f, 0.5f, 0, 1, 0x0102 };
    grid.mCells[1] = StoreCell { 0, 0, 0, 0.25f, -1, 0, 0 };
    SaveWriter out;
    grid.Save(out);
    EXPECT_EQ(out.Data(), TwoCellRecord());
    EXPECT_EQ(out.Data().size(), 12 + 2 * StoreCellManager::kCellRecordSize);
}

TEST(StoreCellRecord, RoundTripOfAFullGrid)
{
    Grid grid;
    OpenFirst(grid, 6);
    for (unsigned n = 0; n < 12; ++n) {
        grid.mCells[n].mX = 10.5f * n;
        grid.mCells[n].mY = 3.0f * n;
    }
    grid.AddItem(GOODS_CARROT);
    grid.AddItemAnimated(GOODS_TOMATO);
    // The update comes before the wheat is added, so the saved cells cover three states: carrots
    // at rest, tomatoes filling at 0.125 and wheat emptying from 0.5. Locked cells and distinct
    // positions make a swapped or skipped field show up.
    grid.Update(0.125f);
    grid.AddItem(GOODS_WHEAT);
    grid.PickItemAnimatedById(GOODS_WHEAT);
    grid.mCells[0].mBuyer = 9;
    SaveWriter out;
    grid.Save(out);
    ASSERT_EQ(out.Data().size(), 12 + 12 * StoreCellManager::kCellRecordSize);

    Grid back;
    SaveReader in(out.Data());
    back.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(back.mCells.size(), 12u);
    for (unsigned n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        const StoreCell& a = grid.mCells[n];
        const StoreCell& b = back.mCells[n];
        EXPECT_EQ(b.mGoods, a.mGoods);
        EXPECT_EQ(b.mX, a.mX);
        EXPECT_EQ(b.mY, a.mY);
        EXPECT_EQ(b.mProgress, a.mProgress);
        EXPECT_EQ(b.mDirection, a.mDirection);
        EXPECT_EQ(b.mEnabled, a.mEnabled);
        EXPECT_EQ(b.mBuyer, a.mBuyer);
    }
}

TEST(StoreCellRecord, NoCellsLeavesAGridWithoutCells)
{
    // A count of zero or below is a valid record and drops the twelve cells the grid had, unlike
    // the wrong counts 11 and 13 in the next test, which are refused.
    for (std::int32_t n : { 0, -5 }) {
        SaveWriter out;
        out.WriteI32(3);
        out.WriteI32(4);
        out.WriteI32(n);
        Grid grid;
        SaveReader in(out.Data());
        grid.Load(in);
        EXPECT_FALSE(in.Failed()) << n;
        EXPECT_TRUE(grid.mCells.empty());
        EXPECT_TRUE(grid.IsEmpty());
        EXPECT_TRUE(grid.IsFull());
    }
}

TEST(StoreCellRecord, DamagedRecordsFailTheReaderAndKeepTheCells)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::int32_t columns, rows, n;
        float progress, x, direction;
    };
    const Case cases[] = {
        { "other columns", 4, 3, 12, 0, 0, 0 },
        { "other rows", 3, 5, 12, 0, 0, 0 },
        { "a cell count other than the grid's", 3, 4, 11, 0, 0, 0 },
        { "more cells than the grid", 3, 4, 13, 0, 0, 0 },
        { "progress not a number", 3, 4, 12, nan, 0, 0 },
        { "a position not finite", 3, 4, 12, 0, inf, 0 },
        { "direction 0.5", 3, 4, 12, 0, 0, 0.5f },
        { "direction 2", 3, 4, 12, 0, 0, 2 },
        { "direction not a number", 3, 4, 12, 0, 0, nan },
        { "progress below 0", 3, 4, 12, -0.1f, 0, 0 },
        { "progress past the fill time", 3, 4, 12, 0.6f, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveWriter out;
        out.WriteI32(c.columns);
        out.WriteI32(c.rows);
        out.WriteI32(c.n);
        // Thirteen cells are written whatever the header says, so the case with 13 fails on its
        // count and not for lack of bytes. The bad value sits in cell 11, the last one the grid
        // reads, after eleven good cells that must not have been taken over.
        for (std::int32_t k = 0; k < 13; ++k) {
            const bool last = k == 11;
            out.WriteU8(GOODS_CARROT);
            out.WriteU16(0);
            out.WriteF32(last ? c.progress : 0.5f);
            out.WriteU8(1);
            out.WriteF32(last ? c.x : 1);
            out.WriteF32(1);
            out.WriteF32(last ? c.direction : 0);
        }
        Grid grid;
        grid.AddItem(GOODS_WHEAT);
        SaveReader in(out.Data());
        grid.Load(in);
        EXPECT_TRUE(in.Failed());
        ASSERT_EQ(grid.mCells.size(), 12u);
        // The record holds carrots throughout, so wheat in cell 0 and a free cell 1 show that
        // nothing from it reached the grid.
        EXPECT_EQ(grid.mCells[0].mGoods, GOODS_WHEAT);
        EXPECT_EQ(grid.mCells[1].mGoods, 0);
    }
}

TEST(StoreCellRecord, ACutRecordFailsTheReader)
{
    Grid full;
    full.AddItem(GOODS_CARROT);
    SaveWriter out;
    full.Save(out);
    // The cuts fall before the header, one byte short of its end, right after it with no cell
    // following, and one byte before the end of the last cell.
    for (std::size_t size : { std::size_t(0), std::size_t(11), std::size_t(12), out.Data().size() - 1 }) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> cut(out.Data().begin(), out.Data().begin() + static_cast<long>(size));
        Grid grid;
        SaveReader in(cut);
        grid.Load(in);
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(grid.mCells.size(), 12u);
        EXPECT_TRUE(grid.mCells[0].Free());
    }
}

// Drawing, against a door 34 x 33 and icons of 48 x 32 in a 4 x 7 sheet (28 frames).
class StoreCellDrawing : public ::testing::Test {
protected:
    StoreCellDrawing() : h("store")
    {
        h.WriteImage("door.tga", 34, 33);
        h.WriteImage("icons.tga", 192, 224);
        h.Write("storehouse.lua", "BackDoor = { Image = \"door.tga\" }\n");
        h.Write("shop.lua", "ShopObj = { Image = \"icons.tga\", Animation = { FramesCols = 4, FramesRows = 7, "
                            "NumFrames = 28 } }\n");
        grid.LoadSprites();
        // A second sprite from the same table, drawn with explicit arguments, supplies the
        // expected quads. Being separate, it is not touched by what DrawDoors does to the grid's
        // own door.
        reference = h.sprites->CreateSpriteFromFile("storehouse.lua", "BackDoor");
    }
    // The quads of one call to `draw`.
    template <class F>
    std::vector<std::vector<platform::Vertex>> Drawn(F draw)
    {
        h.device.ClearRecord();
        h.Begin();
        draw();
        h.End();
        return h.Quads();
    }
    static void ExpectSameQuads(const std::vector<std::vector<platform::Vertex>>& a,
        const std::vector<std::vector<platform::Vertex>>& b)
    {
        // A different number of quads must end the comparison here, as the loop indexes both lists
        // by the size of the first.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t q = 0; q < a.size(); ++q)
            for (std::size_t v = 0; v < 4; ++v) {
                EXPECT_NEAR(a[q][v].x, b[q][v].x, 1e-3f) << "quad " << q << " vertex " << v;
                EXPECT_NEAR(a[q][v].y, b[q][v].y, 1e-3f) << "quad " << q << " vertex " << v;
            }
    }
    static Rect Bounds(const std::vector<platform::Vertex>& quad)
    {
        // Starts inside out, so that the first vertex sets all four sides.
        Rect r(1e9f, 1e9f, -1e9f, -1e9f);
        for (const platform::Vertex& v : quad) {
            r.left = std::min(r.left, v.x);
            r.top = std::min(r.top, v.y);
            r.right = std::max(r.right, v.x);
            r.bottom = std::max(r.bottom, v.y);
        }
        return r;
    }

    testsupport::DrawHarness h;
    Grid grid;
    Ravelin::Sprite* reference = nullptr;
};

TEST_F(StoreCellDrawing, DoorsAtRestAndSwinging)
{
    OpenFirst(grid, 1);
    grid.mCells[0].mX = 100;
    grid.mCells[0].mY = 200;
    // The odd blend is set on purpose: a door at rest must put alpha blending back, while a
    // swinging one must leave the blend alone.
    grid.mDoor->mRenderData.mBlend = Ravelin::BLEND_ADD;
    ExpectSameQuads(Drawn([&] { grid.DrawDoors(StoreDoorFilter::All); }),
        Drawn([&] { reference->DrawEx(100, 200, 1, 1, 0, 0, 20); }));
    EXPECT_EQ(grid.mDoor->mRenderData.mBlend, Ravelin::BLEND_ALPHA);

    struct Case {
        float progress, h;
    };
    // The swing follows the progress up to 0.25 and then returns, so 0.375 gives 0.5 - 0.375 =
    // 0.125, the same as on the way out. At the peak of 0.25 the door is drawn at y 195 with a
    // vertical scale of 0.75.
    for (const Case c : { Case { 0.125f, 0.125f }, Case { 0.25f, 0.25f }, Case { 0.375f, 0.125f } }) {
        SCOPED_TRACE(c.progress);
        grid.mCells[0].mGoods = GOODS_CARROT;
        grid.mCells[0].mProgress = c.progress;
        grid.mCells[0].mDirection = 1;
        grid.mDoor->mRenderData.mBlend = Ravelin::BLEND_ADD;
        ExpectSameQuads(Drawn([&] { grid.DrawDoors(StoreDoorFilter::All); }),
            Drawn([&] { reference->DrawEx(100, 200 - 20 * c.h, 1, 1 - c.h, 0.2f * c.h, 0, 20); }));
        EXPECT_EQ(grid.mDoor->mRenderData.mBlend, Ravelin::BLEND_ADD) << "a swinging door keeps its blend";
    }
    // The cell still has progress 0.375 and direction 1, yet without a fill time the door must be
    // drawn at rest.
    grid.mFillTime = 0;
    ExpectSameQuads(Drawn([&] { grid.DrawDoors(StoreDoorFilter::All); }),
        Drawn([&] { reference->DrawEx(100, 200, 1, 1, 0, 0, 20); }));
}

TEST_F(StoreCellDrawing, DoorFiltersSplitTheColumns)
{
    StoreCellManager shop(4, 3, 0.5f, 0.25f);
    shop.LoadSprites();
    for (unsigned n = 0; n < 12; ++n)
        shop.mCells[n].mX = float(n * 100);
    shop.mCells[5].mEnabled = 0;
    auto columnsDrawn = [&](StoreDoorFilter filter) {
        std::multiset<int> columns;
        // Turns a door back into its column. The door is 34 px wide and centred on the cell, so
        // left + 17 is the cell's x: cell 6 starts at 583, gives 600, then 6, and 6 % 4 is column
        // 2. Column 1 appears only twice because cell 5 is locked and gets no door.
        for (const auto& quad : Drawn([&] { shop.DrawDoors(filter); }))
            columns.insert(int(std::lround(Bounds(quad).left + 17)) / 100 % 4);
        return columns;
    };
    EXPECT_EQ(columnsDrawn(StoreDoorFilter::All), (std::multiset<int> { 0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3 }));
    EXPECT_EQ(columnsDrawn(StoreDoorFilter::LeftHalf), (std::multiset<int> { 0, 0, 0, 1, 1 }));
    EXPECT_EQ(columnsDrawn(StoreDoorFilter::RightHalf), (std::multiset<int> { 2, 2, 2, 3, 3, 3 }));
}

TEST_F(StoreCellDrawing, GoodsRiseInsideTheirClip)
{
    grid.mCells[0].mX = 100;
    grid.mCells[0].mY = 200;
    grid.mCells[0].mEnabled = 0; // drawn enabled or not
    grid.mCells[0].mGoods = GOODS_TOMATO;
    grid.mCells[0].mProgress = 0.5f;
    auto quads = Drawn([&] { grid.DrawGoods(7, -20, 37, 6); });
    ASSERT_EQ(quads.size(), 1u);
    // The clip is relative to the cell and 30 x 26 px in size, which is also the size of the quad.
    // The source starts 7 px into the icon, matching the clip's left side.
    EXPECT_EQ(Bounds(quads[0]), Rect(87, 205, 117, 231));
    const Rect tomato = grid.mIcons->GetFrame(1);
    EXPECT_EQ(grid.mIcons->mSrcRect, Rect(tomato.left + 7, tomato.top, tomato.left + 37, tomato.top + 26));

    grid.mCells[0].mProgress = 0.25f;
    grid.mCells[0].mDirection = 1;
    quads = Drawn([&] { grid.DrawGoods(7, -20, 37, 6); });
    ASSERT_EQ(quads.size(), 1u);
    // Halfway through the fill the bottom edge stays at 231 and only the top has come down, from
    // 205 to 215.
    EXPECT_EQ(Bounds(quads[0]), Rect(87, 215, 117, 231));

    grid.mFillTime = 0;
    grid.mCells[0].mProgress = 0;
    EXPECT_TRUE(Drawn([&] { grid.DrawGoods(7, -20, 37, 6); }).empty());
}

TEST_F(StoreCellDrawing, GoodsWithoutAnIconShowTheLastFrame)
{
    grid.mCells[0].mX = 100;
    grid.mCells[0].mY = 200;
    // Code 200 has no frame among the 28, so the drawing falls back to frame 27 instead of reading
    // outside the sheet or leaving the cell blank.
    grid.AddItem(200);
    ASSERT_EQ(Drawn([&] { grid.DrawGoods(7, -20, 37, 6); }).size(), 1u);
    const Rect last = grid.mIcons->GetFrame(27);
    EXPECT_EQ(grid.mIcons->mSrcRect.left, last.left + 7);
    EXPECT_EQ(grid.mIcons->mSrcRect.top, last.top);
}

TEST_F(StoreCellDrawing, NothingWithoutSprites)
{
    Grid bare;
    bare.AddItem(GOODS_CARROT);
    EXPECT_TRUE(Drawn([&] {
        bare.DrawDoors(StoreDoorFilter::All);
        bare.DrawGoods(7, -20, 37, 6);
    }).empty());
    // Replaces the script with one that lacks the icon table, so LoadSprites runs but leaves no
    // frames to draw goods with.
    h.Write("shop.lua", "Other = {}\n");
    Grid noFrames;
    noFrames.LoadSprites();
    noFrames.AddItem(GOODS_CARROT);
    EXPECT_TRUE(Drawn([&] { noFrames.DrawGoods(7, -20, 37, 6); }).empty());
}

TEST_F(StoreCellDrawing, TheDestructorGivesBothSpritesBack)
{
    // The fixture's own grid and reference sprite are already in the list, so the test compares
    // with this count and not with zero. The inner block ends the second grid's life before the
    // last check.
    const std::size_t before = h.sprites->GetList().size();
    {
        Grid other;
        other.LoadSprites();
        EXPECT_EQ(h.sprites->GetList().size(), before + 2);
    }
    EXPECT_EQ(h.sprites->GetList().size(), before);
    EXPECT_TRUE(h.Logged("StoreCellManager::~StoreCellManager()"));
}

} // namespace
