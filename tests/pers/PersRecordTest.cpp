// The character base's level-save record: its registration, the 109 bytes in their order,
// nothing without a set, a round trip that keeps the mirror and the target entity, and
// damaged records that fail the reader so the level starts again.
#include "pers/PersWorld.h"

#include "Game/SaveFile.h"
#include "Util/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace perstest;

class PersRecordTest : public ::testing::Test {
protected:
    // A loaded figure with every field of the record set to something of its own.
    std::unique_ptr<Standing> Sample(Entity* target)
    {
        auto figure = std::make_unique<Standing>(PERS_GARDENER);
        figure->Load();
        figure->mPos = Ravelin::Vector2(150, 250);
        figure->PlayAnimation("run", 1);
        figure->mUpgradeLevel = 2;
        figure->mInPlay = 1;
        figure->mDreamFrame = 33;
        figure->mBusy = 1;
        figure->mAnimSpeed = 1.5f;
        figure->mWalkSpeed = 3.5f;
        figure->mArrival = 0;
        figure->mIdleTimer = 0.75f;
        figure->mObjBuyCount = 4;
        figure->mLevelCode = 5;
        figure->mClicked = 1;
        figure->mActive = 1;
        figure->mTarget = AccessPoint { 7, 12, target };
        return figure;
    }

    PersWorld w;
};

TEST_F(PersRecordTest, ACharacterRegistersOnceWhenMadeAndLeavesWhenEnded)
{
    const std::uint32_t before = w.h.saves->Count();
    {
        Standing figure;
        EXPECT_EQ(w.h.saves->Count(), before + 1);
        w.h.saves->Register(&figure); // a subclass that registers itself as well
        EXPECT_EQ(w.h.saves->Count(), before + 1);
    }
    EXPECT_EQ(w.h.saves->Count(), before);
}

TEST_F(PersRecordTest, TheRecordIs109BytesInItsOrder)
{
    entitytest::Probe* target = w.AddEntity(ENTITY_MILL, 7, 12);
    auto figure = Sample(target);
    SaveWriter out;
    figure->Save(out);
    ASSERT_EQ(out.Data().size(), Pers::kRecordSize);

    SaveWriter expected;
    expected.WriteU16(0);    // set index
    expected.WriteU8(1);     // direction
    expected.WriteU16(2);    // upgrade level
    expected.WriteU8(1);     // in play
    expected.WriteI32(33);   // dream
    expected.WriteU8(1);     // busy
    expected.WriteI32(1);    // the carrying bone
    expected.WriteU8(0);     // carried goods
    expected.WriteF32(1.5f); // animation speed
    expected.WriteF32(3.5f); // walk speed
    expected.WriteU8(0);     // arrival
    expected.WriteF32(0.75f);
    expected.WriteU16(4);    // reserved cells
    expected.WriteU8(5);     // level code
    expected.WriteU8(1);     // clicked
    expected.WriteU8(1);     // enabled
    expected.WriteU8(PERS_GARDENER);
    expected.WriteChars("run", 50);
    expected.WriteF32(150);
    expected.WriteF32(250);
    expected.WriteF32(0);    // play time
    expected.WriteI32(7);
    expected.WriteI32(12);
    expected.WriteI32(target->mId);
    EXPECT_EQ(out.Data(), expected.Data());

    // With no target entity the id is -1.
    figure->mTarget.entity = nullptr;
    SaveWriter none;
    figure->Save(none);
    EXPECT_EQ(none.Data()[105], 0xFF);
    EXPECT_EQ(none.Data()[108], 0xFF);
}

TEST_F(PersRecordTest, WithoutASetTheRecordIsEmptyAndReadsNothing)
{
    Pers plain;
    plain.mDreamFrame = 8;
    SaveWriter out;
    plain.Save(out);
    EXPECT_TRUE(out.Data().empty());
    SaveReader in(std::vector<std::uint8_t>(4, 0x7F));
    plain.Load(in);
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_FALSE(in.Failed());
}

TEST_F(PersRecordTest, ARoundTripKeepsTheMirrorThePoseAndTheTargetEntity)
{
    entitytest::Probe* target = w.AddEntity(ENTITY_MILL, 7, 12);
    auto figure = Sample(target);
    SaveWriter out;
    figure->Save(out);

    // The level builds the figure with its level code before the record is read.
    auto loaded = std::make_unique<Standing>(PERS_GARDENER);
    loaded->Load();
    loaded->mLevelCode = 5;
    loaded->mCost.maxLevel = 2; // a gardener's upgrades, as the price table gives them
    SaveReader in(out.Data());
    loaded->Load(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded->Playing(), "run");
    EXPECT_EQ(loaded->mDirection, 1);
    EXPECT_EQ(loaded->mCurrentAnimated->mMirrored, 1);
    EXPECT_EQ(loaded->mCurrentAnimated->mState->mMirrored, 1);
    EXPECT_FLOAT_EQ(loaded->mPos.x, 150);
    EXPECT_FLOAT_EQ(loaded->mPos.y, 250);
    // The pose is applied at once: the root stands on the feet, at the start of "run".
    EXPECT_FLOAT_EQ(loaded->mCurrentAnimated->mSkeleton->mRoot->mX, 150);
    EXPECT_EQ(loaded->mTarget.entity, target);
    EXPECT_EQ(loaded->mTarget.i, 7);
    EXPECT_EQ(loaded->mDreamFrame, 33);
    EXPECT_FLOAT_EQ(loaded->mWalkSpeed, 3.5f);
    EXPECT_EQ(loaded->mArrival, 0);
    EXPECT_EQ(loaded->GetType(), PERS_GARDENER);

    // An id no entity has leaves no target.
    std::vector<std::uint8_t> bytes = out.Data();
    bytes[105] = 0x7F;
    auto lost = std::make_unique<Standing>(PERS_GARDENER);
    lost->Load();
    lost->mLevelCode = 5;
    lost->mCost.maxLevel = 2;
    SaveReader other(bytes);
    lost->Load(other);
    EXPECT_FALSE(other.Failed());
    EXPECT_EQ(lost->mTarget.entity, nullptr);
}

TEST_F(PersRecordTest, DamagedRecordsFailTheReaderAndStopTheLevelsLoad)
{
    auto figure = Sample(nullptr);
    SaveWriter good;
    figure->Save(good);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto f32 = [](float v) {
        SaveWriter w;
        w.WriteF32(v);
        return w.Data();
    };
    struct Damage {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    const Damage cases[] = {
        { "set index past the sets", 0, { 1, 0 } },
        { "direction above 3", 2, { 4 } },
        { "animation speed not a number", 16, f32(nan) },
        { "walk speed infinite", 20, f32(inf) },
        { "idle time not a number", 25, f32(nan) },
        { "a name the set lacks", 35, { 'f', 'l', 'y', 0 } },
        { "position not a number", 85, f32(nan) },
        { "cut short", good.Data().size() - 2, {} },
    };
    for (const Damage& d : cases) {
        std::vector<std::uint8_t> bytes = good.Data();
        if (d.bytes.empty())
            bytes.resize(d.at);
        else
            std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + std::ptrdiff_t(d.at));
        auto victim = std::make_unique<Standing>(PERS_GARDENER);
        victim->Load();
        SaveReader in(bytes);
        victim->Load(in);
        EXPECT_TRUE(in.Failed()) << d.what;
    }

    // Through the level's registry: the load stops at the damaged record, without an assertion.
    SaveWriter all;
    w.h.saves->SaveAll(all);
    std::vector<std::uint8_t> bytes = all.Data();
    const auto at = std::search(bytes.begin(), bytes.end(), good.Data().begin(), good.Data().end());
    ASSERT_NE(at, bytes.end());
    at[2] = 9; // the figure's direction
    SaveReader in(bytes);
    EXPECT_FALSE(w.h.saves->LoadAll(in));
    EXPECT_TRUE(w.h.Logged("Pers record damaged: set 0 of 1, direction 9"));
}

} // namespace
