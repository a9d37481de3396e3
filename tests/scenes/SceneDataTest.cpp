// The clips' demo data, read through the real readers: every picture file loads with the meshes
// its scene reaches, each mesh cut from inside its own texture; the meshes the clips turn or
// wobble in place are rewritten from their key frames every frame; meshes faded in later cover
// nothing before their fade; the overgrown farm plays once for about 14 seconds; the caption globals name texts of strings.xml; the three effects
// load with the emitters clip 1 moves.
#include "File/FileSysManager.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Render/ImageFile.h"
#include "Render/JpegDecode.h"
#include "Render/PngDecode.h"
#include "Script/LuaScript.h"
#include "Script/locale_manager.h"
#include "Util/AniMeshContainer.h"

#include "support/AssertCatcher.h"
#include "support/DrawHarness.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SceneData : ::testing::Test {
    SceneData() : h("scenedata")
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        particles = std::make_unique<Ravelin::ParticleManager>();
        locale = std::make_unique<Ravelin::LocaleManager>();
    }
    void SetUp() override
    {
        if (!fs::exists(testsupport::BuildDir() / "media/scene_1.anim"))
            GTEST_SKIP() << "the demo data is built by `make` into build/media";
    }
    testsupport::DrawHarness h;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Ravelin::LocaleManager> locale;
};

struct ClipFile {
    const char* file;
    bool images;      // loaded with its images (the walking picture)
    std::size_t reach; // the scenes touch meshes below this index
};

const ClipFile kFiles[] = {
    { "scene_1.anim", false, 18 },
    { "scene_1.1.anim", false, 1 },
    { "scene_1.1.tobb.anim", true, 2 },
    { "scene_1.2.anim", false, 1 },
    { "scene_2.anim", false, 1 },
    { "scene_2.1.anim", false, 1 },
    { "scene_3.anim", false, 10 },
    { "scene_4.anim", false, 1 },
    { "scene_4.1.anim", false, 11 },
    { "scene_5.anim", false, 25 },
    { "scene_6.anim", false, 23 },
    { "scene_6.1.anim", false, 1 },
    { "scene_6.2.anim", false, 1 },
    { "scene_6.3.anim", false, 6 },
};

TEST_F(SceneData, EveryClipFileHoldsTheMeshesItsSceneReachesCutFromItsTextures)
{
    testsupport::AssertCatcher catcher;
    for (const ClipFile& c : kFiles) {
        SCOPED_TRACE(c.file);
        AniMeshContainer group;
        ASSERT_NO_THROW(group.Load(c.images, c.file));
        ASSERT_GE(group.GetMeshCount(), c.reach);
        if (c.images) {
            ASSERT_GE(group.GetImageCount(), 1u);
            ASSERT_NE(group.mImages[0], nullptr) << "the first image is drawn";
        }
        for (std::size_t i = 0; i < group.GetMeshCount(); ++i) {
            const AniMeshContainer::Entity* entry = group.GetMesh(i);
            ASSERT_NE(entry->mMesh, nullptr) << entry->mName;
            const Ravelin::AnimatedMesh& mesh = *entry->mMesh;
            EXPECT_NE(mesh.mRenderData.mTexture, nullptr) << entry->mName;
            const Ravelin::Rect& src = mesh.mSrcRect;
            EXPECT_GT(mesh.mTextureWidth, 1) << entry->mName;
            EXPECT_TRUE(src.left >= 0 && src.top >= 0 && src.right <= mesh.mTextureWidth && src.bottom <= mesh.mTextureHeight
                && src.right > src.left && src.bottom > src.top)
                << entry->mName << " cut " << src.left << "," << src.top << "," << src.right << "," << src.bottom;
            // Positions come from the key frames only: a mesh without them would sit at the corner.
            ASSERT_GE(mesh.mFrames.size(), 2u) << entry->mName;
            for (const auto& frame : mesh.mFrames)
                EXPECT_EQ(frame.positions.size(), mesh.GetVertexCount()) << entry->mName;
        }
    }
}

// A turn or wobble changes the vertices in place; the next update must put them back on the key
// frames, at any time the scene runs the picture (and after its last frame).
void ExpectRewrittenEveryFrame(AniMeshContainer& group, const std::vector<std::size_t>& meshes, float until)
{
    const float kStep = 1.0f / 64.0f;
    for (float t = 0; t < until; t += 1.5f) {
        group.SetTime(t);
        group.Update(kStep);
        for (std::size_t k : meshes) {
            SCOPED_TRACE("mesh " + std::to_string(k) + " at " + std::to_string(t) + " s");
            Ravelin::AnimatedMesh* mesh = group.GetMesh(k)->mMesh;
            ASSERT_GE(mesh->GetVertexCount(), 4u);
            Ravelin::Vertex* grid = mesh->GetGrid();
            const float x = grid[1].x, y = grid[1].y;
            for (int v = 0; v < 4; ++v) {
                grid[v].x += 40;
                grid[v].y -= 25;
            }
            group.Update(0);
            EXPECT_NEAR(grid[1].x, x, 0.5f);
            EXPECT_NEAR(grid[1].y, y, 0.5f);
        }
    }
}

TEST_F(SceneData, TurnedAndWobbledMeshesAreRewrittenFromKeyFramesEveryFrame)
{
    AniMeshContainer scene1;
    scene1.Load(false, "scene_1.anim");
    ExpectRewrittenEveryFrame(scene1, { 6, 7, 8, 9, 10 }, 18);
    AniMeshContainer carousel;
    carousel.Load(false, "scene_6.3.anim");
    ExpectRewrittenEveryFrame(carousel, { 5 }, 15);
}

// The area the mesh's grid covers after its picture has run `t` seconds.
float CoveredArea(AniMeshContainer& group, std::size_t k, float t)
{
    group.SetTime(t);
    group.Update(0);
    Ravelin::AnimatedMesh* mesh = group.GetMesh(k)->mMesh;
    const Ravelin::Vertex* grid = mesh->GetGrid();
    float l = grid[0].x, r = l, top = grid[0].y, b = top;
    for (std::size_t i = 0; i < mesh->GetVertexCount(); ++i) {
        l = std::min(l, grid[i].x);
        r = std::max(r, grid[i].x);
        top = std::min(top, grid[i].y);
        b = std::max(b, grid[i].y);
    }
    return (r - l) * (b - top);
}

// The harvest festival's dancers stand round the bonfire, none in its flames: where the clip
// first draws them no opaque pixel of the dancers' picture lands on one of the fire's.
TEST_F(SceneData, TheFestivalDancersStandClearOfTheBonfire)
{
    AniMeshContainer group;
    group.Load(false, "scene_6.anim");
    ASSERT_GT(group.GetMeshCount(), 8u); // 7 the bonfire, 8 the dancers
    group.SetTime(0);
    group.Update(0);
    std::ifstream in(testsupport::BuildDir() / "media/scene_6_parts.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ravelin::ArgbImage parts;
    ASSERT_TRUE(Ravelin::PngDecodeArgb(bytes.data(), bytes.size(), 8192, parts));
    struct Placed {
        Ravelin::Rect src;   // in the parts sheet
        Ravelin::Rect scene; // where the grid stands
    };
    auto place = [&](std::size_t k) {
        Ravelin::AnimatedMesh* mesh = group.GetMesh(k)->mMesh;
        const Ravelin::Vertex* grid = mesh->GetGrid();
        Placed p { mesh->GetSrcRect(), Ravelin::Rect(grid[0].x, grid[0].y, grid[0].x, grid[0].y) };
        for (std::size_t i = 0; i < mesh->GetVertexCount(); ++i) {
            p.scene.left = std::min(p.scene.left, grid[i].x);
            p.scene.right = std::max(p.scene.right, grid[i].x);
            p.scene.top = std::min(p.scene.top, grid[i].y);
            p.scene.bottom = std::max(p.scene.bottom, grid[i].y);
        }
        return p;
    };
    auto opaque = [&](const Placed& p, float x, float y) {
        if (x < p.scene.left || x >= p.scene.right || y < p.scene.top || y >= p.scene.bottom)
            return false;
        const auto u = std::uint32_t(p.src.left + (x - p.scene.left) / (p.scene.right - p.scene.left) * (p.src.right - p.src.left));
        const auto v = std::uint32_t(p.src.top + (y - p.scene.top) / (p.scene.bottom - p.scene.top) * (p.src.bottom - p.src.top));
        return u < parts.width && v < parts.height && (parts.pixels[std::size_t(v) * parts.width + u] >> 24) > 128;
    };
    const Placed fire = place(7), dancers = place(8);
    ASSERT_GT(fire.scene.right - fire.scene.left, 50.0f);
    int overlap = 0, firstX = 0, firstY = 0;
    for (int y = int(fire.scene.top); y < int(fire.scene.bottom); ++y)
        for (int x = int(fire.scene.left); x < int(fire.scene.right); ++x)
            if (opaque(fire, float(x) + 0.5f, float(y) + 0.5f) && opaque(dancers, float(x) + 0.5f, float(y) + 0.5f)) {
                if (overlap++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
    EXPECT_EQ(overlap, 0) << "pixels of dancers in the fire, the first at (" << firstX << ", " << firstY << ")";
}

// The clips colour these meshes only once their fade-in starts; before that they keep the
// loaded white, so their key frames fold them to nothing until then.
TEST_F(SceneData, MeshesFadedInLaterCoverNothingBeforeTheirFade)
{
    struct Late {
        const char* file;
        std::size_t mesh;
        float fade; // seconds into the picture
    };
    for (const Late& c : { Late { "scene_3.anim", 5, 8.5f }, Late { "scene_4.1.anim", 9, 9.0f }, Late { "scene_4.1.anim", 10, 13.0f } }) {
        SCOPED_TRACE(std::string(c.file) + " mesh " + std::to_string(c.mesh));
        AniMeshContainer group;
        group.Load(false, c.file);
        ASSERT_GT(group.GetMeshCount(), c.mesh);
        for (float t : { 0.0f, c.fade / 2, c.fade - 0.2f })
            EXPECT_LT(CoveredArea(group, c.mesh, t), 1.0f) << "at " << t << " s";
        EXPECT_GT(CoveredArea(group, c.mesh, c.fade + 0.1f), 1000.0f);
    }
}

// The clips' skies run smoothly from their top colour to their horizon's: down a column of each
// backdrop's sky no colour stays the same for more than a few rows (a sky painted in flat bands
// holds one colour for 12 to 30 rows of these half-size pictures).
TEST_F(SceneData, TheClipSkiesHaveNoBands)
{
    const struct {
        const char* file;
        int sky; // the sky's last row, in the picture's own rows
    } skies[] = { { "scene_1_sky.jpg", 230 }, { "scene_1.2_back.jpg", 180 }, { "scene_1.2_bloom.jpg", 180 },
        { "scene_2_back.jpg", 120 }, { "scene_2.1_back.jpg", 120 }, { "scene_3_flood.jpg", 140 },
        { "scene_3_bridge.jpg", 140 }, { "scene_4_back.jpg", 170 }, { "scene_5_back.jpg", 120 },
        { "scene_6_back.jpg", 120 }, { "scene_6.1_back.jpg", 100 }, { "scene_6.2_back.jpg", 150 },
        { "scene_6.3_back.jpg", 140 } };
    for (const auto& sky : skies) {
        const auto picture = Ravelin::JpegDecode((testsupport::BuildDir() / "media" / sky.file).string());
        ASSERT_NE(picture, nullptr) << sky.file;
        ASSERT_GT(picture->height, std::uint32_t(sky.sky)) << sky.file;
        for (std::uint32_t x : { 6u, picture->width / 3, picture->width - 6 }) {
            int run = 1, longest = 1;
            for (int y = 3; y < sky.sky; ++y) {
                const std::uint8_t* above = &picture->pixels[(std::size_t(y - 1) * picture->width + x) * 4];
                const std::uint8_t* here = &picture->pixels[(std::size_t(y) * picture->width + x) * 4];
                run = std::equal(here, here + 3, above) ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, 8) << sky.file << " column " << x;
        }
    }
}

TEST_F(SceneData, TheOvergrownFarmPlaysOnceForAboutFourteenSecondsAndTheWalkLoops)
{
    AniMeshContainer farm;
    farm.Load(false, "scene_1.2.anim");
    // The intro ends on this picture running out: the file as loaded must not loop.
    for (std::size_t i = 0; i < farm.GetMeshCount(); ++i)
        EXPECT_EQ(farm.GetMesh(i)->mMesh->mLoop, 0) << farm.GetMesh(i)->mName;
    EXPECT_TRUE(farm.Update(13.5f)) << "still running before 13.5 s";
    EXPECT_FALSE(farm.Update(1.0f)) << "every mesh has ended by 14.5 s";

    AniMeshContainer walker;
    walker.Load(true, "scene_1.1.tobb.anim");
    Ravelin::AnimatedMesh* legs = walker.GetMesh(1)->mMesh;
    legs->mLoop = 1;
    ASSERT_GT(legs->mFrames.back().time, 0.0f);
    float moved = 0;
    const float start = legs->mFrames.front().positions.back().x;
    for (int i = 0; i < 64 * 6; ++i) {
        EXPECT_TRUE(legs->Update(1.0f / 64.0f));
        moved = std::max(moved, std::fabs(legs->GetGrid()[legs->GetVertexCount() - 1].x - start));
    }
    EXPECT_GT(moved, 4.0f) << "the feet swing";
}

// The caption keys the six scenes read, in their order.
const char* const kCaptionGlobals[] = { "scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1", "scene_2", "scene_2_1",
    "scene_2_1_1", "scene_3", "scene_3_1", "scene_4", "scene_4_1", "scene_4_2", "scene_4_3", "scene_4_4", "scene_5",
    "scene_5_1", "scene_5_2", "scene_6", "scene_6_1", "scene_6_2", "scene_6_3", "scene_6_4", "scene_6_5" };

TEST_F(SceneData, EveryCaptionGlobalNamesATextOfStringsXml)
{
    ASSERT_TRUE(locale->Load("strings.xml"));
    const auto& texts = locale->GetTexts();
    Ravelin::LuaScript script;
    script.DoFile("scene_text_data.lua", true);
    for (const char* name : kCaptionGlobals) {
        SCOPED_TRACE(name);
        Ravelin::LuaObject value = script.GetGlobal(name);
        ASSERT_TRUE(value.IsString());
        const auto it = texts.find(value.GetString());
        ASSERT_NE(it, texts.end()) << "no text " << value.GetString();
        EXPECT_FALSE(it->second.empty());
    }
    // Clip 6's last caption is composed around the player's name.
    ASSERT_TRUE(texts.count("scene_6_5") && texts.count("scene_6_6"));
    EXPECT_EQ(texts.at("scene_6_5"), "Thank you, ");
    EXPECT_EQ(texts.at("scene_6_6"), "! Brindlewick blooms again.");
}

TEST_F(SceneData, TheIntroEffectsLoadWithTheEmittersTheClipMoves)
{
    testsupport::AssertCatcher catcher;
    struct Effect {
        const char* file;
        const char* table;
        std::size_t emitters;
    };
    for (const Effect& e : { Effect { "smoke.particle", "smoke", 3 }, Effect { "tobb_smoke.particle", "tobb_smoke", 1 },
             Effect { "dust.particle", "dust", 1 } }) {
        SCOPED_TRACE(e.file);
        Ravelin::ParticleSystem* system = nullptr;
        ASSERT_NO_THROW(system = particles->CreateParticleSystem(e.file, e.table));
        EXPECT_EQ(system->GetEmitterCount(), e.emitters);
        for (std::size_t i = 0; i < system->GetEmitterCount(); ++i)
            EXPECT_NE(system->GetBaseParticleSystem(unsigned(i))->GetSprite()->mRenderData.mTexture, nullptr);
        // The smoke only loops while the clip says so; the walker's lantern smoke waits for him.
        system->Update(1.0f);
        if (std::string(e.table) == "tobb_smoke")
            EXPECT_EQ(system->GetLiveCount(), 0u);
        else
            EXPECT_GT(system->GetLiveCount(), 0u);
        particles->DeleteParticleSystem(system);
    }
}

} // namespace
