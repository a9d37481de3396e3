// The tutorial's files and lifetime: reading a script, Start on the game and on the map, the
// level-save record byte for byte, and records that do not fit the script.
#include "TutorialFixture.h"

#include "Game/SaveLoad.h"
#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using tutorialtest::FakeView;
using tutorialtest::MakeScript;

// Fixture for tests that need real script files. The harness receives the Lua text a test writes,
// and LoadScript or a manager then reads it back by name. The input locks are global, so both the
// constructor and the destructor clear them; otherwise a locking step in one test would still hold
// the input in the next.
class TutorialFiles : public ::testing::Test {
protected:
    TutorialFiles() : harness("tutorial") { SetInputLocks(0); }
    ~TutorialFiles() override { SetInputLocks(0); }

    // Builds a script the way a test needs it for inspection: parsed, but not started. The result
    // keeps using the fixture's view, which outlives it because the test body ends before the
    // fixture is destroyed.
    std::unique_ptr<Education> LoadScript(const std::string& file)
    {
        auto script = std::make_unique<Education>(file);
        // The view has to be set before Load, because loading hands the file name to the view for
        // its hints.
        script->SetView(&view);
        script->Load();
        return script;
    }

    testsupport::DrawHarness harness;
    FakeView view;
};

// Turns a record into one upper-case hex string, so a mismatch shows the differing bytes in the
// failure text. Empty input gives an empty string.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    // Two digits and the terminating zero need three characters, so a byte value always fits.
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        out += digits;
    }
    return out;
}

TEST_F(TutorialFiles, EventsAreReadInTraversalOrderWithTheirKeys)
{
    // Each entry aims at one reading rule. The group number is rounded (1.6 gives 2, 0.4 gives 0),
    // while the other integers are cut toward zero (1.9 gives 1, -0.5 gives 0, 2.7 gives 2).
    // Entries that are not tables are skipped, and an unknown key such as extra does no harm.
    harness.Write("edu.lua",
        "Education = {\n"
        "  { iGroup = 0, eventType = 1.9, hintName = 'a', hintPos = { 10, 20 }, startTime = 1.5, lock = -0.5 },\n"
        "  'not a table', 7,\n"
        "  { iGroup = 1.6, hintName = 'b', extra = 3 },\n"
        "  { iGroup = 0.4, hintName = 'c', eventType = 'x', startTime = 'soon', lock = 2.7 },\n"
        "  { iGroup = -1, hintName = 'd' },\n"
        "}\n");
    auto script = LoadScript("edu.lua");
    EXPECT_EQ(view.hintFiles, (std::vector<std::string> { "edu.lua" })) << "its hints first";
    EXPECT_TRUE(script->IsRunnable());
    // This must stop the test on failure: the lookups by key below would quietly add an empty
    // group for a key that is absent.
    ASSERT_EQ(script->mGroups.size(), 3u);
    // Keys in unsigned order: 0, 2, then -1.
    std::vector<std::int32_t> keys;
    for (const auto& [key, g] : script->mGroups)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::int32_t> { 0, 2, -1 }));

    const auto& zero = script->mGroups[0].events;
    ASSERT_EQ(zero.size(), 2u);
    EXPECT_EQ(zero[0].hintName, "a");
    EXPECT_EQ(zero[0].eventType, 1) << "truncated";
    EXPECT_EQ(zero[0].hintPos.x, 10.0f);
    EXPECT_EQ(zero[0].hintPos.y, 20.0f);
    EXPECT_EQ(zero[0].startTime, 1.5f);
    EXPECT_EQ(zero[0].lock, 0);
    EXPECT_EQ(zero[1].hintName, "c") << "0.4 rounds to group 0";
    EXPECT_EQ(zero[1].eventType, 0) << "not a number: the default";
    EXPECT_EQ(zero[1].startTime, 0.0f);
    EXPECT_EQ(zero[1].lock, 2);
    ASSERT_EQ(script->mGroups[2].events.size(), 1u);
    EXPECT_EQ(script->mGroups[2].events[0].hintName, "b") << "1.6 rounds to 2";
    EXPECT_EQ(script->mGroups[2].events[0].hintPos.x, 0.0f);
    EXPECT_EQ(script->mGroups[2].events[0].startTime, 0.0f);
}

TEST_F(TutorialFiles, AnEventWithoutItsGroupIsReported)
{
    // A missing group and a group that is not a number give the same message, unlike the other
    // fields, which fall back to a default.
    harness.Write("edu.lua", "Education = { { hintName = 'a' } }\n");
    EXPECT_ASSERT_MESSAGE(LoadScript("edu.lua"), "Cannot Load iGroup (not found)");
    harness.Write("edu2.lua", "Education = { { iGroup = 'zero', hintName = 'a' } }\n");
    EXPECT_ASSERT_MESSAGE(LoadScript("edu2.lua"), "Cannot Load iGroup (not found)");
}

TEST_F(TutorialFiles, StartRunsOnlyAScriptWithGroupZeroThatRan)
{
    EducationManager manager;
    manager.mView = &view;
    // The three files separate the two conditions for running: one parses and has group 0, one
    // parses without it, and one is cut off in mid-table. The first also combines a lock with
    // event type 1, which draws the log line about a lock no click can end.
    harness.Write("good.lua", "Education = { { iGroup = 0, hintName = 'a', lock = 1, eventType = 1 } }\n");
    harness.Write("nozero.lua", "Education = { { iGroup = 1, hintName = 'a' } }\n");
    harness.Write("broken.lua", "Education = { { iGroup = 0, \n");

    manager.Start("good.lua", 0, true);
    ASSERT_NE(manager.mEducation, nullptr);
    EXPECT_EQ(manager.mEducation->mActive, 1);
    EXPECT_TRUE(manager.IsRunning());
    EXPECT_TRUE(manager.HasActiveEvent());
    EXPECT_EQ(view.hides, 0);
    EXPECT_TRUE(harness.Logged("Education good.lua: step a locks the input but no click ends it"));

    // Switched off, or its step waiting for a trigger: no active event.
    manager.mEnabled = 0;
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.HasActiveEvent());
    manager.mEnabled = 1;
    // A negative start time marks a step that waits for its trigger. The script goes on running,
    // but there is nothing to show.
    manager.mEducation->GetCurrentEvent().startTime = -1;
    EXPECT_TRUE(manager.IsRunning());
    EXPECT_FALSE(manager.HasActiveEvent());

    // Not running: the hint is hidden.
    manager.Start("good.lua", 1, false);
    EXPECT_EQ(manager.mEducation->mActive, 0);
    EXPECT_EQ(manager.mScreen, 1);
    EXPECT_EQ(view.hides, 1);

    // Both failures leave a script object behind with mActive at 0, even though running was asked
    // for. Callers can therefore not take a non-null mEducation as a sign that the tutorial runs.
    for (const char* file : { "nozero.lua", "broken.lua" }) {
        manager.Start(file, 0, true);
        ASSERT_NE(manager.mEducation, nullptr);
        EXPECT_EQ(manager.mEducation->mActive, 0) << file;
        EXPECT_FALSE(manager.IsRunning()) << file;
        EXPECT_TRUE(harness.Logged(std::string("Education ") + file + ": no group 0; not run"));
    }
    manager.Clear();
    EXPECT_EQ(manager.mEducation, nullptr);
}

TEST_F(TutorialFiles, OnlyALevelsScriptJoinsTheLevelSave)
{
    harness.Write("edu.lua", "Education = { { iGroup = 0, hintName = 'a' } }\n");
    EducationManager manager;
    manager.mView = &view;
    {
        // No level: the map's script registers nothing and reports nothing.
        testsupport::AssertCatcher catcher;
        manager.Start("edu.lua", 1, false);
        manager.Start("edu.lua", 0, true);
    }
    // Start is not handed this object; it finds the existing save manager by itself. From here on
    // a script started for screen 0 registers, and one for screen 1 does not.
    SaveLoadManager saves;
    manager.Start("edu.lua", 1, false);
    EXPECT_EQ(saves.Count(), 0u);
    manager.Start("edu.lua", 0, true);
    ASSERT_EQ(saves.Count(), 1u);
    // The registry holds base pointers, so the script is converted before the comparison.
    EXPECT_EQ(saves.GetRegistry()[0], static_cast<Saveable*>(manager.mEducation));
    // Replaced or deleted mid-level, it leaves the registry.
    manager.Start("edu.lua", 0, true);
    EXPECT_EQ(saves.Count(), 1u);
    manager.Clear();
    EXPECT_EQ(saves.Count(), 0u);
}

TEST_F(TutorialFiles, TheRecordByteForByte)
{
    // One event in one group gives the smallest full record: 20 bytes for the event, 5 for the
    // group and 7 for the script, 32 in all. Numbers are little-endian; 100.0f is 0x42C80000 and
    // so appears as 0000C842.
    auto script = MakeScript(view, { { 0, 0, 1.5f, 1 } });
    script->mGroups[0].events[0].hintPos = Ravelin::Vector2(100, 200);
    SaveWriter out;
    script->Save(out);
    EXPECT_EQ(Hex(out.Data()), "00000000" "0000C842" "00004843" "0000C03F" "01000000" "00000000" "00" "00000000" "00" "01" "00");
}

TEST_F(TutorialFiles, TheRecordRoundTrips)
{
    // Two groups of different length with a gap between their keys, so that a mix-up of key and
    // position would show.
    const std::vector<tutorialtest::Step> steps = { { 0, 0, 1, 0 }, { 0, 1, -1, 1 }, { 3, 0, 0.5f, 0 } };
    auto saved = MakeScript(view, steps);
    saved->mGroups[0].events[1].hintPos = Ravelin::Vector2(-3.5f, 700);
    saved->mGroups[0].events[0].startTime = 0.25f;
    saved->mGroups[0].mILocal = 1;
    saved->mGroups[3].done = true;
    saved->mIGroup = 3;
    // The reserved bytes get values of their own, 7 and 9, so that dropping or swapping them
    // changes the second record.
    saved->mReserved1 = 7;
    saved->mActive = 0;
    saved->mReserved2 = 9;
    SaveWriter out;
    saved->Save(out);
    // Three events of 20 bytes, two groups of 5 and 7 for the script make 60 + 10 + 7 = 77. Names
    // are not part of it.
    ASSERT_EQ(out.Data().size(), 77u);

    auto loaded = MakeScript(view, steps);
    SaveReader in(out.Data());
    loaded->Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    SaveWriter again;
    loaded->Save(again);
    EXPECT_EQ(again.Data(), out.Data());
    EXPECT_EQ(loaded->mIGroup, 3);
    EXPECT_EQ(loaded->mGroups[0].mILocal, 1);
    EXPECT_TRUE(loaded->mGroups[3].done);
    EXPECT_EQ(loaded->mGroups[0].events[1].hintName, "g0_1") << "names come from the script";
}

TEST_F(TutorialFiles, ARecordThatDoesNotFitTheScriptFailsTheLoad)
{
    // Valid here are the groups 0 and 3, the indexes 0 and 1 in group 0, and index 0 in group 3.
    // Each case below steps just outside one of these or stores a number that is not finite.
    const std::vector<tutorialtest::Step> steps = { { 0, 0, 1, 0 }, { 0, 1, -1, 1 }, { 3, 0, 0.5f, 0 } };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Bad {
        const char* name;
        std::function<void(Education&)> spoil;
    };
    const Bad cases[] = {
        { "group that is no key", [](Education& e) { e.mIGroup = 1; } },
        { "index past the last", [](Education& e) { e.mGroups[0].mILocal = 2; } },
        { "negative index", [](Education& e) { e.mGroups[3].mILocal = -1; } },
        { "start time not finite", [=](Education& e) { e.mGroups[0].events[0].startTime = nan; } },
        { "anchor not finite", [=](Education& e) { e.mGroups[3].events[0].hintPos.y = inf; } },
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        SaveWriter out;
        {
            SaveLoadManager saves;
            // Declared after its manager, so the script is destroyed first, while the registry it
            // is listed in still exists. The block ends before the loading manager is made.
            auto saved = MakeScript(view, steps);
            saves.Register(saved.get());
            c.spoil(*saved);
            saves.SaveAll(out);
        }
        SaveLoadManager saves;
        auto loaded = MakeScript(view, steps);
        // A marker: the record holds 0 here, so a 1 after the failed load proves that no field was
        // written before the bad one was found.
        loaded->mGroups[0].mILocal = 1;
        saves.Register(loaded.get());
        SaveReader in(out.Data());
        EXPECT_FALSE(saves.LoadAll(in));
        EXPECT_EQ(loaded->mGroups[0].mILocal, 1) << "nothing applied";
        EXPECT_EQ(loaded->mIGroup, 0);
        EXPECT_EQ(loaded->mGroups[0].events[0].startTime, 1.0f);
        // The script itself stays usable.
        EXPECT_NO_THROW(loaded->GetCurrentEvent());
    }
    // A script of another size: the frame's length test.
    SaveWriter out;
    {
        SaveLoadManager saves;
        // One event makes a 32-byte record where the loading script expects 77, so the values
        // themselves are never the issue.
        auto saved = MakeScript(view, { { 0, 0, 1, 0 } });
        saves.Register(saved.get());
        saves.SaveAll(out);
    }
    SaveLoadManager saves;
    auto loaded = MakeScript(view, steps);
    saves.Register(loaded.get());
    SaveReader in(out.Data());
    EXPECT_FALSE(saves.LoadAll(in));
}

} // namespace
