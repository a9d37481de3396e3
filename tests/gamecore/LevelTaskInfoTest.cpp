/*
 * Checks the goals of a level and the money and clock saved with them. AddTask makes goals, Report
 * moves what remains of them, and AddMoney changes the money and reports the new total to the
 * money goal. The save record carries money and clock but not the goals, which have to be added
 * again before loading. Loading then measures the restored money against them.
 */
#include "GameTestSupport.h"

#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class LevelTaskInfoTest : public ::testing::Test {
protected:
    // Follows the order of mTasks, so a money goal comes first in the result even when it was
    // added last.
    std::vector<int> Remaining() const
    {
        std::vector<int> left;
        for (const LevelTaskInfo::Obj* task : tasks.mTasks)
            left.push_back(task->remaining);
        return left;
    }
    // The manager must be declared before the tasks, which register with it as they are built.
    // Members are destroyed in reverse, so the tasks also go first.
    SaveLoadManager manager;
    LevelTaskInfo tasks;
};

} // namespace

TEST_F(LevelTaskInfoTest, RegistersAndSortsMoneyFirstThenByCode)
{
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(_GetLevelTaskInfo(), &tasks);
    tasks.AddTask(5, 86);
    tasks.AddTask(1000, GOODS_MONEY);
    tasks.AddTask(3, 84);
    ASSERT_EQ(tasks.mTasks.size(), 3u);
    // By code alone 125 would come last, after 84 and 86.
    EXPECT_EQ(tasks.mTasks[0]->code, 125);
    EXPECT_EQ(tasks.mTasks[1]->code, 84);
    EXPECT_EQ(tasks.mTasks[2]->code, 86);
    EXPECT_EQ(tasks.mTasks[0]->remaining, 1000);
    EXPECT_EQ(tasks.mTasks[0]->target, 1000);
}

TEST_F(LevelTaskInfoTest, ReportSequences)
{
    tasks.AddTask(2, 84);
    tasks.AddTask(1000, GOODS_MONEY);

    struct Step {
        // For money this is the total now held, for other goods a change, such as -1 for one item
        // delivered.
        int amount;
        GoodsType code;
        std::vector<int> remaining; // money goal first
        bool allDone;
    };
    const Step steps[] = {
        {-1, 86, {1000, 2}, false},    // no goal of that code
        {-1, 84, {1000, 1}, false},
        {1200, 125, {0, 1}, false},    // money met, carrots still open
        {500, 125, {0, 1}, false},     // spending does not reopen a met goal
        {-1, 84, {0, 0}, true},        // the last open goal closes
        {-1, 84, {0, 0}, true},        // nothing left to count down
        {300, 125, {0, 0}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("report " + std::to_string(step.amount) + " of " + std::to_string(step.code));
        tasks.Report(step.amount, step.code);
        EXPECT_EQ(Remaining(), step.remaining);
        EXPECT_EQ(tasks.IsAllDone(), step.allDone);
    }
}

TEST_F(LevelTaskInfoTest, MoneyProgressAndNoGoals)
{
    tasks.Report(-1, 84); // no goals at all: never done
    tasks.Report(100, GOODS_MONEY);
    EXPECT_FALSE(tasks.IsAllDone());

    tasks.AddTask(1000, GOODS_MONEY);
    // What remains is worked out from the target, not from the last remainder: 1000 - 400 leaves
    // 600, then 1000 - 999 leaves 1. Taking 999 off the 600 would have closed the goal too early.
    tasks.Report(400, GOODS_MONEY);
    EXPECT_EQ(Remaining(), (std::vector<int>{600}));
    tasks.Report(999, GOODS_MONEY);
    EXPECT_EQ(Remaining(), (std::vector<int>{1}));
    EXPECT_FALSE(tasks.IsAllDone());
    tasks.Report(1000, GOODS_MONEY);
    EXPECT_TRUE(tasks.IsAllDone());
}

TEST_F(LevelTaskInfoTest, AddMoneyRefusesBelowZeroAndCapsAtTheTop)
{
    tasks.AddTask(1000, GOODS_MONEY);
    tasks.mMoney = 700;
    // 700 - 701 would be -1, so the call returns false and takes nothing. Taking exactly 700 is
    // allowed and leaves 0.
    EXPECT_FALSE(tasks.AddMoney(-701));
    EXPECT_EQ(tasks.GetMoney(), 700);
    EXPECT_TRUE(tasks.AddMoney(-700));
    EXPECT_EQ(tasks.GetMoney(), 0);
    EXPECT_TRUE(tasks.AddMoney(1200)); // reports the new money to the goals
    EXPECT_EQ(Remaining(), (std::vector<int>{0}));
    EXPECT_TRUE(tasks.IsAllDone());

    const int max = std::numeric_limits<std::int32_t>::max();
    // Adding 100 here would pass the 32-bit maximum by 95. The call still succeeds and the surplus
    // is dropped.
    tasks.mMoney = max - 5;
    EXPECT_TRUE(tasks.AddMoney(100));
    EXPECT_EQ(tasks.GetMoney(), max);
    EXPECT_TRUE(tasks.AddMoney(max));
    EXPECT_EQ(tasks.GetMoney(), max);
    EXPECT_FALSE(tasks.AddMoney(std::numeric_limits<std::int32_t>::min())); // would be -1
    EXPECT_EQ(tasks.GetMoney(), max);
}

TEST_F(LevelTaskInfoTest, RestoredMoneyMeetsTheMoneyGoal)
{
    tasks.mMoney = 1500;
    tasks.mElapsedTime = 75.25f;
    SaveWriter file;
    manager.SaveAll(file);

    // The level is rebuilt from its file (goals afresh, starting money), then the record loads.
    tasks.Clear();
    tasks.mMoney = 200;
    tasks.mElapsedTime = 0;
    tasks.AddTask(1000, GOODS_MONEY);
    tasks.AddTask(4, 88);
    SaveReader reader(file.Data());
    ASSERT_TRUE(manager.LoadAll(reader));
    EXPECT_EQ(tasks.GetMoney(), 1500);
    EXPECT_EQ(tasks.mElapsedTime, 75.25f);
    // The restored 1500 covers the goal of 1000, while the goal of 4 for code 88 stays open
    // because the record says nothing about it.
    EXPECT_EQ(Remaining(), (std::vector<int>{0, 4}));
    EXPECT_FALSE(tasks.IsAllDone());
}

TEST_F(LevelTaskInfoTest, UnusableMoneyOrClockLoadsAsZero)
{
    const float clocks[] = {-1.0f, std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float clock : clocks) {
        gamecore_test::LogCapture log;
        SaveWriter file;
        // The record is laid out by hand as 4 bytes of money, two single bytes and a 4-byte float,
        // which makes the 10 bytes checked below. Load is called directly, so no length follows
        // the record.
        file.WriteI32(-50);
        file.WriteU8(0);
        file.WriteU8(0);
        file.WriteF32(clock);
        SaveReader reader(file.Data());
        tasks.Load(reader);
        EXPECT_EQ(tasks.GetMoney(), 0);
        EXPECT_EQ(tasks.mElapsedTime, 0.0f);
        EXPECT_EQ(reader.Position(), 10u);
        // Both values are bad in each round, which gives two log lines. The log is made anew
        // inside the loop, so lines from the round before do not count.
        EXPECT_EQ(log.Lines().size(), 2u);
    }
}
