#include "GameTestSupport.h"

#include "Game/AchievementSystem.h"
#include "Game/TableCost.h"
#include "MapSettings.h"
#include "Script/locale_manager.h"

#include <gtest/gtest.h>

#include <set>

// The demo data as shipped, through the real readers.
TEST(DemoData, AchievementsAreIdsZeroToFourteenWithTexts)
{
    Ravelin::FileSysManager files;
    files.AddPath(gamecore_test::SourceMedia().string());
    Ravelin::LocaleManager texts;
    ASSERT_TRUE(texts.Load("strings.xml"));
    AchievementSystem system;
    system.LoadData();

    ASSERT_EQ(system.GetAchievements().size(), 15u);
    std::uint32_t expectedId = 0;
    for (const auto& [id, data] : system.GetAchievements()) {
        SCOPED_TRACE("achievement " + std::to_string(id));
        EXPECT_EQ(id, expectedId++);
        EXPECT_EQ(data->GetHeader(), "ACHIEVEMENT_" + std::to_string(id) + "_HEADER");
        EXPECT_EQ(data->GetDescription(), "ACHIEVEMENT_" + std::to_string(id) + "_DESCRIPTION");
        EXPECT_EQ(texts.GetTexts().count(data->GetHeader()), 1u);
        EXPECT_EQ(texts.GetTexts().count(data->GetDescription()), 1u);
        EXPECT_GT(data->mPrize, 0);
        EXPECT_GT(data->mMaxProgress, 0u);
    }
    // Goals that fit what advances them.
    EXPECT_EQ(system.Find(1)->mMaxProgress, 100u); // wheat sold
    EXPECT_EQ(system.Find(0)->mMaxProgress, 1u);   // every price record at its top level
    EXPECT_EQ(system.Find(12)->mMaxProgress, 1u);  // every level gold
}

TEST(DemoData, MapSettingsCanBeMetLevelByLevel)
{
    Ravelin::FileSysManager files;
    files.AddPath(gamecore_test::SourceMedia().string());
    gamecore_test::LogCapture log;
    TableCost prices;
    MapSettings settings;
    settings.Load();

    ASSERT_EQ(settings.Count(), 67u);
    EXPECT_FALSE(log.Contains("unknown shop item"));
    EXPECT_GT(settings.mProgressSwapLevel, settings.mProgressStartLevel);
    std::set<int> scenery;
    for (std::uint32_t index = 0; index < settings.Count(); ++index) {
        const int level = static_cast<int>(index) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        const MapSettingItem& item = settings.GetItem(index);
        if (item.sceneryItem != -1) {
            EXPECT_GE(item.sceneryItem, 0);
            EXPECT_LT(item.sceneryItem, 30);
            // 28 and 29 stand on the map from the start and are cleared by levels 1 and 30.
            if (item.sceneryItem >= 28) {
                EXPECT_EQ(level, item.sceneryItem == 28 ? 1 : 30);
            }
            EXPECT_TRUE(scenery.insert(item.sceneryItem).second) << "scenery item used twice";
        }
        for (const MapShopUpgrade& need : item.shopItems) {
            CostEntry entry;
            ASSERT_TRUE(prices.GetCost(static_cast<std::uint8_t>(need.id), entry));
            // Level L is played at reached level L - 1, and the shop offers the kind from its
            // opening level on, so it must open before the level.
            EXPECT_LT(entry.openLevel, level) << "kind " << need.id;
            EXPECT_GE(need.upgrade, 0);
            EXPECT_LE(need.upgrade, entry.maxLevel) << "kind " << need.id;
        }
    }
    EXPECT_TRUE(scenery.count(28) && scenery.count(29));
}
