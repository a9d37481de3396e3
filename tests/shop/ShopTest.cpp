/*
 * Checks EntityShop from cell layout and hovering to sales, theft, saving and drawing. A test asks
 * ShopWorld for a shop with Build, stocks cells with Put, then drives the shop directly or through
 * Serve and reads its fields, the money, the log or the drawn quads. Cells run four to a row, two
 * of the left box and then two of the right, so row r starts at cell 4 * r, and many expected
 * values rest on that. A service moves one step per GoTobb call: a call with a buyer starts it,
 * calls with null carry it on.
 */
#include "ShopHarness.h"

#include "Game/SaveFile.h"
#include "Profile.h"
#include "Util/FrameSequences.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>

using shoptest::Buyer;
using shoptest::Serve;
using shoptest::kX;
using shoptest::kY;

namespace {

// Indices come out in ascending order with both boxes interleaved, so an expected list has to be
// written sorted, not box by box.
std::vector<std::uint32_t> Enabled(const EntityShop& shop)
{
    std::vector<std::uint32_t> out;
    for (std::uint32_t n = 0; n < shop.mCells.mCells.size(); ++n)
        if (shop.mCells.mCells[n].mEnabled)
            out.push_back(n);
    return out;
}

// Google Test constructs a new fixture for each TEST_F, so changes to w end with the test. Globals
// such as gLevelSalesCount do not, and a test using them has to set them itself.
class ShopTest : public ::testing::Test {
protected:
    shoptest::ShopWorld w;
};

// A box at level L opens rows 0 to L of its own two columns, and the right box opens nothing until
// it is bought. In the last case left level 1 gives 0, 1, 4, 5 and right level 2 gives 2, 3, 6, 7,
// 10, 11.
TEST_F(ShopTest, EnabledCellsFollowTheBoxLevelsAndTheBoughtRightBox)
{
    struct Case {
        std::uint16_t left, right;
        bool bought;
        std::vector<std::uint32_t> cells;
    };
    const Case cases[] = {
        { 0, 0, false, { 0, 1 } },
        { 0, 0, true, { 0, 1, 2, 3 } },
        { 2, 0, false, { 0, 1, 4, 5, 8, 9 } },
        { 1, 2, true, { 0, 1, 2, 3, 4, 5, 6, 7, 10, 11 } },
    };
    for (const Case& c : cases) {
        EntityShop& shop = w.Build(c.bought);
        shop.mLeftBoxLevel = c.left;
        shop.mRightBoxLevel = c.right;
        // The levels were written straight into the fields, so the enabled flags have to be
        // recomputed by hand before they are read.
        shop.UpdateEnabledCells();
        EXPECT_EQ(Enabled(shop), c.cells) << c.left << "/" << c.right << "/" << c.bought;
    }
}

// A cell's place is the box offset, plus the offset of its column, plus a shift per row: 33 down
// and 2 to the right. Cell 10 is row 2, first column of the right box, hence 44 + 2 * 2 across.
TEST_F(ShopTest, CellsSitInTheBoxesByTheOffsetsOfShopLua)
{
    EntityShop& shop = w.Build(true);
    // MainBoxOffsetL (-126, -120), MainBoxOffsetR (100, -120).
    ASSERT_EQ(shop.mCells.mCells.size(), 12u);
    const auto& c = shop.mCells.mCells;
    EXPECT_FLOAT_EQ(c[0].mX, kX - 126 + 44);
    EXPECT_FLOAT_EQ(c[0].mY, kY - 120 + 7);
    EXPECT_FLOAT_EQ(c[5].mX, kX - 126 + 75.5f + 2);
    EXPECT_FLOAT_EQ(c[5].mY, kY - 120 + 7 + 33);
    EXPECT_FLOAT_EQ(c[10].mX, kX + 100 + 44 + 4);
    EXPECT_FLOAT_EQ(c[11].mY, kY - 120 + 7 + 66);
    EXPECT_FLOAT_EQ(shop.mHeroPos.x, kX + 42);
    EXPECT_FLOAT_EQ(shop.mHeroPos.y, kY - 30);
    // Bones count from zero in the order listed, which puts obj_right at 4.
    EXPECT_EQ(shop.mHandBone, 4); // body, torso, head, arm, obj_right
}

// The same three points are tried with and without the right box. Only the middle one changes its
// answer: it gives 3 once the box is bought, and otherwise hits nothing and leaves mHover at -1.
TEST_F(ShopTest, HoverFindsTheBoxesThenTheBuilding)
{
    for (bool bought : { false, true }) {
        EntityShop& shop = w.Build(bought);
        shop.ResetHover();
        EXPECT_TRUE(shop.OnHover({ kX - 98, kY + 10 }));
        EXPECT_EQ(shop.mHover, 2);
        // Reset between points, so that a hover left by the previous point cannot pass for a new
        // hit.
        shop.ResetHover();
        const bool right = shop.OnHover({ kX + 170, kY - 50 });
        EXPECT_EQ(right, bought);
        EXPECT_EQ(shop.mHover, bought ? 3 : -1);
        shop.ResetHover();
        EXPECT_TRUE(shop.OnHover({ kX + 60, kY - 150 }));
        EXPECT_EQ(shop.mHover, 1);
    }
}

// With the shop's cost level already at its top, each Upgrade adds 0.2 to the hero's speed: 1.4,
// 1.6, 1.8, 2.0, then a refusal that changes nothing.
TEST_F(ShopTest, ShopUpgradesSpeedTheHeroAndBoxesStopAtTheirHighestLevel)
{
    EntityShop& shop = w.Build(true);
    shop.mCost.level = shop.mCost.maxLevel;
    const float speeds[] = { 1.4f, 1.6f, 1.8f, 2.0f };
    for (float speed : speeds) {
        EXPECT_TRUE(shop.Upgrade());
        EXPECT_FLOAT_EQ(shop.mHeroSpeed, speed);
    }
    // Refused past the top: the level and the speed stay.
    EXPECT_FALSE(shop.Upgrade());
    EXPECT_FLOAT_EQ(shop.mHeroSpeed, 2.0f);

    for (std::uint16_t k = 1; k <= shop.mLeftBoxCost.maxLevel; ++k)
        EXPECT_TRUE(shop.UpgradeLeftBox());
    EXPECT_FALSE(shop.UpgradeLeftBox());
    EXPECT_EQ(shop.mLeftBoxLevel, shop.mLeftBoxCost.maxLevel);
    EXPECT_TRUE(shop.UpgradeRightBox());
    // UpdateEnabledCells is not called here, so the box upgrades must refresh the flags
    // themselves. The left box at its top opens three rows and the right box at level 1 opens two,
    // which leaves only 10 and 11 closed.
    EXPECT_EQ(Enabled(shop), (std::vector<std::uint32_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
}

// The first argument picks the side, 1 for left and 2 for right. Stealing from a side without
// goods still returns true and is still logged, so the result does not tell whether anything was
// taken.
TEST_F(ShopTest, ThievesFindNothingWhileTheHeroSellsAndRobARandomCell)
{
    EntityShop& shop = w.Build(true);
    EXPECT_TRUE(shop.IsEmpty(1, 0, 0));
    EXPECT_TRUE(shop.Steal(1, 0, 0)); // nothing to take, still true
    EXPECT_TRUE(w.h.Logged("StealLeftSide1"));
    w.Put(0, 84);
    w.Put(1, 85);
    w.Put(2, 86);
    EXPECT_FALSE(shop.IsEmpty(1, 0, 0));
    EXPECT_FALSE(shop.IsEmpty(2, 0, 0));
    // While mBusy is set, IsEmpty answers false even for the right side, whose only goods are
    // removed on the next line.
    shop.mBusy = 1;
    w.Put(2, 0);
    EXPECT_FALSE(shop.IsEmpty(2, 0, 0));
    shop.mBusy = 0;

    // Works out in advance which of the two stocked left cells Steal will choose. Seeding again
    // with the same value makes Steal see the same first number, so this holds only while Steal
    // draws its pick first.
    Ravelin::SRand(7);
    const int pick = Ravelin::Rand() % 2;
    Ravelin::SRand(7);
    // Reserving the chosen cell shows that a reservation does not protect goods, and that the
    // theft clears the buyer along with them.
    shop.mCells.mCells[pick].mBuyer = 3;
    EXPECT_TRUE(shop.Steal(1, 0, 0));
    EXPECT_EQ(shop.mCells.mCells[pick].mGoods, 0);
    EXPECT_EQ(shop.mCells.mCells[pick].mBuyer, 0);
    EXPECT_NE(shop.mCells.mCells[1 - pick].mGoods, 0);
}

// The point is an offset from the shop's column: code 0 gives +1, 51 gives -1, 52 gives +2, and 9
// gives the column itself. From column 6 that is 7, 5, 8 and 6; from column 1, code 51 gives 0.
TEST_F(ShopTest, AccessPointsForTheCounterAndTheThieves)
{
    struct Case {
        std::int32_t column;
        std::uint8_t code;
        std::int32_t i;
    };
    // Without a field there is no ground, so thieves stand at the near cells.
    const Case cases[] = { { 6, 0, 7 }, { 6, 51, 5 }, { 6, 52, 8 }, { 6, 9, 6 }, { 1, 51, 0 } };
    for (const Case& c : cases) {
        EntityShop& shop = w.Build(false, c.column);
        AccessPoint p;
        EXPECT_TRUE(shop.GetAccessPoint(&p, c.code));
        EXPECT_EQ(p.i, c.i) << int(c.code);
        EXPECT_EQ(p.j, 20);
        EXPECT_EQ(p.entity, &shop);
        // A null point is allowed: the caller then only asks whether there is access.
        EXPECT_TRUE(shop.GetAccessPoint(nullptr, c.code));
    }
}

// The first free goods found fix what the buyer wants, and later cells count only if they hold the
// same. From cell 11 (84) the scan wraps to 0 (85, passed over), 1 and 5, which makes the three
// wanted.
TEST_F(ShopTest, ReservationsScanFromTheStartIndexAndWrap)
{
    EntityShop& shop = w.Build(true);
    shop.mLeftBoxLevel = 2;
    shop.mRightBoxLevel = 2;
    shop.UpdateEnabledCells();
    w.Put(11, 84);
    w.Put(0, 85);
    w.Put(1, 84);
    w.Put(5, 84);
    shop.mIStartFindCellToBuyers = 11;
    Buyer buyer(3);
    EXPECT_TRUE(shop.UpdateDreamBuyers(9, true, &buyer));
    EXPECT_EQ(buyer.GetFrameIndexDream(), 84);
    EXPECT_EQ(buyer.GetObjBuyCount(), 3);
    EXPECT_EQ(shop.mCells.mCells[11].mBuyer, 9);
    EXPECT_EQ(shop.mCells.mCells[0].mBuyer, 0); // other goods
    EXPECT_EQ(shop.mCells.mCells[1].mBuyer, 9);
    EXPECT_EQ(shop.mCells.mCells[5].mBuyer, 9);
    // The next scan begins one past the last cell reserved, here 5 + 1, so successive buyers do
    // not all start at the same cell.
    EXPECT_EQ(shop.mIStartFindCellToBuyers, 6u);

    // Wanting one stops at the first free goods.
    Buyer single(1);
    EXPECT_TRUE(shop.UpdateDreamBuyers(10, true, &single));
    EXPECT_EQ(single.GetFrameIndexDream(), 85);
    EXPECT_EQ(shop.mCells.mCells[0].mBuyer, 10);
    // This scan ran from 6 to the end, met only the reserved cell 11, wrapped and took cell 0, so
    // the index is now 1.
    EXPECT_EQ(shop.mIStartFindCellToBuyers, 1u);

    // Everything reserved: nothing left for buyers.
    EXPECT_TRUE(shop.IsEmptyForBuyers());
    Buyer late(1);
    EXPECT_FALSE(shop.UpdateDreamBuyers(11, false, &late));

    // A start index past the cells reserves nothing.
    shop.mIStartFindCellToBuyers = 12;
    EXPECT_FALSE(shop.UpdateDreamBuyers(11, false, &late));
    EXPECT_TRUE(w.h.Logged("ошибка в индексе при выборе товара для покупателя EntityShop::UpdateDreamBuyers"));
}

// A cell counts for buyers when it is enabled, unreserved and not being emptied. Goods still
// filling in (direction 1) already count, while goods on their way out (direction -1) do not.
TEST_F(ShopTest, BuyersAreSentOnlyForOpenGoodsNobodyHasReserved)
{
    struct Case {
        const char* what;
        std::uint32_t cell;
        std::uint16_t buyer;
        float direction;
        bool empty;
    };
    const Case cases[] = {
        { "free goods in an open row", 1, 0, 0, false },
        { "goods still filling in", 1, 0, 1, false },
        { "reserved", 1, 3, 0, true },
        { "being emptied", 1, 0, -1, true },
        { "in a locked row", 5, 0, 0, true },
        { "in the box not bought", 2, 0, 0, true },
    };
    // A new shop per case keeps the goods of one row of the table from deciding the next.
    for (const Case& c : cases) {
        EntityShop& shop = w.Build(false);
        EXPECT_TRUE(shop.IsEmptyForBuyers()) << "nothing at all";
        w.Put(c.cell, 87, c.buyer);
        shop.mCells.mCells[c.cell].mDirection = c.direction;
        EXPECT_EQ(shop.IsEmptyForBuyers(), c.empty) << c.what;
    }
}

// Three goods are wanted: one is in the hero's hand, cell 9 is already reserved for buyer 4, and
// cell 8 supplies the third.
TEST_F(ShopTest, AWishCountsGoodsInHandAndReservesLockedCells)
{
    EntityShop& shop = w.Build(false);
    w.Put(8, 86); // a locked row
    EXPECT_TRUE(shop.IsEmptyForBuyers());
    w.Put(9, 86, 4);
    Buyer buyer(3, 86);
    // Goods in hand belong to the buyer being served, so the id has to match the one passed to
    // UpdateDreamBuyers for them to count.
    shop.mCurrentBuyerId = 4;
    shop.mGoodsInHand = 86;
    shop.mCountInHand = 1;
    EXPECT_TRUE(shop.UpdateDreamBuyers(4, false, &buyer));
    EXPECT_EQ(buyer.GetObjBuyCount(), 3);
    // Row 2 is closed at level 0, yet its goods are reserved. IsEmptyForBuyers skips such cells,
    // while a buyer with a wish may still claim them.
    EXPECT_EQ(shop.mCells.mCells[8].mBuyer, 4);
}

// Two goods lie on the left and one on the right, so one service has to visit both sides. Money,
// task, buyer and shop state are then checked together: 3 sold, the task down from 5 to 2, and the
// hero free again.
TEST_F(ShopTest, AServiceWalksLeftThenRightAndSellsOnce)
{
    EntityShop& shop = w.Build(true);
    w.h.info->mMoney = 100;
    w.h.info->AddTask(5, 86);
    w.Put(0, 86, 5);
    w.Put(1, 86, 5);
    w.Put(2, 86, 5);
    Buyer buyer(3, 86);
    const auto played = Serve(w, &buyer, 5);
    EXPECT_EQ(played, (std::vector<std::string> { "left", "left3", "right2", "right3", "drop", "idle0" }));
    const int price = w.h.costs->GetSalePrice(86);
    EXPECT_EQ(w.h.info->mMoney, 100 + 3 * price);
    EXPECT_EQ(w.h.info->mTasks[0]->remaining, 2);
    // Command 1 reaches the buyer a single time, although the goods were picked up in two trips.
    EXPECT_EQ(buyer.commands, std::vector<std::int32_t> { 1 });
    EXPECT_EQ(buyer.mCarriedGoods, 86);
    EXPECT_EQ(shop.mBusy, 0);
    EXPECT_EQ(shop.mCurrentBuyerId, EntityShop::kNoBuyer);
    EXPECT_TRUE(w.h.Logged("Начало продажи"));
    EXPECT_TRUE(w.h.Logged("GGET L 86,2"));
}

// One reserved cell on each side is a tie, and ChooseSide answers 1, the left. The second half
// empties the cell after the hero has set out, so he arrives to find nothing.
TEST_F(ShopTest, ATieGoesLeftAndStolenGoodsMakeTheHeroBlush)
{
    EntityShop& shop = w.Build(true);
    w.Put(1, 84, 2);
    w.Put(3, 84, 2);
    EXPECT_EQ(shop.ChooseSide(2), 1u);

    w.h.info->mMoney = 50;
    Buyer buyer(1, 87);
    w.Put(0, 87, 6);
    shop.GoTobb(&buyer, 6);
    EXPECT_EQ(shop.mHero->GetAnimationName(), "left");
    // Cleared between two steps on purpose: GoTobb must look at the cell on arrival and not trust
    // what it saw when the service began.
    shop.mCells.mCells[0].Clear(); // robbed on the way
    Buyer* none = nullptr;
    shop.GoTobb(none, 0);
    EXPECT_EQ(shop.mHero->GetAnimationName(), "left4");
    shop.GoTobb(nullptr, 0);
    const std::string blush = shop.mHero->GetAnimationName();
    // Either blush may be played, so both names are accepted.
    EXPECT_TRUE(blush == "red1" || blush == "red2") << blush;
    // Command 2 is what the buyer gets when the service fails; a sale sends 1.
    EXPECT_EQ(buyer.commands, std::vector<std::int32_t> { 2 });
    shop.GoTobb(nullptr, 0);
    EXPECT_EQ(w.h.info->mMoney, 50);
    EXPECT_EQ(shop.mBusy, 0);
}

// The first service is still running after one step, so a second call with a buyer, not null, has
// to trip the assertion.
TEST_F(ShopTest, ASecondBuyerDuringAServiceIsABrokenInvariant)
{
    EntityShop& shop = w.Build(false);
    w.Put(0, 84, 1);
    Buyer first(1, 84), second(1, 84);
    shop.GoTobb(&first, 1);
    EXPECT_ASSERT_MESSAGE(shop.GoTobb(&second, 2), "EntityShop::GoTobb error pointer");
}

// Each crop advances its own achievement and also number 4. Goods 113 bring in money but touch
// neither these nor the sales count, which is what -1 marks.
TEST_F(ShopTest, CropSalesAdvanceTheirAchievementsAndTheSalesCount)
{
    struct Case {
        GoodsType goods;
        std::int32_t achievement;
    };
    const Case cases[] = { { 84, 7 }, { 85, 8 }, { 86, 10 }, { 87, 3 }, { 88, 1 }, { 113, -1 } };
    for (const Case& c : cases) {
        EntityShop& shop = w.Build(false);
        w.h.info->mMoney = 0;
        w.achievements->ResetProgress();
        // One short of 100, so that a single crop sale crosses the mark and advances achievement
        // 13.
        gLevelSalesCount = 99;
        w.Put(0, c.goods, 1);
        Buyer buyer(1, c.goods);
        Serve(w, &buyer, 1);
        EXPECT_EQ(w.h.info->mMoney, w.h.costs->GetSalePrice(c.goods)) << int(c.goods);
        if (c.achievement >= 0) {
            EXPECT_EQ(w.achievements->Find(std::uint32_t(c.achievement))->mProgress, 1u);
            EXPECT_EQ(w.achievements->Find(4)->mProgress, 1u);
            EXPECT_EQ(gLevelSalesCount, 100);
            EXPECT_EQ(w.achievements->Find(13)->mProgress, 1u);
        } else {
            EXPECT_EQ(w.achievements->Find(4)->mProgress, 0u);
            EXPECT_EQ(gLevelSalesCount, 99);
        }
        (void)shop;
    }
    // At 100 the counter stays and achievement 13 does not advance again.
    w.Build(false);
    w.achievements->ResetProgress();
    gLevelSalesCount = 100;
    w.Put(0, 84, 1);
    Buyer buyer(1, 84);
    Serve(w, &buyer, 1);
    EXPECT_EQ(gLevelSalesCount, 100);
    EXPECT_EQ(w.achievements->Find(13)->mProgress, 0u);
    // The counter is global and outlives the fixture, so it is put back for the tests that follow.
    gLevelSalesCount = 0;
}

// With nobody to serve, each null call moves to the next idle. The new shop shows idle1, but the
// cycle itself begins at idle0.
TEST_F(ShopTest, TheHeroIdlesThroughAllTenIdlesInTurn)
{
    EntityShop& shop = w.Build(false);
    EXPECT_EQ(shop.mHero->GetAnimationName(), "idle1");
    std::vector<std::string> played;
    // Eleven calls, one more than there are idles, so that the wrap from idle9 to idle0 is seen.
    for (int k = 0; k < 11; ++k) {
        shop.GoTobb(nullptr, 0);
        played.push_back(shop.mHero->GetAnimationName());
    }
    EXPECT_EQ(played, (std::vector<std::string> { "idle0", "idle1", "idle2", "idle3", "idle4", "idle5", "idle6", "idle7",
                          "idle8", "idle9", "idle0" }));
    // The clock: the hero's animation ends drive the same cycle.
    const std::string before = shop.mHero->GetAnimationName();
    shop.Update(5.0f);
    EXPECT_NE(shop.mHero->GetAnimationName(), before);
}

// Pins the byte layout of the record, then loads it into another shop. Three upgrades give level 3
// and speed 1.8, and both must come back.
TEST_F(ShopTest, TheRecordKeepsTheSaleAndGivesBackTheShopLevel)
{
    EntityShop& shop = w.Build(true);
    shop.mCost.level = shop.mCost.maxLevel;
    shop.Upgrade();
    shop.Upgrade();
    shop.Upgrade();
    shop.mLeftBoxLevel = 1;
    shop.mRightBoxLevel = 2;
    shop.mIStartFindCellToBuyers = 7;
    w.Put(0, 84);
    SaveWriter out;
    shop.Save(out);
    const auto& bytes = out.Data();
    // Must hold before the next line copies 23 bytes from the start.
    ASSERT_GE(bytes.size(), 23u);
    const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 23);
    const std::vector<std::uint8_t> expected { 1, 0, 2, 0, 5, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0,
        0x66, 0x66, 0xE6, 0x3F, 7, 0, 0, 0 };
    EXPECT_EQ(head, expected);
    EXPECT_EQ(bytes.size(), 23 + 12 + 12 * StoreCellManager::kCellRecordSize + PersAnimatedManager::kRecordSize + 4);
    // The last four bytes: no current buyer.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t> { 255, 255, 255, 255 }));

    // Read before the next Build, which puts another shop in the world.
    const std::string playing = shop.mHero->GetAnimationName();
    const std::vector<std::uint8_t> saved = bytes;
    EntityShop& again = w.Build(true);
    SaveReader in(saved);
    again.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(again.mUpgradeLevel, 3);
    EXPECT_FLOAT_EQ(again.mHeroSpeed, 1.8f);
    EXPECT_EQ(again.mLeftBoxLevel, 1);
    EXPECT_EQ(again.mRightBoxLevel, 2);
    EXPECT_EQ(again.mSaleState, 5);
    EXPECT_EQ(again.mIStartFindCellToBuyers, 7u);
    EXPECT_EQ(again.mCells.mCells[0].mGoods, 84);
    EXPECT_EQ(again.mHero->GetAnimationName(), playing);
}

// Starts from a good record and spoils one field per case, so a failure can come only from that
// field. Start index 12 is the first value out of range for 12 cells, and speed 1.5 lies between
// the steps an upgrade can give.
TEST_F(ShopTest, ADamagedRecordFailsTheReader)
{
    EntityShop& shop = w.Build(true);
    SaveWriter out;
    shop.Save(out);
    const std::vector<std::uint8_t> good = out.Data();
    struct Case {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // Offset of the animation name, which follows the head, 12 more bytes and the cell records.
    // The spoiled name is "drop" with one letter added, so a match on the beginning alone would
    // wrongly accept it.
    const std::size_t name = 23 + 12 + 12 * StoreCellManager::kCellRecordSize;
    const Case cases[] = {
        { "left box above its top", 0, { 9, 0 } },
        { "sale state 15", 4, { 15, 0, 0, 0 } },
        { "13 in hand", 8, { 13, 0, 0, 0 } },
        { "hero speed 1.5", 15, { 0, 0, 0xC0, 0x3F } },
        { "start index 12", 19, { 12, 0, 0, 0 } },
        { "an animation the hero lacks", name, { 'd', 'r', 'o', 'p', 'e', 0 } },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + std::ptrdiff_t(c.at));
        EntityShop& target = w.Build(true);
        SaveReader in(bad);
        target.Load(in);
        EXPECT_TRUE(in.Failed()) << c.what;
    }
    // A cut record fails too.
    EntityShop& target = w.Build(true);
    // Thirty bytes hold the whole 23-byte head but end inside the part after it.
    SaveReader in(std::vector<std::uint8_t>(good.begin(), good.begin() + 30));
    target.Load(in);
    EXPECT_TRUE(in.Failed());
}

} // namespace

namespace {

using entitytest::Quad;

// Draws only the shop between Begin and End, so the quads read back from the device are its own,
// in drawing order.
std::vector<Quad> DrawnBy(shoptest::ShopWorld& w)
{
    w.h.Begin();
    w.shop->Draw();
    w.h.End();
    return entitytest::DrawnQuads(w.h.device);
}

// Picks out sprites by their exact size, which is how the tests tell a box (112 x 130) from the
// building (140 x 190) or a lid (66 x 30).
std::vector<Quad> Sized(const std::vector<Quad>& quads, float width, float height)
{
    std::vector<Quad> out;
    for (const Quad& q : quads)
        if (q.w == width && q.h == height)
            out.push_back(q);
    return out;
}

// Where in the drawing order the first quad of that size came.
std::ptrdiff_t IndexOf(const std::vector<Quad>& quads, float width, float height)
{
    for (std::size_t n = 0; n < quads.size(); ++n)
        if (quads[n].w == width && quads[n].h == height)
            return std::ptrdiff_t(n);
    return -1;
}

// Drawing order decides what covers what, so positions in the quad list are compared, not only the
// presence of a sprite.
TEST_F(ShopTest, DrawsFoundationOrRightBoxThenBuildingThenLeftBoxAndLids)
{
    {
        EntityShop& shop = w.Build(false);
        (void)shop;
        const auto quads = DrawnBy(w);
        const auto foundation = Sized(quads, 112, 41);
        ASSERT_EQ(foundation.size(), 1u);
        EXPECT_EQ(foundation[0].x, kX + 100);
        EXPECT_EQ(foundation[0].y, kY - 31);
        EXPECT_LT(IndexOf(quads, 112, 41), IndexOf(quads, 140, 190));
        EXPECT_LT(IndexOf(quads, 140, 190), IndexOf(quads, 112, 130));
        const auto boxes = Sized(quads, 112, 130);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].x, kX - 126);
        // Level 0: lids over rows 1 and 2 of the left box, drawn last.
        const auto lids = Sized(quads, 66, 30);
        ASSERT_EQ(lids.size(), 2u);
        EXPECT_EQ(lids[0].y, std::trunc(w.shop->mCells.mCells[4].mY + 3));
        EXPECT_EQ(lids[1].y, std::trunc(w.shop->mCells.mCells[8].mY + 3));
        // There are two lids, so the first being second from the end means nothing is drawn after
        // them.
        EXPECT_EQ(IndexOf(quads, 66, 30), std::ptrdiff_t(quads.size()) - 2);
        // The hero comes before the building.
        EXPECT_LT(IndexOf(quads, 28, 40), IndexOf(quads, 140, 190));
    }
    {
        EntityShop& shop = w.Build(true);
        shop.mRightBoxLevel = 1;
        shop.mLeftBoxLevel = 2;
        // Hovering the left box draws it a second time with additive blending, which is the third
        // box quad below.
        shop.mHover = 2;
        const auto quads = DrawnBy(w);
        EXPECT_TRUE(Sized(quads, 112, 41).empty());
        const auto boxes = Sized(quads, 112, 130);
        ASSERT_EQ(boxes.size(), 3u); // right, left, the left lit again
        EXPECT_EQ(boxes[0].x, kX + 100);
        EXPECT_EQ(boxes[2].blend, platform::Blend::Additive);
        const auto lids = Sized(quads, 66, 30);
        ASSERT_EQ(lids.size(), 1u); // the right box's third row only
        EXPECT_EQ(lids[0].y, std::trunc(shop.mCells.mCells[10].mY + 3));
    }
}

// The correction depends on the animation: left2 has an entry, idle0 has none. The goods in hand
// stay 86 throughout, so the difference comes from the animation alone.
TEST_F(ShopTest, TheHandShowsTheGoodsHeldWhereTheCorrectionPutsThem)
{
    EntityShop& shop = w.Build(false);
    shop.mGoodsInHand = 86;
    shop.mHero->SetAnimation("left2");
    Ravelin::Bone* hand = shop.mHero->mSkeleton->GetBone(std::uint16_t(shop.mHandBone));
    shop.DrawHero();
    // Goods frames start at 1, hence the + 1; frame 0 is what the bone shows under idle0.
    EXPECT_FLOAT_EQ(hand->mFrame, float(GoodsCodeToIndex(86) + 1));
    EXPECT_FLOAT_EQ(hand->mScaleX, 0.8f);
    // Without an entry the pose and frame of the animation stay.
    shop.mHero->SetAnimation("idle0");
    shop.DrawHero();
    EXPECT_FLOAT_EQ(hand->mFrame, 0);
    EXPECT_FLOAT_EQ(hand->mScaleX, 1);
}

} // namespace

namespace {

TEST_F(ShopTest, TheHeroHasEveryAnimationHePlaysEachOfAtLeastTwoKeys)
{
    w.Build(false);
    std::vector<std::string> names;
    for (int k = 0; k < 10; ++k)
        names.push_back("idle" + std::to_string(k));
    for (const char* name : { "left", "left2", "left3", "left4", "right", "right2", "right3", "right4", "drop", "red1",
             "red2" })
        names.push_back(name);
    for (const std::string& name : names) {
        const PersAnimation* animation = w.animations->Find(EntityShop::kHeroSet, name);
        // Has to stop the test, since the pointer is used right after.
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GE(animation->mKeyFrames.size(), 2u) << name;
        for (const auto& key : animation->mKeyFrames)
            EXPECT_EQ(key->mFrames.size(), w.shop->mHero->mSkeleton->GetBoneCount()) << name;
    }
    // Equal counts (10 idles and 11 others, 21 in all) mean the set holds no animation beyond
    // those checked.
    EXPECT_EQ(w.animations->mSets.at(EntityShop::kHeroSet)->mAnimations.size(), names.size());
}

} // namespace
