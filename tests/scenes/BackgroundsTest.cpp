// The level backgrounds on the demo data (with a few files of the test's own where a fault
// needs a smaller case): which background a level byte makes, what each owns and gives back,
// the birds' wing beat and flight, the fixed water rows, the turning and flowing textures, the
// stand-still at step 0, and the draw order with its blend, colour and address modes.
#include "Render/AnimatedSprite.h"
#include "Render/Mesh.h"
#include "Render/Sprite.h"
#include "Render/Texture.h"
#include "Scenes/Backgrounds.h"
#include "Scenes/Bk01.h"
#include "Scenes/Bk02.h"
#include "Scenes/Bk03.h"
#include "Scenes/Bk04.h"
#include "Util/Random.h"

#include "support/DrawHarness.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr float kStep = 0.05f;

struct Backgrounds : ::testing::Test {
    Backgrounds() : h("backgrounds")
    {
        // The test's own files (written into the scratch folder) come before the demo data.
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        Ravelin::SRand(3);
    }

    template <class T> std::unique_ptr<T> Loaded()
    {
        auto background = std::make_unique<T>();
        background->Load();
        return background;
    }

    // The device textures of the batches drawn, a run of one texture counted once.
    std::vector<const platform::DeviceTexture*> DrawnTextures() const
    {
        std::vector<const platform::DeviceTexture*> drawn;
        for (const auto& batch : h.device.batches)
            if (drawn.empty() || drawn.back() != batch.texture)
                drawn.push_back(batch.texture);
        return drawn;
    }
    // The batches drawn with this drawable's texture.
    std::vector<const testsupport::RecordedBatch*> BatchesOf(const Ravelin::NullSprite* sprite) const
    {
        std::vector<const testsupport::RecordedBatch*> found;
        for (const auto& batch : h.device.batches)
            if (batch.texture == Device(sprite))
                found.push_back(&batch);
        return found;
    }
    static const platform::DeviceTexture* Device(const Ravelin::NullSprite* sprite)
    {
        return sprite != nullptr && sprite->GetTexture() != nullptr ? sprite->GetTexture()->GetDeviceTexture() : nullptr;
    }
    static std::vector<Ravelin::Vertex> Grid(Ravelin::Mesh* mesh)
    {
        return std::vector<Ravelin::Vertex>(mesh->GetGrid(), mesh->GetGrid() + mesh->GetVertexCount());
    }
    // The angle by which a mesh's texture coordinates were turned about the texture centre,
    // from its first vertex.
    static float Turned(const Ravelin::Vertex& before, const Ravelin::Vertex& after)
    {
        return std::atan2(after.v - 0.5f, after.u - 0.5f) - std::atan2(before.v - 0.5f, before.u - 0.5f);
    }

    testsupport::DrawHarness h;
};

TEST_F(Backgrounds, LevelByteChoosesTheKindAndEachGivesBackAllItMade)
{
    struct Case {
        std::uint8_t type;
        const std::type_info& kind;
        const char* farewell;
    };
    const Case cases[] = {
        { 0, typeid(Bk01), "Bk01::~Bk01()" },
        { 1, typeid(Bk02), "Bk02::~Bk02()" },
        { 2, typeid(Bk03), "Bk03::~Bk03()" },
        { 3, typeid(Bk04), "Bk04::~Bk04()" },
        { 7, typeid(Bk01), "Bk01::~Bk01()" },
        { 255, typeid(Bk01), "Bk01::~Bk01()" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const std::size_t before = h.sprites->GetList().size();
        std::unique_ptr<Blank> background(CreateBackground(c.type));
        ASSERT_NE(background, nullptr);
        const Blank& made = *background;
        EXPECT_EQ(typeid(made), c.kind);
        background->Load();
        EXPECT_GT(h.sprites->GetList().size(), before);
        // The demo data has every picture the backgrounds name.
        for (const Ravelin::NullSprite* sprite : h.sprites->GetList())
            EXPECT_NE(sprite->GetTexture(), nullptr) << sprite->mImageName;
        h.logLines.lines.clear();
        background.reset();
        EXPECT_EQ(h.sprites->GetList().size(), before);
        EXPECT_TRUE(h.Logged(c.farewell));
    }
}

TEST_F(Backgrounds, LoadsInOrderWithTheSailsAndWheelClampedAndTheWaterWrapped)
{
    auto meadow = Loaded<Bk01>();
    // Sky, bird sprite and picture first, in the sprite manager's creation order.
    const std::vector<Ravelin::NullSprite*> made(h.sprites->GetList().begin(), h.sprites->GetList().end());
    ASSERT_EQ(made.size(), 7u);
    EXPECT_EQ(made[0], meadow->mSky);
    EXPECT_EQ(made[1], meadow->mBirdSprite);
    EXPECT_EQ(made[2], meadow->mPicture);
    EXPECT_EQ(made[3], meadow->mWater);
    EXPECT_EQ(made[4], meadow->mMills[0]);
    EXPECT_EQ(made[6], meadow->mMills[2]);
    EXPECT_EQ(meadow->mPicture->GetSrcRect(), Ravelin::Rect(0, 0, 1024, 722));
    EXPECT_EQ(meadow->mBirds.mUsed, 2);
    EXPECT_FLOAT_EQ(meadow->mBirds[0]->mFrameSpeed, 10);
    EXPECT_FLOAT_EQ(meadow->mBirds[1]->mFrameSpeed, 11);
    EXPECT_EQ(meadow->mWater->mRenderData.mAddress, Ravelin::ADDRESS_WRAP);
    // The sails are the map's picture, found whatever the case of its name.
    for (Ravelin::Mesh* mill : meadow->mMills) {
        EXPECT_EQ(mill->mRenderData.mAddress, Ravelin::ADDRESS_CLAMP);
        EXPECT_NE(mill->GetTexture(), nullptr);
    }
    // Mill B's corners moved by their offsets from the 64 x 64 square.
    const Ravelin::Real cornersB[4][2] = { { 10, 10 }, { 54, 15 }, { 10, 54 }, { 54, 49 } };
    for (int k = 0; k < 4; ++k) {
        const Ravelin::Vertex* v = meadow->mMills[1]->GetVertex(std::uint16_t(k % 2), std::uint16_t(k / 2));
        EXPECT_FLOAT_EQ(v->x, cornersB[k][0]) << k;
        EXPECT_FLOAT_EQ(v->y, cornersB[k][1]) << k;
    }

    auto valley = Loaded<Bk03>();
    EXPECT_EQ(valley->mWheel->mRenderData.mAddress, Ravelin::ADDRESS_CLAMP);
    EXPECT_EQ(valley->mRiver->mRenderData.mAddress, Ravelin::ADDRESS_WRAP);
    EXPECT_EQ(valley->mPond->mRenderData.mAddress, Ravelin::ADDRESS_WRAP);
    EXPECT_EQ(valley->mWheel->GetColumns(), 2);
    EXPECT_FLOAT_EQ(valley->mWheel->GetVertex(1, 1)->x, 128);
    // Ducks, the heron and the frogs.
    EXPECT_GE(valley->mAnimals.size(), 3u);
    EXPECT_EQ(valley->mPicture->GetSrcRect(), Ravelin::Rect(0, 0, 1024, 710));
    EXPECT_EQ(Loaded<Bk02>()->mPicture->GetSrcRect(), Ravelin::Rect(0, 0, 1024, 678));
    EXPECT_EQ(Loaded<Bk04>()->mPicture->GetSrcRect(), Ravelin::Rect(0, 0, 1024, 768));
}

TEST_F(Backgrounds, DemoDataHoldsEveryRowSixFramesLoopingPathsAndDriftingSkies)
{
    auto meadow = Loaded<Bk01>();
    auto orchard = Loaded<Bk02>();
    auto valley = Loaded<Bk03>();
    auto lakeside = Loaded<Bk04>();
    struct Water {
        Ravelin::Mesh* mesh;
        std::uint16_t rows;
    };
    for (const Water& w : { Water { meadow->mWater, 4 }, Water { valley->mRiver, 8 }, Water { valley->mPond, 2 },
             Water { lakeside->mRiver, 15 } }) {
        EXPECT_EQ(w.mesh->GetColumns(), 2);
        EXPECT_EQ(w.mesh->GetRows(), w.rows);
    }
    struct Flock {
        Ravelin::AnimatedSprite* sprite;
        const BackgroundBirdList* birds;
    };
    for (const Flock& f : { Flock { meadow->mBirdSprite, &meadow->mBirds }, Flock { valley->mBirdSprite, &valley->mBirds },
             Flock { lakeside->mBirdSprite, &lakeside->mBirds } }) {
        EXPECT_EQ(f.sprite->GetFrameCount(), 6u);
        for (int b = 0; b < f.birds->mUsed; ++b) {
            EXPECT_EQ((*f.birds)[unsigned(b)]->mPath.mLoop, 1);
            EXPECT_GE((*f.birds)[unsigned(b)]->mPath.mKeys.size(), 2u);
        }
    }
    for (const Ravelin::AnimatedSprite* sky : { meadow->mSky, orchard->mSky, valley->mSky, lakeside->mSky }) {
        ASSERT_GE(sky->mDrawExKeys.size(), 2u);
        EXPECT_NE(sky->mDrawExKeys.front()[0], sky->mDrawExKeys.back()[0]);
    }
}

TEST_F(Backgrounds, WingsBeatThroughTheFramesAndStartAgainAtTheCount)
{
    auto meadow = Loaded<Bk01>();
    ASSERT_EQ(meadow->mBirdSprite->GetFrameCount(), 6u);
    // 0.55 s: the first bird (10 a second) shows frame 5; the second (11) has passed 6 already.
    for (int i = 0; i < 11; ++i)
        meadow->Update(kStep);
    EXPECT_FLOAT_EQ(meadow->mBirds[0]->mFrame, 5.5f);
    EXPECT_FLOAT_EQ(meadow->mBirds[1]->mFrame, 0);
    h.Begin();
    meadow->Draw();
    h.End();
    // The first bird is drawn from frame 5 (the last sixth of the row), at half size.
    const auto birds = BatchesOf(meadow->mBirdSprite);
    ASSERT_EQ(birds.size(), 1u);
    ASSERT_EQ(birds[0]->QuadCount(), 2u);
    const std::vector<platform::Vertex> first(birds[0]->vertices.begin(), birds[0]->vertices.begin() + 4);
    float left = 1, right = 0;
    for (const platform::Vertex& v : first) {
        left = std::min(left, v.u);
        right = std::max(right, v.u);
    }
    EXPECT_NEAR(left, 5.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(right, 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(first[1].x - first[0].x), 32, 1e-3f);
    // 0.6 s: frame 6 is not below the count, so the beat starts again at 0.
    meadow->Update(kStep);
    EXPECT_FLOAT_EQ(meadow->mBirds[0]->mFrame, 0);

    // A sprite without frames keeps every bird at frame 0 and draws none.
    BackgroundBird bird(10);
    bird.Update(0.5f, 0);
    EXPECT_FLOAT_EQ(bird.mFrame, 0);
    Ravelin::AnimatedSprite* frameless = h.sprites->CreateAnimatedSprite("empty");
    ASSERT_EQ(frameless->GetFrameCount(), 0u);
    BackgroundBirdList list;
    list.Add(new BackgroundBird(10));
    h.Begin();
    DrawBackgroundBirds(list, frameless, 1);
    h.End();
    EXPECT_TRUE(h.device.batches.empty());
    DeleteBackgroundBirds(list);
}

TEST_F(Backgrounds, BirdsFlyAtOneHundredUnlessTheirPathSaysOtherwise)
{
    h.Write("bk01_birds.lua",
        "Bird = { Image = 'bird.tga', SrcRect = { 0, 0, 60, 10 }, Animation = { FramesCols = 6 } }\n"
        "BirdPath1 = { List2 = { { 0, 0 }, { 100, 0 } } }\n"
        "BirdPath2 = { Velocity = 40, Loop = 1, List2 = { { 0, 10 }, { 0, 50 } } }\n");
    h.WriteImage("bird.tga", 60, 10);
    auto meadow = Loaded<Bk01>();
    ASSERT_EQ(meadow->mBirds.mUsed, 2);
    EXPECT_FLOAT_EQ(meadow->mBirds[0]->mPath.mVelocity, 100);
    EXPECT_EQ(meadow->mBirds[0]->mPath.mLoop, 0);
    for (int i = 0; i < 10; ++i)
        meadow->Update(kStep);
    EXPECT_NEAR(meadow->mBirds[0]->mPosition.x, 50, 1e-3f);
    EXPECT_NEAR(meadow->mBirds[1]->mPosition.y, 30, 1e-3f);
    // The other stays where its last move on the path left it; the looping one comes round again.
    // (Steps of 5 and 2 units land exactly on the ends.)
    for (int i = 0; i < 25; ++i)
        meadow->Update(kStep);
    EXPECT_NEAR(meadow->mBirds[0]->mPosition.x, 95, 1e-3f);
    EXPECT_NEAR(meadow->mBirds[1]->mPosition.y, 40, 1e-3f);
    EXPECT_EQ(meadow->mBirds[1]->mPath.mLoop, 1);
}

TEST_F(Backgrounds, FixedRowsAreWrittenOnlyWhereTheMeshHasThem)
{
    // The meadow's water with two rows of the four, the valley's pond with a third row the
    // table does not know.
    h.Write("bk01_water.lua", "Wat1 = { Image = 'water.tga', NumsCell = { 2, 2 }, MeshSize = { 64, 64 } }\n");
    h.Write("bk03_water.lua",
        "river_1 = { Image = 'water.tga', NumsCell = { 2, 8 }, MeshSize = { 64, 64 } }\n"
        "pond = { Image = 'water.tga', NumsCell = { 2, 3 }, MeshSize = { 90, 90 } }\n");
    h.WriteImage("water.tga", 64, 64);

    auto meadow = Loaded<Bk01>();
    ASSERT_EQ(meadow->mWater->GetVertexCount(), 4u);
    EXPECT_EQ(meadow->mWater->GetRows(), 2);
    EXPECT_FLOAT_EQ(meadow->mWater->GetVertex(0, 0)->x, 377);
    EXPECT_FLOAT_EQ(meadow->mWater->GetVertex(1, 0)->y, 306);
    EXPECT_FLOAT_EQ(meadow->mWater->GetVertex(0, 1)->x, 500);
    EXPECT_FLOAT_EQ(meadow->mWater->GetVertex(1, 1)->y, 447);

    auto valley = Loaded<Bk03>();
    ASSERT_EQ(valley->mPond->GetRows(), 3);
    EXPECT_FLOAT_EQ(valley->mPond->GetVertex(1, 0)->x, 1023);
    EXPECT_FLOAT_EQ(valley->mPond->GetVertex(0, 1)->y, 710);
    // The third row keeps the grid the file built: cells of 90 / 2 by 90 / 3.
    EXPECT_FLOAT_EQ(valley->mPond->GetVertex(0, 2)->x, 0);
    EXPECT_FLOAT_EQ(valley->mPond->GetVertex(1, 2)->x, 45);
    EXPECT_FLOAT_EQ(valley->mPond->GetVertex(1, 2)->y, 60);
    EXPECT_FLOAT_EQ(valley->mRiver->GetVertex(1, 7)->x, 519);

    // The demo data has every row the tables list: the lakeside's river ends at its 15th.
    auto lakeside = Loaded<Bk04>();
    ASSERT_EQ(lakeside->mRiver->GetRows(), 15);
    EXPECT_FLOAT_EQ(lakeside->mRiver->GetVertex(0, 14)->x, 305);
    EXPECT_FLOAT_EQ(lakeside->mRiver->GetVertex(1, 14)->y, 432);
}

TEST_F(Backgrounds, TexturesTurnAndWaterFlowsWithTheStepAndStandStillAtZero)
{
    auto meadow = Loaded<Bk01>();
    auto valley = Loaded<Bk03>();
    auto lakeside = Loaded<Bk04>();
    for (int i = 0; i < 4; ++i) {
        meadow->Update(kStep);
        valley->Update(kStep);
        lakeside->Update(kStep);
    }
    // Everything that moves, as it stands.
    auto snapshot = [&] {
        std::vector<float> s;
        for (Ravelin::Mesh* mesh : { meadow->mWater, meadow->mMills[0], meadow->mMills[1], meadow->mMills[2],
                 valley->mRiver, valley->mPond, valley->mWheel, lakeside->mRiver })
            for (const Ravelin::Vertex& v : Grid(mesh))
                s.insert(s.end(), { v.x, v.y, v.u, v.v });
        for (const BackgroundBirdList* birds : { &meadow->mBirds, &valley->mBirds, &lakeside->mBirds })
            for (int b = 0; b < birds->mUsed; ++b)
                s.insert(s.end(), { (*birds)[unsigned(b)]->mPosition.x, (*birds)[unsigned(b)]->mPosition.y,
                                      (*birds)[unsigned(b)]->mFrame });
        for (const Ravelin::AnimatedSprite* sky : { meadow->mSky, valley->mSky, lakeside->mSky })
            s.insert(s.end(), { sky->mTrackTime, sky->mDrawEx[0] });
        for (const AnimatedObject* animal : valley->mAnimals)
            s.insert(s.end(), { animal->mTime, float(animal->mFrame), float(animal->mPlaying) });
        return s;
    };
    // A game window open: the level's step is 0.
    const std::vector<float> held = snapshot();
    for (int i = 0; i < 20; ++i) {
        meadow->Update(0);
        valley->Update(0);
        lakeside->Update(0);
    }
    const std::vector<float> still = snapshot();
    ASSERT_EQ(still.size(), held.size());
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(still[i], held[i]) << i << " of " << held.size();

    const auto water = Grid(meadow->mWater);
    const auto pond = Grid(valley->mPond);
    const auto river = Grid(lakeside->mRiver);
    const auto sail = Grid(meadow->mMills[0]);
    const auto wheel = Grid(valley->mWheel);
    const float birdX = meadow->mBirds[0]->mPosition.x;
    const float dt = 0.5f;
    meadow->Update(dt);
    valley->Update(dt);
    lakeside->Update(dt);
    // v falls by dt x 0.01 (the pond by half that); u and the positions stay.
    struct Flow {
        const std::vector<Ravelin::Vertex>& before;
        Ravelin::Mesh* mesh;
        float rate;
    };
    for (const Flow& f : { Flow { water, meadow->mWater, 0.01f }, Flow { pond, valley->mPond, 0.005f },
             Flow { river, lakeside->mRiver, 0.01f } }) {
        const auto after = Grid(f.mesh);
        for (std::size_t k = 0; k < after.size(); ++k) {
            EXPECT_NEAR(after[k].v, f.before[k].v - dt * f.rate, 1e-5f) << k;
            EXPECT_FLOAT_EQ(after[k].u, f.before[k].u) << k;
            EXPECT_FLOAT_EQ(after[k].x, f.before[k].x) << k;
        }
    }
    // The sails turn one way by dt x 0.1 about the texture centre, the wheel the other by dt x 0.125.
    EXPECT_NEAR(Turned(sail[0], Grid(meadow->mMills[0])[0]), dt * 0.1f, 1e-4f);
    EXPECT_NEAR(Turned(wheel[0], Grid(valley->mWheel)[0]), -dt * 0.125f, 1e-4f);
    EXPECT_NE(meadow->mBirds[0]->mPosition.x, birdX);
}

TEST_F(Backgrounds, DrawOrderStatesAndPlaces)
{
    {
        auto meadow = Loaded<Bk01>();
        h.Begin();
        meadow->Draw();
        h.End();
        EXPECT_EQ(DrawnTextures(), (std::vector<const platform::DeviceTexture*> { Device(meadow->mWater),
                                       Device(meadow->mSky), Device(meadow->mPicture), Device(meadow->mBirdSprite),
                                       Device(meadow->mMills[0]) }));
        for (const auto* batch : BatchesOf(meadow->mWater))
            EXPECT_EQ(batch->effective, platform::Address::Wrap);
        for (const auto* batch : BatchesOf(meadow->mPicture))
            EXPECT_EQ(batch->effective, platform::Address::Wrap);
        // Three sails in one clamped batch: C, A, B, each from its top-left corner.
        const auto sails = BatchesOf(meadow->mMills[0]);
        ASSERT_EQ(sails.size(), 1u);
        EXPECT_EQ(sails[0]->effective, platform::Address::Clamp);
        ASSERT_EQ(sails[0]->QuadCount(), 3u);
        const float corners[3][2] = { { 268 + 15, 85 + 10 }, { 236 + 5, 65 - 5 }, { 148 + 10, 95 + 10 } };
        for (int m = 0; m < 3; ++m) {
            EXPECT_FLOAT_EQ(sails[0]->vertices[std::size_t(m) * 4].x, corners[m][0]) << m;
            EXPECT_FLOAT_EQ(sails[0]->vertices[std::size_t(m) * 4].y, corners[m][1]) << m;
        }
        // The birds at half opacity.
        for (const platform::Vertex& v : BatchesOf(meadow->mBirdSprite)[0]->vertices)
            EXPECT_NEAR(double(v.colour >> 24), 127.5, 1);
        // The picture from its source rectangle, at the origin.
        const auto& picture = BatchesOf(meadow->mPicture)[0]->vertices;
        float bottom = 0;
        for (const platform::Vertex& v : picture)
            bottom = std::max(bottom, v.y);
        EXPECT_FLOAT_EQ(bottom, 722);
    }
    {
        auto orchard = Loaded<Bk02>();
        h.Begin();
        orchard->Draw();
        h.End();
        EXPECT_EQ(DrawnTextures(),
            (std::vector<const platform::DeviceTexture*> { Device(orchard->mSky), Device(orchard->mPicture) }));
    }
    {
        auto valley = Loaded<Bk03>();
        h.Begin();
        valley->Draw();
        h.End();
        std::vector<const platform::DeviceTexture*> expected { Device(valley->mRiver), Device(valley->mPond),
            Device(valley->mSky), Device(valley->mPicture), Device(valley->mWheel), Device(valley->mBirdSprite) };
        // Then the animals that are playing (the ducks and the heron from the start).
        expected.push_back(Device(valley->mAnimals[0]->mSprite));
        EXPECT_EQ(DrawnTextures(), expected);
        const auto wheel = BatchesOf(valley->mWheel);
        ASSERT_EQ(wheel.size(), 1u);
        EXPECT_EQ(wheel[0]->effective, platform::Address::Clamp);
        EXPECT_EQ(wheel[0]->blend, platform::Blend::Alpha);
        EXPECT_FLOAT_EQ(wheel[0]->vertices[0].x, 248);
        EXPECT_FLOAT_EQ(wheel[0]->vertices[0].y, 302);
        EXPECT_EQ(wheel[0]->vertices[0].colour >> 24, 191u);
        for (const platform::Vertex& v : BatchesOf(valley->mBirdSprite)[0]->vertices)
            EXPECT_EQ(v.colour >> 24, 255u);
        EXPECT_EQ(BatchesOf(valley->mRiver)[0]->effective, platform::Address::Wrap);
    }
    {
        auto lakeside = Loaded<Bk04>();
        h.Begin();
        lakeside->Draw();
        h.End();
        EXPECT_EQ(DrawnTextures(), (std::vector<const platform::DeviceTexture*> { Device(lakeside->mRiver),
                                       Device(lakeside->mSky), Device(lakeside->mPicture),
                                       Device(lakeside->mBirdSprite) }));
        // Every cell of the river: 14 quads.
        EXPECT_EQ(BatchesOf(lakeside->mRiver)[0]->QuadCount(), 14u);
    }
}

} // namespace
