/*
 * Writes small Lua scripts to a scratch folder, loads them through MapSettings and checks the
 * resulting values and log lines. Missing or unusable values fall back to defaults, and shop items
 * whose id has no price are dropped with a log line. A script error keeps what was assigned before
 * it, while a missing script asserts. Items are indexed from 0, but the log counts levels from 1.
 */
#include "GameTestSupport.h"
#include "support/AssertCatcher.h"

#include "Game/TableCost.h"
#include "MapSettings.h"

#include <gtest/gtest.h>

using gamecore_test::LogCapture;
using gamecore_test::ScriptFolder;

namespace {

class MapSettingsTest : public ::testing::Test {
protected:
    // Each call overwrites the same script and loads it into a new MapSettings, so a test can load
    // several times without values carrying over.
    MapSettings LoadFrom(const std::string& text)
    {
        folder.Write("mapsettings.lua", text);
        MapSettings settings;
        settings.Load();
        return settings;
    }
    // Turns the items into (id, upgrade) pairs in list order, so that a whole list can be compared
    // at once.
    std::vector<std::pair<int, int>> ShopItems(const MapSettings& settings, unsigned index)
    {
        std::vector<std::pair<int, int>> items;
        for (const MapShopUpgrade& item : settings.GetItem(index).shopItems)
            items.emplace_back(item.id, item.upgrade);
        return items;
    }
    LogCapture log;
    // Shop ids in the scripts are looked up in this table, so it has to exist before a load. It
    // holds 30, 1, 5 and 17 but not 99.
    TableCost prices;
    ScriptFolder folder;
};

} // namespace

TEST_F(MapSettingsTest, KeysAndDefaults)
{
    MapSettings settings = LoadFrom(R"(
        MapSettings = {
            {},
            { sceneryItem = 4, shopItems = { { id = 30 }, { id = 1, upgrade = 2 } } },
            { sceneryItem = "x", shopItems = { { upgrade = 2 }, { id = 99 }, "junk", { id = 5, upgrade = 0 } } },
            { sceneryItem = 7.9, newCharacter = { description = "a" } },
        }
    )");
    ASSERT_EQ(settings.Count(), 4u);
    EXPECT_EQ(settings.mProgressStartLevel, 20); // globals absent
    EXPECT_EQ(settings.mProgressSwapLevel, 20);

    EXPECT_EQ(settings.GetItem(0).sceneryItem, -1);
    EXPECT_TRUE(settings.GetItem(0).shopItems.empty());
    EXPECT_EQ(settings.GetItem(1).sceneryItem, 4);
    // An item that names no upgrade gets 1, hence {30, 1}.
    EXPECT_EQ(ShopItems(settings, 1), (std::vector<std::pair<int, int>>{{30, 1}, {1, 2}}));
    // Not a number: -1. A missing id (0) and an id the price table lacks are skipped.
    EXPECT_EQ(settings.GetItem(2).sceneryItem, -1);
    // Of the four entries only id 5 survives. Its upgrade of 0 is kept as written, unlike a
    // missing one, which would become 1.
    EXPECT_EQ(ShopItems(settings, 2), (std::vector<std::pair<int, int>>{{5, 0}}));
    EXPECT_TRUE(log.Contains("level 3 asks for unknown shop item 0"));
    EXPECT_TRUE(log.Contains("level 3 asks for unknown shop item 99"));
    // The fraction is cut off, not rounded, so 7.9 gives 7.
    EXPECT_EQ(settings.GetItem(3).sceneryItem, 7);
}

TEST_F(MapSettingsTest, GlobalsNonTableEntriesAndTheEndOfTheList)
{
    MapSettings settings = LoadFrom(R"(
        ProgressStartLevel = 12.7
        ProgressSwapLevel = "40"
        MapSettings = { { sceneryItem = 1 }, 5, { sceneryItem = 3 }, nil, { sceneryItem = 9 } }
    )");
    EXPECT_EQ(settings.mProgressStartLevel, 12);
    // A string that reads as a number is accepted, so "40" gives 40. A table or a boolean is not,
    // and leaves the default 20, as the second script below shows.
    EXPECT_EQ(settings.mProgressSwapLevel, 40);
    // The number moves level 3's table up to level 2; the list ends at the first nil.
    ASSERT_EQ(settings.Count(), 2u);
    EXPECT_EQ(settings.GetItem(0).sceneryItem, 1);
    EXPECT_EQ(settings.GetItem(1).sceneryItem, 3);

    MapSettings wrongGlobals = LoadFrom("ProgressStartLevel = {} ProgressSwapLevel = true MapSettings = {}");
    EXPECT_EQ(wrongGlobals.mProgressStartLevel, 20);
    EXPECT_EQ(wrongGlobals.mProgressSwapLevel, 20);
    EXPECT_EQ(wrongGlobals.Count(), 0u);
}

TEST_F(MapSettingsTest, OutOfRangeItemIsEmptyAndLogged)
{
    MapSettings settings = LoadFrom("MapSettings = { { sceneryItem = 2, shopItems = { { id = 17 } } } }");
    ASSERT_EQ(settings.Count(), 1u);
    // Cleared so that the message checked below must come from GetItem and not from the load.
    log.Clear();
    // Count() is 1 here, so index 1 is the first one past the end.
    const MapSettingItem& none = settings.GetItem(settings.Count());
    EXPECT_EQ(none.sceneryItem, -1);
    EXPECT_TRUE(none.shopItems.empty());
    EXPECT_TRUE(log.Contains("Trying to get wrong level while loading map settings!"));
    EXPECT_EQ(settings.GetItem(0).sceneryItem, 2);
}

TEST_F(MapSettingsTest, ScriptErrorKeepsWhatCameBeforeAndNotATableLoadsNothing)
{
    MapSettings broken = LoadFrom("ProgressSwapLevel = 30\nMapSettings = { { sceneryItem = 5 } }\nerror('stop')\n"
                                  "ProgressStartLevel = 3\n");
    // The script runs from the top until error() stops it. The 30 and the one-item list are
    // already set by then, and the later assignment of 3 is not reached, so the start level stays
    // 20.
    EXPECT_EQ(broken.mProgressSwapLevel, 30);
    EXPECT_EQ(broken.mProgressStartLevel, 20);
    ASSERT_EQ(broken.Count(), 1u);
    EXPECT_TRUE(log.Contains("MapSettings.lua has an error"));

    log.Clear();
    MapSettings scalar = LoadFrom("MapSettings = 7");
    EXPECT_EQ(scalar.Count(), 0u);
    EXPECT_TRUE(log.Contains("MapSettings is not a table"));
}

// The scratch folder is on the search path but empty, so the name cannot be found.
TEST(MapSettings, MissingFileIsARequiredResource)
{
    ScriptFolder folder;
    MapSettings settings;
    EXPECT_ASSERT_MESSAGE(settings.Load(), "File not load: mapsettings.lua");
}
