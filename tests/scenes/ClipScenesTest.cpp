// The six clip scenes on small fixture pictures of known shape: their end times, captions and
// fades, the intro's chimney, walker and layers, the final clip's carousel and thank-you, what a
// release gives back, and a text the data does not name. The engine timer's step is 1/8 s,
// exact in binary, so the scene times fall on the time lines' edges.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "Game/GameInfo.h"
#include "Gui/Text.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Scenes/ClipScene1.h"
#include "Scenes/ClipScene2.h"
#include "Scenes/ClipScene3.h"
#include "Scenes/ClipScene4.h"
#include "Scenes/ClipScene5.h"
#include "Scenes/ClipScene6.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Ravelin::Real;
using Ravelin::Vector2;

namespace {

// Many expected values below count steps of this size, such as a fade of 0.125 after one frame or
// a walker at -93.75 after 25, so changing the step means working those numbers out again.
constexpr float kStep = 0.125f;
// A caption is drawn nine times: eight dark copies of its outline, then itself.
constexpr std::size_t kCaptionCopies = 9;

// Mesh k of a fixture picture: a 64 x 64 quad at (10 k, 5 k), standing still over its key
// frames, the last at `last` seconds.
Vector2 Corner(int k, int vertex)
{
    // The vertices run top left, top right, bottom left, bottom right: the low bit picks the side
    // and the high bit the row. For k = 7 they are (70, 35), (134, 35), (70, 99) and (134, 99), so
    // vertices 1 and 2 are opposite ends of a diagonal.
    return Vector2(Real(10 * k + (vertex % 2) * 64), Real(5 * k + (vertex / 2) * 64));
}

// Builds a Lua picture whose meshes m0, m1 and so on all use one image. Both key frames hold the
// same corners, so any movement a test sees comes from the scene's own code, while `last` still
// sets how long the picture runs.
std::string AnimFile(int meshes, float last, const std::string& image, const std::string& images = "")
{
    std::string text = "MeshList = {";
    for (int k = 0; k < meshes; ++k)
        text += " 'm" + std::to_string(k) + "',";
    text += " }\n";
    // Only the walker's fixture passes an image list. Its images differ in width from the meshes'
    // own image, which shows which of the two was drawn.
    if (!images.empty())
        text += "ImageList = { " + images + " }\n";
    for (int k = 0; k < meshes; ++k) {
        std::string corners;
        for (int v = 0; v < 4; ++v)
            corners += ", " + std::to_string(Corner(k, v).x) + ", " + std::to_string(Corner(k, v).y);
        text += "m" + std::to_string(k) + " = { Image = '" + image
            + "', NumsCell = { 2, 2 }, MeshSize = { 64, 64 }, SrcRect = { 0, 0, 64, 64 },"
              " Animation = { FramesList = { { 0"
            + corners + " }, { " + std::to_string(last) + corners + " } } } }\n";
    }
    return text;
}

// The trailing comma lets several entries be joined into one table, as smoke.particle does with
// three.
std::string Emitter() { return "{ Sprite = { Image = 'dot.tga' }, PerSecond = 20, LifeTime = 100 },"; }

const char* const kGlobals[] = { "scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1", "scene_2", "scene_2_1",
    "scene_2_1_1", "scene_3", "scene_3_1", "scene_4", "scene_4_1", "scene_4_2", "scene_4_3", "scene_4_4", "scene_5",
    "scene_5_1", "scene_5_2", "scene_6", "scene_6_1", "scene_6_2", "scene_6_3", "scene_6_4", "scene_6_5" };

// Each scene global names a key of its own; `left out` is not written.
std::string TextData(const std::string& leftOut = "")
{
    std::string text;
    for (const char* global : kGlobals)
        if (global != leftOut)
            text += std::string(global) + " = 'key_" + global + "'\n";
    return text;
}

// Writes a complete set of small data files for each test. A test that needs another shape
// overwrites a file before it makes its scene, because the scene reads the data in Load.
struct ClipScenes : ::testing::Test {
    ClipScenes()
    {
        // The angles outlive a scene, so without this reset the turns expected here would depend
        // on which tests ran earlier in the same process.
        ClipAngles::ResetForTests();
        timer = std::make_unique<Ravelin::TimerManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        info = std::make_unique<GameInfo>();
        // Sizes tell the textures apart in the recorded batches.
        h.WriteImage("clip.tga", 64, 64);
        h.WriteImage("cottage.tga", 48, 40);
        h.WriteImage("walk_own.tga", 16, 16);
        h.WriteImage("walk0.tga", 32, 32);
        h.WriteImage("walk1.tga", 32, 16);
        h.WriteImage("dot.tga", 8, 8);
        h.Write("clip_text.lua", "Text = { Font = 'test.fnt', TextArea = { 112, 620, 912, 690 }, HAlign = 'center',"
                                 " VAlign = 'center', Colour = { 1, 1, 1, 0 } }\n");
        std::vector<std::pair<std::string, std::string>> strings;
        // Captions share one short text, so tests tell them apart by mTextIndex and not by what is
        // drawn. The two strings added after the loop have names without the key_ prefix and are
        // the halves that ThanksText puts around the player's name.
        for (const char* global : kGlobals)
            strings.emplace_back(std::string("key_") + global, "words");
        strings.emplace_back("scene_6_5", "thank you ");
        strings.emplace_back("scene_6_6", " bloom");
        h.WriteStrings(strings);
        h.Write("scene_text_data.lua", TextData());
        // The captions' font is the font manager's, loaded once for the run.
        h.TestFont();
        // The mesh counts reach the highest mesh the tests look at, such as 24 in scene_5 and 22
        // in scene_6. Most pictures last a second, but scene_1.2 lasts 10 because its length
        // decides when the intro ends.
        h.Write("scene_1.anim", AnimFile(18, 1, "cottage.tga"));
        h.Write("scene_1.1.tobb.anim", AnimFile(2, 1, "walk_own.tga", "'walk0.tga', 'walk1.tga'"));
        h.Write("scene_1.1.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_1.2.anim", AnimFile(3, 10, "clip.tga"));
        h.Write("scene_2.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_2.1.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_3.anim", AnimFile(10, 1, "clip.tga"));
        h.Write("scene_4.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_4.1.anim", AnimFile(11, 1, "clip.tga"));
        h.Write("scene_5.anim", AnimFile(25, 1, "clip.tga"));
        h.Write("scene_6.anim", AnimFile(23, 1, "clip.tga"));
        h.Write("scene_6.1.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_6.2.anim", AnimFile(3, 1, "clip.tga"));
        h.Write("scene_6.3.anim", AnimFile(6, 1, "clip.tga"));
        h.Write("smoke.particle", "smoke = { " + Emitter() + Emitter() + Emitter() + " }\n");
        h.Write("tobb_smoke.particle", "tobb_smoke = { " + Emitter() + " }\n");
        h.Write("dust.particle", "dust = { " + Emitter() + " }\n");
    }
    ~ClipScenes() override
    {
        // The managers go in the reverse of the order they were made in, and before the harness,
        // which is the first member and so is destroyed last.
        info.reset();
        particles.reset();
        timer.reset();
    }

    // Keeps the concrete type, for tests that look into one scene's own pictures. MakeClip gives
    // the base type, for tests that loop over clip numbers.
    template <class Scene> std::unique_ptr<Scene> Make()
    {
        auto scene = std::make_unique<Scene>();
        scene->Load();
        return scene;
    }
    static std::unique_ptr<ClipScene> MakeClip(int n)
    {
        std::unique_ptr<ClipScene> scene;
        switch (n) {
        case 1: scene = std::make_unique<ClipScene1>(); break;
        case 2: scene = std::make_unique<ClipScene2>(); break;
        case 3: scene = std::make_unique<ClipScene3>(); break;
        case 4: scene = std::make_unique<ClipScene4>(); break;
        case 5: scene = std::make_unique<ClipScene5>(); break;
        default: scene = std::make_unique<ClipScene6>(); break;
        }
        scene->Load();
        return scene;
    }
    // One frame of the engine timer's step.
    bool Frame(ClipScene& scene, float step = kStep)
    {
        // The step is written straight into the timer the scene reads, so no real clock takes part
        // and a run gives the same times on any machine.
        timer->mDeltaTime = step;
        return scene.Update();
    }
    // Frames until the scene time is `until`; false when the clip ended first.
    bool RunTo(ClipScene& scene, float until)
    {
        // The time is tested before each frame, so a scene already at `until` gets no further
        // frame and an `until` of 0 runs none. A scene cannot go back: calls on the same scene
        // need rising times. With times in eighths, the run stops exactly on the one asked for.
        while (scene.mTime < until)
            if (!Frame(scene))
                return false;
        return true;
    }
    // The quads drawn by one Draw with a texture of that width.
    void DrawOnce(ClipScene& scene)
    {
        h.Begin();
        scene.Draw();
        h.End();
    }
    int QuadsOf(ClipScene& scene, int textureWidth)
    {
        // Draws a frame itself, so no DrawOnce is needed first. The draw is not without effect, as
        // some clips colour their meshes after it.
        DrawOnce(scene);
        int quads = 0;
        for (const auto& batch : h.device.batches)
            if (batch.texture != nullptr && batch.texture->Width() == textureWidth)
                quads += int(batch.QuadCount());
        return quads;
    }
    // Reads the top byte of the first vertex's ARGB colour, which stands for the whole mesh as
    // long as its vertices share one colour.
    static unsigned Alpha(Ravelin::Mesh* mesh) { return mesh->GetGrid()[0].colour >> 24; }

    guitest::Harness h;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<GameInfo> info;
};

// Vertex (x, y) turned about c by phi, as the scenes turn them.
Vector2 Turned(const Vector2& p, const Vector2& c, Real phi)
{
    // With y pointing down the screen, a positive angle turns clockwise: (1, 0) about the origin
    // by a quarter turn gives (0, 1), which is below it. The input must be the key frame's corner,
    // not a corner already turned.
    return Vector2(c.x + (p.x - c.x) * std::cos(phi) - (p.y - c.y) * std::sin(phi),
        c.y + (p.y - c.y) * std::cos(phi) + (p.x - c.x) * std::sin(phi));
}

Vector2 Midpoint12(int k)
{
    // Vertices 1 and 2 are diagonal, so for these quads this is the centre, (10 k + 32, 5 k + 32).
    // Mesh 7 gives (102, 67).
    return Vector2((Corner(k, 1).x + Corner(k, 2).x) / 2, (Corner(k, 1).y + Corner(k, 2).y) / 2);
}

} // namespace

// Clip 1 is left out because its end hangs on the length of a picture and has a test of its own.
// The end time itself still counts as running: clip 2 goes on at 26 s and ends on the frame to
// 26.125 s.
TEST_F(ClipScenes, StoryClipsEndJustAfterTheirTimesFadedToBlack)
{
    const struct {
        int clip;
        float end;
    } cases[] = { { 2, 26 }, { 3, 26 }, { 4, 35 }, { 5, 29 }, { 6, 43 } };
    for (const auto& c : cases) {
        auto scene = MakeClip(c.clip);
        EXPECT_TRUE(RunTo(*scene, c.end)) << "clip " << c.clip << " still runs at its end time";
        // Open windows of a second hold seven steps of 1/8 s.
        EXPECT_GE(scene->GetOverlayAlpha(), 0.875f) << "clip " << c.clip;
        EXPECT_FALSE(Frame(*scene)) << "clip " << c.clip << " ends on the next frame";
    }
}

TEST_F(ClipScenes, CaptionsFollowEachClipsTimeLine)
{
    const struct {
        int clip;
        float time;
        int index;
        float alpha; // negative: not checked
    } cases[] = {
        { 1, 8, -1, 0 }, { 1, 8.125f, 0, 0.125f }, { 1, 17.125f, 1, -1 }, { 1, 30.125f, 2, -1 }, { 1, 38.125f, 3, 0.25f },
        { 2, 3, -1, 0 }, { 2, 4, 0, 1 }, { 2, 12, 0, 0.125f }, { 2, 12.125f, 1, 0.25f }, { 2, 19.125f, 2, 0.25f },
        // From 6 s clip 3's first text is both coming in and going out.
        { 3, 1.5f, 0, 0.5f }, { 3, 7, 0, 0.875f }, { 3, 8.5f, 0, 0.25f }, { 3, 9.125f, 1, 0.125f },
        // Clip 4's texts come in at 9, 16, 26 and 31 s.
        { 4, 8.875f, 0, -1 }, { 4, 9.125f, 1, -1 }, { 4, 16, 1, -1 }, { 4, 16.125f, 2, -1 }, { 4, 26, 2, -1 },
        { 4, 26.125f, 3, -1 }, { 4, 31, 3, -1 }, { 4, 31.125f, 4, -1 },
        { 5, 4.125f, 0, 0.125f }, { 5, 11.125f, 1, -1 }, { 5, 17.125f, 2, -1 },
        { 6, 2.125f, 0, 0.125f }, { 6, 8.125f, 1, -1 }, { 6, 12.125f, 2, -1 }, { 6, 17.125f, 3, -1 },
        { 6, 22.125f, 4, -1 }, { 6, 28.125f, 5, -1 },
    };
    for (const auto& c : cases) {
        // A new scene for each row keeps the rows independent and lets them stand in any order of
        // time.
        auto scene = MakeClip(c.clip);
        ASSERT_TRUE(RunTo(*scene, c.time)) << c.clip << " at " << c.time;
        EXPECT_EQ(scene->mTextIndex, c.index) << "clip " << c.clip << " at " << c.time;
        if (c.alpha >= 0) {
            EXPECT_FLOAT_EQ(scene->mTextColour.a, c.alpha) << "clip " << c.clip << " at " << c.time;
        }
    }
}

TEST_F(ClipScenes, PartsFadeInAndOutAfterTheyAreDrawn)
{
    // Clips 3 and 4 colour their meshes as time goes; clips 5 and 6 after each draw.
    const struct {
        int clip;
        float time;
        std::size_t picture; // the picture's place in the scene
        std::size_t mesh;
        float alpha;
    } cases[] = {
        { 3, 8, 0, 0, 0.5f }, { 3, 8, 0, 9, 0.5f }, { 3, 10.5f, 0, 5, 0.5f }, { 3, 11, 0, 4, 0 },
        { 4, 18.5f, 1, 9, 0.5f }, { 4, 20.125f, 1, 0, 0 }, { 4, 20.125f, 1, 1, 0 }, { 4, 22.5f, 1, 10, 0.5f },
        { 5, 0.125f, 0, 24, 0 }, { 5, 3.75f, 0, 19, 0.625f }, { 5, 3.75f, 0, 14, 0 }, { 5, 11.875f, 0, 23, 0.625f },
        { 5, 13.5f, 0, 20, 0.5f }, { 5, 15, 0, 21, 0.5f },
        { 6, 0.125f, 0, 12, 0 }, { 6, 7, 0, 11, 0.5f }, { 6, 7, 0, 12, 0.5f }, { 6, 9.75f, 0, 12, 0.375f },
        { 6, 9.75f, 0, 13, 1 }, { 6, 5.5f, 0, 14, 0.25f }, { 6, 5.5f, 0, 15, 0.375f }, { 6, 5.125f, 0, 22, 0.375f },
        { 6, 5.125f, 0, 18, 0.625f },
    };
    for (const auto& c : cases) {
        auto scene = MakeClip(c.clip);
        ASSERT_TRUE(RunTo(*scene, c.time));
        // The alpha is read after a draw, because clips 5 and 6 set it there and would otherwise
        // still show the colour of an earlier frame.
        DrawOnce(*scene);
        ClipPicture* picture = nullptr;
        // Clips 3 and 5 share this base class, so the branch serves both. The picture column
        // matters for clip 4 alone, which has two pictures to choose from.
        if (auto* s3 = dynamic_cast<SinglePictureClipScene*>(scene.get()))
            picture = &s3->mPicture;
        else if (auto* s4 = dynamic_cast<ClipScene4*>(scene.get()))
            picture = c.picture == 0 ? &s4->mOrchard : &s4->mOrchard1;
        else if (auto* s6 = dynamic_cast<ClipScene6*>(scene.get()))
            picture = &s6->mFestival;
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->Mesh(c.mesh), nullptr);
        // The expected alpha goes through the same packing as the mesh's colour, so both sides
        // round to a byte in the same way.
        EXPECT_EQ(Alpha(picture->Mesh(c.mesh)), Ravelin::Colour::PackChannel(c.alpha))
            << "clip " << c.clip << " mesh " << c.mesh << " at " << c.time;
    }
}

TEST_F(ClipScenes, CaptionsAreDrawnOverADarkOutlineThatFadesWithThem)
{
    auto scene = Make<ClipScene2>();
    // At 3.5 s the caption is half faded in and at 5 s it is full, so the outline's alpha is
    // checked at 0.35 and at 0.7. The times must rise, as the same scene runs on.
    for (float t : { 3.5f, 5.0f }) {
        ASSERT_TRUE(RunTo(*scene, t));
        const float alpha = scene->mTextColour.a;
        DrawOnce(*scene);
        // The first vertex of every glyph quad, in drawing order.
        std::vector<platform::Vertex> glyphs;
        for (const auto& batch : h.device.batches)
            if (batch.texture != nullptr && batch.texture->Width() == 256)
                for (std::size_t v = 0; v < batch.vertices.size(); v += 4)
                    glyphs.push_back(batch.vertices[v]);
        ASSERT_FALSE(glyphs.empty());
        ASSERT_EQ(glyphs.size() % kCaptionCopies, 0u);
        // Eight dark copies about two pixels out, then the caption itself on top.
        const std::size_t per = glyphs.size() / kCaptionCopies;
        // The copies come one after another with the same number of glyphs, so the first glyph of
        // copy k is at k * per. "words" has five glyphs, which makes 45 quads and puts the
        // caption's own first glyph at 40.
        const platform::Vertex& own = glyphs[8 * per];
        EXPECT_EQ(own.colour, Ravelin::Colour(1, 1, 1, alpha).GetARGB()) << t;
        bool around[3][3] = {};
        for (std::size_t k = 0; k < 8; ++k) {
            const platform::Vertex& copy = glyphs[k * per];
            EXPECT_EQ(copy.colour, Ravelin::Colour(0, 0, 0, alpha * 0.7f).GetARGB()) << t;
            const float dx = copy.x - own.x, dy = copy.y - own.y;
            EXPECT_LE(std::max(std::fabs(dx), std::fabs(dy)), 2.0f);
            EXPECT_GE(std::max(std::fabs(dx), std::fabs(dy)), 1.0f);
            // Sorts each copy by the signs of its offset: row 0 is above, 2 below, column 0 left,
            // 2 right, and 1 means no offset. A copy up and to the left marks [0][0].
            around[dy < 0 ? 0 : dy > 0 ? 2 : 1][dx < 0 ? 0 : dx > 0 ? 2 : 1] = true;
        }
        EXPECT_TRUE(around[0][0] && around[0][2] && around[2][0] && around[2][2]) << "copies on every side";
    }
}

TEST_F(ClipScenes, TheIntroLiftsTheBlackOffTheFarmInBloomAndFadesOut)
{
    // The farm starts at 30 s, so a picture of 14 s moves the end to 44 s. With the fixture's 10 s
    // the clip would be over at 40 s and the later rows could not be reached.
    h.Write("scene_1.2.anim", AnimFile(3, 14, "clip.tga"));
    const struct {
        float time;
        float low, high; // the overlay's alpha
    } cases[] = { { 38, 0.875f, 1 }, { 38.5f, 0.875f, 1 }, { 40, 0, 0 }, { 43, 0, 0 }, { 43.875f, 0.75f, 0.875f } };
    for (const auto& c : cases) {
        auto scene = Make<ClipScene1>();
        ASSERT_TRUE(RunTo(*scene, c.time)) << c.time;
        EXPECT_GE(scene->GetOverlayAlpha(), c.low) << c.time;
        EXPECT_LE(scene->GetOverlayAlpha(), c.high) << c.time;
        if (c.time >= 40 && c.time <= 43) {
            EXPECT_EQ(scene->mTextIndex, 3) << "the last caption over the picture";
        }
    }
}

TEST_F(ClipScenes, TheIntroEndsWhenTheFarmHasRunOut)
{
    // The farm's picture runs for 10 s from 30 s.
    auto scene = Make<ClipScene1>();
    EXPECT_TRUE(RunTo(*scene, 39.875f));
    EXPECT_TRUE(scene->mFarm.mOn);
    EXPECT_FALSE(Frame(*scene)) << "over at 40 s";

    // A farm that runs past 45 s stays on its last picture until the clip is skipped.
    h.Write("scene_1.2.anim", AnimFile(3, 20, "clip.tga"));
    // The new scene is made and loaded before the old one is deleted. The farm stops advancing at
    // 45 s with 14.875 s played, so a picture of 20 s never gets to its end and the clip goes on.
    scene = Make<ClipScene1>();
    EXPECT_TRUE(RunTo(*scene, 60));
    EXPECT_TRUE(scene->mFarm.mOn);
    EXPECT_FALSE(scene->mCottage.mOn || scene->mRoad.mOn || scene->mWalker.mOn);
    EXPECT_FLOAT_EQ(scene->mFarm.Mesh(0)->mTime, 14.875f) << "not advanced after 45 s";
}

TEST_F(ClipScenes, TheWalkerSlidesToMinus290AndStopsThere)
{
    auto scene = Make<ClipScene1>();
    ASSERT_TRUE(RunTo(*scene, 17));
    EXPECT_FALSE(scene->mWalker.mOn);
    EXPECT_FLOAT_EQ(scene->mWalkerPos.x, 0);
    ASSERT_TRUE(RunTo(*scene, 20.125f));
    EXPECT_TRUE(scene->mWalker.mOn);
    EXPECT_FALSE(scene->mCottage.mOn);
    // The slide starts at 17 s and goes 30 pixels a second: 3.125 s make 93.75 pixels, or 3.75 for
    // each step.
    EXPECT_FLOAT_EQ(scene->mWalkerPos.x, -93.75f);
    EXPECT_FLOAT_EQ(scene->mWalkerPos.y, 87);
    // Drawn at whole pixels with its first image (32 wide), not its own (16 wide).
    DrawOnce(*scene);
    bool found = false;
    for (const auto& batch : h.device.batches) {
        ASSERT_FALSE(batch.texture != nullptr && batch.texture->Width() == 16) << "the walker's own image";
        if (batch.texture != nullptr && batch.texture->Width() == 32) {
            found = true;
            float left = 1e9f, top = 1e9f;
            for (int v = 0; v < 4; ++v) {
                left = std::min(left, batch.vertices[std::size_t(v)].x);
                top = std::min(top, batch.vertices[std::size_t(v)].y);
            }
            // The position -93.75 is cut towards zero to -93; rounding down would give -94. Taking
            // the least x and y of the first quad gives its top left corner whatever the order of
            // its vertices.
            EXPECT_FLOAT_EQ(left, -93) << "mesh 0 at x 0, moved by -93";
            EXPECT_FLOAT_EQ(top, 87);
        }
    }
    EXPECT_TRUE(found);

    ASSERT_TRUE(RunTo(*scene, 26.625f));
    // The last step before the stop. The next would reach -292.5, so the position is held at -290
    // instead.
    EXPECT_FLOAT_EQ(scene->mWalkerPos.x, -288.75f);
    const float walking = scene->mWalker.Mesh(1)->mTime;
    ASSERT_TRUE(RunTo(*scene, 29.875f));
    EXPECT_FLOAT_EQ(scene->mWalkerPos.x, -290);
    // The span from 26.625 to 29.875 s is 3.25 s, which is no whole number of the walk's
    // one-second loops, so a walk that kept running could not land on the same time by chance.
    EXPECT_FLOAT_EQ(scene->mWalker.Mesh(1)->mTime, walking) << "it stops animating at -290";
    EXPECT_EQ(scene->mWalker.Mesh(1)->mLoop, 1) << "its walk loops";
}

TEST_F(ClipScenes, TheChimneyPuffsTurnsAndWobblesOverItsKeyFrames)
{
    auto scene = Make<ClipScene1>();
    ASSERT_NE(scene->mSmoke.mSystem, nullptr);
    Ravelin::ParticleSystem& smoke = *scene->mSmoke.mSystem;
    ASSERT_EQ(smoke.GetEmitterCount(), 3u);
    // Adds the three loop flags, so 3 means all emitters puff and 0 means none does.
    auto loops = [&] {
        return smoke.mEmitters[0]->mLoop + smoke.mEmitters[1]->mLoop + smoke.mEmitters[2]->mLoop;
    };

    ASSERT_TRUE(RunTo(*scene, 2));
    EXPECT_EQ(loops(), 3) << "puffing before 3 s";
    EXPECT_FLOAT_EQ(ClipAngles::Intro(), 2);
    const Vector2 c = Midpoint12(7);
    // The place hangs on the centre of mesh 7: (102, 67) gives (-18, 47). The second emitter then
    // stands at (22, 77) and the third at x 422.
    const Vector2 place(c.x - 120, c.y - 20);
    EXPECT_EQ(scene->mSmokePlace, place);
    EXPECT_FLOAT_EQ(smoke.mEmitters[0]->mPosX, place.x);
    EXPECT_FLOAT_EQ(smoke.mEmitters[1]->mPosX, place.x + 40);
    EXPECT_FLOAT_EQ(smoke.mEmitters[1]->mPosY, place.y + 30);
    EXPECT_FLOAT_EQ(smoke.mEmitters[2]->mPosX, place.x + 440);
    // The stack turned by 4a about its top from the key frame, then wobbled; not compounded.
    const Vector2 stack0 = Turned(Corner(7, 0), c, 8);
    const Ravelin::Vertex& v7 = scene->mCottage.Mesh(7)->GetGrid()[0];
    EXPECT_NEAR(v7.x, stack0.x, 1e-3);
    EXPECT_NEAR(v7.y, stack0.y + 6 * std::sin(20.0f), 1e-3);
    // The cap turns by the same 8 radians as the stack but about its own centre, (112, 72).
    const Vector2 cap0 = Turned(Corner(8, 0), Midpoint12(8), 8);
    EXPECT_NEAR(scene->mCottage.Mesh(8)->GetGrid()[0].x, cap0.x, 1e-3);
    EXPECT_NEAR(scene->mCottage.Mesh(6)->GetGrid()[0].y, Corner(6, 0).y - 4 * std::sin(16.0f), 1e-3);
    EXPECT_NEAR(scene->mCottage.Mesh(9)->GetGrid()[3].y, Corner(9, 3).y + std::sin(26.0f), 1e-3);
    EXPECT_FLOAT_EQ(scene->mCottage.Mesh(9)->GetGrid()[0].x, Corner(9, 0).x) << "the pots only bob";

    ASSERT_TRUE(RunTo(*scene, 4));
    EXPECT_EQ(loops(), 0);
    EXPECT_FLOAT_EQ(scene->mCottage.Mesh(6)->GetGrid()[0].y, Corner(6, 0).y) << "no wobble between puffs";
    ASSERT_TRUE(RunTo(*scene, 6));
    EXPECT_EQ(loops(), 3) << "puffing again from 5 s";
    ASSERT_TRUE(RunTo(*scene, 8));
    EXPECT_EQ(loops(), 0) << "after 7.2 s the loop is cleared every frame";
    ASSERT_TRUE(RunTo(*scene, 17));
    // Puffing for 2.875 s before 3 s and 4.125 s from 5 s (the time before the step, 9 included).
    EXPECT_FLOAT_EQ(ClipAngles::Intro(), 7);
    EXPECT_TRUE(scene->mDust.mOn);
    EXPECT_FALSE(scene->mSmoke.mOn);

    // The angle lives on into the next play.
    scene = Make<ClipScene1>();
    ASSERT_TRUE(Frame(*scene));
    // The new scene adds its first step to the 7 left by the last one.
    EXPECT_FLOAT_EQ(ClipAngles::Intro(), 7.125f);
}

TEST_F(ClipScenes, TheCottageDrawsItsLayersAroundTheSmokeBefore11Seconds)
{
    auto scene = Make<ClipScene1>();
    ASSERT_TRUE(RunTo(*scene, 2.625f));
    EXPECT_TRUE(scene->mDust.mOn);
    // All 18, then 3 to 17 but the glow, then 3, 4 and 11 to 17.
    EXPECT_EQ(QuadsOf(*scene, 48), 18 + 14 + 9);
    ASSERT_TRUE(RunTo(*scene, 11));
    EXPECT_EQ(QuadsOf(*scene, 48), 18);
    ASSERT_TRUE(RunTo(*scene, 20));
    EXPECT_EQ(QuadsOf(*scene, 48), 18) << "the cottage stays under the road";
}

TEST_F(ClipScenes, TheGlowStartsClearOnEveryPlay)
{
    for (int play = 0; play < 2; ++play) {
        auto scene = Make<ClipScene1>();
        ASSERT_TRUE(Frame(*scene));
        DrawOnce(*scene);
        EXPECT_EQ(Alpha(scene->mCottage.Mesh(5)), 0u) << "play " << play;
        ASSERT_TRUE(RunTo(*scene, 4.5f));
        DrawOnce(*scene);
        EXPECT_EQ(Alpha(scene->mCottage.Mesh(5)), Ravelin::Colour::PackChannel(0.5f)) << "play " << play;
        ASSERT_TRUE(RunTo(*scene, 6));
        DrawOnce(*scene);
        EXPECT_EQ(Alpha(scene->mCottage.Mesh(5)), 255u) << "play " << play;
    }
}

TEST_F(ClipScenes, TheCarouselTurnsOnAnAngleThatOutlivesTheScene)
{
    auto scene = Make<ClipScene6>();
    ASSERT_TRUE(RunTo(*scene, 30));
    EXPECT_FLOAT_EQ(ClipAngles::Final(), 2);
    const Vector2 c = Midpoint12(5);
    // The carousel has turned for 2 s since 28 s, at 0.2 radians a second, which makes 0.4 about
    // the centre of mesh 5, (82, 57).
    Vector2 expected = Turned(Corner(5, 0), c, 0.4f);
    const Ravelin::Vertex* grid = scene->mFestival3.Mesh(5)->GetGrid();
    EXPECT_NEAR(grid[0].x, expected.x, 1e-3);
    EXPECT_NEAR(grid[0].y, expected.y, 1e-3);
    EXPECT_FLOAT_EQ(scene->mFestival3.Mesh(4)->GetGrid()[0].x, Corner(4, 0).x) << "only the carousel turns";

    // Deletes the first scene, so `grid` must be fetched again before it is read. The second play
    // carries on from 2: one step past 28 s the angle is 2.125, a turn of 0.425 radians.
    scene = Make<ClipScene6>();
    ASSERT_TRUE(RunTo(*scene, 28.125f));
    expected = Turned(Corner(5, 0), c, 0.2f * 2.125f);
    grid = scene->mFestival3.Mesh(5)->GetGrid();
    EXPECT_NEAR(grid[0].x, expected.x, 1e-3);
    EXPECT_NEAR(grid[0].y, expected.y, 1e-3);
}

TEST_F(ClipScenes, TheLastCaptionThanksThePlayerByName)
{
    info->SetPlayerName(u"ann");
    // The spaces around the name belong to the two strings; the composition adds none.
    EXPECT_EQ(ClipScene6::ThanksText(), u"thank you ann bloom");
    auto scene = Make<ClipScene6>();
    ASSERT_TRUE(RunTo(*scene, 30));
    ASSERT_EQ(scene->mTextIndex, ClipScene6::kThanksText);
    const int withAnn = QuadsOf(*scene, 256);
    EXPECT_GT(withAnn, 0);
    EXPECT_TRUE(scene->mText->mText.empty()) << "the composed text is for that draw only";
    EXPECT_EQ(scene->mText->mCaption, "key_scene_6_5");
    info->SetPlayerName(u"annann");
    // The name is changed while the scene is loaded, so the text has to be composed at the draw.
    // Three more letters, each drawn nine times, add 27 quads.
    EXPECT_EQ(QuadsOf(*scene, 256), withAnn + 3 * kCaptionCopies) << "the name is drawn";

    // Every other caption is its key's text.
    scene = Make<ClipScene6>();
    ASSERT_TRUE(RunTo(*scene, 23));
    EXPECT_GT(QuadsOf(*scene, 256), 0) << "\"words\"";
}

TEST_F(ClipScenes, ReleaseAndTheDestructorGiveBackEverySpriteEffectAndImage)
{
    for (int n = 1; n <= 6; ++n) {
        const std::size_t sprites = h.sprites->GetList().size();
        const std::size_t systems = particles->GetSystems().size();
        // The first pass releases and then deletes, so the destructor must cope with a scene
        // already released. The second leaves all the work to the destructor.
        for (bool release : { true, false }) {
            auto scene = MakeClip(n);
            // Shows that loading did add sprites; without it the equal counts below could hold for
            // a scene that made nothing.
            EXPECT_GT(h.sprites->GetList().size(), sprites) << n;
            ASSERT_TRUE(RunTo(*scene, 20)) << n;
            DrawOnce(*scene);
            if (release) {
                // As a skip does.
                scene->Release();
                EXPECT_EQ(h.sprites->GetList().size(), sprites) << n;
                EXPECT_EQ(particles->GetSystems().size(), systems) << n;
            }
            scene.reset();
            EXPECT_EQ(h.sprites->GetList().size(), sprites) << n << (release ? " released" : " deleted");
            EXPECT_EQ(particles->GetSystems().size(), systems) << n << (release ? " released" : " deleted");
        }
    }
}

TEST_F(ClipScenes, AMissingTextKeepsItsPlaceAndShowsNoCaption)
{
    // Replaces the fixture's data before the scene is made, with one global left out. The scene
    // keeps an empty entry in its place, so index 2 draws nothing and index 3 is still the text
    // that comes in at 26 s.
    h.Write("scene_text_data.lua", TextData("scene_4_2"));
    auto scene = Make<ClipScene4>();
    EXPECT_EQ(scene->mTexts, (std::vector<std::string> { "key_scene_4", "key_scene_4_1", "", "key_scene_4_3",
                                 "key_scene_4_4" }));
    EXPECT_TRUE(h.Logged("scene_text_data.lua: no text scene_4_2"));
    ASSERT_TRUE(RunTo(*scene, 10));
    EXPECT_GT(QuadsOf(*scene, 256), 0);
    ASSERT_TRUE(RunTo(*scene, 17));
    EXPECT_EQ(scene->mTextIndex, 2);
    EXPECT_EQ(QuadsOf(*scene, 256), 0);
    ASSERT_TRUE(RunTo(*scene, 26.5f));
    EXPECT_EQ(scene->mTextIndex, 3) << "the later texts keep their numbers";
    EXPECT_GT(QuadsOf(*scene, 256), 0);
}

TEST_F(ClipScenes, MissingMeshesAreSkipped)
{
    // Pictures with a single mesh: every reach past it is skipped, the clips still run.
    for (const char* file : { "scene_1.anim", "scene_1.1.tobb.anim", "scene_3.anim", "scene_4.1.anim",
             "scene_5.anim", "scene_6.anim", "scene_6.3.anim" })
        h.Write(file, AnimFile(1, 1, "clip.tga"));
    for (int n = 1; n <= 6; ++n) {
        auto scene = MakeClip(n);
        // There are no expectations here: the test passes if nothing crashes. The first round
        // draws before any update, and the loop stops once a clip has ended, as clip 2 has by 30
        // s.
        for (float t = 0; t < 45; t += 5) {
            if (!RunTo(*scene, t))
                break;
            DrawOnce(*scene);
        }
    }
}
