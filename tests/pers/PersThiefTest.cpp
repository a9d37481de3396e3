// Thieves: the release and the bush, the walk from target to target and the theft, the cage a
// click closes and the catch, the schedule's release times and waves, the start shelves, and
// the records of the thief and the schedule.
#include "pers/ThiefWorld.h"

#include "Entity/BuyersArrow.h"
#include "Entity/EntityType.h"
#include "Game/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace thieftest;

// Each test gets its own world in `t`. Tests that are not about the release start from Standing(),
// which sets a thief's state by hand and so skips the run-in and the bush.
class PersThiefTest : public ::testing::Test {
protected:
    // A thief in play on a cell of the upper floor, out of the bush and without targets.
    PersRunThief* Standing(int column)
    {
        PersRunThief* thief = t.AddThief();
        thief->SetActive(true);
        thief->SetIJ(column, kUpper);
        // A thief still marked hidden refuses hover and click, so the flag is cleared for tests
        // that close the cage or walk his path end.
        thief->mHidden = 0;
        return thief;
    }
    // Puts the pointer 10 above the thief's root and asks him about that same point. ResetHover()
    // runs first so that the answer belongs to this call and not to an earlier one.
    void Hover(PersRunThief& thief, bool& hovered)
    {
        const Ravelin::Vector2 root = thief.RootPosition();
        t.w.h.Press(int(root.x), int(root.y - 10));
        thief.ResetHover();
        hovered = thief.OnHover(Ravelin::Vector2(root.x, root.y - 10));
    }

    ThiefWorld t;
};

TEST_F(PersThiefTest, AReleasedThiefRunsInHidesTremblesAndCannotBeClickedUntilHeWalks)
{
    PersRunThief* thief = t.AddThief();
    Stash* stash = t.AddStash(ENTITY_WATERWELL, 6);
    t.Release(2);
    EXPECT_EQ(t.schedule->mReleased, 1);
    ASSERT_EQ(thief->mInPlay, 1);
    EXPECT_EQ(ThiefWorld::Playing(*thief), "firstrun");
    EXPECT_EQ(thief->mDirection, 1) << "column 2 faces right";
    // Only the stash to go to: the start shelf is out of the pool.
    t.schedule->mTargets.clear();
    t.schedule->AddTarget(stash, 0);

    // The list starts with the animation already playing and grows when the name changes, so the
    // entries from index 1 on are the states in order, however many frames each one lasts.
    std::vector<std::string> seen { "firstrun" };
    bool clickedHidden = false;
    ASSERT_TRUE(t.RunUntil([&] {
        const std::string now = ThiefWorld::Playing(*thief);
        if (now != seen.back())
            seen.push_back(now);
        if (thief->mHidden != 0) {
            // Preset to true, so a Hover() that failed to write its result would show up as a hit.
            // The flag below gathers hits over all hidden frames, because one clickable frame is
            // enough to fail.
            bool hovered = true;
            Hover(*thief, hovered);
            clickedHidden = clickedHidden || hovered || thief->OnClick();
        }
        // A path appears once he has picked a target after standing up, which ends the watch at
        // the start of his first walk.
        return !thief->mPath.empty();
    }));
    EXPECT_FALSE(clickedHidden);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_TRUE(seen[1] == "bush" || seen[1] == "bush1") << seen[1];
    EXPECT_EQ(seen[2], "tremble");
    EXPECT_EQ(seen[3], "standshort");
    EXPECT_TRUE(t.w.h.Logged("! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)"))
        << "the bush effect (no template here)";
    EXPECT_EQ(thief->mHidden, 0);
    EXPECT_EQ(stash->asked, (std::vector<int> { 50 }));
    bool hovered = false;
    Hover(*thief, hovered);
    EXPECT_TRUE(hovered);

    // At the stash he steals slot 0 at its cell and goes on to the next target.
    ASSERT_TRUE(t.RunUntil([&] { return !stash->thefts.empty(); }));
    EXPECT_EQ(stash->thefts.front(), (Stash::Theft { 0, 6, kUpper }));
}

// EndPathAnimation() is called directly with the thief already on the target's cell, so each case
// tests the decision on arrival without the walk before it.
TEST(PersThief, TheWalksEndDecidesWhetherToSteal)
{
    struct Case {
        const char* what;
        EntityType type;
        int goods;
        bool otherThiefThere;
        const char* plays; // nullptr: he turns to another target
    };
    const Case cases[] = {
        { "a garden's crop", ENTITY_GARDEN, 1, false, "stealing1" },
        { "a well's order", ENTITY_WATERWELL, 1, false, "stealing" },
        { "nothing there", ENTITY_WATERWELL, 0, false, nullptr },
        { "another thief stands there", ENTITY_WATERWELL, 1, true, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThiefWorld world;
        PersRunThief* thief = world.AddThief();
        thief->SetActive(true);
        thief->SetIJ(6, kUpper);
        // The second thief exists in every case and is put in play in the last one alone, so his
        // presence on the cell is the difference between that case and the well's order.
        PersRunThief* other = world.AddThief();
        if (c.otherThiefThere) {
            other->SetActive(true);
            other->SetIJ(6, kUpper);
        }
        Stash* stash = world.AddStash(c.type, 6);
        stash->goods = c.goods;
        Stash* elsewhere = world.AddStash(ENTITY_WATERWELL, 12);
        // The well at column 12 gives a thief who turns away somewhere to go; both his "run" and
        // his new target are checked against it.
        world.schedule->AddTarget(elsewhere, 0);
        thief->mTarget = AccessPoint { 6, kUpper, stash };
        thief->EndPathAnimation(6, kUpper);
        if (c.plays != nullptr) {
            EXPECT_EQ(ThiefWorld::Playing(*thief), c.plays);
        } else {
            EXPECT_EQ(ThiefWorld::Playing(*thief), "run");
            EXPECT_EQ(thief->mTarget.entity, elsewhere);
        }
        // This holds for the stealing cases too: arrival starts the animation, and the goods are
        // taken later, which leaves the player time to interrupt.
        EXPECT_TRUE(stash->thefts.empty());
    }
}

TEST_F(PersThiefTest, AClickASecondNeverCatchesButQuickClicksDo)
{
    PersRunThief* thief = Standing(6);
    // A click adds 0.7 to the cage and a full second of Update() takes all of it away again, so
    // twenty slow clicks get no further than one.
    for (int n = 0; n < 20; ++n) {
        thief->CloseCage();
        thief->Update(1);
        ASSERT_EQ(thief->mInPlay, 1) << "click " << n;
    }
    EXPECT_FLOAT_EQ(thief->mCage->mProgress, 0);

    // Saved before the catch because the bag is placed relative to where he stood, 30 left of and
    // 30 above this point.
    const Ravelin::Vector2 feet = thief->mPos;
    // With a sixtieth of a second between clicks little is lost: four clicks give at most 2.8,
    // short of the three frames, and the fifth passes 3. The assertion at the top of the loop
    // proves he is not caught earlier.
    for (int n = 0; n < 5; ++n) {
        ASSERT_EQ(thief->mInPlay, 1) << "click " << n;
        thief->CloseCage();
        thief->Update(kStep);
    }
    EXPECT_EQ(thief->mInPlay, 0);
    EXPECT_EQ(thief->mActive, 0);
    EXPECT_TRUE(t.w.h.Logged("AddCellTimeFrame"));
    ASSERT_EQ(t.bags->mBags.size(), 1u);
    EXPECT_FLOAT_EQ(t.bags->mBags.front().mX, feet.x - 30);
    EXPECT_FLOAT_EQ(t.bags->mBags.front().mY, feet.y - 30);
    EXPECT_EQ(t.achievements->Find(2)->mProgress, 1u);
    // Out of play the cage is open again for his next release.
    EXPECT_FLOAT_EQ(thief->mCage->mProgress, 0);
}

TEST_F(PersThiefTest, TheCageLevelPicksTheSpritesAndSoTheClicksNeeded)
{
    // Cell1..3 have 3, 2 and 1 frames; each click adds 0.7 and the cage closes past the count.
    struct Case {
        std::uint16_t level;
        std::size_t frames;
        int clicks;
    };
    // Without Update() nothing drains, so the counts follow from 0.7 a click: for 3 frames 4
    // clicks give 2.8 and 5 give 3.5; for 2 frames 2 give 1.4 and 3 give 2.1; for 1 frame 2 give
    // 1.4. Level 7 lies past the last set and gets the same one as level 2.
    for (const Case& c : { Case { 0, 3, 5 }, Case { 1, 2, 3 }, Case { 2, 1, 2 }, Case { 7, 1, 2 } }) {
        SCOPED_TRACE(c.level);
        // The level is set before the thief is made, so that his cage is already the right one
        // when its frames are counted.
        t.w.h.costs->FindCost(PersRunThief::kCageCode)->level = c.level;
        PersRunThief* thief = Standing(6);
        EXPECT_EQ(thief->mCage->FrameCount(), c.frames);
        int clicks = 0;
        // The limit of 10 ends the loop with a failed count if the cage should not close.
        while (thief->mInPlay != 0 && clicks < 10) {
            thief->CloseCage();
            ++clicks;
        }
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PersThiefTest, AClickOnAStealingThiefStopsTheTheft)
{
    PersRunThief* thief = Standing(6);
    Stash* stash = t.AddStash(ENTITY_WATERWELL, 6);
    thief->mTarget = AccessPoint { 6, kUpper, stash };
    thief->EndPathAnimation(6, kUpper);
    ASSERT_EQ(ThiefWorld::Playing(*thief), "stealing");
    thief->CloseCage();
    EXPECT_EQ(ThiefWorld::Playing(*thief), "stand");
    // A condition that is never true makes the world run for the whole time given, long enough to
    // show that the interrupted theft does not finish later.
    t.RunUntil([] { return false; }, 2);
    EXPECT_TRUE(stash->thefts.empty());
    EXPECT_EQ(thief->mInPlay, 1);
}

TEST_F(PersThiefTest, WithNoTargetAtAllTheThiefStands)
{
    PersRunThief* thief = Standing(6);
    t.schedule->mTargets.clear();
    thief->ChooseTarget();
    EXPECT_EQ(ThiefWorld::Playing(*thief), "stand");
    EXPECT_TRUE(thief->mPath.empty());
}

TEST(PersThief, EntriesComeDueOnceTheClockIsPastThem)
{
    struct Case {
        std::uint8_t minute, second;
        int clockMinute, clockSecond;
        bool due;
    };
    // The comparison is strict and takes the minute first. An entry at 1:30 waits at 1:30 and goes
    // at 1:31; one at 0:59 is due at 1:00 although 0 is less than 59; one at 1:30 is not due at
    // 0:45 although 45 is more than 30.
    const Case cases[] = {
        { 1, 30, 1, 30, false }, { 1, 30, 1, 31, true }, { 0, 59, 0, 59, false }, { 0, 59, 1, 0, true },
        { 1, 30, 0, 45, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clockMinute) + ":" + std::to_string(c.clockSecond));
        ThiefWorld world;
        PersRunThief* thief = world.AddThief();
        // The arguments run minute, column, row, second: the two halves of the time stand at
        // opposite ends.
        world.schedule->AddStartShelf(c.minute, 3, kUpper, c.second);
        world.schedule->UpdateStart(c.clockMinute, c.clockSecond, kStep);
        EXPECT_EQ(thief->mInPlay != 0, c.due);
        EXPECT_EQ(world.schedule->mStartShelfList.empty(), c.due);
    }
}

TEST_F(PersThiefTest, OneEntryAFrameAndAStartWithEveryThiefOutIsDropped)
{
    PersRunThief* first = t.AddThief();
    PersRunThief* second = t.AddThief();
    // All three entries are due at 0:10, so at 0:11 it is the one-per-call rule that spreads them
    // over calls, not their times.
    for (int n = 0; n < 3; ++n)
        t.schedule->AddStartShelf(0, 3 + n, kUpper, 10);
    t.schedule->UpdateStart(0, 11, kStep);
    EXPECT_EQ(first->mInPlay, 1);
    EXPECT_EQ(second->mInPlay, 0) << "one entry a frame";
    t.schedule->UpdateStart(0, 11, kStep);
    EXPECT_EQ(second->mInPlay, 1);
    // Both thieves are out by now. The entry is still used up, but the release count stays at 2.
    t.schedule->UpdateStart(0, 11, kStep);
    EXPECT_EQ(t.schedule->mReleased, 2);
    EXPECT_TRUE(t.schedule->mStartShelfList.empty()) << "the third is not kept for later";
    int erased = 0;
    // The log line is matched exactly, trailing space included. It is written for each entry
    // removed, the dropped one among them.
    for (const std::string& line : t.w.h.logLines.lines)
        erased += line == " mStartShelfList.erase(it); " ? 1 : 0;
    EXPECT_EQ(erased, 3);
}

TEST(PersThief, ThievesFaceInwardsFromTheirStartColumn)
{
    // The field's 16 columns split between 7 and 8: the left half faces right (1), the right half
    // faces left (0). Both edges and both sides of the split are tried.
    for (auto [column, direction] : { std::pair { 7, 1 }, std::pair { 8, 0 }, std::pair { 0, 1 }, std::pair { 15, 0 } }) {
        SCOPED_TRACE(column);
        ThiefWorld world;
        PersRunThief* thief = world.AddThief();
        world.Release(column);
        EXPECT_EQ(thief->mDirection, direction);
        std::int32_t i = -1, j = -1;
        thief->GetIJ(i, j);
        EXPECT_EQ(i, column);
        EXPECT_EQ(j, kUpper);
    }
}

TEST_F(PersThiefTest, A17SecondPauseStartsTheScheduleAgainFromTheClock)
{
    t.schedule->AddStartShelf(0, 3, kUpper, 30);
    t.schedule->AddStartShelf(1, 4, kUpper, 40);
    t.schedule->mStartShelfList.clear(); // the wave is over
    // The pause is summed over calls: 10 seconds is too short, and the 7.5 that follow bring it to
    // 17.5.
    t.schedule->UpdateStart(2, 45, 10);
    EXPECT_TRUE(t.schedule->mStartShelfList.empty());
    t.schedule->UpdateStart(2, 45, 7.5f);
    ASSERT_EQ(t.schedule->mStartShelfList.size(), 2u);
    const std::vector<PersThiefManager::StartEntry> wave(t.schedule->mStartShelfList.begin(),
        t.schedule->mStartShelfList.end());
    // Each start time is added to the clock as an offset: 2:45 + 0:30 = 3:15, and 2:45 + 1:40 =
    // 4:25, where 85 seconds carry into the minute.
    EXPECT_EQ(std::pair(int(wave[0].minute), int(wave[0].second)), std::pair(3, 15));
    EXPECT_EQ(std::pair(int(wave[1].minute), int(wave[1].second)), std::pair(4, 25));
    EXPECT_EQ(wave[1].column, 4);
    // The timer goes back to 0 and does not keep the 0.5 seconds beyond 17.
    EXPECT_FLOAT_EQ(t.schedule->mRepeatTimer, 0);
}

TEST_F(PersThiefTest, AStartShelfIsAnEntityAndATargetAndItsCellLeavesTheObjectLayer)
{
    t.schedule->AddStartShelf(0, 3, 13, 40);
    ASSERT_EQ(t.schedule->mTargets.size(), 1u);
    auto* shelf = dynamic_cast<ThiefStartShelf*>(t.schedule->mTargets[0].entity);
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(t.schedule->mTargets[0].slot, 0);
    EXPECT_EQ(t.w.entities->GetEntity(ENTITY_THIEF_START_SHELF), shelf);
    EXPECT_EQ(t.w.entities->GetEntityById(shelf->mId), shelf);
    EXPECT_FLOAT_EQ(shelf->mX, 3 * 64.0f);
    // The 40 added here is the field's top offset in pixels; it has nothing to do with the entry's
    // second, which is also 40.
    EXPECT_FLOAT_EQ(shelf->mY, 13 * 24.0f + 40);

    // Start cells at rows 0..24 are cleared; row -1 lies outside and must not touch the previous
    // column's last row.
    t.schedule->AddStartShelf(0, 0, 0, 1);
    t.schedule->AddStartShelf(0, 15, 24, 2);
    t.schedule->AddStartShelf(0, 5, -1, 3);
    // With 26 rows to a column, column 5 row -1 would land on index 5 * 26 - 1 = 129, the same as
    // 4 * 26 + 25. That cell is marked too, and must keep its code.
    for (auto [c, r] : { std::pair { 3, 13 }, std::pair { 0, 0 }, std::pair { 15, 24 }, std::pair { 4, 25 } })
        t.w.field->SetObjectCode(c, r, 21);
    t.schedule->ClearStartCells();
    EXPECT_EQ(t.w.field->GetObjectCode(3, 13), 0);
    EXPECT_EQ(t.w.field->GetObjectCode(0, 0), 0);
    EXPECT_EQ(t.w.field->GetObjectCode(15, 24), 0);
    EXPECT_EQ(t.w.field->GetObjectCode(4, 25), 21);
}

TEST_F(PersThiefTest, ThievesOnACellAndInTheBushAreKnown)
{
    // Both thieves share one cell, so the answer turns on what the second one is playing; the
    // thief passed in does not count against himself.
    PersRunThief* first = Standing(6);
    PersRunThief* second = Standing(6);
    EXPECT_FALSE(t.schedule->IsCellFree(first)) << "the other stands there";
    second->PlayAnimation("run", 0);
    EXPECT_TRUE(t.schedule->IsCellFree(first)) << "running past";
    second->PlayAnimation("stealing1", 0);
    EXPECT_FALSE(t.schedule->IsCellFree(first));
    second->SetIJ(7, kUpper);
    EXPECT_TRUE(t.schedule->IsCellFree(first));

    EXPECT_FALSE(t.schedule->IsThiefInBush());
    // Playing the animation is enough to count as in the bush, even though Standing() cleared this
    // thief's hidden flag.
    first->PlayAnimation("bush1", 0);
    EXPECT_TRUE(t.schedule->IsThiefInBush());
}

TEST_F(PersThiefTest, TheThiefsRecordFollowsTheWalkersAndIsChecked)
{
    PersRunThief* thief = Standing(6);
    thief->mStealSlot = 2;
    thief->mCage->mProgress = 1.25f;
    SaveWriter walker;
    // Saving the walker's part alone gives its length, so the thief's own bytes can be measured
    // and found at the end of the full record.
    thief->PersRun::Save(walker);
    SaveWriter out;
    thief->Save(out);
    ASSERT_EQ(out.Data().size(), walker.Data().size() + PersRunThief::kRecordSize);
    const std::vector<std::uint8_t> tail(out.Data().end() - 6, out.Data().end());
    // Hidden flag, steal slot, then the cage progress as a little-endian float: 1.25 is
    // 0x3FA00000.
    EXPECT_EQ(tail, (std::vector<std::uint8_t> { 0, 2, 0x00, 0x00, 0xA0, 0x3F }));

    PersRunThief* copy = Standing(3);
    SaveReader in(out.Data());
    copy->Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(copy->mStealSlot, 2);
    EXPECT_EQ(copy->mHidden, 0);
    EXPECT_FLOAT_EQ(copy->mCage->mProgress, 1.25f);

    struct Damage {
        const char* what;
        std::size_t offset; // from the end
        std::vector<std::uint8_t> bytes;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a check written
    // as "below 0" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint8_t nanBytes[4];
    std::memcpy(nanBytes, &nan, 4);
    const Damage damages[] = {
        { "hidden 2", 6, { 2 } },
        { "slot 3", 5, { 3 } },
        { "progress below 0", 4, { 0x00, 0x00, 0x80, 0xBF } },
        { "progress NaN", 4, { nanBytes[0], nanBytes[1], nanBytes[2], nanBytes[3] } },
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bytes = out.Data();
        std::copy(d.bytes.begin(), d.bytes.end(), bytes.end() - std::ptrdiff_t(d.offset));
        SaveReader bad(bytes);
        // A value that differs from the record's 1.25 shows that a refused record leaves the cage
        // as it was.
        copy->mCage->mProgress = 0.5f;
        copy->Load(bad);
        EXPECT_TRUE(bad.Failed());
        EXPECT_FLOAT_EQ(copy->mCage->mProgress, 0.5f);
    }
}

TEST_F(PersThiefTest, TheScheduleRecordKeepsTheWaitingStartsAndIsChecked)
{
    t.schedule->AddStartShelf(1, 3, 13, 40);
    t.schedule->AddStartShelf(2, 15, -1, 5);
    t.schedule->mReleased = 4;
    t.schedule->mRepeatTimer = 0.5f;
    SaveWriter out;
    t.schedule->Save(out);
    // The head has 12 bytes: releases, repeat timer and number of waiting starts, 4 each. An entry
    // has 10: column and row as 4 bytes each, then minute and second as one byte each.
    ASSERT_EQ(out.Data().size(), 12u + 10u * 2);
    const std::vector<std::uint8_t> head(out.Data().begin(), out.Data().begin() + 22);
    EXPECT_EQ(head, (std::vector<std::uint8_t> { 4, 0, 0, 0, 0, 0, 0, 0x3F, 2, 0, 0, 0, 3, 0, 0, 0, 13, 0, 0, 0, 1, 40 }));

    // The level file gives every manager the same schedule before the record is read.
    auto schedule = [](PersThiefManager& manager) {
        manager.AddStartShelf(1, 3, 13, 40);
        manager.AddStartShelf(2, 15, -1, 5);
        // Emptying the waiting list keeps the schedule itself, which Load() needs: a saved start
        // is accepted when its place belongs to the schedule.
        manager.mStartShelfList.clear();
    };
    PersThiefManager copy;
    schedule(copy);
    SaveReader in(out.Data());
    copy.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(copy.mReleased, 4);
    ASSERT_EQ(copy.mStartShelfList.size(), 2u);
    EXPECT_EQ(copy.mStartShelfList.back().row, -1);
    EXPECT_EQ(copy.mStartShelfList.back().second, 5);

    struct Damage {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // The offsets point into the head and the first entry, which starts at 12: its row is at 16
    // and its second at 12 + 8 + 1 = 21. A count of 3 would need 30 bytes where 20 follow.
    const Damage damages[] = {
        { "released below 0", 0, { 0xFF, 0xFF, 0xFF, 0xFF } },
        { "timer below 0", 4, { 0x00, 0x00, 0x80, 0xBF } },
        { "more starts than bytes", 8, { 3, 0, 0, 0 } },
        { "column 16", 12, { 16, 0, 0, 0 } },
        { "row 25", 16, { 25, 0, 0, 0 } },
        { "a place the schedule lacks", 12, { 4, 0, 0, 0 } },
        { "second 60", 21, { 60 } },
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bytes = out.Data();
        std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + std::ptrdiff_t(d.offset));
        PersThiefManager target;
        schedule(target);
        // Load() must be all or nothing: even when the fault comes after a good head, as with
        // second 60, the old count of 9 stays and no start is added.
        target.mReleased = 9;
        SaveReader bad(bytes);
        target.Load(bad);
        EXPECT_TRUE(bad.Failed());
        EXPECT_EQ(target.mReleased, 9);
        EXPECT_TRUE(target.mStartShelfList.empty());
    }
}

} // namespace
