// The demo data of the shop and the map hints agree with the code and with each other.
#include "mapshop/MapShopWorld.h"

#include <set>

using mapshoptest::ShopWorld;

TEST_F(ShopWorld, EveryHintTheMapAndTheShopAskForExists)
{
    HintManager& hints = *world.main->mHintManager;
    std::set<std::string> names = { "StartGameHint", "NormalMapHint", "_shintEdu_1" };
    // A level has at most 2 requirements, so these are all the counts there are.
    std::size_t most = 0;
    for (const MapSettingItem& item : settings.mItems)
        most = std::max(most, item.shopItems.size());
    EXPECT_LE(most, 2u);
    for (std::size_t n = 1; n <= 2; ++n) {
        names.insert("BuyStuffMapHint" + std::to_string(n));
        names.insert("BuyStuffMapHintCross" + std::to_string(n));
    }
    for (std::size_t i = 0; i < shop->mItems.size(); ++i) {
        MapShopItem& item = *shop->mItems[i];
        for (std::uint16_t p = 0; p < item.mMaxPoints; ++p) {
            item.mPoints = p;
            names.insert(shop->HoverHintName(i));
        }
    }
    for (const std::string& name : names)
        EXPECT_NE(hints.Find(name), nullptr) << name;
}

TEST_F(ShopWorld, SlotsMatchThePriceTableAndTheIcons)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    ASSERT_EQ(shop->mItems.size(), std::size_t(MapShopGui::kSlotCount));
    for (int i = 0; i < MapShopGui::kSlotCount; ++i) {
        const MapShopItem& item = *shop->mItems[std::size_t(i)];
        CostEntry entry;
        ASSERT_TRUE(table->GetCost(MapShopGui::IndexToId(i), entry)) << i;
        EXPECT_EQ(item.mMaxPoints, entry.maxLevel + 1) << i;
        EXPECT_EQ(item.mIndex, MapHints::FirstIconIndex(MapShopGui::IndexToId(i))) << i;
        // Every icon a slot can show is in the sheet, and so is every delta.
        EXPECT_LE(std::size_t(item.mIndex + item.mMaxPoints), data.mIconFrames.size()) << i;
        EXPECT_LE(std::size_t(item.mIndex + item.mMaxPoints), data.mHintDeltas.size()) << i;
    }
    ASSERT_NE(shop->mIcons, nullptr);
    EXPECT_EQ(shop->mIcons->GetFrameCount(), 69u);
    ASSERT_NE(shop->mMounts, nullptr);
    EXPECT_EQ(shop->mMounts->GetFrameCount(), 3u);
    EXPECT_EQ(shop->mDots->GetFrameCount(), 4u);
    EXPECT_EQ(shop->mStars->GetFrameCount(), 2u);
    ASSERT_NE(shop->mHintArrow, nullptr);
    EXPECT_GT(shop->mHintArrow->GetMeshCount(), 0u);
}

TEST_F(ShopWorld, EveryRequirementHasItsBarIconAndTitle)
{
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    for (std::size_t level = 0; level < settings.mItems.size(); ++level)
        for (const MapShopUpgrade& u : settings.mItems[level].shopItems) {
            CostEntry entry;
            ASSERT_TRUE(table->GetCost(std::uint8_t(u.id), entry)) << level;
            const auto bars = data.mHintUpgradeRects.find(entry.maxLevel + 1);
            ASSERT_NE(bars, data.mHintUpgradeRects.end()) << u.id;
            EXPECT_LT(std::size_t(u.upgrade), bars->second.size()) << "level " << level + 1 << " code " << u.id;
            EXPECT_NE(MapHints::FirstIconIndex(u.id), -1) << u.id;
            EXPECT_LT(std::size_t(MapHints::FirstIconIndex(u.id) + u.upgrade), data.mIconFrames.size()) << u.id;
        }
    // Every title and text key the shop and the hints name is in strings.xml.
    for (const std::string& key : data.mHintTitles)
        EXPECT_FALSE(texts.getStringByNameAsUtf16(key).empty()) << key;
    for (const std::string& key : shop->mRopeTexts)
        EXPECT_FALSE(texts.getStringByNameAsUtf16(key).empty()) << key;
    EXPECT_FALSE(texts.getStringByNameAsUtf16("ops").empty());
}

TEST_F(ShopWorld, RopeRequirementsSitWhereTheirHintTitlesAre)
{
    // The hint of a level that needs the rope names the rope's step by the level, so every level
    // needing the rope must be one whose title is the step it asks for: the rope's step u has the
    // title 20 + u (rope, rope ladder, wooden ladder, teleport).
    MapHintData data;
    MapHints hints(data.Tables());
    hints.Load();
    ASSERT_GE(data.mHintTitles.size(), 24u);
    std::set<std::int32_t> steps;
    for (std::size_t level = 0; level < settings.mItems.size(); ++level)
        for (const MapShopUpgrade& u : settings.mItems[level].shopItems) {
            if (u.id != 1)
                continue;
            ASSERT_GE(u.upgrade, 0);
            ASSERT_LE(u.upgrade, 3);
            EXPECT_EQ(hints.GetUpgradeTitleKey(1, std::int32_t(level)), data.mHintTitles[std::size_t(20 + u.upgrade)])
                << "level " << level + 1 << " needs rope step " << u.upgrade;
            EXPECT_TRUE(steps.insert(u.upgrade).second) << "rope step " << u.upgrade << " needed twice";
        }
    EXPECT_EQ(steps.size(), 4u) << "every step of the rope is needed by some level";
    // The shop's tutorial starts at reached level 2 while the rope is unbought: level 3 needs it.
    bool third = false;
    for (const MapShopUpgrade& u : settings.GetItem(2).shopItems)
        third = third || (u.id == 1 && u.upgrade == 0);
    EXPECT_TRUE(third);
}
