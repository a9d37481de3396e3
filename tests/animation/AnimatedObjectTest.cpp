/*
 * Checks decorations that play a sprite animation either in a loop or once after each random
 * pause. The fixture writes a sprite sheet and a Lua list, and seeds the random generator so that
 * pauses and orientations repeat from run to run. Tests either load the whole list or build one
 * object with Init(), then step it with Update() and look at its clock, frame and playing flag.
 * Frames advance at 7 a second, which most of the expected numbers rest on.
 */
#include "Util/AnimatedObject.h"

#include "Render/AnimatedSprite.h"
#include "Util/Random.h"

#include "RenderHarness.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

using namespace Ravelin;

namespace {

// An entry is x, y, sprite table, pause, scale, visible flag and alpha; whatever follows the
// sprite may be left out. Seven entries give six objects, since the string among them is skipped.
// The others try bad coordinates, a missing sprite table and numbers too large for their fields.
const char* kDecor = R"(
loop4 = { Image = "decor.tga", Animation = { FramesCols = 4, Loop = 1 } }
loop6 = { Image = "decor.tga", Animation = { FramesCols = 6, Loop = 1 } }
once5 = { Image = "decor.tga", Animation = { FramesCols = 5 } }
AllObjects = {
  { 100, 200, "loop4", 0, 2, 1, 0.5 },
  { 10, "twenty", "once5" },
  { 1, 2, "once5", 0 },
  "not a table",
  { 5, 5, "loop6", 3, 1, 65536 },
  { 5, 5, "nosuch" },
  { 5, 5, "once5", 1e30, 1, 65537.5 },
}
)";

class AnimatedObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteImage("decor.tga", 120, 20);
        h.Write("decor.lua", kDecor);
        // The start times and orientations are random, so each test begins from the same seed.
        SRand(1234);
    }
    AnimatedSprite* Sprite(const char* table) { return h.sprites->CreateAnimatedSpriteFromFile("decor.lua", table); }
    animtest::Harness h;
};

TEST_F(AnimatedObjectTest, LoadReadsTheEntriesWithDefaults)
{
    AnimatedObjectList list;
    ASSERT_TRUE(LoadAnimatedObjects("decor.lua", "AllObjects", list));
    ASSERT_EQ(list.size(), 6u);
    struct Row {
        float x, y;
        std::uint32_t pause;
        float scale, alpha;
        std::uint8_t visible, playing;
        size_t frames;
    };
    // An entry without a pause gets 3. In the last one, 1e30 is cut to 86400 and the visible flag
    // 65537.5 still shows the object, as its whole part has a low byte of 1, whereas that of 65536
    // is 0.
    const Row rows[] = {
        { 100, 200, 0, 2, 0.5f, 1, 1, 4 }, // looping keeps a pause of 0
        { 0, 0, 3, 1, 1, 1, 0, 5 },        // a number and a string place it at the origin
        { 1, 2, 10, 1, 1, 1, 0, 5 },       // a pause of 0 becomes 10
        { 5, 5, 3, 1, 1, 0, 1, 6 },        // 65536 hides
        { 5, 5, 3, 1, 1, 1, 0, 0 },        // no such sprite table
        { 5, 5, 86400, 1, 1, 1, 0, 5 },    // the pause is bounded
    };
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        const AnimatedObject* o = list[unsigned(i)];
        const Row& r = rows[i];
        EXPECT_EQ(o->mX, r.x);
        EXPECT_EQ(o->mY, r.y);
        EXPECT_EQ(o->mPause, r.pause);
        EXPECT_EQ(o->mScale, r.scale);
        EXPECT_EQ(o->mAlpha, r.alpha);
        EXPECT_EQ(o->mVisible, r.visible);
        EXPECT_EQ(o->mPlaying, r.playing);
        EXPECT_EQ(o->mSprite->GetFrameCount(), r.frames);
        EXPECT_EQ(o->mFrame, 0);
        EXPECT_EQ(o->mOrientation, 1);
        // A one-shot waits between one and two pauses before it plays; a looping object plays from
        // the start.
        if (!r.playing) {
            EXPECT_GE(o->mNextStart, float(r.pause));
            EXPECT_LT(o->mNextStart, float(2 * r.pause));
        }
    }
    // A missing table reports failure and leaves the list as it was.
    EXPECT_FALSE(LoadAnimatedObjects("decor.lua", "Missing", list));
    EXPECT_EQ(list.size(), 6u);
    DeleteAnimatedObjects(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(AnimatedObjectTest, LoopingFramesFollowTheClock)
{
    struct Case {
        const char* sprite;
        float time;
        std::uint16_t frame;
    };
    // The frame is the whole number of steps, kept to 8 bits, modulo the frame count. 0.5 s is
    // step 3, and 0.6 s is step 4, which is frame 0 of 4. Step 255 gives 255 % 6 = 3, while 256
    // becomes 0 and not 256 % 6 = 4. The added 0.01 s keeps clear of rounding at the step's edge.
    const Case cases[] = {
        { "loop4", 0.5f, 3 },
        { "loop4", 0.6f, 0 },
        { "loop6", 255.0f / 7 + 0.01f, 3 },
        { "loop6", 256.0f / 7 + 0.01f, 0 }, // the step count wraps at 256
        { "loop6", 1e12f, 0 },
    };
    for (const Case& c : cases) {
        AnimatedObject o;
        o.Init(Sprite(c.sprite), 0, 0, 0, 1, 1, 1);
        EXPECT_TRUE(o.Update(c.time));
        EXPECT_EQ(o.mFrame, c.frame) << c.sprite << " " << c.time;
    }
}

TEST_F(AnimatedObjectTest, OneShotPlaysAfterItsPause)
{
    AnimatedObject o;
    o.Init(Sprite("once5"), 0, 0, 4, 1, 1, 1);
    ASSERT_EQ(o.mPlaying, 0);
    const float start = o.mNextStart;
    EXPECT_GE(start, 4.0f);
    EXPECT_LE(start, 7.0f);
    // A tenth of a frame, so that no frame can be stepped over.
    const float step = 1.0f / 70;
    while (!o.mPlaying) {
        ASSERT_TRUE(o.Update(step));
        // The latest start is 7 s, so this bound stops the loop if the play never begins.
        ASSERT_LT(o.mTime, 8.0f);
    }
    EXPECT_EQ(o.mTime, 0.0f);
    EXPECT_EQ(o.mFrame, 0);
    // Frames 0 to 4 at 7 per second, then the play ends at 5/7 s.
    std::vector<std::uint16_t> seen;
    while (o.mPlaying) {
        ASSERT_TRUE(o.Update(step));
        // Only changes are noted, and only during the play: the update that ends it leaves the
        // frame at 5, one past the last.
        if (o.mPlaying && (seen.empty() || seen.back() != o.mFrame))
            seen.push_back(o.mFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::uint16_t> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ(o.mFrame, 5);
    EXPECT_NEAR(o.mTime, 5.0f / 7, 2 * step);
    // The end of a play draws the next start time. The clock is not reset there, so the pause
    // counts from the start of the play.
    EXPECT_GE(o.mNextStart, 4.0f);
    EXPECT_LE(o.mNextStart, 7.0f);
}

TEST_F(AnimatedObjectTest, ShortPauseRestartsAtOnce)
{
    AnimatedObject o;
    o.Init(Sprite("once5"), 0, 0, 0.5f, 1, 1, 1); // truncates to 0, becomes 10
    EXPECT_EQ(o.mPause, 10u);
    o.mPause = 1;
    // Set by hand, so that the play runs without waiting for the first start time.
    o.mPlaying = 1;
    o.Update(1.6f); // a long frame: step 11 ends the play, next start 1 lies behind
    EXPECT_EQ(o.mPlaying, 0);
    EXPECT_LE(o.mNextStart, 1.0f);
    // The clock stands at 1.6 s, already past the next start, so even a tiny step begins a new
    // play.
    o.Update(0.001f);
    EXPECT_EQ(o.mPlaying, 1);
}

TEST_F(AnimatedObjectTest, OrientationIsRandomPerPlayAndMirrorsTheDraw)
{
    int mirrored = 0, plain = 0;
    AnimatedObject o;
    o.Init(Sprite("once5"), 50, 60, 1, 2, 1, 0.5f);
    for (int play = 0; play < 40; ++play) {
        // Each restart draws the orientation anew; 0 means mirrored.
        o.Restart();
        (o.mOrientation ? plain : mirrored)++;
        h.Begin();
        o.Draw();
        h.End();
        auto quads = h.Quads();
        ASSERT_EQ(quads.size(), 1u);
        // 24 x 20 frames at scale 2 about the point; mirrored, the left corner lies to the right.
        EXPECT_FLOAT_EQ(quads[0][0].x, o.mOrientation ? 26 : 74);
        EXPECT_EQ(quads[0][0].colour >> 24, 0x80u);
    }
    EXPECT_GT(mirrored, 0);
    EXPECT_GT(plain, 0);
}

TEST_F(AnimatedObjectTest, SeededRunsRepeat)
{
    auto run = [this]() {
        // Seeded inside the run, because the first run moves the generator on.
        SRand(77);
        AnimatedObject o;
        o.Init(Sprite("once5"), 0, 0, 2, 1, 1, 1);
        std::vector<int> trace;
        for (int i = 0; i < 2000; ++i) {
            o.Update(1.0f / 60);
            // Packs the state into one number: orientation 1, playing, frame 3 gives 1103.
            trace.push_back(o.mPlaying * 100 + o.mFrame + o.mOrientation * 1000);
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(AnimatedObjectTest, HiddenObjectsStandStillAndLoopingOnesComeBack)
{
    AnimatedObjectList list;
    ASSERT_TRUE(LoadAnimatedObjects("decor.lua", "AllObjects", list));
    AnimatedObject* looping = list[0];
    AnimatedObject* oneShot = list[1];
    EXPECT_TRUE(looping->Update(0.5f));
    HideAnimatedObjects(list);
    EXPECT_EQ(looping->mVisible, 0);
    EXPECT_FALSE(looping->Update(1));
    // A hidden object's clock is back at 0 and does not advance.
    EXPECT_EQ(looping->mTime, 0.0f);
    h.Begin();
    looping->Draw();
    h.End();
    EXPECT_TRUE(h.Quads().empty());

    ShowAnimatedObjects(list);
    EXPECT_EQ(looping->mPlaying, 1);
    EXPECT_EQ(oneShot->mPlaying, 0);
    // Drops earlier lines, so the check below covers only the update after showing.
    h.logLines.lines.clear();
    EXPECT_TRUE(looping->Update(0.5f));
    EXPECT_EQ(looping->mFrame, 3);
    EXPECT_FALSE(h.Logged("AnimatedObject::Update()"));
    // A shown one-shot starts its play at the next update.
    EXPECT_TRUE(oneShot->Update(0.01f));
    EXPECT_EQ(oneShot->mPlaying, 1);

    // The list operations touch objects 0 to 2 only.
    EXPECT_EQ(list[3]->mVisible, 0);
    EXPECT_FALSE(list[3]->Update(1));
    HideAnimatedObject(3, list); // already hidden
    // An index past the end is ignored.
    HideAnimatedObject(99, list);
    HideAnimatedObject(2, list);
    EXPECT_EQ(list[2]->mVisible, 0);
    DeleteAnimatedObjects(list);
}

TEST_F(AnimatedObjectTest, ShortListsAndSpritesWithoutFrames)
{
    AnimatedObjectList list;
    // Init() returns the object itself. The list's objects are on the heap and
    // DeleteAnimatedObjects() frees them.
    list.push_back((new AnimatedObject())->Init(Sprite("nosuch"), 0, 0, 3, 1, 1, 1));
    HideAnimatedObjects(list);
    // With a single object in the list, hiding and showing the whole list change nothing.
    EXPECT_EQ(list[0]->mVisible, 1);
    list[0]->mVisible = 0;
    ShowAnimatedObjects(list);
    EXPECT_EQ(list[0]->mVisible, 0);
    list[0]->mVisible = 1;
    // A sprite without frames cannot play: the update fails, logs a line and leaves the clock
    // alone.
    EXPECT_FALSE(list[0]->Update(1));
    EXPECT_EQ(list[0]->mTime, 0.0f);
    EXPECT_TRUE(h.Logged("нет кадров AnimatedObject::Update()"));
    h.Begin();
    list[0]->Draw();
    h.End();
    EXPECT_TRUE(h.Quads().empty());
    DeleteAnimatedObjects(list);
}

} // namespace

// The shipped decorations list (media/decorations.lua over the generated anim_decor.png) loads
// whole, plays without complaint and answers the list operations.
TEST_F(AnimatedObjectTest, TheShippedDecorationsLoadAndPlay)
{
    // The list comes from the source tree and the generated image from the build tree, so both are
    // searched.
    h.files->AddPath((testsupport::SourceDir() / "media").string());
    h.files->AddPath((testsupport::BuildDir() / "media").string());
    AnimatedObjectList list;
    ASSERT_TRUE(LoadAnimatedObjects("decorations.lua", "AllObjects", list));
    EXPECT_EQ(list.size(), 6u);
    EXPECT_FALSE(h.Logged("File not load"));
    EXPECT_FALSE(h.Logged("Error load Frame"));
    for (int frame = 0; frame < 60; ++frame)
        for (AnimatedObject* object : list)
            object->Update(1.0f / 60);
    HideAnimatedObjects(list);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(list[i]->mVisible, 0);
    ShowAnimatedObjects(list);
    for (int frame = 0; frame < 30; ++frame)
        for (AnimatedObject* object : list)
            object->Update(1.0f / 60);
    EXPECT_EQ(list[0]->mPlaying, 1);
    EXPECT_EQ(list[1]->mPlaying, 1);
    // No object in the list, looked at over 90 updates, lacked frames.
    EXPECT_FALSE(h.Logged("AnimatedObject::Update()"));
    DeleteAnimatedObjects(list);
}
