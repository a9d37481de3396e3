/*
 * Checks how figures described in Lua become trees of bones, and how those bones are placed,
 * drawn, copied and animated. The fixture writes the Lua files and an image into the harness's
 * scratch folder, and each figure is then requested from one SkeletonManager, which keeps it until
 * it is deleted. A skeleton holds its bones in loading order and again in drawing order, while
 * parent and child links carry the placement. Bone sprites are counted in the harness's sprite
 * list, so the tests can see them come and go. Animations are loaded against a skeleton, because
 * their tables are looked up by bone name.
 */
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include "Render/AnimatedSprite.h"

#include "RenderHarness.h"
#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Ravelin;

namespace {

// The figures carry deliberate oddities: a root with Pos and Z that are ignored, a nameless child
// whose whole branch is dropped, two siblings with the same name, and a figure whose root has no
// name. The loose globals at the end serve ReadFileNumber.
const char* kFigure = R"(
figure = { Name = "body", Pos = {1, 2}, Z = 9,
  { Name = "head", Pos = {0, -40}, Rot = {0, -10}, Z = 1, Sprite = {"limb.tga"} },
  { Name = "arm", Pos = {10, 0}, Z = 2, Sprite = {"parts.lua", "armsprite"},
    { Name = "hand", Pos = {5, 0}, Z = 2 } },
  { Pos = {3, 3}, { Name = "lost", Z = 5 } },
}
twins = { Name = "root", { Name = "a", Z = 1, Pos = {1, 0} }, { Name = "a", Z = 1, Pos = {2, 0} },
  { Name = "b", Z = 1 } }
noname = { { Name = "x" } }
OffsetUp = 12
OffsetText = "7.5"
Word = "x"
)";

// Two columns cut the 20 pixel wide image into frames 10 pixels wide.
const char* kParts = R"(
armsprite = { Image = "limb.tga", Animation = { FramesCols = 2 } }
)";

// The text in TimeList is skipped, so two times remain and body's third entry has no key frame to
// go to. There is no table for arm or hand, which has to be logged for each of them.
const char* kAnim = R"(
TimeList = { 0.1, "x", 0.2 }
body = { {1, 2, 3, 0.5, 1, 1, 4, 1, 0}, {}, {9, 9, 9, 9, 9, 9, 9, 9, 9} }
head = { {0, -40, 0, 0, 2, 2, 1, 0, 7} }
)";

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("limb.tga", 20, 20);
        h.Write("figure.lua", kFigure);
        h.Write("parts.lua", kParts);
        h.Write("walk.anim", kAnim);
        skeletons = std::make_unique<SkeletonManager>();
    }
    // Destroying skeletons gives their sprites back to the harness's list, so the manager has to
    // go while the harness is still alive.
    void TearDown() override { skeletons.reset(); }

    // Reduces a bone list to its names, so that one comparison checks both its content and its
    // order.
    static std::vector<std::string> Names(const SafeVector<Bone*>& list)
    {
        std::vector<std::string> names;
        for (const Bone* b : list)
            names.push_back(b->mName);
        return names;
    }

    animtest::Harness h;
    std::unique_ptr<SkeletonManager> skeletons;
};

TEST_F(SkeletonTest, BonesLoadDepthFirstAndDrawByDepth)
{
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "figure");
    // The bone "lost" is missing because its parent has no name: the branch is dropped, not
    // attached to the root.
    EXPECT_EQ(Names(s->mBoneList), (std::vector<std::string> { "body", "head", "arm", "hand" }));
    // Equal Z keeps bone-list order; the root takes nothing but its name.
    EXPECT_EQ(Names(s->mDrawList), (std::vector<std::string> { "arm", "hand", "head", "body" }));
    Bone* body = s->GetBone(0);
    EXPECT_EQ(body->mZ, 0.0f);
    EXPECT_EQ(body->mOffsetX, 0.0f);
    Bone* head = s->GetBone(1);
    EXPECT_EQ(head->mParent, body);
    EXPECT_EQ(head->mOffsetY, -40.0f);
    EXPECT_EQ(head->mPivotY, -10.0f);
    EXPECT_EQ(head->mY, -40.0f); // computed from the root at (0, 0)
    ASSERT_NE(head->mSprite, nullptr);
    // A Sprite entry with one name is a plain image without frames; one with two names, as the arm
    // has, gives a Lua file and a table in it.
    EXPECT_TRUE(head->mSprite->mFrames.empty());
    Bone* arm = s->GetBone(2);
    ASSERT_NE(arm->mSprite, nullptr);
    EXPECT_EQ(arm->mSprite->GetFrameCount(), 2u);
    EXPECT_EQ(s->GetBone(3)->mParent, arm);
    // Offsets add up along the chain: the arm stands at 10 and the hand adds its own 5.
    EXPECT_EQ(s->GetBone(3)->mX, 15.0f);
    EXPECT_EQ(body->mChildren.size(), 2u);
    EXPECT_EQ(body->mScaleX, 1.0f);
    EXPECT_EQ(body->mVisible, 1);
    EXPECT_EQ(s->mFileName, "figure.lua");
}

TEST_F(SkeletonTest, SameNamedChildrenAreListedButOnlyTheFirstFollows)
{
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "twins");
    ASSERT_EQ(s->GetBoneCount(), 4u);
    // Children are keyed by name, so the second "a" finds its key taken. It still stands in the
    // bone list and the draw list, which is why there are four bones but two children.
    EXPECT_EQ(s->mRoot->mChildren.size(), 2u);
    EXPECT_EQ(s->mRoot->mChildren["a"], s->GetBone(1));
    EXPECT_EQ(Names(s->mDrawList), (std::vector<std::string> { "a", "a", "b", "root" }));
    EXPECT_EQ(s->GetDrawBone(0), s->GetBone(1));
    EXPECT_EQ(s->GetDrawBone(1), s->GetBone(2));
    s->mRoot->mX = 50;
    // The root has no parent and keeps the position set by hand; passing true carries the update
    // on to its children, so the first "a" lands at 50 + 1.
    s->mRoot->Update(true);
    EXPECT_EQ(s->GetBone(1)->mX, 51.0f);
    EXPECT_EQ(s->GetBone(2)->mX, 0.0f); // not a child by name: never placed
}

TEST_F(SkeletonTest, UpdateUsesTheBonesOwnAngle)
{
    struct Case {
        float offX, offY;
        std::uint8_t mirrorH, mirrorV;
        float scaleX, scaleY;
        float x, y;
    };
    // Mirroring and scaling act on the offset before it is turned. A quarter turn maps (x, y) to
    // (-y, x), so (0, -40) becomes (40, 0) and x = 140. With mirrorH, (10, 0) first becomes (-10,
    // 0) and then (0, -10), so y = 90. With scaleX 2 it becomes (20, 0) and then (0, 20), so y =
    // 120; scaling after the turn would have left it at 110.
    const Case cases[] = {
        { 0, -40, 0, 0, 1, 1, 140, 100 },
        { 10, 0, 1, 0, 1, 1, 100, 90 },
        { 10, 0, 0, 0, 1, 1, 100, 110 },
        { 0, -40, 0, 1, 1, 1, 60, 100 },
        { 10, 0, 0, 0, 2, 1, 100, 120 },
    };
    for (const Case& c : cases) {
        Bone parent("p");
        parent.mX = 100;
        parent.mY = 100;
        parent.mAngle = 1.0f; // never inherited
        Bone child("c");
        child.mParent = &parent;
        child.mOffsetX = c.offX;
        child.mOffsetY = c.offY;
        child.mMirrorH = c.mirrorH;
        child.mMirrorV = c.mirrorV;
        child.mScaleX = c.scaleX;
        child.mScaleY = c.scaleY;
        child.mAngle = float(M_PI / 2);
        child.Update(false);
        // A tolerance is needed because the cosine of a float quarter turn is not exactly zero.
        EXPECT_NEAR(child.mX, c.x, 1e-4) << c.offX << "," << c.offY;
        EXPECT_NEAR(child.mY, c.y, 1e-4) << c.offX << "," << c.offY;
    }
}

TEST_F(SkeletonTest, DrawPlacesTheSpriteByItsPivot)
{
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "figure");
    Bone* head = s->GetBone(1); // pivot (0, -10), 20 x 20 sprite
    head->mX = 200;
    head->mY = 200;
    // The scale stretches the pivot as well as the image: -10 becomes -20, so the centre is at 180
    // and the sprite spans 160 to 200.
    head->mScaleY = 2;
    h.Begin();
    head->Draw();
    h.End();
    auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Centre 20 above the joint, 40 tall.
    EXPECT_FLOAT_EQ(quads[0][3].y, 160);
    EXPECT_FLOAT_EQ(quads[0][0].y, 200);
    // Mirroring flips the pivot to the other side of the joint: the centre moves to 220 and the
    // span becomes 200 to 240, so the edge that was at 160 is now at 200.
    head->mMirrorV = 1;
    h.Begin();
    head->Draw();
    h.End();
    quads = h.Quads();
    EXPECT_FLOAT_EQ(quads[0][3].y, 200);
    EXPECT_EQ(head->mSprite->mMirrorV, 1);
    EXPECT_FLOAT_EQ(quads[0][0].v, 0); // flipped texture
}

TEST_F(SkeletonTest, BonesWithFramesDrawTheTruncatedFrame)
{
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "figure");
    Bone* arm = s->GetBone(2); // two 10 x 20 frames of a 20 x 20 image
    struct Case {
        float frame;
        float u;
    };
    // The fraction is cut off, so 1.7 shows frame 1, which starts at u = 0.5. Values outside the
    // range are held to the nearest frame: -3 shows the first and 9 the last.
    const Case cases[] = { { 1.7f, 0.5f }, { 0, 0 }, { -3, 0 }, { 9, 0.5f } };
    for (const Case& c : cases) {
        arm->mFrame = c.frame;
        h.Begin();
        arm->Draw();
        h.End();
        auto quads = h.Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0][0].u, c.u) << c.frame;
        EXPECT_FLOAT_EQ(quads[0][1].x - quads[0][0].x, 10) << c.frame;
    }
}

TEST_F(SkeletonTest, ReportsAndDeletion)
{
    // A table that does not exist and a table without a usable root are reported with different
    // messages.
    EXPECT_ASSERT_MESSAGE(skeletons->CreateSkeleton("figure.lua", "absent"),
        "figure.lua not found: absent (Skeleton::Skeleton)");
    EXPECT_ASSERT_MESSAGE(skeletons->CreateSkeleton("figure.lua", "noname"), "error create: noname (Skeleton::Skeleton)");
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "figure");
    // The figure has bones 0 to 3, so 4 is the first index out of range.
    EXPECT_ASSERT_MESSAGE(s->GetBone(4), "Index out of bounds (Skeleton::GetBone)");
    EXPECT_ASSERT_MESSAGE(s->GetDrawBone(4), "Index out of bounds (Skeleton::GetDrawBone)");

    Skeleton* other = skeletons->CreateSkeleton("figure.lua", "twins");
    // Counted after both figures exist, so that the later difference comes from the deletion
    // alone.
    const size_t sprites = h.sprites->GetList().size();
    skeletons->DeleteSkeleton(nullptr);
    int unrelated = 0;
    // The pointer does not lead to a skeleton, so the manager has to look it up by address in its
    // own list before touching it.
    skeletons->DeleteSkeleton(reinterpret_cast<Skeleton*>(&unrelated));
    // Two also shows that the failed creations above left nothing behind in the manager.
    EXPECT_EQ(skeletons->GetCount(), 2u);
    skeletons->DeleteSkeleton(s);
    EXPECT_EQ(skeletons->GetCount(), 1u);
    EXPECT_EQ(h.sprites->GetList().size(), sprites - 2); // its two bone sprites went back
    EXPECT_TRUE(h.Logged("Skeleton::~Skeleton()"));
    // The pointer is dangling by now; comparing its address is all that can be done with it.
    skeletons->DeleteSkeleton(s); // already gone: nothing
    EXPECT_EQ(skeletons->GetCount(), 1u);
    (void)other;
}

TEST_F(SkeletonTest, FiguresOfOneFileCopyItsFirstReading)
{
    Skeleton* first = skeletons->CreateSkeleton("figure.lua", "figure");
    const size_t sprites = h.sprites->GetList().size();
    // Files are read once: a later figure of the same file and table copies that reading.
    h.Write("figure.lua", "figure = { Name = \"other\" }\n");
    // The file on disk now names its root "other", so equal names show that the second figure came
    // from the first reading.
    Skeleton* second = skeletons->CreateSkeleton("figure.lua", "figure");
    ASSERT_EQ(Names(second->mBoneList), Names(first->mBoneList));
    EXPECT_EQ(Names(second->mDrawList), Names(first->mDrawList));
    for (std::uint16_t n = 0; n < first->GetBoneCount(); ++n) {
        const Bone* a = first->GetBone(n);
        const Bone* b = second->GetBone(n);
        EXPECT_NE(a, b);
        EXPECT_EQ(b->mOffsetX, a->mOffsetX);
        EXPECT_EQ(b->mOffsetY, a->mOffsetY);
        EXPECT_EQ(b->mPivotY, a->mPivotY);
        EXPECT_EQ(b->mZ, a->mZ);
        EXPECT_EQ(b->mX, a->mX);
        // A copy has a sprite exactly where the first figure has one, but never the same object,
        // since each skeleton gives back its own sprites when deleted.
        EXPECT_EQ(b->mSprite == nullptr, a->mSprite == nullptr);
        EXPECT_TRUE(a->mSprite == nullptr || a->mSprite != b->mSprite);
    }
    // Parent links must lead to the copy's own bones; a link into the first figure would break
    // once that figure is deleted.
    EXPECT_EQ(second->GetBone(3)->mParent, second->GetBone(2));
    EXPECT_EQ(h.sprites->GetList().size(), sprites + 2); // its own head and arm sprites
    // A table the file lacks is not kept: every try reports it.
    EXPECT_ASSERT_MESSAGE(skeletons->CreateSkeleton("figure.lua", "absent"),
        "figure.lua not found: absent (Skeleton::Skeleton)");
    EXPECT_ASSERT_MESSAGE(skeletons->CreateSkeleton("figure.lua", "absent"),
        "figure.lua not found: absent (Skeleton::Skeleton)");

    // The file's own numbers, as reading each global would give them.
    struct Case {
        const char* global;
        bool found;
        float value;
    };
    // The rewritten file no longer has these globals, so the values come from the kept reading.
    // Text that reads as a number is converted, as "7.5" is; other text, tables and absent names
    // are not found.
    for (const Case& c : { Case { "OffsetUp", true, 12 }, Case { "OffsetText", true, 7.5f }, Case { "Word", false, 0 },
             Case { "figure", false, 0 }, Case { "Absent", false, 0 } }) {
        SCOPED_TRACE(c.global);
        Real value = -1;
        EXPECT_EQ(second->ReadFileNumber(c.global, value), c.found);
        // When nothing is found, the caller's value stays untouched, here -1.
        EXPECT_EQ(value, c.found ? c.value : -1.0f);
    }
}

TEST_F(SkeletonTest, BonesOfOneSpriteFileEachTakeTheirOwnTable)
{
    // Three bones from one sprite file, one from another in between: each sprite is its own
    // table's. A sprite file that fails is reported for every bone, as each bone reads it.
    h.Write("limbs.lua", "thin = { Image = \"limb.tga\", Animation = { FramesCols = 2 } }\n"
                         "wide = { Image = \"limb.tga\", Animation = { FramesCols = 4 } }\n");
    // The table is set before the error is raised, so it exists even though running the file
    // fails.
    h.Write("broken.lua", "thin = { Image = \"limb.tga\", Animation = { FramesCols = 5 } }\nerror(\"spoilt\")\n");
    h.Write("crowd.lua", R"(
crowd = { Name = "root",
  { Name = "a", Sprite = {"limbs.lua", "thin"} }, { Name = "b", Sprite = {"limbs.lua", "wide"} },
  { Name = "c", Sprite = {"parts.lua", "armsprite"} }, { Name = "d", Sprite = {"limbs.lua", "wide"} },
  { Name = "e", Sprite = {"limbs.lua", "absent"} } }
spoilt = { Name = "root", { Name = "a", Sprite = {"broken.lua", "thin"} }, { Name = "b", Sprite = {"broken.lua", "thin"} } }
)");
    Skeleton* crowd = skeletons->CreateSkeleton("crowd.lua", "crowd");
    ASSERT_EQ(crowd->GetBoneCount(), 6u);
    // The expected columns of bones a to e. The table "absent" does not exist, and its bone still
    // gets a sprite, with a single column.
    const std::uint16_t columns[] = { 2, 4, 2, 4, 1 };
    // Bone 0 is the root, which has no sprite, hence the shift by one.
    for (std::uint16_t n = 0; n < 5; ++n) {
        auto* sprite = dynamic_cast<AnimatedSprite*>(crowd->GetBone(std::uint16_t(n + 1))->mSprite);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->mFramesCols, columns[n]) << crowd->GetBone(std::uint16_t(n + 1))->mName;
    }
    EXPECT_FALSE(h.Logged("Lua error"));

    Skeleton* spoilt = skeletons->CreateSkeleton("crowd.lua", "spoilt");
    ASSERT_EQ(spoilt->GetBoneCount(), 3u);
    // What the file defined before its error is still used: five columns.
    EXPECT_EQ(dynamic_cast<AnimatedSprite*>(spoilt->GetBone(2)->mSprite)->mFramesCols, 5);
    // Two bones use the failing file and the error appears twice, so a failure must not be
    // remembered and passed over in silence.
    EXPECT_EQ(std::count_if(h.logLines.lines.begin(), h.logLines.lines.end(),
                  [](const std::string& line) { return line.find("broken.lua:2: spoilt") != std::string::npos; }),
        2);
}

TEST_F(SkeletonTest, AnimationKeysPerBone)
{
    Skeleton* s = skeletons->CreateSkeleton("figure.lua", "figure");
    Animation anim;
    anim.Load("walk.anim", s);
    ASSERT_EQ(anim.mKeyFrames.size(), 2u);
    EXPECT_FLOAT_EQ(anim.mKeyFrames[0]->mTime, 0.1f);
    EXPECT_FLOAT_EQ(anim.mKeyFrames[1]->mTime, 0.2f);
    // body has three entries (the third ignored), head one; arm and hand none.
    ASSERT_EQ(anim.mKeyFrames[0]->mFrames.size(), 2u);
    // Frames are stored in bone-list order, and bones without an entry for this key frame take no
    // place. The index in mFrames is therefore not a bone index: the first key frame holds body
    // and head, the second body alone.
    ASSERT_EQ(anim.mKeyFrames[1]->mFrames.size(), 1u);
    const Animation::BoneFrame& b0 = anim.mKeyFrames[0]->mFrames[0];
    EXPECT_EQ(b0.mOffsetX, 1.0f);
    EXPECT_EQ(b0.mOffsetY, 2.0f);
    EXPECT_EQ(b0.mFrame, 3.0f);
    EXPECT_EQ(b0.mAngle, 0.5f);
    EXPECT_EQ(b0.mZ, 4.0f);
    EXPECT_EQ(b0.mMirrorH, 1);
    EXPECT_EQ(b0.mMirrorV, 0);
    // An empty entry still makes a frame with zeros throughout, even for the scale, which is 1 on
    // a newly loaded bone.
    const Animation::BoneFrame& empty = anim.mKeyFrames[1]->mFrames[0];
    EXPECT_EQ(empty.mScaleX, 0.0f);
    EXPECT_EQ(empty.mOffsetX, 0.0f);
    // The file gives 7 here; a mirror flag is stored as 1, not as the number read.
    EXPECT_EQ(anim.mKeyFrames[0]->mFrames[1].mMirrorV, 1);
    EXPECT_TRUE(h.Logged("Error load Frame: arm"));
    EXPECT_TRUE(h.Logged("Error load Frame: hand"));

    Animation missing;
    // A file that cannot be loaded is logged, and the animation stays empty.
    missing.Load("nothere.anim", s);
    EXPECT_TRUE(missing.mKeyFrames.empty());
    EXPECT_TRUE(h.Logged("File not load: nothere.anim"));
}

} // namespace
