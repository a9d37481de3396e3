// A save killed at any moment leaves the old file or the new one, whole: a child process
// rewrites Users.dat in a loop with two lists in turn and is killed after random delays. A save
// of several files killed at any of its steps leaves every old file or every new one once the
// next start has run.
#include "profile/ProfileFixture.h"

#include "Game/GameInfo.h"
#include "SaveCommit.h"

#include "platform/Files.h"

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace profiletest;

namespace {

Bytes ListBytes(const std::vector<ProfileUser>& users, std::int32_t nextId)
{
    Profile::UsersFile file;
    file.nextId = nextId;
    file.users = users;
    SaveWriter writer;
    Profile::WriteUsers(writer, file);
    return writer.Data();
}

using CrashSafety = ProfileFixture;

using Snapshot = std::map<std::string, Bytes>;

// The child ends itself at this step of the commit (counted from 0).
int gKillAtStep = -1;
int gStepsSeen = 0;

void KillAtStep(const std::string&)
{
    if (gStepsSeen++ == gKillAtStep)
        raise(SIGKILL);
}

} // namespace

TEST_F(CrashSafety, AKilledWriterLeavesOneOfTheTwoListsWhole)
{
    // Lists of different lengths, so a torn write could not pass for either.
    std::vector<ProfileUser> few = { { u"Ann", 0 } };
    std::vector<ProfileUser> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({ std::u16string(40, char16_t(u'a' + i % 26)), i });
    const Bytes a = ListBytes(few, 1);
    const Bytes b = ListBytes(many, 200);
    const std::string path = File("Users.dat").string();
    std::string error;
    ASSERT_TRUE(platform::MakeFolders(folder.string(), error)) << error;
    ASSERT_TRUE(platform::ReplaceFile(path, a, error)) << error;

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delay(0, 3000); // microseconds
    int sawFew = 0, sawMany = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string ignored;
            for (unsigned n = 0;; ++n)
                platform::ReplaceFile(path, (n & 1) ? a : b, ignored);
        }
        // A busy wait rather than a sleep: the delay is what is random, not the scheduler's.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delay(random));
        while (std::chrono::steady_clock::now() < until) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        profile->LoadUsers(false);
        ASSERT_EQ(gProfileLoaded.load(), 1) << "round " << round;
        ASSERT_TRUE(profile->mUsers.size() == few.size() || profile->mUsers.size() == many.size()) << "round " << round;
        (profile->mUsers.size() == few.size() ? sawFew : sawMany)++;
    }
    EXPECT_FALSE(fs::exists(File("Users.dat.bad1"))) << "nothing was ever damaged";
    EXPECT_GT(sawFew + sawMany, 0);
}

TEST_F(CrashSafety, AReplacedFileIsPrivateAndAFailureLeavesNoTemporary)
{
    std::string error;
    const fs::path deep = home / "a/b/c";
    ASSERT_TRUE(platform::MakeFolders(deep.string(), error)) << error;
    EXPECT_EQ(fs::status(home / "a/b").permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string path = (deep / "f.dat").string();
    ASSERT_TRUE(platform::ReplaceFile(path, Bytes { 1, 2, 3 }, error)) << error;
    EXPECT_EQ(ReadBytes(path), (Bytes { 1, 2, 3 }));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    // The rename cannot replace a folder: the old one stays and the temporary goes.
    const std::string blocked = (deep / "g.dat").string();
    fs::create_directories(fs::path(blocked) / "inside");
    EXPECT_FALSE(platform::ReplaceFile(blocked, Bytes { 4 }, error));
    EXPECT_NE(error.find("g.dat"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_FALSE(fs::exists(blocked + ".tmp"));

    // A file standing where a folder should be.
    EXPECT_FALSE(platform::MakeFolders((fs::path(path) / "sub").string(), error));
    EXPECT_FALSE(error.empty());
}

TEST_F(CrashSafety, AWinKilledAtAnyStepOfItsSaveLeavesEveryOldFileOrEveryNewOne)
{
    CreatePlayer(u"Ann");
    // The old state: a level in progress beside the player's files.
    WriteBytes(PlayerFile(0, 4), Bytes(40, 0x44));
    auto snapshot = [this] {
        Snapshot files;
        for (const std::string& name : FolderNames())
            files[name] = ReadBytes(File(name));
        return files;
    };
    auto restore = [this](const Snapshot& files) {
        fs::remove_all(folder);
        for (const auto& [name, bytes] : files)
            WriteBytes(File(name), bytes);
    };
    const Snapshot before = snapshot();
    // A win changes every file the save writes: the list, achievements, upgrades (the boards),
    // best times and progress; the level save goes.
    List().AddItem(u"Bob", profile->mNextId++);
    main->mAchievements->AddProgress(1, 3);
    map->mBoard = 1;
    gTimeScoreTable[0u].minutes = 4;
    _GetGameInfo()->SetMoney(_GetGameInfo()->GetMoney() + 250);

    const std::int32_t nextId = profile->mNextId;
    auto saveInChild = [this, nextId](int killAt) {
        const pid_t child = fork();
        if (child == 0) {
            gKillAtStep = killAt;
            SaveCommit::sStepHook = KillAtStep;
            profile->mNextId = nextId; // as the game holds it, whatever the last start read
            profile->SaveAllWithoutLevel();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    ASSERT_FALSE(saveInChild(-1));
    const Snapshot after = snapshot();
    ASSERT_FALSE(after.count("Save0_4.dat"));
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(name == "Save0_4.dat" || after.at(name) != bytes) << name << " should change";

    int old = 0, whole = 0, step = 0;
    for (;; ++step) {
        restore(before);
        const bool killed = saveInChild(step);
        // The next start.
        profile.reset();
        profile = std::make_unique<Profile>();
        profile->LoadUsers(false);
        const Snapshot now = snapshot();
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(name.ends_with(".dat")) << "step " << step << " left " << name;
        std::string differs;
        for (const auto& [name, bytes] : now)
            differs += " " + name + (before.count(name) && before.at(name) == bytes ? " old" : "")
                + (after.count(name) && after.at(name) == bytes ? " new" : "");
        ASSERT_TRUE(now == before || now == after) << "step " << step << ": a mixture:" << differs;
        (now == before ? old : whole)++;
        if (!killed)
            break;
    }
    // Five files staged, the record, six changes applied, the record gone.
    EXPECT_EQ(step, 13);
    EXPECT_EQ(old, 5) << "killed before the record was in place";
    EXPECT_EQ(whole, 9);
    EXPECT_EQ(Logged("an interrupted save of 6 files is completed"), 7);
}

TEST_F(CrashSafety, ADamagedCommitRecordAndLeftoverTemporariesAreDiscardedAtTheStart)
{
    const Bytes progress = { 1, 2, 3 };
    WriteBytes(PlayerFile(0, 5), progress);
    WriteBytes(File("Save0_5.dat.new"), { 9, 9 });
    WriteBytes(File("Users.dat.tmp"), { 8 });
    WriteBytes(File("Save0_1.dat.new.tmp"), { 7 });
    Bytes record = SaveCommit::RecordBytes({ { "Save0_5.dat", false } });
    std::vector<SaveCommit::Change> parsed;
    ASSERT_TRUE(SaveCommit::ParseRecord(record, parsed));
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].name, "Save0_5.dat");
    record[9] ^= 1; // a byte of the name: the sum no longer holds
    EXPECT_FALSE(SaveCommit::ParseRecord(record, parsed));
    // Names outside the folder are never taken, whatever the sum says.
    EXPECT_FALSE(SaveCommit::ParseRecord(SaveCommit::RecordBytes({ { "../Save0_5.dat", false } }), parsed));
    WriteBytes(File(SaveCommit::kRecordName), record);
    // A folder named like a temporary is not the save's to remove.
    fs::create_directories(File("keep.tmp"));

    profile->LoadUsers(false);
    EXPECT_EQ(FolderNames(), (std::vector<std::string> { "Save0_5.dat", "keep.tmp" }));
    EXPECT_EQ(ReadBytes(PlayerFile(0, 5)), progress);
    EXPECT_EQ(Logged("a damaged commit record is discarded"), 1);
    EXPECT_EQ(Logged("3 leftover temporaries removed"), 1);
}
