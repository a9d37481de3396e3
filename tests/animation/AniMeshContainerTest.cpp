/*
 * Loads small mesh groups through AniMeshContainer and checks what is kept, drawn and animated.
 * The fixture writes the images and group files before each test. Drawing happens between the
 * harness's Begin() and End(), after which the recorded quads and batches are inspected. Since a
 * mesh of C x R grid points draws (C - 1) * (R - 1) quads, the quad count tells which meshes were
 * drawn and how often.
 */
#include "Util/AniMeshContainer.h"

#include "Render/AnimatedMesh.h"
#include "Render/Texture.h"

#include "RenderHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Ravelin;

namespace {

// Two meshes with a stray number between their names, which must be skipped, and three images of
// which the second has no file. "back" has 3 x 2 points (2 quads) and a texture of its own,
// "front" has 2 x 2 points (1 quad) and none. A frame is its time followed by an x, y pair for
// each point, so "back" lasts 1 s and "front" 2 s.
const char* kGroup = R"(
MeshList = { "back", 7, "front" }
ImageList = { "pic0.tga", "missing.tga", "pic1.tga" }
back = { Image = "own.tga", NumsCell = {3, 2}, MeshSize = {60, 20}, SrcRect = {0, 0, 32, 32},
  Animation = { FramesList = {
    {0, 0,0, 10,0, 20,0, 0,10, 10,10, 20,10},
    {1, 5,0, 15,0, 25,0, 5,10, 15,10, 25,10} } } }
front = { NumsCell = {2, 2}, MeshSize = {10, 10},
  Animation = { FramesList = { {0, 0,0, 5,0, 0,5, 5,5}, {2, 0,0, 5,0, 0,5, 5,5} } } }
)";

class AniMeshContainerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("own.tga", 64, 64);
        h.WriteImage("pic0.tga", 32, 32);
        h.WriteImage("pic1.tga", 16, 16);
        h.Write("group.mesh", kGroup);
        h.Write("plain.mesh", "MeshList = { \"a\", \"b\" }\na = { NumsCell = {2, 2}, MeshSize = {10, 10} }\n"
                              "b = { NumsCell = {3, 3}, MeshSize = {30, 30} }\n");
        // HolderFunctions expects the container filled by LoadHintArrow to hold this group's two
        // meshes and three images.
        h.Write("hintarrow.mesh", kGroup);
    }
    animtest::Harness h;
};

TEST_F(AniMeshContainerTest, LoadsMeshesAndImagesInListOrder)
{
    AniMeshContainer group;
    group.Load(true, "group.mesh");
    ASSERT_EQ(group.GetMeshCount(), 2u);
    EXPECT_EQ(group.GetMesh(0)->mName, "back");
    EXPECT_EQ(group.GetMesh(1)->mName, "front");
    EXPECT_EQ(group.GetMesh(2), nullptr);
    ASSERT_NE(group.GetMesh(0)->mMesh, nullptr);
    EXPECT_EQ(group.GetMesh(0)->mMesh->GetColumns(), 3);
    ASSERT_EQ(group.GetImageCount(), 3u);
    EXPECT_NE(group.mImages[0], nullptr);
    EXPECT_EQ(group.mImages[1], nullptr); // failed load keeps its slot
    EXPECT_EQ(group.mLoop, 0);
    group.Clear();
    EXPECT_FALSE(h.Logged("Texture not find"));
    EXPECT_EQ(group.GetMeshCount(), 0u);
    // Clearing the group also takes its meshes out of the sprite manager's list.
    EXPECT_EQ(h.sprites->GetList().size(), 0u);
}

TEST_F(AniMeshContainerTest, GroupWithoutImageListDrawsUntextured)
{
    AniMeshContainer group;
    group.Load(true, "plain.mesh");
    ASSERT_EQ(group.GetMeshCount(), 2u);
    EXPECT_EQ(group.GetImageCount(), 0u);
    h.Begin();
    group.Draw(0, 0, 0, false);
    h.End();
    // "a" has 2 x 2 points and gives 1 quad, "b" has 3 x 3 and gives 4.
    EXPECT_EQ(h.Quads().size(), 1u + 4u);
    for (const auto& b : h.device.batches)
        EXPECT_EQ(b.texture, nullptr);
}

TEST_F(AniMeshContainerTest, DrawPassesAndTextureSwap)
{
    AniMeshContainer group;
    group.Load(true, "group.mesh");
    AnimatedMesh* back = group.GetMesh(0)->mMesh;
    Texture* own = back->mRenderData.mTexture;
    ASSERT_NE(own, nullptr);

    struct Case {
        std::uint16_t image;
        bool additive;
        const platform::DeviceTexture* texture;
        size_t quads;
    };
    // The chosen image replaces the texture of every mesh, even that of "back", which has its own.
    // Image 1 failed to load and 9 is past the end: both draw the 3 quads untextured. Additive
    // draws the group twice, hence 2 * 3 quads.
    const Case cases[] = {
        { 0, false, group.mImages[0]->GetDeviceTexture(), 2 + 1 },
        { 2, true, group.mImages[2]->GetDeviceTexture(), 2 * (2 + 1) },
        { 1, false, nullptr, 3 },
        { 9, false, nullptr, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        h.Begin();
        group.Draw(c.image, 10, 20, c.additive);
        h.End();
        ASSERT_EQ(h.Quads().size(), c.quads);
        for (const auto& b : h.device.batches)
            EXPECT_EQ(b.texture, c.texture);
        if (c.additive) {
            // The alpha pass comes first and the additive one on top. The mesh is left in additive
            // blending afterwards, while its own texture is put back.
            EXPECT_EQ(h.device.batches.front().blend, platform::Blend::Alpha);
            EXPECT_EQ(h.device.batches.back().blend, platform::Blend::Additive);
            EXPECT_EQ(back->mRenderData.mBlend, BLEND_ADD);
        }
        EXPECT_EQ(back->mRenderData.mTexture, own);
    }
}

TEST_F(AniMeshContainerTest, RangesAndVisibility)
{
    AniMeshContainer group;
    group.Load(false, "group.mesh");
    struct Case {
        int kind; // 0 first, 1 from
        size_t n;
        size_t quads;
    };
    // DrawFirst with 1 draws "back" alone (2 quads), and 5 is cut to the two meshes there are (3
    // quads). DrawFrom with 1 leaves "front" (1 quad); a start of 2 or 9 is past the end and draws
    // nothing.
    const Case cases[] = { { 0, 0, 0 }, { 0, 1, 2 }, { 0, 5, 3 }, { 1, 1, 1 }, { 1, 2, 0 }, { 1, 9, 0 } };
    for (const Case& c : cases) {
        h.Begin();
        if (c.kind == 0)
            group.DrawFirst(0, 0, 0, false, c.n);
        else
            group.DrawFrom(0, 0, 0, false, c.n);
        h.End();
        EXPECT_EQ(h.Quads().size(), c.quads) << c.kind << " " << c.n;
    }
    group.GetMesh(0)->mVisible = 0;
    h.Begin();
    group.Draw(0, 0, 0, false);
    h.End();
    EXPECT_EQ(h.Quads().size(), 1u);
}

TEST_F(AniMeshContainerTest, TimeLoopAndMirror)
{
    AniMeshContainer group;
    group.Load(false, "group.mesh");
    const auto original = group.GetMesh(0)->mMesh->mFrames[1].positions;
    group.MirrorFrames();
    // Point 1 of the second frame was at x = 15. Mirroring negates x, so a second call restores
    // the frames exactly.
    EXPECT_EQ(group.GetMesh(0)->mMesh->mFrames[1].positions[1].x, -15);
    group.MirrorFrames();
    EXPECT_EQ(group.GetMesh(0)->mMesh->mFrames[1].positions, original);

    group.SetLoop(1);
    // The time is stored as given, even far past the last frame.
    group.SetTime(1200);
    for (size_t i = 0; i < group.GetMeshCount(); ++i) {
        EXPECT_EQ(group.GetMesh(i)->mMesh->mLoop, 1);
        EXPECT_EQ(group.GetMesh(i)->mMesh->mTime, 1200.0f);
    }
    group.SetLoop(0);
    group.SetTime(0);
    // Update() is true while at least one mesh still runs. Looping had to be switched off first;
    // the clocks then reach 0.5, 1.5 and 2.5 s.
    EXPECT_TRUE(group.Update(0.5f));  // both still running
    EXPECT_TRUE(group.Update(1.0f));  // back done, front (2 s) running
    EXPECT_FALSE(group.Update(1.0f)); // both done
}

TEST_F(AniMeshContainerTest, SourceRectangleIsTruncated)
{
    AniMeshContainer group;
    group.Load(false, "group.mesh");
    group.SetMeshSrcRect(0, Rect(1.9f, 2.5f, 33.7f, 30.2f));
    // Rounding would have turned 1.9 into 2 and 33.7 into 34.
    EXPECT_EQ(group.GetMesh(0)->mMesh->mSrcRect, Rect(1, 2, 33, 30));
    group.SetMeshSrcRect(7, Rect(0, 0, 1, 1)); // past the end: nothing
}

TEST_F(AniMeshContainerTest, HolderFunctions)
{
    AniMeshContainer* holder = new AniMeshContainer();
    LoadHintArrow(holder);
    ASSERT_EQ(holder->GetMeshCount(), 2u);
    EXPECT_EQ(holder->GetImageCount(), 3u);
    // A plain Load() leaves this at 0, so the holder's loader switches looping on, for the
    // container and its meshes.
    EXPECT_EQ(holder->mLoop, 1);
    EXPECT_EQ(holder->GetMesh(1)->mMesh->mLoop, 1);

    UpdateAniMeshContainer(holder, 0.5f);
    EXPECT_EQ(holder->GetMesh(0)->mMesh->mTime, 0.5f);

    h.Begin();
    DrawAniMeshContainerAt(holder, Vector2(300.7f, 400.2f));
    h.End();
    auto quads = h.Quads();
    ASSERT_FALSE(quads.empty());
    // The front mesh's first vertex sits at its grid origin (0, 0).
    const auto& front = quads.back();
    // "front" is drawn last, so its only quad is the last one. That point is (0, 0) in both of its
    // frames, so the animation time does not matter. From the truncated position (300, 400) it
    // lies 118 to the left and 177 up: (182, 223).
    EXPECT_EQ(front[0].x, 182.0f);
    EXPECT_EQ(front[0].y, 223.0f);

    DeleteAniMeshContainer(holder);
    EXPECT_EQ(holder, nullptr);
    // The holder is null from here on; these calls must simply get through.
    LoadHintArrow(holder);
    UpdateAniMeshContainer(holder, 1);
    DrawAniMeshContainerAt(holder, Vector2());
}

TEST_F(AniMeshContainerTest, RotateMeshUV)
{
    AniMeshContainer group;
    group.Load(false, "group.mesh");
    AnimatedMesh* mesh = group.GetMesh(0)->mMesh; // 64 x 64 texture, source (0, 0, 32, 32)
    // A copy, because the rotation rewrites the mesh's own grid.
    std::vector<Vertex> before(mesh->GetGrid(), mesh->GetGrid() + mesh->GetVertexCount());
    // The angle is the second argument times the third, here 0, so nothing moves. The last two are
    // the pivot as fractions of the source rectangle: it spans 0 to 0.5 of the texture, so 0.5
    // means 0.25. Turns add up, as each starts from the coordinates the last one left.
    RotateMeshUV(mesh, 0, 1.5f, 0.5f, 0.5f);
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_FLOAT_EQ(mesh->GetGrid()[k].u, before[k].u);
        EXPECT_FLOAT_EQ(mesh->GetGrid()[k].v, before[k].v);
    }
    // A quarter turn about (0.25, 0.25): the top-left corner (0, 0) goes to (0.5, 0).
    RotateMeshUV(mesh, float(M_PI / 2), 1, 0.5f, 0.5f);
    EXPECT_NEAR(mesh->GetVertex(0, 0)->u, 0.5f, 1e-6);
    EXPECT_NEAR(mesh->GetVertex(0, 0)->v, 0.0f, 1e-6);
    // Another three quarters bring it back.
    RotateMeshUV(mesh, float(M_PI / 2), 3, 0.5f, 0.5f);
    EXPECT_NEAR(mesh->GetVertex(0, 0)->u, 0.0f, 1e-6);
    RotateMeshUV(nullptr, 1, 1, 0.5f, 0.5f);
}

} // namespace
