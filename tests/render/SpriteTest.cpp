/*
 * Checks sprites from loading to the vertices that reach the device. SpriteTest adds a sprite
 * manager and a white 64 x 64 PNG to the renderer fixture, and its Drawn helper runs one scene and
 * returns the resulting corners. Most expected numbers follow from that image size, since a
 * texture coordinate is a pixel edge divided by 64. SpriteDataTest adds a Lua file with valid and
 * malformed tables and checks which value a sprite falls back to. The last tests cover a shipped
 * data file and the order of destruction.
 */
#include "ImageFixtures.h"
#include "RenderFixture.h"

#include "Render/Sprite.h"
#include "Render/SpriteManager.h"
#include "Script/LuaScript.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace Ravelin;
using namespace rendertest;

namespace {

// Corners are numbered 0 bottom left, 1 bottom right, 2 top right, 3 top left, with y growing
// downwards. The expectations on vertices below rely on this order.
class SpriteTest : public RenderTest {
protected:
    void SetUp() override
    {
        // The base comes first, because sprites load their textures through the renderer it
        // creates.
        RenderTest::SetUp();
        sprites = std::make_unique<SpriteManager>();
        dir = FixtureDir();
        // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs without
        // its image.
        ASSERT_TRUE(WritePng(dir + "sq64.png", 64, 64, [](int, int) { return 0xFFFFFFFFu; }));
    }
    void TearDown() override
    {
        // Sprites release their textures when deleted, so they must go while the renderer still
        // exists.
        sprites.reset();
        RenderTest::TearDown();
    }
    // The corners of the last quad drawn.
    std::vector<platform::Vertex> Drawn(Sprite* s, const std::function<void(Sprite*)>& draw)
    {
        // Clearing first means that an empty result can only come from this draw. The batches are
        // read after EndScene, which sends out what is still queued.
        device.ClearRecord();
        renderer->BeginFrame();
        renderer->BeginScene(nullptr);
        draw(s);
        renderer->EndScene();
        if (device.batches.empty())
            return {};
        return device.batches.back().vertices;
    }
    std::unique_ptr<SpriteManager> sprites;
    std::string dir;
};

} // namespace

TEST_F(SpriteTest, SourceRectangleSetsTextureCoordinatesAndMirrors)
{
    Sprite* s = sprites->CreateSprite(dir + "sq64.png");
    ASSERT_NE(s->GetTexture(), nullptr);
    EXPECT_EQ(s->GetSrcRect(), Rect(0, 0, 64, 64));
    // Edges lose their fraction: 10.7 becomes 10 and 20.9 becomes 20.
    s->SetSrcRect(Rect(10.7f, 0, 20.9f, 5));
    EXPECT_EQ(s->GetSrcRect(), Rect(10, 0, 20, 5));

    // Half the width is selected, so u runs from 0 to 32 / 64 = 0.5. Unmirrored, the bottom
    // corners have v = 1 and the top ones v = 0; a mirror flag swaps the two ends of its axis.
    struct Case {
        uint8_t h, v;
        float u0, u1, v0, v2;   // vertex 0 u, vertex 1 u, vertex 0 v, vertex 2 v
    } cases[] = {
        { 0, 0, 0, 0.5f, 1, 0 },
        { 1, 0, 0.5f, 0, 1, 0 },
        { 0, 1, 0, 0.5f, 0, 1 },
        { 1, 1, 0.5f, 0, 0, 1 },
    };
    for (const Case& c : cases) {
        // The flags are set before SetSrcRect because that call computes the texture coordinates.
        s->mMirrorH = c.h;
        s->mMirrorV = c.v;
        s->SetSrcRect(0, 0, 32, 64);
        const Vertex* v = s->mRenderData.mVertexData;
        EXPECT_FLOAT_EQ(v[0].u, c.u0) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(v[1].u, c.u1) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(v[3].u, c.u0) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(v[0].v, c.v0) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(v[1].v, c.v0) << int(c.h) << int(c.v);
        EXPECT_FLOAT_EQ(v[2].v, c.v2) << int(c.h) << int(c.v);
    }
    // Data-sized edges clamp instead of overflowing.
    s->SetSrcRect(Rect(NAN, -1e20f, 1e20f, 3));
    // NaN becomes 0 and the others stop at the limits of a 32-bit int. As a float, 2147483647
    // rounds to 2147483648.
    EXPECT_EQ(s->GetSrcRect(), Rect(0, -2147483648.0f, 2147483647.0f, 3));
}

// The sprite keeps the float colour as well as the packed one, and both have to agree.
TEST_F(SpriteTest, ColourIsPackedIntoEveryVertex)
{
    Sprite* s = sprites->CreateSprite("empty");
    s->SetColour(Colour(1, 0.5f, 0, 1));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->mRenderData.mVertexData[i].colour, 0xFFFF8000u);
    EXPECT_EQ(s->mColour, Colour(1, 0.5f, 0, 1));
}

// A 30 x 20 source drawn at (5, 7) spans x 5..35 and y 7..27. DrawScale takes a target size in
// pixels, not factors, so 100 x 50 at (1, 2) ends at (101, 52).
TEST_F(SpriteTest, DrawPlacesTheQuad)
{
    Sprite* s = sprites->CreateSprite(dir + "sq64.png");
    s->SetSrcRect(0, 0, 30, 20);
    auto v = Drawn(s, [](Sprite* p) { p->Draw(5, 7); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, 5);
    EXPECT_EQ(v[0].y, 27);
    EXPECT_EQ(v[2].x, 35);
    EXPECT_EQ(v[2].y, 7);
    EXPECT_EQ(v[3].u, 0);
    EXPECT_EQ(s->mX, 5);
    v = Drawn(s, [](Sprite* p) { p->DrawScale(1, 2, 100, 50); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].x, 101);
    EXPECT_EQ(v[1].y, 52);
    // An "empty" sprite drawn at its own size has no area; scaled, it is an untextured quad.
    Sprite* empty = sprites->CreateSprite("empty");
    v = Drawn(empty, [](Sprite* p) { p->Draw(10, 10); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, v[2].x);
    // The scene is written out here because the batch's texture is checked, and Drawn returns just
    // the vertices.
    device.ClearRecord();
    renderer->BeginFrame();
    renderer->BeginScene(nullptr);
    empty->DrawScale(0, 0, 512, 768);
    renderer->EndScene();
    ASSERT_EQ(device.batches.size(), 1u);
    EXPECT_EQ(device.batches[0].texture, nullptr);
}

// cx and cy shift the quad's centre away from the pivot at (100, 100), and the angle turns that
// shift too. At a quarter turn the offset (10, 0) becomes (0, 10), so the centre moves from (110,
// 100) to (100, 110), and the bounds swap their half sizes.
TEST_F(SpriteTest, DrawExScalesAndTurnsAboutThePivot)
{
    Sprite* s = sprites->CreateSprite(dir + "sq64.png");
    struct Case {
        float angle, cx, cy;
        float centreX, centreY;   // expected centre of the drawn quad
        float left, top, right, bottom;   // expected bounds
    } cases[] = {
        { 0, 0, 0, 100, 100, 84, 90, 116, 110 },
        { 0, 10, 0, 110, 100, 94, 90, 126, 110 },
        { float(M_PI / 2), 10, 0, 100, 110, 90, 94, 110, 126 },
    };
    // The odd width is deliberate input: 31 is drawn 32 wide, which gives the half width of 16 in
    // the bounds (84..116), while 20 gives a half height of 10.
    s->SetSrcRect(0, 0, 31, 20);
    for (const Case& c : cases) {
        auto v = Drawn(s, [&](Sprite* p) { p->DrawEx(100, 100, 1, 1, c.angle, c.cx, c.cy); });
        ASSERT_EQ(v.size(), 4u);
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, sx = 0, sy = 0;
        for (const auto& vx : v) {
            minX = std::min(minX, vx.x);
            maxX = std::max(maxX, vx.x);
            minY = std::min(minY, vx.y);
            maxY = std::max(maxY, vx.y);
            // The mean of the four corners is the centre, whatever the rotation.
            sx += vx.x / 4;
            sy += vx.y / 4;
        }
        EXPECT_NEAR(sx, c.centreX, 1e-3) << c.angle;
        EXPECT_NEAR(sy, c.centreY, 1e-3) << c.angle;
        EXPECT_NEAR(minX, c.left, 1e-3) << c.angle;
        EXPECT_NEAR(minY, c.top, 1e-3) << c.angle;
        EXPECT_NEAR(maxX, c.right, 1e-3) << c.angle;
        EXPECT_NEAR(maxY, c.bottom, 1e-3) << c.angle;
    }
    // Unrotated, vertex 0 is the bottom-left corner.
    auto v = Drawn(s, [](Sprite* p) { p->DrawEx(100, 100, 2, 0.5f, 0, 0, 0); });
    // Half sizes after scaling are 16 * 2 = 32 and 10 * 0.5 = 5, so the corner is at (100 - 32,
    // 100 + 5).
    EXPECT_FLOAT_EQ(v[0].x, 68);
    EXPECT_FLOAT_EQ(v[0].y, 105);
}

// At (90, 80) the sprite starts 10 left of and 20 above the clip area, so that much is cut from
// the source and drawing starts at (100, 100). At (150, 150) it would reach 214, so 50 pixels
// remain before 200. At 36 it ends exactly at 100: sharing an edge counts as outside, and nothing
// is drawn.
TEST_F(SpriteTest, ClippedDrawingCutsTheSourceRectangle)
{
    Sprite* s = sprites->CreateSprite(dir + "sq64.png");
    const Rect clip(100, 100, 200, 200);
    struct Case {
        float x, y;
        bool drawn;
        Rect cut;
        float px, py;   // where the top-left corner lands
    } cases[] = {
        { 90, 80, true, Rect(10, 20, 64, 64), 100, 100 },     // partly left of and above
        { 150, 150, true, Rect(0, 0, 50, 50), 150, 150 },     // over the right and bottom edges
        { 120, 120, true, Rect(0, 0, 64, 64), 120, 120 },     // wholly inside
        { 36, 120, false, Rect(), 0, 0 },                      // touching the left edge
        { 200, 120, false, Rect(), 0, 0 },                     // touching the right edge
        { 120, 36, false, Rect(), 0, 0 },                      // touching the top edge
    };
    for (const Case& c : cases) {
        // ClipAndDrawSprite leaves the cut rectangle in the sprite, so the full one is restored
        // before each case.
        s->SetSrcRect(0, 0, 64, 64);
        auto v = Drawn(s, [&](Sprite* p) { ClipAndDrawSprite(Rect(0, 0, 64, 64), clip, p, c.x, c.y); });
        EXPECT_EQ(!v.empty(), c.drawn) << c.x << "," << c.y;
        if (!c.drawn || v.empty())
            continue;
        EXPECT_EQ(s->GetSrcRect(), c.cut) << c.x << "," << c.y;
        EXPECT_EQ(v[3].x, c.px);
        EXPECT_EQ(v[3].y, c.py);
        // The quad shrinks along with the source, so the visible part is not stretched.
        EXPECT_EQ(v[1].x - v[0].x, c.cut.right - c.cut.left);
    }
    // DrawClip puts the edges back; the coordinates keep the cut until the next SetSrcRect.
    s->SetSrcRect(0, 0, 64, 64);
    auto v = Drawn(s, [&](Sprite* p) { p->DrawClip(clip, 90, 80); });
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(s->GetSrcRect(), Rect(0, 0, 64, 64));
    EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[3].u, 10.0f / 64);
}

// A missing file does not stop the sprite from being created. It has no texture, the failure is
// logged with the path, and the vertices still get white and depth 0.5.
TEST_F(SpriteTest, MissingImagesDrawUntextured)
{
    Sprite* s = sprites->CreateSprite(dir + "absent.png");
    EXPECT_EQ(s->GetTexture(), nullptr);
    EXPECT_TRUE(Logged("NullSprite::LoadImage is NULL " + dir + "absent.png"));
    EXPECT_EQ(s->mRenderData.mVertexData[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(s->mRenderData.mVertexData[0].z, 0.5f);
}

// Two sprites with the same path share one texture. The count holds the users beyond the first: 1
// for two sprites, 0 for the one that remains.
TEST_F(SpriteTest, ManagerDeletesOnlyWhatItHolds)
{
    Sprite* a = sprites->CreateSprite(dir + "sq64.png");
    Sprite* b = sprites->CreateSprite(dir + "sq64.png");
    Sprite* c = sprites->CreateSprite("empty");
    Texture* shared = a->GetTexture();
    EXPECT_EQ(shared, b->GetTexture());
    EXPECT_EQ(shared->mRefCount, 1);
    sprites->DeleteSprite(a);
    EXPECT_EQ(shared->mRefCount, 0);
    // The pointer is stale here, so the manager may compare it with its list but must not read
    // through it.
    sprites->DeleteSprite(a);          // already gone
    sprites->DeleteSprite(nullptr);
    // This sprite lives on the stack, so deleting it would be an error; being absent from the list
    // has to protect it.
    Sprite stranger;
    sprites->DeleteSprite(&stranger);  // never listed
    ASSERT_EQ(sprites->GetList().size(), 2u);
    EXPECT_EQ(sprites->GetList().front(), b);
    EXPECT_EQ(sprites->GetList().back(), c);
    sprites->DeleteAll();
    EXPECT_TRUE(sprites->GetList().empty());
    EXPECT_EQ(Textures().Count(), 0u);
}

// A render target belongs to the texture manager, not to the sprite showing it. Deleting the
// sprite must leave it listed, or the reset below could not recreate its device texture.
TEST_F(SpriteTest, RenderTargetStaysListedAfterItsSpriteGoes)
{
    Texture* target = Textures().CreateRenderTexture("picture");
    Sprite* picture = sprites->CreateSprite("empty");
    picture->SetTexture(target);
    // Binding a texture selects all of it and sizes the quad to match, here the 1024 x 768 of the
    // picture.
    EXPECT_EQ(picture->GetSrcRect(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(picture->mRenderData.mVertexData[2].x, 1024);
    EXPECT_EQ(picture->mRenderData.mVertexData[2].y, 768);
    EXPECT_TRUE(picture->mImageName.empty());
    sprites->DeleteSprite(picture);
    EXPECT_EQ(Textures().FindName(target), "picture");
    ASSERT_EQ(Textures().GetRenderTextures().size(), 1u);
    renderer->Reset(true);
    EXPECT_NE(target->GetDeviceTexture(), nullptr);
    // Rebinding a sprite from its own image to the target gives the image back.
    Sprite* s = sprites->CreateSprite(dir + "sq64.png");
    EXPECT_EQ(Textures().Count(), 2u);
    s->SetTexture(target);
    // The target alone remains: sq64.png lost its last user and was unloaded.
    EXPECT_EQ(Textures().Count(), 1u);
    s->SetTexture(nullptr);   // ignored
    EXPECT_EQ(s->GetTexture(), target);
}

namespace {

class SpriteDataTest : public SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // The stream closes when SetUp returns, which writes the script out before a test loads
        // it.
        std::ofstream out(dir + "cases.lua");
        out << "Full = { Image = '" << dir << "sq64.png', Pos = { 3, 4 }, SrcRect = { 0, 0, 32, 16 },\n"
            << "  Colour = { 1, 0.5, 0, 1 }, BlendMode = 'add', MirrorV = 1 }\n"
            << "Alpha = { BlendMode = 'alpha' }\n"
            << "Capital = { BlendMode = 'Add' }\n"
            << "Other = { BlendMode = 'glow' }\n"
            << "WrongTypes = { Image = 5, Pos = 'x', BlendMode = 2, MirrorH = 'yes', SrcRect = 'x' }\n"
            << "Short = { Image = '" << dir << "sq64.png', Pos = { 1 }, SrcRect = { 1, 2, 3 }, Colour = { 0, 0 } }\n"
            << "WholeMirrored = { Image = '" << dir << "sq64.png', MirrorH = 1 }\n"
            << "StringMirrored = { Image = '" << dir << "sq64.png', MirrorH = '1', MirrorV = '0' }\n"
            << "NotATable = 7\n";
    }
    // The sprite belongs to the manager, so callers need not delete it. The script is named again
    // with each call.
    Sprite* Load(const std::string& table) { return sprites->CreateSpriteFromFile(dir + "cases.lua", table); }
};

} // namespace

// SrcRect is 32 x 16 of 64, so u ends at 0.5 and v at 0.25. MirrorV puts the 0 at the bottom
// corners.
TEST_F(SpriteDataTest, EveryKeyIsRead)
{
    Sprite* s = Load("Full");
    ASSERT_NE(s->GetTexture(), nullptr);
    EXPECT_EQ(s->mX, 3);
    EXPECT_EQ(s->mY, 4);
    EXPECT_EQ(s->GetSrcRect(), Rect(0, 0, 32, 16));
    EXPECT_EQ(s->mRenderData.mVertexData[0].colour, 0xFFFF8000u);
    EXPECT_EQ(s->mRenderData.mBlend, 2);
    EXPECT_EQ(s->mMirrorV, 1);
    EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[0].v, 0);          // mirrored: top edge below
    EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[2].v, 16.0f / 64);
    EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[1].u, 0.5f);
}

// The match is case-sensitive. "Add" is treated like an unknown name and gives 1, not the 2 of
// "add".
TEST_F(SpriteDataTest, BlendModeNamesAreExact)
{
    EXPECT_EQ(Load("Alpha")->mRenderData.mBlend, 0);
    EXPECT_EQ(Load("Capital")->mRenderData.mBlend, 1);
    EXPECT_EQ(Load("Other")->mRenderData.mBlend, 1);
}

TEST_F(SpriteDataTest, MalformedKeysFallBack)
{
    Sprite* wrong = Load("WrongTypes");
    EXPECT_EQ(wrong->GetTexture(), nullptr);
    EXPECT_EQ(wrong->mX, 0);
    // A value that is not a string gives 0, unlike an unknown name, which gives 1.
    EXPECT_EQ(wrong->mRenderData.mBlend, 0);
    EXPECT_EQ(wrong->mMirrorH, 0);
    EXPECT_EQ(wrong->GetSrcRect(), Rect(0, 0, 0, 0));
    // A list that is too short is not used in part: Pos = { 1 } does not set x to 1. The image
    // itself loads, so the empty rectangle comes from the short SrcRect and not from a missing
    // texture.
    Sprite* shortLists = Load("Short");
    EXPECT_EQ(shortLists->mX, 0);                                  // "Pos" unchanged
    EXPECT_EQ(shortLists->GetSrcRect(), Rect(0, 0, 0, 0));         // "SrcRect" emptied
    EXPECT_EQ(shortLists->mColour, Colour(1, 1, 1, 1));             // "Colour" white
    EXPECT_EQ(shortLists->mRenderData.mVertexData[3].colour, 0xFFFFFFFFu);
}

// With no SrcRect the source is the full image, and the mirror flag must still reach the texture
// coordinates: u runs from 1 to 0. The string '0' has to count as off, not as a non-empty value.
TEST_F(SpriteDataTest, MirrorWithoutASourceRectangleMirrorsTheWholeImage)
{
    // A numeric string is a number here as in every other reader.
    for (const char* name : { "WholeMirrored", "StringMirrored" }) {
        SCOPED_TRACE(name);
        Sprite* s = Load(name);
        EXPECT_EQ(s->mMirrorH, 1);
        EXPECT_EQ(s->mMirrorV, 0);
        EXPECT_EQ(s->GetSrcRect(), Rect(0, 0, 64, 64));
        EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[0].u, 1);
        EXPECT_FLOAT_EQ(s->mRenderData.mVertexData[1].u, 0);
    }
}

// A missing table and a global that is no table give the same result: a sprite with default
// vertices, never null. The manager lists such sprites too, so they can be deleted like others.
TEST_F(SpriteDataTest, MissingTablesGiveDefaultSprites)
{
    for (const char* name : { "Absent", "NotATable" }) {
        Sprite* s = Load(name);
        EXPECT_EQ(s->GetTexture(), nullptr) << name;
        EXPECT_EQ(s->GetSrcRect(), Rect()) << name;
        EXPECT_EQ(s->mRenderData.mVertexData[1].colour, 0xFFFFFFFFu) << name;
        EXPECT_EQ(s->mRenderData.mVertexData[1].u, 1) << name;
        EXPECT_EQ(s->mRenderData.mVertexData[1].z, 0.5f) << name;
    }
    EXPECT_EQ(sprites->GetList().size(), 2u);
    sprites->DeleteSprite(sprites->GetList().front());
    EXPECT_EQ(sprites->GetList().size(), 1u);
}

// Needs BRINDLEWICK_SOURCE_DIR in the environment and fails without it. It checks that the script
// runs and defines these tables, not that their images load.
TEST_F(SpriteDataTest, TheDemonstrationFileLoads)
{
    const char* source = std::getenv("BRINDLEWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    files->AddPath(std::string(source) + "/media");
    Ravelin::LuaScript script;
    // DoFile returns true on failure, hence ASSERT_FALSE.
    ASSERT_FALSE(script.DoFile("sprites.lua"));
    for (const char* table : { "Plain", "Spinning", "MirroredH", "AtlasPart", "Additive", "Shade", "Marker" })
        EXPECT_TRUE(script.GetGlobal(table).IsTable()) << table;
}

// The names are created as c, a, b so that deletion in alphabetical order would not pass.
TEST_F(SpriteTest, ShutdownDeletesInCreationOrder)
{
    for (const char* name : { "c.png", "a.png", "b.png" })
        ASSERT_TRUE(WritePng(dir + name, 2, 2, [](int, int) { return 0xFFFFFFFFu; }));
    sprites->CreateSprite(dir + "c.png");
    sprites->CreateSprite(dir + "a.png");
    sprites->CreateSprite(dir + "b.png");
    // Drops the lines from loading, because the whole log is compared below and an extra line
    // would fail the test.
    lines.lines.clear();
    // Destroys the manager early; the reset in TearDown then finds an empty pointer and does
    // nothing.
    sprites.reset();
    const std::vector<std::string> expected = { "Unload Texture: " + dir + "c.png", "Unload Texture: " + dir + "a.png",
                                                "Unload Texture: " + dir + "b.png" };
    EXPECT_EQ(lines.lines, expected);
}
