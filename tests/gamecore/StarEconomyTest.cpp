// The star economy of the 67 levels as shipped: the bonus table, the map-shop prices, the
// levels' required upgrades (mapsettings.lua) and the levels' cup times (the compiled level
// files). A player who wins every level with a silver cup pays every level's upgrades before the
// level without playing anything twice; one who wins with the plain cup cannot, and must play
// earlier levels again, which the map's and the shop's hints tell them.
#include "GameTestSupport.h"

#include "Game/LevelFile.h"
#include "Game/LevelFileRead.h"
#include "Game/TableCost.h"
#include "Map/Map.h"
#include "MapSettings.h"

#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One level of one way of playing: what its upgrades cost when it is next, and the purse then.
struct Step {
    std::int64_t price = 0;
    std::int64_t purse = 0;
    int replays = 0; // plays of the level before it needed to pay (plain cups)
};

std::string Needs(const MapSettingItem& item)
{
    std::string text;
    for (std::size_t i = 0; i < item.shopItems.size(); ++i) {
        if (!text.empty())
            text += " ";
        text += std::to_string(item.shopItems[i].id) + ":" + std::to_string(item.shopItems[i].upgrade);
    }
    return text.empty() ? "-" : text;
}

// Wins every level in order with one kind of cup, buying each level's upgrades just before it
// (as late as the map allows, so the purse is as full as it can be). Where the purse falls short
// the level before is won again with the same cup until it pays.
std::vector<Step> Play(TableCost& table, const MapSettings& settings, bool silver)
{
    table.Fill();
    std::vector<Step> steps;
    std::int64_t purse = 0;
    for (std::uint32_t index = 0; index < settings.Count(); ++index) {
        Step step;
        step.price = LevelUpgradesPrice(settings, index);
        step.purse = purse;
        if (index > 0) {
            const LevelStar& before = gLevelStars[index - 1];
            const std::int64_t win = before.normal + (silver ? before.silver : 0);
            while (purse < step.price && win > 0) {
                purse += win;
                ++step.replays;
            }
        }
        purse -= step.price;
        for (std::size_t i = 0; i < settings.GetItem(index).shopItems.size(); ++i) {
            const MapShopUpgrade& need = settings.GetItem(index).shopItems[i];
            CostEntry* entry = table.FindCost(std::uint8_t(need.id));
            entry->bought = 1;
            entry->level = std::max<std::uint16_t>(entry->level, std::uint16_t(std::max(0, need.upgrade)));
        }
        const LevelStar& won = gLevelStars[index];
        purse += won.normal + (silver ? won.silver : 0);
        steps.push_back(step);
    }
    return steps;
}

} // namespace

TEST(StarEconomy, SilverCupsPayEveryUpgradeInTimeAndPlainCupsNeedReplays)
{
    Ravelin::FileSysManager files;
    files.AddPath(gamecore_test::SourceMedia().string());
    files.AddPath((testsupport::BuildDir() / "media").string());
    gamecore_test::LogCapture log;
    TableCost table;
    FillLevelStars();
    MapSettings settings;
    settings.Load();
    ASSERT_EQ(settings.Count(), 67u);
    ASSERT_EQ(gLevelStars.size(), 67u);

    const std::vector<Step> silver = Play(table, settings, true);
    const std::vector<Step> copper = Play(table, settings, false);

    std::printf("level  gold  silver  needs (code:upgrade)   cost  purse silver  purse copper  copper replays\n");
    int shortLevels = 0;
    for (std::uint32_t index = 0; index < settings.Count(); ++index) {
        const int level = int(index) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        LevelFileData data;
        std::string error;
        ASSERT_TRUE(ReadLevelFile(std::uint16_t(level), data, error)) << error;
        const int gold = data.goldMinutes * 60 + data.goldSeconds;
        const int silverTime = data.silverMinutes * 60 + data.silverSeconds;
        // A silver cup is a time of its own, after the gold one.
        EXPECT_GT(gold, 0);
        EXPECT_LT(gold, silverTime);

        const Step& s = silver[index];
        const Step& c = copper[index];
        std::printf("%5d %2d:%02d  %2d:%02d   %-20s %6lld  %12lld  %12lld  %14d\n", level, gold / 60, gold % 60,
                    silverTime / 60, silverTime % 60, Needs(settings.GetItem(index)).c_str(), static_cast<long long>(s.price),
                    static_cast<long long>(s.purse), static_cast<long long>(c.purse), c.replays);
        EXPECT_LE(s.price, s.purse) << "a silver player cannot pay " << Needs(settings.GetItem(index));
        EXPECT_EQ(s.replays, 0);
        if (c.price > c.purse)
            ++shortLevels;
    }
    // The stars-missing hints have a player to speak to.
    EXPECT_GT(shortLevels, 0);
    EXPECT_GT(copper[2].price, copper[2].purse) << "two plain cups do not pay for the rope of level 3";
}
