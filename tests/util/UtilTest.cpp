/*
 * Checks the engine's small utilities: the singleton base, the bounds-checked containers, text
 * conversion, vector and rectangle types, the random sequence and the assert report. Where a
 * report can unwind, an AssertCatcher turns it into an exception whose text is compared. Where it
 * ends the process, the call runs in a death test's child and the exit code and stderr are
 * compared. Tests that write files use InTempDir, so relative names such as Array.log resolve
 * inside a scratch folder.
 */
#include "support/AssertCatcher.h"
#include "support/ScratchDir.h"

#include "Log/LogManager.h"
#include "headless/Headless.h"
#include "Util/Random.h"
#include "Util/StringConv.h"
#include "Util/Types.h"
#include "util/Array.h"
#include "util/SafeVector.h"
#include "util/Singleton.h"

#include "platform/System.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

using namespace Ravelin;
using testsupport::AssertCatcher;
using testsupport::AssertionRaised;

namespace {

// A type of its own gives these tests an instance pointer that no other class shares.
struct Widget : Singleton<Widget> {
};

// A file that cannot be opened yields an empty string, so a missing log shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the body in a fresh scratch folder, the current folder restored afterwards.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override { mDir = std::make_unique<testsupport::InScratchDir>("bw-util"); }
    void TearDown() override { mDir.reset(); }
    // Held by pointer so that the folder is entered in SetUp and left in TearDown, not tied to the
    // fixture's own construction.
    std::unique_ptr<testsupport::InScratchDir> mDir;
};

} // namespace

TEST(Singleton, SecondInstanceAndInvalidDestroyReport)
{
    Widget first;
    EXPECT_EQ(&Widget::getSingleton(), &first);
    AssertCatcher catcher;
    try {
        // The report is thrown out of the constructor, so this object never comes to exist and its
        // destructor does not run.
        Widget second;
        FAIL() << "second instance accepted";
    } catch (const AssertionRaised& raised) {
        EXPECT_EQ(raised.message, "Only one instance of this class is permitted.");
        EXPECT_EQ(raised.path, "util/Singleton");
        EXPECT_EQ(raised.module, "Ravelin.dll");
    }
}

TEST(Singleton, AccessBeforeCreationReports)
{
    // Holds only while no Widget is alive, so no test in this process may leave one behind.
    EXPECT_ASSERT_MESSAGE(Widget::getSingleton(), "The singleton has not yet been created.");
}

TEST(SingletonDeathTest, DestroyingMissingInstanceReports)
{
    // A destructor report cannot unwind, so it runs in a child process answered with Cancel.
    EXPECT_EXIT(
        {
            auto* w = new Widget;
            Widget* other = w;
            struct Peek : Singleton<Widget> {
                // Deriving from the same Singleton<Widget> gives access to the one static pointer
                // Widget uses. Clearing it leaves a live object that is no longer registered,
                // which the delete below then reports.
                static void Forget() { mSingleton = nullptr; }
            };
            Peek::Forget();
            delete other;
        },
        ::testing::ExitedWithCode(255), "The singleton instance is invalid.");
}

TEST(SafeVector, OutOfRangeNamesIndexSizeTypeAndName)
{
    SafeVector<int> v("scores");
    v.push_back(7);
    EXPECT_EQ(v[0], 7);
    // An index equal to the size is already out of range, although the message reads "index>size".
    EXPECT_ASSERT_MESSAGE(v[1], "index>size index=1size=1 int,scores");
    SafeVector<std::string> empty("names");
    // The long type name is how libstdc++ spells std::string, so this text depends on that
    // library.
    EXPECT_ASSERT_MESSAGE(empty[0], "index>size index=0size=0 std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >,names");
}

TEST_F(InTempDir, UnnamedArrayWritesNoLog)
{
    // Ten adds cause several growths, and Clear follows: the same events that make a named array
    // write lines.
    Array<int> a;
    for (int i = 0; i < 10; ++i)
        a.Add(i);
    a.Clear();
    EXPECT_FALSE(std::filesystem::exists("Array.log"));
}

TEST_F(InTempDir, NamedArrayLogsGrowthAndClearBesideTheLogOnly)
{
    // Run three times: without a log, with one, and after it has closed. The array dies inside the
    // lambda, so its destructor's output belongs to the same run.
    auto fill = [] {
        Array<int> a("pool");
        std::vector<int> capacities;
        for (int i = 0; i < 8; ++i) {
            a.Add(i * 10);
            capacities.push_back(a.capacity);
        }
        // A full array grows to twice its capacity plus one: 0, 1, 3, 7, 15. Growth therefore
        // happens on adds 1, 2, 4 and 8.
        EXPECT_EQ(capacities, (std::vector<int> { 1, 3, 3, 7, 7, 7, 7, 15 }));
        EXPECT_EQ(a[7], 70);
        a.Clear();
    };
    // No log asked for: nothing is written, here or anywhere.
    {
        headless::Backend backend;
        backend.Install();
        LogManager log;
        fill();
        backend.Uninstall();
    }
    EXPECT_FALSE(std::filesystem::exists("Array.log"));

    // With a log, the array log goes beside it and starts empty, whatever an earlier run left.
    std::filesystem::create_directories("logs");
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the log manager starts.
    std::ofstream("logs/Array.log") << "an earlier run\n";
    headless::Options options;
    options.logPath = "logs/game.log";
    {
        // The inner block destroys the log manager before the file is read.
        headless::Backend backend(options);
        backend.Install();
        LogManager log;
        fill();
        backend.Uninstall();
    }
    // Four growths, the explicit clear, then the destructor's clear.
    const std::string lines = "Reallocate = pool\nReallocate = pool\nReallocate = pool\nReallocate = pool\npool\npool\n";
    EXPECT_EQ(ReadFile("logs/Array.log"), lines);
    EXPECT_FALSE(std::filesystem::exists("Array.log"));
    // Closed with its log manager: later lines are dropped.
    fill();
    EXPECT_EQ(ReadFile("logs/Array.log"), lines);
}

TEST(Array, ShrinkKeepsFirstElementsAndCopiesAreDeep)
{
    Array<Vector2> a;
    for (int i = 0; i < 5; ++i)
        a.Add(Vector2(float(i), float(-i)));
    // Shrinking below the number of elements in use cuts that number too, here from 5 to 2.
    a.Reallocate(2);
    EXPECT_EQ(a.mUsed, 2);
    EXPECT_EQ(a.capacity, 2);
    EXPECT_EQ(a[1], Vector2(1, -1));

    Array<Vector2> copy = a;
    copy[0].x = 42;
    EXPECT_EQ(a[0].x, 0);
    Array<Vector2> moved = std::move(copy);
    // The source must give up its pointer, or both destructors would free the same block.
    EXPECT_EQ(copy.data, nullptr);
    EXPECT_EQ(copy.mUsed, 0);
    EXPECT_EQ(moved[0].x, 42);

    Array<int> named("ids");
    EXPECT_ASSERT_MESSAGE(named[0], "index>size index=0mUsed=0 ids");
}

TEST(Array, GrowingFromAnOwnElementKeepsTheValue)
{
    Array<std::string> a;
    a.Add("x");
    // The argument refers into the array's own storage. One element fills a capacity of 1, so this
    // add must reallocate, and the value has to survive the old block's release.
    a.Add(a[0]);
    EXPECT_EQ(a[1], "x");
}

TEST(StringConv, Conversions)
{
    EXPECT_EQ(IntToString(-12), "-12");
    // Above 2147483647, so a conversion through a signed 32-bit int would print a negative number.
    EXPECT_EQ(UIntToString(4000000000u), "4000000000");
    EXPECT_EQ(LongToString(174), "174");
    EXPECT_EQ(BoolToString(true), "true");
    EXPECT_EQ(BoolToString(false), "false");
    EXPECT_EQ(FloatsToString(Colour(1, 0.5f, 0, 1)), "1 0.5 0 1");
    // Six significant digits are kept, and large values switch to exponent form.
    EXPECT_EQ(FloatsToString(Rect(0.1234567f, -3, 1e7f, 2)), "0.123457 -3 1e+07 2");
}

TEST(Types, NormaliseAndWinExBlock)
{
    // The length is 5, so the result is 3/5 and 4/5.
    Vector2 v(3, 4);
    v.Normalise();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);
    Vector2 zero;
    // A zero vector has no direction. Dividing by its length would give NaN, so it must come back
    // unchanged.
    EXPECT_EQ(zero.Normalise(), Vector2());

    // Pins the block to exactly 40 floats, so the loop below visits all of it and nothing past it.
    static_assert(sizeof(WinExRects) == 40 * sizeof(float));
    WinExRects block;
    block.frameSize = Vector2(5, 6);
    block.rects[8] = Rect(1, 2, 3, 4);
    ClearWinExRects(block);
    const float* f = reinterpret_cast<const float*>(&block);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(f[i], 0.0f) << i;
}

TEST(Random, SeedOneSequence)
{
    // The generator keeps state between calls, so seeding here makes the result independent of
    // earlier tests.
    SRand(1);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(Rand());
    EXPECT_EQ(got, (std::vector<int> { 41, 18467, 6334, 26500, 19169 }));
}

TEST(AssertReport, ExactText)
{
    // Compared to the letter, headings and two-space indents included. No newline follows the line
    // number; the written file gets one added.
    EXPECT_EQ(FormatAssertReport("Ravelin.dll", "util/Array", "msg", 174),
        "DLL Name:\n  Ravelin.dll\n\nDeSrciption:\n  msg\n\nFile:\n  util/Array\n\nLine:\n  174");
}

TEST_F(InTempDir, AssertCancelWritesReportAndExits255)
{
    // The report goes to the game's folder of the user's data folder, and stderr names it.
    const std::filesystem::path report = mDir->Path() / "data/brindlewick/Assert.txt";
    // Set in the parent before the children start, so both of them inherit it.
    platform::SetUserDataFolder((mDir->Path() / "data").string());
    // Without a backend the box falls back to stderr and Cancel.
    EXPECT_EXIT(AssertDialog("Ravelin.dll", "util/Array", "first", 1), ::testing::ExitedWithCode(255), "DeSrciption:\n  first");
    EXPECT_EXIT(AssertDialog("Game.exe", "Source/Main", "second", 2), ::testing::ExitedWithCode(255),
        "  2\nReport written to " + report.string() + "\n");
    // Drops the chosen folder so that the third case depends on the environment alone.
    platform::SetUserDataFolder("");
    // Only the second report is left: each one replaces the file instead of adding to it.
    EXPECT_EQ(ReadFile(report), FormatAssertReport("Game.exe", "Source/Main", "second", 2) + "\n");
    EXPECT_FALSE(std::filesystem::exists("Assert.txt"));

    // With no data folder at all, the current one takes it.
    EXPECT_EXIT(
        {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
            AssertDialog("Game.exe", "Source/Main", "third", 3);
        },
        ::testing::ExitedWithCode(255), "Report written to " + (mDir->Path() / "Assert.txt").string() + "\n");
    // The variables were unset in the child only, so this process keeps its environment, while the
    // file the child wrote remains to be read.
    EXPECT_EQ(ReadFile("Assert.txt"), FormatAssertReport("Game.exe", "Source/Main", "third", 3) + "\n");
}
