/*
 * Checks how meshes get their vertex grid from a Lua table or an image, how the grid is drawn, and
 * how an animated mesh moves its vertices between timed frames. Each test creates its mesh through
 * the harness's sprite manager, changes or updates it, then reads single vertices or the quads
 * recorded between Begin and End. Vertices are read by column then row, while texture offsets are
 * given by row then column. Tables that are missing, short or without usable times must still give
 * an object that can be called.
 */
#include "Render/AnimatedMesh.h"
#include "Render/Mesh.h"

#include "RenderHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Ravelin;

namespace {

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("tex128.tga", 128, 128);
        // One file with a table per situation. In short, the second frame lacks a pair and the
        // third has a string where a number belongs; in notime neither frame has a numeric time.
        h.Write("grid.mesh", R"(
five = { NumsCell = {5, 3}, MeshSize = {100, 60} }
one = { NumsCell = {1, 1}, MeshSize = {10, 10} }
four = { Image = "tex128.tga", NumsCell = {4, 2}, MeshSize = {64, 32} }
nosize = { NumsCell = {3, 3} }
huge = { NumsCell = {-4, 1e9}, MeshSize = {10, 10} }
twoframes = { NumsCell = {2, 2}, MeshSize = {20, 20},
  Animation = { FramesList = {
    {0, 0,0, 10,0, 0,10, 10,10},
    {1, 10,0, 20,0, 10,10, 20,10},
  } } }
short = { NumsCell = {2, 2}, MeshSize = {20, 20},
  Animation = { FramesList = {
    {0, 0,0, 10,0, 0,10, 10,10},
    {1, 10,0, 20,0, 10,10},
    {2, 30,0, 40,0, "x",1, 30,10, 40,10},
  } } }
single = { NumsCell = {2, 2}, MeshSize = {20, 20},
  Animation = { FramesList = { {0.5, 1,1, 2,2, 3,3, 4,4} } } }
notime = { NumsCell = {2, 2}, MeshSize = {20, 20},
  Animation = { FramesList = { {"a", 0,0, 0,0, 0,0, 0,0}, {nil, 1,1, 1,1, 1,1, 1,1} } } }
)");
    }
    animtest::Harness h;
};

TEST_F(MeshTest, GridGeometryFromTheTable)
{
    struct Case {
        const char* table;
        std::uint16_t cols, rows;
        float cellW, cellH;
    };
    // NumsCell counts vertices, not cells, yet the size is divided by it: 100 / 5 = 20. Counts are
    // held between 2 and 256 first, so one becomes 10 / 2 = 5, and huge turns -4 into 2 and 1e9
    // into 256.
    const Case cases[] = {
        { "five", 5, 3, 20, 20 },
        { "one", 2, 2, 5, 5 },
        { "nosize", 3, 3, 0, 0 },
        { "huge", 2, 256, 5, 10.0f / 256 }, // clamped to the largest grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Mesh* mesh = h.sprites->CreateMeshFromFile("grid.mesh", c.table);
        ASSERT_TRUE(mesh->HasGrid());
        EXPECT_EQ(mesh->GetColumns(), c.cols);
        EXPECT_EQ(mesh->GetRows(), c.rows);
        EXPECT_FLOAT_EQ(mesh->mCellWidth, c.cellW);
        EXPECT_FLOAT_EQ(mesh->mCellHeight, c.cellH);
        // With one cell fewer than vertices, the five grid ends at 20 * 4 = 80 across and not at
        // its full size of 100.
        const Vertex* last = mesh->GetVertex(c.cols - 1, c.rows - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_FLOAT_EQ(last->x, c.cellW * (c.cols - 1));
        EXPECT_NEAR(last->y, c.cellH * (c.rows - 1), 1e-2);
        h.sprites->DeleteSprite(mesh);
    }
}

TEST_F(MeshTest, ImageMeshCoversTheImage)
{
    Mesh* mesh = h.sprites->CreateMesh("tex128.tga", 128, 128);
    ASSERT_EQ(mesh->GetVertexCount(), 4u);
    // Unlike a grid from a table, the four corners here reach the full size of the image.
    const Vertex* br = mesh->GetVertex(1, 1);
    EXPECT_EQ(br->x, 128.0f);
    EXPECT_EQ(br->y, 128.0f);
    EXPECT_EQ(br->u, 1.0f);
    EXPECT_EQ(br->v, 1.0f);
    EXPECT_EQ(mesh->GetVertex(0, 0)->u, 0.0f);
}

TEST_F(MeshTest, GridSourceRectangleDividesInFloatingPoint)
{
    Mesh* mesh = h.sprites->CreateMeshFromFile("grid.mesh", "four");
    ASSERT_EQ(mesh->mTextureWidth, 128);
    mesh->SetGridSrcRect(0, 0, 64, 32);
    // Four columns have three gaps: 64 / 128 = 0.5, shared out as 1 / 6 each. Dividing whole
    // pixels would give 21 / 128 and miss these values.
    const float us[] = { 0, 1.0f / 6, 1.0f / 3, 0.5f };
    for (std::uint16_t j = 0; j < 4; ++j) {
        EXPECT_FLOAT_EQ(mesh->GetVertex(j, 0)->u, us[j]) << j;
        EXPECT_FLOAT_EQ(mesh->GetVertex(j, 0)->v, 0) << j;
        EXPECT_FLOAT_EQ(mesh->GetVertex(j, 1)->v, 0.25f) << j;
    }
    EXPECT_EQ(mesh->mSrcRect, Rect(0, 0, 64, 32));
}

TEST_F(MeshTest, DrawSubmitsOneQuadPerCellInCornerOrder)
{
    Mesh* mesh = h.sprites->CreateMeshFromFile("grid.mesh", "five"); // 4 x 2 cells of 20
    h.Begin();
    // The last two numbers limit the columns and rows of cells drawn; values above the grid are
    // cut to its 4 x 2 cells.
    mesh->Draw(100, 50, 1000, 1000);
    h.End();
    auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 8u);
    // Second cell of the second row: top-left, top-right, bottom-right, bottom-left.
    const auto& q = quads[5];
    const float xs[] = { 120, 140, 140, 120 };
    const float ys[] = { 70, 70, 90, 90 };
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(q[k].x, xs[k]) << k;
        EXPECT_FLOAT_EQ(q[k].y, ys[k]) << k;
    }
    h.Begin();
    // Two columns of one row. The count of 2 also shows that the quads of the earlier scene are
    // gone.
    mesh->Draw(0, 0, 2, 1);
    h.End();
    EXPECT_EQ(h.Quads().size(), 2u);
}

TEST_F(MeshTest, VertexUVIsAddressedByRowThenColumn)
{
    Mesh* mesh = h.sprites->CreateMeshFromFile("grid.mesh", "five");
    const float before = mesh->GetVertex(3, 1)->u;
    // Offsets are added to the existing coordinates, so the expected value builds on the one read
    // before.
    mesh->OffsetVertexUV(1, 3, 0.25f, 0.5f); // row 1, column 3
    EXPECT_FLOAT_EQ(mesh->GetVertex(3, 1)->u, before + 0.25f);
    const float other = mesh->GetVertex(1, 3 - 2)->u;
    // The grid has rows 0 to 2; a row outside it must leave the vertex at column 1, row 1
    // untouched.
    mesh->OffsetVertexUV(3, 1, 1, 1); // row 3 does not exist
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 1)->u, other);
}

TEST_F(MeshTest, ColourGoesToEveryGridVertex)
{
    Mesh* mesh = h.sprites->CreateMeshFromFile("grid.mesh", "five");
    mesh->SetColour(1, 0, 0, 0.5f);
    // The colour is packed as alpha, red, green, blue. An alpha of 0.5 is 127.5 of 255 and rounds
    // up to 0x80.
    for (std::uint16_t i = 0; i < 3; ++i)
        for (std::uint16_t j = 0; j < 5; ++j)
            EXPECT_EQ(mesh->GetVertex(j, i)->colour, 0x80FF0000u);
}

TEST_F(MeshTest, MissingTableGivesAMeshThatDoesNothing)
{
    // The manager still returns an object, so callers get no null; without a grid the setters and
    // Draw have no effect.
    AnimatedMesh* mesh = h.sprites->CreateAnimatedMesh("grid.mesh", "absent");
    EXPECT_FALSE(mesh->HasGrid());
    mesh->SetColour(Colour(0, 0, 0, 0));
    mesh->OffsetVertexUV(0, 0, 1, 1);
    mesh->SetGridSrcRect(0, 0, 10, 10);
    EXPECT_EQ(mesh->mSrcRect, Rect());
    // With no frames there is no end to reach, so Update keeps returning true.
    EXPECT_TRUE(mesh->Update(1));
    h.Begin();
    mesh->Draw(0, 0, 10, 10);
    h.End();
    EXPECT_TRUE(h.Quads().empty());
}

TEST_F(MeshTest, AnimatedMeshInterpolatesAndEnds)
{
    AnimatedMesh* mesh = h.sprites->CreateAnimatedMesh("grid.mesh", "twoframes");
    ASSERT_EQ(mesh->mFrames.size(), 2u);
    // Halfway between the frames: the first vertex goes from 0 to 10 and stands at 5, the last
    // from 10 to 20 and stands at 15.
    EXPECT_TRUE(mesh->Update(0.5f));
    EXPECT_FLOAT_EQ(mesh->GetVertex(0, 0)->x, 5);
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 1)->x, 15);
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 1)->y, 10);
    // Time reaches 1, the last frame's time. Update puts the vertices exactly on that frame and
    // returns false, and later calls change nothing.
    EXPECT_FALSE(mesh->Update(0.5f));
    EXPECT_FLOAT_EQ(mesh->GetVertex(0, 0)->x, 10);
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 0)->x, 20);
    EXPECT_FALSE(mesh->Update(5));
    EXPECT_FLOAT_EQ(mesh->GetVertex(1, 0)->x, 20);

    // Looping starts over once the last frame's time is reached.
    mesh->mLoop = 1;
    // The earlier updates ran past the end, so the time has to go back before looping can be
    // followed from the start.
    mesh->mTime = 0;
    EXPECT_TRUE(mesh->Update(0.75f));
    // 0.75 + 0.25 is exactly 1, so the last frame is not shown: time and vertices are back at the
    // first, and the result stays true.
    EXPECT_TRUE(mesh->Update(0.25f));
    EXPECT_EQ(mesh->mTime, 0.0f);
    EXPECT_FLOAT_EQ(mesh->GetVertex(0, 0)->x, 0);
}

TEST_F(MeshTest, AnAnimatedMeshFileThatFailsIsReportedForTheGridAndTheFrames)
{
    // The grid and the frames read one table; a file that fails is run, and reported, for each.
    h.Write("spoilt.mesh", "flag = { NumsCell = {2, 2}, MeshSize = {20, 20},\n"
                           "  Animation = { FramesList = { {0, 0,0, 10,0, 0,10, 10,10} } } }\nerror(\"torn\")\n");
    // The error is raised after flag has been assigned, and a Lua global set before an error stays
    // set, so the grid and the frame are still usable.
    AnimatedMesh* mesh = h.sprites->CreateAnimatedMesh("spoilt.mesh", "flag");
    EXPECT_TRUE(mesh->HasGrid());
    EXPECT_EQ(mesh->mFrames.size(), 1u);
    EXPECT_EQ(std::count_if(h.logLines.lines.begin(), h.logLines.lines.end(),
                  [](const std::string& line) { return line.find("spoilt.mesh:3: torn") != std::string::npos; }),
        2);
}

TEST_F(MeshTest, ShortFramesAreLoggedAndNeverInterpolated)
{
    AnimatedMesh* mesh = h.sprites->CreateAnimatedMesh("grid.mesh", "short");
    // Short frames stay in the list with their times, so the frames after them keep their index.
    ASSERT_EQ(mesh->mFrames.size(), 3u);
    EXPECT_TRUE(h.Logged("AnimatedMesh frame 1: expected 4 pairs, read 3"));
    EXPECT_FALSE(h.Logged("AnimatedMesh frame 0"));
    // The third frame skips its bad pair and the ones after move up.
    EXPECT_TRUE(h.Logged("AnimatedMesh frame 2: expected 4 pairs, read 3"));
    // Four pairs are looked at and the third is bad, which leaves three. The fifth pair in the
    // table is never reached, so the last position is 30, 10.
    ASSERT_EQ(mesh->mFrames[2].positions.size(), 3u);
    EXPECT_EQ(mesh->mFrames[2].positions[2], Vector2(30, 10));

    // Taken before any update, as the value both updates must leave alone.
    const float x0 = mesh->GetVertex(1, 0)->x;
    // Frame 1 has three positions for four vertices. Interpolating would need a fourth, so the
    // vertices stay put while time goes on.
    EXPECT_TRUE(mesh->Update(0.5f)); // between frames 0 and 1
    EXPECT_EQ(mesh->GetVertex(1, 0)->x, x0);
    EXPECT_TRUE(mesh->Update(1.0f)); // between frames 1 and 2
    EXPECT_EQ(mesh->GetVertex(1, 0)->x, x0);
}

TEST_F(MeshTest, DegenerateLoopsDoNotHang)
{
    // One frame leaves nothing to loop between: even with looping on, Update shows that frame and
    // returns false.
    AnimatedMesh* single = h.sprites->CreateAnimatedMesh("grid.mesh", "single");
    single->mLoop = 1;
    EXPECT_FALSE(single->Update(1));
    EXPECT_FLOAT_EQ(single->GetVertex(1, 1)->x, 4);

    AnimatedMesh* zero = h.sprites->CreateAnimatedMesh("grid.mesh", "notime");
    ASSERT_EQ(zero->mFrames.size(), 2u);
    // A time that is not a number is read as 0. Both frames then share one time and the loop has
    // no length, so repeating it could never use up the elapsed second.
    EXPECT_EQ(zero->mFrames[0].time, 0.0f);
    EXPECT_EQ(zero->mFrames[1].time, 0.0f);
    zero->mLoop = 1;
    EXPECT_FALSE(zero->Update(1));
}

} // namespace
