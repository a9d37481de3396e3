/*
 * Releases thieves on a timetable and answers questions about where they stand or hide.
 * AddStartShelf puts each start into two lists: UpdateStart uses up mStartShelfList entry by
 * entry, while mSchedule stays whole and refills it for the next wave. Load checks saved starts
 * against mSchedule too, so the starts must be added before a record is read. Targets work the
 * same way, with a full list and a pool that TargetPool fills again once it is empty.
 */
#include "Pers/PersThiefManager.h"

#include "Entity/BuyersArrow.h"
#include "Entity/EntityManager.h"
#include "Game/GameField.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersRunThief.h"
#include "Util/GameSound.h"

#include <algorithm>
#include <cmath>

namespace {

// A thief without a current animation matches no name, so callers count it as neither standing nor
// hidden.
bool Plays(const PersRunThief& thief, std::initializer_list<const char*> names)
{
    if (thief.mCurrentAnimated == nullptr)
        return false;
    const std::string playing = thief.mCurrentAnimated->GetAnimationName();
    for (const char* name : names)
        if (playing == name)
            return true;
    return false;
}

} // namespace

PersThiefManager::PersThiefManager()
{
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Register(this);
}

PersThiefManager::~PersThiefManager()
{
    if (SaveLoadManager* registry = SaveLoadManager::getSingletonPtr())
        registry->Unregister(this);
}

void PersThiefManager::AddStartShelf(std::uint8_t minute, std::int32_t column, std::int32_t row, std::uint8_t second)
{
    const StartEntry entry { column, row, minute, second };
    mStartShelfList.push_back(entry);
    mSchedule.push_back(entry);
    Level* level = Level::getSingletonPtr();
    // Without a level or its entities the start stays scheduled, but no shelf is made and no
    // target is added.
    if (level == nullptr || level->mEntities == nullptr)
        return;
    auto* shelf = new ThiefStartShelf();
    level->mEntities->Register(shelf);
    shelf->mCellI = column;
    shelf->mCellJ = row;
    shelf->mX = Ravelin::Real(column) * gCellWidth + gFieldOriginX;
    shelf->mY = Ravelin::Real(row) * gCellHeight + gFieldOriginY;
    AddTarget(shelf, 0);
}

void PersThiefManager::ClearStartCells()
{
    Level* level = Level::getSingletonPtr();
    auto* field = level != nullptr ? dynamic_cast<GameField*>(level->Find("GameField")) : nullptr;
    if (field == nullptr)
        return;
    for (const StartEntry& entry : mSchedule)
        // Rows 0..24 only: the object layer's writer takes row -1 as the previous column's end.
        if (entry.column >= 0 && entry.column <= 15 && entry.row >= 0 && entry.row <= 24)
            field->SetObjectCode(entry.column, entry.row, 0);
}

Ravelin::SafeVector<PersThiefManager::ThiefPath>& PersThiefManager::TargetPool()
{
    // The pool is a copy, so entries taken out through the returned reference stay in mTargets for
    // the next refill.
    if (mTargetPool.empty())
        mTargetPool.assign(mTargets.begin(), mTargets.end());
    return mTargetPool;
}

void PersThiefManager::UpdateStart(std::int32_t minute, std::int32_t second, Ravelin::Real dt)
{
    for (auto it = mStartShelfList.begin(); it != mStartShelfList.end(); ++it) {
        // The comparison is strict: a start at 1:30 is not yet due at 1:30, but is at 1:31 and at
        // any second of minute 2.
        const bool due = minute > it->minute || (minute == it->minute && second > it->second);
        if (!due)
            continue;
        // A start that finds every thief out is dropped, not kept for later.
        for (PersRunThief* thief : mThieves) {
            if (thief->mInPlay != 0)
                continue;
            thief->SetActive(true);
            thief->SetIJ(it->column, it->row);
            thief->PlayAnimation("firstrun", it->column < 8 ? 1 : 0);
            PlayGameSound("start_thief");
            ++mReleased;
            break;
        }
        GameLog(" mStartShelfList.erase(it); ");
        // Erasing invalidates the iterator, so the loop must end here. Several overdue starts
        // therefore go out one per call, in list order.
        mStartShelfList.erase(it);
        break;
    }
    if (!mStartShelfList.empty())
        return;
    // The pause is counted only while no start is waiting, so it runs from the call that used up
    // the last one.
    mRepeatTimer += dt;
    if (mRepeatTimer <= kRepeatDelay)
        return;
    for (const StartEntry& entry : mSchedule) {
        std::int32_t m = minute + entry.minute;
        std::int32_t s = second + entry.second;
        // The wave's times are the schedule's shifted by the current clock: at 2:30 an entry of
        // 0:50 gives 2 min 80 s, stored as 3:20. With both seconds below 60 the sum is at most
        // 118, so one carry is enough.
        if (s >= 60) {
            ++m;
            s -= 60;
        }
        mStartShelfList.push_back({ entry.column, entry.row, std::uint8_t(m), std::uint8_t(s) });
    }
    mRepeatTimer = 0;
}

bool PersThiefManager::IsCellFree(const PersRunThief* asker) const
{
    if (asker == nullptr)
        return true;
    std::int32_t i = 0, j = 0;
    asker->GetIJ(i, j);
    for (const PersRunThief* other : mThieves) {
        // A thief who is in play but running through the cell does not occupy it; one of the three
        // named animations must be playing.
        if (other == asker || other->mInPlay == 0 || !Plays(*other, { "stand", "stealing", "stealing1" }))
            continue;
        std::int32_t oi = 0, oj = 0;
        other->GetIJ(oi, oj);
        if (oi == i && oj == j)
            return false;
    }
    return true;
}

bool PersThiefManager::IsThiefInBush() const
{
    for (const PersRunThief* thief : mThieves)
        if (Plays(*thief, { "bush", "bush1" }))
            return true;
    return false;
}

void PersThiefManager::Save(SaveWriter& file)
{
    // Load reads the fields in this same order. An entry takes 4 + 4 + 1 + 1 bytes, which is
    // kEntryBytes.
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
    // Everything is read into locals and assigned at the end, so a refused record leaves the
    // running schedule untouched.
    const std::int32_t released = file.ReadI32();
    const float timer = file.ReadF32();
    const std::uint32_t count = file.ReadCount(kEntryBytes);
    if (file.Failed())
        return;
    // A timer that is not a number would fail the test against kRepeatDelay in UpdateStart and
    // start a wave at once; a negative one would stretch the pause.
    if (released < 0 || !std::isfinite(timer) || timer < 0) {
        GameLog("PersThiefManager record damaged: released %i", released);
        file.Fail();
        return;
    }
    std::list<StartEntry> list;
    for (std::uint32_t n = 0; n < count; ++n) {
        StartEntry entry;
        entry.column = file.ReadI32();
        entry.row = file.ReadI32();
        entry.minute = file.ReadU8();
        entry.second = file.ReadU8();
        // Start places come from the level file: a column of the field, rows -1..24.
        if (file.Failed() || entry.column < 0 || entry.column >= GameField::kColumns || entry.row < -1
            || entry.row >= GameField::kRows - 1) {
            GameLog("PersThiefManager record damaged: start %i,%i", entry.column, entry.row);
            file.Fail();
            return;
        }
        // The list is the level file's schedule, taken again and again: its places and no more.
        const bool scheduled = std::any_of(mSchedule.begin(), mSchedule.end(),
            [&](const StartEntry& planned) { return planned.column == entry.column && planned.row == entry.row; });
        // Times are not compared with the schedule, because later waves shift them by the clock. A
        // second below 60 is what the single carry in UpdateStart relies on.
        if (!file.Check(entry.second < 60, "PersThiefManager.start second")
            || !file.Check(scheduled && count <= mSchedule.size(), "PersThiefManager.start place"))
            return;
        list.push_back(entry);
    }
    mReleased = released;
    mRepeatTimer = timer;
    mStartShelfList = std::move(list);
}
