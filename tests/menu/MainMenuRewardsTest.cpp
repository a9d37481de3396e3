// The menu's rewards: one fade-in at a time with its flag and scene change, the preview's ramp
// and pulse, the select effect under overlapping rects, an unknown key, a fade of no length,
// and the data's defaults carried from entry to entry.
#include "gui/GuiHarness.h"

#include "Game/AchievementSystem.h"
#include "Particle/ParticleManager.h"
#include "Particle/ParticleSystem.h"
#include "Scenes/MainMenu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The menu sets this flag when a reward's fade-in ends, so the tests wait for it as the end of the
// fade.
constexpr std::uint32_t kShown = AchievementData::kMenuShown;

// Achievements 0 to 5 exist from the start with default data; a test makes a reward new, or new
// and already shown, by setting its flags before BuildShownRewards. The menu's statics outlive a
// test, so the constructor resets them.
struct MenuRewards : ::testing::Test {
    MenuRewards()
    {
        h.WriteImage("dot.tga", 8, 8);
        h.Write("fx.particle", "fx = { { Sprite = { Image = 'dot.tga' }, PartSysLifeTime = 2, PerSecond = 5 } }\n");
        for (std::uint32_t id = 0; id < 6; ++id)
            achievements.AddDefinition(id, AchievementData());
        MainMenu::ResetStatics();
    }
    // The emitters are switched off after creation, so an active effect later on proves that the
    // menu started it.
    Ravelin::ParticleSystem* Effect()
    {
        Ravelin::ParticleSystem* s = particles.CreateParticleSystem("fx.particle", "fx");
        for (Ravelin::BaseParticleSystem* e : s->mEmitters)
            e->mActive = 0;
        return s;
    }
    // Indexing creates the item if the id has none yet. It gets three effects of its own, and the
    // default effect time is pi/2, a fade of about 1.57 s.
    RewardItem& Item(std::uint32_t id, Ravelin::Rect hit = Ravelin::Rect(), float effectTime = 1.5707964f)
    {
        RewardItem& item = menu.mRewardItems[id];
        item.add = Effect();
        item.select = Effect();
        item.shine = Effect();
        item.hitRect = hit;
        item.effectTime = effectTime;
        return item;
    }
    // Find's result is used unchecked, so the id must have a definition: 0 to 5 here, unless the
    // test adds more.
    std::uint32_t& Flags(std::uint32_t id) { return achievements.Find(id)->mFlags; }
    void Mouse(float x, float y) { h.input->mMousePos = Ravelin::Vector2(x, y); }

    guitest::Harness h;
    Ravelin::ParticleManager particles;
    AchievementSystem achievements;
    MainMenu menu;
};

TEST_F(MenuRewards, TwoNewRewardsFadeInOneAfterTheOtherAndChangeTheSceneOnce)
{
    Item(3);
    Item(4);
    // Complete but not yet shown is the state that makes a reward fade in.
    Flags(3) = Flags(4) = AchievementData::kComplete;
    FlyBodyList& bodies = menu.mButterflies;
    // Both rewards add their points to the body at index 2, so three bodies are needed.
    for (int i = 0; i < 3; ++i)
        bodies.mBodies.push_back(new FlyBody(&bodies));
    ASSERT_TRUE(menu.BuildShownRewards());
    ASSERT_EQ(menu.mShownRewards.size(), 2u);
    RewardRecord& first = *menu.mShownRewards[0];
    RewardRecord& second = *menu.mShownRewards[1];
    float t = 0;
    // At 0.05 s a frame, a fade of 1.571 s ends on the 32nd frame, at 1.6 s. The second record is
    // checked only while the first is still fading, since the frame that ends the first is free to
    // start the next.
    while ((Flags(3) & kShown) == 0 && t < 5) {
        menu.UpdateRewardsMenu(0.05f);
        t += 0.05f;
        if ((Flags(3) & kShown) == 0) {
            EXPECT_EQ(second.started, 0) << "the second waits";
            EXPECT_EQ(second.fadeTime, 0);
        }
    }
    EXPECT_NEAR(t, 1.6f, 0.06f);
    EXPECT_EQ(first.started, 1);
    EXPECT_TRUE(bodies.mBodies[2]->HasPoint(651, 614));
    while ((Flags(4) & kShown) == 0 && t < 10) {
        menu.UpdateRewardsMenu(0.05f);
        t += 0.05f;
    }
    EXPECT_EQ(second.started, 1);
    EXPECT_TRUE(bodies.mBodies[2]->HasPoint(853, 413));
    EXPECT_EQ(bodies.mBodies[2]->mPoints.size(), 2u);
    // A rebuild and more frames change nothing again.
    ASSERT_TRUE(menu.BuildShownRewards());
    // These 40 frames cover 2 s, longer than a whole fade, so a reward that wrongly started over
    // would have time to end again and touch the scene.
    for (int i = 0; i < 40; ++i)
        menu.UpdateRewardsMenu(0.05f);
    EXPECT_EQ(bodies.mBodies[2]->mPoints.size(), 2u);
    EXPECT_FLOAT_EQ(MainMenu::RewardAlpha(*menu.mShownRewards[0], true), 1);
}

TEST_F(MenuRewards, PreviewRampsPulsesAndFallsBackFromWhereItWas)
{
    // The reward isn't complete, so hovering its rect shows the preview.
    RewardItem& item = Item(2, Ravelin::Rect(100, 100, 200, 200));
    Mouse(150, 150);
    float t = 0;
    const float dt = 1.0f / 64;
    // The bound sits half a step short of 2 so that the loop stops after 128 steps whatever the
    // rounding. The alpha climbs at 0.2/s and reaches 0.4 there.
    while (t < 2 - dt / 2) {
        menu.UpdateRewardsMenu(dt);
        t += dt;
    }
    EXPECT_NEAR(item.previewAlpha, 0.4f, 1e-4f);
    // One second past the ramp the pulse has the phase 5: cos(5) = 0.284 gives the factor 0.821,
    // and 0.821 * 0.4 = 0.328. At the end of the ramp the factor is 1, so the pulse starts without
    // a jump.
    while (t < 3 - dt / 2) {
        menu.UpdateRewardsMenu(dt);
        t += dt;
    }
    EXPECT_NEAR(item.previewAlpha, (std::cos(5.0f) * 0.25f + 0.75f) * 0.4f, 1e-3f);
    EXPECT_NEAR(item.previewAlpha, 0.328f, 1e-3f);
    Mouse(10, 10);
    menu.UpdateRewardsMenu(dt);
    // When the pointer leaves, the time is set back to the point of the ramp that has the current
    // alpha, 0.328 / 0.2 = 1.64 s, and then runs down by the frame. Counting down from 3 s instead
    // would make the picture jump.
    EXPECT_NEAR(item.previewTime, item.previewAlpha / 0.2f, 1e-3f);
    EXPECT_NEAR(item.previewTime, 1.64f - dt, 2e-3f);
    EXPECT_EQ(item.hovered, 0);
    // An earned and shown reward has no preview.
    Flags(2) = AchievementData::kComplete | kShown;
    // A preview still running down would lose another 1/64 s in the next frame.
    const float frozen = item.previewTime;
    menu.UpdateRewardsMenu(dt);
    EXPECT_FLOAT_EQ(item.previewTime, frozen);
}

TEST_F(MenuRewards, OnlyTheLaterOfOverlappingRewardsPlaysItsSelect)
{
    RewardItem& a = Item(1, Ravelin::Rect(100, 100, 200, 200));
    RewardItem& b = Item(5, Ravelin::Rect(150, 150, 250, 250));
    // Both are marked as shown already, so no fade-in delays their effects.
    Flags(1) = Flags(5) = AchievementData::kComplete | kShown;
    ASSERT_TRUE(menu.BuildShownRewards());
    // The point lies in both rects, and reward 5 comes after reward 1 in the shown list.
    Mouse(175, 175);
    menu.UpdateRewardsMenu(0.05f);
    EXPECT_TRUE(b.select->IsActive());
    EXPECT_EQ(b.select->mEmitters[0]->mLoop, 1);
    EXPECT_FALSE(a.select->IsActive());
    EXPECT_TRUE(a.shine->IsActive()) << "shine runs on every shown reward";
}

TEST_F(MenuRewards, UnknownKeyStopsTheRebuildAndAFadeOfNoLengthIsWhole)
{
    Item(1);
    // Reward 2 is complete but has no item, which makes the rebuild return false. Reward 1 was
    // entered before that and stays, so a false result doesn't mean an empty list.
    Flags(1) = Flags(2) = AchievementData::kComplete;
    EXPECT_FALSE(menu.BuildShownRewards());
    EXPECT_EQ(menu.mShownRewards.size(), 1u);

    RewardRecord record;
    RewardItem item;
    record.item = &item;
    // The alpha is the fade time over the effect time, 0.5 / 2 = 0.25 below. With both at 0 the
    // division would give NaN, so a fade of no length counts as finished.
    item.effectTime = 0;
    EXPECT_FLOAT_EQ(MainMenu::RewardAlpha(record, false), 1);
    item.effectTime = 2;
    record.fadeTime = 0.5f;
    EXPECT_FLOAT_EQ(MainMenu::RewardAlpha(record, false), 0.25f);
}

TEST_F(MenuRewards, LoadCarriesDefaultsFitsTheShineAndDropsDuplicates)
{
    // The second entry gives only its key and effects and takes the rest from the first. The third
    // repeats key 1, the fourth has no key and the last isn't a table, so none of these adds an
    // item.
    h.Write("menu_rewards.lua",
        "Rewards = { Image = 'dot.tga', SrcRect = { 0, 0, 8, 8 } }\n"
        "items = {\n"
        "  { Key = 0, NFrame = 2, Pos = { 10, 20 }, TimeEffect = 3, HitRect = { 10, 20, 50, 100 },"
        "    particleNameAdd = 'fx', particleNameSelect = 'fx', particleNameShine = 'fx' },\n"
        "  { Key = 1, particleNameAdd = 'fx', particleNameSelect = 'fx', particleNameShine = 'fx' },\n"
        "  { Key = 1, NFrame = 9, particleNameAdd = 'fx', particleNameSelect = 'fx', particleNameShine = 'fx' },\n"
        "  { NFrame = 4 }, 'x',\n"
        "}\n");
    // Two kept items with three effects each account for the 6 systems added to this count.
    const std::size_t before = particles.GetSystems().size();
    menu.LoadRewardsMenu();
    ASSERT_EQ(menu.mRewardItems.size(), 2u);
    const RewardItem& second = menu.mRewardItems.at(1);
    EXPECT_EQ(second.frame, 2) << "carried; the duplicate is dropped";
    EXPECT_FLOAT_EQ(second.pos.y, 20);
    EXPECT_FLOAT_EQ(second.effectTime, 3);
    EXPECT_FLOAT_EQ(second.hitRect.bottom, 100);
    // Both items name the same effect but need separate systems, because each shine is fitted to
    // its own item's rect.
    EXPECT_NE(second.shine, menu.mRewardItems.at(0).shine);
    EXPECT_EQ(particles.GetSystems().size(), before + 6) << "the duplicate's effects are deleted";
    const Ravelin::BaseParticleSystem* shine = second.shine->mEmitters[0];
    // The shine starts on the rect's bottom edge, at its left side, and spreads over the width, 50
    // - 10 = 40. A life of 4 s at speed 20 covers 80, the height from 100 to 20.
    EXPECT_FLOAT_EQ(shine->mPosX, 10);
    EXPECT_FLOAT_EQ(shine->mPosY, 100);
    EXPECT_FLOAT_EQ(shine->mRandPosX, 40);
    EXPECT_FLOAT_EQ(shine->mLifeTime, 4);
    EXPECT_FLOAT_EQ(shine->mVelocity, 20);
}

} // namespace

namespace {

// The scene change each reward makes when its fade-in ends.
TEST_F(MenuRewards, EachRewardChangesTheSceneByItsId)
{
    // The fixture stops at 5, and the rewards below go up to 14.
    for (std::uint32_t id = 6; id < 15; ++id)
        achievements.AddDefinition(id, AchievementData());
    FlyBodyList& bodies = menu.mButterflies;
    for (int i = 0; i < 3; ++i)
        bodies.mBodies.push_back(new FlyBody(&bodies));
    bodies.mBodies[1]->mPoints.push_back(Vector3(436, 254, 0.5f)); // already there: not added again
    // The counts are totals after all the fades, not what one reward adds. Body 1 ends with the
    // point placed above and two new ones; body 2 ends with one.
    struct Case {
        std::uint32_t id;
        std::size_t body;
        std::size_t points; // of that body once every reward is in
    } cases[] = { { 5, 2, 1 }, { 6, 1, 3 }, { 14, 1, 3 }, { 7, 2, 1 } };
    for (const Case& c : cases) {
        Item(c.id, Ravelin::Rect(), 0.1f);
        Flags(c.id) = AchievementData::kComplete;
    }
    // This reward acts on the thief and not on a body, so it stays out of the table. The time
    // starts at 4 to make its reset to 0 visible.
    Item(2, Ravelin::Rect(), 0.1f);
    Flags(2) = AchievementData::kComplete;
    menu.mThiefTime = 4;
    ASSERT_TRUE(menu.BuildShownRewards());
    // Five fades of 0.1 s, one after another, fit well within these 2 s.
    for (int i = 0; i < 40; ++i)
        menu.UpdateRewardsMenu(0.05f);
    EXPECT_EQ(menu.mThiefStopWhenDone, 1);
    EXPECT_FLOAT_EQ(menu.mThiefTime, 0);
    for (const Case& c : cases) {
        EXPECT_NE(Flags(c.id) & kShown, 0u) << c.id;
        EXPECT_EQ(bodies.mBodies[c.body]->mPoints.size(), c.points) << c.id;
    }
    EXPECT_TRUE(bodies.mBodies[1]->HasPoint(531, 287));
    EXPECT_TRUE(bodies.mBodies[1]->HasPoint(579, 402));
    // The point placed by hand is still first and keeps its own z.
    EXPECT_FLOAT_EQ(bodies.mBodies[1]->mPoints[0].z, 0.5f);
}

} // namespace
