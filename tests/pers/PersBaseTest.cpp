// The character base: cells and feet, the hover box, upgrades against the map shop's level,
// activation, and the manager's occupancy answer.
#include "Pers/Pers.h"
#include "Pers/PersManager.h"

#include <gtest/gtest.h>

namespace {

TEST(PersBase, CellsAndFeet)
{
    Pers pers;
    pers.SetIJ(3, 5);
    // Column 3 puts x at 3 * 64 = 192, and row 5 puts y at 5 * 32 = 160.
    EXPECT_FLOAT_EQ(pers.mPos.x, 192);
    EXPECT_FLOAT_EQ(pers.mPos.y, 160);
    std::int32_t i = -1;
    std::int32_t j = -1;
    // Columns are 64 wide and own their left edge: 255.9 is still column 3, while 256 begins
    // column 4.
    for (const auto& [x, column] : { std::pair{ 255.9f, 3 }, std::pair{ 256.0f, 4 }, std::pair{ 0.0f, 0 } }) {
        pers.mPos.x = x;
        pers.GetIJ(i, j);
        EXPECT_EQ(i, column) << x;
        EXPECT_EQ(j, 5);
    }
}

TEST(PersBase, HoverBoxEdgesAreInsideAndAMissKeepsTheState)
{
    Pers pers;
    pers.mPos = Ravelin::Vector2(100, 200);
    // The box around (100, 200) reaches 32 to each side, 32 down and 64 up, so this point and (68,
    // 136) are opposite corners.
    EXPECT_TRUE(pers.OnHover(Ravelin::Vector2(132, 232)));
    EXPECT_EQ(pers.mHover, 1);
    pers.ResetHover();
    EXPECT_TRUE(pers.OnHover(Ravelin::Vector2(68, 136)));
    pers.ResetHover();
    EXPECT_FALSE(pers.OnHover(Ravelin::Vector2(132.5f, 200)));
    EXPECT_FALSE(pers.OnHover(Ravelin::Vector2(100, 135)));
    // Still the value from the reset: a miss returns false without writing the state, so callers
    // must reset it themselves.
    EXPECT_EQ(pers.mHover, -1);
}

TEST(PersBase, UpgradesStopAtTheMapShopLevelAndPricesClamp)
{
    Pers pers;
    EXPECT_EQ(pers.GetNextUpgradeCost(), 0);
    EXPECT_FALSE(pers.ShowUpgradeEffect()); // no price entry: no levels
    EXPECT_EQ(pers.mUpgradeLevel, 0);
    pers.mCost.level = 1;
    pers.mCost.prices = { { 0, 10 }, { 0, 20 }, { 0, 30 } };
    // With no upgrade made the second price, 20, comes next; after one upgrade it is the third,
    // 30.
    EXPECT_EQ(pers.GetNextUpgradeCost(), 20);
    EXPECT_TRUE(pers.ShowUpgradeEffect());
    EXPECT_EQ(pers.GetNextUpgradeCost(), 30);
    // Refused because the upgrade level has already reached mCost.level, which is 1; a refusal
    // leaves the level as it was.
    EXPECT_FALSE(pers.ShowUpgradeEffect());
    EXPECT_EQ(pers.mUpgradeLevel, 1);
    // Level 5 lies beyond the three prices, so the last one is returned rather than reading past
    // the end.
    pers.mUpgradeLevel = 5;
    EXPECT_EQ(pers.GetNextUpgradeCost(), 30);
}

TEST(PersBase, ActivationClearsGoodsAndDreamAndResetsTheLevel)
{
    Pers pers;
    // Values that differ from the expected ones, so each check below proves that activation wrote
    // the field.
    pers.mCarriedGoods = 84;
    pers.mDreamFrame = 7;
    pers.mUpgradeLevel = 2;
    pers.SetActive(true);
    EXPECT_EQ(pers.mInPlay, 1);
    EXPECT_EQ(pers.mArrival, 1);
    EXPECT_EQ(pers.mActive, 1);
    EXPECT_EQ(pers.mCarriedGoods, 0);
    EXPECT_EQ(pers.GetFrameIndexDream(), -1);
    EXPECT_EQ(pers.mUpgradeLevel, 0);
    pers.mUpgradeLevel = 1;
    pers.SetActive(false);
    EXPECT_EQ(pers.mInPlay, 0);
    EXPECT_EQ(pers.mActive, 0);
    // Leaving play keeps the upgrade level; the reset belongs to activation alone.
    EXPECT_EQ(pers.mUpgradeLevel, 1);
}

TEST(PersBase, OnlyOtherCharactersInPlayOccupyACell)
{
    PersManager manager;
    Pers* first = manager.CreatePers(136);
    Pers* second = manager.CreatePers(136);
    EXPECT_EQ(first->mLevelCode, 136);
    first->SetIJ(4, 13);
    second->SetIJ(4, 13);
    EXPECT_FALSE(manager.IsPersAtIJ(first, 4, 13)); // neither in play
    // The in-play flag by itself makes a character count as occupying its cell; sharing the cell
    // was not enough above.
    second->mInPlay = 1;
    EXPECT_TRUE(manager.IsPersAtIJ(first, 4, 13));
    // The first character shares this cell but is still out of play, so nobody else counts here.
    EXPECT_FALSE(manager.IsPersAtIJ(second, 4, 13)); // itself
    EXPECT_FALSE(manager.IsPersAtIJ(first, 5, 13));
}

} // namespace
