/*
 * Keeps the level's goals and money and decides when the level is won. AddTask fills the sorted
 * goal list, AddMoney passes each new balance to Report, and Report lowers what remains and sets
 * mAllDone. Save and Load carry only the money and the clock, so the goals must be set up
 * separately.
 */
#include "Game/LevelTaskInfo.h"

#include "Entity/Clickable.h"
#include "Game/Level.h"

#include "Game/GameLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

LevelTaskInfo::LevelTaskInfo() : mTasks("mTasks")
{
    _GetSaveLoadManager()->Register(this);
}

LevelTaskInfo::~LevelTaskInfo()
{
    Clear();
}

LevelTaskInfo* _GetLevelTaskInfo()
{
    LevelTaskInfo* info = LevelTaskInfo::getSingletonPtr();
    if (info == nullptr)
        GAME_ERROR("LevelTaskInfo::mSingleton==NULL");
    return info;
}

// The money stays: the level loader sets it before calling this.
void LevelTaskInfo::Clear()
{
    for (Obj* task : mTasks)
        delete task;
    mTasks.clear();
    mBuyerTypes.clear();
}

bool LevelTaskInfo::CompareTasks(const Obj* a, const Obj* b)
{
    // Two money goals compare false both ways, as the sort requires of equal elements.
    if (a->code == GOODS_MONEY)
        return b->code != GOODS_MONEY;
    if (b->code == GOODS_MONEY)
        return false;
    return a->code < b->code;
}

void LevelTaskInfo::AddTask(std::int32_t count, GoodsType code)
{
    mTasks.push_back(new Obj{code, count, count});
    std::stable_sort(mTasks.begin(), mTasks.end(), CompareTasks);
}

void LevelTaskInfo::Report(std::int32_t amount, GoodsType code)
{
    bool completed = false;
    for (Obj* task : mTasks) {
        if (task->code != code || task->remaining <= 0)
            continue; // once met, a goal stays met
        if (amount == -1) {
            --task->remaining;
            completed |= task->remaining == 0;
        } else {
            // Here the amount is a total, not a change: target 500 with 300 leaves 200.
            std::int64_t left = std::int64_t(task->target) - amount;
            if (left > 0) {
                task->remaining = static_cast<std::int32_t>(left);
            } else {
                task->remaining = 0;
                completed = true;
            }
        }
    }
    if (!completed)
        return;
    // Reached only when this call met a goal; one goal still open takes the mark back.
    mAllDone = 1;
    for (const Obj* task : mTasks)
        if (task->remaining > 0)
            mAllDone = 0;
}

bool LevelTaskInfo::AddMoney(std::int32_t amount)
{
    std::int64_t sum = std::int64_t(mMoney) + amount;
    // A refused negative sum also means Report never gets a balance of -1, which it would count as
    // one sale.
    if (sum < 0)
        return false;
    mMoney = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    Report(mMoney, GOODS_MONEY);
    // The selected object's panel shows the new money.
    if (Level* level = Level::getSingletonPtr())
        if (Clickable* selected = level->GetSelected())
            selected->ChangeGui();
    return true;
}

void LevelTaskInfo::Save(SaveWriter& file)
{
    file.WriteI32(mMoney);
    // Load skips these two bytes, so both must change together.
    file.WriteU8(0);
    file.WriteU8(0);
    file.WriteF32(mElapsedTime);
}

void LevelTaskInfo::Load(SaveReader& file)
{
    std::int32_t money = file.ReadI32();
    file.Skip(2);
    float elapsed = file.ReadF32();
    if (money < 0) {
        GameLog("Level save: money %d below 0, using 0", static_cast<int>(money));
        money = 0;
    }
    // NaN is not below 0, so it needs the finite test.
    if (!std::isfinite(elapsed) || elapsed < 0) {
        GameLog("Level save: clock %f not usable, using 0", static_cast<double>(elapsed));
        elapsed = 0;
    }
    mMoney = money;
    mElapsedTime = elapsed;
}
