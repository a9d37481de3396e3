/*
 * Builds a demo level in code and places objects on its field. BuildDemoLevel has to run first: it
 * creates the level's children and fills the goals, while the Add functions look those children up
 * and write into them. Floors and ladders are codes in the GameField; buildings, the storehouse
 * and the shop are entities put at a cell and registered with the EntityManager, and buyers come
 * from the PersManager.
 */
#include "Demo/Levels/DemoLevel.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityManager.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/GamePanel.h"
#include "Game/GamePanelPers.h"
#include "Game/Level.h"
#include "Game/LevelLoadParts.h"
#include "Game/LevelTaskInfo.h"
#include "Entity/BuyersArrow.h"
#include "Entity/EntityShop.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"


namespace {

// The fields follow DemoLevelRow: level 1, background 0, gold 0:20, silver 0:40, no money, and
// goals of 3 carrots and 100 money.
const DemoLevelRow kRows[] = {
    { 1, 0, 0, 20, 0, 40, 0, { { 3, GOODS_CARROT }, { 100, GOODS_MONEY } } },
};

constexpr int kLowerFloor = 19;
constexpr int kUpperFloor = 12;
constexpr int kLadderColumn = 2;

// Cells are 64 pixels wide and 24 high, below a 40-pixel top margin: column 5, row 12 gives (320,
// 328).
Ravelin::Vector2 CellPosition(int column, int row)
{
    return Ravelin::Vector2(Ravelin::Real(column * 64), Ravelin::Real(row * 24 + 40));
}

} // namespace

const DemoLevelRow* FindDemoLevelRow(std::uint16_t number)
{
    for (const DemoLevelRow& row : kRows)
        if (row.number == number)
            return &row;
    return nullptr;
}

GameField* FindField(Level& level)
{
    return dynamic_cast<GameField*>(level.Find("GameField"));
}

void BuildDemoLevel(Level& level, const DemoLevelRow& row)
{
    LevelTaskInfo& tasks = *level.mTaskInfo;
    tasks.mLevelNumber = row.number;
    BuildLevelChildren(level, row.background);

    tasks.mGoldMinutes = row.goldMinutes;
    tasks.mGoldSeconds = row.goldSeconds;
    tasks.mSilverMinutes = row.silverMinutes;
    tasks.mSilverSeconds = row.silverSeconds;
    tasks.mMoney = row.money;
    tasks.Clear();
    for (const DemoGoal& goal : row.goals)
        tasks.AddTask(goal.count, goal.code);
    // One flag per goal, so this follows the AddTask calls; a builder that changes the goals later
    // has to size the flags again.
    if (GamePanel* panel = GamePanel::getSingletonPtr())
        panel->mGoalPending.assign(tasks.mTasks.size(), true);
}

namespace {

constexpr std::uint16_t kRopeTopCode = 72;

} // namespace

void AddDemoFloors(Level& level)
{
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    // The floors are laid over the full width first, as the shaft then overwrites one upper cell.
    // Codes run from 2 to 6 and repeat: column 7 gets 2 + 7 % 5 = 4.
    for (int c = 0; c < GameField::kColumns; ++c) {
        field->SetGroundCode(c, kUpperFloor, static_cast<std::uint16_t>(2 + c % 5));
        field->SetGroundCode(c, kLowerFloor, static_cast<std::uint16_t>(2 + c % 5));
    }
    static const std::uint16_t kLadderCodes[5] = { 40, 56, 88, 104, 120 };
    // The floor's cell over the shaft is the rope's top: walkers climb from it.
    field->SetGroundCode(kLadderColumn, kUpperFloor, kRopeTopCode);
    // Only the rows strictly between the floors: 13 to 18 take codes 40, 56, 88, 104, 120 and 40
    // again, and the lower floor stays unbroken.
    for (int r = kUpperFloor + 1; r < kLowerFloor; ++r) {
        field->SetGroundCode(kLadderColumn, r, kLadderCodes[(r - kUpperFloor - 1) % 5]);
        field->SetObjectCode(kLadderColumn, r, 1);
    }
}

// The rows must be given from top to bottom, in rising numbers: a ladder fills the cells from
// rows[f] + 1 to just before rows[f + 1], an empty range in falling order.
void AddDemoFloorsAt(Level& level, const std::vector<int>& rows, const std::vector<int>& ladderColumns)
{
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    for (int row : rows)
        for (int c = 0; c < GameField::kColumns; ++c)
            field->SetGroundCode(c, row, static_cast<std::uint16_t>(2 + c % 5));
    static const std::uint16_t kLadderCodes[5] = { 40, 56, 88, 104, 120 };
    // Written as f + 1 < size so an empty list lays nothing instead of wrapping below zero; the
    // last row gets no rope top.
    for (std::size_t f = 0; f + 1 < rows.size(); ++f)
        for (int column : ladderColumns) {
            field->SetGroundCode(column, rows[f], kRopeTopCode);
            for (int r = rows[f] + 1; r < rows[f + 1]; ++r) {
                field->SetGroundCode(column, r, kLadderCodes[(r - rows[f] - 1) % 5]);
                field->SetObjectCode(column, r, 1);
            }
        }
}

EntityBuilding* AddDemoBuilding(Level& level, int code, int column, int row, std::uint8_t side, bool hired)
{
    const EntityType type = EntityTypeOfObjectCode(unsigned(code));
    const Ravelin::Vector2 p = CellPosition(column, row);
    auto* building = new EntityBuilding();
    building->mType = type;
    building->mCellI = column;
    building->mCellJ = row;
    building->mX = p.x;
    building->mY = p.y;
    building->mSide = side;
    // With a building type of 20, code 19 is a site for sale, while 22 is bought and set to
    // upgrade 22 - 20 = 2.
    if (code == type - 1)
        building->mNotBought = 1;
    else
        building->SetCurrentUpgrade(static_cast<std::uint16_t>(code - type));
    level.mEntities->Register(building);
    level.AddClickable(building);
    // Home and worker point at each other before SetActive runs; with no people manager the
    // building is returned without a worker.
    if (level.mPers != nullptr) {
        Pers* worker = level.mPers->CreatePers(type);
        worker->mHome = building;
        building->mWorker = worker;
        if (hired)
            worker->SetActive(true);
        else
            worker->SetActive(false);
        level.AddClickable(worker);
    }
    return building;
}

EntityStorehouse* AddDemoStorehouse(Level& level, int column, int row)
{
    if (GameField* field = FindField(level))
        field->SetObjectCode(column, row, ENTITY_STOREHOUSE);
    const Ravelin::Vector2 p = CellPosition(column, row);
    auto* store = new EntityStorehouse();
    store->mCellI = column;
    store->mCellJ = row;
    store->mX = p.x;
    store->mY = p.y;
    level.mEntities->Register(store);
    level.AddClickable(store);
    return store;
}

EntityShop* AddDemoShop(Level& level, int column, int row, bool rightBoxBought)
{
    // The shop covers two cells, so column + 1 must still lie on the field.
    if (GameField* field = FindField(level)) {
        field->SetObjectCode(column, row, ENTITY_SHOP);
        field->SetObjectCode(column + 1, row, ENTITY_SHOP);
    }
    // Registers an entity without making it clickable: the shop is added as a clickable
    // separately, the two arrows are not.
    auto place = [&level, row](Entity* entity, int at) {
        const Ravelin::Vector2 p = CellPosition(at, row);
        entity->mCellI = at;
        entity->mCellJ = row;
        entity->mX = p.x;
        entity->mY = p.y;
        level.mEntities->Register(entity);
    };
    auto* shop = new EntityShop();
    shop->mRightBoxCost.bought = rightBoxBought ? 1 : 0;
    place(shop, column);
    level.AddClickable(shop);
    auto* entrance = new BuyersArrow();
    entrance->mType = ENTITY_BUYERS_ARROW_1;
    place(entrance, GameField::kColumns - 1);
    auto* exit = new BuyersArrow();
    exit->mType = ENTITY_BUYERS_ARROW_2;
    place(exit, 0);
    return shop;
}

void AddDemoBuyers(Level& level, int count, const std::vector<int>& wanted, const std::vector<std::uint8_t>& kinds)
{
    auto* people = dynamic_cast<PersManager*>(level.Find("PersManager"));
    if (people == nullptr)
        return;
    GamePanel* panel = GamePanel::getSingletonPtr();
    // As the level loader makes them: out of play, neither hovered nor clicked until sent.
    for (int n = 0; n < count; ++n) {
        // Kinds and wants each cycle on their own: five buyers with two kinds get kinds 0, 1, 0,
        // 1, 0.
        const std::uint8_t kind = kinds.empty() ? std::uint8_t(BUYER_PEASANT) : kinds[std::size_t(n) % kinds.size()];
        Pers* buyer = people->CreatePers(kind);
        if (!wanted.empty())
            buyer->mWantedCount = wanted[std::size_t(n) % wanted.size()];
        buyer->mActive = 0;
        level.AddClickable(buyer);
        if (panel != nullptr)
            panel->mPers->AddPers(kind);
    }
}

void AddDemoQueue(Level& level, const std::vector<IJ>& places)
{
    // Places are appended in the given order, after those already queued.
    if (auto* people = dynamic_cast<PersManager*>(level.Find("PersManager")))
        for (const IJ& place : places)
            people->mQueue.push_back({ place.i, place.j, 0 });
}
