// Single instance with two real processes, a stale socket, and the per-user data folder.
#include "headless/Headless.h"
#include "platform/Instance.h"
#include "platform/System.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Only removes the folder and does not create it. The first test relies on Claim to do that; tests
// that put files there first create it themselves.
fs::path FreshDir(const std::string& name)
{
    const fs::path dir = fs::current_path() / ("instance-" + name);
    fs::remove_all(dir);
    return dir;
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied because the pointer from getenv may no longer be valid once the
    // variable is changed. A null value unsets the variable.
    EnvVar(const char* name, const char* value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mOld = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        // A variable that was set but empty comes back empty, and one that was missing is removed
        // again; the optional keeps the two apart.
        if (mOld)
            setenv(mName, mOld->c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    // Only the pointer is kept and used again in the destructor, so the name must outlive the
    // object, as a string literal does.
    const char* mName;
    std::optional<std::string> mOld;
};

} // namespace

TEST(InstanceLock, SecondProcessAsksTheFirstAndTheFirstHearsIt)
{
    const fs::path dir = FreshDir("two");
    platform::InstanceLock first;
    std::string error;
    ASSERT_EQ(first.Claim(dir.string(), "brindlewick", error), platform::InstanceClaim::First) << error;
    EXPECT_TRUE(first.Listens());
    EXPECT_FALSE(first.PollRequests());

    const pid_t pid = fork();
    if (pid == 0) {
        platform::InstanceLock second;
        std::string e;
        // The answer travels back as the exit code. _exit runs no destructors, so the child's
        // inherited copy of first does not clean up what the parent still holds.
        _exit(second.Claim(dir.string(), "brindlewick", e) == platform::InstanceClaim::Second ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The second process has already ended here, so its request waited until it was polled. Asking
    // again gives false: a request is reported once.
    EXPECT_TRUE(first.PollRequests());
    EXPECT_FALSE(first.PollRequests());
}

TEST(InstanceLock, SecondStartBeforeTheFirstListensStillEndsAsSecond)
{
    const fs::path dir = FreshDir("nolisten");
    fs::create_directories(dir);
    // A holder that has the lock but no socket yet (or a socket nobody accepts on).
    int ready[2];
    // The pipe tells the parent when the child has the lock and its socket is gone; claiming
    // earlier could make the parent first.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        platform::InstanceLock first;
        std::string e;
        first.Claim(dir.string(), "game", e);
        fs::remove(dir / "game.sock");
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        // Keeps the process, and with it the lock, alive until the parent kills it.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    platform::InstanceLock probe;
    std::string error;
    // Checked only after the child is killed and reaped, so a wrong answer cannot leave it waiting
    // in pause.
    const platform::InstanceClaim claim = probe.Claim(dir.string(), "game", error);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(claim, platform::InstanceClaim::Second);
}

TEST(InstanceLock, StaleSocketIsReplacedAndLockGoesWithTheProcess)
{
    const fs::path dir = FreshDir("stale");
    fs::create_directories(dir);
    // A socket file left behind by a holder that died.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed first because copy writes no terminator after the path.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string path = (dir / "brindlewick.sock").string();
        path.copy(address.sun_path, path.size());
        // bind creates the socket file, and the close below leaves it on disk with nobody
        // listening.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    std::string error;
    {
        platform::InstanceLock lock;
        ASSERT_EQ(lock.Claim(dir.string(), "brindlewick", error), platform::InstanceClaim::First) << error;
        // Claiming the lock is not enough: the dead socket must also be replaced before this
        // instance can hear others.
        EXPECT_TRUE(lock.Listens()) << error;
    }
    // Released with its owner: the next claim is first again.
    platform::InstanceLock again;
    EXPECT_EQ(again.Claim(dir.string(), "brindlewick", error), platform::InstanceClaim::First);
}

TEST(InstanceLock, UnusableFolderIsUnavailable)
{
    const fs::path dir = FreshDir("blocked");
    fs::create_directories(dir);
    fs::create_directory(dir / "brindlewick.lock"); // cannot be opened for writing
    platform::InstanceLock lock;
    std::string error;
    EXPECT_EQ(lock.Claim(dir.string(), "brindlewick", error), platform::InstanceClaim::Unavailable);
    EXPECT_NE(error.find("brindlewick.lock"), std::string::npos) << error;
    // An empty folder name is refused too, on an object whose earlier claim has already failed.
    EXPECT_EQ(lock.Claim("", "brindlewick", error), platform::InstanceClaim::Unavailable);
}

TEST(InstanceLock, DefaultFolderPrefersTheRuntimeFolder)
{
    {
        EnvVar runtime("XDG_RUNTIME_DIR", "/run/user/77");
        EXPECT_EQ(platform::InstanceLock::DefaultFolder(), "/run/user/77");
    }
    // The inner variable has been restored by now, so it is cleared for this half, whatever the
    // real environment holds. The runtime folder was used as it is; the data folder gets the
    // game's own folder added.
    EnvVar runtime("XDG_RUNTIME_DIR", nullptr);
    EnvVar data("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(platform::InstanceLock::DefaultFolder(), "/data/home/brindlewick");
}

TEST(UserDataFolder, FromTheEnvironment)
{
    struct Case {
        const char* xdg;
        const char* home;
        bool ok;
        const char* folder;
    };
    // An XDG_DATA_HOME that is empty or relative counts as unset, and HOME takes its place if it
    // is absolute. One trailing slash is dropped, so HOME "/" gives "/.local/share" and not
    // "//.local/share".
    const Case cases[] = {
        { "/x/data", "/home/a", true, "/x/data" },
        { "/x/data/", "/home/a", true, "/x/data" },
        { "relative", "/home/a", true, "/home/a/.local/share" },
        { "", "/home/a/", true, "/home/a/.local/share" },
        { nullptr, "/home/a", true, "/home/a/.local/share" },
        { nullptr, "/", true, "/.local/share" },
        { "relative", nullptr, false, "" },
        { nullptr, nullptr, false, "" },
        { nullptr, "home", false, "" },
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        // On failure the output must keep its old content, which an empty start value could not
        // show.
        std::string out = "untouched";
        EXPECT_EQ(platform::UserDataFolder(out), c.ok) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
        if (c.ok)
            EXPECT_EQ(out, c.folder);
        else
            EXPECT_EQ(out, "untouched");
    }
}

// Claiming twice gives First both times, unlike a real lock held by another process, and the old
// error text is cleared.
TEST(HeadlessSystem, IsAlwaysTheFirstInstance)
{
    headless::HeadlessClock clock;
    headless::HeadlessSystem system(clock);
    std::string error = "x";
    EXPECT_EQ(system.ClaimSingleInstance(error), platform::InstanceClaim::First);
    EXPECT_EQ(system.ClaimSingleInstance(error), platform::InstanceClaim::First);
    EXPECT_TRUE(error.empty());
}
