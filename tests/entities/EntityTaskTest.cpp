// Order queues: what an order costs and refunds, the saved queue, and the icon rows that show
// and cancel orders.
#include "EntityHarness.h"

#include "Entity/EntityTask.h"
#include "Render/AnimatedSprite.h"

#include <cmath>

using namespace entitytest;

namespace {

// Each test gets a fresh Harness, so money spent in one test does not reach the next.
struct QueueTest : ::testing::Test {
    Harness h;
};

TEST_F(QueueTest, AnOrderIsTakenOnlyWhenTheMoneyCoversItAndASlotIsFree)
{
    // The price table starts at code 84, so the index is the code minus 84: order 89 is entry 5.
    // The price has to be above zero, or the "one short" case would start with a negative amount
    // of money.
    const int cost = h.costs->GetTaskCost(89 - 84);
    ASSERT_GT(cost, 0);
    struct Case {
        const char* what;
        int money;
        int queued;       // orders already in a queue of maximum 2
        bool taken;
        int moneyAfter;
    };
    const Case cases[] = {
        { "exactly enough", cost, 0, true, 0 },
        { "more than enough", cost + 7, 1, true, 7 },
        { "one short", cost - 1, 0, false, cost - 1 },
        { "full queue", cost * 3, 2, false, cost * 3 },
    };
    for (const Case& c : cases) {
        Probe p;
        p.mMaxTasks = 2;
        // The queue is filled directly, not through AddTask, so these orders cost nothing. They
        // use 90 so that the 89 ordered below can be told apart from them.
        for (int i = 0; i < c.queued; ++i)
            p.mTasks.push_back(90);
        h.info->mMoney = c.money;
        EXPECT_EQ(p.AddTask(89), c.taken) << c.what;
        EXPECT_EQ(h.info->GetMoney(), c.moneyAfter) << c.what;
        EXPECT_EQ(p.GetTaskCount(), unsigned(c.queued + (c.taken ? 1 : 0))) << c.what;
        if (c.taken) {
            // A new order goes to the back, so its index is the old length: with one order queued,
            // 89 must be in slot 1.
            EXPECT_EQ(p.GetTask(static_cast<std::uint8_t>(c.queued)), 89) << c.what;
        }
    }
}

TEST_F(QueueTest, CodesOutsideTheOrderRangeCostNothing)
{
    // 83 and 129 are the nearest codes outside the priced range 84 to 128; the checks below pin
    // both ends of that range to entries 0 and 44.
    for (GoodsType code : { GoodsType(0), GoodsType(83), GoodsType(129), GoodsType(200) })
        EXPECT_EQ(EntityTask::TaskCost(code), 0) << int(code);
    EXPECT_EQ(EntityTask::TaskCost(84), h.costs->GetTaskCost(0));
    EXPECT_EQ(EntityTask::TaskCost(128), h.costs->GetTaskCost(44));
    EXPECT_EQ(EntityTask::TaskCost(125), h.costs->GetTaskCost(41));

    Probe p;
    h.info->mMoney = 0;
    // AddTask checks price and free slots but not the code's range. Code 200 costs 0, so it is
    // queued even with no money, and removing it with a refund gives back 0.
    EXPECT_TRUE(p.AddTask(200));
    EXPECT_TRUE(p.RemoveTask(0, true));
    EXPECT_EQ(h.info->GetMoney(), 0);
}

TEST_F(QueueTest, RemovingShiftsLaterOrdersUpAndRefundsOnlyWhenAsked)
{
    const int cost = h.costs->GetTaskCost(90 - 84);
    Probe p;
    // The orders are set without paying, so any change from the starting 5 must come from a
    // refund.
    p.mTasks.assign({ 89, 90, 91 });
    h.info->mMoney = 5;

    // Index 3 is one past the last of three orders. The call returns false and changes neither the
    // queue nor the money, although a refund was asked for.
    EXPECT_FALSE(p.RemoveTask(3, true));
    EXPECT_EQ(p.GetTaskCount(), 3u);
    EXPECT_EQ(h.info->GetMoney(), 5);

    // The refund must be the price of 90, the order taken out, and not that of 91, which moves
    // into its slot. Looking up the price after the erase would refund the wrong order.
    EXPECT_TRUE(p.RemoveTask(1, true));
    EXPECT_EQ(std::vector<GoodsType>(p.mTasks.begin(), p.mTasks.end()), (std::vector<GoodsType>{ 89, 91 }));
    EXPECT_EQ(h.info->GetMoney(), 5 + cost);

    EXPECT_TRUE(p.RemoveTask(0, false));
    EXPECT_EQ(h.info->GetMoney(), 5 + cost);
    EXPECT_EQ(p.GetTask(0), 91);
    // Reading past the end gives 0 instead of failing, even at 255, the highest index a byte can
    // hold.
    EXPECT_EQ(p.GetTask(1), 0);
    EXPECT_EQ(p.GetTask(255), 0);
}

TEST_F(QueueTest, TheQueueIsSavedAsLengthCodesAndMaximum)
{
    Probe p;
    p.mTasks.assign({ 98, 99, 100 });
    p.mMaxTasks = 5;
    SaveWriter out;
    // The qualified call picks EntityTask's own Save, so only the queue's bytes are written and
    // not the entity record around them.
    p.EntityTask::Save(out);
    // The length takes four bytes with the lowest first, then comes one byte per code and one for
    // the maximum: 4 + 3 + 1 = 8 bytes.
    EXPECT_EQ(out.Data(), (std::vector<std::uint8_t>{ 3, 0, 0, 0, 98, 99, 100, 5 }));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool failed;
        std::vector<GoodsType> queue;
        int maximum;
    };
    // FF FF FF FF is read as -1, so no codes follow and the next byte, 1, is the maximum. In the
    // failing cases the old queue and maximum both survive, even for "maximum six", where the
    // order itself is good: Load must check everything before it changes the object.
    const Case cases[] = {
        { "three orders", { 3, 0, 0, 0, 98, 99, 100, 5 }, false, { 98, 99, 100 }, 5 },
        { "a negative length reads no codes", { 0xFF, 0xFF, 0xFF, 0xFF, 1 }, false, {}, 1 },
        { "five is the most", { 5, 0, 0, 0, 84, 85, 86, 87, 88, 5 }, false, { 84, 85, 86, 87, 88 }, 5 },
        { "six orders", { 6, 0, 0, 0, 84, 85, 86, 87, 88, 89, 5 }, true, { 7 }, 3 },
        { "maximum six", { 1, 0, 0, 0, 84, 6 }, true, { 7 }, 3 },
        { "cut short", { 2, 0, 0, 0, 84 }, true, { 7 }, 3 },
    };
    for (const Case& c : cases) {
        Probe q;
        // The queue { 7 } and maximum 3 appear in no successful case, so a load that fails but
        // still writes something shows up.
        q.mTasks.assign({ 7 });
        q.mMaxTasks = 3;
        SaveReader in(c.bytes);
        q.EntityTask::Load(in);
        EXPECT_EQ(in.Failed(), c.failed) << c.what;
        EXPECT_EQ(std::vector<GoodsType>(q.mTasks.begin(), q.mTasks.end()), c.queue) << c.what;
        EXPECT_EQ(q.mMaxTasks, c.maximum) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// Icon rows. The fixture sheet holds 43 icons of 23 x 24 side by side, so an icon's frame is
// its left texture coordinate times 43.

constexpr int kIcons = 43;

// Tests for drawing and clicking one registered queue. The Harness is declared first because the
// constructor and the manager's Load need its files, and members are built in declaration order.
struct RowTest : ::testing::Test {
    RowTest()
    {
        // The sheet is 23 * 43 = 989 pixels wide, and both files must exist before rows.Load()
        // reads them.
        h.WriteImage("rowicons.tga", 23 * kIcons, 24);
        h.Write("guibuilding.lua",
            "BuildingTaskList = { Image = 'rowicons.tga', SrcRect = { 0, 0, " + std::to_string(23 * kIcons)
                + ", 24 }, Animation = { FramesCols = " + std::to_string(kIcons) + ", FramesRows = 1 } }\n");
        rows.Load();
        rows.Register(&queue);
        queue.mTaskX = 100;
        queue.mTaskY = 300;
        // The pointer is parked far from the row at (100, 300), so no icon is lit until a test
        // moves it there.
        h.Mouse(0, 0, false);
    }

    struct Icon {
        int x, y, frame;
        bool lit = false;
        bool operator==(const Icon&) const = default;
    };
    // GoogleTest uses this operator to print the icons when two rows differ.
    friend std::ostream& operator<<(std::ostream& os, const Icon& i)
    {
        return os << "{" << i.x << "," << i.y << " f" << i.frame << (i.lit ? " lit" : "") << "}";
    }

    // Draws one frame and turns its quads into icons in drawing order, so tests can compare a
    // whole row, including what is drawn over what.
    std::vector<Icon> DrawRows()
    {
        h.Begin();
        rows.Draw();
        h.End();
        std::vector<Icon> icons;
        for (const Quad& q : DrawnQuads(h.device)) {
            // The blend mode tells a highlight from a plain icon. Its colour must then have 0x80
            // in the top byte instead of 0xFF.
            const bool lit = q.blend == platform::Blend::Additive;
            EXPECT_EQ(q.colour, lit ? 0x80FFFFFFu : 0xFFFFFFFFu);
            // Frame 5 starts at 5/43 of the sheet, and multiplying back may give 4.9999, so the
            // value is rounded; truncation would report frame 4.
            icons.push_back(Icon{ int(q.x), int(q.y), int(std::lround(q.uLeft * kIcons)), lit });
        }
        return icons;
    }

    Harness h;
    EntityTaskManager rows;
    Probe queue;
};

TEST_F(RowTest, GoodsCodesMapToTheirIcons)
{
    struct Case {
        int code, frame;
    };
    // The codes form runs with different offsets: 126 to 128 lose 124, 84 to 112 lose 79, 115 to
    // 117 lose 81 and 119 to 124 lose 82. For example, 119 - 82 = 37. The gaps 113, 114, 118 and
    // 125 and the codes outside the runs give frame 0, the empty slot.
    const Case cases[] = {
        { 126, 2 }, { 127, 3 }, { 128, 4 }, { 84, 5 }, { 88, 9 }, { 89, 10 }, { 112, 33 }, { 113, 0 },
        { 114, 0 }, { 115, 34 }, { 117, 36 }, { 118, 0 }, { 119, 37 }, { 124, 42 }, { 125, 0 }, { 83, 0 },
        { 129, 0 }, { 0, 0 }, { 255, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntityTaskManager::FrameOfGoods(static_cast<GoodsType>(c.code)), c.frame) << c.code;
}

TEST_F(RowTest, ARowShowsOrdersThenEmptySlotsThenLockedOnes)
{
    // A row has five slots, 23 pixels apart, whatever the maximum. Frame 0 is an empty slot and
    // frame 1 a locked one, so a maximum of 1 gives one empty and four locked.
    queue.mMaxTasks = 1;
    EXPECT_EQ(DrawRows(), (std::vector<Icon>{ { 100, 300, 0 }, { 123, 300, 1 }, { 146, 300, 1 }, { 169, 300, 1 }, { 192, 300, 1 } }));

    queue.mMaxTasks = 3;
    queue.mTasks.assign({ 126 });
    EXPECT_EQ(DrawRows(), (std::vector<Icon>{ { 100, 300, 2 }, { 123, 300, 0 }, { 146, 300, 0 }, { 169, 300, 1 }, { 192, 300, 1 } }));

    queue.mMaxTasks = 5;
    // 125 is a priced order without an icon of its own, so its slot looks empty (frame 0) although
    // the queue is full.
    queue.mTasks.assign({ 84, 89, 115, 119, 125 });
    EXPECT_EQ(DrawRows(), (std::vector<Icon>{ { 100, 300, 5 }, { 123, 300, 10 }, { 146, 300, 34 }, { 169, 300, 37 }, { 192, 300, 0 } }));

    // More orders than the maximum (a lowered maximum): the orders, then locked slots.
    queue.mMaxTasks = 1;
    queue.mTasks.assign({ 84, 85 });
    EXPECT_EQ(DrawRows(), (std::vector<Icon>{ { 100, 300, 5 }, { 123, 300, 6 }, { 146, 300, 1 }, { 169, 300, 1 }, { 192, 300, 1 } }));
}

TEST_F(RowTest, PositionsAreTruncatedToWholePixels)
{
    // 10.7 becomes 10 and 20.9 becomes 20, where rounding would give 11 and 21.
    queue.mTaskX = 10.7f;
    queue.mTaskY = 20.9f;
    queue.mMaxTasks = 5;
    std::vector<int> xs;
    for (const Icon& i : DrawRows()) {
        xs.push_back(i.x);
        EXPECT_EQ(i.y, 20);
    }
    EXPECT_EQ(xs, (std::vector<int>{ 10, 33, 56, 79, 102 }));
}

TEST_F(RowTest, TheHoveredOrderIsDrawnAgainAdditivelyWithinItsTwentyThreeColumns)
{
    queue.mTasks.assign({ 84, 85, 86 });
    struct Case {
        int x, y;
        int litSlot; // -1 none
    };
    // Slot n is hot from 100 + 23n for 23 columns: 122 is still slot 0 and 123 is already slot 1.
    // Rows 300 to 323 count. At 169 the pointer is over an empty slot, which does not light up.
    const Case cases[] = {
        { 100, 300, 0 }, { 122, 323, 0 }, { 123, 300, 1 }, { 145, 310, 1 }, { 146, 300, 2 }, { 168, 300, 2 },
        { 169, 300, -1 }, { 99, 300, -1 }, { 110, 299, -1 }, { 110, 324, -1 },
    };
    for (const Case& c : cases) {
        h.Mouse(c.x, c.y, false);
        const std::vector<Icon> icons = DrawRows();
        std::vector<Icon> want = { { 100, 300, 5 }, { 123, 300, 6 }, { 146, 300, 7 }, { 169, 300, 0 }, { 192, 300, 0 } };
        if (c.litSlot >= 0) {
            Icon lit = want[static_cast<std::size_t>(c.litSlot)];
            lit.lit = true;
            // The lit copy comes straight after its plain icon and before the next slot, so for
            // slot 1 it is third in the list.
            want.insert(want.begin() + c.litSlot + 1, lit);
        }
        EXPECT_EQ(icons, want) << c.x << ", " << c.y;
    }
}

TEST_F(RowTest, ASheetShortOfAnIconShowsItsLastOne)
{
    rows.mSprite->mFrames.resize(6); // the empty slot, the padlock, the drops and the first crop
    queue.mMaxTasks = 3;
    // Code 124 wants frame 42, but six frames end at 5, so frame 5 is shown. Code 84 maps to 5
    // anyway, which makes the two slots look alike.
    queue.mTasks.assign({ 124, 84 });
    EXPECT_EQ(DrawRows(), (std::vector<Icon>{ { 100, 300, 5 }, { 123, 300, 5 }, { 146, 300, 0 }, { 169, 300, 1 }, { 192, 300, 1 } }));
}

TEST_F(RowTest, ASpriteWithoutFramesDrawsNothing)
{
    // With no frames there is no last one to fall back on, so the empty and locked slots must be
    // skipped too.
    rows.mSprite->mFrames.clear();
    queue.mTasks.assign({ 84 });
    EXPECT_TRUE(DrawRows().empty());
}

TEST_F(RowTest, APressOnAnIconCancelsThatOrderOnly)
{
    struct Case {
        const char* what;
        int x, y;
        bool held, heldBefore;
        std::uint8_t lock; // 1 level, 2 click, 4 all
        std::vector<GoodsType> left;
    };
    // Clicks use a wider box than the highlight, with both edges included: the first icon takes
    // 100 to 123 and the third 146 to 169. At the shared column 123 the earlier order goes and the
    // search stops, so one click costs a queue one order. A press counts only if the button was up
    // in the last frame, and any one lock blocks it.
    const Case cases[] = {
        { "second of three", 130, 310, true, false, 0, { 84, 86 } },
        { "left edge of the first", 100, 300, true, false, 0, { 85, 86 } },
        { "the shared column cancels one", 123, 300, true, false, 0, { 85, 86 } },
        { "last column of the row's third", 169, 323, true, false, 0, { 84, 85 } },
        { "past the last order", 170, 300, true, false, 0, { 84, 85, 86 } },
        { "above the row", 130, 299, true, false, 0, { 84, 85, 86 } },
        { "below the row", 130, 324, true, false, 0, { 84, 85, 86 } },
        { "held from the last frame", 130, 310, true, true, 0, { 84, 85, 86 } },
        { "released", 130, 310, false, true, 0, { 84, 85, 86 } },
        { "level lock", 130, 310, true, false, 1, { 84, 85, 86 } },
        { "click lock", 130, 310, true, false, 2, { 84, 85, 86 } },
        { "all lock", 130, 310, true, false, 4, { 84, 85, 86 } },
    };
    for (const Case& c : cases) {
        queue.mTasks.assign({ 84, 85, 86 });
        h.info->mMoney = 0;
        gInputLockLevel = c.lock & 1;
        gInputLockClick = (c.lock & 2) != 0;
        gInputLockAll = (c.lock & 4) != 0;
        h.Mouse(c.x, c.y, c.held, c.heldBefore);
        // Update returns true in each case, also when a lock or a miss means nothing is cancelled.
        EXPECT_TRUE(rows.Update(0.1f));
        EXPECT_EQ(std::vector<GoodsType>(queue.mTasks.begin(), queue.mTasks.end()), c.left) << c.what;
        // The cancelled order's cost came back.
        int refund = 0;
        for (GoodsType code : { 84, 85, 86 })
            if (std::find(c.left.begin(), c.left.end(), code) == c.left.end())
                refund += EntityTask::TaskCost(code);
        EXPECT_EQ(h.info->GetMoney(), refund) << c.what;
        // The locks are globals that outlive the fixture, so they are cleared before another case
        // or test runs.
        SetInputLocks(0);
    }
}

TEST_F(RowTest, OneClickCancelsInEveryQueueUnderIt)
{
    Probe other;
    // The second row starts ten pixels lower, so the rows overlap and (110, 315) lies in the first
    // slot of both. Each queue loses its own first order.
    other.mTaskX = 100;
    other.mTaskY = 310;
    rows.Register(&other);
    queue.mTasks.assign({ 84, 85 });
    other.mTasks.assign({ 86, 87 });
    h.Press(110, 315);
    rows.Update(0);
    EXPECT_EQ(queue.GetTaskCount(), 1u);
    EXPECT_EQ(other.GetTaskCount(), 1u);
    EXPECT_EQ(rows.GetTasks().size(), 2u);
}

TEST_F(RowTest, TheAccessorFindsTheManager)
{
    EXPECT_EQ(_GetEntityTaskManager(), &rows);
}

} // namespace

// This test uses no fixture, so it creates no manager. When it shares a process with RowTest, it
// also depends on the earlier managers having cleared the singleton pointer.
TEST(EntityTaskManagerAccess, ReportsWhenNoLevelMadeOne)
{
    EXPECT_ASSERT_MESSAGE(_GetEntityTaskManager(), "EntityTaskManager::mSingleton==NULL");
}
