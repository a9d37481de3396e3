/*
 * Starts real levels from the demo data and checks what Game::StartLevel leaves behind: the old
 * Level deleted, the new one loaded on a separate thread, the HUD enabled, the right track playing
 * and the game screen current. StartLevel and LoadAll return only when loading is over, so the
 * tests read the results straight away and expect both loader flags at zero. Later tests follow a
 * started level to its end, through teardown and under a pause. Many checks count log lines, so
 * the log is cleared just before the step being measured.
 */
#include "LevelWorld.h"

#include "App/Application.h"
#include "Entity/Clickable.h"
#include "Entity/EntityManager.h"
#include "Entity/EntityShop.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/EntityType.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Game/TableCost.h"
#include "Main/StartupGlobals.h"
#include "Particle/ParticleSystem.h"
#include "Pers/Pers.h"
#include "Pers/PersManager.h"
#include "Scenes/MoneyAnimation.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using leveltest::LevelWorld;

namespace {

TEST(StartLevel, ReplacesTheLevelLoadsItOnTheLoaderAndMakesTheGameCurrent)
{
    LevelWorld world;
    // The game already holds a level before any start, and that is the one whose deletion is
    // counted below.
    Level* first = world.game->GetLevel();
    ASSERT_NE(first, nullptr);
    GamePanel* panel = world.game->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsEnabled()) << "the HUD waits for a level";
    world.lines.lines.clear();

    ASSERT_TRUE(world.game->StartLevel(1));
    Level* level = world.game->GetLevel();
    EXPECT_EQ(world.Count("Level::~Level()"), 1) << "the old level is deleted once";
    EXPECT_EQ(world.game->Find("Level"), level);
    EXPECT_EQ(Level::getSingletonPtr(), level);
    EXPECT_TRUE(world.Logged("Load level lev01.lev"));
    EXPECT_EQ(level->Count(), 7u);
    EXPECT_EQ(level->mTaskInfo->mLevelNumber, 1);
    EXPECT_EQ(gIsLoading.load(), 0);
    EXPECT_EQ(gLoaderBusy.load(), 0);

    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_EQ(panel->mCurrentPanel, PanelEmpty);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
    ASSERT_NE(world.main->mCurrentMusic, nullptr);
    EXPECT_EQ(world.main->mCurrentMusic, world.sounds->Get("Track2"));
    EXPECT_TRUE(world.main->mCurrentMusic->IsPlaying());

    // The clickables in hit-test order: the bag list (no rectangle) first, the store and then
    // the rope last.
    const auto& clickables = level->GetClickables();
    // The checks below index the last two entries, so a shorter list has to stop the test here.
    ASSERT_GE(clickables.size(), 3u);
    EXPECT_EQ(clickables.front()->mType, 137);
    EXPECT_EQ(clickables[clickables.size() - 2]->mType, 10);
    EXPECT_EQ(clickables.back()->mType, 1);

    // A second start: level 2's music, the first track stopped.
    GameSound* track2 = world.main->mCurrentMusic;
    ASSERT_TRUE(world.game->StartLevel(2));
    EXPECT_FALSE(track2->IsPlaying());
    EXPECT_EQ(world.main->mCurrentMusic, world.sounds->Get("Track3"));
    // The money comes from the second level's own task data, which shows that the new level was
    // loaded and not just the music changed.
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->GetMoney(), 260);
}

TEST(StartLevel, ChildrenLoadOnTheLoaderThread)
{
    LevelWorld world;
    struct Probe : leveltest::EmptyScreen {
        void Load() override { thread = std::this_thread::get_id(); }
        std::thread::id thread;
    };
    Level* level = world.game->GetLevel();
    auto* probe = new Probe();
    level->Add("Probe", probe, false);
    level->LoadAll();
    // A default thread id belongs to no thread, so this check proves that Load ran at all; the
    // next one proves that it ran on another thread than the test's.
    EXPECT_NE(probe->thread, std::thread::id());
    EXPECT_NE(probe->thread, std::this_thread::get_id());
    EXPECT_EQ(gIsLoading.load(), 0);
    EXPECT_EQ(gLoaderBusy.load(), 0);
}

TEST(StartLevel, AMissingTrackLeavesNoMusic)
{
    // Without the audio list no track can be found. The start must still succeed, with a null
    // current music instead of a leftover one.
    LevelWorld world(false);
    ASSERT_TRUE(world.game->StartLevel(9));
    EXPECT_EQ(world.main->mCurrentMusic, nullptr);
    EXPECT_TRUE(world.Logged("File not found: Track1"));
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->mLevelNumber, 9);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_GAME);
}

TEST(StartLevel, TheEndOfTheLevelStopsItsMusicOnce)
{
    LevelWorld world;
    ASSERT_TRUE(world.game->StartLevel(1));
    GameSound* track = world.main->mCurrentMusic;
    ASSERT_NE(track, nullptr);
    Level* level = world.game->GetLevel();
    level->mTaskInfo->mAllDone = 1;
    world.input->mMousePos = Ravelin::Vector2(900, 10);
    // Four steps of 0.25 s reach exactly 1.0, which is not yet past the limit; the fifth update
    // below fires the end and returns false.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(level->Update(0.25f)) << i;
    EXPECT_TRUE(track->IsPlaying()) << "the music plays until the end fires";
    EXPECT_FALSE(level->Update(0.25f));
    EXPECT_FALSE(track->IsPlaying());
    // Music started again after the end (a window's own) is not stopped a second time.
    SetInputLocks(0);
    // The locks were cleared first because a lock would hold back the end check, and the track
    // would then play on for the wrong reason.
    track->Play(true);
    EXPECT_TRUE(level->Update(0.25f));
    EXPECT_TRUE(track->IsPlaying());
}

TEST(StartLevel, TheGameGoesWithItsChildrenAndLabels)
{
    auto world = std::make_unique<LevelWorld>();
    ASSERT_TRUE(world->game->StartLevel(1));
    auto* labels = dynamic_cast<MoneyAnimation*>(world->game->GetLevel()->Find("MoneyAnimation"));
    ASSERT_NE(labels, nullptr);
    labels->Add("25", 0, 10, 10, Ravelin::Colour());
    world->game->GetLevel()->DeleteMoneyLabels();
    EXPECT_TRUE(labels->GetLabels().empty());
    // StartLevel has already logged the deletion of the level it replaced, so the count has to
    // start from an empty log.
    world->lines.lines.clear();
    // Destroying Main takes the game, its level and its panel with it. The log belongs to the
    // world and is still there to be read, but world->game must not be used after this.
    world->main.reset();
    EXPECT_EQ(world->Count("Game::~Game()"), 1);
    EXPECT_EQ(world->Count("Level::~Level()"), 1);
    EXPECT_EQ(Level::getSingletonPtr(), nullptr);
    EXPECT_EQ(GamePanel::getSingletonPtr(), nullptr);
}

// A pause holds the whole level, but the effects already playing go on.
TEST(StartLevel, EffectsPlayOnWhileTheAllLockHoldsTheClock)
{
    LevelWorld world;
    ASSERT_TRUE(world.game->StartLevel(1));
    ASSERT_TRUE(GameParticleManager::getSingleton().AddParticleToDQ(NP_SALE_PERS, Ravelin::Vector2(400, 400)));
    // The newest effect is at the back of the draw queue.
    Ravelin::ParticleSystem* effect = GameParticleManager::getSingleton().GetDrawQueue()->back();
    const float before = effect->mTime;
    world.timer->mDeltaTime = 0.05f;
    SetInputLocks(1);
    // The update goes through the whole Game and not just the Level. The timer's frame time and
    // the step passed in are both 0.05, so the effect must advance by exactly that much.
    EXPECT_TRUE(world.game->Update(0.05f));
    SetInputLocks(0);
    EXPECT_FLOAT_EQ(effect->mTime, before + 0.05f);
    // The only update this level has had ran under the lock, so its clock must still be at zero.
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->mElapsedTime, 0.0f);
}

} // namespace
