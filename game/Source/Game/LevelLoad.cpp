// Level::Load: a level built from its file lev%02d.lev. The file is read, parsed and checked
// whole before anything exists, so a damaged level leaves an empty Level behind and one log
// line. The creation order below is the order of the level save's records.
#include "Game/Level.h"

#include "Entity/BuyersArrow.h"
#include "Game/DebugRun.h"
#include "Entity/EntityBuilding.h"
#include "Entity/EntityGarden.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityRope.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityTask.h"
#include "Entity/EntityWaterwell.h"
#include "GUI/GameGuiManager.h"
#include "GUI/StoreHouseGUI.h"
#include "Game/GameField.h"
#include "Game/GameInfo.h"
#include "Game/GameLog.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/LevelFileRead.h"
#include "Game/LevelLoadParts.h"
#include "Game/LevelTaskInfo.h"
#include "Main/Main.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Pers/PersThiefManager.h"
#include "Pers/ThiefBagList.h"
#include "Scenes/Backgrounds.h"
#include "Scenes/MoneyAnimation.h"

#include <algorithm>

namespace {

Ravelin::Vector2 CellPosition(int column, int row)
{
    return Ravelin::Vector2(Ravelin::Real(column * 64), Ravelin::Real(row * 24 + 40));
}

// Cell, position and registration under the entity's own type: the next id of the manager.
void Place(Level& level, Entity* entity, int column, int row)
{
    const Ravelin::Vector2 p = CellPosition(column, row);
    entity->mCellI = column;
    entity->mCellJ = row;
    entity->mX = p.x;
    entity->mY = p.y;
    level.mEntities->Register(entity);
}

PersThiefManager* Thieves(Level& level)
{
    return level.mPers != nullptr ? level.mPers->GetThiefManager() : nullptr;
}

void AddTarget(Level& level, Entity* entity, std::uint8_t slot)
{
    if (PersThiefManager* thieves = Thieves(level))
        thieves->AddTarget(entity, slot);
}

// The worker of a bed or a building: linked both ways, in play at once when the worker-ready mark
// stands above the entity's cell (the mark leaves the object layer), else waiting to be hired.
void AddWorker(Level& level, Entity& home, std::uint8_t code, const LevelFile::ScanItem& item)
{
    Pers* worker = level.mPers->CreatePers(code);
    level.AddClickable(worker);
    home.mWorker = worker;
    worker->mHome = &home;
    worker->SetActive(item.workerReady);
    if (item.workerReady)
        if (auto* field = dynamic_cast<GameField*>(level.Find("GameField")))
            field->SetObjectCode(item.column, item.row - 1, 0);
}

// The storehouse window's list of goods for sale on this level; `spare` when the game has no
// such window (a test without windows), so the loader need not ask.
std::map<GoodsType, std::int32_t>& BuyableGoods(std::map<GoodsType, std::int32_t>& spare)
{
    Main* main = Main::getSingletonPtr();
    GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    auto* window = windows != nullptr ? dynamic_cast<StoreHouseGUI*>(windows->Get(GMT_STOREHOUSE)) : nullptr;
    return window != nullptr ? window->mBuyableGoods : spare;
}

} // namespace

const char* LevelTutorialFile(std::uint16_t number)
{
    switch (number) {
    case 1: return "Education1.lua";
    case 2: return "Education2.lua";
    case 3: return "Education3.lua";
    case 4: return "Education4.lua";
    case 8: return "Education8.lua";
    case 21: return "Education21.lua";
    default: return nullptr;
    }
}

void CreateGarden(Level& level, const LevelFile::ScanItem& item)
{
    // The bed makes its plants, whose records follow its own; the gardener's come after them.
    auto* bed = new EntityGarden();
    Place(level, bed, item.column, item.row);
    AddTarget(level, bed, 0);
    if (item.forSale)
        bed->mForSale = 1;
    else
        bed->SetCurrentUpgrade(std::uint16_t(item.level));
    AddWorker(level, *bed, ENTITY_GARDEN, item);
    if (item.side >= 0)
        bed->mSide = std::uint8_t(item.side);
    level.AddClickable(bed);
}

void CreateBuilding(Level& level, const LevelFile::ScanItem& item)
{
    // Filed under its kind: the type is the kind's before the manager registers it.
    auto* building = new EntityBuilding();
    level.AddClickable(building);
    building->SetType(item.buildingKind);
    Place(level, building, item.column, item.row);
    if (item.forSale)
        building->mNotBought = 1;
    else
        building->SetCurrentUpgrade(std::uint16_t(item.level));
    AddWorker(level, *building, item.buildingKind, item);
    if (item.side >= 0)
        building->mSide = std::uint8_t(item.side);
}

void BuildLevelChildren(Level& level, std::uint8_t background)
{
    level.mTaskInfo->mBackgroundType = background;
    level.Add("Background", CreateBackground(background), true);

    auto* taskRows = new EntityTaskManager();
    level.Add("EntityTaskManager", taskRows, false);
    auto* field = new GameField();
    level.Add("GameField", field, true);
    // A kind above 3 keeps its value and draws the first kind's ground.
    field->LoadGround(background <= 3 ? background : 0);
    auto* entities = new EntityManager();
    level.Add("EntityManager", entities, true);
    level.mEntities = entities;
    level.AddToDrawList(field);
    level.AddToDrawList(entities);
    auto* characters = new PersManager();
    level.Add("PersManager", characters, true);
    level.mPers = characters;
    level.AddToDrawList(taskRows);
    level.AddToDrawList(characters);
    level.AddToDrawList(entities);
    level.AddToDrawList(characters);
    level.Add("MoneyAnimation", new MoneyAnimation(), true);
    auto* bags = new ThiefBagList();
    level.Add("ThiefBagList", bags, true);
    level.AddClickable(bags);
}

void BuildLevelFromFile(Level& level, std::uint16_t number, const LevelFileData& data)
{
    LevelTaskInfo& tasks = *level.mTaskInfo;
    GamePanel* panel = GamePanel::getSingletonPtr();

    // 3, 4. The background, the children and the twelve-entry draw list.
    BuildLevelChildren(level, data.background);
    GameField* field = dynamic_cast<GameField*>(level.Find("GameField"));
    PersManager& people = *level.mPers;

    // 5. Cups, money and goals; a flag per goal, all set.
    tasks.mGoldMinutes = data.goldMinutes;
    tasks.mGoldSeconds = data.goldSeconds;
    tasks.mSilverMinutes = data.silverMinutes;
    tasks.mSilverSeconds = data.silverSeconds;
    tasks.mMoney = data.money;
    tasks.Clear();
    for (const LevelFile::Goal& goal : data.goals)
        if (goal.number != 0)
            tasks.AddTask(goal.count, GoodsFromLevelFile(goal.number));
    // The start money counts towards the money goal as every later change of the money does.
    tasks.Report(tasks.mMoney, GOODS_MONEY);
    if (panel != nullptr)
        panel->mGoalPending.assign(tasks.mTasks.size(), true);

    // 6. Thieves, each followed by its start shelf; the schedule takes (minute, column, row, second).
    for (const LevelFile::Thief& record : data.thieves) {
        Pers* thief = people.CreatePers(PERS_THIEF);
        level.AddClickable(thief);
        if (PersThiefManager* thieves = people.GetThiefManager())
            thieves->AddStartShelf(record.minute, record.column, record.row, record.second);
        thief->SetActive(false);
    }

    // 7. What the storehouse window sells; a repeated number changes nothing.
    std::map<GoodsType, std::int32_t> ignored;
    std::map<GoodsType, std::int32_t>& buyable = BuyableGoods(ignored);
    buyable.clear();
    for (std::uint8_t number : data.storeGoods) {
        if (number == 0)
            continue;
        const GoodsType goods = GoodsFromLevelFile(number);
        if (goods == 0) {
            GameLog("НЕТ ТАКОГО ТИПА !!!");
            continue;
        }
        buyable.emplace(goods, 1);
    }

    // 8. Buyers, with their portraits and the kinds the level knows.
    for (std::uint8_t code : data.buyers) {
        if (code == 0)
            continue;
        const auto kind = std::uint8_t((code + 138) % 256);
        Pers* buyer = people.CreatePers(kind);
        // Out of play a buyer is neither hovered nor clicked.
        buyer->mActive = 0;
        level.AddClickable(buyer);
        if (panel != nullptr)
            panel->mPers->AddPers(kind);
        if (std::find(tasks.mBuyerTypes.begin(), tasks.mBuyerTypes.end(), kind) == tasks.mBuyerTypes.end())
            tasks.mBuyerTypes.push_back(kind);
    }

    // 9, 10. Tile layers, ground and objects (the layer between them is not used).
    if (field != nullptr) {
        for (int layer = 0; layer < LevelFile::kTileLayers; ++layer)
            for (int column = 0; column < LevelFile::kColumns; ++column)
                for (int row = 0; row < LevelFile::kRows; ++row) {
                    const std::uint16_t code = data.tiles[std::size_t(layer)][std::size_t(LevelFile::Data::Index(column, row))];
                    if (code != 0)
                        field->AddTile(unsigned(layer), column, row, code);
                }
        for (int column = 0; column < LevelFile::kColumns; ++column)
            for (int row = 0; row < LevelFile::kRows; ++row) {
                field->SetGroundCode(column, row, data.Ground(column, row));
                field->SetObjectCode(column, row, data.Object(column, row));
            }
    }

    // 11. The rope first (its record follows the buyers'), then the scan.
    auto* rope = new EntityRope();
    rope->mType = ENTITY_ROPE;
    for (const LevelFile::ScanItem& item : LevelFile::ScanObjects(data)) {
        switch (item.kind) {
        case LevelFile::ScanKind::RopeTop:
            rope->AddRopePoint(item.column, item.row);
            break;
        case LevelFile::ScanKind::Storehouse: {
            auto* store = new EntityStorehouse();
            level.AddClickable(store);
            Place(level, store, item.column, item.row);
            AddTarget(level, store, 0);
            if (item.side >= 0)
                store->mSide = std::uint8_t(item.side);
            break;
        }
        case LevelFile::ScanKind::Garden:
            CreateGarden(level, item);
            break;
        case LevelFile::ScanKind::Building:
            CreateBuilding(level, item);
            break;
        case LevelFile::ScanKind::Well: {
            auto* well = new EntityWaterwell();
            level.AddClickable(well);
            Place(level, well, item.column, item.row);
            AddTarget(level, well, 0);
            break;
        }
        case LevelFile::ScanKind::Shop: {
            auto* shop = new EntityShop();
            level.AddClickable(shop);
            Place(level, shop, item.column, item.row);
            AddTarget(level, shop, 1);
            AddTarget(level, shop, 2);
            break;
        }
        case LevelFile::ScanKind::ArrowIn:
        case LevelFile::ScanKind::ArrowOut: {
            auto* arrow = new BuyersArrow();
            arrow->mType = item.kind == LevelFile::ScanKind::ArrowIn ? ENTITY_BUYERS_ARROW_1 : ENTITY_BUYERS_ARROW_2;
            Place(level, arrow, item.column, item.row);
            break;
        }
        }
    }

    // 12. The buyers' queue, front first; its cells are cleared.
    for (const IJ& place : LevelFile::QueuePlaces(data))
        people.mQueue.push_back({ place.i, place.j, 0 });
    if (field != nullptr)
        for (int q = 0; q < LevelFile::kQueuePlaces; ++q)
            for (int column = 0; column < LevelFile::kColumns; ++column)
                for (int row = 0; row < LevelFile::kRows; ++row)
                    if (data.Object(column, row) == LevelFile::kObjQueueFirst + q)
                        field->SetObjectCode(column, row, 0);

    // 13. The rope is the last entity to get its id.
    level.AddClickable(rope);
    level.mEntities->Register(rope);

    // 14. Background pieces.
    if (field != nullptr)
        for (const LevelFile::Piece& piece : data.pieces)
            field->AddBackPiece(piece.x, piece.y, piece.name, piece.mesh, piece.depth);

    // 15. The tutorial of a level played for the first time; a replay ends a running one.
    Main* main = Main::getSingletonPtr();
    GameInfo* info = GameInfo::getSingletonPtr();
    if (main != nullptr && main->mTutorial != nullptr && info != nullptr) {
        if (int(info->GetReachedLevel()) == int(number) - 1) {
            if (const char* file = LevelTutorialFile(number))
                main->mTutorial->Start(file, SCREEN_GAME, true);
        } else {
            main->mTutorial->Clear();
        }
    }

    // 16. The thieves' start cells leave the object layer.
    if (PersThiefManager* thieves = people.GetThiefManager())
        thieves->ClearStartCells();
}

bool Level::Load(std::uint16_t number)
{
    // 1. The number, an empty portrait queue, the file's name. The drawn portraits go with the
    // queue: the new level's fourth buyer lays them out again, and a level short of buyers must
    // not show the last level's.
    mTaskInfo->mLevelNumber = number;
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel != nullptr) {
        panel->mPers->mQueue.clear();
        panel->mPers->mSlots.clear();
    }

    const std::string debugFile = DebugLevelFile();
    const std::string name = debugFile.empty() ? LevelFileName(number) : debugFile;
    GameLog("Load level %s", name.c_str());

    // 2. Read, parse and check whole: what would stop the build is refused here.
    LevelFileData data;
    std::string error;
    if (!ReadLevelFile(number, data, error)) {
        GameLog("%s", error.c_str());
        return false;
    }
    BuildLevelFromFile(*this, number, data);
    return true;
}
