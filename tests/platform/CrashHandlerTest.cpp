// The crash report, run in child processes: each child installs the handler, faults, and the
// parent reads what it left behind.
#include "platform/CrashHandler.h"

#include "headless/Headless.h"
#include "platform/System.h"
#include "Log/Assert.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened yields an empty string rather than an error, so a report that was
// not written shows up as failed text searches in the test.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child that exits leaves signal at 0, and one that a signal ends leaves exitCode at -1. dump
// stays empty when no regular file was found at the report's place.
struct ChildResult {
    int signal = 0;   // the signal that ended the child, 0 when it exited
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string dump;
};

// Where a child's report goes: the game's folder in its data folder <dir>/data.
fs::path DumpIn(const fs::path& dir) { return dir / "data/brindlewick/VopDump.dmp"; }

// Runs body in a child whose current folder is a fresh folder and whose user data folder is
// <dir>/data, or none when noDataFolder; body must not return.
ChildResult RunChild(const std::string& name, const std::function<void(const fs::path&)>& prepare,
                     const std::function<void()>& body, bool noDataFolder = false)
{
    // The path is absolute, so it still holds after the child changes folder, and the tests can
    // rebuild it from the name to compare whole printed paths.
    const fs::path dir = fs::current_path() / ("crash-" + name);
    // Clears what an earlier run left, or an old dump could pass for a new one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (prepare)
        prepare(dir);
    // The child goes on with a copy of the parent's memory, so body and pages mapped earlier stay
    // usable. It must end here, by a signal or _exit, or it would run on through the remaining
    // tests as a second test program.
    const pid_t pid = fork();
    if (pid == 0) {
        // 90 and the 91 below mark a child that never crashed: no current folder, or a body that
        // returned. Either leaves signal at 0, so the tests that expect a signal fail.
        if (chdir(dir.c_str()) != 0)
            _exit(90);
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (noDataFolder) {
            // Both must go, because the data folder is taken from HOME when XDG_DATA_HOME is
            // missing. Only the child's environment changes.
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
        } else {
            // Nothing has made this folder yet unless prepare did, so a report found below it also
            // shows that the missing folders were created.
            platform::SetUserDataFolder((dir / "data").string());
        }
        platform::InstallCrashHandler();
        body();
        _exit(91);
    }
    ChildResult r;
    int status = 0;
    // Waiting first means the child has finished writing before its files are read.
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    if (WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = ReadFile(dir / "stdout.txt");
    r.err = ReadFile(dir / "stderr.txt");
    // The place is checked for a regular file because the unwritable case puts a folder there.
    const fs::path dump = noDataFolder ? dir / "VopDump.dmp" : DumpIn(dir);
    if (fs::is_regular_file(dump))
        r.dump = ReadFile(dump);
    return r;
}

// A page nobody may touch: a real fault, which the sanitizers let through to the handler.
volatile int* gNowhere = nullptr;

// Maps the page once per process. Called before the fork, it gives parent and child the same
// address; a first call in the child would map a page the parent knows nothing of.
unsigned long ForbiddenPage()
{
    static void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return reinterpret_cast<unsigned long>(page);
}

// The volatile target keeps the store from being optimised away, and noinline keeps the fault in a
// function of its own.
[[gnu::noinline]] void TouchNowhere()
{
    gNowhere = reinterpret_cast<volatile int*>(ForbiddenPage());
    *gNowhere = 1;
}

// Lower-case digits without padding, so 4096 gives "0x1000", the form compared with the report.
std::string Hex(unsigned long v)
{
    std::ostringstream s;
    s << "0x" << std::hex << v;
    return s.str();
}

} // namespace

TEST(CrashHandler, AccessViolationWritesReportPrintsAndShowsTheAddress)
{
    const unsigned long page = ForbiddenPage(); // mapped before the child is forked
    const ChildResult r = RunChild("segv", nullptr, [] { TouchNowhere(); });
    EXPECT_EQ(r.signal, SIGSEGV);
    // The whole output is compared, so the line must stand alone and carry the full path.
    EXPECT_EQ(r.out, "TobbDump created: " + DumpIn(fs::current_path() / "crash-segv").string() + "\n");
    EXPECT_NE(r.dump.find("Signal: 11 (SIGSEGV)"), std::string::npos) << r.dump;
    // The newline in the search text keeps a longer number that merely starts with these digits
    // from matching.
    EXPECT_NE(r.dump.find("Fault address: " + Hex(page) + "\n"), std::string::npos) << r.dump;
    EXPECT_NE(r.dump.find("Instruction address: 0x"), std::string::npos);
    EXPECT_NE(r.dump.find("Backtrace:\n"), std::string::npos);
    // Without a backend the box goes to stderr: caption, then the text.
    EXPECT_NE(r.err.find("Dump\nExceptionAddress: 0x"), std::string::npos) << r.err;
}

namespace {

// Depths count up from 0 and do not meet -1 before the stack runs out. Being volatile, the value
// is unknown to the compiler, which must keep the recursion as one that could end.
volatile int gNoDepth = -1;

// Each call keeps a frame of its own until the stack runs out.
[[gnu::noinline]] int Recurse(int depth)
{
    if (depth == gNoDepth)
        return 0;
    volatile char frame[512];
    frame[0] = char(depth);
    // Reading the frame after the inner call keeps this from becoming a tail call, which would
    // reuse one frame and loop without overflowing. With 512 bytes a call, an 8 MiB stack is gone
    // within 16384 calls.
    return Recurse(depth + 1) + frame[0];
}

} // namespace

// A handler cannot run on the exhausted stack. Without a second one the child would still die of
// SIGSEGV, so it is the printed line and the report that prove the handler ran.
TEST(CrashHandler, StackOverflowIsReportedFromTheAlternateStack)
{
    const ChildResult r = RunChild("overflow", nullptr, [] { std::exit(Recurse(0)); });
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.out.rfind("TobbDump created: ", 0), 0u) << r.out;
    EXPECT_NE(r.dump.find("Signal: 11 (SIGSEGV)"), std::string::npos) << r.dump;
    EXPECT_NE(r.err.find("Dump\nExceptionAddress: 0x"), std::string::npos) << r.err;
}

// An alternate signal stack belongs to a single thread, so the new thread has to register its own
// before it recurses.
TEST(CrashHandler, StackOverflowOnAnotherThreadIsReportedToo)
{
    const ChildResult r = RunChild("thread-overflow", nullptr, [] {
        std::thread thread([] {
            platform::UseCrashStackOnThisThread();
            std::exit(Recurse(0));
        });
        // Does not return: the signal ends the whole process, not just the overflowing thread.
        thread.join();
    });
    EXPECT_EQ(r.signal, SIGSEGV);
    EXPECT_EQ(r.out.rfind("TobbDump created: ", 0), 0u) << r.out;
    EXPECT_NE(r.err.find("Dump\nExceptionAddress: 0x"), std::string::npos) << r.err;
}

// An abort has no faulting address to show, so the box carries the fixed text instead of
// ExceptionAddress.
TEST(CrashHandler, AbortIsReportedWithTheGenericText)
{
    const ChildResult r = RunChild("abort", nullptr, [] { std::abort(); });
    EXPECT_EQ(r.signal, SIGABRT);
    EXPECT_EQ(r.out.rfind("TobbDump created: ", 0), 0u) << r.out;
    EXPECT_NE(r.dump.find("(SIGABRT)"), std::string::npos);
    EXPECT_NE(r.err.find("Dump\nOpppsss!!!"), std::string::npos) << r.err;
}

TEST(CrashHandler, UnwritableFolderStillShowsTheBoxAndReraises)
{
    // A folder in the dump's place cannot be opened for writing, even by root.
    const ChildResult r = RunChild("unwritable", [](const fs::path& dir) { fs::create_directories(DumpIn(dir)); },
                                   [] { TouchNowhere(); });
    EXPECT_EQ(r.signal, SIGSEGV);
    // Opening a folder for writing fails with EISDIR. Since all of stdout is compared, no
    // "created" line may appear beside the failure.
    EXPECT_EQ(r.out, "CreateFile failed. Error: " + std::to_string(EISDIR) + ", "
        + DumpIn(fs::current_path() / "crash-unwritable").string() + "\n");
    EXPECT_NE(r.err.find("Dump\nExceptionAddress: "), std::string::npos);
}

// The current folder is the child's, set before the handler was installed, and the printed path is
// still the full one.
TEST(CrashHandler, WithoutADataFolderTheReportGoesToTheCurrentFolder)
{
    const ChildResult r = RunChild("no-data-folder", nullptr, [] { std::abort(); }, true);
    EXPECT_EQ(r.signal, SIGABRT);
    EXPECT_EQ(r.out, "TobbDump created: " + (fs::current_path() / "crash-no-data-folder/VopDump.dmp").string() + "\n");
    EXPECT_NE(r.dump.find("(SIGABRT)"), std::string::npos);
}

TEST(CrashHandler, AssertionOkReachesTheHandlerAsABreakpoint)
{
    const ChildResult r = RunChild("assert-ok", nullptr, [] {
        headless::Options options;
        options.boxAnswer = platform::BoxAnswer::Ok;
        // Static, so the backend and its services last until the child ends and are still there
        // when the trap is handled.
        static headless::Backend backend(options);
        backend.Install();
        RAVELIN_REPORT_AT("Ravelin.dll", "Source/Test.cpp", 7, "forced");
    });
    EXPECT_EQ(r.signal, SIGTRAP);
    EXPECT_EQ(r.out.rfind("TobbDump created: ", 0), 0u) << r.out;
    // Two boxes reach stderr: the assertion's own, answered with Ok, and then the crash box with
    // the fixed text.
    EXPECT_NE(r.err.find("ERROR NOTIFICATION..."), std::string::npos);
    EXPECT_NE(r.err.find("Dump\nOpppsss!!!"), std::string::npos) << r.err;
}

// Calls the formatter directly, without a child. The signal alone does not decide the text: SIGFPE
// shows an address for an integer division by zero but not for a floating-point one.
TEST(CrashHandler, BoxTexts)
{
    struct Case {
        int signal;
        int code;
        const char* text;
    };
    const Case cases[] = {
        { SIGSEGV, SEGV_MAPERR, "ExceptionAddress: 0x1a2b" },
        { SIGBUS, BUS_ADRERR, "ExceptionAddress: 0x1a2b" },
        { SIGFPE, FPE_INTDIV, "ExceptionAddress: 0x1a2b" },
        { SIGFPE, FPE_FLTDIV, "Opppsss!!!" },
        { SIGILL, ILL_ILLOPC, "Opppsss!!!" },
        { SIGTRAP, 0, "Opppsss!!!" },
        { SIGABRT, 0, "Opppsss!!!" },
    };
    for (const Case& c : cases) {
        char text[64];
        platform::FormatCrashText(c.signal, c.code, 0x1a2b, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.signal;
    }
    // Eight bytes hold seven characters and the terminator, so the text is cut to "Excepti" and
    // stays a valid string.
    char small[8];
    platform::FormatCrashText(SIGSEGV, SEGV_MAPERR, 0x1a2b, small, sizeof small);
    EXPECT_STREQ(small, "Excepti");
}
