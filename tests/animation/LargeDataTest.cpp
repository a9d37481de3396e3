// Readers walking long lists keep the Lua stack level and stay inside their buffers (the ASan
// build runs these too), and sizes asked for by a file are clamped before anything is made.
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Script/LuaScript.h"
#include "Util/AnimatedObject.h"
#include "Util/Skeleton.h"
#include "Util/SkeletonManager.h"

#include "RenderHarness.h"

#include <gtest/gtest.h>

using namespace Ravelin;

namespace {

// Every list is built by a Lua loop, as a typo-free large data file would hold it written out.
const char* kLarge = R"(
flag = { Image = "tex.tga", NumsCell = { 40, 40 }, MeshSize = { 400, 400 },
  Animation = { FramesList = {} } }
for f = 1, 4 do
  local frame = { f - 1 }
  for k = 1, 40 * 40 do frame[#frame + 1] = k; frame[#frame + 1] = -k end
  flag.Animation.FramesList[f] = frame
end

strip = { Image = "tex.tga", Animation = { FramesList = {} } }
for f = 1, 2000 do strip.Animation.FramesList[f] = { f, 0, f + 1, 1 } end
strip.DrawEx = {}
for f = 1, 2000 do strip.DrawEx[f] = { f, 1, 1, 1, 0, 0, 0, f / 10 } end

tree = { Name = "root" }
for b = 1, 50 do
  local limb = { Name = "limb" .. b, Pos = { b, 0 }, Z = b }
  for c = 1, 9 do limb[c] = { Name = "limb" .. b .. "_" .. c, Pos = { 0, c }, Sprite = { "tex.tga" } } end
  tree[b] = limb
end

longlist = { Image = "tex.tga", Animation = { FramesList = {} } }
for f = 1, 65536 + 10 do longlist.Animation.FramesList[f] = { 0, 0, 1, 1 } end
)";

// Each decoration loads its sprite from this same file, so it is kept small.
const char* kDecor = R"(
decor = { Image = "tex.tga" }
objects = {}
for i = 1, 1000 do objects[i] = { i, i * 2, "decor", 1, 1, 1, 0.5 } end
)";

// Both tables ask for far more than the limits: the mesh alone would need 3.6 billion vertices.
// The grid offers a million cells, so its frame count is bounded by the limit and not by the
// cells.
const char* kCaps = R"(
widemesh = { NumsCell = { 60000, 60000 }, MeshSize = { 10, 10 } }
grid = { Image = "tex.tga", Animation = { FramesCols = 1000, FramesRows = 1000, NumFrames = 60000 } }
)";

// Only the two key times; SetUp appends the tables for the bones.
const char* kSkeletonFrames = R"(
TimeList = { 0, 1 }
)";

// Writes the scripts and the one small image through the harness before each test, so both tests
// load by bare file name.
class LargeDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("tex.tga", 64, 64);
        h.Write("large.lua", kLarge);
        h.Write("caps.lua", kCaps);
        h.Write("decor.lua", kDecor);
        std::string anim = kSkeletonFrames;
        // Adds a global table per limb and per sub-limb, 50 + 450 = 500 in all, named like the
        // bones of tree. Each has one row per time; limbs have nine numbers in a row, sub-limbs
        // just two. The root gets no table.
        anim += "for b = 1, 50 do\n  _G['limb' .. b] = { {1, 2, 0, 0, 1, 1, 0, 0, 0}, {3, 4, 0, 0, 1, 1, 0, 0, 0} }\n"
                "  for c = 1, 9 do _G['limb' .. b .. '_' .. c] = { {c, 0}, {0, c} } end\nend\n";
        h.Write("tree.anim", anim);
        // A skeleton of a single bone, to which the test then adds the large tree.
        h.Write("root.lua", "root = { Name = 'root' }\n");
    }
    animtest::Harness h;
};

TEST_F(LargeDataTest, LongListsLoadWithTheStackLevelKept)
{
    LuaScript script;
    // A script state of the test's own, so that the stack level can be read around each reader.
    script.DoFile("large.lua");
    lua_State* L = script.GetState();

    AnimatedMesh* mesh = h.sprites->CreateAnimatedMesh("large.lua", "flag");
    ASSERT_EQ(mesh->mFrames.size(), 4u);
    {
        LuaObject flag = script.GetGlobal("flag");
        // Read while flag already exists, so anything it keeps on the stack counts equally before
        // and after the call.
        const int top = lua_gettop(L);
        mesh->LoadData(flag);
        EXPECT_EQ(lua_gettop(L), top);
    }
    // The mesh was already filled when it was created; still having 4 frames shows that a second
    // load replaces the list instead of adding to it.
    ASSERT_EQ(mesh->mFrames.size(), 4u);
    ASSERT_EQ(mesh->mFrames[3].positions.size(), 1600u);
    EXPECT_EQ(mesh->mFrames[3].time, 3.0f);
    // The script writes pairs k, -k for k from 1 to 1600, so index 1599 holds 1600 and -1600. The
    // fourth frame has time 4 - 1 = 3.
    EXPECT_EQ(mesh->mFrames[3].positions[1599].x, 1600.0f);
    EXPECT_EQ(mesh->mFrames[3].positions[1599].y, -1600.0f);

    AnimatedSprite* sprite = nullptr;
    {
        LuaObject strip = script.GetGlobal("strip");
        const int top = lua_gettop(L);
        sprite = h.sprites->CreateAnimatedSpriteFromLua(strip);
        EXPECT_EQ(lua_gettop(L), top);
    }
    EXPECT_EQ(sprite->GetFrameCount(), 2000u);
    EXPECT_EQ(sprite->mDrawExKeys.size(), 2000u);

    SkeletonManager skeletons;
    Skeleton* skeleton = skeletons.CreateSkeleton("root.lua", "root");
    {
        LuaObject tree = script.GetGlobal("tree");
        const int top = lua_gettop(L);
        // The bones are added under the existing root, so the table's own top level does not count
        // as another bone: 501 and not 502.
        skeleton->LoadBone(tree, skeleton->mRoot);
        EXPECT_EQ(lua_gettop(L), top);
    }
    ASSERT_EQ(skeleton->GetBoneCount(), 501u); // the root and 50 x (1 + 9)
    EXPECT_EQ(skeleton->GetBone(500)->mName, "limb50_9");
    ASSERT_NE(skeleton->GetBone(500)->mSprite, nullptr);
    Animation animation;
    // Must follow LoadBone, as the tables are matched to the bones the skeleton has by then.
    animation.Load("tree.anim", skeleton);
    ASSERT_EQ(animation.mKeyFrames.size(), 2u);
    // 500 and not 501, because the root has no table in the animation file.
    EXPECT_EQ(animation.mKeyFrames[1]->mFrames.size(), 500u);

    AnimatedObjectList objects;
    ASSERT_TRUE(LoadAnimatedObjects("decor.lua", "objects", objects));
    ASSERT_EQ(objects.size(), 1000u);
    // Lua counts from 1, so index 999 is the object made with i = 1000, placed at 1000 and 2000.
    EXPECT_EQ(objects[999]->mX, 1000.0f);
    EXPECT_EQ(objects[999]->mY, 2000.0f);
    // The list holds objects that have to be released through this call.
    DeleteAnimatedObjects(objects);
}

TEST_F(LargeDataTest, SizesAskedForAreClampedWithALogLine)
{
    Mesh* mesh = h.sprites->CreateMeshFromFile("caps.lua", "widemesh");
    // Each axis is limited separately, which leaves at most 256 * 256 = 65536 vertices.
    EXPECT_EQ(mesh->GetColumns(), 256);
    EXPECT_EQ(mesh->GetRows(), 256);
    EXPECT_TRUE(h.Logged("caps.lua: NumsCell clamped to 256"));

    AnimatedSprite* grid = h.sprites->CreateAnimatedSpriteFromFile("caps.lua", "grid");
    EXPECT_EQ(grid->GetFrameCount(), 4096u);
    EXPECT_TRUE(h.Logged("caps.lua: NumFrames clamped to 4096"));

    AnimatedSprite* list = h.sprites->CreateAnimatedSpriteFromFile("large.lua", "longlist");
    // The list has 65546 entries and the last ten are dropped. 65536 no longer fits in 16 bits, so
    // the count has to be returned in a wider type.
    EXPECT_EQ(list->GetFrameCount(), 65536u);
    EXPECT_TRUE(h.Logged("large.lua: FramesList clamped to 65536"));
}

} // namespace
