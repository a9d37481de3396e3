/*
 * Drives the log manager on a headless platform backend and compares what reaches the log file,
 * the log window and the watch window. The fixture gives the backend a path in a scratch folder
 * before a test builds its manager, and the tests that read the file back end the manager first.
 * The remaining tests use no path, an unwritable one, or a short application run sampled from its
 * update callback.
 */
#include "AppHarness.h"

#include "support/AssertCatcher.h"
#include "support/ScratchDir.h"

#include "Log/LogManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using apptest::Frames;
using apptest::Headless;

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // A closing newline adds no empty entry, so "a\nb\n" gives two lines and the count matches the
    // records written.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        mPath = mDir.Path() / "log.log";
        mHeadless.backend.System().SetLogFilePath(mPath.string());
    }
    // Declared before the backend and so destroyed after it: the folder outlives what was given a
    // path inside it.
    testsupport::ScratchDir mDir { "bw-log" };
    Headless mHeadless;
    std::filesystem::path mPath;
};

} // namespace

TEST_F(LogFile, LinesAreStampedWithTheTimeOfDay)
{
    mHeadless.backend.System().SetStartTime({ 9, 5, 7 });
    {
        // The inner scope ends the manager before the file is read, so the comparison does not
        // depend on when text is flushed.
        Ravelin::LogManager log;
        log.Log("%s", "text");
        // 3602 seconds is 1:00:02, which takes 09:05:07 to 10:05:09.
        mHeadless.backend.Clock().Advance(3600 + 2);
        log.Log("n=%d", 5);
    }
    EXPECT_EQ(ReadFile(mPath), "09:05:07: text\n10:05:09: n=5\n");
}

TEST_F(LogFile, OverlongTextIsCutAt4095)
{
    {
        Ravelin::LogManager log;
        log.Log("%s", std::string(5000, 'x').c_str());
    }
    // Of the 5000 letters 905 are dropped; the ten-character stamp and the newline do not count
    // towards the limit.
    EXPECT_EQ(ReadFile(mPath), "00:00:00: " + std::string(4095, 'x') + "\n");
}

TEST_F(LogFile, ConcurrentLoggersWriteWholeLines)
{
    {
        Ravelin::LogManager log;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&log, t] {
                // Each thread fills with its own letter, 'a' to 'd', so text mixed in from another
                // thread shows up in the comparison below.
                const std::string filler(300, char('a' + t));
                for (int i = 0; i < 250; ++i)
                    log.Log("thread %d line %d %s end", t, i, filler.c_str());
            });
        }
        // The threads hold a reference to the log, so they must finish before the scope destroys
        // it.
        for (std::thread& thread : threads)
            thread.join();
    }
    const std::vector<std::string> lines = Lines(ReadFile(mPath));
    ASSERT_EQ(lines.size(), 1000u);
    int perThread[4] = {};
    for (const std::string& line : lines) {
        // "00:00:00: thread T line N <300 letters> end", whole and unmixed
        std::istringstream words(line);
        std::string stamp, threadWord, lineWord, filler, end, extra;
        int t = -1, n = -1;
        words >> stamp >> threadWord >> t >> lineWord >> n >> filler >> end;
        // Seven words must parse and an eighth must not; the order matters, because the second
        // read changes the stream's state.
        ASSERT_TRUE(words && !(words >> extra)) << line.substr(0, 80);
        ASSERT_EQ(stamp + threadWord + lineWord + end, "00:00:00:threadlineend") << line.substr(0, 80);
        ASSERT_TRUE(t >= 0 && t < 4) << line.substr(0, 80);
        EXPECT_EQ(filler, std::string(300, char('a' + t)));
        EXPECT_EQ(n, perThread[t]++); // each thread's lines in its own order
    }
}

TEST_F(LogFile, TheAssertionReportGoesToTheLogToo)
{
    // The statement runs in a child process, which exits; the parent then reads the file the child
    // left on disk.
    EXPECT_EXIT(
        {
            Ravelin::LogManager log;
            RV_ERROR("broken");
        },
        ::testing::ExitedWithCode(255), "DeSrciption:\n  broken");
    const std::string text = ReadFile(mPath);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test
    // and more text may follow.
    EXPECT_EQ(text.rfind("00:00:00: DLL Name:\n  Ravelin.dll\n\nDeSrciption:\n  broken\n", 0), 0u) << text;
}

TEST(Log, WithoutAStreamTextIsFormattedAndDropped)
{
    Headless h;
    Ravelin::LogManager log;
    log.Log("%s %d", "dropped", 1);
    Ravelin::LogDialog window;
    // Attached after the first call, which is why "dropped" is not among the expected lines.
    log.mLogWindow = &window;
    log.Log("shown %d", 2);
    log.LogString("plain");
    EXPECT_EQ(window.lines, (std::vector<std::string> { "shown 2", "plain" }));
    EXPECT_EQ(window.selected, 1u);
    EXPECT_EQ(window.count, 2);
    // The window is destroyed before the log, so the pointer is cleared while it is still valid.
    log.mLogWindow = nullptr;
}

TEST(Log, UnwritableLogFileIsSkipped)
{
    Headless h;
    h.backend.System().SetLogFilePath("/nonexistent-folder/for/sure/log.log");
    Ravelin::LogManager log;
    log.Log("%s", "nowhere");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
}

TEST(Log, WatchWindowListsValuesInKeyOrderAndFrameRecordsActivity)
{
    Headless h(Frames(2));
    h.backend.SetScript({ [] {
        headless::ScriptEvent e;
        e.frame = 2;
        e.kind = headless::ScriptEvent::Kind::Focus;
        e.a = 0;
        return e;
    }() });
    Ravelin::OutputDialog watch;
    watch.SetValue("zeta", "1");
    apptest::ProbeApp app;
    std::vector<std::vector<std::string>> seen;
    app.onUpdate = [&](apptest::ProbeApp&, int) {
        seen.push_back(watch.GetLines());
        return true;
    };
    Ravelin::LogManager::getSingleton().mOutputWindow = &watch;
    app.Run("Brindlewick", true);
    Ravelin::LogManager::getSingleton().mOutputWindow = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    // "zeta" was set before the run yet comes second, so the order is by key and not by insertion.
    EXPECT_EQ(seen[0], (std::vector<std::string> { "fdf = true", "zeta = 1" }));
    EXPECT_EQ(seen[1], (std::vector<std::string> { "fdf = false", "zeta = 1" }));
}
