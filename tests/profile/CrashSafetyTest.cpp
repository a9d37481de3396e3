// A save killed at any moment leaves the old file or the new one, whole: a child process
// rewrites Users.dat in a loop with two lists in turn and is killed after random delays.
#include "profile/ProfileFixture.h"

#include "platform/Files.h"

#include <chrono>
#include <csignal>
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
