/*
 * Keeps a short queue of paid orders and shows the registered queues as clickable icon rows.
 * AddTask takes the money and RemoveTask can give it back, both through TaskCost, so a cancelled
 * order returns what the table asks for it. The manager only borrows the queues: Draw and Update
 * walk the same list and work out slot positions from mTaskX, mTaskY and kSlotStep. A click in
 * Update ends in RemoveTask with a refund, and the next Draw shows the shortened row.
 */
#include "Entity/EntityTask.h"

#include "App/InputManager.h"
#include "GUI/InputLocks.h"
#include "Game/GameLog.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiElement.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Scenes/MoneyAnimation.h"
#include "Util/StringConv.h"

#include <algorithm>

using Ravelin::Real;

namespace {

// A white label in the level's "MoneyAnimation", when there is one.
void AddMoneyLabel(const std::string& text, Real x, Real y)
{
    Level* level = Level::getSingletonPtr();
    if (level == nullptr)
        return;
    if (auto* labels = dynamic_cast<MoneyAnimation*>(level->Find("MoneyAnimation")))
        labels->Add(text, 0, x, y, Ravelin::Colour(1, 1, 1, 1));
}

} // namespace

EntityTask::EntityTask(Entity* owner) : mTasks("mTasks"), mOwner(owner)
{
    // The longest queue a level allows, so an order placed in play takes no memory.
    mTasks.reserve(kSlots);
}

EntityTask::~EntityTask() = default;

std::int32_t EntityTask::TaskCost(GoodsType code)
{
    // The table counts from 0, so code 84 asks for entry 0 and code 128 for entry 44. An order is
    // also free when there is no table.
    if (code < 84 || code > 128)
        return 0;
    TableCost* table = TableCost::getSingletonPtr();
    return table != nullptr ? table->GetTaskCost(code - 84) : 0;
}

bool EntityTask::AddTask(GoodsType code)
{
    if (mTasks.size() >= mMaxTasks)
        return false;
    const std::int32_t cost = TaskCost(code);
    LevelTaskInfo* info = _GetLevelTaskInfo();
    // Subtracted in 64 bits, so the test itself can't overflow. Money equal to the cost is enough.
    if (std::int64_t(info->GetMoney()) - cost < 0)
        return false;
    // The order goes in before the payment, so the panel that the payment refreshes already
    // shows it.
    mTasks.push_back(code);
    // A refused payment takes the order out again, leaving the queue as it was before the call.
    if (!info->AddMoney(-cost)) {
        mTasks.pop_back();
        return false;
    }
    return true;
}

bool EntityTask::RemoveTask(std::uint8_t index, bool refund)
{
    if (index >= mTasks.size())
        return false;
    // Copied before the erase, as the refund still needs the code to look up its cost.
    const GoodsType code = mTasks[index];
    // Off the queue first: the refund refreshes the selected object's panel, which must not show
    // the cancelled order any more.
    mTasks.erase(mTasks.begin() + index);
    if (refund) {
        const std::int32_t cost = TaskCost(code);
        // A refund never fails (the sum is held at the largest amount). The payment refreshes
        // the level's selection; an owner that is not selected keeps the panel it does not show.
        _GetLevelTaskInfo()->AddMoney(cost);
        AddMoneyLabel(Ravelin::IntToString(cost), mTaskX - 20 + 24 * Real(index), mTaskY);
    }
    return true;
}

GoodsType EntityTask::GetTask(std::uint8_t index) const
{
    return index < mTasks.size() ? mTasks[index] : GoodsType(0);
}

void EntityTask::Save(SaveWriter& file)
{
    file.WriteI32(static_cast<std::int32_t>(mTasks.size()));
    for (GoodsType code : mTasks)
        file.WriteU8(code);
    file.WriteU8(mMaxTasks);
}

void EntityTask::Load(SaveReader& file)
{
    const std::int32_t count = file.ReadI32();
    if (count > kSlots) {
        GameLog("Level save: order queue of %d, more than %u", static_cast<int>(count), unsigned(kSlots));
        file.Fail();
        return;
    }
    // The codes go into a local list, and the queue is replaced only after the last check, so a
    // record that fails halfway changes neither the orders nor the maximum.
    std::vector<GoodsType> codes;
    for (std::int32_t i = 0; i < count; ++i)
        codes.push_back(file.ReadU8());
    // After a failed read the code check is skipped, and the test below the next read makes the
    // return. An empty list passes the check.
    if (!file.Failed()
        && !file.Check(std::all_of(codes.begin(), codes.end(), IsOrderCode), "EntityTask.order code"))
        return;
    const std::uint8_t maximum = file.ReadU8();
    if (file.Failed())
        return;
    if (maximum > kSlots) {
        GameLog("Level save: order queue maximum %u, more than %u", unsigned(maximum), unsigned(kSlots));
        file.Fail();
        return;
    }
    mTasks.assign(codes.begin(), codes.end());
    mMaxTasks = maximum;
}

// ---------------------------------------------------------------------------------------------

EntityTaskManager::EntityTaskManager() : mTasks("mTasks")
{
}

EntityTaskManager::~EntityTaskManager()
{
    // Only the sprite is released here; the queues belong to whoever registered them.
    if (mSprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
}

EntityTaskManager* _GetEntityTaskManager()
{
    EntityTaskManager* manager = EntityTaskManager::getSingletonPtr();
    if (manager == nullptr)
        GAME_ERROR("EntityTaskManager::mSingleton==NULL");
    return manager;
}

void EntityTaskManager::Register(EntityTask* task)
{
    // The pointer is kept as it is and used without a test in Draw and Update, so it must not be
    // null and must stay valid as long as the manager is in use. Registering a queue twice would
    // draw it twice and let one click cancel two of its orders.
    mTasks.push_back(task);
}

void EntityTaskManager::Load()
{
    mSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("GuiBuilding.lua", "BuildingTaskList");
}

std::uint16_t EntityTaskManager::FrameOfGoods(GoodsType code)
{
    // The four ranges fill frames 2 to 42 without a gap, after the empty and locked frames:
    // 126..128 give 2..4, 84..112 give 5..33, 115..117 give 34..36 and 119..124 give 37..42. Codes
    // between the ranges, such as 113 or 118, have no icon and look like an empty slot.
    if (code >= 126 && code <= 128)
        return static_cast<std::uint16_t>(code - 124);
    if (code >= 84 && code <= 112)
        return static_cast<std::uint16_t>(code - 79);
    if (code >= 115 && code <= 117)
        return static_cast<std::uint16_t>(code - 81);
    if (code >= 119 && code <= 124)
        return static_cast<std::uint16_t>(code - 82);
    return kFrameEmpty;
}

void EntityTaskManager::Draw()
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0)
        return;
    const Ravelin::Vector2 mouse = Ravelin::GuiMousePosition();
    for (unsigned q = 0; q < mTasks.size(); ++q) {
        EntityTask* task = mTasks[q];
        const unsigned count = task->GetTaskCount();
        const unsigned maximum = task->mMaxTasks;
        const int y = Ravelin::TruncToInt(task->mTaskY);
        for (unsigned k = 0; k < count; ++k) {
            const Real slotX = task->mTaskX + Real(kSlotStep) * Real(k);
            const int x = Ravelin::TruncToInt(slotX);
            const std::uint16_t frame = FrameOfGoods(task->mTasks[k]);
            mSprite->DrawFrame(frame, x, y);
            // The lit area is 22 wide against a step of 23, so neighbouring icons don't light
            // together. Colour and blend are put back because the same sprite draws the next
            // slots.
            if (mouse.x >= slotX && mouse.x <= slotX + 22 && mouse.y >= task->mTaskY && mouse.y <= task->mTaskY + 23) {
                mSprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
                mSprite->SetColour(1, 1, 1, 0.5f);
                mSprite->DrawFrame(frame, x, y);
                mSprite->SetColour(1, 1, 1, 1);
                mSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
            }
        }
        // With 2 orders and a maximum of 4, slots 0 and 1 show icons, 2 and 3 are empty and 4 is
        // locked.
        for (unsigned k = count; k < maximum && k < EntityTask::kSlots; ++k)
            mSprite->DrawFrame(kFrameEmpty, Ravelin::TruncToInt(task->mTaskX + Real(kSlotStep) * Real(k)), y);
        // Starts at the larger of the two, so a queue longer than its maximum, which Load accepts,
        // keeps its icons: 3 orders with a maximum of 2 lock slots 3 and 4 only.
        for (unsigned k = std::max(count, maximum); k < EntityTask::kSlots; ++k)
            mSprite->DrawFrame(kFrameLocked, Ravelin::TruncToInt(task->mTaskX + Real(kSlotStep) * Real(k)), y);
    }
}

bool EntityTaskManager::Update(Real)
{
    Ravelin::InputManager* input = Ravelin::InputManager::getSingletonPtr();
    if (input == nullptr || !input->LeftClicked() || gInputLockClick || gInputLockLevel || gInputLockAll)
        return true;
    const Ravelin::Vector2 mouse = Ravelin::GuiMousePosition();
    for (unsigned q = 0; q < mTasks.size(); ++q) {
        EntityTask* task = mTasks[q];
        if (mouse.y < task->mTaskY || mouse.y > task->mTaskY + 23)
            continue;
        // Only slots that hold an order are tested, so clicks on empty or locked ones do nothing.
        for (unsigned k = 0; k < task->GetTaskCount(); ++k) {
            const Real slotX = task->mTaskX + Real(kSlotStep) * Real(k);
            if (mouse.x >= slotX && mouse.x <= slotX + 23) {
                // The column x + 23 of one slot is the first of the next: one click cancels one
                // order of a queue.
                task->RemoveTask(static_cast<std::uint8_t>(k), true);
                // Leaves this queue at once, since the removal has moved the later orders up and
                // the next slot now holds a different one. The outer loop goes on to the other
                // queues.
                break;
            }
        }
    }
    return true;
}
