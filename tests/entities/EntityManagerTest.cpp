// The entity manager: ids and look-ups, load/init/update order, the three drawing passes, the
// shared effects and ownership.
#include "EntityHarness.h"

#include "Entity/EntityManager.h"
#include "Particle/ParticleSystem.h"

using namespace entitytest;

namespace {

// One emitter at a position, for the effect fixtures.
std::string Emitter(float x, float y)
{
    // Gives one entry of a Lua list with its trailing comma, so entries can be strung together
    // between the braces of a system's table.
    return "  { Sprite = { Image = 'dot.tga', Pos = { " + std::to_string(x) + ", " + std::to_string(y)
        + " } }, ParticlesQuota = 4, PerSecond = 1, LifeTime = 10 },\n";
}

// Writes small versions of the three particle files the manager loads, so that tests need no demo
// data. The probes share one journal, where each line is an entity's id and what was asked of it.
// Managers are locals of the tests and die before the journal, so even the deletions are recorded.
struct ManagerTest : ::testing::Test {
    ManagerTest()
    {
        h.WriteImage("dot.tga", 4, 4);
        h.Write("stealing.particle", "stealing = {\n" + Emitter(0, 0) + "}\n");
        h.Write("buildingup.particle", "BuildingUp = {\n" + Emitter(0, 0) + "}\n");
        // Five emitters at different places, so that a move of the whole group can be told from
        // setting them all to one point.
        h.Write("buildingupgrade.particle", "BuildingUpgrade = {\n" + Emitter(10, 10) + Emitter(20, 10) + Emitter(10, 30)
                + Emitter(0, 0) + Emitter(5, 5) + "}\n");
    }

    Probe* Add(EntityManager& manager, EntityType type)
    {
        // The manager deletes what is registered with it; the returned pointer is only for looking
        // at and must not outlive the manager.
        auto* p = new Probe(type, &journal);
        manager.Register(p);
        return p;
    }

    Harness h;
    std::vector<std::string> journal;
};

TEST_F(ManagerTest, IdsFollowRegistrationAndATypeKeepsItsOrder)
{
    EntityManager manager;
    Probe* millA = Add(manager, ENTITY_MILL);
    Probe* bed = Add(manager, ENTITY_GARDEN);
    Probe* millB = Add(manager, ENTITY_MILL);
    Probe* store = Add(manager, ENTITY_STOREHOUSE);
    EXPECT_EQ(millA->mId, 0);
    EXPECT_EQ(bed->mId, 1);
    EXPECT_EQ(millB->mId, 2);
    EXPECT_EQ(store->mId, 3);
    EXPECT_EQ(manager.GetIdCounter(), 4);

    // With two mills the look-up by type gives the one registered first.
    EXPECT_EQ(manager.GetEntity(ENTITY_MILL), millA);
    EXPECT_EQ(manager.GetEntity(ENTITY_GARDEN), bed);
    EXPECT_EQ(manager.GetEntity(ENTITY_SHOP), nullptr);
    EXPECT_EQ(manager.GetEntityById(2), millB);
    EXPECT_EQ(manager.GetEntityById(3), store);
    EXPECT_EQ(manager.GetEntityById(-1), nullptr);
    EXPECT_EQ(manager.GetEntityById(4), nullptr);

    std::vector<Entity*> order;
    for (const auto& [type, entity] : manager.GetEntities())
        order.push_back(entity);
    // The list is sorted by type, not by id; within a type the order of registration holds, so
    // mill 0 stays before mill 2.
    EXPECT_EQ(order, (std::vector<Entity*>{ bed, store, millA, millB }));
}

TEST_F(ManagerTest, LoadInitAndUpdateGoThroughTheKindsInOrder)
{
    {
        // The inner block ends the manager's life before the journal is compared, so the deletions
        // are in it.
        EntityManager manager;
        Add(manager, ENTITY_MILL);
        Add(manager, ENTITY_GARDEN);
        Add(manager, ENTITY_MILL);
        manager.Load();
        manager.Init();
        // Probe::Update answers false, yet the manager's own answer stays true.
        EXPECT_TRUE(manager.Update(0.5f)); // whatever the entities answer
        EXPECT_NE(manager.GetStealingPS(), nullptr);
        EXPECT_EQ(h.particles->GetSystems().size(), 3u);
    }
    // The bed has id 1 but its kind comes first, so each round runs 1, 0, 2, and the deletions
    // follow the same order.
    EXPECT_EQ(journal, (std::vector<std::string>{ "1 load", "0 load", "2 load", "1 init", "0 init", "2 init", "1 update",
                           "0 update", "2 update", "1 delete", "0 delete", "2 delete" }));
    // The templates went with the manager.
    EXPECT_TRUE(h.particles->GetSystems().empty());
}

TEST_F(ManagerTest, EachPassDrawsItsKinds)
{
    EntityManager manager;
    Probe* bed = Add(manager, ENTITY_GARDEN);
    Probe* mill = Add(manager, ENTITY_MILL);
    Probe* store = Add(manager, ENTITY_STOREHOUSE);
    Probe* rope = Add(manager, ENTITY_ROPE);
    for (int frame = 0; frame < 2; ++frame) {
        for (std::uint16_t pass = 0; pass < 3; ++pass) {
            // The manager does not advance the pass itself here: its number has to be set before
            // each Draw.
            manager.mDrawCounter = pass;
            manager.Draw();
        }
    }
    // A bed: reset to 0 in pass 0, raised to 1 in pass 1. Others count frames from where they
    // were. A storehouse draws in the last pass with its counter untouched.
    EXPECT_EQ(bed->draws, (std::vector<std::uint16_t>{ 0, 1, 0, 1 }));
    // The counter is raised before drawing, so the first frame shows 1 and the second 2. Passes 0
    // and 2 leave the mill alone.
    EXPECT_EQ(mill->draws, (std::vector<std::uint16_t>{ 1, 2 }));
    EXPECT_EQ(rope->draws, (std::vector<std::uint16_t>{ 1, 2 }));
    EXPECT_EQ(store->draws, (std::vector<std::uint16_t>{ 0, 0 }));

    // Pass 1 alone: a bed not reset by pass 0 counts on like the others.
    journal.clear();
    manager.mDrawCounter = 1;
    manager.Draw();
    // The rope and the mill go from 2 to 3 and the bed from 1 to 2. The order is again by kind:
    // rope, bed, mill.
    EXPECT_EQ(journal, (std::vector<std::string>{ "3 draw 3", "0 draw 2", "1 draw 3" }));
    journal.clear();
    // A number past the last pass draws just what pass 2 does, the storehouse.
    manager.mDrawCounter = 7;
    manager.Draw();
    EXPECT_EQ(journal, (std::vector<std::string>{ "2 draw 0" }));
}

TEST_F(ManagerTest, TheUpgradeEffectMovesItsFiveEmittersTogether)
{
    EntityManager manager;
    manager.Load();
    Ravelin::ParticleSystem* upgrade = nullptr;
    // The other two fixture systems have one emitter each, so the count is enough to pick out the
    // upgrade effect.
    for (Ravelin::ParticleSystem* system : h.particles->GetSystems())
        if (system->GetEmitterCount() == 5)
            upgrade = system;
    ASSERT_NE(upgrade, nullptr);
    manager.AddUpgradePS(100, 200);
    // The first emitter goes to the given point and the rest keep their distance from it. From
    // (10, 10) to (100, 200) is a shift of (90, 190), so the second moves from (20, 10) to (110,
    // 200) and the fourth from (0, 0) to (90, 190).
    const float want[5][2] = { { 100, 200 }, { 110, 200 }, { 100, 220 }, { 90, 190 }, { 95, 195 } };
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(upgrade->GetBaseParticleSystem(i)->mPosX, want[i][0]) << i;
        EXPECT_FLOAT_EQ(upgrade->GetBaseParticleSystem(i)->mPosY, want[i][1]) << i;
    }
}

TEST_F(ManagerTest, AnUpgradeEffectOfFewerThanFiveEmittersIsOurDatasFault)
{
    // Replaces the fixture's file, so it has to come before Load. With four emitters the indices
    // end at 3, and the request for the fifth raises the assertion.
    h.Write("buildingupgrade.particle", "BuildingUpgrade = {\n" + Emitter(0, 0) + Emitter(1, 1) + Emitter(2, 2) + Emitter(3, 3) + "}\n");
    EntityManager manager;
    manager.Load();
    EXPECT_ASSERT_MESSAGE(manager.AddUpgradePS(100, 200), "index>size (ParticleSystem::GetBaseParticleSystem)");
}

TEST_F(ManagerTest, WithoutTemplatesTheEffectsOnlyLog)
{
    EntityManager manager; // not loaded
    manager.AddUpgradePS(1, 2);
    EXPECT_TRUE(h.Logged("! Error in EntityManager::AddUpgradePS"));
    manager.AddBuildingUpPS(1, 2);
    EXPECT_TRUE(h.Logged("! Error in GameParticleManager::AddParticleToDQ"));
    manager.StartStealing(1, 2);
    // Without a template there is nothing to start, so the list stays empty rather than holding a
    // null entry.
    EXPECT_TRUE(manager.GetStealingList().empty());
}

TEST_F(ManagerTest, StealingEffectsRunInTheManagersOwnList)
{
    EntityManager manager;
    manager.Load();
    manager.StartStealing(300, 400);
    ASSERT_EQ(manager.GetStealingList().size(), 1u);
    // The template's emitter is at (0, 0); the running effect stands at the point passed to
    // StartStealing.
    EXPECT_FLOAT_EQ(manager.GetStealingList().front()->GetBaseParticleSystem(0)->mPosX, 300);
    EXPECT_FLOAT_EQ(manager.GetStealingList().front()->GetBaseParticleSystem(0)->mPosY, 400);
}

TEST_F(ManagerTest, TheOverlayListKeepsItsOrderAndOwnsNothing)
{
    EntityManager manager;
    Probe* a = Add(manager, ENTITY_MILL);
    Probe* b = Add(manager, ENTITY_GARDEN);
    manager.AddOverlayEntity(b);
    manager.AddOverlayEntity(a);
    // The order is that of the AddOverlayEntity calls, not of ids or kinds. Both probes are also
    // registered, and that registration alone decides their deletion; deleting through this list
    // too would free them twice.
    EXPECT_EQ(manager.GetOverlayList(), (std::vector<Entity*>{ b, a }));
}

} // namespace
