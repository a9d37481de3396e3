#include "EffectsHarness.h"

#include "Game/GameParticleManager.h"
#include "Particle/ParticleSystem.h"

#include "support/AssertCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using Ravelin::ParticleSystem;
using Ravelin::Vector2;

namespace {

const char* const kPlacedError
    = "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A manager whose twelve effect files come from the scratch folder: every kind's table holds
// `emitters` (two emitters at (10, 10) and (30, 5) unless told otherwise).
struct Fixture : ::testing::Test {
    explicit Fixture(const std::string& emitters = "{ Sprite = { Pos = { 10, 10 } }, LifeTime = 50 }, "
                                                   "{ Sprite = { Pos = { 30, 5 } }, LifeTime = 50 }")
    {
        for (int kind = 0; kind < NP_COUNT; ++kind) {
            const std::string name = GameParticleManager::KindName(kind);
            // File names are lower case, as the demo data's are; the manager asks in mixed case.
            h.Write(Lower(name) + ".particle", name + " = { " + emitters + " }\n");
        }
        manager = std::make_unique<GameParticleManager>();
        manager->Load();
    }
    ~Fixture() override { manager.reset(); }
    ParticleQueue& Queue() { return *manager->GetDrawQueue(); }

    effectstest::Harness h;
    std::unique_ptr<GameParticleManager> manager;
};

struct NoEmitters : Fixture {
    NoEmitters() : Fixture("") {}
};

TEST_F(Fixture, LoadsTwelveTemplatesThatTheEngineOwns)
{
    ASSERT_EQ(manager->mParticleSystems.size(), std::size_t(NP_COUNT));
    for (int kind = 0; kind < NP_COUNT; ++kind) {
        ParticleSystem* pattern = manager->mParticleSystems[unsigned(kind)];
        ASSERT_NE(pattern, nullptr) << kind;
        EXPECT_EQ(pattern->GetEmitterCount(), 2u) << kind;
        const auto& owned = h.particles->GetSystems();
        EXPECT_NE(std::find(owned.begin(), owned.end(), pattern), owned.end()) << kind;
    }
    EXPECT_NE(manager->GetTemplate(NP_SALE_PERS), manager->GetTemplate(NP_SALE_PERS_2))
        << "two callers place the sale sparkle independently";
    EXPECT_FALSE(h.Logged("not found"));

    // Loading again replaces the templates; destroying the manager gives them all back.
    manager->Load();
    EXPECT_EQ(manager->mParticleSystems.size(), std::size_t(NP_COUNT));
    EXPECT_EQ(h.particles->GetSystems().size(), std::size_t(NP_COUNT));
    manager.reset();
    EXPECT_TRUE(h.particles->GetSystems().empty());
}

// Groups move as a whole, their first emitter landing on the point; a single effect has every
// emitter put on the point. The template keeps the offsets for the next start.
TEST_F(Fixture, GroupsKeepTheirOffsetsAndSinglesGatherOnThePoint)
{
    const bool groups[NP_COUNT] = { false, false, false, false, false, true, false, true, true, true, true, true };
    for (int kind = 0; kind < NP_COUNT; ++kind) {
        EXPECT_EQ(GameParticleManager::IsGroup(kind), groups[kind]) << kind;
        ASSERT_TRUE(manager->AddParticleToDQ(kind, Vector2(100, 200))) << kind;
        ParticleSystem* copy = Queue().back();
        ASSERT_EQ(copy->GetEmitterCount(), 2u);
        const Vector2 second = groups[kind] ? Vector2(120, 195) : Vector2(100, 200);
        EXPECT_EQ(Vector2(copy->mEmitters[0]->mPosX, copy->mEmitters[0]->mPosY), Vector2(100, 200)) << kind;
        EXPECT_EQ(Vector2(copy->mEmitters[1]->mPosX, copy->mEmitters[1]->mPosY), second) << kind;
    }
    EXPECT_EQ(Queue().size(), std::size_t(NP_COUNT));

    // Placed again elsewhere, a group starts from where it stands now, not from its file.
    ASSERT_TRUE(manager->AddParticleToDQ(NP_BUILDING_UPGRADE, Vector2(-50, 0)));
    const ParticleSystem* again = Queue().back();
    EXPECT_EQ(Vector2(again->mEmitters[1]->mPosX, again->mEmitters[1]->mPosY), Vector2(-30, -5));
    const ParticleSystem* pattern = manager->GetTemplate(NP_BUILDING_UPGRADE);
    EXPECT_EQ(Vector2(pattern->mEmitters[0]->mPosX, pattern->mEmitters[0]->mPosY), Vector2(-50, 0));
}

TEST_F(Fixture, KindsOutOfRangeAndNullTemplatesAreRefusedAndLogged)
{
    testsupport::AssertCatcher noReports; // a report would throw and fail the test
    for (int kind : { int(NP_COUNT), -1, -1000, 1 << 30 }) {
        h.logLines.lines.clear();
        EXPECT_FALSE(manager->AddParticleToDQ(kind, Vector2(1, 2))) << kind;
        EXPECT_TRUE(h.Logged(kPlacedError)) << kind;
    }
    h.logLines.lines.clear();
    EXPECT_FALSE(manager->AddParticleToDQ(nullptr));
    EXPECT_TRUE(h.Logged("! Error in GameParticleManager::AddParticleToDQ"));
    EXPECT_FALSE(h.Logged(kPlacedError));
    EXPECT_TRUE(Queue().empty());
}

TEST(GameParticleManager, BeforeLoadEveryKindIsRefused)
{
    effectstest::Harness h;
    GameParticleManager manager;
    ASSERT_NE(manager.GetDrawQueue(), nullptr);
    EXPECT_FALSE(manager.AddParticleToDQ(NP_SALE_PERS, Vector2()));
    EXPECT_TRUE(h.Logged(kPlacedError));
    EXPECT_TRUE(manager.GetDrawQueue()->empty());
}

TEST_F(NoEmitters, AGroupWithoutEmittersIsRefusedASingleStillStarts)
{
    EXPECT_FALSE(manager->AddParticleToDQ(NP_ROPE_UPGRADE, Vector2(5, 5)));
    EXPECT_TRUE(h.Logged(kPlacedError));
    EXPECT_TRUE(Queue().empty());
    // Nothing to place: an empty copy starts and leaves at the next update.
    EXPECT_TRUE(manager->AddParticleToDQ(NP_BAG_BLAST, Vector2(5, 5)));
    EXPECT_EQ(Queue().size(), 1u);
    h.Step(0.02f);
    h.particles->UpdateList(Queue());
    EXPECT_TRUE(Queue().empty());
}

TEST_F(Fixture, TheTwoSaleSparklesArePlacedApartInOneFrame)
{
    ASSERT_TRUE(manager->AddParticleToDQ(NP_SALE_PERS, Vector2(100, 100)));
    ASSERT_TRUE(manager->AddParticleToDQ(NP_SALE_PERS_2, Vector2(600, 300)));
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue().front()->mEmitters[0]->mPosX, 100);
    EXPECT_EQ(Queue().back()->mEmitters[0]->mPosX, 600);
    // Each template keeps its own place: one caller's placing leaves the other's alone.
    EXPECT_EQ(manager->GetTemplate(NP_SALE_PERS)->mEmitters[0]->mPosX, 100);
    EXPECT_EQ(manager->GetTemplate(NP_SALE_PERS_2)->mEmitters[0]->mPosX, 600);
}

// The second form starts a copy of the caller's own template as the caller placed it; the
// caller keeps its template when the manager goes.
TEST_F(Fixture, ACallersOwnTemplateIsCopiedWhereItStands)
{
    h.Write("own.particle", "Own = { { Sprite = { Pos = { 0, 0 } }, LifeTime = 50 } }\n");
    ParticleSystem* own = h.particles->CreateParticleSystem("own.particle", "Own");
    own->SetPosition(Vector2(333, 44));
    ASSERT_TRUE(manager->AddParticleToDQ(own));
    ASSERT_EQ(Queue().size(), 1u);
    EXPECT_NE(Queue().back(), own);
    EXPECT_EQ(Queue().back()->mEmitters[0]->mPosX, 333);
    manager.reset();
    const auto& owned = h.particles->GetSystems();
    EXPECT_NE(std::find(owned.begin(), owned.end(), own), owned.end());
}

TEST(GameParticleManager, TheAccessorWithoutAManagerIsReported)
{
    testsupport::AssertCatcher catcher;
    try {
        _GetGameParticleManager();
        ADD_FAILURE() << "no report";
    } catch (const testsupport::AssertionRaised& raised) {
        EXPECT_EQ(raised.message, "GameParticleManager::mSingleton==NULL");
        EXPECT_EQ(raised.module, "Game.exe");
        EXPECT_EQ(raised.path, "Source\\Game\\GameParticleManager");
        EXPECT_EQ(raised.line, 8);
    }
}

TEST(GameParticleManager, DeletingAQueueFreesItsCopiesAndTheList)
{
    effectstest::Harness h;
    h.Write("e.particle", "Fx = { { Sprite = { Pos = { 0, 0 } }, LifeTime = 50 } }\n");
    ParticleSystem* pattern = h.particles->CreateParticleSystem("e.particle", "Fx");
    auto* queue = new ParticleQueue();
    h.particles->StartParticleSystem(*queue, pattern);
    h.particles->StartParticleSystem(*queue, pattern);
    DeleteParticleQueue(queue);
    EXPECT_EQ(queue, nullptr);
    DeleteParticleQueue(queue); // a second time does nothing
    EXPECT_EQ(h.particles->GetSystems().size(), 1u) << "the template is not the queue's";
}

// The demo data: every kind loads with its pictures, the groups have several emitters, and
// each effect, fired again and again over a long level, leaves the queue by itself.
TEST(GameParticleManager, TheDemoEffectsLoadPlayAndEnd)
{
    effectstest::Harness h;
    h.AddDemoData();
    GameParticleManager manager;
    manager.Load();
    EXPECT_FALSE(h.Logged("File not load"));
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
    EXPECT_FALSE(h.Logged("not found"));
    for (int kind = 0; kind < NP_COUNT; ++kind) {
        const ParticleSystem* pattern = manager.GetTemplate(kind);
        ASSERT_NE(pattern, nullptr) << kind;
        EXPECT_GE(pattern->GetEmitterCount(), GameParticleManager::IsGroup(kind) ? 2u : 1u) << kind;
    }

    ParticleQueue& queue = *manager.GetDrawQueue();
    const float dt = 1.0f / 60;
    h.Step(dt);
    for (int kind = 0; kind < NP_COUNT; ++kind) {
        ASSERT_TRUE(manager.AddParticleToDQ(kind, Vector2(400, 300)));
        std::size_t most = 0;
        int frames = 0;
        for (; frames < 60 * 30 && !queue.empty(); ++frames) {
            h.particles->UpdateList(queue);
            if (!queue.empty())
                most = std::max(most, queue.front()->GetLiveCount());
        }
        EXPECT_GT(most, 0u) << GameParticleManager::KindName(kind) << ": shows something";
        EXPECT_TRUE(queue.empty()) << GameParticleManager::KindName(kind) << ": still running after 30 s";
    }

    // Five minutes of firing every kind twice a second: the queue holds only what still plays.
    std::size_t longest = 0;
    for (int frame = 0; frame < 60 * 300; ++frame) {
        if (frame % 30 == 0)
            manager.AddParticleToDQ((frame / 30) % NP_COUNT, Vector2(400, 300));
        h.particles->UpdateList(queue);
        longest = std::max(longest, queue.size());
    }
    EXPECT_LT(longest, 40u);
}

} // namespace
