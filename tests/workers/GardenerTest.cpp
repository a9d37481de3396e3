// The gardener in a level built in code: a bed on the upper floor (plants on columns 4 and 5,
// its rest cell 6), a well on column 10, the storehouse below, the generated figures and the
// game's own sound list. Each step is driven through the gardener's own reactions with the
// bed's decisions left out, except where a whole errand runs.
#include "garden/GardenWorld.h"

#include "Particle/ParticleSystem.h"
#include "Pers/PersAnimatedManager.h"
#include "Util/Random.h"
#include "Util/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using namespace gardentest;

// Puts the gardener into a small level and tests him by steering his state directly rather than
// waiting for real walks. A test places him with SentTo, lets Arrive start the work that belongs
// to the target, then moves time on with RunToFrame or Update, or calls EndAnimation itself.
// Results are read from his own fields, from the bed, well and storehouse he shares, and from the
// log. Bed, well and storehouse are built before Start, and the gardener is added after it.
struct Gardener : GardenWorld {
    Gardener()
    {
        // The fixture's list holds the bed's sounds; the gardener's own come from the game's files.
        std::string list = "gardener_sounds = {\n";
        // The same three names are repeated in Quiet. A sound added here has to be added there
        // too, or it keeps playing into the next check.
        for (const char* name : { "pers_magic", "adding_goods_to_storehouse", "gardener_no" })
            list += std::string("  { Name = '") + name + "', File = '" + name + ".ogg', Type = 0, Cache = 1, Volume = 1 },\n";
        h.Write("gardener_sounds.audio", list + "}\n");
        sounds->LoadScript("gardener_sounds", "gardener_sounds.audio");
        bed = Bed(5);
        well = Well(10);
        store = Store();
        Start();
        g = GardenWorld::Gardener(bed);
        // With this flag set, an arrival plays the "magic" appearance, as the test of the bought
        // gardener shows. Cleared, the first arrival in a test starts ordinary work.
        g->mArrival = 0;
        // A fixed seed makes the random choice among idle animations the same in every run.
        Ravelin::SRand(11);
    }

    std::string Animation() const { return g->mCurrentAnimated->GetAnimationName(); }
    std::int32_t Frame() const { return g->mCurrentAnimated->mState->mFrameIndex; }
    // Silences the bed's sounds and his own, so that a later Playing check can be true only
    // because of the step that follows the call.
    void Quiet()
    {
        Hush();
        for (const char* name : { "pers_magic", "adding_goods_to_storehouse", "gardener_no" })
            if (Ravelin::Sound* s = Sound(name))
                s->Stop();
    }
    // On the cell, sent there for the entity.
    void SentTo(std::int32_t i, std::int32_t j, Entity* entity)
    {
        // He is put straight on the target cell with an empty path, so any path found afterwards
        // was made by the step under test. The busy flag is what marks him as sent: a test that
        // clears it after this call gets the plain "not sent" ending.
        g->SetIJ(i, j);
        g->mTarget = AccessPoint { i, j, entity };
        g->mPath.clear();
        g->mBusy = 1;
    }
    // Passes his present cell to the handler that closes a walk, so everything decided on arrival
    // happens within this call, without running time.
    void Arrive()
    {
        std::int32_t i = 0, j = 0;
        g->GetIJ(i, j);
        g->EndPathAnimation(i, j);
    }
    // Makes the plant ready for harvest with the given number of units. Carrot and wheat units
    // each get the growth end of their own index, while every potato unit gets the same one, entry
    // 3. Tomatoes and sunflowers have no growth set here. Callers pass the water count as units,
    // since that number picks the harvest animation.
    void Ripe(Plant& p, GoodsType crop, std::uint8_t units)
    {
        p.SetType(crop);
        p.mSownType = crop;
        p.mUnits = units;
        for (unsigned u = 0; u < units; ++u) {
            if (crop == Plant::kCarrot)
                p.mGrowth[u] = GrowthEnds(0)[u];
            else if (crop == Plant::kPotatoes)
                p.mGrowthB[u] = GrowthEnds(2)[3];
            else if (crop == Plant::kWheat)
                p.mGrowth[u] = GrowthEnds(4)[u];
        }
        p.mState = crop == Plant::kWheat ? 4 : 1;
        // Harvesting acts on the bed's chosen plant, so the index must match the plant prepared:
        // column 4 is plant 0, column 5 is plant 1.
        bed->mHarvestIndex = p.mCellI == 4 ? 0 : 1;
    }
    // Updates in small steps until the frame of the animation reaches `frame`.
    void RunToFrame(std::int32_t frame)
    {
        // The small step keeps frames from being jumped over, so a test can look at exactly one.
        // The limit is 600 steps of 0.005, or 3 seconds; if the frame is never reached the loop
        // just ends and the caller's next check fails.
        for (int n = 0; n < 600 && Frame() < frame; ++n)
            g->Update(0.005f);
    }

    EntityGarden* bed = nullptr;
    EntityWaterwell* well = nullptr;
    EntityStorehouse* store = nullptr;
    PersRunGardener* g = nullptr;
};

// HarvestFor depends on nothing but its two arguments, so no level is needed. Pictures run in
// threes by crop, the first for one water: potatoes start at 15, so three waters give 15 + 2 = 17.
TEST(GardenerHarvest, EachCropAndWaterHasItsAnimationPictureAndFrame)
{
    struct Case {
        GoodsType crop;
        std::uint8_t water;
        const char* animation;
        std::uint16_t picture;
        std::int32_t frame;
        GoodsType job;
    };
    // The last two rows hold the edges. No water counts as one, giving "carrot01", and the
    // unlisted crop 90 is handled as wheat, job 88 included. The sunflower's harvest frame also
    // depends on water: 3 with one, 1 with three.
    const Case cases[] = {
        { 84, 1, "carrot01", 6, 2, 84 },
        { 84, 2, "carrot02", 7, 2, 84 },
        { 84, 3, "carrot03", 8, 2, 84 },
        { 85, 2, "tomato02", 10, 3, 85 },
        { 86, 3, "potatoes03", 17, 3, 86 },
        { 87, 1, "sunflower01", 12, 3, 87 },
        { 87, 3, "sunflower03", 14, 1, 87 },
        { 88, 2, "wheat02", 19, 3, 88 },
        { 84, 0, "carrot01", 6, 2, 84 },
        { 90, 3, "wheat03", 20, 3, 88 },
    };
    for (const Case& c : cases) {
        const PersRunGardener::Harvest h = PersRunGardener::HarvestFor(c.crop, c.water);
        EXPECT_STREQ(h.animation, c.animation) << int(c.crop) << " " << int(c.water);
        EXPECT_EQ(h.picture, c.picture) << h.animation;
        EXPECT_EQ(h.frame, c.frame) << h.animation;
        EXPECT_EQ(h.crop, c.job) << h.animation;
    }
}

TEST_F(Gardener, AtARipePlantHeHarvestsUnlessSentToSow)
{
    // Crop 87 with three units leads to "sunflower03", picture 12 + 2 = 14 and harvest frame 1,
    // the values checked below.
    Ripe(*bed->mPlants[0], 87, 3);
    SentTo(4, kUpper, bed);
    // A dream is set beforehand so that the -1 checked after arrival proves the harvest clears it.
    g->SetFrameIndexDream(8);
    Arrive();
    EXPECT_EQ(Animation(), "sunflower03");
    EXPECT_EQ(g->mDirection, 0);
    EXPECT_EQ(g->mWorkState, PersRunGardener::WORK_HARVEST);
    EXPECT_EQ(g->mPlantPicture, 14);
    EXPECT_EQ(g->mHarvestFrame, 1);
    EXPECT_EQ(g->mJobGoods, 87);
    EXPECT_EQ(g->GetFrameIndexDream(), -1);
    EXPECT_TRUE(g->mUseEndAnimation);

    // A sowing walk to the same bed sows the free spot.
    bed->mTasks.assign({ 85 });
    SentTo(5, kUpper, bed);
    // The harvest begun above is dropped by hand, so the sowing starts from a clean state while
    // plant 0 is still ripe. That ripe plant is what would win if the sowing order were ignored.
    g->mWorkState = 0;
    g->mUseEndAnimation = 0;
    g->GoTo(AccessPoint { 5, kUpper, bed }, 1); // on the cell: no walk, the flag is kept
    EXPECT_EQ(g->mSowOrder, 1);
    // GoTo found him already on the cell, so the busy flag is set again to make Arrive treat him
    // as sent.
    g->mBusy = 1;
    h.logLines.lines.clear();
    Arrive();
    EXPECT_EQ(Animation(), "drip");
    EXPECT_TRUE(h.Logged("SET DRIP"));
    EXPECT_EQ(g->mWorkState, PersRunGardener::WORK_SOW);
    EXPECT_EQ(g->mJobGoods, 85);
    EXPECT_EQ(g->mSowOrder, 0);
    EXPECT_EQ(bed->mPlants[1]->mType, 85);
    EXPECT_EQ(bed->GetTaskCount(), 0u);
    EXPECT_EQ(bed->mPlants[0]->mType, 87) << "the ripe plant is left";
}

TEST_F(Gardener, WithNothingToSowTheWalkEndsStandingAndFree)
{
    struct Case {
        const char* what;
        bool order;
        bool spotsTaken;
    };
    const Case cases[] = {
        { "empty queue", false, false },
        // The order stays queued rather than being taken for nothing.
        { "both spots taken", true, true },
    };
    for (const Case& c : cases) {
        bed->mTasks.clear();
        if (c.order)
            bed->mTasks.push_back(84);
        // Type 0 leaves a spot free. Type 86 occupies it without making it ripe, so in the second
        // case there is neither a place to sow nor a crop to take.
        for (Plant* p : bed->mPlants)
            p->SetType(c.spotsTaken ? 86 : 0);
        SentTo(4, kUpper, bed);
        // Set on purpose, so that finding it cleared later shows the arrival did it.
        g->mUseEndAnimation = 1;
        h.logLines.lines.clear();
        Arrive();
        EXPECT_EQ(Animation(), "stand") << c.what;
        EXPECT_FALSE(g->mBusy) << c.what;
        EXPECT_FALSE(g->mUseEndAnimation) << c.what;
        EXPECT_TRUE(h.Logged("STT")) << c.what;
        EXPECT_EQ(bed->GetTaskCount(), c.order ? 1u : 0u) << c.what;
    }
    // Not sent, or sent to something that is not his: "stand" facing left.
    g->SetDirection(1);
    SentTo(4, kUpper, bed);
    // Same cell and target as before, but no longer sent. He was turned to direction 1 first, so
    // direction 0 afterwards proves the turn.
    g->mBusy = 0;
    h.logLines.lines.clear();
    Arrive();
    EXPECT_TRUE(h.Logged("STT11"));
    EXPECT_EQ(g->mDirection, 0);
}

TEST_F(Gardener, WaterIsPouredOnTheFirstSownPlantWithoutIt)
{
    bed->mPlants[0]->SetType(84);
    // Both types are needed: a plant with only its type set is still waiting to be sown and does
    // not count as needing water.
    bed->mPlants[0]->mSownType = 84;
    SentTo(4, kUpper, bed);
    g->mCarriedGoods = 127;
    Arrive();
    // The plant has its two units as soon as he arrives. The animation that follows only empties
    // the can and leaves the wet mark.
    EXPECT_EQ(bed->mPlants[0]->mUnits, 2);
    EXPECT_EQ(Animation(), "setwater1");
    EXPECT_EQ(g->mWorkState, PersRunGardener::WORK_POUR);
    // From frame 3 the can empties, once: one wet mark, then "setwater1" ends empty-handed.
    RunToFrame(3);
    // Runs until the pouring is over, which happens before the animation is. The next loop plays
    // the rest of it, to show that no second mark is made and that the can leaves his hands only
    // at the end.
    for (int n = 0; n < 200 && g->mWorkState != 0; ++n)
        g->Update(0.01f);
    EXPECT_FLOAT_EQ(g->mWaterLevel, PersRunGardener::kFullCan);
    EXPECT_EQ(field->GetWaterGround().size(), 1u);
    EXPECT_EQ(Animation(), "setwater1") << "the can empties before the animation ends";
    for (int n = 0; n < 300 && Animation() == "setwater1"; ++n)
        g->Update(0.01f);
    EXPECT_EQ(field->GetWaterGround().size(), 1u);
    EXPECT_EQ(g->mCarriedGoods, 0);
    EXPECT_EQ(Animation(), "stand");
    EXPECT_FALSE(g->mBusy);
}

TEST_F(Gardener, AtTheStorehouseTheCropIsStoredOrKeptWithDream7)
{
    AccessPoint point;
    // The cell is asked of the storehouse, so the test does not depend on where the building
    // stands.
    ASSERT_TRUE(store->GetAccessPoint(&point, 0));
    Quiet();
    SentTo(point.i, point.j, store);
    g->mCarriedGoods = 86;
    Arrive();
    EXPECT_TRUE(h.Logged("TE_STOREHOUSE"));
    EXPECT_TRUE(store->mCells.HasItem(86));
    EXPECT_TRUE(Playing("adding_goods_to_storehouse"));
    EXPECT_EQ(g->mCarriedGoods, 0);
    EXPECT_FALSE(g->mBusy);
    // Fills every remaining cell, until the store refuses another item; the next delivery must
    // then fail.
    while (store->mCells.AddItem(84)) {
    }
    SentTo(point.i, point.j, store);
    g->mCarriedGoods = 85;
    Arrive();
    EXPECT_EQ(g->mCarriedGoods, 85);
    EXPECT_EQ(g->GetFrameIndexDream(), 7);
    EXPECT_FALSE(g->mBusy);
    // Complaining, he tries again at the end of each animation: full, then with room.
    g->PlayIdle(0.03f);
    // The 0.03 passed to PlayIdle is over the 0.025 he waits before idling. Holding goods with
    // dream 7, he goes into the complaining state, and the end of that animation is what triggers
    // another try.
    EXPECT_EQ(g->mWorkState, PersRunGardener::WORK_COMPLAIN);
    EXPECT_TRUE(g->EndAnimation());
    EXPECT_FALSE(g->mBusy);
    EXPECT_EQ(g->mWorkState, 0);
    // One freed cell is enough for the next try to succeed.
    store->mCells.RemoveItem(84);
    // Moved away from the storehouse, he has to walk there, so a successful retry shows as a
    // filled path and a cleared dream.
    g->SetIJ(8, kUpper);
    g->PlayIdle(0.03f);
    EXPECT_TRUE(g->EndAnimation());
    EXPECT_TRUE(g->mBusy);
    EXPECT_EQ(g->GetFrameIndexDream(), -1);
    EXPECT_EQ(g->mTarget.entity, store);
    EXPECT_FALSE(g->mPath.empty());
}

TEST_F(Gardener, AtAWellWithoutOrdersHeGoesOnToTheNearestWithOneOrHome)
{
    well->mTasks.clear();
    // A second well, farther along the same floor, holds the only order, so he must pass over the
    // empty well he stands at.
    EntityWaterwell* far = Well(13);
    far->mTasks.assign({ 126 });
    SentTo(10, kUpper, well);
    Arrive();
    EXPECT_EQ(g->mTarget.entity, far);
    // Not busy does not mean standing still: he has a path to the other well and can still be
    // given something else to do.
    EXPECT_FALSE(g->mBusy);
    EXPECT_FALSE(g->mPath.empty());
    // No well has an order: back to the bed's rest cell.
    far->mTasks.clear();
    // Placing him at the first well again also clears the path from the previous half, so the path
    // checked below is the way home.
    SentTo(10, kUpper, well);
    Arrive();
    EXPECT_EQ(g->mTarget.entity, bed);
    EXPECT_EQ(g->mTarget.i, 6);
    EXPECT_FALSE(g->mPath.empty());
}

TEST_F(Gardener, AtAWellWithAnOrderHeDrawsItAndCarriesItFromFrame4)
{
    // Orders are taken from the front: 127 becomes his job and 126 stays, leaving a count of one.
    well->mTasks.assign({ 127, 126 });
    SentTo(10, kUpper, well);
    g->mWaterLevel = 3;
    Arrive();
    EXPECT_EQ(Animation(), "getwater");
    EXPECT_EQ(g->mDirection, 1);
    EXPECT_EQ(g->mWorkState, PersRunGardener::WORK_GET_WATER);
    EXPECT_EQ(g->mJobGoods, 127);
    // The level counts what has been poured out, so 0 is a full can and pouring raises it to
    // kFullCan. The 3 set above stands for a can partly used on an earlier trip.
    EXPECT_FLOAT_EQ(g->mWaterLevel, 0);
    EXPECT_EQ(well->GetTaskCount(), 1u);
    // The well is marked as in use from his arrival until frame 4, when the water passes into his
    // hands and the mark, the job and the work state are all cleared together.
    EXPECT_EQ(well->mTaking, 1);
    RunToFrame(3);
    EXPECT_EQ(g->mCarriedGoods, 0);
    RunToFrame(4);
    EXPECT_EQ(g->mCarriedGoods, 127);
    EXPECT_EQ(well->mTaking, 0);
    EXPECT_FLOAT_EQ(well->mAnimPos, 0);
    EXPECT_EQ(g->mJobGoods, 0);
    EXPECT_EQ(g->mWorkState, 0);
}

// After "getwater" he walks to what the bed gives for kind 2: the plant waiting for water, the
// rest cell when nothing waits (the water dropped), the rest cell too when the bed answers
// nothing at all (his mind is not free).
TEST_F(Gardener, AfterDrawingWaterHeWalksWhereTheBedSends)
{
    struct Case {
        const char* what;
        bool waiting;
        std::int32_t dream;
        std::int32_t column;
        GoodsType carried;
    };
    const Case cases[] = {
        { "a plant waits", true, -1, 5, 126 },
        { "nothing waits", false, -1, 6, 0 },
        { "the bed answers nothing", true, 33, 6, 126 },
    };
    for (const Case& c : cases) {
        // Plant 1 is on column 5, the column expected in the waiting cases. Type and sown type are
        // set alike, so it counts as sown and without water.
        bed->mPlants[1]->SetType(c.waiting ? 84 : 0);
        bed->mPlants[1]->mSownType = bed->mPlants[1]->mType;
        SentTo(10, kUpper, well);
        g->mCarriedGoods = 0;
        g->SetFrameIndexDream(-1);
        well->mTasks.assign({ 126 });
        Arrive();
        RunToFrame(4);
        ASSERT_EQ(g->mCarriedGoods, 126) << c.what;
        // The dream is set only after the water is drawn, so it affects just the bed's answer at
        // the end of the animation. With 33 he goes to rest but keeps the 126, unlike the case
        // where nothing waits.
        g->SetFrameIndexDream(c.dream);
        EXPECT_TRUE(g->EndAnimation()) << c.what;
        EXPECT_EQ(g->mTarget.entity, bed) << c.what;
        EXPECT_EQ(g->mTarget.i, c.column) << c.what;
        EXPECT_EQ(g->mCarriedGoods, c.carried) << c.what;
        EXPECT_FALSE(g->mPath.empty()) << c.what;
    }
}

TEST_F(Gardener, SowingConfirmsThePlantOnceAtFrame9)
{
    bed->mTasks.assign({ 84 });
    bed->mPlants[1]->SetType(86); // typed, not yet sown: a second confirmation would mark it
    SentTo(4, kUpper, bed);
    Arrive();
    ASSERT_EQ(Animation(), "drip");
    RunToFrame(8);
    // Arrival has already given the spot its type; the sown type follows only at frame 9. Between
    // the two the plant is ordered but not yet in the ground.
    EXPECT_EQ(bed->mPlants[0]->mSownType, 0);
    RunToFrame(9);
    EXPECT_EQ(bed->mPlants[0]->mSownType, 84);
    EXPECT_EQ(g->mWorkState, 0);
    // The animation is played out after the confirmation, because a repeat on a later update would
    // mark plant 1, which is still unsown.
    for (int n = 0; n < 100 && Animation() == "drip"; ++n)
        g->Update(0.01f);
    EXPECT_EQ(bed->mPlants[1]->mSownType, 0);
    EXPECT_EQ(Animation(), "stand");
    EXPECT_FALSE(g->mBusy);
}

// The crop is carried from the frame after the harvest frame, one harvest step on the plant;
// the ground is drawn over the hand in each crop's window.
TEST_F(Gardener, HarvestingTakesOneUnitAndRedrawsTheGroundInItsWindow)
{
    struct Case {
        GoodsType crop;
        std::uint8_t water;
        std::int32_t taken; // the first frame carrying
        std::set<std::int32_t> tiles, plant;
    };
    // The first carrying frame is one past the harvest frame: the carrot's 2 gives 3, and the
    // sunflower's 1 with three waters gives 2. Where the ground is redrawn, its window opens on
    // that same frame, and only wheat has the plant redrawn as well.
    const Case cases[] = {
        { 84, 1, 3, { 3, 4, 5 }, {} },
        { 86, 2, 4, { 4, 5, 6, 7, 8, 9 }, {} },
        { 88, 1, 4, { 4, 5, 6, 7, 8, 9 }, { 4, 5, 6, 7, 8, 9 } },
        { 85, 1, 4, {}, {} },
        { 87, 3, 2, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.crop));
        for (Plant* p : bed->mPlants)
            p->SetType(0);
        Ripe(*bed->mPlants[0], c.crop, c.water);
        // Each case ends with the crop in his hands, so the goods and both drawing flags are
        // reset, or the next case would appear to be carrying from its first frame.
        g->mCarriedGoods = 0;
        g->mDrawTiles = g->mDrawPlant = 0;
        SentTo(4, kUpper, bed);
        Arrive();
        ASSERT_EQ(g->mWorkState, PersRunGardener::WORK_HARVEST);
        std::set<std::int32_t> tiles, plant;
        std::int32_t taken = -1;
        int harvests = 0;
        std::uint8_t units = bed->mPlants[0]->mUnits;
        const std::string name = Animation();
        // Small steps sample every frame, with up to 10 seconds allowed. The name was taken
        // beforehand because it differs by crop and water.
        for (int n = 0; n < 2000 && Animation() == name; ++n) {
            g->Update(0.005f);
            // An update can switch to the standing animation; its frame numbers mean something
            // else and must not enter the sets.
            if (Animation() != name)
                break;
            if (g->mDrawTiles)
                tiles.insert(Frame());
            if (g->mDrawPlant)
                plant.insert(Frame());
            if (taken < 0 && g->mCarriedGoods != 0)
                taken = Frame();
            // Any change in the unit count is one harvest step. Remembering the new value keeps
            // the same step from being counted again on later updates.
            if (bed->mPlants[0]->mUnits != units) {
                ++harvests;
                units = bed->mPlants[0]->mUnits;
            }
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(harvests, 1);
        EXPECT_EQ(tiles, c.tiles);
        EXPECT_EQ(plant, c.plant);
        EXPECT_EQ(g->mCarriedGoods, c.crop);
        EXPECT_EQ(Animation(), "stand1");
        EXPECT_EQ(g->mWorkState, 0);
        EXPECT_FALSE(g->mDrawTiles);
        EXPECT_FALSE(g->mBusy);
        EXPECT_TRUE(h.Logged("ANI_GETPLANT"));
    }
}

TEST_F(Gardener, IdlesByDreamAndCarriedCrop)
{
    g->PlayIdle(0.02f);
    EXPECT_EQ(Animation(), "stand") << "not before 0.025 s";
    struct Case {
        std::int32_t dream;
        GoodsType carried;
        std::set<std::string> names;
        std::uint8_t state;
        bool idlePlaying;
    };
    // Dreams 7 and 33 put him in the complaining state and dream 8 does not, though all three are
    // dreams he voices aloud. With empty hands and dream 7 he complains but the idle flag stays
    // clear.
    const Case cases[] = {
        { 7, 85, { "idle_tomato011", "idle_tomato021" }, PersRunGardener::WORK_COMPLAIN, true },
        { 33, 88, { "idle_wheat011", "idle_wheat021" }, PersRunGardener::WORK_COMPLAIN, true },
        { 7, 0, { "idle_wat" }, PersRunGardener::WORK_COMPLAIN, false },
        { 8, 0, { "idle_wat" }, 0, true },
        { -1, 0, { "idle_st01", "idle_st02", "idle_st03", "idle_st04" }, 0, true },
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // Forty rounds collect the random picks. If the four idles are equally likely, one stays
        // unseen about once in 25,000 series, and the comparison also fails on a name outside the
        // set.
        for (int n = 0; n < 40; ++n) {
            g->mWorkState = 0;
            g->mIdlePlaying = 0;
            g->SetFrameIndexDream(c.dream);
            g->mCarriedGoods = c.carried;
            g->PlayIdle(0.03f);
            seen.insert(Animation());
            EXPECT_EQ(g->mWorkState, c.state) << c.dream;
            EXPECT_EQ(g->mIdlePlaying, c.idlePlaying ? 1 : 0) << c.dream;
            EXPECT_TRUE(g->mBusy);
            EXPECT_TRUE(g->mUseEndAnimation);
            // Back to standing, so that each round chooses an idle afresh instead of continuing
            // the last one.
            g->PlayAnimation("stand", PersRun::kKeepDirection);
        }
        EXPECT_EQ(seen, c.names) << c.dream;
    }
    g->mIdlePlaying = 1;
    g->mUseEndAnimation = 0;
    g->EndAnimation();
    EXPECT_EQ(g->mIdlePlaying, 0) << "cleared at every animation end";
}

TEST_F(Gardener, HeComplainsEveryElevenSecondsAndUpgradesSpeedHim)
{
    for (const std::int32_t dream : { 7, 33, 8, -1, 22 }) {
        const bool complains = dream == 7 || dream == 33 || dream == 8;
        g->SetFrameIndexDream(dream);
        // The first update brings the timer to 10.95, still silent; the second brings it to 11.05,
        // past the limit of 11.
        g->mComplainTimer = 10.9f;
        Quiet();
        g->Update(0.05f);
        EXPECT_FALSE(Playing("gardener_no")) << dream;
        g->Update(0.1f);
        EXPECT_EQ(Playing("gardener_no"), complains) << dream;
    }
    EXPECT_FLOAT_EQ(g->mWalkSpeed, 2.4f);
    g->mCost.level = 1;
    EXPECT_TRUE(g->ShowUpgradeEffect());
    EXPECT_FLOAT_EQ(g->mWalkSpeed, 3.5f);
    // A second call at the same level returns false, so the effect is reported once for each
    // upgrade.
    EXPECT_FALSE(g->ShowUpgradeEffect());
    g->mCost.level = 2;
    EXPECT_TRUE(g->ShowUpgradeEffect());
    EXPECT_FLOAT_EQ(g->mWalkSpeed, 4.0f);
    // Activation puts the speed back to 2.4 even though the level is still 2.
    g->SetActive(true);
    EXPECT_FLOAT_EQ(g->mWalkSpeed, 2.4f);
}

TEST_F(Gardener, BoughtHeAppearsByMagicWearingBothHats)
{
    // Activating him sets the arrival flag which the fixture had cleared, so the next arrival is
    // his appearance.
    g->SetActive(true);
    ASSERT_EQ(g->mArrival, 1);
    Ravelin::Skeleton* skeleton = g->mCurrentAnimated->mSkeleton;
    ASSERT_GT(g->mHatBone1, 0);
    ASSERT_GT(g->mHatBone2, 0);
    g->Update(0.01f);
    g->Draw();
    EXPECT_FLOAT_EQ(skeleton->GetBone(std::uint16_t(g->mHatBone1))->mFrame, 2);
    EXPECT_FLOAT_EQ(skeleton->GetBone(std::uint16_t(g->mHatBone2))->mFrame, 1);
    Quiet();
    SentTo(6, kUpper, bed);
    Arrive();
    EXPECT_EQ(Animation(), "magic");
    EXPECT_EQ(g->mArrival, 0);
    EXPECT_TRUE(g->mBusy);
    EXPECT_TRUE(Playing("pers_magic"));
    // One active emitter is enough to show that the effect was started.
    bool burst = false;
    for (const Ravelin::BaseParticleSystem* e : g->mMagicEffect->mEmitters)
        burst = burst || e->mActive;
    EXPECT_TRUE(burst);
    EXPECT_TRUE(g->EndAnimation());
    EXPECT_EQ(Animation(), "stand");
    EXPECT_FALSE(g->mBusy);
}

TEST_F(Gardener, TheHandShowsTheSeedTheCanOrThePlant)
{
    Ravelin::Skeleton* skeleton = g->mCurrentAnimated->mSkeleton;
    ASSERT_GE(g->mObjRightBone, 0);
    Ravelin::Bone* hand = skeleton->GetBone(std::uint16_t(g->mObjRightBone));
    // Sowing carrots, after frame 5: the carrot seeds.
    bed->mTasks.assign({ 84 });
    SentTo(4, kUpper, bed);
    Arrive();
    RunToFrame(6);
    g->mWorkState = PersRunGardener::WORK_SOW; // past frame 9 it would be over
    g->Draw();
    EXPECT_FLOAT_EQ(hand->mFrame, 1);
    // The first can at 3.5 of 7 poured.
    g->mWorkState = 0;
    g->mCarriedGoods = 126;
    g->mWaterLevel = 3.5f;
    g->Draw();
    EXPECT_FLOAT_EQ(hand->mFrame, 24);
    g->mCarriedGoods = 128;
    g->mWaterLevel = 7;
    g->Draw();
    EXPECT_FLOAT_EQ(hand->mFrame, 46);
    // A harvested tomato by the placement of the carrying stand.
    g->mCarriedGoods = 85;
    g->mPlantPicture = 9;
    // "stand" is asked for, but with goods in hand it becomes "stand1", and the hand then shows
    // the picture number set above.
    g->PlayAnimation("stand", PersRun::kKeepDirection);
    g->Update(0.01f);
    g->Draw();
    EXPECT_EQ(Animation(), "stand1");
    EXPECT_FLOAT_EQ(hand->mFrame, 9);
}

// While the ground is redrawn, the cell's two tiles come right after the hand's picture, so the
// plant he pulls out shows coming out of the soil.
TEST_F(Gardener, TheGroundTilesAreDrawnRightAfterTheHand)
{
    field->LoadGround(0);
    g->SetIJ(4, kUpper);
    g->PlayAnimation("carrot01", 0);
    g->Update(0.01f);
    // Draws the same pose with the flag on or off. Time does not pass between the two calls, so
    // the lists differ only by the ground tiles.
    auto draw = [&](std::uint8_t tiles) {
        g->mDrawTiles = tiles;
        h.Begin();
        g->Draw();
        h.End();
        return DrawnQuads(h.device);
    };
    const std::vector<Quad> plain = draw(0);
    const std::vector<Quad> over = draw(1);
    ASSERT_EQ(over.size(), plain.size() + 2);
    std::size_t hand = 0;
    const Ravelin::Bone* handBone = g->mCurrentAnimated->mSkeleton->GetBone(std::uint16_t(g->mObjRightBone));
    // Counts the bones with a picture up to and including the hand, since a bone without one draws
    // nothing. The result is the index of the first quad after the hand, where the tiles are
    // expected.
    for (const Ravelin::Bone* bone : g->mCurrentAnimated->mSkeleton->mDrawList) {
        if (bone->mSprite != nullptr)
            ++hand;
        if (bone == handBone)
            break;
    }
    ASSERT_GT(hand, 0u);
    // Something must be drawn after the hand, or the last check would read past the end of the
    // plain list.
    ASSERT_LE(hand + 1, plain.size());
    // The tiles are 64 by 24 and lie one under the other: for column 4 both start at 256 plus the
    // field's origin, the second 24 lower.
    for (std::size_t k = 0; k < 2; ++k) {
        const Quad& tile = over[hand + k];
        EXPECT_EQ(tile.w, 64) << k;
        EXPECT_EQ(tile.h, 24) << k;
        EXPECT_EQ(tile.x, 4 * 64 + gFieldOriginX) << k;
        EXPECT_EQ(tile.y, float(kUpper + int(k)) * 24 + gFieldOriginY) << k;
    }
    EXPECT_EQ(over[hand + 2].x, plain[hand].x) << "the rest of the figure follows";
}

std::vector<std::uint8_t> F32Bytes(float v)
{
    SaveWriter w;
    w.WriteF32(v);
    return w.Data();
}

TEST_F(Gardener, TheRecordHoldsTwentyBytesAfterTheWalkersAndRefusesWhatHeNeverHolds)
{
    g->mTarget = AccessPoint { 4, kUpper, bed };
    g->mWorkState = 3;
    g->mHarvestFrame = 3;
    g->mPlantPicture = 9;
    g->mJobGoods = 127;
    g->mWaterLevel = 3.5f;
    g->mDrawTiles = 1;
    g->mDrawPlant = 0;
    g->mIdlePlaying = 1;
    g->mSowOrder = 0;
    g->mComplainTimer = 2.5f;
    SaveWriter out;
    g->Save(out);
    const std::vector<std::uint8_t> saved = out.Data();
    ASSERT_GE(saved.size(), PersRunGardener::kRecordSize);
    const std::size_t own = saved.size() - PersRunGardener::kRecordSize;
    // In order: work state (1 byte), harvest frame (4), picture (2), job (1), water level (4), the
    // tile, plant, idle and sowing flags (1 each), and the complaint timer (4), 20 in all. The
    // offsets in the cases below count from here.
    const std::vector<std::uint8_t> golden = { 3, 3, 0, 0, 0, 9, 0, 127, 0x00, 0x00, 0x60, 0x40, 1, 0, 1, 0, 0x00, 0x00,
        0x20, 0x40 };
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + std::ptrdiff_t(own), saved.end()), golden);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::size_t offset; // into the own part
        std::vector<std::uint8_t> bytes;
        Entity* target;
        bool loads;
    };
    // Each row overwrites a few bytes of the valid record. A picture must be 0 or lie from 6 to
    // 20, flags must be 0 or 1, and numbers must be finite and in range. The work has to suit the
    // target: sowing belongs to a bed and drawing water to a well.
    const Case cases[] = {
        { "sound", 0, {}, bed, true },
        { "complaining", 0, { 122 }, bed, true },
        { "work 5", 0, { 5 }, bed, false },
        { "sowing at the bed", 0, { 1 }, bed, true },
        { "sowing at the well", 0, { 1 }, well, false },
        { "drawing water at the well", 0, { 2 }, well, true },
        { "drawing water at the bed", 0, { 2 }, bed, false },
        { "picture 5", 5, { 5, 0 }, bed, false },
        { "picture 21", 5, { 21, 0 }, bed, false },
        { "picture 0", 5, { 0, 0 }, bed, true },
        { "job 89", 7, { 89 }, bed, false },
        { "job 84", 7, { 84 }, bed, true },
        { "job 125", 7, { 125 }, bed, false },
        { "water 7.5", 8, F32Bytes(7.5f), bed, false },
        { "water -1", 8, F32Bytes(-1), bed, false },
        { "water NaN", 8, F32Bytes(nan), bed, false },
        { "tiles 2", 12, { 2 }, bed, false },
        { "plant 2", 13, { 2 }, bed, false },
        { "idle 2", 14, { 2 }, bed, false },
        { "sowing walk 2", 15, { 2 }, bed, false },
        { "timer -1", 16, F32Bytes(-1), bed, false },
        { "timer infinite", 16, F32Bytes(std::numeric_limits<float>::infinity()), bed, false },
    };
    for (const Case& c : cases) {
        // The target is saved in the walker's part, ahead of his own bytes, so it is set on him
        // before saving rather than patched in.
        g->mTarget = AccessPoint { 4, kUpper, c.target };
        g->mWorkState = 0;
        g->mComplainTimer = 0;
        SaveWriter file;
        h.saves->SaveAll(file);
        std::vector<std::uint8_t> bytes = file.Data();
        // The gardener's record is the last but one, before the manager's... find it by content.
        SaveWriter mine;
        // Saved again with nothing changed, his record gives the exact bytes to look for in the
        // whole file. Only its last 20 are then replaced.
        g->Save(mine);
        const auto at = std::search(bytes.begin(), bytes.end(), mine.Data().begin(), mine.Data().end());
        ASSERT_NE(at, bytes.end()) << c.what;
        const auto ownAt = at + std::ptrdiff_t(mine.Data().size() - PersRunGardener::kRecordSize);
        std::vector<std::uint8_t> record(golden);
        std::copy(c.bytes.begin(), c.bytes.end(), record.begin() + std::ptrdiff_t(c.offset));
        std::copy(record.begin(), record.end(), ownAt);
        // A marker that differs from the record's 2.5. If it is still 9 after loading, the refused
        // record changed nothing, even when the bad byte comes before the timer.
        g->mComplainTimer = 9;
        SaveReader in(bytes);
        EXPECT_EQ(h.saves->LoadAll(in), c.loads) << c.what;
        EXPECT_FLOAT_EQ(g->mComplainTimer, c.loads ? 2.5f : 9.0f) << c.what << ": nothing of his own applied";
    }
}

// The whole cycle in the level, the bed deciding: an ordered carrot is sown, watered from the
// well, harvested and carried into the storehouse by his animations.
TEST_F(Gardener, AnOrderedCarrotGoesFromTheBedToTheStorehouse)
{
    bed->ChangeGui();
    Click(bed, PanelGarden, "GARDEN_TASK1");
    // Each stage must be reached before the next is waited for, so the order of the errand is
    // checked too. The wait for the harvest has the largest limit, as the carrot has to ripen
    // first, and one watering makes it "carrot01".
    ASSERT_TRUE(RunUntil([&] { return Animation() == "drip"; }, 20));
    ASSERT_TRUE(RunUntil([&] { return Animation() == "getwater"; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Animation() == "setwater1"; }, 30));
    ASSERT_TRUE(RunUntil([&] { return Animation() == "carrot01"; }, 90));
    ASSERT_TRUE(RunUntil([&] { return store->mCells.HasItem(84); }, 30));
    EXPECT_TRUE(h.Logged("Update ANI_GETPLANT"));
    EXPECT_TRUE(h.Logged("TE_STOREHOUSE"));
    EXPECT_FALSE(h.Logged("File not found"));
}

} // namespace
