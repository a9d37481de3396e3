/*
 * Loads sprites from Lua tables and checks their frame lists, their key-framed tracks and what
 * they draw. Update() advances the clocks and writes the current frame or track values into the
 * sprite; the draw calls then use them between the harness's Begin() and End(). The recorded quads
 * show the result: corner 0 is at the bottom left, 3 at the top left and 1 on the right edge. The
 * sheet is 256 x 64, from which the expected rectangles and texture coordinates follow.
 */
#include "Render/AnimatedSprite.h"
#include "Render/Texture.h"

#include "RenderHarness.h"

#include <gtest/gtest.h>

using namespace Ravelin;

namespace {

// The last number of a track key is its time in seconds, so "ex0" moves x from 0 to 100 in 2 s.
// DrawScale keys start with x, y, width and height; DrawClip keys with x, y and the clip's left,
// top, right and bottom. Several tables are wrong on purpose: too many frames, a negative column
// count, frames that are no rectangle.
const char* kSprites = R"(
grid = { Image = "sheet.tga", Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 6, Speed = 10, Loop = 1 } }
toomany = { Image = "sheet.tga", Animation = { FramesCols = 2, FramesRows = 2, NumFrames = 50 } }
negative = { Image = "sheet.tga", Animation = { FramesCols = -3, FramesRows = 2, NumFrames = 1e9 } }
list = { Image = "sheet.tga", Animation = { FramesCols = 4, Speed = 5, Loop = 0,
  FramesList = { {0, 0, 10, 10}, "no", {1, 2, 3}, {10, 0, 20, 10}, {20, 0, 30, 10} } } }
ex0 = { Image = "sheet.tga", DrawEx = { Type = 0, {0,0,1,1,0,0,0,0}, {100,0,1,1,0,0,0,2} } }
ex1 = { Image = "sheet.tga", DrawEx = { Type = 1, {0,0,1,1,0,0,0,0}, {100,0,1,1,0,0,0,2} } }
both = { Image = "sheet.tga", DrawEx = { {5,5,1,1,0,0,0,0} }, DrawScale = { {0,0,10,10,0} } }
scale = { Image = "sheet.tga", DrawScale = { Type = 1, {0,0,10,10,0}, {100,0,30,10,1} } }
clip = { Image = "sheet.tga", DrawClip = { Type = 1, {0,0,0,0,32,32,0}, {50,0,0,0,64,32,1} } }
water = { Image = "sheet.tga", MoveUV = {0.5, 0} }
waterframes = { Image = "sheet.tga", MoveUV = {0.5, 0}, Animation = { FramesCols = 2 } }
)";

class AnimatedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("sheet.tga", 256, 64);
        h.Write("sprites.lua", kSprites);
    }
    AnimatedSprite* Load(const char* table) { return h.sprites->CreateAnimatedSpriteFromFile("sprites.lua", table); }
    animtest::Harness h;
};

TEST_F(AnimatedSpriteTest, FrameGridsFromTheTable)
{
    struct Case {
        const char* table;
        size_t frames;
        Rect last;
    };
    // "grid" has 64 x 32 cells, and its sixth is column 1 of row 1. "toomany" asks for 50 frames
    // but 2 x 2 cells give 4. A column count of -3 counts as 1, which leaves two full-width rows.
    // "list" drops its two bad entries and takes its rectangles instead of the grid.
    const Case cases[] = {
        { "grid", 6, { 64, 32, 128, 64 } },
        { "toomany", 4, { 128, 32, 256, 64 } },
        { "negative", 2, { 0, 32, 256, 64 } },
        { "list", 3, { 20, 0, 30, 10 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        AnimatedSprite* s = Load(c.table);
        ASSERT_EQ(s->GetFrameCount(), c.frames);
        EXPECT_EQ(s->mFrames.back(), c.last);
    }
    AnimatedSprite* grid = Load("grid");
    EXPECT_EQ(grid->GetFrame(1), Rect(64, 0, 128, 32));
    // An index past the end gives an empty rectangle.
    EXPECT_EQ(grid->GetFrame(6), Rect());
    EXPECT_EQ(grid->mSpeed, 10.0f);
    EXPECT_EQ(grid->mLoop, 1);
}

TEST_F(AnimatedSpriteTest, UpdateShowsTheCurrentFrame)
{
    AnimatedSprite* loop = Load("grid");
    // At 10 frames a second 0.35 s is frame 3. The next update brings the clock to 0.65 s, step 6
    // of frames 0 to 5, and the loop starts over.
    loop->Update(0.35f);
    EXPECT_EQ(loop->mCurrentFrame, 3);
    EXPECT_EQ(loop->mSrcRect, loop->GetFrame(3));
    loop->Update(0.3f); // 6.5 is past the end
    EXPECT_EQ(loop->mCurrentFrame, 0);
    EXPECT_EQ(loop->mSrcRect, loop->GetFrame(0));

    AnimatedSprite* once = Load("list"); // speed 5, 3 frames
    once->Update(10);
    // Step 50 of a sprite that does not loop stays on the last frame.
    EXPECT_EQ(once->mCurrentFrame, 2);
    EXPECT_EQ(once->mSrcRect, Rect(20, 0, 30, 10));
    EXPECT_FLOAT_EQ(once->mRenderData.mVertexData[0].u, 20.0f / 256);
}

TEST_F(AnimatedSpriteTest, StoppingTrackParksAndReplays)
{
    AnimatedSprite* s = Load("ex0");
    ASSERT_EQ(s->mDrawExKeys.size(), 2u);
    EXPECT_EQ(s->mTrackTime, 0.0f);
    EXPECT_EQ(s->mTrackRate, 1.0f);
    s->Update(1);
    // Halfway between the keys at 0 and 2 s, so x is halfway from 0 to 100.
    EXPECT_FLOAT_EQ(s->mDrawEx[0], 50);
    s->Update(2);
    EXPECT_FLOAT_EQ(s->mDrawEx[0], 100);
    // Reaching the last key sets the clock to that key's time and the rate to 0, so the updates
    // that follow change nothing.
    EXPECT_EQ(s->mTrackRate, 0.0f);
    for (int i = 0; i < 100; ++i)
        s->Update(1.0f / 60);
    EXPECT_FLOAT_EQ(s->mDrawEx[0], 100);
    EXPECT_EQ(s->mTrackTime, 2.0f);
    EXPECT_EQ(s->mTrackRate, 0.0f);

    h.Begin();
    s->DrawTrack();
    h.End();
    auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0][0].x, 100 - 128); // 256 wide, centred on the pivot
    // Drawing the track also writes its position into the sprite.
    EXPECT_EQ(s->mX, 100.0f);

    // A replay needs both fields: with the clock alone reset, the rate of 0 would keep it at the
    // start. After 0.5 of 2 s, x is 25.
    s->mTrackTime = 0;
    s->mTrackRate = 1;
    s->Update(0.5f);
    EXPECT_FLOAT_EQ(s->mDrawEx[0], 25);
}

TEST_F(AnimatedSpriteTest, TrackKindsAndEndRules)
{
    AnimatedSprite* loop = Load("ex1");
    loop->Update(2.5f);
    // A looping track goes back to exactly 0; the 0.5 s beyond its end is not carried over.
    EXPECT_EQ(loop->mTrackTime, 0.0f);
    EXPECT_FLOAT_EQ(loop->mDrawEx[0], 0);

    AnimatedSprite* both = Load("both");
    // With both kinds in one table, only the DrawEx keys are loaded.
    EXPECT_EQ(both->mDrawExKeys.size(), 1u);
    EXPECT_TRUE(both->mDrawScaleKeys.empty());

    AnimatedSprite* scale = Load("scale"); // its "Type" is ignored: it stops
    scale->Update(0.5f);
    // Halfway from width 10 to 30.
    EXPECT_FLOAT_EQ(scale->mDrawScale[2], 20);
    scale->Update(5);
    EXPECT_EQ(scale->mTrackTime, 1.0f);
    EXPECT_EQ(scale->mTrackRate, 0.0f);
    h.Begin();
    scale->DrawTrack();
    h.End();
    auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][1].x, 130.0f); // 100 + width 30
    EXPECT_EQ(quads[0][0].y, 10.0f);

    AnimatedSprite* clip = Load("clip");
    EXPECT_EQ(clip->mTrackType, 1);
    clip->Update(0.5f);
    EXPECT_FLOAT_EQ(clip->mDrawClip[0], 25);
    // Halfway from a right edge of 32 to 64. The sprite starts at x = 25 and is 256 wide, so this
    // edge cuts it.
    EXPECT_FLOAT_EQ(clip->mDrawClip[4], 48);
    h.Begin();
    clip->DrawTrack();
    h.End();
    quads = h.Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0][1].x, 48.0f); // cut at the clip's right edge
    EXPECT_EQ(clip->mSrcRect, Rect(0, 0, 256, 64)); // edges put back
}

TEST_F(AnimatedSpriteTest, MoveUVScrollsOnlyWithoutFrames)
{
    AnimatedSprite* water = Load("water");
    const float u0 = water->mRenderData.mVertexData[1].u;
    water->Update(1);
    EXPECT_FLOAT_EQ(water->mRenderData.mVertexData[1].u, u0 + 0.5f);
    water->Update(1);
    // The coordinate grows past 1 without being brought back.
    EXPECT_FLOAT_EQ(water->mRenderData.mVertexData[1].u, u0 + 1.0f); // no wrapping

    AnimatedSprite* framed = Load("waterframes");
    framed->Update(0.25f);
    // Had the frame also scrolled, a quarter second at 0.5 a second would have given 0.625.
    EXPECT_FLOAT_EQ(framed->mRenderData.mVertexData[1].u, 0.5f); // frame 0's right edge
}

TEST_F(AnimatedSpriteTest, FrameDrawsClampTheIndex)
{
    AnimatedSprite* s = Load("list");
    h.Begin();
    // Index 99 becomes the last frame.
    s->DrawFrame(99, 10, 20);
    s->DrawFrameAt(Vector2(5.9f, 6.9f), 0);
    s->DrawFrameEx(1, 100, 100, 2, 2, 0, 0, 0);
    s->DrawFrameClip(0, 0, 0, Rect(5, 0, 100, 100));
    h.End();
    auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0][3].x, 10.0f);
    EXPECT_EQ(quads[0][1].x, 20.0f); // last frame, 10 wide
    // The position is truncated: 5.9 becomes 5 and 6.9 becomes 6.
    EXPECT_EQ(quads[1][3].x, 5.0f);
    EXPECT_EQ(quads[1][3].y, 6.0f);
    EXPECT_EQ(quads[2][3].x, 90.0f); // 10 x 10 doubled, centred
    EXPECT_EQ(quads[3][3].x, 5.0f);
    // The clip's left edge at 5 cut frame 0. Unlike the clip track, this draw does not put the
    // rectangle back.
    EXPECT_EQ(s->mSrcRect, Rect(5, 0, 10, 10)); // keeps the cut rectangle

    // Made from an image alone, this sprite has neither frames nor tracks, so these calls draw
    // nothing.
    AnimatedSprite* none = h.sprites->CreateAnimatedSprite("sheet.tga");
    h.Begin();
    none->DrawFrame(0, 0, 0);
    none->DrawFrameEx(0, 0, 0, 1, 1, 0, 0, 0);
    none->DrawTrack();
    h.End();
    EXPECT_TRUE(h.Quads().empty());
}

TEST_F(AnimatedSpriteTest, DrawFrameTextureSwapsForOneDraw)
{
    AnimatedSprite* s = Load("list");
    // A second hold on the sheet, given back at the end like that on the small texture.
    Texture* other = TextureManager::getSingleton().Load("sheet.tga");
    h.WriteImage("other.tga", 8, 8);
    Texture* small = TextureManager::getSingleton().Load("other.tga");
    ASSERT_NE(small, nullptr);
    Texture* own = s->mRenderData.mTexture;
    h.Begin();
    s->DrawFrameTexture(Vector2(0, 0), 0, small);
    h.End();
    ASSERT_EQ(h.device.batches.size(), 1u);
    EXPECT_EQ(h.device.batches[0].texture, small->GetDeviceTexture());
    EXPECT_EQ(s->mRenderData.mTexture, own);
    TextureManager::getSingleton().Unload(small);
    TextureManager::getSingleton().Unload(other);
}

TEST_F(AnimatedSpriteTest, CopyFromTakesItsFieldListOnly)
{
    AnimatedSprite* source = Load("grid");
    source->mRenderData.mBlend = BLEND_ADD;
    source->mRenderData.mFilter = FILTER_POINT;
    source->mX = 12;
    source->mY = 34;
    source->mMirrorH = 1;
    source->SetColour(0.5f, 0.25f, 1, 0.75f);
    // Moves to frame 2, so that a copied frame differs from a fresh sprite's.
    source->Update(0.25f);
    source->mTrackTime = 9;

    // A target with tracks but no frames, so that what is copied and what is kept can be told
    // apart.
    AnimatedSprite* copy = Load("ex0");
    copy->SetColour(1, 1, 1, 1);
    const std::uint32_t vertexColour = copy->mRenderData.mVertexData[0].colour;
    copy->CopyFrom(*source);
    EXPECT_EQ(copy->mRenderData.mBlend, BLEND_ADD);
    EXPECT_EQ(copy->mRenderData.mFilter, FILTER_POINT);
    EXPECT_EQ(copy->mX, 12.0f);
    EXPECT_EQ(copy->mSrcRect, source->mSrcRect);
    EXPECT_EQ(copy->mColour, source->mColour);
    // The colour field is copied, but the vertices keep the colour they had.
    EXPECT_EQ(copy->mRenderData.mVertexData[0].colour, vertexColour);
    EXPECT_EQ(copy->mMirrorH, 1);
    EXPECT_FLOAT_EQ(copy->mRenderData.mVertexData[0].u, source->mRenderData.mVertexData[0].u);
    EXPECT_EQ(copy->mFrames, source->mFrames);
    EXPECT_EQ(copy->mCurrentFrame, source->mCurrentFrame);
    EXPECT_EQ(copy->mFramePos, source->mFramePos);
    EXPECT_EQ(copy->mSpeed, 10.0f);
    EXPECT_EQ(copy->mLoop, 1);
    // Not taken: tracks, their clock, the texture.
    EXPECT_EQ(copy->mDrawExKeys.size(), 2u);
    EXPECT_EQ(copy->mTrackTime, 0.0f);
    // Equal only because both tables name the same image.
    EXPECT_EQ(copy->mRenderData.mTexture, source->mRenderData.mTexture); // same file, shared
}

TEST_F(AnimatedSpriteTest, MissingTableGivesAnEmptySprite)
{
    // A missing table still gives a sprite, which can be updated, drawn and deleted like another.
    AnimatedSprite* s = Load("absent");
    EXPECT_EQ(s->mRenderData.mTexture, nullptr);
    EXPECT_EQ(s->mSrcRect, Rect());
    EXPECT_EQ(s->GetFrameCount(), 0u);
    h.Begin();
    s->Update(1);
    s->DrawTrack();
    s->Draw(0, 0);
    h.End();
    for (const auto& q : h.Quads())
        EXPECT_EQ(q[0].x, q[1].x); // zero size at most
    h.sprites->DeleteSprite(s);
}

} // namespace
