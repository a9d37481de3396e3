// The clip player over a real Game screen and level files: where each clip goes when it ends or
// is skipped, the skip button's click, the music of the final clip, and clip numbers that do not
// exist; each clip's own scene over the demo data, on the engine timer's step.
#include "level/LevelWorld.h"

#include "Game/GameInfo.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiManager.h"
#include "Gui/Text.h"
#include "Render/AnimatedMesh.h"
#include "Render/Sprite.h"
#include "Scenes/ClipPlayer.h"
#include "Scenes/ClipScene.h"
#include "Scenes/ClipScene1.h"
#include "Scenes/ClipScene2.h"
#include "Scenes/ClipScene3.h"
#include "Scenes/ClipScene4.h"
#include "Scenes/ClipScene5.h"
#include "Scenes/ClipScene6.h"
#include "Scenes/MainMenu.h"
#include "Script/locale_manager.h"
#include "Sound/Sound.h"
#include "Util/AniMeshContainer.h"

#include "support/RecordingWindow.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using leveltest::LevelWorld;
using testsupport::JournalLines;
using testsupport::RecordingMakers;

namespace {

// A scene whose end the test decides.
class ProbeScene : public ClipScene {
public:
    explicit ProbeScene(int& releases) : mReleases(releases) {}
    void Release() override { ++mReleases; }
    bool Update() override { return !mEnds; }
    bool mEnds = false;
    int& mReleases;
};

struct ClipPlayerTest : ::testing::Test {
    // Files in `ownMedia` are found before the demo data's.
    explicit ClipPlayerTest(const std::filesystem::path& ownMedia = {})
        : world(true, RecordingMakers({ GMT_TASK_LEVEL, GMT_PLAYER_SELECT, GMT_EXIT }, journal), nullptr, ownMedia)
    {
        texts.Load("strings.xml");
        player = new ClipPlayer();
        world.main->Add("ScriptMoview", player, true);
        player->Load();
        player->mSceneMaker = [this](int) {
            scene = new ProbeScene(releases);
            return scene;
        };
    }
    // Play clip n and make screen 3 current, as the callers do.
    void Start(int n)
    {
        player->Play(n);
        world.main->SetCurrent(SCREEN_SCRIPTMOVIEW);
        journal.clear();
    }
    void UpdateWithClick(const std::string& name)
    {
        gui.SetMessages(player->mGui->GetElement(name));
        player->Update(0);
        gui.RemoveMessage();
    }
    bool Playing(const char* sound)
    {
        Ravelin::Sound* s = world.sounds->Get(sound);
        return s != nullptr && s->IsPlaying();
    }
    void StopSound(const char* sound)
    {
        if (Ravelin::Sound* s = world.sounds->Get(sound))
            s->Stop();
    }
    std::uint8_t Window() const { return world.main->GetGameGuiManager()->GetCurrentId(); }
    bool GuiShown() const { return player->mGui->mVisible && !player->mGui->mDisabled; }

    // Made before the world, whose Game screen loads the HUD.
    Ravelin::LocaleManager texts;
    Ravelin::GuiManager gui;
    std::vector<std::string> journal;
    LevelWorld world;
    ClipPlayer* player = nullptr; // owned by Main
    ProbeScene* scene = nullptr;  // owned by the player
    int releases = 0;
};

} // namespace

TEST_F(ClipPlayerTest, EachClipGoesOnToItsPlaceWhetherSkippedOrEnded)
{
    struct Case {
        const char* name;
        int clip;
        int nextLevel;
        bool skip;
        std::uint16_t screen;
        int level;          // the level started, 0 none
        std::uint8_t window;
    };
    const Case cases[] = {
        { "intro skipped, a level stored", 1, 10, true, SCREEN_GAME, 1, GMT_TASK_LEVEL },
        { "story clip before level 10", 3, 10, true, SCREEN_GAME, 10, GMT_TASK_LEVEL },
        { "story clip ended", 2, 3, false, SCREEN_GAME, 3, GMT_TASK_LEVEL },
        { "story clip, no level", 4, -1, true, SCREEN_MAINMENU, 0, GMT_NONE },
        { "final clip", 6, -1, true, SCREEN_MAINMENU, 0, GMT_NONE },
        { "final clip ended", 6, -1, false, SCREEN_MAINMENU, 0, GMT_NONE },
    };
    for (const Case& c : cases) {
        world.main->SetCurrent(SCREEN_MAINMENU);
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        releases = 0;
        player->mNextLevel = c.nextLevel;
        Start(c.clip);
        ASSERT_NE(scene, nullptr) << c.name;
        EXPECT_TRUE(GuiShown()) << c.name;
        world.lines.lines.clear();
        if (c.skip) {
            UpdateWithClick("CLIP_SKIP_BUTTON");
        } else {
            scene->mEnds = true;
            player->Update(0);
        }
        EXPECT_EQ(player->mScene, nullptr) << c.name;
        EXPECT_EQ(releases, 1) << c.name << ": released once";
        EXPECT_FALSE(player->mGui->mVisible) << c.name;
        EXPECT_TRUE(player->mGui->mDisabled) << c.name;
        EXPECT_EQ(player->mNextLevel, -1) << c.name;
        EXPECT_EQ(world.main->GetCurrent(), c.screen) << c.name;
        EXPECT_EQ(Window(), c.window) << c.name;
        if (c.level != 0) {
            ASSERT_NE(world.game->GetLevel(), nullptr) << c.name;
            EXPECT_EQ(world.game->GetLevel()->mTaskInfo->mLevelNumber, c.level) << c.name;
        }
        EXPECT_EQ(Playing("click_button"), c.skip) << c.name << ": only the skip clicks";
        StopSound("click_button");
        // Nothing more happens once the clip is over.
        player->EndClip();
        EXPECT_EQ(releases, 1) << c.name;
    }
}

TEST_F(ClipPlayerTest, AnotherElementOrNoClickKeepsTheClip)
{
    Start(1);
    Ravelin::GuiElement other;
    other.mName = "MAINMENU_PLAY";
    gui.SetMessages(&other);
    player->Update(0);
    gui.RemoveMessage();
    player->Update(0);
    EXPECT_EQ(player->mScene, scene);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
    EXPECT_FALSE(Playing("click_button"));
    EXPECT_TRUE(JournalLines(journal, "SetEnabled 1 1").empty()) << "no tasks window";
}

TEST_F(ClipPlayerTest, AFailedLevelStartOpensNoTasksWindowOverTheMap)
{
    // Level 99 has no file; the intro's level 1 is made to fail the same way by a stored level
    // of a story clip.
    player->mNextLevel = 99;
    Start(3);
    UpdateWithClick("CLIP_SKIP_BUTTON");
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP);
    EXPECT_EQ(Window(), GMT_NONE);
    EXPECT_TRUE(JournalLines(journal, "SetEnabled 1 1").empty());
    EXPECT_EQ(world.game->mLoadErrorLevel, 99);
    EXPECT_EQ(player->mNextLevel, -1);
}

// A level 1 whose file does not parse, found before the demo data's.
struct BrokenLevelOne {
    BrokenLevelOne() : dir("clip-broken-level")
    {
        std::ofstream(dir.Path() / "lev01.lev", std::ios::binary) << "not a level file";
    }
    testsupport::ScratchDir dir;
};

struct IntroLevelFails : BrokenLevelOne, ClipPlayerTest {
    IntroLevelFails() : ClipPlayerTest(dir.Path()) {}
};

TEST_F(IntroLevelFails, TheTasksWindowClosesAgainAndTheMapIsFree)
{
    GameSound* music = world.sounds->Get("MainMenu");
    ASSERT_NE(music, nullptr);
    for (const bool skip : { true, false }) {
        world.main->SetCurrent(SCREEN_MAINMENU);
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        // The menu's music plays on through the intro.
        world.main->mCurrentMusic = music;
        music->Play(true);
        player->mNextLevel = 4; // the intro always starts level 1
        Start(1);
        world.lines.lines.clear();
        if (skip) {
            UpdateWithClick("CLIP_SKIP_BUTTON");
        } else {
            scene->mEnds = true;
            player->Update(0);
        }
        EXPECT_EQ(world.game->mLoadErrorLevel, 1) << skip;
        EXPECT_EQ(world.game->GetLevel(), nullptr) << skip;
        EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP) << skip << ": the map with its notice";
        EXPECT_EQ(Window(), GMT_NONE) << skip;
        EXPECT_EQ(player->mNextLevel, -1) << skip;
        EXPECT_EQ(player->mScene, nullptr) << skip;
        // Opened for the level, then closed again when the level did not come: the map takes
        // the input.
        const std::vector<std::string> tasks = JournalLines(journal, "SetEnabled 1 ");
        ASSERT_FALSE(tasks.empty()) << skip;
        EXPECT_EQ(tasks.back(), "SetEnabled 1 0") << skip;
        EXPECT_EQ(gInputLockAll, 0) << skip;
        EXPECT_EQ(gInputLockClick, 0) << skip;
        EXPECT_TRUE(world.Logged("window 16 shown")) << skip;
        EXPECT_FALSE(world.Logged("Load level lev04.lev")) << skip;
        // The level stopped the music before its file failed; the menu's (and the map's,
        // by the same rule) comes back rather than staying silent.
        MainMenu menu;
        menu.Init();
        EXPECT_EQ(world.main->mCurrentMusic, music) << skip;
        EXPECT_TRUE(music->IsPlaying()) << skip;
    }
}

TEST_F(ClipPlayerTest, OnlyTheFinalClipReplacesTheMusic)
{
    // A level's track, as after a won level.
    GameSound* track = world.sounds->Get("Track2");
    ASSERT_NE(track, nullptr);
    world.main->mCurrentMusic = track;
    track->Play(true);
    for (int n = 1; n <= 5; ++n) {
        Start(n);
        EXPECT_EQ(world.main->mCurrentMusic, track) << n;
        EXPECT_TRUE(track->IsPlaying()) << n;
    }
    Start(6);
    GameSound* menu = world.sounds->Get("MainMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(world.main->mCurrentMusic, menu);
    EXPECT_TRUE(menu->IsPlaying());
    EXPECT_FALSE(track->IsPlaying());
}

TEST_F(ClipPlayerTest, AClipThatDoesNotExistCannotHoldTheScreen)
{
    for (int n : { 0, 7, -1 }) {
        world.main->SetCurrent(SCREEN_MAINMENU);
        world.lines.lines.clear();
        scene = nullptr;
        Start(n);
        EXPECT_TRUE(world.Logged("ClipPlayer::Play: no clip " + std::to_string(n))) << n;
        EXPECT_FALSE(world.Logged("clip " + std::to_string(n))) << n;
        EXPECT_EQ(scene, nullptr) << n;
        EXPECT_EQ(player->mScene, nullptr) << n;
        EXPECT_FALSE(player->mGui->mVisible) << n;
        EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
        EXPECT_TRUE(player->Update(0));
        EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAINMENU) << n << ": back to the menu";
    }
    // A real clip logs its number.
    world.lines.lines.clear();
    Start(2);
    EXPECT_TRUE(world.Logged("clip 2"));
    // A clip replaced while playing releases the old scene first and plays a new one (which may
    // take the old one's memory, so the factory's call is what shows it is new).
    releases = 0;
    scene = nullptr;
    player->Play(5);
    EXPECT_EQ(releases, 1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(player->mScene, scene);
}

TEST(ClipPlayerAlone, NeedsNoGuiBeforeItsLoad)
{
    ClipPlayer player;
    EXPECT_EQ(&ClipPlayer::getSingleton(), &player);
    EXPECT_EQ(player.mNextLevel, -1);
    EXPECT_TRUE(player.IsEnabled());
    player.SetEnabled(false);
    EXPECT_FALSE(player.IsEnabled());
    player.SetEnabled(true);
    EXPECT_TRUE(player.Update(0));
    player.Draw();
}

// The clips' own scenes over the demo data, on the engine timer's step: 1/8 s, exact in binary,
// so the times fall on the edges.
struct OwnScenes : ClipPlayerTest {
    ClipScene* Begin(int n)
    {
        player->mSceneMaker = nullptr;
        Start(n);
        return player->mScene;
    }
    // Frames of the timer's step (whatever the screen is given) while the scene plays, at most
    // until the scene time is `until`.
    void RunTo(ClipScene* s, float until, float step = 0.125f)
    {
        while (player->mScene == s && s->mTime < until) {
            world.timer->mDeltaTime = step;
            player->Update(0.5f);
        }
    }
};

TEST_F(OwnScenes, EachClipPlaysItsOwnSceneAndASkipGivesEverythingBack)
{
    const struct {
        int clip;
        std::size_t texts;
        bool (*is)(const ClipScene*);
    } cases[] = {
        { 1, 4, [](const ClipScene* s) { return dynamic_cast<const ClipScene1*>(s) != nullptr; } },
        { 2, 3, [](const ClipScene* s) { return dynamic_cast<const ClipScene2*>(s) != nullptr; } },
        { 3, 2, [](const ClipScene* s) { return dynamic_cast<const ClipScene3*>(s) != nullptr; } },
        { 4, 5, [](const ClipScene* s) { return dynamic_cast<const ClipScene4*>(s) != nullptr; } },
        { 5, 3, [](const ClipScene* s) { return dynamic_cast<const ClipScene5*>(s) != nullptr; } },
        { 6, 6, [](const ClipScene* s) { return dynamic_cast<const ClipScene6*>(s) != nullptr; } },
    };
    for (const auto& c : cases) {
        world.main->SetCurrent(SCREEN_MAINMENU);
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        const std::size_t sprites = world.sprites->GetList().size();
        const std::size_t systems = world.particles->GetSystems().size();
        ClipScene* s = Begin(c.clip);
        ASSERT_NE(s, nullptr) << c.clip;
        EXPECT_TRUE(c.is(s)) << c.clip;
        ASSERT_EQ(s->mTexts.size(), c.texts) << c.clip;
        for (const std::string& key : s->mTexts)
            EXPECT_FALSE(texts.getStringByNameAsUtf16(key).empty()) << c.clip << ": " << key;
        RunTo(s, 12.5f);
        EXPECT_EQ(player->mScene, s) << c.clip;
        UpdateWithClick("CLIP_SKIP_BUTTON");
        EXPECT_EQ(player->mScene, nullptr) << c.clip;
        // The intro goes on into level 1, which brings its own pictures; the others to the menu.
        if (c.clip != 1) {
            EXPECT_EQ(world.sprites->GetList().size(), sprites) << c.clip;
            EXPECT_EQ(world.particles->GetSystems().size(), systems) << c.clip;
        }
        StopSound("click_button");
    }
}

TEST_F(OwnScenes, EachClipEndsByItselfOnItsTimeLine)
{
    // The intro ends once its farm has run out: the farm comes at 30 s, and its longest mesh
    // stops on its last key frame.
    float farm = 0;
    {
        AniMeshContainer picture;
        picture.Load(false, "scene_1.2.anim");
        for (const AniMeshContainer::Entity* entity : picture.mMeshes)
            if (entity->mMesh != nullptr && !entity->mMesh->mFrames.empty())
                farm = std::max(farm, entity->mMesh->mFrames.back().time);
    }
    ASSERT_GT(farm, 0);
    ASSERT_LT(30 + farm, 45) << "the intro would stand on its farm until skipped";
    const struct {
        int clip;
        float end;
    } cases[] = { { 1, 30 + farm }, { 2, 26 }, { 3, 26 }, { 4, 35 }, { 5, 29 }, { 6, 43 } };
    for (const auto& c : cases) {
        world.main->SetCurrent(SCREEN_MAINMENU);
        world.main->GetGameGuiManager()->SetCurrent(GMT_NONE);
        ClipScene* s = Begin(c.clip);
        ASSERT_NE(s, nullptr) << c.clip;
        float ended = 0; // the scene time of the frame that ended the clip
        while (player->mScene == s && s->mTime < 60) {
            ended = s->mTime + 0.125f;
            world.timer->mDeltaTime = 0.125f;
            player->Update(0);
        }
        EXPECT_EQ(player->mScene, nullptr) << "clip " << c.clip << " still plays at 60 s";
        if (c.clip == 1) {
            EXPECT_GE(ended, c.end);
            EXPECT_LT(ended, c.end + 0.125f);
        } else {
            EXPECT_FLOAT_EQ(ended, c.end + 0.125f) << "clip " << c.clip << " ends just after " << c.end << " s";
        }
    }
}

TEST_F(OwnScenes, TheFinalClipThanksThePlayerByName)
{
    std::unique_ptr<GameInfo> own;
    if (GameInfo::getSingletonPtr() == nullptr)
        own = std::make_unique<GameInfo>();
    GameInfo::getSingleton().SetPlayerName(u"Ann");
    EXPECT_EQ(ClipScene6::ThanksText(), u"Thank you, Ann! Brindlewick blooms again.");
    ClipScene* s = Begin(6);
    ASSERT_NE(s, nullptr);
    RunTo(s, 30);
    EXPECT_EQ(s->mTextIndex, ClipScene6::kThanksText);
    player->Draw();
    EXPECT_TRUE(s->mText->mText.empty()) << "the composed text is given for one draw";
    UpdateWithClick("CLIP_SKIP_BUTTON");
}

TEST_F(OwnScenes, AStoryClipEndsByItselfAfter26SecondsIntoItsLevel)
{
    ClipScene* s = Begin(2);
    ASSERT_NE(s, nullptr);
    player->mNextLevel = 3;
    RunTo(s, 26);
    EXPECT_EQ(player->mScene, s) << "still on at 26 s";
    EXPECT_EQ(s->mTextIndex, 2);
    world.timer->mDeltaTime = 0.125f;
    player->Update(0);
    EXPECT_EQ(player->mScene, nullptr) << "over after 26 s";
    ASSERT_NE(world.game->GetLevel(), nullptr);
    EXPECT_EQ(world.game->GetLevel()->mTaskInfo->mLevelNumber, 3);
    EXPECT_FALSE(Playing("click_button"));
}
// The main menu's way into the clips, its exit and player link, and its music. Its pictures
// and controls are not loaded (that reads the player list); the messages carry the names.
struct MenuRouting : ClipPlayerTest {
    bool Click(const char* name)
    {
        Ravelin::GuiElement button;
        button.mName = name;
        gui.SetMessages(&button);
        const bool result = menu.Update(0);
        gui.RemoveMessage();
        return result;
    }
    MainMenu menu;
};

TEST_F(MenuRouting, PlayRunsTheIntroForANewPlayerOnlyAndExitOpensItsQuestion)
{
    world.profile.mLastClip = -1;
    player->mSceneMaker = nullptr;
    EXPECT_FALSE(Click("MAINMENU_PLAY"));
    EXPECT_EQ(world.profile.mLastClip, 0);
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_SCRIPTMOVIEW);
    EXPECT_EQ(player->mClipNumber, 1);
    EXPECT_NE(dynamic_cast<ClipScene1*>(player->mScene), nullptr);
    EXPECT_TRUE(GuiShown());

    world.main->SetCurrent(SCREEN_MAINMENU);
    world.lines.lines.clear();
    EXPECT_FALSE(Click("MAINMENU_PLAY"));
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAP) << "a player who has seen the intro";
    EXPECT_FALSE(world.Logged("clip 1"));

    world.main->SetCurrent(SCREEN_MAINMENU);
    EXPECT_TRUE(Click("MAINMENU_EXIT"));
    EXPECT_EQ(Window(), GMT_EXIT);
    // Nothing else while a window is open.
    EXPECT_TRUE(Click("MAINMENU_PLAY"));
    EXPECT_EQ(world.main->GetCurrent(), SCREEN_MAINMENU);
}

TEST_F(MenuRouting, TheGreetingOpensThePlayerWindowWhenClicked)
{
    menu.mUserLink.mRect = Ravelin::Rect(400, 240, 600, 266);
    // A player exists, so the menu asks for none by itself.
    gProfileLoaded.store(1);
    auto frame = [&](float x, float y, bool down) {
        world.input->mPrevLeftButton = world.input->mLeftButton;
        world.input->mLeftButton = down ? 0x80 : 0;
        world.input->mMousePos = Ravelin::Vector2(x, y);
        menu.Update(0);
    };
    frame(420, 250, false);
    frame(420, 250, true);
    EXPECT_EQ(Window(), GMT_NONE) << "not on the press";
    frame(420, 250, false);
    gProfileLoaded.store(0);
    EXPECT_EQ(Window(), GMT_PLAYER_SELECT);
}

TEST_F(MenuRouting, TheMenuBringsBackItsMusicOnce)
{
    GameSound* track = world.sounds->Get("Track2");
    GameSound* music = world.sounds->Get("MainMenu");
    ASSERT_NE(track, nullptr);
    ASSERT_NE(music, nullptr);
    world.main->mCurrentMusic = track;
    track->Play(true);
    menu.Init();
    EXPECT_FALSE(track->IsPlaying());
    EXPECT_EQ(world.main->mCurrentMusic, music);
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    menu.Init();
    EXPECT_FALSE(music->IsPlaying()) << "the current music is not started again";
}
