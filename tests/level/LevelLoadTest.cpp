// Level::Load: a level built from lev01.lev, and from small level data, in the order the level
// save depends on; files that would not build leave the map with its notice and nothing else.
#include "LevelWorld.h"

#include "Entity/BuyersArrow.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/Plant.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityWaterwell.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GameField.h"
#include "Game/GameInfo.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Game/LevelFile.h"
#include "Game/LevelFileRead.h"
#include "Game/LevelLoadParts.h"
#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersRunThief.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBagList.h"
#include "Scenes/Bk01.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iterator>

namespace {

using leveltest::LevelWorld;
using LevelFile::Data;

void SetObject(Data& d, int column, int row, std::uint16_t code) { d.objects[std::size_t(Data::Index(column, row))] = code; }
void SetGround(Data& d, int column, int row, std::uint16_t code) { d.ground[std::size_t(Data::Index(column, row))] = code; }

// One floor (row 22) with the exit, storehouse, shop, queue and entrance, nine buyers.
Data SmallestLevel()
{
    Data d;
    d.buyers.assign(9, 1);
    for (int column = 0; column < 16; ++column)
        SetGround(d, column, 22, 2);
    SetObject(d, 0, 22, LevelFile::kObjArrowOut);
    SetObject(d, 1, 22, LevelFile::kObjStorehouse);
    SetObject(d, 6, 22, LevelFile::kObjShop);
    SetObject(d, 7, 22, LevelFile::kObjShop);
    for (int q = 0; q < 5; ++q)
        SetObject(d, 8 + q, 22, std::uint16_t(LevelFile::kObjQueueFirst + q));
    SetObject(d, 15, 22, LevelFile::kObjArrowIn);
    return d;
}

std::string NameOf(Level& level, const Blank* child)
{
    for (const char* name : { "Background", "EntityTaskManager", "GameField", "EntityManager", "PersManager",
             "MoneyAnimation", "ThiefBagList" })
        if (level.Find(name) == child)
            return name;
    return "?";
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

template <typename T> T* EntityAt(Level& level, EntityType type)
{
    return dynamic_cast<T*>(level.mEntities->GetEntity(type));
}

TEST(LevelLoad, FirstLevelBuildsFromItsFile)
{
    LevelWorld world;
    world.lines.lines.clear();
    ASSERT_TRUE(world.game->StartLevel(1));
    Level& level = *world.game->GetLevel();
    EXPECT_TRUE(world.Logged("Load level lev01.lev"));
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);

    std::vector<std::string> drawn;
    for (const Blank* entry : level.GetDrawList())
        drawn.push_back(NameOf(level, entry));
    EXPECT_EQ(drawn, (std::vector<std::string> { "Background", "GameField", "EntityManager", "GameField",
                         "EntityManager", "PersManager", "EntityTaskManager", "PersManager", "EntityManager",
                         "PersManager", "MoneyAnimation", "ThiefBagList" }));
    EXPECT_EQ(level.Count(), 7u);

    // Cups, money and the one goal, with its HUD flag.
    const LevelTaskInfo& tasks = *level.mTaskInfo;
    EXPECT_EQ(tasks.mLevelNumber, 1);
    EXPECT_EQ(tasks.GetMoney(), 20);
    EXPECT_EQ((std::vector<int> { tasks.mGoldMinutes, tasks.mGoldSeconds, tasks.mSilverMinutes, tasks.mSilverSeconds }),
        (std::vector<int> { 1, 30, 2, 30 }));
    ASSERT_EQ(tasks.mTasks.size(), 1u);
    EXPECT_EQ(tasks.mTasks[0]->code, GOODS_CARROT);
    EXPECT_EQ(tasks.mTasks[0]->remaining, 3);
    EXPECT_EQ(world.game->GetPanel()->mGoalPending, std::vector<bool> { true });

    // Nine buyers in the source's order (peasant 139, girl 140), portraits and the kinds known.
    EXPECT_EQ(level.mPers->mBuyersPersList.size(), 9u);
    EXPECT_EQ(world.game->GetPanel()->mPers->mQueue, (std::vector<int> { 0, 1, 0, 1, 0, 1, 0, 1, 0 }));
    EXPECT_EQ(tasks.mBuyerTypes, (std::vector<std::uint8_t> { 139, 140 }));

    // The ground floor's objects where the source puts them; the queue in front of the shop.
    auto* store = EntityAt<EntityStorehouse>(level, ENTITY_STOREHOUSE);
    auto* shop = EntityAt<EntityShop>(level, ENTITY_SHOP);
    auto* well = EntityAt<EntityWaterwell>(level, ENTITY_WATERWELL);
    auto* rope = EntityAt<EntityRope>(level, ENTITY_ROPE);
    ASSERT_TRUE(store && shop && well && rope);
    EXPECT_EQ(IJ(store->mCellI, store->mCellJ), IJ(1, 22));
    EXPECT_EQ(store->mX, 64.0f);
    EXPECT_EQ(store->mY, 22.0f * 24 + 40);
    EXPECT_EQ(IJ(shop->mCellI, shop->mCellJ), IJ(6, 22));
    EXPECT_EQ(IJ(well->mCellI, well->mCellJ), IJ(4, 13));
    // The bought bed at level 0 with its gardener at work.
    auto* bed = EntityAt<EntityGarden>(level, ENTITY_GARDEN);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->mForSale, 0);
    EXPECT_EQ(bed->mUpgradeLevel, 0);
    ASSERT_NE(bed->mWorker, nullptr);
    EXPECT_EQ(bed->mWorker->mInPlay, 1);
    EXPECT_EQ(level.mEntities->GetEntity(ENTITY_BUYERS_ARROW_1)->mCellI, 15);
    EXPECT_EQ(level.mEntities->GetEntity(ENTITY_BUYERS_ARROW_2)->mCellI, 0);
    EXPECT_EQ(rope->mId, level.mEntities->GetIdCounter() - 1) << "the rope gets the last id";
    EXPECT_EQ(rope->GetPlaceCount(), 0) << "level 1's ladder is bought";

    std::vector<IJ> queue;
    for (const PersManager::BuyersQue& place : level.mPers->mQueue)
        queue.emplace_back(place.column, place.row);
    EXPECT_EQ(queue, (std::vector<IJ> { { 8, 22 }, { 9, 22 }, { 10, 22 }, { 11, 22 }, { 12, 22 } }));
    auto* field = dynamic_cast<GameField*>(level.Find("GameField"));
    ASSERT_NE(field, nullptr);
    for (int column = 8; column <= 12; ++column)
        EXPECT_EQ(field->GetObjectCode(column, 22), 0) << "queue cell " << column << " is cleared";
    EXPECT_EQ(field->GetObjectCode(1, 22), LevelFile::kObjStorehouse);

    // After Prepare the storehouse and then the rope are hit-tested last.
    ASSERT_GE(level.GetClickables().size(), 2u);
    EXPECT_EQ(level.GetClickables().back()->mType, ENTITY_ROPE);
    EXPECT_EQ(level.GetClickables()[level.GetClickables().size() - 2]->mType, ENTITY_STOREHOUSE);
    EXPECT_EQ(level.GetClickables().front()->mType, ThiefBagList::kType);
}

// A saved level reads back into the same level built again from the same data; a background
// kind above 3 keeps its number and draws the first kind.
TEST(LevelLoad, ASaveReadsBackIntoTheLevelBuiltAgain)
{
    LevelWorld world;
    Data d = SmallestLevel();
    d.background = 7;
    d.thieves = { { 0, 40, 3, 13 }, { 1, 0, 15, 22 } };
    Level& first = world.FreshLevel();
    BuildLevelFromFile(first, 3, d);
    EXPECT_EQ(first.mTaskInfo->mBackgroundType, 7);
    EXPECT_EQ(dynamic_cast<GameField*>(first.Find("GameField"))->GetGroundStyle(), 0);
    EXPECT_NE(dynamic_cast<Bk01*>(first.Find("Background")), nullptr);
    first.mPers->GetThiefManager()->mReleased = 1;
    first.mPers->GetThiefManager()->mStartShelfList.pop_back();
    SaveWriter out;
    _GetSaveLoadManager()->SaveAll(out);

    Level& second = world.FreshLevel();
    BuildLevelFromFile(second, 3, d);
    SaveReader in(out.Data());
    EXPECT_TRUE(_GetSaveLoadManager()->LoadAll(in));
    EXPECT_EQ(in.Remaining(), 0u);
    PersThiefManager& thieves = *second.mPers->GetThiefManager();
    EXPECT_EQ(thieves.mReleased, 1);
    EXPECT_EQ(thieves.mStartShelfList.size(), 1u);
    EXPECT_EQ(thieves.mSchedule.size(), 2u) << "the schedule comes from the level file";
}

// The level save reads its records back by position: the registry must see the objects in the
// creation order, and the entity ids must follow shelves, scan, rope.
TEST(LevelLoad, CreationOrderIsTheSaveOrderAndIdsRunShelvesScanRope)
{
    LevelWorld world;
    Data d = SmallestLevel();
    d.thieves = { { 1, 5, 0, 13 }, { 2, 0, 15, 22 } };
    SetObject(d, 4, 13, LevelFile::kObjWell);
    // A rope for sale from row 13 down: its top is a site, not an entity.
    SetGround(d, 14, 13, LevelFile::kGroundRopeForSale);
    SetObject(d, 14, 13, LevelFile::kObjRope);
    SetObject(d, 14, 14, LevelFile::kObjRope);
    ASSERT_FALSE(LevelFile::Check(d).has_value());

    Level& level = world.FreshLevel();
    BuildLevelFromFile(level, 5, d);

    std::vector<std::string> order;
    for (Saveable* record : _GetSaveLoadManager()->GetRegistry()) {
        if (dynamic_cast<LevelTaskInfo*>(record))
            order.push_back("tasks");
        else if (dynamic_cast<PersThiefManager*>(record))
            order.push_back("thieves");
        else if (dynamic_cast<PersManager*>(record))
            order.push_back("characters");
        else if (dynamic_cast<ThiefBagList*>(record))
            order.push_back("bags");
        else if (auto* pers = dynamic_cast<Pers*>(record))
            order.push_back(pers->mType == PERS_THIEF ? "thief" : pers->mType == PERS_BUYER ? "buyer" : "pers");
        else if (auto* entity = dynamic_cast<Entity*>(record))
            order.push_back(std::to_string(entity->mType) + "#" + std::to_string(entity->mId));
        else
            order.push_back("?");
    }
    // Each thief then its shelf (155), the nine buyers, the rope (1) before the scan's objects:
    // the well on row 13, then row 22's exit arrow, storehouse, shop and entrance arrow. Ids:
    // shelves, scan, rope last.
    std::vector<std::string> expected { "tasks", "characters", "thieves", "bags", "thief", "155#0", "thief", "155#1" };
    expected.insert(expected.end(), 9, "buyer");
    expected.insert(expected.end(), { "1#7", "14#2", "3#3", "10#4", "17#5", "2#6" });
    EXPECT_EQ(order, expected);
    EXPECT_EQ(EntityAt<EntityRope>(level, ENTITY_ROPE)->GetPlaceCount(), 1);
}

TEST(LevelLoad, ThievesWaitOnTheirShelvesAndEveryTargetHasItsSlot)
{
    LevelWorld world;
    Data d = SmallestLevel();
    // (minute, second, column, row) in the file.
    d.thieves = { { 0, 40, 3, 13 }, { 1, 0, 15, 22 } };
    // A code alone on the first start cell: the thieves' start cells leave the object layer.
    SetObject(d, 3, 13, LevelFile::kObjGardenForSale);
    SetObject(d, 4, 13, LevelFile::kObjWell);
    Level& level = world.FreshLevel();
    BuildLevelFromFile(level, 3, d);

    PersThiefManager& thieves = *level.mPers->GetThiefManager();
    ASSERT_EQ(thieves.mThieves.size(), 2u);
    for (const Pers* thief : thieves.mThieves) {
        EXPECT_EQ(thief->mType, PERS_THIEF);
        EXPECT_EQ(thief->mActive, 0);
        EXPECT_EQ(thief->mInPlay, 0);
    }
    ASSERT_EQ(thieves.mSchedule.size(), 2u);
    const std::vector<PersThiefManager::StartEntry> schedule(thieves.mSchedule.begin(), thieves.mSchedule.end());
    EXPECT_EQ(schedule[0].column, 3);
    EXPECT_EQ(schedule[0].row, 13);
    EXPECT_EQ(schedule[0].minute, 0);
    EXPECT_EQ(schedule[0].second, 40);
    EXPECT_EQ(schedule[1].minute, 1);
    EXPECT_EQ(schedule[1].column, 15);

    std::vector<std::pair<int, int>> targets;
    for (const PersThiefManager::ThiefPath& target : thieves.mTargets)
        targets.emplace_back(target.entity->mType, target.slot);
    EXPECT_EQ(targets, (std::vector<std::pair<int, int>> { { 155, 0 }, { 155, 0 }, { 14, 0 }, { 10, 0 }, { 17, 1 },
                           { 17, 2 } }));
    auto* shelf = dynamic_cast<ThiefStartShelf*>(thieves.mTargets[0].entity);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(IJ(shelf->mCellI, shelf->mCellJ), IJ(3, 13));
    EXPECT_EQ(shelf->mY, 13.0f * 24 + 40);
    auto* field = dynamic_cast<GameField*>(level.Find("GameField"));
    EXPECT_EQ(field->GetObjectCode(3, 13), 0);
    EXPECT_EQ(field->GetObjectCode(4, 13), LevelFile::kObjWell);
}

TEST(LevelLoad, StorehouseGoodsAndBuyersSkipZeroesAndRepeats)
{
    // The goods go into the storehouse window's list.
    LevelWorld world(true, { { GMT_STOREHOUSE, [](GameGuiManager& m) -> Blank* { return new StoreHouseGUI(m); } } });
    auto* window = dynamic_cast<StoreHouseGUI*>(world.main->GetGameGuiManager()->Get(GMT_STOREHOUSE));
    ASSERT_NE(window, nullptr);
    window->mBuyableGoods = { { 90, 1 } }; // the last level's, replaced
    Data d = SmallestLevel();
    d.storeGoods = { 1, 0, 1, 3, 21 };
    d.buyers = { 1, 0, 2, 14, 2, 1, 1, 1, 1, 0 };
    world.lines.lines.clear();
    Level& level = world.FreshLevel();
    BuildLevelFromFile(level, 6, d);

    EXPECT_EQ(window->mBuyableGoods, (std::map<GoodsType, std::int32_t> { { 84, 1 }, { 86, 1 } }));
    EXPECT_EQ(world.Count("НЕТ ТАКОГО ТИПА !!!"), 1);
    EXPECT_EQ(level.mPers->mBuyersPersList.size(), 8u) << "code 0 is no buyer";
    EXPECT_EQ(world.game->GetPanel()->mPers->mQueue, (std::vector<int> { 0, 1, 13, 1, 0, 0, 0, 0 }));
    EXPECT_EQ(level.mTaskInfo->mBuyerTypes, (std::vector<std::uint8_t> { 139, 140, 152 }));
    for (const auto& [id, buyer] : level.mPers->mBuyersPersList) {
        EXPECT_EQ(buyer->mType, PERS_BUYER);
        EXPECT_EQ(buyer->mActive, 0) << "a buyer out of play is not hit-tested";
    }
}

TEST(LevelLoad, TutorialStartsOnAFirstPlayAndAReplayEndsIt)
{
    LevelWorld world;
    EducationManager& tutorial = *world.main->mTutorial;
    for (std::uint16_t n : { 1, 2, 3, 4, 8, 21 }) {
        world.main->mGameInfo->SetReachedLevel(std::uint16_t(n - 1));
        tutorial.Clear();
        Level& level = world.FreshLevel();
        BuildLevelFromFile(level, n, SmallestLevel());
        const std::string file = "Education" + std::to_string(n) + ".lua";
        ASSERT_NE(tutorial.mEducation, nullptr) << n;
        EXPECT_EQ(tutorial.mEducation->mFileName, file) << n;
        EXPECT_EQ(tutorial.mEducation->mActive, 1) << n;
        EXPECT_EQ(tutorial.mScreen, SCREEN_GAME) << n;
        // The script's record is the level save's last.
        const auto& registry = level.mSaveLoad->GetRegistry();
        ASSERT_FALSE(registry.empty());
        EXPECT_EQ(registry.back(), static_cast<Saveable*>(tutorial.mEducation)) << n;
    }
    // A first play of a level without a tutorial keeps the running script, unregistered.
    world.main->mGameInfo->SetReachedLevel(4);
    Level& fifth = world.FreshLevel();
    BuildLevelFromFile(fifth, 5, SmallestLevel());
    ASSERT_NE(tutorial.mEducation, nullptr);
    EXPECT_EQ(tutorial.mEducation->mFileName, "Education21.lua");
    for (Saveable* record : fifth.mSaveLoad->GetRegistry())
        EXPECT_NE(record, static_cast<Saveable*>(tutorial.mEducation));
    // A replay (level 1 after level 5 was reached) deletes it.
    BuildLevelFromFile(world.FreshLevel(), 1, SmallestLevel());
    EXPECT_EQ(tutorial.mEducation, nullptr);
}

// A level file that would not build: one log line, no level left, no music, the map current
// with the level's number for its notice; the next good level starts as usual.
TEST(LevelLoad, RefusedFilesLeaveOnlyTheMapAndItsNotice)
{
    LevelWorld world;
    testsupport::ScratchDir dir("levelload");
    world.files.AddPath(dir.Path().string());
    const std::vector<std::uint8_t> good = ReadBytes(testsupport::BuildDir() / "media" / "lev01.lev");
    ASSERT_GT(good.size(), 5000u);
    const Data source = std::get<Data>(LevelFile::Parse(good));
    auto write = [&](int n, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir.Path() / ("lev" + std::to_string(n) + ".lev"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    write(91, std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(source.GroundOffset() + 10)));
    Data fewBuyers = source;
    fewBuyers.buyers.resize(8);
    write(92, LevelFile::Write(fewBuyers));
    Data noShop = source;
    SetObject(noShop, 7, 22, 0);
    write(93, LevelFile::Write(noShop));
    Data negative = source;
    negative.money = -1;
    write(94, LevelFile::Write(negative));

    struct Case {
        std::uint16_t number;
        std::string line;
    };
    const Case cases[] = {
        { 91, "lev91.lev: the file ends inside the ground layer (832 bytes needed, 10 left) (byte "
                + std::to_string(source.GroundOffset()) + ")" },
        { 92, "lev92.lev: Нужно добавить 9 покупателей (byte " + std::to_string(fewBuyers.BuyersOffset()) + ")" },
        { 93, "lev93.lev: На уровне не хватает магазина (byte " + std::to_string(noShop.ObjectsOffset()) + ")" },
        { 94, "lev94.lev: the start money -1 is negative (byte 5)" },
        { 99, "lev99.levfile not found! (Level::Load)" },
    };
    // The first failure replaces a running level; the later ones follow a failed start.
    ASSERT_TRUE(world.game->StartLevel(1));
    for (const Case& c : cases) {
        world.lines.lines.clear();
        EXPECT_FALSE(world.game->StartLevel(c.number)) << c.number;
        EXPECT_TRUE(world.Logged(c.line)) << c.number << ": " << ::testing::PrintToString(world.lines.lines);
        EXPECT_EQ(world.Count("Entity::Entity()"), 0) << c.number << ": nothing is built";
        EXPECT_EQ(world.game->GetLevel(), nullptr) << c.number;
        EXPECT_EQ(world.game->Find("Level"), nullptr) << c.number;
        EXPECT_EQ(Level::getSingletonPtr(), nullptr) << c.number;
        EXPECT_EQ(SaveLoadManager::getSingletonPtr(), nullptr) << c.number;
        EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP) << c.number;
        EXPECT_FALSE(world.game->GetPanel()->IsEnabled()) << c.number;
        EXPECT_EQ(world.game->mLoadErrorLevel, c.number);
        EXPECT_TRUE(world.main->mCurrentMusic == nullptr || !world.main->mCurrentMusic->IsPlaying()) << c.number;
        // Drawing and updating the game with no level must hold.
        world.game->Draw();
    }
    ASSERT_TRUE(world.game->StartLevel(2));
    EXPECT_EQ(world.game->mLoadErrorLevel, 0);
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->GetMoney(), 260);
}

// The portraits are the level's own: a level whose nine buyer entries are all empty shows
// none of the last level's (its short queue is reported on the first frame).
TEST(LevelLoad, ALevelWithoutBuyersKeepsNoPortraitsOfTheLastLevel)
{
    LevelWorld world;
    testsupport::ScratchDir dir("levelload-nobuyers");
    world.files.AddPath(dir.Path().string());
    const std::vector<std::uint8_t> good = ReadBytes(testsupport::BuildDir() / "media" / "lev01.lev");
    Data none = std::get<Data>(LevelFile::Parse(good));
    none.buyers.assign(9, 0);
    const std::vector<std::uint8_t> bytes = LevelFile::Write(none);
    std::ofstream(dir.Path() / "lev95.lev", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    const GamePanelPers& queue = *world.game->GetPanel()->mPers;
    ASSERT_TRUE(world.game->StartLevel(1));
    EXPECT_EQ(queue.mSlots.size(), 4u);
    ASSERT_TRUE(world.game->StartLevel(95));
    EXPECT_TRUE(queue.mQueue.empty());
    EXPECT_TRUE(queue.mSlots.empty());
    ASSERT_TRUE(world.game->StartLevel(1));
    ASSERT_EQ(queue.mSlots.size(), 4u);
    EXPECT_EQ(queue.mSlots[0].portrait, queue.mQueue[0]);
}

// The start money counts towards the money goal from the first frame, as every later change of
// the money does: level 5 shows 200 of its 400, and a start that already covers the goal meets it
// at once (still celebrated by the HUD, the other goal still open).
TEST(LevelLoad, TheStartMoneyCountsTowardsTheMoneyGoal)
{
    LevelWorld world;
    ASSERT_TRUE(world.game->StartLevel(5));
    {
        const LevelTaskInfo& tasks = *world.game->GetLevel()->mTaskInfo;
        ASSERT_FALSE(tasks.mTasks.empty());
        EXPECT_EQ(tasks.mTasks[0]->code, GOODS_MONEY);
        EXPECT_EQ(tasks.GetMoney(), 200);
        EXPECT_EQ(tasks.mTasks[0]->target, 400);
        EXPECT_EQ(tasks.mTasks[0]->remaining, 200);
        EXPECT_FALSE(tasks.IsAllDone());
    }

    int moneyNumber = 0;
    for (int n = 1; n <= 20 && moneyNumber == 0; ++n)
        if (GoodsFromLevelFile(n) == GOODS_MONEY)
            moneyNumber = n;
    ASSERT_NE(moneyNumber, 0);
    testsupport::ScratchDir dir("startmoney");
    world.files.AddPath(dir.Path().string());
    const Data source = std::get<Data>(LevelFile::Parse(ReadBytes(testsupport::BuildDir() / "media" / "lev01.lev")));
    struct Case {
        std::int32_t money;
        std::int32_t remaining;
    };
    const Case cases[] = { { 0, 100 }, { 99, 1 }, { 100, 0 }, { 5000, 0 } };
    std::uint16_t number = 80;
    for (const Case& c : cases) {
        Data data = source;
        data.money = c.money;
        data.goals[1] = { std::uint8_t(moneyNumber), 100 };
        std::vector<std::uint8_t> bytes = LevelFile::Write(data);
        std::ofstream(dir.Path() / ("lev" + std::to_string(number) + ".lev"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(world.game->StartLevel(number)) << c.money;
        const LevelTaskInfo& tasks = *world.game->GetLevel()->mTaskInfo;
        ASSERT_EQ(tasks.mTasks.size(), 2u) << c.money;
        EXPECT_EQ(tasks.mTasks[0]->code, GOODS_MONEY) << c.money;
        EXPECT_EQ(tasks.mTasks[0]->remaining, c.remaining) << c.money;
        EXPECT_EQ(tasks.mTasks[1]->remaining, 3) << c.money;
        EXPECT_FALSE(tasks.IsAllDone()) << c.money;
        EXPECT_EQ(world.game->GetPanel()->mGoalPending, (std::vector<bool> { true, true })) << c.money;
        ++number;
    }
}

// Every level of the set builds with its entities: the thieves' shelves, the scan's objects and
// the rope, ids in that order. Each level that brings a background style or a building kind not
// seen before also loads, prepares and runs a few frames (loading every level would repeat the
// same pictures 67 times).
TEST(LevelLoad, EveryLevelOfTheSetBuildsAndRuns)
{
    struct NoProgress : LevelLoadProgress {
        void DrawProgress(Ravelin::Real) override {}
    };
    LevelWorld world;
    NoProgress progress;
    std::set<int> seen;
    int ran = 0;
    for (std::uint16_t n = 1; n <= 67; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        LevelFileData data;
        std::string error;
        ASSERT_TRUE(ReadLevelFile(n, data, error)) << error;
        Level& level = world.FreshLevel();
        BuildLevelFromFile(level, n, data);
        bool fresh = seen.insert(1000 + data.background).second;
        for (const LevelFile::ScanItem& item : LevelFile::ScanObjects(data))
            if (item.kind == LevelFile::ScanKind::Building)
                fresh = seen.insert(item.buildingKind).second || fresh;
        if (fresh || n == 67) {
            ++ran;
            LevelLoadSequence(level, progress);
            level.Prepare();
            for (int frame = 0; frame < 3; ++frame) {
                level.Update(1.0f / 60);
                level.Draw();
                level.DrawOverlays();
            }
        }

        std::size_t expected = data.thieves.size() + 1;
        for (const LevelFile::ScanItem& item : LevelFile::ScanObjects(data))
            if (item.kind != LevelFile::ScanKind::RopeTop)
                ++expected;
        EXPECT_EQ(level.mEntities->GetEntities().size(), expected);
        EXPECT_EQ(std::size_t(level.mEntities->GetIdCounter()), level.mEntities->GetEntities().size());
        EXPECT_EQ(level.mEntities->GetEntity(ENTITY_ROPE)->mId, level.mEntities->GetIdCounter() - 1);
        EXPECT_EQ(level.mPers->mQueue.size(), 5u);
        EXPECT_EQ(level.mPers->mBuyersPersList.size(),
            std::size_t(std::count_if(data.buyers.begin(), data.buyers.end(), [](std::uint8_t b) { return b != 0; })));
    }
    EXPECT_EQ(seen.size(), 4u + 11u) << "the set holds every style and building kind, each run at least once";
    EXPECT_LT(ran, 67);
}

// Beds with their gardeners: linked both ways, in play only under a worker-ready mark (which
// leaves the object layer), for sale or at the file's level, robbed by thieves, the bed after
// its gardener in the clickables and its plants' records after its own.
TEST(LevelLoad, BedsComeWithTheirGardeners)
{
    LevelWorld world;
    Data d = SmallestLevel();
    SetObject(d, 3, 13, 4);
    SetObject(d, 4, 13, 4);
    SetObject(d, 4, 12, LevelFile::kObjWorkerReady);
    SetObject(d, 7, 13, 7);
    SetObject(d, 8, 13, 7);
    SetObject(d, 8, 14, LevelFile::kObjSide); // below the right cell: side 0
    Level& level = world.FreshLevel();
    BuildLevelFromFile(level, 5, d);

    std::vector<EntityGarden*> beds;
    for (const auto& [type, entity] : level.mEntities->GetEntities())
        if (type == ENTITY_GARDEN)
            beds.push_back(dynamic_cast<EntityGarden*>(entity));
    ASSERT_EQ(beds.size(), 2u);
    EntityGarden* forSale = beds[0];
    EntityGarden* bought = beds[1];
    ASSERT_TRUE(forSale && bought);
    EXPECT_EQ(IJ(forSale->mCellI, forSale->mCellJ), IJ(4, 13));
    EXPECT_EQ(forSale->mY, 13.0f * 24 + 40);
    EXPECT_EQ(forSale->mForSale, 1);
    EXPECT_EQ(bought->mForSale, 0);
    EXPECT_EQ(bought->mUpgradeLevel, 2);
    EXPECT_EQ(bought->mSide, 0);
    EXPECT_EQ(forSale->mSide, Entity::kSideUndecided);
    for (EntityGarden* bed : beds) {
        ASSERT_NE(bed->mWorker, nullptr);
        EXPECT_EQ(bed->mWorker->mHome, bed);
        EXPECT_EQ(bed->mWorker->mLevelCode, ENTITY_GARDEN);
    }
    EXPECT_EQ(forSale->mWorker->mInPlay, 1) << "the worker-ready mark hires the gardener";
    EXPECT_EQ(bought->mWorker->mInPlay, 0);
    auto* field = dynamic_cast<GameField*>(level.Find("GameField"));
    EXPECT_EQ(field->GetObjectCode(4, 12), 0) << "the mark leaves the object layer";

    const auto& clickables = level.GetClickables();
    const auto at = [&](const Clickable* c) { return std::find(clickables.begin(), clickables.end(), c) - clickables.begin(); };
    EXPECT_EQ(at(forSale), at(forSale->mWorker) + 1);
    EXPECT_EQ(at(bought), at(bought->mWorker) + 1);
    int bedTargets = 0;
    for (const PersThiefManager::ThiefPath& target : level.mPers->GetThiefManager()->mTargets)
        if (target.entity->mType == ENTITY_GARDEN && target.slot == 0)
            ++bedTargets;
    EXPECT_EQ(bedTargets, 2);

    // The save's order: each bed, its two plants, then its gardener (when it saves).
    const auto& registry = _GetSaveLoadManager()->GetRegistry();
    const auto find = [&](const Saveable* record) {
        return std::find(registry.begin(), registry.end(), record) - registry.begin();
    };
    ASSERT_EQ(forSale->mPlants.size(), 2u);
    EXPECT_EQ(find(forSale->mPlants[0]), find(forSale) + 1);
    EXPECT_EQ(find(forSale->mPlants[1]), find(forSale) + 2);
    EXPECT_LT(find(forSale->mPlants[1]), find(bought));
}

// Buildings with their workers: filed under their kind, at the fourth cell, for sale or at the
// level the fourth code gives, the worker after its building and hired under a worker-ready mark.
TEST(LevelLoad, BuildingsComeWithTheirWorkers)
{
    LevelWorld world;
    Data d = SmallestLevel();
    for (int column = 0; column < 4; ++column)
        SetObject(d, column, 4, 29);
    SetObject(d, 6, 4, 25);
    SetObject(d, 7, 4, 40);
    SetObject(d, 8, 4, 50);
    SetObject(d, 9, 4, 67);
    SetObject(d, 9, 3, LevelFile::kObjWorkerReady);
    SetObject(d, 6, 5, LevelFile::kObjSide); // below three columns left of the fourth cell: side 1
    Level& level = world.FreshLevel();
    BuildLevelFromFile(level, 5, d);

    auto* site = dynamic_cast<EntityBuilding*>(level.mEntities->GetEntity(ENTITY_JUICER));
    auto* house = dynamic_cast<EntityBuilding*>(level.mEntities->GetEntity(ENTITY_FRIEDPOTATOES));
    ASSERT_TRUE(site && house);
    EXPECT_EQ(IJ(site->mCellI, site->mCellJ), IJ(3, 4));
    EXPECT_EQ(IJ(house->mCellI, house->mCellJ), IJ(9, 4));
    EXPECT_EQ(site->mType, ENTITY_JUICER);
    EXPECT_EQ(site->mNotBought, 1);
    EXPECT_EQ(house->mNotBought, 0);
    EXPECT_EQ(house->mUpgradeLevel, 1);
    EXPECT_EQ(house->mSide, 1);
    EXPECT_EQ(site->mSide, Entity::kSideUndecided);
    EXPECT_LT(site->mId, house->mId);
    for (EntityBuilding* b : { site, house }) {
        ASSERT_NE(b->mWorker, nullptr);
        EXPECT_EQ(b->mWorker->mHome, b);
        EXPECT_EQ(b->mWorker->mLevelCode, b->mType);
    }
    EXPECT_EQ(site->mWorker->mInPlay, 0);
    EXPECT_EQ(house->mWorker->mInPlay, 1);
    EXPECT_EQ(dynamic_cast<GameField*>(level.Find("GameField"))->GetObjectCode(9, 3), 0);
    const auto& clickables = level.GetClickables();
    const auto at = [&](const Clickable* c) { return std::find(clickables.begin(), clickables.end(), c) - clickables.begin(); };
    EXPECT_EQ(at(site->mWorker), at(site) + 1);
}

} // namespace
