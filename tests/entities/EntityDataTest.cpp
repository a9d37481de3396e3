// The demo data of the level objects' base, through the real readers.
#include "EntityHarness.h"

#include "Entity/BuyersArrow.h"
#include "Entity/EntityManager.h"
#include "Particle/ParticleSystem.h"
#include "Render/AnimatedSprite.h"

#include "support/ProgramRun.h"

using namespace entitytest;

namespace {

// Lets the readers find the demo data in two media folders, the one in the source tree and the one
// the build fills.
struct DemoDataTest : ::testing::Test {
    DemoDataTest()
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
    }
    Harness h;
};

TEST_F(DemoDataTest, TheIconSheetHoldsEveryOrderIconAndTheArrowOneFramePerBackground)
{
    EntityTaskManager rows;
    rows.Load();
    ASSERT_NE(rows.mSprite, nullptr);
    EXPECT_EQ(rows.mSprite->GetFrameCount(), 43u);
    // Frames are 23 pixels wide in one row, so the last of the 43, number 42, spans x 966 to 989.
    // Goods 124 has to land on it.
    EXPECT_EQ(rows.mSprite->GetFrame(42), Ravelin::Rect(42 * 23, 0, 43 * 23, 24));
    EXPECT_EQ(EntityTaskManager::FrameOfGoods(124), 42);

    BuyersArrow arrow;
    arrow.Load();
    ASSERT_NE(arrow.mSprite, nullptr);
    EXPECT_EQ(arrow.mSprite->GetFrameCount(), 4u);
    // Four frames of 64 x 73 side by side: number 3 starts at 3 * 64 = 192.
    EXPECT_EQ(arrow.mSprite->GetFrame(3), Ravelin::Rect(192, 0, 256, 73));
}

TEST_F(DemoDataTest, TheUpgradeEffectIsFiveEmitters)
{
    EntityManager manager;
    manager.Load();
    const auto& systems = h.particles->GetSystems();
    ASSERT_EQ(systems.size(), 3u);
    EXPECT_GE(systems[0]->GetEmitterCount(), 1u);
    EXPECT_GE(systems[1]->GetEmitterCount(), 1u);
    // AddUpgradePS places five emitters by index, so this system must have them all.
    EXPECT_EQ(systems[2]->GetEmitterCount(), 5u);
    EXPECT_FALSE(h.Logged("not found"));
}

} // namespace
