// Fairies with the demo figures: the flight's curve, speed and the flights that cannot fly, a
// whole job between the storehouse and the building, the door order that waits for the bob,
// the door by the animations' frames, the sets and wings before and after the arrival, the
// retry at the storehouse, the complaint and the record.
#include "production/ProductionHarness.h"

#include "platform/NullAudio.h"
#include "Game/SaveFile.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersFairy.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace {

using namespace prodtest;

// The point a fairy hovers at over a cell.
Ravelin::Vector2 Point(int i, int j)
{
    // The x is the middle of a 64-wide column; the y is the row's 24-high step plus 40, less the
    // 32 she hovers above the cell. Point(9, 5) is (9 * 64 + 32, 5 * 24 + 8) = (608, 128).
    return Ravelin::Vector2(float(i) * 64 + 32, float(j) * 24 + 40 - 32);
}

// A building (a roaster unless named) beside the storehouse with its fairy, her arrival over.
PersFairy& BeginIn(World& w, EntityBuilding*& building, int code, std::initializer_list<GoodsType> stock)
{
    // The storehouse is in the world before the building and before Start; the stock goes in only
    // after Start, directly into the cells, so no delivery has to be played out.
    EntityStorehouse& store = w.Store(4, kLower);
    building = &w.Add(code, 12, kUpper, 0, true);
    w.Start();
    for (GoodsType goods : stock)
        store.mCells.AddItem(goods);
    auto* fairy = dynamic_cast<PersFairy*>(building->mWorker);
    EXPECT_NE(fairy, nullptr);
    // The tests write her position, target and flight fields by hand, so her arrival has to be
    // finished first: while it runs, it would still move her and change her state.
    EXPECT_TRUE(w.RunUntil([&] { return fairy->mArrival == 0 && !fairy->IsBusy(); }, 20));
    return *fairy;
}

// Each test gets a fresh World, still empty until Begin fills it. A test that has to see the
// arrival itself skips Begin and builds the scene on its own.
class Fairy : public ::testing::Test {
protected:
    // Without arguments this gives a roaster with an empty storehouse and no task, so she hovers
    // idle and the test alone decides what she does next.
    PersFairy& Begin(int code = ENTITY_ROASTER, std::initializer_list<GoodsType> stock = {})
    {
        return BeginIn(w, building, code, stock);
    }

    World w;
    EntityBuilding* building = nullptr;
};

TEST_F(Fairy, AVerticalFlightBulgesRightAndAFlightAcrossBulgesUp)
{
    PersFairy& fairy = Begin();
    fairy.mPos = Point(3, 5);
    // Start and end share column 3, so the direction has no horizontal part. Both inner control
    // points then move 250 to the right and keep the height of the end they belong to.
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 3, 15, nullptr }, 0));
    EXPECT_TRUE(w.h.Logged("$c==0"));
    EXPECT_FLOAT_EQ(fairy.mControlPoints[1].x - fairy.mControlPoints[0].x, 250);
    EXPECT_FLOAT_EQ(fairy.mControlPoints[1].y, fairy.mControlPoints[0].y);
    EXPECT_FLOAT_EQ(fairy.mControlPoints[2].x, Point(3, 15).x + 250);

    // Ends the first flight by hand, so the next GoTo plans a new curve from mPos instead of
    // meeting a flight in progress.
    fairy.mFlying = 0;
    fairy.mPos = Point(2, 5);
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 0));
    EXPECT_TRUE(w.h.Logged("$s==0"));
    // The y axis points down, so -150 lifts the curve above the straight line between the two
    // ends.
    EXPECT_FLOAT_EQ(fairy.mControlPoints[1].y - fairy.mControlPoints[0].y, -150);
    EXPECT_FLOAT_EQ(fairy.mControlPoints[2].y, Point(9, 5).y - 150);
    EXPECT_TRUE(fairy.IsBusy());
}

TEST_F(Fairy, TheFlightTakesItsSpeedFromTheCurvesLength)
{
    PersFairy& fairy = Begin();
    fairy.SetActive(true);
    EXPECT_FLOAT_EQ(fairy.mWalkSpeed, 90);
    // 150 across with the bulge of 150: (150 + 150 + 150) / 2 + 150 / 2 = 300.
    fairy.mPos = fairy.mRestPos = Ravelin::Vector2(Point(9, 5).x - 150, Point(9, 5).y);
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 0));
    // The speed is in curve parameter per second, not in pixels: the walking speed of 90 over the
    // estimated length of 300 gives 0.3.
    EXPECT_NEAR(fairy.mFlySpeed, 0.3f, 1e-6);
    EXPECT_TRUE(w.h.Logged("mFlySpeed 0.300000"));
    const Ravelin::Vector2 start = fairy.mPos;
    fairy.Update(1);
    EXPECT_NEAR(fairy.mT, 0.3f, 1e-5);
    EXPECT_LT(fairy.mPos.y, start.y) << "up the curve";
    EXPECT_EQ(fairy.mDirection, 1) << "flying right: mirrored";
    // The parameter goes 0.3, 0.6, 0.9 and then 1.2. Passing 1 ends the flight on the target point
    // itself, with no overshoot, and the rest position moves there too.
    for (int n = 0; n < 3; ++n)
        fairy.Update(1);
    EXPECT_EQ(fairy.mFlying, 0);
    EXPECT_FLOAT_EQ(fairy.mPos.x, Point(9, 5).x);
    EXPECT_FLOAT_EQ(fairy.mRestPos.y, Point(9, 5).y);
    // Landing sets her building's timer, so the building picks her next step without waiting out
    // its usual delay.
    EXPECT_FLOAT_EQ(building->mWorkerTimer, PersFairy::kDecideNow);
}

TEST_F(Fairy, FlightsThatCannotFlyLandAtTheNextUpdateWithoutMoving)
{
    PersFairy& fairy = Begin();
    // To the point she hovers at, for another target: no direction at all.
    fairy.mPos = fairy.mRestPos = Point(7, 5);
    // The start and the end coincide, so the direction has length zero. GoTo still accepts the
    // flight, because landing is what tells the building she is there.
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 7, 5, w.store }, 0));
    EXPECT_TRUE(w.h.Logged("! Error vector c=0 && s=0"));
    // A step of zero time must neither divide by the zero length, which would put NaN into her
    // position, nor make her idle.
    fairy.Update(0);
    EXPECT_TRUE(std::isfinite(fairy.mPos.x) && std::isfinite(fairy.mPos.y));
    EXPECT_TRUE(fairy.IsBusy());
    // Cleared first, so that kDecideNow below can only have been set by the landing in the
    // following Update.
    building->mWorkerTimer = 0;
    fairy.Update(kStep);
    EXPECT_EQ(fairy.mFlying, 0);
    EXPECT_FLOAT_EQ(fairy.mPos.x, Point(7, 5).x);
    EXPECT_FLOAT_EQ(building->mWorkerTimer, PersFairy::kDecideNow) << "her building sees her land";

    // Sent again to the target she hovers at: she lands there once more, so she is not left busy.
    fairy.mBusy = 1;
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 7, 5, w.store }, 0));
    fairy.Update(kStep);
    EXPECT_EQ(fairy.mFlying, 0);
    EXPECT_FALSE(fairy.IsBusy()) << "arrived at the storehouse";
    // The second argument decides the answer when she is already at the target: 0 starts a flight
    // that lands at once and returns true, 2 returns false.
    EXPECT_FALSE(fairy.GoTo(AccessPoint { 7, 5, w.store }, 2));
}

TEST_F(Fairy, ASecondGoToTheFlightsTargetChangesNothing)
{
    PersFairy& fairy = Begin();
    fairy.mPos = Point(2, 5);
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 0));
    fairy.Update(0.5f);
    const float t = fairy.mT;
    const Ravelin::Vector2 p1 = fairy.mControlPoints[1];
    // The flight under way is kept. Planning it again would start a new curve from her present
    // position with t back at 0, and she would slow down or swerve each time the order was
    // repeated.
    EXPECT_TRUE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 0));
    // With 2 the answer is false for a target she is still flying to as well, and the flight goes
    // on untouched.
    EXPECT_FALSE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 2));
    EXPECT_FLOAT_EQ(fairy.mT, t);
    EXPECT_FLOAT_EQ(fairy.mControlPoints[1].x, p1.x);
    EXPECT_EQ(fairy.mFlying, 1);
}

TEST_F(Fairy, AJobTakesBothRawGoodsInAndFliesTheProductToTheStorehouse)
{
    PersFairy& fairy = Begin(ENTITY_ROASTER, { 114, 95 });
    ASSERT_TRUE(building->AddTask(115));
    // At the storehouse: both raw goods out, the order taken, carrying the first in the "2" forms.
    ASSERT_TRUE(w.RunUntil([&] { return fairy.mCarriedGoods == 114; }, 20));
    // mCarriedGoods names only the first of the two goods; the second shows just in this flag,
    // though both have left the storehouse.
    EXPECT_EQ(fairy.mTwoGoods, 1);
    EXPECT_FALSE(w.store->mCells.HasItem(114));
    EXPECT_FALSE(w.store->mCells.HasItem(95));
    EXPECT_EQ(building->GetTaskCount(), 0u);
    ASSERT_TRUE(w.RunUntil([&] { return fairy.mFlying != 0; }, 2));
    EXPECT_EQ(fairy.mCurrentAnimated->GetAnimationName(), "run2");
    // In through the door: the door opens over her while "in_fairy1" plays.
    bool doorOpened = false;
    // The door is open only for part of the animation, so the condition also samples mWorkerInside
    // each time it is checked and remembers whether it was ever set.
    ASSERT_TRUE(w.RunUntil([&] {
        doorOpened = doorOpened || building->mWorkerInside != 0;
        return fairy.mCurrentAnimated->GetAnimationName() == "in_fairy1";
    }, 20));
    // Both parts are needed: the goods must be gone and the animation over, so that the door has
    // had its chance to close before it is checked.
    ASSERT_TRUE(w.RunUntil([&] {
        doorOpened = doorOpened || building->mWorkerInside != 0;
        return fairy.mCarriedGoods == 0 && fairy.mCurrentAnimated->GetAnimationName() != "in_fairy1";
    }, 10));
    EXPECT_TRUE(doorOpened);
    EXPECT_EQ(building->mWorkerInside, 0);
    // The product comes out with her and goes into the storehouse.
    ASSERT_TRUE(w.RunUntil([&] { return w.store->mCells.HasItem(115); }, 60));
    EXPECT_EQ(fairy.mCarriedGoods, 0);
}

// Every fairy's recipe: the two raw goods she takes out and the product she brings back.
TEST(FairyRecipe, EachBuildingsFairyFetchesItsOwnRawGoodsAndStoresItsProduct)
{
    // The order of the raw goods matters: first is the one that mCarriedGoods shows on the way
    // back.
    struct Recipe {
        int building;
        GoodsType first, second, product;
    };
    const Recipe recipes[] = {
        { 38, 114, 95, 115 },
        { 42, 110, 118, 122 },
        { 54, 115, 104, 119 },
        { 58, 98, 113, 110 },
        { 66, 101, 95, 107 },
    };
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.building);
        // A new world for each recipe, since one building's product is another's raw good: 115
        // comes out of 38 and goes into 54, and a leftover would satisfy the wait for the product
        // too early.
        World w;
        EntityBuilding* building = nullptr;
        PersFairy& fairy = BeginIn(w, building, r.building, { r.first, r.second });
        ASSERT_TRUE(building->AddTask(r.product));
        ASSERT_TRUE(w.RunUntil([&] { return fairy.mCarriedGoods == r.first; }, 20));
        EXPECT_EQ(fairy.mTwoGoods, 1);
        EXPECT_FALSE(w.store->mCells.HasItem(r.first));
        EXPECT_FALSE(w.store->mCells.HasItem(r.second));
        ASSERT_TRUE(w.RunUntil([&] { return w.store->mCells.HasItem(r.product); }, 90));
        EXPECT_EQ(fairy.mCarriedGoods, 0);
    }
}

TEST_F(Fairy, ADoorOrderWaitsForTheBobCycleWhichThenRunsFourTimesFaster)
{
    PersFairy& fairy = Begin();
    // While she hovers, mT is the phase of her bob, running from 0 to 2 pi; in flight the same
    // field is the curve parameter from 0 to 1.
    fairy.mT = 1;
    fairy.OnCommand(0);
    EXPECT_EQ(fairy.mDoorState, 2);
    EXPECT_TRUE(fairy.IsBusy());
    float waited = 0;
    while (fairy.mDoorState != 0 && waited < 5) {
        fairy.Update(kStep);
        waited += kStep;
    }
    // From phase 1 the rest of the cycle is 2 pi - 1, about 5.28. At four times the speed that
    // takes about 1.32 seconds, give or take two steps.
    EXPECT_NEAR(waited, (2 * std::numbers::pi_v<float> - 1) / 4, 2 * kStep);
    EXPECT_EQ(fairy.mCurrentAnimated->GetAnimationName(), "out_fairy");

    // Given at the cycle's start, the order goes at once.
    fairy.mT = 0;
    fairy.mCarriedGoods = 114;
    fairy.mDoorState = 1;
    // At phase 0 there is nothing to wait for, so one step both clears the order and starts the
    // animation; state 1 leads in, state 2 leads out.
    fairy.Update(kStep);
    EXPECT_EQ(fairy.mDoorState, 0);
    EXPECT_EQ(fairy.mCurrentAnimated->GetAnimationName(), "in_fairy1");
}

TEST(FairyDoor, TheDoorOpensAndClosesByEachBuildingsFrames)
{
    // n is the frame count the door goes by. With 13 the door opens at frame 2, is still open at
    // 11 and closes at 12.
    struct Case {
        int code;
        const char* animation;
        int n;
    };
    const Case cases[] = {
        { ENTITY_ROASTER, "in_fairy1", 13 }, { 42, "in_fairy1", 13 }, { 54, "in_fairy1", 13 }, { 58, "in_fairy1", 11 },
        { 66, "in_fairy1", 11 }, { ENTITY_ROASTER, "out_fairy", 10 }, { 42, "out_fairy", 15 }, { 54, "out_fairy", 14 },
        { 58, "out_fairy", 10 }, { 66, "out_fairy", 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.animation);
        World w;
        w.Store(4, kLower);
        EntityBuilding& b = w.Add(c.code, 12, kUpper, 0, true);
        w.Start();
        auto* fairy = dynamic_cast<PersFairy*>(b.mWorker);
        ASSERT_NE(fairy, nullptr);
        // The arrival is not played here, so her building's own set, index 1, is chosen by hand;
        // the door animations are looked up under the building's code.
        fairy->SetPersAnimated(1);
        ASSERT_TRUE(fairy->mCurrentAnimated->SetAnimation(c.animation));
        PersAnimation* played = nullptr;
        ASSERT_TRUE(w.animations->Get(c.code, c.animation, played));
        EXPECT_GE(int(played->mKeyFrames.size()), c.n) << "the figure has the door's frames";
        // Sets the frame directly, with no time passing, and asks for the door: 1 opens it, 0
        // closes it and -1 leaves it as it is.
        auto door = [&](int f) {
            fairy->mCurrentAnimated->mState->mFrameIndex = std::uint16_t(f);
            return fairy->DoorByFrame();
        };
        EXPECT_EQ(door(1), -1);
        EXPECT_EQ(door(2), 1);
        EXPECT_EQ(door(c.n - 2), 1);
        EXPECT_EQ(door(c.n - 1), 0);
    }
}

TEST_F(Fairy, HerBuildingsSetAndWingsComeWithTheArrival)
{
    EntityStorehouse& store = w.Store(4, kLower);
    (void)store;
    EntityBuilding& b = w.Add(58, 12, kUpper, 0, true);
    w.Start();
    auto* fairy = dynamic_cast<PersFairy*>(b.mWorker);
    ASSERT_NE(fairy, nullptr);
    ASSERT_EQ(fairy->mAnimatedList.size(), 2u);
    ASSERT_EQ(fairy->mWings.size(), 2u);
    EXPECT_NE(fairy->mWings[0], fairy->mWings[1]);
    fairy->SetActive(true);
    EXPECT_EQ(fairy->mAnimatedIndex, 0) << "the common set and wings until she arrives";
    // Placing her on the cell is what completes the arrival: it switches to the building's set,
    // starts "magic" and keeps her busy until that animation ends.
    fairy->SetIJ(12, kUpper);
    EXPECT_EQ(fairy->mAnimatedIndex, 1);
    EXPECT_EQ(fairy->mCurrentAnimated->mSetId, 58);
    EXPECT_EQ(fairy->mCurrentAnimated->GetAnimationName(), "magic");
    EXPECT_EQ(fairy->mArrival, 0);
    EXPECT_TRUE(fairy->IsBusy());
    EXPECT_TRUE(w.h.Logged("PersFairy::SetIJ 12,13"));
    std::int32_t i = 0, j = 0;
    fairy->GetIJ(i, j);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(j, kUpper) << "the hover point is 32 above the cell: two rows are added back";
    ASSERT_TRUE(w.RunUntil([&] { return !fairy->IsBusy(); }, 10)) << "the end of the magic";
}

TEST_F(Fairy, WaitingAtAFullOrEmptyStorehouseShesOffAgainOnceThereIsRoom)
{
    PersFairy& fairy = Begin();
    fairy.SetFrameIndexDream(7);
    fairy.mIdlePlaying = 1;
    fairy.mBusy = 1;
    // A target that is neither the storehouse nor her present place, so the order to the
    // storehouse counts as a new flight.
    fairy.mTarget = AccessPoint { -10, -10, nullptr };
    fairy.EndAnimation();
    EXPECT_EQ(fairy.mFlying, 1) << "off to the storehouse";
    EXPECT_EQ(fairy.mTarget.entity, w.store);
    EXPECT_EQ(fairy.GetFrameIndexDream(), -1);
    EXPECT_TRUE(fairy.IsBusy());

    // A full storehouse: she stays, not busy.
    fairy.mFlying = 0;
    fairy.mBusy = 1;
    fairy.SetFrameIndexDream(7);
    // Stops as well when AddItem refuses, so a storehouse that takes no more of this good cannot
    // keep the loop running forever; the assertion after it then reports the case.
    while (!w.store->mCells.IsFull())
        if (!w.store->mCells.AddItem(84))
            break;
    ASSERT_TRUE(w.store->mCells.IsFull());
    fairy.EndAnimation();
    EXPECT_EQ(fairy.mFlying, 0);
    EXPECT_FALSE(fairy.IsBusy());
    EXPECT_EQ(fairy.GetFrameIndexDream(), 7);
}

TEST_F(Fairy, SheComplainsEveryTenSecondsWhileWaiting)
{
    // The device is declared before the sound manager, which holds a plain pointer to it, so it is
    // destroyed after the manager.
    auto audio = platform::NullAudioDevice::Create();
    auto sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);
    sounds->LoadScript("audiolist1", "audiolist1.audio");
    PersFairy& fairy = Begin();
    for (std::int32_t dream : { 7, 25, -1 }) {
        SCOPED_TRACE(dream);
        // Silences the complaint of the previous round, which would otherwise be taken for one of
        // this round.
        sounds->Get("fairy_no")->Stop();
        fairy.mFlying = 0;
        fairy.SetFrameIndexDream(dream);
        fairy.mComplainTimer = 0;
        fairy.Update(9.9f);
        EXPECT_FALSE(sounds->Get("fairy_no")->IsPlaying());
        // What she shows when the tenth second passes counts (an animation's end may change it).
        fairy.SetFrameIndexDream(dream);
        // 9.9 + 0.2 = 10.1 passes the ten seconds. The timer starts over even with dream -1, when
        // no sound is played.
        fairy.Update(0.2f);
        EXPECT_EQ(sounds->Get("fairy_no")->IsPlaying(), dream != -1);
        EXPECT_LT(fairy.mComplainTimer, 1);
    }
    // The world belongs to the fixture and outlives this test's locals, so the level is torn down
    // here while the sound manager still exists.
    w.h.level.reset();
}

TEST_F(Fairy, TheRecordFollowsTheCharactersAndIsChecked)
{
    PersFairy& fairy = Begin();
    fairy.mPos = Point(2, 5);
    ASSERT_TRUE(fairy.GoTo(AccessPoint { 9, 5, nullptr }, 0));
    fairy.Update(0.5f);
    SaveWriter base;
    // The qualified call writes the base part alone. Its length is where the fairy's own bytes
    // begin, and the offsets below count from there.
    fairy.Pers::Save(base);
    SaveWriter out;
    fairy.Save(out);
    // 27 bytes of fixed fields, a 4-byte point count, then four points of two floats each: 4 * 8 =
    // 32.
    ASSERT_EQ(out.Data().size(), base.Data().size() + 27 + 4 + 32);
    const std::size_t at = base.Data().size();
    EXPECT_EQ(out.Data()[at + 8], 1) << "flying";
    EXPECT_EQ(out.Data()[at + 27], 4) << "four points";

    SaveReader in(out.Data());
    // Changed after saving, so that the 1 expected below can only come from the record.
    fairy.mFlying = 0;
    fairy.Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(fairy.mFlying, 1);
    EXPECT_EQ(fairy.mControlPoints.size(), 4u);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint8_t nanBytes[4];
    std::memcpy(nanBytes, &nan, 4);
    struct Damage {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const Damage damages[] = {
        { "three points", 27, { 3, 0, 0, 0 } },
        { "door 3", 17, { 3, 0, 0, 0 } },
        { "t NaN", 0, { nanBytes[0], nanBytes[1], nanBytes[2], nanBytes[3] } },
        { "a point NaN", 31, { nanBytes[0], nanBytes[1], nanBytes[2], nanBytes[3] } },
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bytes = out.Data();
        // Overwrites bytes in place in a fresh copy. The length stays right and each record has
        // one fault, so Load must fail on the value and not on missing data.
        std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + std::ptrdiff_t(at + d.offset));
        SaveReader bad(bytes);
        // Reset before each load; for "door 3" the check below shows that the rejected value did
        // not reach her.
        fairy.mDoorState = 0;
        fairy.Load(bad);
        EXPECT_TRUE(bad.Failed());
        EXPECT_EQ(fairy.mDoorState, 0);
    }
}

} // namespace
