/*
 * Pins down the order in which BlankContainer loads, updates, draws and deletes its children, and
 * who owns them. Fake children write each call into a journal, which the tests compare with the
 * expected sequence. Children passed to Add belong to the container, while one displaced by
 * Replace goes back to the caller. The container keeps a list of children, a map from names and a
 * further list for repeated draws, and the tests check that removal and replacement keep these in
 * step.
 */
#include "support/AssertCatcher.h"

#include "Game/BlankContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call into a journal shared by the test, including its own deletion.
class FakeBlank : public Blank {
public:
    // The journal is held by reference and written to even by the destructor, so tests declare it
    // before the container, which is then destroyed first.
    FakeBlank(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}
    ~FakeBlank() override { mJournal.push_back("delete " + mName); }

    void Load() override { mJournal.push_back("load " + mName); }
    void Init() override { mJournal.push_back("init " + mName); }
    bool Update(Ravelin::Real) override
    {
        mJournal.push_back("update " + mName);
        return mUpdateResult;
    }
    // Writes the counter as it stands during the call, which shows which draw of the frame this
    // is.
    void Draw() override { mJournal.push_back("draw " + mName + " " + std::to_string(mDrawCounter)); }

    bool mUpdateResult = true;

private:
    std::string mName;
    std::vector<std::string>& mJournal;
};

using Journal = std::vector<std::string>;

long CountOf(const Journal& journal, const std::string& entry)
{
    return std::count(journal.begin(), journal.end(), entry);
}

} // namespace

TEST(BlankContainer, DrawListPassesAndCounters)
{
    Journal journal;
    BlankContainer container;
    auto* manager = new FakeBlank("manager", journal);
    auto* hidden = new FakeBlank("hidden", journal);
    auto* quiet = new FakeBlank("quiet", journal);
    container.Add("manager", manager, true);
    container.Add("hidden", hidden, true);
    container.Add("quiet", quiet, false); // updated, never drawn
    container.AddToDrawList(manager);
    container.AddToDrawList(hidden);
    container.AddToDrawList(manager);

    container.DrawList();
    // The first two draws come from the children added with true, in the order added. The other
    // three come from the AddToDrawList calls, where repeats count, so manager is drawn three
    // times.
    EXPECT_EQ(journal, (Journal{"draw manager 0", "draw hidden 0", "draw manager 1", "draw hidden 1", "draw manager 2"}));
    // The counter goes up after each draw: the last draw saw 2 and leaves 3.
    EXPECT_EQ(manager->mDrawCounter, 3);
    EXPECT_EQ(hidden->mDrawCounter, 2);
    EXPECT_EQ(quiet->mDrawCounter, 0);

    // A disabled child is skipped and keeps the counter of its last frame.
    journal.clear();
    hidden->SetEnabled(false);
    container.DrawList();
    // Manager starts at 0 again although the last frame left it at 3, so the counter restarts with
    // each DrawList.
    EXPECT_EQ(journal, (Journal{"draw manager 0", "draw manager 1", "draw manager 2"}));
    EXPECT_EQ(hidden->mDrawCounter, 2);
    EXPECT_EQ(manager->mDrawCounter, 3);
}

TEST(BlankContainer, UpdateListSkipsDisabledAndStopsAtFirstFalse)
{
    Journal journal;
    BlankContainer container;
    auto* a = new FakeBlank("a", journal);
    auto* off = new FakeBlank("off", journal);
    auto* b = new FakeBlank("b", journal);
    auto* c = new FakeBlank("c", journal);
    container.Add("a", a, false);
    container.Add("off", off, false);
    container.Add("b", b, false);
    container.Add("c", c, false);
    off->SetEnabled(false);
    off->mUpdateResult = false; // disabled, so it never stops the walk

    EXPECT_TRUE(container.UpdateList(0.1f));
    EXPECT_EQ(journal, (Journal{"update a", "update b", "update c"}));

    journal.clear();
    b->mUpdateResult = false;
    EXPECT_FALSE(container.UpdateList(0.1f));
    // The child that returns false is still updated itself; only those after it, here c, are left
    // out.
    EXPECT_EQ(journal, (Journal{"update a", "update b"}));

    journal.clear();
    container.LoadAll();
    container.InitAll(); // the enabled flag does not matter here
    EXPECT_EQ(journal, (Journal{"load a", "load off", "load b", "load c", "init a", "init off", "init b", "init c"}));
}

TEST(BlankContainer, FindGetAndCount)
{
    Journal journal;
    BlankContainer container;
    auto* a = new FakeBlank("a", journal);
    container.Add("a", a, false);
    EXPECT_EQ(container.Find("a"), a);
    // Names are case-sensitive.
    EXPECT_EQ(container.Find("A"), nullptr);
    EXPECT_EQ(container.Get(0), a);
    // Get answers an index past the end with null, whereas indexing the child list directly raises
    // an assertion, as the last test shows.
    EXPECT_EQ(container.Get(1), nullptr);
    EXPECT_EQ(container.Count(), 1u);
}

TEST(BlankContainer, DuplicateNameKeepsFirstAndDeletesBothOnce)
{
    Journal journal;
    {
        BlankContainer container;
        auto* first = new FakeBlank("first", journal);
        auto* second = new FakeBlank("second", journal);
        container.Add("same", first, false);
        container.Add("same", second, false);
        EXPECT_EQ(container.Find("same"), first);
        container.UpdateList(0);
        // The second child loses only the name lookup; it keeps its place in the list and is
        // updated.
        EXPECT_EQ(journal, (Journal{"update first", "update second"}));
        journal.clear();

        // Removing by name takes the mapped child; the second stays until the container goes.
        container.Remove("same");
        EXPECT_EQ(journal, (Journal{"delete first"}));
        EXPECT_EQ(container.Find("same"), nullptr);
        EXPECT_EQ(container.Count(), 1u);
    }
    // Counted after the container is gone, to show that its destructor deletes the second child
    // and does not delete the first again.
    EXPECT_EQ(CountOf(journal, "delete first"), 1);
    EXPECT_EQ(CountOf(journal, "delete second"), 1);
}

TEST(BlankContainer, RemoveByChildAndByName)
{
    Journal journal;
    BlankContainer container;
    auto* a = new FakeBlank("a", journal);
    auto* b = new FakeBlank("b", journal);
    auto* extra = new FakeBlank("extra", journal);
    container.Add("a", a, true);
    container.Add("b", b, true);
    container.Add("a", extra, true); // not in the map
    container.AddToDrawList(a);

    // Child a is also in the extra draw list and has to leave it too, or the DrawList below would
    // call a deleted object.
    container.Remove(a);
    EXPECT_EQ(journal, (Journal{"delete a"}));
    // The other child added as "a" does not take over the name when its holder is removed.
    EXPECT_EQ(container.Find("a"), nullptr);
    EXPECT_EQ(container.Count(), 2u);
    journal.clear();
    container.DrawList();
    EXPECT_EQ(journal, (Journal{"draw b 0", "draw extra 0"}));

    // A child the map does not hold is still deleted, once.
    journal.clear();
    container.Remove(extra);
    EXPECT_EQ(journal, (Journal{"delete extra"}));

    journal.clear();
    container.Remove("nobody");
    container.Remove("b");
    EXPECT_EQ(journal, (Journal{"delete b"}));
    EXPECT_EQ(container.Count(), 0u);
    container.DrawList();
    // The journal was not cleared, so an unchanged entry means that nothing was drawn.
    EXPECT_EQ(journal, (Journal{"delete b"}));
}

TEST(BlankContainer, ReplaceSwapsInPlaceAndDetachDeleteReplace)
{
    Journal journal;
    BlankContainer container;
    auto* background = new FakeBlank("background", journal);
    auto* level = new FakeBlank("level", journal);
    auto* panel = new FakeBlank("panel", journal);
    container.Add("Background", background, true);
    container.Add("Level", level, true);
    container.Add("Panel", panel, true);
    container.AddToDrawList(level);

    // The level: detached first, deleted, then its successor fills the places it held.
    container.Replace("Level", nullptr);
    EXPECT_EQ(container.Find("Level"), nullptr);
    EXPECT_EQ(container.Count(), 3u);
    EXPECT_EQ(container.Get(1), nullptr);
    container.UpdateList(0);
    container.DrawList();
    EXPECT_EQ(journal, (Journal{"update background", "update panel", "draw background 0", "draw panel 0"}));
    // Once detached, the child belongs to the caller and has to be deleted here.
    delete level;
    EXPECT_EQ(CountOf(journal, "delete level"), 1);

    journal.clear();
    auto* next = new FakeBlank("next", journal);
    container.Replace("Level", next);
    EXPECT_EQ(container.Find("Level"), next);
    EXPECT_EQ(container.Get(1), next);
    container.UpdateList(0);
    container.DrawList();
    // The successor takes over the second update position and both draw places, including the
    // extra one that was requested for the old level.
    EXPECT_EQ(journal, (Journal{"update background", "update next", "update panel", "draw background 0",
                           "draw next 0", "draw panel 0", "draw next 1"}));

    // Replace while the old child still lives; the caller deletes it afterwards.
    journal.clear();
    auto* other = new FakeBlank("other", journal);
    container.Replace("Level", other);
    delete next;
    EXPECT_EQ(container.Get(1), other);

    // An unregistered name changes nothing, not even an empty slot elsewhere.
    auto* stray = new FakeBlank("stray", journal);
    // The container does not take a child offered under an unknown name, so the test still owns it
    // and deletes it.
    container.Replace("Nobody", stray);
    EXPECT_EQ(container.Find("Nobody"), nullptr);
    EXPECT_EQ(container.Get(1), other);
    delete stray;

    journal.clear();
    container.Remove("Level");
    // Only the current holder of the name is deleted; next was already deleted by the test after
    // being replaced.
    EXPECT_EQ(journal, (Journal{"delete other"}));
}

TEST(BlankContainer, DestructionInNameOrderThenTheRest)
{
    Journal journal;
    {
        BlankContainer container;
        for (const char* name : {"ThiefBagList", "Background", "PersManager", "GameField", "MoneyAnimation",
                 "EntityTaskManager", "EntityManager"})
            container.Add(name, new FakeBlank(name, journal), true);
        // The name is already taken, so this child is in the list but not in the map.
        container.Add("Background", new FakeBlank("spare", journal), false);
        journal.clear();
    }
    // Named children go alphabetically, whatever the order of adding: ThiefBagList was added first
    // and is deleted seventh. The unmapped spare follows.
    EXPECT_EQ(journal, (Journal{"delete Background", "delete EntityManager", "delete EntityTaskManager",
                           "delete GameField", "delete MoneyAnimation", "delete PersManager", "delete ThiefBagList",
                           "delete spare"}));
}

TEST(BlankContainer, SafeVectorIndexIsChecked)
{
    // The child list reports an index past its end through the assertion reporter.
    struct Open : BlankContainer {
        // The child list is reached through a derived struct, since this check needs its index
        // operator rather than Get.
        Blank* At(unsigned i) { return mChildren[i]; }
    } container;
    // Has to exist before the bad access, so that the report arrives as an exception the test can
    // expect.
    testsupport::AssertCatcher catcher;
    EXPECT_THROW(container.At(0), testsupport::AssertionRaised);
}
