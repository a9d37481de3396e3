#include "Pers/PersThiefManager.h"

#include "Entity/BuyersArrow.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/Level.h"

PersThiefManager::PersThiefManager()
{
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Register(this);
}

void PersThiefManager::AddStartShelf(std::uint8_t minute, std::int32_t column, std::int32_t row, std::uint8_t second)
{
    const StartEntry entry { column, row, minute, second };
    mStartShelfList.push_back(entry);
    mSchedule.push_back(entry);
    Level* level = Level::getSingletonPtr();
    if (level == nullptr || level->mEntities == nullptr)
        return;
    auto* shelf = new ThiefStartShelf();
    level->mEntities->Register(shelf);
    shelf->mCellI = column;
    shelf->mCellJ = row;
    shelf->mX = Ravelin::Real(column * 64);
    shelf->mY = Ravelin::Real(row * 24 + 40);
    AddTarget(shelf, 0);
}

void PersThiefManager::ClearStartCells()
{
    Level* level = Level::getSingletonPtr();
    auto* field = level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
    if (field == nullptr)
        return;
    for (const StartEntry& entry : mSchedule)
        // The start places span rows -1..24; a cell outside the field has nothing to clear.
        if (GameField::InField(entry.column, entry.row) && entry.row < GameField::kRows - 1)
            field->SetObjectCode(entry.column, entry.row, 0);
}

void PersThiefManager::Save(SaveWriter& file)
{
    file.WriteI32(mReleased);
    file.WriteF32(mRepeatTimer);
    file.WriteI32(std::int32_t(mStartShelfList.size()));
    for (const StartEntry& entry : mStartShelfList) {
        file.WriteI32(entry.column);
        file.WriteI32(entry.row);
        file.WriteU8(entry.minute);
        file.WriteU8(entry.second);
    }
}

void PersThiefManager::Load(SaveReader& file)
{
    const std::int32_t released = file.ReadI32();
    const float timer = file.ReadF32();
    const std::int32_t count = file.ReadI32();
    // A count the file cannot hold leaves the list as it was; the length check then throws
    // the save away.
    constexpr std::size_t kEntryBytes = 10;
    if (count < 0 || std::size_t(count) * kEntryBytes > file.Remaining())
        return;
    std::vector<StartEntry> list(static_cast<std::size_t>(count));
    for (StartEntry& entry : list) {
        entry.column = file.ReadI32();
        entry.row = file.ReadI32();
        entry.minute = file.ReadU8();
        entry.second = file.ReadU8();
    }
    mReleased = released;
    mRepeatTimer = timer;
    mStartShelfList = std::move(list);
}

void PersThiefManager::UpdateStart(int, int, float)
{
}
