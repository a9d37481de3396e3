/*
 * Exercises achievement progress and its save file. Definitions are added in code, AddProgress
 * moves them towards their goals and pays prizes into a running total, and Save and Load carry
 * that state through a file made of a header and one record per achievement. The load tests build
 * files by hand or cut a real one short, after giving the system some progress, so that a failed
 * load can be seen to clear it.
 */
#include "GameTestSupport.h"

#include "Game/AchievementSystem.h"
#include "Game/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Id is not part of the definition here; callers pass it to AddDefinition. Progress and flags keep
// their defaults.
AchievementData Definition(std::int32_t prize, std::uint32_t maxProgress)
{
    AchievementData data;
    data.mHeader = "ACHIEVEMENT_HEADER";
    data.mPrize = prize;
    data.mMaxProgress = maxProgress;
    return data;
}

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so tests do not share files, and leftovers
        // of an aborted run are removed before it is created.
        mDir = std::filesystem::current_path() / ("achievements-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override { std::filesystem::remove_all(mDir); }
    std::string PathOf(const char* name) const { return (mDir / name).string(); }
    // A failed ASSERT leaves only this helper, not the calling test, which would carry on without
    // the file.
    static void WriteBytes(const std::string& path, const SaveWriter& file) { ASSERT_TRUE(file.WriteFile(path)); }

    std::filesystem::path mDir;
    AchievementSystem system;
};

} // namespace

TEST_F(AchievementTest, AddProgressTable)
{
    system.AddDefinition(1, Definition(100, 100));
    system.AddDefinition(2, Definition(30, 0));
    system.AddDefinition(3, Definition(5, 10));
    EXPECT_FALSE(system.AddDefinition(1, Definition(999, 1))); // the first definition stays
    EXPECT_EQ(system.Find(1)->mPrize, 100);
    // Rewarded is set beforehand so that the check after the steps can show completion clearing
    // it, while the menu bit must survive.
    system.Find(1)->mFlags = AchievementData::kRewarded | AchievementData::kMenuShown;

    struct Step {
        std::uint32_t id;
        std::int32_t amount;
        bool completes;
        std::uint32_t progress; // of that id afterwards
        std::int32_t total;
    };
    // The steps run in order on one system, so each row builds on the last. Id 1 goes from 40 by
    // 70 to 110, is clamped to 100 and pays 100; id 2 then adds 30, which makes 130.
    const Step steps[] = {
        {1, 40, false, 40, 0},
        {1, -30, false, 40, 0},  // negative counts as nothing, never as a huge number
        {1, 70, true, 100, 100}, // clamped to the goal, prize once
        {1, 5, false, 100, 100}, // complete: unchanged
        {2, 0, true, 0, 130},    // a goal of 0 completes on the first call
        {3, 0, false, 0, 130},
        {7, 1, false, 0, 130},   // not defined
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("id " + std::to_string(step.id) + " amount " + std::to_string(step.amount));
        EXPECT_EQ(system.AddProgress(step.id, step.amount), step.completes);
        // Id 7 has no definition, so only its return value and the unchanged total are checked.
        if (AchievementData* data = system.Find(step.id)) {
            EXPECT_EQ(data->mProgress, step.progress);
        }
        EXPECT_EQ(system.GetPrizeTotal(), step.total);
    }
    // Completion sets bit 0, clears bit 1 (not rewarded yet), leaves bit 2.
    EXPECT_EQ(system.Find(1)->mFlags, AchievementData::kComplete | AchievementData::kMenuShown);
    EXPECT_EQ(system.mCompletedSinceReset, 2);
    // Still 1 after two completions, so this is not a count like the field above.
    EXPECT_EQ(system.mNewCompletion, 1);
}

TEST_F(AchievementTest, ProgressSaturatesInsteadOfWrapping)
{
    // The goal is 4294967295. Two additions of 2147483647 reach 4294967294, one short of it, so
    // only the third call completes.
    system.AddDefinition(4, Definition(1, std::numeric_limits<std::uint32_t>::max()));
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    EXPECT_FALSE(system.AddProgress(4, big));
    EXPECT_FALSE(system.AddProgress(4, big));
    EXPECT_TRUE(system.AddProgress(4, big)); // would wrap to a small number in 32 bits
    EXPECT_EQ(system.Find(4)->mProgress, std::numeric_limits<std::uint32_t>::max());
}

TEST_F(AchievementTest, SaveGolden)
{
    // Id 12 is defined before id 1, yet the file must list id 1 first: records follow id order,
    // not the order of definition.
    system.AddDefinition(12, Definition(50, 1));
    system.AddDefinition(1, Definition(100, 100));
    system.AddProgress(1, 100);
    system.AddProgress(12, 1);
    ASSERT_EQ(system.GetPrizeTotal(), 150);
    system.Find(12)->mFlags |= AchievementData::kRewarded;
    ASSERT_TRUE(system.Save(PathOf("Save1_2.dat")));

    SaveReader reader;
    ASSERT_TRUE(reader.ReadFile(PathOf("Save1_2.dat")));
    // Three header fields of 4 bytes make 12, and two records of three such fields add 24, which
    // gives 36.
    ASSERT_EQ(reader.Size(), 12u + 2 * 12u);
    Bytes bytes(36);
    reader.ReadBytes(bytes.data(), bytes.size());
    // Fields are stored low byte first, so 0x6D, 0x03 reads as 0x036D. The last flags value, 3, is
    // complete (1) plus rewarded (2).
    EXPECT_EQ(bytes, (Bytes{0x6D, 0x03, 0, 0, 0x96, 0, 0, 0, 2, 0, 0, 0,   // version 877, total 150, count 2
                          1, 0, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0,           // id 1, progress 100, complete
                          12, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}));         // id 12, flags saved whole
}

TEST_F(AchievementTest, LoadMatchesRecordsById)
{
    // Saved by a version that knew ids 1, 5 and 8; this one knows 1, 5 and 14.
    SaveWriter file;
    file.WriteU32(877);
    file.WriteI32(240);
    file.WriteU32(3);
    // Each row is id, progress, flags. Id 8 sits between the known ones, so the load has to step
    // over its record and still read id 5.
    const std::uint32_t records[][3] = {{1, 100, 5}, {8, 3, 0}, {5, 2, 0}};
    for (const auto& record : records)
        for (std::uint32_t field : record)
            file.WriteU32(field);
    WriteBytes(PathOf("Save1_2.dat"), file);

    system.AddDefinition(1, Definition(100, 100));
    system.AddDefinition(5, Definition(10, 10));
    system.AddDefinition(14, Definition(10, 1));
    system.AddProgress(14, 0); // progress from before the load is wiped
    gamecore_test::LogCapture log;
    EXPECT_TRUE(system.Load(PathOf("Save1_2.dat")));
    EXPECT_EQ(system.Find(1)->mProgress, 100u);
    EXPECT_EQ(system.Find(1)->mFlags, 5u);
    EXPECT_EQ(system.Find(5)->mProgress, 2u);
    EXPECT_EQ(system.Find(14)->mProgress, 0u);
    EXPECT_EQ(system.Find(14)->mFlags, 0u);
    // The total is taken from the header. Adding up prizes would give 100, as only id 1 is
    // complete.
    EXPECT_EQ(system.GetPrizeTotal(), 240);
    EXPECT_TRUE(log.Contains("load not found mAchievementsData[8]"));
    EXPECT_FALSE(log.Contains("несоответствие")); // same count, different ids

    // One more definition than records: the size message, and the rest still loads.
    system.AddDefinition(2, Definition(1, 1));
    log.Clear();
    EXPECT_TRUE(system.Load(PathOf("Save1_2.dat")));
    EXPECT_TRUE(log.Contains("несоответствие размеров массивов mAchievementsData (4) и загружаемого (3)"));
    EXPECT_EQ(system.Find(5)->mProgress, 2u);
    EXPECT_EQ(system.GetPrizeTotal(), 240);
}

TEST_F(AchievementTest, MissingWrongVersionAndCutFilesStartFromNothing)
{
    system.AddDefinition(1, Definition(100, 100));
    system.AddDefinition(2, Definition(5, 5));

    // Progress and prize are set first; otherwise the zeros below would hold even if a failed load
    // cleared nothing.
    system.AddProgress(1, 100);
    EXPECT_FALSE(system.Load(PathOf("none.dat")));
    EXPECT_EQ(system.Find(1)->mProgress, 0u);
    EXPECT_EQ(system.Find(1)->mFlags, 0u);
    EXPECT_EQ(system.GetPrizeTotal(), 0);

    SaveWriter other;
    // Apart from its version the file is well formed, with no records, so the version alone causes
    // the refusal.
    other.WriteU32(876);
    other.WriteI32(10);
    other.WriteU32(0);
    WriteBytes(PathOf("old.dat"), other);
    gamecore_test::LogCapture log;
    // The failed load above cleared id 1, so it can complete and pay again here.
    system.AddProgress(1, 100);
    EXPECT_FALSE(system.Load(PathOf("old.dat")));
    EXPECT_TRUE(log.Contains("Wrong vesrion"));
    EXPECT_EQ(system.GetPrizeTotal(), 0);
    EXPECT_EQ(system.Find(1)->mProgress, 0u);

    // Records that cannot fit: treated like another version, total included.
    system.AddProgress(2, 5);
    ASSERT_TRUE(system.Save(PathOf("full.dat")));
    SaveReader full;
    ASSERT_TRUE(full.ReadFile(PathOf("full.dat")));
    Bytes bytes(full.Size());
    full.ReadBytes(bytes.data(), bytes.size());
    // The cuts fall inside the version, inside the count, right after a header that promises two
    // records, and one byte before the end of the last record.
    for (std::size_t size : {std::size_t(3), std::size_t(10), std::size_t(12), bytes.size() - 1}) {
        SCOPED_TRACE("cut to " + std::to_string(size));
        SaveWriter cut;
        cut.WriteBytes(bytes.data(), size);
        WriteBytes(PathOf("cut.dat"), cut);
        // Completes id 1 again on each turn, so every cut file meets state that it has to clear.
        system.AddProgress(1, 100);
        EXPECT_FALSE(system.Load(PathOf("cut.dat")));
        EXPECT_EQ(system.GetPrizeTotal(), 0);
        EXPECT_EQ(system.Find(1)->mProgress, 0u);
        EXPECT_EQ(system.Find(2)->mProgress, 0u);
    }

    // The whole file loads.
    EXPECT_TRUE(system.Load(PathOf("full.dat")));
    EXPECT_EQ(system.Find(2)->mProgress, 5u);
    EXPECT_EQ(system.GetPrizeTotal(), 5);
}
