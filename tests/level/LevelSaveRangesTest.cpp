// A continued level takes no value play could not have made: each case below puts one such
// value into a live level of the demo data, saves it through the real writers, and the level
// built again from its file refuses the save, naming the record's field. The sound save of
// the same level reads back whole.
#include "LevelWorld.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Game/Level.h"
#include "Game/SaveLoad.h"
#include "Pers/PersFairy.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunBoy.h"
#include "Pers/PersRunBuyer.h"
#include "Pers/PersRunGardener.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using leveltest::LevelWorld;

namespace {

constexpr std::uint16_t kLevel = 30; // buyers, gardeners, workers, a fairy, thieves, a shop and a storehouse

template <typename T>
T* First(Level& level)
{
    for (Pers* pers : level.mPers->mPersList)
        if (auto* found = dynamic_cast<T*>(pers))
            return found;
    return nullptr;
}

template <typename T>
T* FirstEntity(Level& level)
{
    for (const auto& [type, entity] : level.mEntities->GetEntities())
        if (auto* found = dynamic_cast<T*>(entity))
            return found;
    return nullptr;
}

struct Damage {
    const char* field; // as the log names it
    std::function<bool(Level&)> apply; // false when the level lacks what the case needs
};

} // namespace

TEST(LevelSaveRanges, EachValueOutsideItsRangeRefusesTheSaveAndNamesItsField)
{
    LevelWorld world;
    const float huge = -2.6e38f;
    const Damage cases[] = {
        // The character base, for every kind.
        { "Pers.position", [&](Level& l) { return First<PersFairy>(l) && (First<PersFairy>(l)->mPos.x = huge, true); } },
        { "Pers.level code", [](Level& l) { return First<PersRunBuyer>(l) && (First<PersRunBuyer>(l)->mLevelCode = 255, true); } },
        { "Pers.dream frame",
            [](Level& l) { return First<PersRunBuyer>(l) && (First<PersRunBuyer>(l)->mDreamFrame = 0x7fffffff, true); } },
        { "Pers.carried goods", [](Level& l) { return First<PersRunBoy>(l) && (First<PersRunBoy>(l)->mCarriedGoods = 7, true); } },
        { "Pers.walk speed", [](Level& l) { return First<PersRunBoy>(l) && (First<PersRunBoy>(l)->mWalkSpeed = -1, true); } },
        { "Pers.flags", [](Level& l) { return First<PersRunGardener>(l) && (First<PersRunGardener>(l)->mBusy = 2, true); } },
        { "Pers.upgrade level",
            [](Level& l) { return First<PersRunGardener>(l) && (First<PersRunGardener>(l)->mUpgradeLevel = 900, true); } },
        { "Pers.target cell",
            [](Level& l) { return First<PersRunBoy>(l) && (First<PersRunBoy>(l)->mTarget.i = 100000, true); } },
        // Walkers: a position whose cell would not convert to an int.
        { "PersRun.position", [&](Level& l) { return First<PersRunBoy>(l) && (First<PersRunBoy>(l)->mPos.y = 800, true); } },
        // Buyers.
        { "Buyer.saved dream", [](Level& l) { return First<PersRunBuyer>(l) && (First<PersRunBuyer>(l)->mSavedDream = 90, true); } },
        { "Buyer.idle stop",
            [](Level& l) {
                auto* buyer = First<PersRunBuyer>(l);
                return buyer && (buyer->mIdleStops.push_back(IJ(15, 25)), true);
            } },
        // The character manager: its queue places are the level file's.
        { "PersManager.queue place count",
            [](Level& l) { return !l.mPers->mQueue.empty() && (l.mPers->mQueue.pop_back(), true); } },
        { "PersManager.queue place",
            [](Level& l) { return !l.mPers->mQueue.empty() && (l.mPers->mQueue[0u].column = -1, true); } },
        { "PersManager.buyers on the field", [](Level& l) { return (l.mPers->mBuyersOnField = 1000, true); } },
        // Thieves, the fairy, the bags.
        { "Fairy.rest position",
            [&](Level& l) { return First<PersFairy>(l) && (First<PersFairy>(l)->mRestPos.y = huge, true); } },
        { "Fairy.curve time", [](Level& l) { return First<PersFairy>(l) && (First<PersFairy>(l)->mT = 9, true); } },
        { "PersThiefManager.start second",
            [](Level& l) {
                auto& starts = l.mPers->GetThiefManager()->mStartShelfList;
                return !starts.empty() && (starts.front().second = 75, true);
            } },
        // Objects: orders, goods in hand, shelves.
        { "EntityTask.order code",
            [](Level& l) {
                auto* store = FirstEntity<EntityStorehouse>(l);
                for (const auto& [type, entity] : l.mEntities->GetEntities())
                    if (entity != store && dynamic_cast<EntityShop*>(entity) == nullptr && entity->mMaxTasks > 0) {
                        entity->mTasks.push_back(200);
                        return true;
                    }
                return false;
            } },
        { "Shop.goods in hand",
            [](Level& l) { return FirstEntity<EntityShop>(l) && (FirstEntity<EntityShop>(l)->mGoodsInHand = 3, true); } },
        { "StoreCell.goods",
            [](Level& l) {
                auto* store = FirstEntity<EntityStorehouse>(l);
                return store && !store->mCells.mCells.empty() && (store->mCells.mCells[0u].mGoods = 90, true);
            } },
    };

    // The sound save first.
    ASSERT_TRUE(world.game->StartLevel(kLevel));
    SaveWriter sound;
    _GetSaveLoadManager()->SaveAll(sound);
    ASSERT_TRUE(world.game->StartLevel(kLevel));
    SaveReader soundIn(sound.Data());
    world.lines.lines.clear();
    ASSERT_TRUE(_GetSaveLoadManager()->LoadAll(soundIn)) << (world.lines.lines.empty() ? "" : world.lines.lines.back());
    EXPECT_EQ(soundIn.Remaining(), 0u);

    // Each case damages the level the case before built afresh: its refused load leaves the
    // records before the damaged one as a fresh level has them (a value the case before left
    // behind would be named instead of the case's own).
    for (const Damage& d : cases) {
        ASSERT_TRUE(d.apply(*world.game->GetLevel())) << d.field << ": level " << kLevel << " lacks it";
        SaveWriter out;
        _GetSaveLoadManager()->SaveAll(out);
        ASSERT_TRUE(world.game->StartLevel(kLevel)) << d.field;
        SaveReader in(out.Data());
        world.lines.lines.clear();
        EXPECT_FALSE(_GetSaveLoadManager()->LoadAll(in)) << d.field;
        const std::string wanted = std::string(": ") + d.field + " out of range";
        const bool named = std::any_of(world.lines.lines.begin(), world.lines.lines.end(),
            [&](const std::string& line) { return line.find("is refused" + wanted) != std::string::npos; });
        EXPECT_TRUE(named) << d.field << (world.lines.lines.empty() ? "" : ": " + world.lines.lines.back());
    }
}

// A sound save read back and written again gives the same bytes: nothing is read into the
// wrong field (two reads in one call's arguments run in no set order; the fairy's rest point
// and curve came back with x and y swapped, and a continued level with a fairy was never won).
TEST(LevelSaveRanges, ASoundSaveReadBackWritesTheSameBytes)
{
    LevelWorld world;
    ASSERT_TRUE(world.game->StartLevel(kLevel));
    PersFairy* fairy = First<PersFairy>(*world.game->GetLevel());
    ASSERT_NE(fairy, nullptr);
    ASSERT_NE(fairy->mRestPos.x, fairy->mRestPos.y) << "the case needs a fairy off the diagonal";
    const Ravelin::Vector2 rest = fairy->mRestPos;
    SaveWriter first;
    _GetSaveLoadManager()->SaveAll(first);

    ASSERT_TRUE(world.game->StartLevel(kLevel));
    SaveReader in(first.Data());
    ASSERT_TRUE(_GetSaveLoadManager()->LoadAll(in));
    fairy = First<PersFairy>(*world.game->GetLevel());
    EXPECT_FLOAT_EQ(fairy->mRestPos.x, rest.x);
    EXPECT_FLOAT_EQ(fairy->mRestPos.y, rest.y);
    SaveWriter second;
    _GetSaveLoadManager()->SaveAll(second);
    EXPECT_TRUE(first.Data() == second.Data()) << "the save changed on its way through the reader";

    // The same for levels of other kinds of figures and objects.
    for (std::uint16_t level : { 5, 22, 48, 67 }) {
        ASSERT_TRUE(world.game->StartLevel(level));
        SaveWriter before;
        _GetSaveLoadManager()->SaveAll(before);
        ASSERT_TRUE(world.game->StartLevel(level));
        SaveReader back(before.Data());
        ASSERT_TRUE(_GetSaveLoadManager()->LoadAll(back)) << "level " << level;
        SaveWriter after;
        _GetSaveLoadManager()->SaveAll(after);
        EXPECT_TRUE(before.Data() == after.Data()) << "level " << level << "'s save changed on its way through the reader";
    }
}
