// Which rules of a level the 67 level files let happen: read through the game's level reader
// and object scan, with the buyers' walk map as the level starts and the kinds' climb limits of
// the buyer class. Prints the table and fails for a rule that no level has.
#include "Game/FieldCodes.h"
#include "Game/GameInfo.h"
#include "Game/LevelFile.h"
#include "Game/PathFinder.h"
#include "Game/TableCost.h"
#include "MapSettings.h"
#include "Pers/PersRunBuyer.h"

#include "File/FileSysManager.h"

#include "LevelSetFiles.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using LevelFile::Data;


// The ladder types a walk climbs, step by step: up a step takes the type of the cell above,
// down one that of the cell it leaves, as the walker picks its animation.
std::vector<int> Climbs(const Data& d, const std::vector<IJ>& path)
{
    std::vector<int> types;
    for (std::size_t k = 1; k < path.size(); ++k) {
        if (path[k].j == path[k - 1].j)
            continue;
        const IJ& cell = path[k].j < path[k - 1].j ? path[k] : path[k - 1];
        int type = FieldCodes::LadderType(d.Ground(cell.i, cell.j));
        types.push_back(type == 0 ? 1 : type); // a rope for sale climbs as a rope once bought
    }
    return types;
}

// Shortest walks between the cells in turn; `bought`: every rope for sale already bought
// (workers later in the level), else only what the level starts with (the buyers on arrival).
std::vector<IJ> Walk(const Data& d, const std::vector<IJ>& stops, bool bought)
{
    PathFinder finder;
    for (int c = 0; c < LevelFile::kColumns; ++c)
        for (int r = 0; r < LevelFile::kRows; ++r) {
            std::uint16_t ground = d.Ground(c, r);
            int ladder = FieldCodes::LadderType(ground);
            if (bought && ladder == 0 && d.Object(c, r) == LevelFile::kObjRope)
                ladder = 1;
            finder.SetPassable(c, r,
                FieldCodes::CellPassable(FieldCodes::WalkClass(ground, d.background), d.Object(c, r), ladder, true)
                    || (bought && d.Object(c, r) == LevelFile::kObjRope));
        }
    std::vector<IJ> path;
    for (std::size_t k = 1; k < stops.size(); ++k) {
        finder.SetStart(stops[k - 1]);
        finder.SetGoal(stops[k]);
        if (!finder.Search())
            return {};
        const auto& leg = finder.GetPath();
        for (std::size_t i = path.empty() ? 0 : 1; i < leg.size(); ++i)
            path.push_back(leg[i]);
    }
    return path;
}

// A buyer of this kind turns back on a climb of this ladder type: the rope animations count for
// every limit, the ladder ones from limit 3; the two heavy kinds climb the rope ladder (type 2)
// with the rope's animation.
bool Refuses(std::uint8_t kind, int type)
{
    const PersRunBuyer::Kind* k = PersRunBuyer::FindKind(kind);
    if (k == nullptr || k->climbLimit == 0 || type == 4)
        return false;
    const bool ropeAnimation = type == 1 || (type == 2 && (kind == 147 || kind == 148));
    return ropeAnimation || (k->climbLimit > 2 && (type == 2 || type == 3));
}

struct Rule {
    const char* name;
    std::vector<int> levels;
};

TEST(LevelRules, EveryRuleHappensOnSomeLevel)
{
    Ravelin::FileSysManager files;
    files.AddPath((testsupport::SourceDir() / "media").string());
    TableCost prices; // the map settings check their shop items against it
    MapSettings settings;
    settings.Load();
    ASSERT_EQ(settings.Count(), std::uint32_t(kLevelCount));

    std::vector<Rule> rules = {
        {"buyers climb on their way to the shop", {}},
        {"a buyer refuses a rope (limit 1 bubble)", {}},
        {"a buyer refuses a rope or the rope ladder (limit 2 bubble)", {}},
        {"a buyer refuses any rope or ladder (limit 3 bubble)", {}},
        {"a refused buyer walks back angry", {}},
        {"a rope on the buyers' way that the level can upgrade", {}},
        {"thieves with targets on several floors", {}},
        {"a teleport on a route", {}},
        {"stairs (rope ladder or wooden ladder)", {}},
        {"a rope bought on the level and upgraded there to stairs", {}},
    };
    int ropeUnlocked = 0; // the highest rope upgrade the map shop must have sold by now
    for (int level = 1; level <= kLevelCount; ++level) {
        for (const MapShopUpgrade& need : settings.GetItem(std::uint32_t(level - 1)).shopItems)
            if (need.id == 1)
                ropeUnlocked = std::max(ropeUnlocked, need.upgrade);
        Data d = ReadSetLevel(level);
        IJ storehouse, shop, entrance, exit;
        std::vector<IJ> targets, workplaces;
        for (const LevelFile::ScanItem& item : LevelFile::ScanObjects(d)) {
            IJ cell(item.column, item.row);
            switch (item.kind) {
            case LevelFile::ScanKind::Storehouse: storehouse = cell; targets.push_back(cell); break;
            case LevelFile::ScanKind::Shop: shop = cell; targets.push_back(cell); break;
            case LevelFile::ScanKind::ArrowIn: entrance = cell; break;
            case LevelFile::ScanKind::ArrowOut: exit = cell; break;
            case LevelFile::ScanKind::Garden:
            case LevelFile::ScanKind::Well: targets.push_back(cell); workplaces.push_back(cell); break;
            case LevelFile::ScanKind::Building: workplaces.push_back(cell); break;
            default: break;
            }
        }
        // The buyer's way: in, along the queue from its last place to the front, the counter, out.
        std::vector<IJ> stops{entrance};
        std::vector<IJ> queue = LevelFile::QueuePlaces(d);
        stops.insert(stops.end(), queue.rbegin(), queue.rend());
        stops.push_back(IJ(shop.i + 1, shop.j));
        stops.push_back(exit);
        // As the level starts, and once its rope for sale is bought (which may shorten the way).
        const std::vector<IJ> way = Walk(d, stops, false);
        EXPECT_FALSE(way.empty()) << "level " << level << ": the buyers have no way to the shop and out";
        std::vector<int> climbs = Climbs(d, way);
        const std::vector<int> later = Climbs(d, Walk(d, stops, true));
        climbs.insert(climbs.end(), later.begin(), later.end());
        std::set<int> limits;
        bool refused = false;
        for (std::uint8_t code : d.buyers) {
            const std::uint8_t kind = std::uint8_t(code + 138);
            for (int type : climbs)
                if (Refuses(kind, type)) {
                    limits.insert(PersRunBuyer::FindKind(kind)->climbLimit);
                    refused = true;
                }
        }
        std::set<int> rows;
        for (const IJ& t : targets)
            rows.insert(t.j);
        bool teleport = std::count(climbs.begin(), climbs.end(), 4) > 0;
        for (const IJ& place : workplaces) {
            std::vector<int> work = Climbs(d, Walk(d, {storehouse, place}, true));
            teleport = teleport || std::count(work.begin(), work.end(), 4) > 0;
        }
        bool stairs = false, forSale = false;
        for (int c = 0; c < LevelFile::kColumns; ++c)
            for (int r = 0; r < LevelFile::kRows; ++r) {
                int type = FieldCodes::LadderType(d.Ground(c, r));
                stairs = stairs || (d.Object(c, r) == LevelFile::kObjRope && (type == 2 || type == 3));
                forSale = forSale || LevelFile::IsRopeTop(d, c, r);
            }
        const bool flags[] = {
            !climbs.empty(),
            limits.count(1) != 0,
            limits.count(2) != 0,
            limits.count(3) != 0,
            refused,
            std::count(climbs.begin(), climbs.end(), 1) > 0 && ropeUnlocked >= 1,
            !d.thieves.empty() && rows.size() > 1,
            teleport,
            stairs,
            forSale && ropeUnlocked >= 1,
        };
        for (std::size_t k = 0; k < rules.size(); ++k)
            if (flags[k])
                rules[k].levels.push_back(level);
    }

    std::string table = "\nrule | levels where it can happen\n";
    for (const Rule& rule : rules) {
        table += std::string(rule.name) + " |";
        for (int level : rule.levels)
            table += " " + std::to_string(level);
        table += "\n";
        EXPECT_FALSE(rule.levels.empty()) << "no level lets this happen: " << rule.name;
    }
    std::printf("%s", table.c_str());
}

} // namespace
