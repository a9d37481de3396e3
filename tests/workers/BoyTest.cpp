// The worker boy in a level built in code: a mill on the upper floor, the storehouse below,
// the generated figures and the game's own sound list. Each step is driven through the boy's
// own reactions (the end of a walk, the end of an animation) with the building's decisions
// left out, except where a whole errand runs.
#include "production/ProductionHarness.h"

#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersRunBoy.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/FrameSequences.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"
#include "platform/NullAudio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace prodtest;

// Puts a started level around one worker: a storehouse on the lower floor, a mill on the upper,
// and the mill's own worker taken as the boy. A test sets his state with the helpers, fires one
// reaction through Arrive or EndAnimation, then reads his fields, the mill's and the store's
// cells. He starts with mArrival at 1, his first appearance still due, so tests of later behaviour
// call Appeared first.
struct Boy : ::testing::Test {
    Boy()
    {
        audio = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);
        sounds->LoadScript("audiolist1", "audiolist1.audio");
        store = &w.Store(4, kLower);
        mill = &w.Add(ENTITY_MILL, 5, kUpper, 0, true);
        w.Start();
        // The cast gives null if the mill has no worker or one of another class; the first fixture
        // test asserts that it did not.
        boy = dynamic_cast<PersRunBoy*>(mill->mWorker);
        // A fixed seed makes the random picks repeat from run to run, which the idle test needs to
        // see all three idles within its forty rounds.
        Ravelin::SRand(7);
    }
    ~Boy() override
    {
        // The level first: its objects still reach the sounds.
        w.h.level.reset();
        sounds.reset();
    }

    std::string Animation() const { return boy->mCurrentAnimated->GetAnimationName(); }
    // A name missing from the sound list counts as not playing, so a missing sound fails the
    // checks that expect it but passes those that expect silence.
    bool Playing(const char* name)
    {
        Ravelin::Sound* s = sounds->Get(name);
        return s != nullptr && s->IsPlaying();
    }
    // Silences what earlier steps started, so that a later Playing can only be true because of the
    // step under test.
    void Hush()
    {
        for (const char* name : { "pers_magic", "adding_goods_to_storehouse", "boy_no" })
            if (Ravelin::Sound* s = sounds->Get(name))
                s->Stop();
    }
    // Standing on the door cell, sent there by his building, after his first appearance.
    void AtDoor()
    {
        const AccessPoint door = mill->DoorPoint();
        boy->SetIJ(door.i, door.j);
        boy->mTarget = door;
        // Busy stands for having been sent: with 0 here an arrival at the door does not take him
        // in, even with the right goods.
        boy->mBusy = 1;
    }
    void AtStore()
    {
        AccessPoint point;
        ASSERT_TRUE(store->GetAccessPoint(&point, 0));
        boy->SetIJ(point.i, point.j);
        boy->mTarget = point;
        boy->mBusy = 1;
    }
    // Jumps to the state the first magic leaves behind, mArrival at 0 and the second figure
    // current, without playing it. Otherwise the next animation end at the door would start the
    // magic instead of the behaviour under test.
    void Appeared()
    {
        boy->mArrival = 0;
        boy->SetPersAnimated(1);
    }
    // Reports the end of a walk at the cell he already stands on, so no path is walked. The cell,
    // target and busy flag set beforehand decide what follows.
    void Arrive()
    {
        std::int32_t i = 0, j = 0;
        boy->GetIJ(i, j);
        boy->EndPathAnimation(i, j);
    }

    World w;
    // The sound manager holds a bare pointer to this device, so the device must outlive it. Keep
    // it declared before the manager, as members are destroyed in reverse order.
    std::unique_ptr<platform::NullAudioDevice> audio;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    // These three point at objects belonging to the level; the fixture deletes none of them, and
    // they dangle once the destructor has reset the level.
    EntityStorehouse* store = nullptr;
    EntityBuilding* mill = nullptr;
    PersRunBoy* boy = nullptr;
};

TEST(BoyIngredient, EveryKindFetchesItsFirstRawGoodsAndNothingElseDoes)
{
    // Runs through all 256 values of the type byte, so types without a kind are covered too and
    // must give 0.
    for (int type = 0; type < 256; ++type) {
        const EntityBuilding::Kind* kind = EntityBuilding::FindKind(std::uint8_t(type));
        EXPECT_EQ(BuildingIngredient(std::uint8_t(type)), kind != nullptr ? kind->raw[0] : 0) << type;
    }
}

TEST_F(Boy, TheFirstArrivalAtHomeIsMagicEvenWithGoodsInHand)
{
    ASSERT_NE(boy, nullptr);
    ASSERT_EQ(boy->mAnimatedList.size(), 2u);
    EXPECT_EQ(boy->mCurrentAnimated->mSetId, PersRunBoy::kSet);
    ASSERT_NE(boy->mMagicEffect, nullptr);
    AtDoor();
    boy->mCarriedGoods = 88;
    Arrive();
    EXPECT_EQ(Animation(), "stand1") << "the walk ends standing, the magic waits for the animation's end";
    EXPECT_EQ(boy->mArrival, 1);
    Hush();
    // The arrival only made him stand; this animation end is what notices the door and starts the
    // magic. It returns false, unlike the end of the magic itself further down, which returns
    // true.
    EXPECT_FALSE(boy->EndAnimation());
    EXPECT_EQ(boy->mArrival, 0);
    EXPECT_EQ(boy->mAnimatedIndex, 1);
    EXPECT_EQ(boy->mCurrentAnimated->mSetId, ENTITY_MILL);
    EXPECT_EQ(Animation(), "magic1");
    EXPECT_TRUE(boy->mBusy);
    EXPECT_TRUE(boy->mUseEndAnimation);
    EXPECT_TRUE(Playing("pers_magic"));
    // One active emitter is enough; the test does not ask that the whole effect has started.
    bool burst = false;
    for (const Ravelin::BaseParticleSystem* e : boy->mMagicEffect->mEmitters)
        burst = burst || e->mActive;
    EXPECT_TRUE(burst);
    EXPECT_EQ(boy->mCarriedGoods, 88) << "the grain is delivered on a later arrival";
    EXPECT_EQ(mill->mWorkerInside, 0);
    // An arrival during "magic" changes nothing; its end leaves him standing and free.
    Arrive();
    EXPECT_EQ(Animation(), "magic1");
    EXPECT_TRUE(boy->EndAnimation());
    EXPECT_EQ(Animation(), "stand1");
    EXPECT_FALSE(boy->mBusy);
}

TEST_F(Boy, AFirstWalkEndingOffTheDoorGoesOnWithoutMagic)
{
    boy->SetIJ(9, kUpper);
    boy->mUseEndAnimation = 1;
    boy->mBusy = 1;
    boy->PlayAnimation("idle1", PersRun::kKeepDirection);
    EXPECT_TRUE(boy->EndAnimation());
    // The appearance stays due: mArrival is still 1 and the first figure is still current, so the
    // magic can come at a later stop on the door cell.
    EXPECT_EQ(boy->mArrival, 1);
    EXPECT_EQ(boy->mAnimatedIndex, 0);
    EXPECT_EQ(Animation(), "stand");
    EXPECT_FALSE(boy->mBusy);
}

TEST_F(Boy, StartingAtTheDoorIsArrivingNotANoPathBubble)
{
    // Not yet appeared, standing on his door's cell with nothing to do: the building's next
    // decision finds no walk, and shows no "?" for it; the stand's end brings the magic.
    const AccessPoint door = mill->DoorPoint();
    boy->SetIJ(door.i, door.j);
    boy->mBusy = 0;
    ASSERT_EQ(boy->mArrival, 1);
    mill->UpdateTask(1.0f);
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    Hush();
    boy->EndAnimation();
    EXPECT_EQ(boy->mArrival, 0);
    EXPECT_EQ(Animation(), "magic");
}

TEST_F(Boy, AtHomeWithTheIngredientHeGoesInBehindTheDoor)
{
    Appeared();
    struct Case {
        const char* what;
        GoodsType carried;
        bool busy;
        const char* animation;
        bool inside;
    };
    // Only the first row has both conditions, being sent and holding the mill's ingredient, 88.
    // The third row carries the mill's own product, 98, and the fourth has the right goods but was
    // not sent.
    const Case cases[] = {
        { "the grain", 88, true, "in_house1", true },
        { "empty-handed", 0, true, "stand", false },
        { "the flour is no ingredient", 98, true, "stand2", false },
        { "not sent", 88, false, "stand1", false },
    };
    for (const Case& c : cases) {
        AtDoor();
        boy->mBusy = c.busy ? 1 : 0;
        boy->mUseEndAnimation = 0;
        boy->mCarriedGoods = c.carried;
        mill->mWorkerInside = 0;
        // Running first proves that the expected stand comes from the arrival and is not left over
        // from the previous row.
        boy->PlayAnimation("run", 1);
        Arrive();
        EXPECT_EQ(Animation(), c.animation) << c.what;
        EXPECT_EQ(mill->mWorkerInside, c.inside ? 1 : 0) << c.what;
        EXPECT_EQ(boy->mUseEndAnimation, c.inside ? 1 : 0) << c.what;
        EXPECT_EQ(boy->mBusy, c.busy ? 1 : 0) << c.what;
    }
}

TEST_F(Boy, TheEndOfGoingInRestartsTheDisplayOnlyForAProductionUnderWay)
{
    Appeared();
    // A pending value of -1 means no production; 0 and 1 both count as one under way, so the
    // boundary lies between -1 and 0.
    for (const std::int32_t pending : { -1, 0, 1 }) {
        AtDoor();
        boy->mCarriedGoods = 88;
        Arrive();
        ASSERT_EQ(Animation(), "in_house1");
        mill->mPendingProducts = pending;
        // Each value is set away from what a restart gives, so a change shows. With pending 0,
        // work left goes from 40 to 100, the gate from 1 to 0, its speed from 0 to 1 and the door
        // speed from 0 to -8; with -1 all four stay.
        mill->mWorkLeft = 40;
        mill->mStartGate = 1;
        mill->mStartGateSpeed = 0;
        mill->mDoorSpeed = 0;
        EXPECT_TRUE(boy->EndAnimation());
        EXPECT_EQ(boy->mCarriedGoods, 0) << pending;
        EXPECT_EQ(mill->mWorkerInside, 0) << pending;
        EXPECT_FALSE(boy->mBusy) << pending;
        EXPECT_FALSE(boy->mUseEndAnimation) << pending;
        EXPECT_EQ(Animation(), "stand") << pending;
        const bool restarted = pending >= 0;
        EXPECT_FLOAT_EQ(mill->mWorkLeft, restarted ? 100 : 40) << pending;
        EXPECT_FLOAT_EQ(mill->mStartGate, restarted ? 0 : 1) << pending;
        EXPECT_FLOAT_EQ(mill->mStartGateSpeed, restarted ? 1 : 0) << pending;
        EXPECT_FLOAT_EQ(mill->mDoorSpeed, restarted ? -8 : 0) << pending;
    }
}

TEST_F(Boy, OutOfTheDoorHeCarriesTheProductToTheStorehouse)
{
    Appeared();
    AtDoor();
    boy->mBusy = 0;
    boy->OnCommand(1);
    EXPECT_FALSE(boy->mBusy) << "only order 0 is his";
    EXPECT_EQ(mill->mWorkerInside, 0);
    // A bubble is put up beforehand so that its clearing to -1 by the time he walks off can be
    // seen.
    boy->SetFrameIndexDream(33);
    boy->OnCommand(0);
    EXPECT_EQ(Animation(), "out_house");
    EXPECT_EQ(boy->mDirection, 0) << "the door's side";
    EXPECT_TRUE(boy->mBusy);
    EXPECT_EQ(mill->mWorkerInside, 1);
    // The flour is handed over only when the coming-out animation ends. The same step marks him as
    // outside, aims him at the storehouse and starts the walk.
    EXPECT_TRUE(boy->EndAnimation());
    EXPECT_EQ(mill->mWorkerInside, 0);
    EXPECT_EQ(boy->mCarriedGoods, 98);
    EXPECT_FALSE(boy->mPath.empty());
    EXPECT_EQ(boy->mTarget.entity, store);
    EXPECT_TRUE(boy->mBusy);
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    // Finding "run" at position 0 is a starts-with test; the carrying digit is checked apart, as
    // the last character.
    EXPECT_EQ(Animation().rfind("run", 0), 0u);
    EXPECT_EQ(Animation().back(), '2') << "the mill's flour";
    // A side that is neither left nor right keeps his facing.
    boy->SetDirection(1);
    mill->mSide = 7;
    boy->OnCommand(0);
    EXPECT_EQ(boy->mDirection, 1);
}

TEST_F(Boy, AtTheStorehouseHeStoresThenFetchesWhenHisBuildingWaits)
{
    Appeared();
    store->mCells.AddItem(88);
    ASSERT_TRUE(mill->AddTask(98));
    Hush();
    // The product first: stored, and the next grain taken with the order.
    AtStore();
    boy->mCarriedGoods = 98;
    boy->SetFrameIndexDream(7);
    // One arrival does both halves in order: 98 goes into the cells, then 88 comes out into his
    // hands and the order leaves the mill's queue, its count going from 1 to 0.
    Arrive();
    EXPECT_TRUE(store->mCells.HasItem(98));
    EXPECT_TRUE(Playing("adding_goods_to_storehouse"));
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    EXPECT_EQ(boy->mCarriedGoods, 88);
    EXPECT_FALSE(store->mCells.HasItem(88));
    EXPECT_EQ(mill->GetTaskCount(), 0u);
    EXPECT_EQ(Animation(), "stand1");
    EXPECT_FALSE(boy->mBusy);

    // Nothing is taken without an order, while a product is under way, or without the grain.
    struct Case {
        const char* what;
        bool order;
        std::int32_t pending;
        bool grain;
    };
    const Case cases[] = {
        { "no order", false, -1, true },
        { "a product under way", true, 0, true },
        { "no grain", true, -1, false },
    };
    for (const Case& c : cases) {
        mill->mTasks.clear();
        // Orders are written straight into the queue, so each row starts with exactly one or none,
        // whatever the row before left.
        if (c.order)
            mill->mTasks.push_back(98);
        mill->mPendingProducts = c.pending;
        // Removing before adding keeps the grain at one piece at most. The first row leaves its
        // grain in place, so without this the second would hold two and the third, meant to have
        // none, would still find some.
        store->mCells.RemoveItem(88);
        if (c.grain)
            store->mCells.AddItem(88);
        AtStore();
        boy->mCarriedGoods = 0;
        Arrive();
        EXPECT_EQ(boy->mCarriedGoods, 0) << c.what;
        EXPECT_EQ(mill->GetTaskCount(), c.order ? 1u : 0u) << c.what;
        EXPECT_EQ(store->mCells.HasItem(88), c.grain) << c.what;
        EXPECT_FALSE(boy->mBusy) << c.what;
        EXPECT_EQ(Animation(), "stand") << c.what;
    }
}

TEST_F(Boy, AFullStorehouseKeepsTheProductUntilAnAnimationEndFindsRoom)
{
    Appeared();
    // Fills the cells with unrelated goods until AddItem refuses, whatever the capacity is.
    while (store->mCells.AddItem(84)) {
    }
    AtStore();
    boy->mCarriedGoods = 98;
    Arrive();
    // Bubble 7 is the sign of a full store. He keeps the flour but is set free, so it is the end
    // of an idle that tries again.
    EXPECT_EQ(boy->GetFrameIndexDream(), 7);
    EXPECT_EQ(boy->mCarriedGoods, 98);
    EXPECT_FALSE(boy->mBusy);
    // Idling with dream 7 he holds his arms up; still full, he stays.
    boy->PlayIdle(0.03f);
    EXPECT_EQ(Animation(), "idle_p2");
    EXPECT_TRUE(boy->EndAnimation());
    EXPECT_FALSE(boy->mBusy);
    EXPECT_TRUE(boy->mPath.empty());
    // With room he walks back at once.
    boy->SetIJ(9, kUpper);
    store->mCells.RemoveItem(84);
    boy->PlayIdle(0.03f);
    EXPECT_TRUE(boy->EndAnimation());
    EXPECT_TRUE(boy->mBusy);
    EXPECT_EQ(boy->GetFrameIndexDream(), -1);
    EXPECT_EQ(boy->mTarget.entity, store);
    EXPECT_FALSE(boy->mPath.empty());
}

TEST_F(Boy, AnimationNamesTakeTheCarryingSuffix)
{
    struct Case {
        std::uint8_t code;
        GoodsType carried;
        const char* name;
    };
    // The digit depends on the building code and the goods together: 98 gives 2 under code 26 but
    // 1 under code 30, and empty hands give no digit. Overwriting mLevelCode tries another
    // building without adding one.
    const Case cases[] = {
        { 26, 98, "run2" },
        { 26, 88, "run1" },
        { 30, 89, "run1" },
        { 30, 98, "run1" },
        { 30, 0, "run" },
    };
    for (const Case& c : cases) {
        boy->mLevelCode = c.code;
        boy->mCarriedGoods = c.carried;
        EXPECT_EQ(boy->GetAnimName("run"), c.name) << int(c.code) << " " << int(c.carried);
    }
}

TEST_F(Boy, UpgradesSpeedHimUpToTheMapShopsLevelAndHiringStartsOver)
{
    EXPECT_FLOAT_EQ(boy->mWalkSpeed, 3.0f);
    // Each successful call climbs one step, and mCost.level is the ceiling. With it at 1 the first
    // call takes the speed from 3.0 to 4.2 and the second returns false; raising it to 2 allows
    // the step to 6.0.
    boy->mCost.level = 1;
    EXPECT_TRUE(boy->ShowUpgradeEffect());
    EXPECT_FLOAT_EQ(boy->mWalkSpeed, 4.2f);
    EXPECT_FALSE(boy->ShowUpgradeEffect()) << "the map shop has not sold level 2";
    EXPECT_FLOAT_EQ(boy->mWalkSpeed, 4.2f);
    boy->mCost.level = 2;
    EXPECT_TRUE(boy->ShowUpgradeEffect());
    EXPECT_FLOAT_EQ(boy->mWalkSpeed, 6.0f);
    boy->mComplainTimer = 5;
    boy->SetActive(true);
    EXPECT_EQ(boy->mUpgradeLevel, 0);
    EXPECT_FLOAT_EQ(boy->mWalkSpeed, 3.0f);
    EXPECT_FLOAT_EQ(boy->mComplainTimer, 0);
    EXPECT_EQ(boy->mAnimatedIndex, 0);
}

TEST_F(Boy, HeComplainsEveryTenAndAHalfSecondsOnlyForAFullStoreOrMissingGoods)
{
    // The values sit on the edges of the complaining range: 22 and 32 are inside, 33 is just
    // outside, and 7 complains on its own while its neighbour 8 does not.
    for (const std::int32_t dream : { 7, 22, 25, 32, 33, 8, -1 }) {
        const bool complains = dream == 7 || (dream >= 22 && dream <= 32);
        boy->SetFrameIndexDream(dream);
        // 10.4 plus 0.05 is 10.45, still short of 10.5, and the next 0.1 passes it at 10.55. The
        // timer starts again even for bubbles that stay silent.
        boy->mComplainTimer = 10.4f;
        Hush();
        boy->Update(0.05f);
        EXPECT_FALSE(Playing("boy_no")) << dream;
        boy->Update(0.1f);
        EXPECT_EQ(Playing("boy_no"), complains) << dream;
        EXPECT_LT(boy->mComplainTimer, 0.2f) << dream;
    }
}

TEST_F(Boy, IdlesWaitAMomentThenPlayOneOfThreeOrThePleaWithAFullStore)
{
    // A step of 0.02 is too short to start an idle, while 0.03 is enough by itself, as the full
    // storehouse test also relies on.
    boy->PlayIdle(0.02f);
    EXPECT_EQ(Animation(), "stand");
    EXPECT_FALSE(boy->mBusy);
    std::set<std::string> seen;
    for (int n = 0; n < 40; ++n) {
        boy->PlayIdle(0.03f);
        seen.insert(Animation());
        EXPECT_TRUE(boy->mBusy);
        EXPECT_TRUE(boy->mUseEndAnimation);
        boy->EndAnimation();
    }
    // Comparing whole sets checks both ways: all three idles turned up, and no other name did.
    EXPECT_EQ(seen, (std::set<std::string> { "idle1", "idle2", "idle3" }));
    boy->SetFrameIndexDream(7);
    boy->PlayIdle(0.03f);
    EXPECT_EQ(Animation(), "idle_p");
}

TEST_F(Boy, CarriedGoodsShowOnTheHandAndAForeignSkeletonShortOfItShowsNone)
{
    Appeared();
    boy->mCarriedGoods = 98;
    boy->PlayAnimation("stand", PersRun::kKeepDirection);
    boy->Update(0.01f);
    Ravelin::Skeleton* skeleton = boy->mCurrentAnimated->mSkeleton;
    ASSERT_GE(boy->mObjRightBone, 0);
    Ravelin::Bone* hand = skeleton->GetBone(std::uint16_t(boy->mObjRightBone));
    boy->Draw();
    // The hand's frame is the goods index plus one, so even index 0 would give frame 1 and stay
    // apart from the 0 used below as the untouched mark.
    EXPECT_FLOAT_EQ(hand->mFrame, float(GoodsCodeToIndex(98) + 1));
    // A hand index past this skeleton's bones: nothing placed, nothing reached.
    const std::int32_t kept = boy->mObjRightBone;
    // Bone indices run from 0 to the count less one, so the count itself is the first index out of
    // range. The frame is zeroed next so that a stray write would show.
    boy->mObjRightBone = std::int32_t(skeleton->GetBoneCount());
    hand->mFrame = 0;
    boy->Draw();
    EXPECT_FLOAT_EQ(hand->mFrame, 0);
    boy->mObjRightBone = kept;
}

TEST(BoyAlone, WithoutAStorehouseHeStandsFreeAndItIsLoggedOnce)
{
    // Uses its own World because the fixture always adds a storehouse.
    World w;
    EntityBuilding& mill = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    auto* boy = dynamic_cast<PersRunBoy*>(mill.mWorker);
    ASSERT_NE(boy, nullptr);
    boy->mArrival = 0;
    const AccessPoint door = mill.DoorPoint();
    boy->SetIJ(door.i, door.j);
    // The second round repeats the failed search for a storehouse, so a count of 1 at the end
    // proves the message is not written again.
    for (int n = 0; n < 2; ++n) {
        boy->OnCommand(0);
        EXPECT_TRUE(boy->EndAnimation());
        EXPECT_EQ(boy->mCarriedGoods, 98);
        EXPECT_FALSE(boy->mBusy);
        EXPECT_TRUE(boy->mPath.empty());
    }
    EXPECT_EQ(w.Count("PersRunBoy: no storehouse to go to"), 1);
}

// The whole errand in the level, the building deciding: the boy appears, fetches the grain,
// goes in, comes out with the flour and stores it.
TEST_F(Boy, AnOrderOfFlourGoesFromTheStorehouseThroughTheMillBack)
{
    store->mCells.AddItem(88);
    ASSERT_TRUE(mill->AddTask(98));
    // The waits follow the order of the errand, each with its own limit, and the first stage not
    // reached in time ends the test there, which tells where the errand stuck.
    ASSERT_TRUE(w.RunUntil([&] { return Animation() == "magic"; }, 20));
    ASSERT_TRUE(w.RunUntil([&] { return boy->mCarriedGoods == 88; }, 30));
    ASSERT_TRUE(w.RunUntil([&] { return Animation() == "in_house1"; }, 30));
    EXPECT_EQ(mill->mWorkerInside, 1);
    ASSERT_TRUE(w.RunUntil([&] { return Animation() == "out_house"; }, 60));
    ASSERT_TRUE(w.RunUntil([&] { return store->mCells.HasItem(98); }, 30));
    // With a single order there is no further grain to fetch, so storing the flour leaves his
    // hands empty.
    EXPECT_EQ(boy->mCarriedGoods, 0);
    EXPECT_EQ(w.Count("File not found"), 0);
}

} // namespace
