/*
 * Checks the save format from single fields up to whole files. SaveWriter appends little-endian
 * bytes, and SaveReader takes them back in the same order and remembers a failure once it has run
 * past the end. SaveLoadManager walks the registered records in the order they were built and
 * stores after each the number of bytes it wrote. On loading it compares that number with what the
 * record read and stops at the first mismatch. Most manager tests use fake records with known
 * bytes, so the expected files can be written out by hand.
 */
#include "GameTestSupport.h"
#include "support/AssertCatcher.h"

#include "Game/LevelTaskInfo.h"
#include "Game/SaveLoad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Writes `size` bytes 1, 2, 3, ...; reads back `readSize` bytes (default: the same) and keeps them.
class FakeRecord : public Saveable {
public:
    // Registering here means a manager must already exist, and the order in which records are
    // built is their order in the file. A readSize that differs from size imitates a record whose
    // Load does not match its Save.
    FakeRecord(std::size_t size, std::size_t readSize) : mSize(size), mReadSize(readSize)
    {
        _GetSaveLoadManager()->Register(this);
    }
    explicit FakeRecord(std::size_t size) : FakeRecord(size, size) {}

    void Save(SaveWriter& file) override
    {
        for (std::size_t i = 0; i < mSize; ++i)
            file.WriteU8(static_cast<std::uint8_t>(i + 1));
    }
    void Load(SaveReader& file) override
    {
        // Counted before the read, so a load that runs out of bytes still shows as one.
        ++mLoads;
        mRead.assign(mReadSize, 0);
        // An empty vector's data() may be null, so a record of no bytes skips the read.
        if (mReadSize > 0)
            file.ReadBytes(mRead.data(), mReadSize);
    }

    std::size_t mSize;
    std::size_t mReadSize;
    int mLoads = 0;
    Bytes mRead;
};

// A list of 4-byte numbers with its count, read through the bounded count.
class ListRecord : public Saveable {
public:
    ListRecord() { _GetSaveLoadManager()->Register(this); }
    void Save(SaveWriter& file) override
    {
        file.WriteU32(static_cast<std::uint32_t>(mValues.size()));
        for (std::uint32_t v : mValues)
            file.WriteU32(v);
    }
    void Load(SaveReader& file) override
    {
        mValues.clear();
        // The 4 is the size of one element. A count whose elements cannot fit in the bytes left
        // comes back as 0, so the loop does not run and the list stays empty.
        std::uint32_t count = file.ReadCount(4);
        for (std::uint32_t i = 0; i < count; ++i)
            mValues.push_back(file.ReadU32());
    }
    std::vector<std::uint32_t> mValues;
};

// Takes the first size bytes. The size must not be more than there are, as the end iterator is not
// checked.
Bytes Cut(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

} // namespace

TEST(SaveWriter, FieldsAreLittleEndianAndFixedTextIsZeroFilled)
{
    SaveWriter file;
    file.WriteU8(0xAB);
    file.WriteU16(0x1234);
    file.WriteU32(0xDEADBEEF);
    file.WriteI32(-2);
    file.WriteF32(1.5f);
    // The low byte comes first: 0x1234 is stored as 34 12, -2 as FE FF FF FF, and 1.5, which is
    // 0x3FC00000, as 00 00 C0 3F. The sizes 1 + 2 + 4 + 4 + 4 give position 15.
    EXPECT_EQ(file.Data(), (Bytes{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}));
    EXPECT_EQ(file.Position(), 15u);

    SaveWriter text;
    text.WriteChars("idle", 50);
    Bytes expected(50, 0);
    expected[0] = 'i', expected[1] = 'd', expected[2] = 'l', expected[3] = 'e';
    EXPECT_EQ(text.Data(), expected);

    // Too long for the field: cut so that a zero still ends it.
    SaveWriter longText;
    longText.WriteChars(std::string(60, 'x'), 50);
    ASSERT_EQ(longText.Data().size(), 50u);
    EXPECT_EQ(longText.Data()[48], 'x');
    EXPECT_EQ(longText.Data()[49], 0);
}

TEST(SaveReader, ReadsEveryFieldBackAndFixedTextStopsAtZeroOr49)
{
    SaveWriter file;
    file.WriteU8(7);
    file.WriteU16(65535);
    file.WriteU32(4000000000u);
    file.WriteI32(-123456);
    file.WriteF32(1.5f);
    file.WriteChars("walk_left", 50);
    Bytes noZero(50, 'a'); // a field written by something else, with no terminating zero
    file.WriteBytes(noZero.data(), noZero.size());

    SaveReader reader(file.Data());
    EXPECT_EQ(reader.ReadU8(), 7);
    EXPECT_EQ(reader.ReadU16(), 65535);
    EXPECT_EQ(reader.ReadU32(), 4000000000u);
    EXPECT_EQ(reader.ReadI32(), -123456);
    EXPECT_EQ(reader.ReadF32(), 1.5f);
    EXPECT_EQ(reader.ReadChars(50), "walk_left");
    // The text stops at 49 characters, but all 50 bytes of the field are used up, which is why
    // nothing remains below.
    EXPECT_EQ(reader.ReadChars(50), std::string(49, 'a'));
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(SaveReader, ReadPastTheEndGivesZeroStaysAtTheEndAndFails)
{
    SaveReader reader(Bytes{1, 2, 3});
    EXPECT_EQ(reader.ReadU16(), 0x0201);
    // The odd byte is not handed out as part of a value. The read gives 0 and moves to the end, so
    // the position becomes 3.
    EXPECT_EQ(reader.ReadU32(), 0u); // only one byte left
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.Position(), 3u);
    EXPECT_EQ(reader.ReadU8(), 0); // stays failed even for reads of nothing left
    EXPECT_EQ(reader.ReadChars(50), "");
    EXPECT_TRUE(reader.Failed());
}

TEST(SaveReader, CountMustFitInTheBytesLeft)
{
    SaveWriter file;
    file.WriteU32(2);
    file.WriteU32(10);
    file.WriteU32(20);
    // After the count 8 bytes are left, and 2 elements of 4 bytes fill them exactly, which is
    // still allowed.
    SaveReader exact(file.Data());
    EXPECT_EQ(exact.ReadCount(4), 2u);
    EXPECT_FALSE(exact.Failed());
    SaveReader tooWide(file.Data());
    EXPECT_EQ(tooWide.ReadCount(5), 0u); // 2 elements of 5 bytes do not fit in 8
    EXPECT_TRUE(tooWide.Failed());
    // The count is 4294967295 with 2 bytes behind it. A refused count also moves the reader to the
    // end, so nothing after it can be read as data.
    SaveReader huge(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2});
    EXPECT_EQ(huge.ReadCount(1), 0u);
    EXPECT_TRUE(huge.Failed());
    EXPECT_EQ(huge.Position(), huge.Size());
}

TEST(SaveFile, WriteFileReplacesThroughATemporaryAndReadsBack)
{
    auto dir = std::filesystem::current_path() / "savefile-test";
    // Clears what a run that stopped early may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string path = (dir / "Save1_4.dat").string();
    { std::ofstream(path) << "an older and longer file than the new one"; }

    SaveWriter file;
    file.WriteU32(877);
    ASSERT_TRUE(file.WriteFile(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    SaveReader reader;
    ASSERT_TRUE(reader.ReadFile(path));
    // Only the new 4 bytes are there, with no tail of the longer old text.
    EXPECT_EQ(reader.Size(), 4u);
    EXPECT_EQ(reader.ReadU32(), 877u);

    EXPECT_FALSE(reader.ReadFile((dir / "missing.dat").string()));
    // A folder where the save should be is no save (and no attempt to read 2^63 bytes).
    std::filesystem::create_directories(dir / "Save2_4.dat");
    EXPECT_FALSE(reader.ReadFile((dir / "Save2_4.dat").string()));
    // The reader held 4 bytes from the good read, and a failed one leaves it empty.
    EXPECT_EQ(reader.Size(), 0u);
    EXPECT_FALSE(file.WriteFile((dir / "no-such-folder" / "x.dat").string()));
    std::filesystem::remove_all(dir);
}

TEST(SaveLoadManager, RecordsAreFollowedByTheirLengths)
{
    SaveLoadManager manager;
    FakeRecord a(5), b(0), c(12);
    SaveWriter file;
    manager.SaveAll(file);
    // The records of 5, 0 and 12 bytes are each followed by a 4-byte length, so the file has 5 + 4
    // + 0 + 4 + 12 + 4 = 29 bytes. An empty record still has its length.
    Bytes expected{1, 2, 3, 4, 5, 5, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 0, 0, 0};
    EXPECT_EQ(file.Data(), expected);
    EXPECT_EQ(file.Position(), 29u);

    SaveReader reader(file.Data());
    EXPECT_TRUE(manager.LoadAll(reader));
    EXPECT_EQ(c.mRead, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(SaveLoadManager, LevelTaskInfoRecordGolden)
{
    SaveLoadManager manager;
    LevelTaskInfo tasks;
    tasks.mMoney = 1234;
    tasks.mElapsedTime = 12.5f;
    SaveWriter file;
    manager.SaveAll(file);
    // 1234 is 0x04D2, stored as D2 04 00 00. Two zero bytes follow, then 12.5, which is
    // 0x41480000, as 00 00 48 41. The last four bytes are the record's length, 10.
    EXPECT_EQ(file.Data(), (Bytes{0xD2, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x41, 0x0A, 0x00, 0x00, 0x00}));
}

TEST(SaveLoadManager, CutFileFailsAtTheRightRecordAndReadsNothingAfter)
{
    // Layout: record 0 at 0..5, its length 5..9; record 1 (empty) length 9..13;
    // record 2 at 13..25, its length 25..29.
    struct Case {
        std::size_t size;
        int failingRecord; // -1: everything matches
    };
    // A whole record whose length is cut off fails too: at 5 bytes record 0 is complete but has no
    // length. At 9 bytes record 1 has nothing to read and fails on its missing length alone.
    const Case cases[] = {
        {29, -1}, {3, 0}, {5, 0}, {7, 0}, {9, 1}, {11, 1}, {13, 2}, {20, 2}, {25, 2}, {28, 2}, {0, 0},
    };
    Bytes full;
    {
        // The inner block ends the first manager and its records before the loop builds new ones,
        // so records register with the manager of their own round.
        SaveLoadManager manager;
        FakeRecord a(5), b(0), c(12);
        SaveWriter file;
        manager.SaveAll(file);
        full = file.Data();
    }
    for (const Case& test : cases) {
        SCOPED_TRACE("file cut to " + std::to_string(test.size) + " bytes");
        gamecore_test::LogCapture log;
        SaveLoadManager manager;
        FakeRecord a(5), b(0), c(12);
        FakeRecord* records[] = {&a, &b, &c};
        SaveReader reader(Cut(full, test.size));
        EXPECT_EQ(manager.LoadAll(reader), test.failingRecord < 0);
        for (int i = 0; i < 3; ++i) {
            // The failing record is itself loaded, as the mismatch is found only after its read.
            // The ones after it are not.
            bool reached = test.failingRecord < 0 || i <= test.failingRecord;
            EXPECT_EQ(records[i]->mLoads, reached ? 1 : 0) << "record " << i;
        }
        if (test.failingRecord >= 0) {
            EXPECT_TRUE(log.Contains("record " + std::to_string(test.failingRecord) + " "));
        }
    }
}

TEST(SaveLoadManager, ReaderOneByteShortStopsAtThatRecord)
{
    Bytes saved;
    {
        SaveLoadManager manager;
        FakeRecord a(5), b(3), c(2);
        SaveWriter file;
        manager.SaveAll(file);
        saved = file.Data();
    }
    gamecore_test::LogCapture log;
    SaveLoadManager manager;
    // Record 1 was saved with 3 bytes but reads 2. It starts at byte 9, after 5 bytes and a 4-byte
    // length. The next four bytes are then 3, 3, 0, 0, which as a number is 771 and not 2.
    FakeRecord a(5), b(3, 2), c(2);
    SaveReader reader(saved);
    EXPECT_FALSE(manager.LoadAll(reader));
    EXPECT_EQ(a.mLoads, 1);
    EXPECT_EQ(b.mLoads, 1);
    EXPECT_EQ(c.mLoads, 0);
    EXPECT_TRUE(log.Contains("record 1 at byte 9 does not match: read 2, stored"));
}

TEST(SaveLoadManager, OversizeCountFailsTheRecord)
{
    SaveLoadManager manager;
    ListRecord list;
    FakeRecord after(1);
    SaveWriter file;
    // Times 4 this is 2^32, which would wrap to 0 in 32-bit arithmetic and seem to fit. Only 8
    // bytes follow.
    file.WriteU32(0x40000000); // a billion elements in a file of a few bytes
    file.WriteU32(7);
    file.WriteU32(8);
    SaveReader reader(file.Data());
    EXPECT_FALSE(manager.LoadAll(reader));
    EXPECT_TRUE(list.mValues.empty());
    EXPECT_EQ(after.mLoads, 0);
}

TEST(SaveLoadManager, SaveableLeavesTheRegistryWhenDestroyed)
{
    auto manager = std::make_unique<SaveLoadManager>();
    auto early = std::make_unique<FakeRecord>(2);
    FakeRecord stays(1);
    EXPECT_EQ(manager->Count(), 2u);
    early.reset();
    EXPECT_EQ(manager->Count(), 1u);
    SaveWriter file;
    manager->SaveAll(file);
    // Only the one-byte record is left: its byte 1, then the length 1. The destroyed record leaves
    // neither bytes nor a length of 0.
    EXPECT_EQ(file.Data(), (Bytes{1, 1, 0, 0, 0}));

    // Level objects outlive the registry; they then have nothing to leave.
    auto late = std::make_unique<FakeRecord>(3);
    // The manager goes first here, so the destructor of the late record must manage without it.
    manager.reset();
    late.reset();
    SUCCEED();
}

TEST(SaveLoadManager, AccessorBeforeCreationAsserts)
{
    EXPECT_ASSERT_MESSAGE(_GetSaveLoadManager(), "SaveLoadManager::mSingleton==NULL");
    EXPECT_ASSERT_MESSAGE(_GetLevelTaskInfo(), "LevelTaskInfo::mSingleton==NULL");
}
