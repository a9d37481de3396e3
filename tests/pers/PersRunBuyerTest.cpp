// Buyers: their kinds and voices, the bubble's dream values, the stops on the way, refusing to
// climb and turning back, the queue and the counter, being served, arriving at an arrow, clicks,
// the kinds that do something at their stop, the per-frame blink and finger, the record and what
// a buyer gives back when it goes.
#include "pers/BuyerWorld.h"

#include "Game/SaveFile.h"
#include "Particle/ParticleManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace buyertest;

class BuyerTest : public ::testing::Test {
protected:
    BuyerWorld w;
};

// The kind table reaches each buyer: what it wants, what it climbs, where the finger points, and
// which voice its click and grumble ask for; the silent kind and a code outside the kinds only log.
TEST_F(BuyerTest, EachKindHasItsWantsClimbLimitFingerAndVoice)
{
    struct Case {
        std::uint8_t code;
        const char* voice; // null: none
        std::int32_t wanted;
        std::uint8_t limit;
        float fx, fy;
    };
    const Case cases[] = {
        { 139, "old_male", 2, 0, 0, 0 }, { 140, "young_female", 1, 1, 0, 0 }, { 141, "old_male", 2, 1, 0, 0 },
        { 142, "young_male", 1, 0, 20, -124 }, { 143, "old_male", 1, 1, 0, 0 }, { 144, "young_male", 1, 0, 0, 0 },
        { 145, "old_male", 3, 0, 20, -140 }, { 146, "young_male", 1, 1, 20, -140 }, { 147, "old_male", 3, 2, 20, -140 },
        { 148, "young_female", 3, 2, 20, -140 }, { 149, nullptr, 1, 0, 0, 0 }, { 150, "young_male", 2, 1, 20, -130 },
        { 151, "old_female", 4, 3, 0, 0 }, { 152, "old_female", 2, 3, 0, 0 }, { 160, nullptr, 1, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        PersRunBuyer buyer(c.code);
        EXPECT_EQ(buyer.mType, PERS_BUYER) << int(c.code);
        EXPECT_EQ(buyer.mLevelCode, c.code);
        EXPECT_FLOAT_EQ(buyer.mWalkSpeed, 2.0f);
        EXPECT_FLOAT_EQ(buyer.mSavedSpeed, 2.0f);
        EXPECT_EQ(buyer.mWantedCount, c.wanted) << int(c.code);
        EXPECT_EQ(buyer.mClimbLimit, c.limit) << int(c.code);
        EXPECT_FLOAT_EQ(buyer.GetFingerOffset().x, c.fx) << int(c.code);
        EXPECT_FLOAT_EQ(buyer.GetFingerOffset().y, c.fy) << int(c.code);
        w.h.logLines.lines.clear();
        buyer.BuyerClickSound();
        buyer.BuyerAnglySound();
        if (c.voice != nullptr) {
            EXPECT_TRUE(w.h.Logged(std::string("File not found: click_") + c.voice)) << int(c.code);
            EXPECT_TRUE(w.h.Logged(std::string("File not found: grumble_") + c.voice)) << int(c.code);
            EXPECT_EQ(w.h.logLines.lines.size(), 2u) << int(c.code);
        } else {
            EXPECT_TRUE(w.h.Logged("! Error 'No sound' in PersRunBuyer::BuyerClickSound()")) << int(c.code);
            EXPECT_TRUE(w.h.Logged("! Error 'No sound' in PersRunBuyer::BuyerAnglySound()")) << int(c.code);
            EXPECT_EQ(w.LogCountWith("File not found"), 0) << int(c.code);
        }
    }
}

// Each kind loads its own list file as the set of its code and the carried goods' table from it;
// the professor also his monster (set 153) eating; a code outside the kinds gets no set.
TEST_F(BuyerTest, LoadGivesEachKindItsSetAndTheProfessorHisMonster)
{
    for (std::uint8_t code = BUYER_PEASANT; code <= BUYER_GRANDMA; ++code) {
        PersRunBuyer* buyer = w.Make(code);
        ASSERT_TRUE(buyer->HasSet()) << int(code);
        EXPECT_EQ(buyer->mCurrentAnimated->mSetId, code);
        EXPECT_EQ(buyer->mCurrentAnimated->mOwner, &buyer->mPos);
        EXPECT_EQ(BuyerWorld::Playing(*buyer), "stand");
        EXPECT_NE(buyer->mCorrection->Find("run1", 1), nullptr) << int(code);
        EXPECT_NE(buyer->mDreamNumSprite, nullptr);
        EXPECT_NE(buyer->mDreamCountSprite, nullptr);
        EXPECT_NE(buyer->mFingerSprite, nullptr);
        if (code == BUYER_PROFESSOR) {
            ASSERT_NE(buyer->mMonster, nullptr);
            EXPECT_EQ(buyer->mMonster->mSetId, PersRunBuyer::kMonsterSet);
            EXPECT_EQ(buyer->mMonster->mOwner, &buyer->mMonsterPos);
            EXPECT_EQ(buyer->mMonster->GetAnimationName(), "eat_monster");
        } else {
            EXPECT_EQ(buyer->mMonster, nullptr) << int(code);
        }
    }
    w.h.logLines.lines.clear();
    auto owned = std::make_unique<PersRunBuyer>(std::uint8_t(200));
    PersRunBuyer* stranger = owned.get();
    stranger->Load();
    EXPECT_FALSE(stranger->HasSet());
    EXPECT_TRUE(w.h.Logged("Ошибка типа в PersRunBuyer::Load()"));
    // Without a set nothing plays and the record is empty.
    stranger->PlayAnimation("run", 0);
    SaveWriter none;
    stranger->Save(none);
    EXPECT_TRUE(none.Data().empty());
}

TEST_F(BuyerTest, DreamValuesMapToBubbleFramesAndBack)
{
    const std::int32_t table[][2] = { { 84, 0 }, { 85, 1 }, { 86, 2 }, { 87, 15 }, { 88, 3 }, { 89, 16 }, { 92, 14 },
        { 95, 18 }, { 98, 4 }, { 101, 19 }, { 104, 5 }, { 107, 13 }, { 110, 10 }, { 113, 11 }, { 114, 21 },
        { 115, 17 }, { 118, 12 }, { 119, 20 }, { 122, 9 }, { -1, -1 }, { -2, 34 }, { -3, 35 }, { -4, 36 },
        { -5, 37 }, { -6, 6 } };
    PersRunBuyer buyer(BUYER_PEASANT);
    for (const auto& row : table) {
        buyer.SetFrameIndexDream(row[0]);
        EXPECT_EQ(buyer.mDreamFrame, row[1]) << row[0];
        EXPECT_EQ(buyer.GetFrameIndexDream(), row[0]) << row[0];
    }
    // A value not in the table keeps the frame; a frame not in the table reads back as it is.
    buyer.SetFrameIndexDream(113);
    for (std::int32_t unknown : { 0, 1, 83, 90, 123, -7, 500 }) {
        buyer.SetFrameIndexDream(unknown);
        EXPECT_EQ(buyer.mDreamFrame, 11) << unknown;
    }
    for (std::int32_t frame : { 7, 8, 22, 33, 38 }) {
        buyer.mDreamFrame = frame;
        EXPECT_EQ(buyer.GetFrameIndexDream(), frame);
    }

    // Carrying adds "1"; angry, the run is "run2"; nothing else changes.
    buyer.SetFrameIndexDream(-6);
    EXPECT_EQ(buyer.GetAnimName("run"), "run2");
    EXPECT_EQ(buyer.GetAnimName("stand"), "stand");
    buyer.mCarriedGoods = 84;
    EXPECT_EQ(buyer.GetAnimName("run"), "run1");
    buyer.mCarriedGoods = 0;
    buyer.SetFrameIndexDream(84);
    EXPECT_EQ(buyer.GetAnimName("run"), "run");
}

// Stops are planned on the straight runs of the path, for the six kinds that stop.
TEST_F(BuyerTest, IdleStopsLieOnStraightRunsOfTheStoppingKindsOnly)
{
    auto plan = [this](std::uint8_t kind, const std::vector<IJ>& path) {
        PersRunBuyer* buyer = w.Make(kind);
        buyer->mPath.clear();
        for (const IJ& c : path)
            buyer->mPath.push_back(c);
        w.h.logLines.lines.clear();
        buyer->PlanIdleStops();
        return buyer;
    };
    // One cell (or none) is too small; two cells have no inside cell.
    PersRunBuyer* b = plan(BUYER_SLEEPER, { { 3, 10 } });
    EXPECT_TRUE(w.h.Logged("Path is too small!!"));
    EXPECT_TRUE(b->mIdleStops.empty());
    b = plan(BUYER_SLEEPER, { { 3, 10 }, { 4, 10 } });
    EXPECT_FALSE(w.h.Logged("Path is too small!!"));
    EXPECT_TRUE(b->mIdleStops.empty());
    // Rows changing at every cell: no candidate.
    b = plan(BUYER_SLEEPER, { { 3, 10 }, { 3, 9 }, { 4, 9 }, { 4, 8 }, { 5, 8 } });
    EXPECT_TRUE(b->mIdleCandidates.empty());
    EXPECT_TRUE(b->mIdleStops.empty());

    const std::vector<IJ> straight = { { 12, 10 }, { 11, 10 }, { 10, 10 }, { 9, 10 }, { 9, 9 }, { 9, 8 } };
    b = plan(BUYER_PROFESSOR, straight);
    EXPECT_TRUE(w.h.Logged("value added to queue - 11; 10"));
    EXPECT_TRUE(w.h.Logged("value added to queue - 10; 10"));
    EXPECT_FALSE(w.h.Logged("value added to queue - 9; 10")); // the turn into the shaft
    EXPECT_FALSE(w.h.Logged("value added to queue - 9; 9"));
    EXPECT_EQ(b->mIdleCandidates.size(), 2u);
    for (std::uint8_t kind = BUYER_PEASANT; kind <= BUYER_GRANDMA; ++kind) {
        const bool stops = kind == 142 || kind == 145 || kind == 146 || kind == 147 || kind == 148 || kind == 150;
        b = plan(kind, straight);
        EXPECT_EQ(b->mIdleCandidates.size(), 2u) << int(kind);
        ASSERT_EQ(b->mIdleStops.size(), stops ? 1u : 0u) << int(kind);
        if (stops) {
            EXPECT_NE(std::find(b->mIdleCandidates.begin(), b->mIdleCandidates.end(), b->mIdleStops[0]),
                b->mIdleCandidates.end());
        }
    }
    // Reseeded from the time of day: other draws in between do not change the choice.
    const IJ first = plan(BUYER_MUSICIAN, straight)->mIdleStops[0];
    for (int n = 0; n < 7; ++n)
        Ravelin::Rand();
    EXPECT_EQ(plan(BUYER_MUSICIAN, straight)->mIdleStops[0], first);
}

// A column joins the floors; the buyer walks down it to the queue. A refused step shows the
// kind's bubble, counts once, and at its end the buyer gives up: its queue place, its shop cells
// (by the whole id), the counter flag and its reserved count go, it grumbles and walks back angry.
TEST(BuyerRun, RefusedClimbsTurnTheBuyerBackAndOthersClimb)
{
    struct Case {
        std::uint8_t kind;
        int ground; // 1 rope, 2 and 3 ladders
        bool refuses;
        std::int32_t bubble;
    };
    const Case cases[] = {
        { BUYER_PEASANT, 1, false, 0 }, { BUYER_GIRL, 1, true, 35 }, { BUYER_GIRL, 2, false, 0 },
        { BUYER_GIRL, 3, false, 0 }, { BUYER_FAT, 2, false, 0 }, { BUYER_FATB, 2, true, 36 },
        { BUYER_PRINCESS, 2, true, 36 }, { BUYER_PRINCESS, 3, false, 0 }, { BUYER_FATB, 1, true, 36 },
        { BUYER_COUNTESS, 3, true, 37 }, { BUYER_GRANDMA, 2, true, 37 }, { BUYER_COUNTESS, 1, true, 37 },
    };
    for (const Case& c : cases) {
        BuyerWorld world;
        world.Connect(3, c.ground);
        PersRunBuyer* buyer = world.Make(c.kind);
        world.Place(*buyer, 6, kUpper);
        const std::uint16_t id = std::uint16_t(buyer->mBuyerId);
        world.shop->mCells.mCells[0].mBuyer = id;
        world.shop->mCells.mCells[1].mBuyer = std::uint16_t(id + 256); // another buyer's, same low byte
        world.shop->mCells.mCells[0].mGoods = world.shop->mCells.mCells[1].mGoods = 84;
        buyer->mObjBuyCount = 1;
        buyer->mQueuePlace = 4;
        world.people->mQueue[4].taken = 1;
        world.people->mCounterBusy = 1;
        world.people->mBuyersOnField = 1;
        ASSERT_TRUE(buyer->GoTo(AccessPoint { kFirstPlace + 4, kLower, world.shop }, 0));
        const bool climbed = BuyerWorld::Run(*buyer, [&] { return BuyerWorld::Playing(*buyer).rfind("movedown", 0) == 0; });
        ASSERT_TRUE(climbed) << int(c.kind);
        if (!c.refuses) {
            EXPECT_EQ(buyer->GetFrameIndexDream(), 84) << int(c.kind);
            EXPECT_TRUE(BuyerWorld::Run(*buyer, [&] { return BuyerWorld::Cell(*buyer) == IJ(kFirstPlace + 4, kLower); }))
                << int(c.kind) << " " << c.ground;
            EXPECT_EQ(world.LogCount("____RETURN +++"), 0);
            continue;
        }
        EXPECT_EQ(buyer->mDreamFrame, c.bubble) << int(c.kind);
        EXPECT_EQ(buyer->mReturnCount, 1);
        EXPECT_EQ(buyer->mDreamBeforeClimb, 84);
        EXPECT_FLOAT_EQ(buyer->mAnimSpeed, buyer->mWalkSpeed);
        // The end of the step: given up.
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] { return buyer->mTarget.entity == world.entrance; })) << int(c.kind);
        EXPECT_EQ(world.people->mCounterBusy, 0);
        EXPECT_EQ(world.people->mQueue[4].taken, 0);
        EXPECT_EQ(world.shop->mCells.mCells[0].mBuyer, 0);
        EXPECT_EQ(world.shop->mCells.mCells[1].mBuyer, id + 256);
        EXPECT_EQ(buyer->GetObjBuyCount(), 0);
        EXPECT_GE(world.LogCountWith("File not found: grumble_"), 1);
        // Angry, unless the way back starts with a refused step again.
        EXPECT_TRUE(buyer->GetFrameIndexDream() == -6 || buyer->mDreamFrame == c.bubble) << buyer->mDreamFrame;
        // Back up the refused column (refused again on the way, counted no more), then along the
        // floor as "run2", out at the entrance arrow.
        bool ran2 = false;
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] {
            ran2 = ran2 || BuyerWorld::Playing(*buyer) == "run2";
            return buyer->mInPlay == 0;
        })) << int(c.kind);
        EXPECT_TRUE(ran2) << int(c.kind);
        EXPECT_EQ(world.LogCount("____RETURN +++"), 1) << int(c.kind);
        EXPECT_GE(world.LogCountWith("File not found: grumble_"), 2) << int(c.kind);
        EXPECT_EQ(BuyerWorld::Cell(*buyer), IJ(world.entrance->mCellI, world.entrance->mCellJ));
        EXPECT_EQ(world.people->mBuyersOnField, 0);
    }
}

// A level step after a refusal bubble brings the wish back and forgets the refusal.
TEST_F(BuyerTest, ALevelStepRestoresTheWishAfterARefusalBubble)
{
    PersRunBuyer* buyer = w.Make(BUYER_GIRL);
    w.Place(*buyer, 4, kLower, 86);
    buyer->mDreamBeforeClimb = 86;
    buyer->SetFrameIndexDream(-3);
    buyer->mReturnCount = 1;
    buyer->PlayAnimation("run", 0);
    EXPECT_EQ(buyer->GetFrameIndexDream(), 86);
    EXPECT_EQ(buyer->mDreamBeforeClimb, -1);
    EXPECT_EQ(buyer->mReturnCount, 0);
    // Angry, the bubble stays.
    buyer->mDreamBeforeClimb = 86;
    buyer->SetFrameIndexDream(-6);
    buyer->PlayAnimation("stand", 0);
    EXPECT_EQ(buyer->GetFrameIndexDream(), -6);
    // Activation clears the refusal's state.
    buyer->mReturnCounted = 1;
    buyer->mArrival = 1;
    buyer->SetActive(true);
    EXPECT_EQ(buyer->mReturnCount, 0);
    EXPECT_EQ(buyer->mReturnCounted, 0);
    EXPECT_EQ(buyer->mDreamBeforeClimb, -1);
    EXPECT_EQ(buyer->mArrival, 0);
}

// Sent from the entrance, a buyer walks to the last place; the waiting ones move up one place at a
// time, only into a free place; the front one goes to the counter only while the counter flag is
// clear and the shop is not selling, and there is handed to the shop.
TEST_F(BuyerTest, TheQueueMovesUpOnePlaceAtATimeAndTheFrontWaitsForTheCounter)
{
    w.Floor(kUpper); // one floor only: the entrance on the lower floor
    w.entrance->mCellJ = kLower;
    PersRunBuyer* first = w.Make(BUYER_PEASANT);
    PersRunBuyer* second = w.Make(BUYER_GIRL);
    // The place ahead of the last is taken: it waits there, turning now and then.
    w.people->mQueue[3].taken = 1;
    w.Send(*first);
    EXPECT_EQ(first->mTarget.entity, w.shop);
    ASSERT_TRUE(BuyerWorld::Run(*first, [&] { return BuyerWorld::Cell(*first) == IJ(kFirstPlace + 4, kLower) && first->mPath.empty(); }));
    bool turned = false;
    BuyerWorld::Run(*first, [&] {
        turned = turned || BuyerWorld::Playing(*first).rfind("turn", 0) == 0;
        return false;
    }, 300);
    EXPECT_TRUE(turned);
    EXPECT_EQ(first->mQueuePlace, 4);
    EXPECT_EQ(BuyerWorld::Cell(*first), IJ(kFirstPlace + 4, kLower));
    // Freed: it moves up, one place per end of its walk, taking each and freeing the one behind.
    w.people->mQueue[3].taken = 0;
    ASSERT_TRUE(BuyerWorld::Run(*first, [&] { return first->mQueuePlace == 3; }));
    EXPECT_EQ(w.people->mQueue[3].taken, 1);
    EXPECT_EQ(w.people->mQueue[4].taken, 0);
    w.Send(*second);
    // The counter is busy: the front buyer stays at place 0.
    w.people->mCounterBusy = 1;
    ASSERT_TRUE(BuyerWorld::Run(*first, [&] { return first->mQueuePlace == 0 && first->mPath.empty(); }));
    BuyerWorld::Run(*first, [] { return false; }, 300);
    EXPECT_EQ(first->mQueuePlace, 0);
    EXPECT_EQ(BuyerWorld::Cell(*first), IJ(kFirstPlace, kLower));
    // And while the shop sells.
    w.people->mCounterBusy = 0;
    w.shop->mBusy = 1;
    BuyerWorld::Run(*first, [] { return false; }, 300);
    EXPECT_EQ(first->mQueuePlace, 0);
    w.shop->mBusy = 0;
    ASSERT_TRUE(BuyerWorld::Run(*first, [&] { return first->mQueuePlace == -1; }));
    EXPECT_EQ(w.people->mCounterBusy, 1);
    EXPECT_EQ(w.people->mQueue[0].taken, 0);
    EXPECT_EQ(first->mArrival, 1);
    EXPECT_TRUE(w.h.Logged("shop->GetCommand 7,10"));
    // At the counter the shop takes it (it has nothing for it here, so it refuses at once).
    ASSERT_TRUE(BuyerWorld::Run(*first, [&] { return first->mQueuePlace == -2; }));
    EXPECT_TRUE(w.h.Logged("GOOOOOO TOBB 7,10"));
    EXPECT_EQ(BuyerWorld::Cell(*first), IJ(kCounter, kLower));
    EXPECT_EQ(w.shop->mCurrentBuyerId, std::uint8_t(first->mBuyerId));
    EXPECT_EQ(first->mReturnCount, 0);

    // The second one, sent meanwhile, walks to the last place and waits there for the place ahead.
    w.people->mQueue[3].taken = 1;
    ASSERT_TRUE(BuyerWorld::Run(*second, [&] { return BuyerWorld::Cell(*second) == IJ(kFirstPlace + 4, kLower) && second->mPath.empty(); }));
    BuyerWorld::Run(*second, [] { return false; }, 300);
    EXPECT_EQ(second->mQueuePlace, 4);
    EXPECT_EQ(BuyerWorld::Cell(*second), IJ(kFirstPlace + 4, kLower));
}

// Order 1 catches the goods ("drope"), then out through the exit with the bubble hidden; order 2
// is a refusal: "idle1" facing left, a grumble, out angry.
TEST(BuyerRun, ServedBuyersLeaveThroughTheExit)
{
    for (int order : { 1, 2 }) {
        BuyerWorld world;
        PersRunBuyer* buyer = world.Make(BUYER_PEASANT);
        world.Place(*buyer, kCounter, kLower);
        buyer->mTarget = AccessPoint { kCounter, kLower, world.shop };
        buyer->mQueuePlace = -2;
        buyer->mObjBuyCount = 2;
        world.people->mCounterBusy = 1;
        world.people->mBuyersOnField = 1;
        buyer->SetDirection(1);
        buyer->OnCommand(order);
        if (order == 1) {
            EXPECT_EQ(BuyerWorld::Playing(*buyer), "drope");
            EXPECT_EQ(buyer->mUseEndAnimation, 1);
            buyer->mCarriedGoods = 84; // the shop's part
        } else {
            EXPECT_EQ(BuyerWorld::Playing(*buyer), "idle1");
            EXPECT_EQ(buyer->mDirection, 0);
            EXPECT_EQ(buyer->GetFrameIndexDream(), -1);
            EXPECT_EQ(buyer->GetObjBuyCount(), 0);
            EXPECT_EQ(buyer->mArrival, 1);
            EXPECT_TRUE(world.h.Logged("File not found: grumble_old_male"));
        }
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] { return buyer->mTarget.entity == world.exit; })) << order;
        EXPECT_EQ(world.people->mCounterBusy, 0) << order;
        EXPECT_EQ(buyer->GetFrameIndexDream(), order == 1 ? -1 : -6) << order;
        EXPECT_EQ(buyer->GetObjBuyCount(), 0) << order;
        EXPECT_EQ(buyer->mUseEndAnimation, 0) << order;
        bool walkedAs = false;
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] {
            walkedAs = walkedAs || BuyerWorld::Playing(*buyer) == (order == 1 ? "run1" : "run2");
            return buyer->mInPlay == 0;
        })) << order;
        EXPECT_TRUE(walkedAs) << order;
        EXPECT_EQ(BuyerWorld::Cell(*buyer), IJ(0, kLower));
        EXPECT_EQ(world.people->mBuyersOnField, 0);
    }
}

// At an arrow the count of buyers on the field goes down, not below 0, and the buyer leaves play;
// at the shop it stands, facing left once handed over, and keeps playing "idle1".
TEST_F(BuyerTest, ArrivingAtAnArrowOrTheShop)
{
    PersRunBuyer* buyer = w.Make(BUYER_PEASANT);
    for (int onField : { 2, 0 }) {
        w.Place(*buyer, 1, kLower);
        w.people->mBuyersOnField = onField;
        buyer->mTarget = AccessPoint { 0, kLower, w.exit };
        buyer->EndPathAnimation(0, kLower);
        EXPECT_EQ(w.people->mBuyersOnField, std::max(0, onField - 1));
        EXPECT_EQ(buyer->mInPlay, 0);
        EXPECT_EQ(BuyerWorld::Playing(*buyer), "stand");
    }
    w.Place(*buyer, kCounter, kLower);
    buyer->mTarget = AccessPoint { kCounter, kLower, w.shop };
    buyer->SetDirection(1);
    buyer->mQueuePlace = 0;
    buyer->EndPathAnimation(kCounter, kLower);
    EXPECT_EQ(buyer->mDirection, 1);
    buyer->mQueuePlace = -2;
    buyer->EndPathAnimation(kCounter, kLower);
    EXPECT_EQ(buyer->mDirection, 0);
    buyer->PlayAnimation("idle1", 1);
    buyer->EndPathAnimation(kCounter, kLower);
    EXPECT_EQ(BuyerWorld::Playing(*buyer), "idle1");
    EXPECT_EQ(buyer->mInPlay, 1);
}

// A click plays the voice; it wakes nobody, but hurries a buyer at its stop on at 2.0.
TEST_F(BuyerTest, ClicksPlayTheVoiceAndHurryABuyerAtItsStop)
{
    struct Case {
        std::uint8_t kind;
        const char* playing;
        const char* after;
    };
    const Case cases[] = {
        { BUYER_PEASANT, "stand", "stand" },
        { BUYER_SLEEPER, "sleep", "doesnt_awake" },
        { BUYER_MUSICIAN, "walk_idle", "run" },
        { BUYER_SLEEPER, "walk_idle", "run" },
    };
    for (const Case& c : cases) {
        PersRunBuyer* buyer = w.Make(c.kind);
        w.Place(*buyer, 5, kLower);
        buyer->PlayAnimation(c.playing, 0);
        buyer->mWalkSpeed = 0.7f;
        buyer->mSavedSpeed = 0.7f;
        const Ravelin::Vector2 root = buyer->RootPosition();
        w.h.Press(int(root.x), int(root.y) - 10);
        ASSERT_TRUE(buyer->OnHover(w.h.input->mMousePos));
        w.h.logLines.lines.clear();
        ASSERT_TRUE(buyer->OnClick()) << c.playing;
        EXPECT_EQ(w.LogCountWith("File not found: click_"), 1) << c.playing;
        EXPECT_EQ(BuyerWorld::Playing(*buyer), c.after) << c.playing;
        const bool hurried = std::strcmp(c.playing, "walk_idle") == 0;
        EXPECT_FLOAT_EQ(buyer->mWalkSpeed, hurried ? 2.0f : 0.7f) << c.playing;
        EXPECT_FLOAT_EQ(buyer->mSavedSpeed, hurried ? 2.0f : 0.7f) << c.playing;
    }
    // No click this frame: nothing at all.
    PersRunBuyer* buyer = w.Make(BUYER_PEASANT);
    w.Place(*buyer, 5, kLower);
    w.h.Mouse(0, 0, false);
    w.h.logLines.lines.clear();
    EXPECT_FALSE(buyer->OnClick());
    EXPECT_EQ(w.LogCountWith("File not found"), 0);
}

// The sleeper naps at his stop: "walk_idle", "extra", 5 s of "sleep", "awake", then on at his
// saved pace; a click in his sleep plays "doesnt_awake", which ends in "sleep" again.
TEST_F(BuyerTest, TheSleeperSleepsFiveSecondsAtHisStop)
{
    w.Floor(kUpper);
    w.entrance->mCellJ = kLower;
    PersRunBuyer* sleeper = w.Make(BUYER_SLEEPER);
    w.people->mQueue[3].taken = 1; // he stays at the last place
    w.Send(*sleeper);
    ASSERT_EQ(sleeper->mIdleStops.size(), 1u);
    const IJ stop = sleeper->mIdleStops[0];
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return BuyerWorld::Playing(*sleeper) == "walk_idle"; }));
    EXPECT_EQ(BuyerWorld::Cell(*sleeper), stop);
    EXPECT_EQ(sleeper->mHoldPath, 1);
    EXPECT_TRUE(sleeper->mIdleStops.empty());
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return BuyerWorld::Playing(*sleeper) == "extra"; }));
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return BuyerWorld::Playing(*sleeper) == "sleep"; }));
    EXPECT_FLOAT_EQ(sleeper->mSleepTimer, 5.0f);
    int frames = 0;
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] {
        ++frames;
        return BuyerWorld::Playing(*sleeper) == "awake";
    }));
    EXPECT_NEAR(frames * kStep, 5.0f, 2 * kStep);
    EXPECT_FLOAT_EQ(sleeper->mSleepTimer, -5.0f);
    EXPECT_EQ(BuyerWorld::Cell(*sleeper), stop);
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return BuyerWorld::Playing(*sleeper) == "run"; }));
    EXPECT_FLOAT_EQ(sleeper->mWalkSpeed, sleeper->mSavedSpeed);
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return sleeper->mPath.empty(); }));
    EXPECT_EQ(BuyerWorld::Cell(*sleeper), IJ(kFirstPlace + 4, kLower));

    // Asleep, a click does not wake him: "doesnt_awake", then asleep again at 2.0.
    sleeper->PlayAnimation("sleep", 0);
    sleeper->mSleepTimer = 5.0f;
    sleeper->PlayAnimation("doesnt_awake", 0);
    ASSERT_TRUE(BuyerWorld::Run(*sleeper, [&] { return BuyerWorld::Playing(*sleeper) == "sleep"; }));
    EXPECT_FLOAT_EQ(sleeper->mWalkSpeed, 2.0f);
}

// The professor calls his monster at his stop; the level's selection goes, the monster starts
// eating again, mirrored like him, and his bubble and hover are off until "extra" ends. After
// his frame 18 his effect starts once, on his facing's side.
TEST_F(BuyerTest, TheProfessorCallsHisMonsterAndStartsHisEffectOnce)
{
    Ravelin::ParticleSystem* effect = w.h.particles->CreateParticleSystem("char_path.particle", "char_path");
    ASSERT_NE(effect, nullptr);
    w.h.gameParticles->mParticleSystems.push_back(effect);
    for (std::uint8_t facing : { 0, 1 }) {
        PersRunBuyer* professor = w.Make(BUYER_PROFESSOR);
        w.Place(*professor, 9, kLower, 85);
        professor->SetDirection(facing);
        professor->mTarget = AccessPoint { 12, kLower, w.shop };
        professor->mQueuePlace = 4;
        professor->mIdleStops.push_back(IJ(9, kLower));
        w.h.level->AddClickable(w.shop);
        w.h.level->SetSelected(w.shop);
        professor->mHover = 1;
        professor->mPressed = 1;
        professor->mMonster->mState->mTime = 0.35f;
        professor->EndAnimation();
        EXPECT_EQ(BuyerWorld::Playing(*professor), "walk_idle");
        EXPECT_FLOAT_EQ(professor->mMonsterPos.x, 9 * 64 + 32);
        EXPECT_FLOAT_EQ(professor->mMonsterPos.y, kLower * 24 + gFieldOriginY);
        w.h.logLines.lines.clear();
        ASSERT_TRUE(BuyerWorld::Run(*professor, [&] { return BuyerWorld::Playing(*professor) == "extra"; }));
        EXPECT_TRUE(w.h.Logged("File not found: professor_extra"));
        EXPECT_EQ(w.h.level->GetSelected(), nullptr);
        EXPECT_EQ(professor->mHover, -1);
        EXPECT_EQ(professor->mPressed, -1);
        EXPECT_EQ(professor->GetFrameIndexDream(), -1);
        EXPECT_EQ(professor->mSavedDream, 85);
        EXPECT_LT(professor->mMonster->mState->mTime, 0.35f);
        EXPECT_FALSE(professor->OnHover(professor->RootPosition()));
        const std::size_t before = w.h.gameParticles->GetDrawQueue()->size();
        // The effect waits for frame 19 of "extra".
        ASSERT_TRUE(BuyerWorld::Run(*professor, [&] { return professor->mProfessorEffectDone != 0; }));
        EXPECT_GT(professor->mCurrentAnimated->mState->mFrameIndex, 18);
        EXPECT_EQ(professor->mMonster->mMirrored, facing);
        EXPECT_EQ(w.h.gameParticles->GetDrawQueue()->size(), before + 1);
        const float dx = facing == 1 ? 15 : -25;
        EXPECT_FLOAT_EQ(effect->mEmitters.front()->mPosX, professor->mPos.x + dx);
        EXPECT_FLOAT_EQ(effect->mEmitters.front()->mPosY, professor->mPos.y + 30);
        ASSERT_TRUE(BuyerWorld::Run(*professor, [&] { return BuyerWorld::Playing(*professor) == "run"; }));
        EXPECT_EQ(professor->GetFrameIndexDream(), 85);
        EXPECT_EQ(w.h.gameParticles->GetDrawQueue()->size(), before + 1);
        // Once per buyer: neither activation nor another "extra" starts it again.
        professor->SetActive(true);
        professor->PlayAnimation("extra", facing);
        BuyerWorld::Run(*professor, [] { return false; }, 200);
        EXPECT_EQ(w.h.gameParticles->GetDrawQueue()->size(), before + 1);
    }
}

// The musician plays his tune at his stop; the princess shows -2 while idling and gets her wish
// back; the others at their stops go on at their saved pace.
TEST_F(BuyerTest, MusicianAndPrincessAtTheirStops)
{
    for (std::uint8_t kind : { BUYER_MUSICIAN, BUYER_PRINCESS, BUYER_FAT }) {
        PersRunBuyer* buyer = w.Make(kind);
        w.Place(*buyer, 9, kLower, 86);
        w.people->mQueue[3].taken = 1;
        ASSERT_TRUE(buyer->GoTo(AccessPoint { 12, kLower, w.shop }, 0));
        buyer->mQueuePlace = 4;
        buyer->mIdleStops.push_back(IJ(9, kLower));
        buyer->mWalkSpeed = 1.5f;
        w.h.logLines.lines.clear();
        buyer->EndAnimation();
        EXPECT_EQ(BuyerWorld::Playing(*buyer), "walk_idle");
        EXPECT_FLOAT_EQ(buyer->mSavedSpeed, 1.5f);
        EXPECT_EQ(w.h.Logged("File not found: musician_extra"), kind == BUYER_MUSICIAN);
        EXPECT_EQ(buyer->GetFrameIndexDream(), kind == BUYER_PRINCESS ? -2 : 86);
        buyer->mWalkSpeed = 2.0f;
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] { return BuyerWorld::Playing(*buyer) != "walk_idle"; }));
        EXPECT_EQ(buyer->GetFrameIndexDream(), 86);
        EXPECT_FLOAT_EQ(buyer->mWalkSpeed, 1.5f);
        EXPECT_EQ(buyer->mHoldPath, 0);
        ASSERT_TRUE(BuyerWorld::Run(*buyer, [&] { return BuyerWorld::Cell(*buyer) == IJ(12, kLower); }));
    }
}

// The refusal bubble blinks after a second at |sin 4t|; any other frame resets it. The finger
// advances at 8 frames a second while "walk_idle" plays and wraps before its last frame.
TEST_F(BuyerTest, TheRefusalBubbleBlinksAndTheFingerTaps)
{
    PersRunBuyer* buyer = w.Make(BUYER_COUNTESS);
    w.Place(*buyer, 5, kLower);
    buyer->SetFrameIndexDream(-5);
    for (int f = 0; f < 60; ++f)
        buyer->Update(kStep);
    EXPECT_NEAR(buyer->mBlinkDelay, 0, 1e-4);
    EXPECT_NEAR(buyer->mDreamSprite->mColour.a, 1, 0.05f);
    for (int f = 0; f < 20; ++f)
        buyer->Update(kStep);
    EXPECT_GT(buyer->mBlinkPhase, 0);
    EXPECT_NEAR(buyer->mDreamSprite->mColour.a, std::fabs(std::sin(buyer->mBlinkPhase)), 1e-5);
    EXPECT_LT(buyer->mDreamSprite->mColour.a, 0.99f);
    buyer->SetFrameIndexDream(84);
    buyer->Update(kStep);
    EXPECT_FLOAT_EQ(buyer->mBlinkPhase, 0);
    EXPECT_FLOAT_EQ(buyer->mBlinkDelay, 1);
    EXPECT_FLOAT_EQ(buyer->mDreamSprite->mColour.a, 1);

    buyer->mHoldPath = 1; // at its stop, slowly, so "walk_idle" lasts
    buyer->mWalkSpeed = 0.1f;
    buyer->PlayAnimation("walk_idle", 0);
    buyer->mFingerFrame = 0;
    buyer->Update(0.25f);
    EXPECT_FLOAT_EQ(buyer->mFingerFrame, 2);
    buyer->Update(0.25f);
    EXPECT_FLOAT_EQ(buyer->mFingerFrame, 4);
    buyer->Update(0.125f); // 5 = the six frames' count - 1
    EXPECT_FLOAT_EQ(buyer->mFingerFrame, 0);
    buyer->PlayAnimation("stand", 0);
    buyer->Update(0.25f);
    EXPECT_FLOAT_EQ(buyer->mFingerFrame, 0);
}

// The record after the walker's: the professor's monster, the stops, then 37 bytes.
TEST_F(BuyerTest, TheRecordHoldsTheStopsAndTheBuyersStateWithTheProfessorsMonster)
{
    PersRunBuyer* peasant = w.Make(BUYER_PEASANT);
    w.Place(*peasant, 4, kLower);
    peasant->mIdleStops.push_back(IJ(9, kLower));
    peasant->mSavedDream = 113;
    peasant->mQueuePlace = 3;
    peasant->mSavedSpeed = 1.5f;
    peasant->mFingerFrame = 2.5f;
    peasant->mClimbLimit = 2;
    peasant->mReturnCount = 0x0102;
    peasant->mReturnCounted = 1;
    peasant->mDreamBeforeClimb = 86;
    peasant->mProfessorEffectDone = 1;
    peasant->mSleepTimer = -5.0f;
    SaveWriter out;
    peasant->Save(out);
    const std::vector<std::uint8_t>& bytes = out.Data();
    ASSERT_EQ(bytes.size(), Pers::kRecordSize + PersRun::kRecordSize + 4 + 8 + PersRunBuyer::kTailSize);
    const std::size_t stops = bytes.size() - PersRunBuyer::kTailSize - 12;
    const std::vector<std::uint8_t> tail(bytes.begin() + std::ptrdiff_t(stops), bytes.end());
    const std::vector<std::uint8_t> golden = {
        1, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0,  // one stop: (9, 10)
        std::uint8_t(peasant->mBuyerId), 0, 0, 0, // id
        113, 0, 0, 0, 3, 0, 0, 0,             // saved dream, queue place
        0, 0, 0xC0, 0x3F, 0, 0, 0x20, 0x40,   // 1.5, 2.5
        2, 0, 0, 0, 2, 2, 1, 1,               // wanted, climb limit, return count, counted
        86, 0, 0, 0, 1, 0, 0, 0xA0, 0xC0,     // before the climb, effect done, -5.0
    };
    EXPECT_EQ(tail, golden);

    PersRunBuyer* copy = w.Make(BUYER_PEASANT);
    copy->mBuyerId = peasant->mBuyerId;
    SaveReader in(bytes);
    copy->Load(in);
    ASSERT_FALSE(in.Failed());
    ASSERT_EQ(copy->mIdleStops.size(), 1u);
    EXPECT_EQ(copy->mIdleStops[0], IJ(9, kLower));
    EXPECT_EQ(copy->mQueuePlace, 3);
    EXPECT_EQ(copy->mReturnCount, 0x0102);
    EXPECT_EQ(copy->mDreamBeforeClimb, 86);
    EXPECT_FLOAT_EQ(copy->mSavedSpeed, 1.5f);

    // The professor in the middle of "extra": his monster's record (62 bytes) comes first and
    // comes back mirrored like him.
    PersRunBuyer* professor = w.Make(BUYER_PROFESSOR);
    w.Place(*professor, 9, kLower);
    professor->SetDirection(1);
    professor->PlayAnimation("extra", 1);
    professor->mMonsterPos = Ravelin::Vector2(608, 280);
    SaveWriter pout;
    professor->Save(pout);
    ASSERT_EQ(pout.Data().size(), bytes.size() - 8 + PersAnimatedManager::kRecordSize);
    PersRunBuyer* again = w.Make(BUYER_PROFESSOR);
    again->mBuyerId = professor->mBuyerId;
    again->mMonster->mMirrored = 0;
    SaveReader pin(pout.Data());
    again->Load(pin);
    ASSERT_FALSE(pin.Failed());
    EXPECT_EQ(BuyerWorld::Playing(*again), "extra");
    EXPECT_EQ(again->mMonster->GetAnimationName(), "eat_monster");
    EXPECT_EQ(again->mMonster->mMirrored, 1);
    EXPECT_FLOAT_EQ(again->mMonsterPos.x, 608);
    EXPECT_TRUE(again->mIdleStops.empty());
}

// A damaged tail fails the reader and changes nothing of the buyer.
TEST_F(BuyerTest, ADamagedRecordFailsTheReader)
{
    PersRunBuyer* buyer = w.Make(BUYER_GIRL);
    w.Place(*buyer, 4, kLower);
    buyer->mQueuePlace = 2;
    SaveWriter out;
    buyer->Save(out);
    const std::vector<std::uint8_t> saved = out.Data();
    const std::size_t tail = saved.size() - PersRunBuyer::kTailSize;
    auto put32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b[at + std::size_t(k)] = std::uint8_t(v >> (8 * k));
    };
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    };
    const Case cases[] = {
        { "another id", tail + 0, 77, 4 },
        { "queue place -3", tail + 8, std::uint32_t(-3), 4 },
        { "queue place past the queue", tail + 8, 5, 4 },
        { "wanted 0", tail + 20, 0, 4 },
        { "wanted 5", tail + 20, 5, 4 },
        { "climb limit 4", tail + 24, 4, 1 },
        { "saved speed NaN", tail + 12, 0x7FC00000u, 4 },
        { "sleep timer infinite", tail + 33, 0x7F800000u, 4 },
        { "stops past the bytes left", tail - 4, 1000, 4 },
        { "a stop off the field", 0, 0, 0 },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = saved;
        if (c.width == 4)
            put32(bytes, c.at, c.value);
        else if (c.width == 1)
            bytes[c.at] = std::uint8_t(c.value);
        else {
            // One stop at (99, 0) in place of none.
            std::vector<std::uint8_t> cell = { 1, 0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0 };
            bytes.erase(bytes.begin() + std::ptrdiff_t(tail - 4), bytes.begin() + std::ptrdiff_t(tail));
            bytes.insert(bytes.begin() + std::ptrdiff_t(tail - 4), cell.begin(), cell.end());
        }
        PersRunBuyer* fresh = w.Make(BUYER_GIRL);
        fresh->mBuyerId = buyer->mBuyerId;
        fresh->mQueuePlace = -1;
        SaveReader in(bytes);
        fresh->Load(in);
        EXPECT_TRUE(in.Failed()) << c.what;
        EXPECT_EQ(fresh->mQueuePlace, -1) << c.what;
        EXPECT_TRUE(fresh->mIdleStops.empty()) << c.what;
    }
    // The sound record loads.
    PersRunBuyer* fresh = w.Make(BUYER_GIRL);
    fresh->mBuyerId = buyer->mBuyerId;
    SaveReader in(saved);
    fresh->Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(fresh->mQueuePlace, 2);
}

// A buyer going gives back its three sprites and the professor's monster its skeleton.
TEST_F(BuyerTest, TheDestructorGivesBackTheSpritesAndTheMonster)
{
    const std::size_t sprites = Ravelin::SpriteManager::getSingleton().GetList().size();
    const std::size_t pooled = w.animations->mPool[PersRunBuyer::kMonsterSet].size();
    {
        PersRunBuyer professor(BUYER_PROFESSOR);
        professor.Load();
        EXPECT_GT(Ravelin::SpriteManager::getSingleton().GetList().size(), sprites + 3);
    }
    EXPECT_EQ(Ravelin::SpriteManager::getSingleton().GetList().size(), sprites);
    EXPECT_EQ(w.animations->mPool[PersRunBuyer::kMonsterSet].size(), pooled + 1);
}

} // namespace
