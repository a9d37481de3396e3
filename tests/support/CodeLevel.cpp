/*
 * Fills a level's field with floor and ladder codes, and puts buildings, workers and a storehouse
 * on it. The floor functions write cell codes straight into the field and do nothing when the
 * level has none. The entity functions turn a cell into a position, set up the new object, then
 * register it with the level's entities and make it clickable.
 */
#include "support/CodeLevel.h"

#include "Entity/EntityBuilding.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Game/FieldCodes.h"
#include "Game/GameField.h"
#include "Game/Level.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"

namespace {

constexpr int kLowerFloor = 19;
constexpr int kUpperFloor = 12;
constexpr int kLadderColumn = 2;
// The floor's cell over a shaft is the rope's top: walkers climb from it.
constexpr std::uint16_t kRopeTopCode = 72;
// A ladder's shaft, top down, repeated.
constexpr std::uint16_t kLadderCodes[5] = { 40, 56, 88, 104, 120 };

// Columns are 64 units apart and rows 24, with row 0 at y = 40: column 2, row 12 gives (128, 328).
Ravelin::Vector2 CellPosition(int column, int row)
{
    return Ravelin::Vector2(Ravelin::Real(column * 64), Ravelin::Real(row * 24 + 40));
}

GameField* FindField(Level& level)
{
    // Gives null both when nothing has that name and when the object found is no GameField.
    return dynamic_cast<GameField*>(level.Find("GameField"));
}

} // namespace

void AddFloors(Level& level)
{
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    for (int c = 0; c < GameField::kColumns; ++c) {
        field->SetGroundCode(c, kUpperFloor, static_cast<std::uint16_t>(2 + c % 5));
        field->SetGroundCode(c, kLowerFloor, static_cast<std::uint16_t>(2 + c % 5));
    }
    // Has to follow the floor loop, which would otherwise overwrite the rope's top with a plain
    // floor code.
    field->SetGroundCode(kLadderColumn, kUpperFloor, kRopeTopCode);
    for (int r = kUpperFloor + 1; r < kLowerFloor; ++r) {
        // Rows 13 to 17 take the five codes in order, and row 18 starts again at 40.
        field->SetGroundCode(kLadderColumn, r, kLadderCodes[(r - kUpperFloor - 1) % 5]);
        field->SetObjectCode(kLadderColumn, r, 1);
    }
}

void AddFloorsAt(Level& level, const std::vector<int>& rows, const std::vector<int>& ladderColumns)
{
    GameField* field = FindField(level);
    if (field == nullptr)
        return;
    for (int row : rows)
        for (int c = 0; c < GameField::kColumns; ++c)
            field->SetGroundCode(c, row, static_cast<std::uint16_t>(2 + c % 5));
    // Rows must ascend, since a shaft fills the rows strictly between two neighbours. The last
    // floor gets no rope top, and with fewer than two rows no ladder is made.
    for (std::size_t f = 0; f + 1 < rows.size(); ++f)
        for (int column : ladderColumns) {
            field->SetGroundCode(column, rows[f], kRopeTopCode);
            for (int r = rows[f] + 1; r < rows[f + 1]; ++r) {
                field->SetGroundCode(column, r, kLadderCodes[(r - rows[f] - 1) % 5]);
                field->SetObjectCode(column, r, 1);
            }
        }
}

EntityBuilding* AddBuildingAt(Level& level, int code, int column, int row, std::uint8_t side, bool hired)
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
    // A site for sale is one below its type, so it must be caught before the subtraction below,
    // which yields upgrade 0 to 2 for a bought building.
    if (code == type - 1)
        building->mNotBought = 1;
    else
        building->SetCurrentUpgrade(static_cast<std::uint16_t>(code - type));
    level.mEntities->Register(building);
    level.AddClickable(building);
    // Without a person manager the building stands alone, with no worker linked.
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

EntityStorehouse* AddStorehouseAt(Level& level, int column, int row)
{
    // The cell is marked when a field exists; the storehouse itself is created either way.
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
