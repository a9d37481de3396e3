/*
 * Checks skeletal animation playback against small Lua and animation files that the fixture writes
 * for itself. A set file names a skeleton and lists animations. Each animated object takes a
 * skeleton instance from the shared manager under a set id, poses its bones around an owner
 * position on every update, and hands the skeleton back when it is destroyed. The tests follow
 * that path through interpolation, mirroring, pooling, error reports, saved records and the
 * per-frame correction table. The animated objects are never passed a manager, so both managers
 * must exist before the first one is built.
 */
#include "Pers/PersAnimatedManager.h"
#include "Pers/PersAnimationManager.h"
#include "Pers/PersCorrectionTable.h"
#include "Game/SaveFile.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// Two bones; "walk" has keys of durations 0, 1 and 2.
class PersAnimationTest : public ::testing::Test {
protected:
    // The files are written before any test body can load them, and the skeleton manager is
    // created ahead of the animation manager that draws on it.
    void SetUp() override
    {
        h.Write("bones.lua", "two = { Name = \"root\", { Name = \"hand\", Pos = { 0, 10 } } }\n"
                             "other = { Name = \"solo\" }\n");
        h.Write("walk.anim", "TimeList = { 0, 1, 2 }\n"
                             "root = { { 0, 0, 0, 0, 1, 1, 5, 0, 0 }, { 10, 4, 1, 1, 2, 2, 3, 0, 0 },"
                             " { 20, 0, 2, 0, 1, 1, 1, 0, 0 } }\n"
                             "hand = { { 0, 10, 0, 0, 1, 1, 1, 1, 0 }, { 0, 20, 1, 0, 1, 1, 6, 0, 0 },"
                             " { 0, 10, 1, 0, 1, 1, 6, 0, 0 } }\n");
        // Most entries are deliberately unusable: a repeated "walk", a number as a name, a bare
        // string, an object without a name. Neither other.anim nor x.anim is written, so only the
        // first "walk" can supply frames.
        h.Write("set.lua", "SkeletonFile = \"bones.lua\"\nSkeletonTable = \"two\"\n"
                           "List = { { \"walk\", \"walk.anim\" }, { \"walk\", \"other.anim\" }, { 5, \"x.anim\" }, \"skip\" }\n"
                           "ObjList = { { name = \"walk\", data = { { id = 3.7, angle = 1, pX = 2 }, { angle = 9 } } },"
                           " { data = {} }, 7, { name = \"walk\", data = { { id = 1 } } } }\n");
        h.Write("other.lua", "SkeletonFile = \"bones.lua\"\nSkeletonTable = \"other\"\nList = {}\n");
        h.Write("nolist.lua", "SkeletonFile = \"bones.lua\"\nSkeletonTable = \"two\"\n");
        skeletons = std::make_unique<Ravelin::SkeletonManager>();
        manager = std::make_unique<PersAnimationManager>();
    }
    // Animated objects local to a test body are already destroyed here, so their skeletons went
    // back while the manager still existed. The managers then go in the reverse order of their
    // creation.
    void TearDown() override
    {
        manager.reset();
        skeletons.reset();
    }

    testsupport::DrawHarness h { "persanim" };
    std::unique_ptr<Ravelin::SkeletonManager> skeletons;
    std::unique_ptr<PersAnimationManager> manager;
    // Passed by pointer, so root motion applied by an animation shows up here.
    Ravelin::Vector2 owner { 100, 200 };
};

TEST_F(PersAnimationTest, InterpolatesBetweenKeysAndHoldsTheLast)
{
    PersAnimatedManager anim(1, &owner, "set.lua");
    ASSERT_TRUE(anim.SetAnimation("walk"));
    EXPECT_FALSE(anim.SetAnimation("walk")); // already playing: time kept
    Ravelin::Bone* root = anim.mSkeleton->GetBone(0);
    Ravelin::Bone* hand = anim.mSkeleton->GetBone(1);
    // Time 0 equals the end of key 0 (duration 0): key 1 is next, reached at 1 s.
    EXPECT_FALSE(anim.Update(0.5f, 0));
    // Halfway from key 0 (x 0) to key 1 (x 10) the root offset is 5, and an unmirrored pose
    // subtracts it: 100 - 5 = 95.
    EXPECT_FLOAT_EQ(root->mX, 100 - 5);
    EXPECT_FLOAT_EQ(root->mY, 200 - 2);
    EXPECT_FLOAT_EQ(root->mScaleX, 1.5f);
    EXPECT_FLOAT_EQ(hand->mOffsetY, 15);
    // Mirror flags and picture frames are not blended: they hold the value of the base key, here
    // key 0, until the next key is reached.
    EXPECT_EQ(hand->mMirrorH, 1);
    EXPECT_FLOAT_EQ(root->mFrame, 0);
    // Past 1 s key 1 is the base, a quarter of the way to key 2.
    EXPECT_FALSE(anim.Update(1.0f, 0));
    // Time is now 1.5 s, which is 0.5 s into a key lasting 2 s: 10 + 0.25 * (20 - 10) = 12.5.
    EXPECT_FLOAT_EQ(root->mX, 100 - 12.5f);
    EXPECT_EQ(anim.mState->mFrameIndex, 1);
    // The end of the last key reached: root motion along x, time back to 0.
    EXPECT_TRUE(anim.Update(1.5f, 0));
    // The total is now 3 s = 0 + 1 + 2, so the last key's x of 20 moves the owner itself, from 100
    // to 80. Before this only the bones moved.
    EXPECT_FLOAT_EQ(owner.x, 100 - 20);
    EXPECT_FLOAT_EQ(owner.y, 200);
    EXPECT_FLOAT_EQ(anim.mState->mTime, 0);
}

TEST_F(PersAnimationTest, AMirroredPoseNegatesAnglesAndMovesRight)
{
    PersAnimatedManager anim(1, &owner, "set.lua");
    anim.mMirrored = 1;
    anim.SetAnimation("walk");
    anim.Update(1.0f, 0);
    Ravelin::Bone* root = anim.mSkeleton->GetBone(0);
    // Exactly on key 1, whose x of 10 is now added to the owner's 100 instead of subtracted.
    EXPECT_FLOAT_EQ(root->mX, 110);
    EXPECT_FLOAT_EQ(root->mAngle, -1);
    EXPECT_EQ(root->mMirrorH, 1);
    EXPECT_EQ(anim.mSkeleton->GetBone(1)->mMirrorH, 1); // key 1 is not mirrored, inverted
}

TEST_F(PersAnimationTest, SetsLoadOncePoolSkeletonsAndKeepTheFirstAnimationOfAName)
{
    Ravelin::Skeleton* first = nullptr;
    Ravelin::Skeleton* second = nullptr;
    {
        PersAnimatedManager a(1, &owner, "set.lua");
        first = a.mSkeleton;
        PersAnimatedManager b(1, &owner, "other.lua"); // the id's file was read already
        second = b.mSkeleton;
        EXPECT_NE(second, first);
        // "other.lua" names a skeleton with one bone. Getting two proves that the set already
        // loaded under id 1 was used and the second file name ignored.
        EXPECT_EQ(b.mSkeleton->GetBoneCount(), 2u);
        EXPECT_EQ(manager->mSets.at(1)->mAnimations.size(), 1u);
    }
    EXPECT_EQ(manager->mPool.at(1).size(), 2u);
    PersAnimatedManager again(1, &owner, "set.lua");
    // Locals are destroyed in reverse order, so b returned its skeleton before a did. The pool
    // hands out the one returned earliest, and the skeleton count stays at 2 because nothing new
    // is built.
    EXPECT_EQ(again.mSkeleton, second); // the first given back
    EXPECT_EQ(skeletons->GetCount(), 2u);
    EXPECT_TRUE(h.Logged("SKEL id 1,set.lua"));
}

TEST_F(PersAnimationTest, MissingListsAndAnimationsAreReported)
{
    EXPECT_ASSERT_MESSAGE(manager->AcquireInstance(2, "nolist.lua"),
        "nolist.lua not found: List (PersAnimatedManager::PersAnimatedManager)");
    PersAnimatedManager anim(1, &owner, "set.lua");
    EXPECT_ASSERT_MESSAGE(anim.SetAnimation("run"), "Don't find animation run (PersAnimationManager::Get())");
}

TEST_F(PersAnimationTest, TheRecordRestartsTheNamedAnimation)
{
    PersAnimatedManager anim(1, &owner, "set.lua");
    anim.SetAnimation("walk");
    anim.Update(0.25f, 0);
    SaveWriter out;
    anim.Save(out);
    ASSERT_EQ(out.Data().size(), PersAnimatedManager::kRecordSize);
    Ravelin::Vector2 other { 0, 0 };
    PersAnimatedManager loaded(1, &other, "set.lua");
    SaveReader in(out.Data());
    loaded.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(loaded.GetAnimationName(), "walk");
    // The owner was still at 100 when saved, since root motion waits for the end of the animation.
    // Loading writes that position through the new object's owner pointer.
    EXPECT_FLOAT_EQ(other.x, 100);
    EXPECT_FLOAT_EQ(loaded.mState->mTime, 0);

    // An empty name is no animation; an unknown one fails the record.
    SaveWriter empty;
    empty.WriteChars("", 50);
    empty.WriteF32(1);
    empty.WriteF32(2);
    empty.WriteF32(0);
    SaveReader none(empty.Data());
    loaded.Load(none);
    EXPECT_FALSE(none.Failed());
    EXPECT_EQ(loaded.GetAnimationName(), "");
    std::vector<std::uint8_t> bad = out.Data();
    // Turns "walk" into "xalk" while keeping the length, so the failure comes from the name lookup
    // and not from a short record.
    bad[0] = 'x';
    SaveReader unknown(bad);
    loaded.Load(unknown);
    EXPECT_TRUE(unknown.Failed());
}

TEST_F(PersAnimationTest, CorrectionEntriesNeedANameAndANumericId)
{
    PersCorrectionTable table;
    table.Load("set.lua", "ObjList");
    // The id 3.7 in the file is cut to 3. The entry beside it has an angle but no id and is
    // dropped.
    const PersCorrection* c = table.Find("walk", 3);
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->angle, 1);
    EXPECT_FLOAT_EQ(c->pX, 2);
    // A field left out of the entry reads as 0.
    EXPECT_FLOAT_EQ(c->sX, 0);
    EXPECT_EQ(table.mTable.at("walk").size(), 1u); // the second "walk" is not read
    EXPECT_EQ(table.Find("walk", 1), nullptr);
    EXPECT_EQ(table.Find("run", 3), nullptr);
    PersCorrectionTable empty;
    empty.Load("", "ObjList");
    EXPECT_TRUE(empty.mTable.empty());
}

} // namespace

TEST_F(PersAnimationTest, SetsSharingAFileAndSkeletonGetTheSameFramesAndMissingBonesReportEachTime)
{
    h.Write("set2.lua", "SkeletonFile = \"bones.lua\"\nSkeletonTable = \"two\"\nList = { { \"walk\", \"walk.anim\" } }\n");
    h.Write("solo.lua", "SkeletonFile = \"bones.lua\"\nSkeletonTable = \"other\"\n"
                        "List = { { \"walk\", \"walk.anim\" } }\n");
    PersAnimatedManager a(1, &owner, "set.lua");
    PersAnimatedManager b(2, &owner, "set2.lua");
    const PersAnimation* first = manager->Find(1, "walk");
    const PersAnimation* second = manager->Find(2, "walk");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each set owns its own animation object, even when file and skeleton are the same; only the
    // contents must match.
    EXPECT_NE(first, second);
    ASSERT_EQ(second->mKeyFrames.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(second->mKeyFrames[k]->mTime, first->mKeyFrames[k]->mTime);
        ASSERT_EQ(second->mKeyFrames[k]->mFrames.size(), 2u);
        for (std::size_t j = 0; j < 2; ++j) {
            const auto& x = first->mKeyFrames[k]->mFrames[j];
            const auto& y = second->mKeyFrames[k]->mFrames[j];
            EXPECT_EQ(std::tie(x.mOffsetX, x.mOffsetY, x.mFrame, x.mAngle, x.mScaleX, x.mScaleY, x.mZ, x.mMirrorH, x.mMirrorV),
                      std::tie(y.mOffsetX, y.mOffsetY, y.mFrame, y.mAngle, y.mScaleX, y.mScaleY, y.mZ, y.mMirrorH, y.mMirrorV));
        }
    }
    // Another skeleton reads the file itself, and its missing bone is logged for every set.
    PersAnimatedManager c(3, &owner, "solo.lua");
    PersAnimatedManager d(4, &owner, "solo.lua");
    // One report for each set, not for each key: the file has three keys, yet two sets give two
    // lines.
    EXPECT_EQ(std::count(h.logLines.lines.begin(), h.logLines.lines.end(), "Error load Frame: solo"), 2);
    ASSERT_NE(manager->Find(3, "walk"), nullptr);
    // The animation is still registered and keeps its keys, but they hold no frames because
    // walk.anim has no track for the bone "solo".
    EXPECT_TRUE(manager->Find(3, "walk")->mKeyFrames[0]->mFrames.empty());
}
