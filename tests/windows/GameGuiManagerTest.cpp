/*
 * Checks the window manager by giving it recording windows, which write a line to a shared journal
 * for each call they receive, and comparing those lines with the expected ones. Requests go in
 * through SetCurrent, and their effects are read from the journal, the current id, the three
 * global input locks and the log. The update tests add a virtual clock, because the frame time
 * comes from the timer and not from the caller. Since the locks outlive a manager, tests that open
 * a window have to clear them again.
 */
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"

#include "App/TimerManager.h"
#include "Log/LogManager.h"

#include "headless/Headless.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::JournalLines;
using testsupport::RecordingMakers;
using testsupport::RecordingWindow;

namespace {

// Every id that can have a window; 16 is the value for no window.
const std::vector<std::uint8_t> kAllIds = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 };

// The three global locks as one value, so a single expectation compares them together and a
// failure prints them as, for example, {1,1,1}.
struct Locks {
    int level, click, all;
    bool operator==(const Locks&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Locks& l)
{
    return out << '{' << l.level << ',' << l.click << ',' << l.all << '}';
}
Locks ReadLocks()
{
    return { gInputLockLevel, gInputLockClick, gInputLockAll };
}

// Locks left set by another test must not leak into the next.
struct LockReset {
    // Clearing at both ends covers locks left by an earlier test as well as those set in this
    // scope, even when a failed assertion leaves it early.
    LockReset() { SetInputLocks(0); }
    ~LockReset() { SetInputLocks(0); }
};

// The SetEnabled lines since `from`, joined, so a sequence reads in one expectation.
std::string EnabledSince(const std::vector<std::string>& journal, size_t from)
{
    // The prefix is 11 characters long, so "SetEnabled 3 0" and "SetEnabled 3 1" become "3 0,3 1".
    // Other journal lines are passed over.
    std::string joined;
    for (size_t i = from; i < journal.size(); ++i)
        if (journal[i].rfind("SetEnabled ", 0) == 0)
            joined += (joined.empty() ? "" : ",") + journal[i].substr(11);
    return joined;
}

// The text EnabledSince gives when each id is disabled once in the given order: ids 0, 3, 4 and 15
// give "0 0,3 0,4 0,15 0".
std::string AllDisabled(const std::vector<std::uint8_t>& ids)
{
    std::string joined;
    for (std::uint8_t id : ids)
        joined += (joined.empty() ? "" : ",") + std::to_string(id) + " 0";
    return joined;
}

} // namespace

// The locks are process-wide, so when tests share a process this also relies on the others leaving
// them at 0.
TEST(GameGuiManager, TheLocksStartClear)
{
    // Nothing writes them before the first request.
    EXPECT_EQ(ReadLocks(), (Locks { 0, 0, 0 }));
}

TEST(GameGuiManager, BuildsWindowsInItsOrderAndDeletesThemByAscendingId)
{
    // Declared outside the inner scope because the windows still write their Destroy lines while
    // the manager is being deleted.
    std::vector<std::string> journal;
    {
        GameGuiManager manager(RecordingMakers(kAllIds, journal));
        const std::vector<std::string> made = JournalLines(journal, "Make ");
        // Window 7 is built out of numeric order, after 13 and before 14.
        const std::vector<std::string> expected = { "Make 0", "Make 1", "Make 2", "Make 3", "Make 4", "Make 5",
            "Make 6", "Make 8", "Make 9", "Make 10", "Make 11", "Make 12", "Make 13", "Make 7", "Make 14", "Make 15" };
        EXPECT_EQ(made, expected);
        EXPECT_EQ(manager.GetCurrentId(), GMT_NONE);
        EXPECT_EQ(manager.GetCurrentWindow(), nullptr);
        EXPECT_TRUE(manager.IsEnabled());
        for (std::uint8_t id : kAllIds)
            EXPECT_NE(manager.Get(id), nullptr) << int(id);
        // Ids from 16 up give null rather than reading past the last window.
        EXPECT_EQ(manager.Get(16), nullptr);
        EXPECT_EQ(manager.Get(20), nullptr);
        EXPECT_EQ(manager.Get(255), nullptr);
    }
    EXPECT_EQ(JournalLines(journal, "Destroy ").size(), 16u);
    EXPECT_EQ(JournalLines(journal, "Destroy ").front(), "Destroy 0");
}

TEST(GameGuiManager, IdsWithoutAMakerGetNoWindow)
{
    std::vector<std::string> journal;
    GameWindowMakers makers = RecordingMakers({ 3, 4 }, journal);
    makers[5] = nullptr;                                  // an empty maker
    makers[6] = [](GameGuiManager&) -> Blank* { return nullptr; }; // a maker that builds nothing
    makers[16] = [&journal](GameGuiManager&) -> Blank* { return new RecordingWindow(16, journal); };
    GameGuiManager manager(makers);
    EXPECT_NE(manager.Get(3), nullptr);
    EXPECT_NE(manager.Get(4), nullptr);
    EXPECT_EQ(manager.Get(5), nullptr);
    EXPECT_EQ(manager.Get(6), nullptr);
    EXPECT_EQ(manager.Get(16), nullptr) << "16 is no window's id";
    // Only the makers of 3 and 4 leave a Make line; a missing, empty or null-returning maker just
    // leaves its id without a window.
    EXPECT_EQ(JournalLines(journal, "Make ").size(), 2u);
}

TEST(GameGuiManager, LoadAndInitRunByAscendingIdInitBeforeDisabling)
{
    std::vector<std::string> journal;
    // The ids are given unsorted on purpose, so the ascending order below has to come from the
    // manager.
    GameGuiManager manager(RecordingMakers({ 15, 7, 0, 4, 13 }, journal));
    journal.clear();
    manager.Load();
    EXPECT_EQ(journal, (std::vector<std::string> { "Load 0", "Load 4", "Load 7", "Load 13", "Load 15" }));
    journal.clear();
    manager.Init();
    EXPECT_EQ(journal, (std::vector<std::string> { "Init 0", "SetEnabled 0 0", "Init 4", "SetEnabled 4 0", "Init 7",
                           "SetEnabled 7 0", "Init 13", "SetEnabled 13 0", "Init 15", "SetEnabled 15 0" }));
}

// A request that changes the current id disables every built window in ascending order and then
// enables the requested one, if there is one. Asking for the current id again makes no calls. An
// id without a window counts as 16, which leaves the locks at 0, while an open window sets all
// three to 1.
TEST(GameGuiManager, SetCurrentSequences)
{
    const std::vector<std::uint8_t> ids = { 0, 3, 4, 15 };
    const std::string none = AllDisabled(ids);
    struct Step {
        std::uint8_t request;
        std::string enabled; // SetEnabled calls this request made, in order
        std::uint8_t currentId;
        int lock;
        std::string logged = ""; // the log lines it wrote, joined by "|"
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::string shown3 = "window 3 shown", shown16 = "window 16 shown";
    // With windows 0, 3, 4 and 15, a first request for 3 gives "0 0,3 0,4 0,15 0,3 1" and locks at
    // 1. A following 20 logs the missing id, disables the four again and ends at 16 with locks at
    // 0. In the case with missing ids, the second 5 is not reported again, and 6 is reported
    // although the current id is 16 already and nothing is disabled.
    const std::vector<Case> cases = {
        { "16 first after start", { { 16, none, 16, 0, shown16 } } },
        { "16, 16", { { 16, none, 16, 0, shown16 }, { 16, "", 16, 0 } } },
        { "3, 3", { { 3, none + ",3 1", 3, 1, shown3 }, { 3, "", 3, 1 } } },
        { "3, 16", { { 3, none + ",3 1", 3, 1, shown3 }, { 16, none, 16, 0, shown16 } } },
        { "20", { { 20, none, 16, 0, "GameGuiManager: no window 20|" + shown16 } } },
        { "20, 20", { { 20, none, 16, 0, "GameGuiManager: no window 20|" + shown16 }, { 20, "", 16, 0 } } },
        { "3, 20", { { 3, none + ",3 1", 3, 1, shown3 }, { 20, none, 16, 0, "GameGuiManager: no window 20|" + shown16 } } },
        { "20, 16: both mean none", { { 20, none, 16, 0, "GameGuiManager: no window 20|" + shown16 }, { 16, "", 16, 0 } } },
        { "a window not built yet", { { 3, none + ",3 1", 3, 1, shown3 }, { 5, none, 16, 0, "GameGuiManager: no window 5|" + shown16 } } },
        { "missing ids are logged once each",
          { { 5, none, 16, 0, "GameGuiManager: no window 5|" + shown16 }, { 3, none + ",3 1", 3, 1, shown3 },
            { 5, none, 16, 0, shown16 }, { 6, "", 16, 0, "GameGuiManager: no window 6" } } },
        { "3, 4, 3", { { 3, none + ",3 1", 3, 1, shown3 }, { 4, none + ",4 1", 4, 1, "window 4 shown" }, { 3, none + ",3 1", 3, 1, shown3 } } },
    };
    Ravelin::LogManager log;
    Ravelin::LogDialog dialog;
    log.mLogWindow = &dialog;
    for (const Case& c : cases) {
        LockReset reset;
        std::vector<std::string> journal;
        // A new manager for each case also starts a new record of the missing ids already logged,
        // so 20 is reported again in each case that asks for it.
        GameGuiManager manager(RecordingMakers(ids, journal));
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            const size_t from = journal.size();
            const size_t logFrom = dialog.lines.size();
            manager.SetCurrent(s.request);
            EXPECT_EQ(EnabledSince(journal, from), s.enabled) << c.name << ", request " << i;
            EXPECT_EQ(manager.GetCurrentId(), s.currentId) << c.name << ", request " << i;
            // For 16 both sides are null.
            EXPECT_EQ(manager.GetCurrentWindow(), manager.Get(s.currentId)) << c.name << ", request " << i;
            EXPECT_EQ(ReadLocks(), (Locks { s.lock, s.lock, s.lock })) << c.name << ", request " << i;
            std::string logged;
            for (size_t l = logFrom; l < dialog.lines.size(); ++l)
                logged += (logged.empty() ? "" : "|") + dialog.lines[l];
            EXPECT_EQ(logged, s.logged) << c.name << ", request " << i;
        }
    }
    // dialog is declared after log and so is destroyed first; clearing the pointer keeps log from
    // holding a dead window in its own destructor.
    log.mLogWindow = nullptr;
}

TEST(GameGuiManager, ARepeatedRequestKeepsLocksSomeoneElseCleared)
{
    // A tutorial step may clear the locks while a window is open; asking for that window again
    // changes nothing, the locks included.
    LockReset reset;
    std::vector<std::string> journal;
    GameGuiManager manager(RecordingMakers({ 3 }, journal));
    manager.SetCurrent(3);
    SetInputLocks(0);
    const size_t from = journal.size();
    manager.SetCurrent(3);
    // The repeat must reach no window at all, so the whole journal is compared and not just its
    // SetEnabled lines.
    EXPECT_EQ(journal.size(), from);
    EXPECT_EQ(ReadLocks(), (Locks { 0, 0, 0 }));
}

namespace {

// A manager over recording windows with a timer on the headless virtual clock.
struct TimedFixture : ::testing::Test {
    TimedFixture()
    {
        // The backend comes first so that the timer is created and restarted on the virtual clock.
        backend.Install();
        timer = std::make_unique<Ravelin::TimerManager>();
        timer->Restart();
    }
    ~TimedFixture() override
    {
        // Undone in reverse: the timer goes while the backend whose clock it reads is still
        // installed.
        timer->RestoreAffinity();
        timer.reset();
        backend.Uninstall();
    }
    // Advances the virtual clock and the timer by `seconds`.
    void Step(double seconds)
    {
        backend.Clock().Advance(seconds);
        timer->Update();
    }

    LockReset reset;
    headless::Backend backend;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::vector<std::string> journal;
};

using GameGuiManagerUpdate = TimedFixture;

} // namespace

TEST_F(GameGuiManagerUpdate, TheWindowGetsTheFrameTimeNotTheArgument)
{
    GameGuiManager manager(RecordingMakers({ 3, 4 }, journal));
    Step(0.25);
    ASSERT_FLOAT_EQ(timer->mDeltaTime, 0.25f);
    EXPECT_TRUE(manager.Update(0.0f)) << "no window: true";
    EXPECT_TRUE(JournalLines(journal, "Update").empty());

    manager.SetCurrent(3);
    journal.clear();
    // The cast holds because RecordingMakers builds this window.
    auto* window = static_cast<RecordingWindow*>(manager.Get(3));
    window->mUpdateResult = false;
    EXPECT_FALSE(manager.Update(0.0f)) << "the window's result comes back";
    window->mUpdateResult = true;
    EXPECT_TRUE(manager.Update(7.0f));
    // Arguments 0 and 7 both arrive as 0.25, the timer's delta. It stays the same because the
    // clock is not stepped between the two calls.
    EXPECT_EQ(journal, (std::vector<std::string> { "Update 3 0.25", "Update 3 0.25" }));
}

TEST_F(GameGuiManagerUpdate, TheRewardWindowIsAskedFirstEveryFrame)
{
    GameGuiManager withReward(RecordingMakers({ 3, 7 }, journal));
    withReward.SetCurrent(3);
    journal.clear();
    Step(0.5);
    withReward.Update(0.0f);
    withReward.SetCurrent(16);
    withReward.Update(0.0f);
    // Window 7 is asked before the open window is updated, and it need not be the current one
    // itself.
    EXPECT_EQ(journal[0], "ShowPending 7");
    EXPECT_EQ(journal[1], "Update 3 0.5");
    EXPECT_EQ(JournalLines(journal, "ShowPending").size(), 2u) << "also with no window open";

    std::vector<std::string> other;
    GameGuiManager withoutReward(RecordingMakers({ 3, 6, 8 }, other));
    withoutReward.Update(0.0f);
    EXPECT_TRUE(JournalLines(other, "ShowPending").empty()) << "only window 7 is asked";
}

TEST_F(GameGuiManagerUpdate, AWindowClosingItselfInItsUpdate)
{
    GameGuiManager manager(RecordingMakers({ 4 }, journal));
    manager.SetCurrent(4);
    auto* window = static_cast<RecordingWindow*>(manager.Get(4));
    // The current window changes while the manager is still inside its Update, so the manager has
    // to finish that call with no window open.
    window->mOnUpdate = [&] { manager.SetCurrent(16); };
    EXPECT_TRUE(manager.Update(0.0f));
    EXPECT_EQ(manager.GetCurrentId(), GMT_NONE);
    EXPECT_EQ(ReadLocks(), (Locks { 0, 0, 0 }));
    journal.clear();
    EXPECT_TRUE(manager.Update(0.0f));
    // With nothing open the second update reaches no window, so the callback does not run again.
    EXPECT_TRUE(JournalLines(journal, "Update").empty());
    // The next request for it opens it again.
    manager.SetCurrent(4);
    EXPECT_EQ(JournalLines(journal, "SetEnabled 4 1").size(), 1u);
}

TEST(GameGuiManager, DrawReachesTheOpenWindowOnly)
{
    std::vector<std::string> journal;
    GameGuiManager manager(RecordingMakers({ 2, 3, 4 }, journal));
    manager.Draw();
    EXPECT_TRUE(JournalLines(journal, "Draw").empty());
    manager.SetCurrent(4);
    manager.Draw();
    manager.SetCurrent(16);
    manager.Draw();
    // Three draws leave one line: before any request and after 16 there is nothing to draw.
    EXPECT_EQ(JournalLines(journal, "Draw"), (std::vector<std::string> { "Draw 4" }));
    SetInputLocks(0);
}
