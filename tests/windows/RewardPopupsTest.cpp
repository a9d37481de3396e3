// The reward pop-ups over the demo data: which achievements become cards and in what order,
// when the window opens, the card's life from swing to dismissal, and the saved queue.
#include "gui/GuiHarness.h"

#include "App/TimerManager.h"
#include "GUI/GameGuiManager.h"
#include "GUI/InputLocks.h"
#include "GUI/RewardAlertSystemGui.h"
#include "Game/AchievementSystem.h"
#include "Game/SaveFile.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Particle/ParticleManager.h"
#include "Render/AnimatedSprite.h"
#include "Sound/SoundManager.h"

#include "platform/NullAudio.h"

#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

// Stands for the main menu screen: counts its Inits.
struct CountingScreen : Blank {
    void Load() override {}
    void Init() override { ++inits; }
    bool Update(Ravelin::Real) override { return true; }
    void Draw() override {}
    int inits = 0;
};

struct RewardPopups : ::testing::Test {
    void SetUp() override
    {
        h = std::make_unique<guitest::Harness>();
        if (!h->AddDemoData())
            GTEST_SKIP() << "run through CTest to find the demo data";
        device = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(device.get(), false);
        timer = std::make_unique<Ravelin::TimerManager>();
        particles = std::make_unique<Ravelin::ParticleManager>();
        SetInputLocks(0);

        main = std::make_unique<Main>();
        achievements = main->mAchievements;
        // Ids 0 to 14, one for each picture the window is checked to have below. The key made from
        // the id, such as ACHIEVEMENT_4_DESCRIPTION, is what Caption is compared with.
        for (std::uint32_t id = 0; id < 15; ++id) {
            AchievementData data;
            data.mDescription = "ACHIEVEMENT_" + std::to_string(id) + "_DESCRIPTION";
            data.mMaxProgress = 1;
            achievements->AddDefinition(id, data);
        }
        // Kept in a pointer because its inits are counted; the game screen is there just to fill
        // its place.
        menu = new CountingScreen();
        main->Add("Game", new CountingScreen(), false);
        main->Add("MainMenu", menu, false);
        windows = main->GetGameGuiManager();
        windows->Load();
        windows->Init();
        rewards = dynamic_cast<RewardAlertSystemGui*>(windows->Get(GMT_REWARD));
        ASSERT_NE(rewards, nullptr);
        ASSERT_NE(rewards->mContainer, nullptr);
        ASSERT_NE(rewards->mRewards, nullptr);
        EXPECT_EQ(rewards->mRewards->GetFrameCount(), 15u);
    }
    void TearDown() override
    {
        // The windows go with main, before the particle, timer and sound managers they may still
        // use.
        main.reset();
        particles.reset();
        if (timer)
            timer->RestoreAffinity();
        timer.reset();
        sounds.reset();
        h.reset();
        SetInputLocks(0);
    }

    // Sets the flag alone. Queueing is left to Init or CollectNew, and a test that wants the
    // window to open raises mNewCompletion itself. The ids must be defined ones, as Find's result
    // is used directly.
    void Complete(std::initializer_list<std::uint32_t> ids)
    {
        for (std::uint32_t id : ids)
            achievements->Find(id)->mFlags |= AchievementData::kComplete;
    }
    std::string Caption() const
    {
        return dynamic_cast<Ravelin::GuiText*>(rewards->mContainer->GetElement("REWARD_DESCRIPTION_TEXT"))->mCaption;
    }
    void Run(float seconds, float step = 0.05f)
    {
        // Adding up floats can make this one step longer than seconds / step, so the tests leave
        // some margin around the moments they check.
        for (float t = 0; t < seconds; t += step)
            rewards->Update(step);
    }
    void PressOk()
    {
        // Handled with no time passing, so the alpha and the card's position are the ones the test
        // has just checked.
        h->gui->SetMessages(rewards->mContainer->GetElement("REWARD_OK_BUTTON"));
        rewards->Update(0);
        h->gui->RemoveMessage();
    }
    // From a fresh card: swing, fade-in, OK, the card's way out.
    void Dismiss()
    {
        Run(3);
        // OK is ignored before the panel is opaque, so a failure here explains one that would
        // otherwise show up as a card that won't go.
        ASSERT_EQ(rewards->mPanelAlpha, 1.0f);
        PressOk();
        ASSERT_EQ(rewards->mShowing, 0);
        // Accepting OK clears mShowing, but the card stays queued until it has left. The loop
        // stops at the step that shortens the queue, or after 100 steps, so the next card starts
        // fresh.
        const std::size_t before = rewards->mQueue.size();
        for (int i = 0; i < 100 && rewards->mQueue.size() == before; ++i)
            rewards->Update(0.02f);
    }

    std::unique_ptr<guitest::Harness> h;
    std::unique_ptr<platform::AudioDevice> device;
    std::unique_ptr<Ravelin::SoundManager> sounds;
    std::unique_ptr<Ravelin::TimerManager> timer;
    std::unique_ptr<Ravelin::ParticleManager> particles;
    std::unique_ptr<Main> main;
    AchievementSystem* achievements = nullptr;
    CountingScreen* menu = nullptr; // owned by main
    GameGuiManager* windows = nullptr;
    RewardAlertSystemGui* rewards = nullptr;
};

} // namespace

TEST_F(RewardPopups, CardsComeNewestFirstAndTheTextIsThePictures)
{
    Complete({ 3, 4, 6, 9 });
    achievements->Find(9)->mFlags |= AchievementData::kRewarded;
    rewards->Init();
    EXPECT_EQ(rewards->mQueue, (std::deque<std::uint32_t> { 3, 4 })) << "6 never, 9 rewarded already";
    EXPECT_EQ(Caption(), "ACHIEVEMENT_4_DESCRIPTION");

    // Completed while card 4 shows: it waits behind it, and card 4 keeps its text.
    Complete({ 1 });
    // 1 is put in just before the back, so the card on show is not replaced and 1 comes next,
    // ahead of 3. Adding 4 again changes nothing, as it is already queued.
    rewards->CollectNew();
    rewards->AddReward(4);
    EXPECT_EQ(rewards->mQueue, (std::deque<std::uint32_t> { 3, 1, 4 }));
    EXPECT_EQ(Caption(), "ACHIEVEMENT_4_DESCRIPTION");
}

TEST_F(RewardPopups, TheWindowOpensForSomethingNewAnywhereAndForWaitingCardsOnTheLevel)
{
    main->mCurrent = SCREEN_MAINMENU;
    Complete({ 6 });
    // Raised by hand, since Complete does not do it.
    achievements->mNewCompletion = 1;
    rewards->ShowPending();
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE) << "achievement 6 alone opens nothing";
    // Used up even though no window opened.
    EXPECT_EQ(achievements->mNewCompletion, 0);

    Complete({ 5 });
    achievements->mNewCompletion = 1;
    // Something new opens the reward window even over another one.
    windows->SetCurrent(GMT_EXIT);
    rewards->ShowPending();
    EXPECT_EQ(windows->GetCurrentId(), GMT_REWARD);
    EXPECT_EQ(gInputLockAll, 1);
    windows->SetCurrent(GMT_NONE);

    // Waiting cards, nothing new: not on the menu, but on the level.
    rewards->ShowPending();
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    // Card 5 was not dismissed and is still queued; the change of screen is the sole difference
    // from the call before.
    main->mCurrent = SCREEN_GAME;
    rewards->ShowPending();
    EXPECT_EQ(windows->GetCurrentId(), GMT_REWARD);
}

TEST_F(RewardPopups, OkIsTakenOnlyOnceThePanelIsOpaque)
{
    Complete({ 2 });
    rewards->Init();
    windows->SetCurrent(GMT_REWARD);
    // Two seconds reach the middle of the fade-in: the picture has stopped swinging, but the panel
    // is not yet opaque.
    Run(2);
    EXPECT_GT(rewards->mPanelAlpha, 0.0f);
    EXPECT_LT(rewards->mPanelAlpha, 1.0f);
    // The swing ends at an angle of -5.9, whose sine is about 0.374, so the picture rests near
    // 0.374 * 250 + 305 = 398.5.
    EXPECT_NEAR(rewards->mPictureY, std::sin(-5.9f) * 250 + 305, 0.01f) << "at rest";
    PressOk();
    EXPECT_EQ(rewards->mShowing, 1);
    Run(1);
    ASSERT_EQ(rewards->mPanelAlpha, 1.0f);
    PressOk();
    EXPECT_EQ(rewards->mShowing, 0);
    // Between OK and the card's exit the achievement still counts as unrewarded.
    EXPECT_EQ(achievements->Find(2)->mFlags & AchievementData::kRewarded, 0u) << "set once the card has gone";
    Run(0.5f);
    EXPECT_NE(achievements->Find(2)->mFlags & AchievementData::kRewarded, 0u);
    EXPECT_TRUE(rewards->mQueue.empty());
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    // Achievement 2 leaves the menu alone; the next test shows the one that doesn't.
    EXPECT_EQ(menu->inits, 0);
}

TEST_F(RewardPopups, TheLastCardReturnsToTheLevelsWindowAndTwelveRestartsTheMenu)
{
    main->mCurrent = SCREEN_GAME;
    // 13 is at the back and shows first, which leaves 12 as the last card.
    Complete({ 12, 13 });
    rewards->Init();
    // The window open at the time of ShowPending is the one to come back to after the last card.
    windows->SetCurrent(GMT_TASK_LEVEL);
    rewards->ShowPending();
    ASSERT_EQ(windows->GetCurrentId(), GMT_REWARD);
    Dismiss();
    EXPECT_EQ(rewards->mQueue, (std::deque<std::uint32_t> { 12 }));
    EXPECT_EQ(Caption(), "ACHIEVEMENT_12_DESCRIPTION");
    // With a card still queued the reward window stays current and goes on to the next.
    EXPECT_EQ(windows->GetCurrentId(), GMT_REWARD);
    EXPECT_EQ(menu->inits, 0);
    Dismiss();
    EXPECT_EQ(menu->inits, 1);
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL) << "the level waits behind its task window";

    // Made current with nothing queued, the window closes itself rather than hold the locks.
    windows->SetCurrent(GMT_EXIT);
    windows->SetCurrent(GMT_REWARD);
    rewards->Update(0.05f);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
}

TEST_F(RewardPopups, TheSavedQueueRoundTripsAndRefusesWhatCannotBe)
{
    // Writes the words as a saved queue, a count followed by the ids, and checks whether LoadQueue
    // accepts it.
    auto load = [&](const std::vector<std::uint32_t>& words, bool expected) {
        SaveWriter out;
        for (std::uint32_t w : words)
            out.WriteU32(w);
        SaveReader in(out.Data());
        EXPECT_EQ(rewards->LoadQueue(in), expected);
    };
    SaveWriter empty;
    rewards->SaveQueue(empty);
    // An empty queue is still written, as a zero count of four bytes.
    EXPECT_EQ(empty.Data(), (std::vector<std::uint8_t> { 0, 0, 0, 0 }));
    load({ 0 }, true);
    EXPECT_TRUE(rewards->mQueue.empty());

    Complete({ 3, 4 });
    rewards->Init();
    SaveWriter saved;
    rewards->SaveQueue(saved);
    // Emptied first, so the ids checked below can come only from the saved bytes.
    rewards->mQueue.clear();
    SaveReader again(saved.Data());
    ASSERT_TRUE(rewards->LoadQueue(again));
    EXPECT_EQ(rewards->mQueue, (std::deque<std::uint32_t> { 3, 4 }));
    EXPECT_EQ(Caption(), "ACHIEVEMENT_4_DESCRIPTION");

    // The count asks for 3 ids, 12 bytes, and 8 follow. The cards 3 and 4 loaded before are gone
    // afterwards: a refused load leaves the queue empty and not as it was.
    load({ 3, 1, 2 }, false); // more ids than bytes
    EXPECT_TRUE(rewards->mQueue.empty());
    // All 16 ids are present, so the length is right, and the count is refused for being above the
    // 15 defined.
    load({ 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0 }, false); // more ids than achievements
    EXPECT_TRUE(rewards->mQueue.empty());
    // Of 7, 99, 7, 2 the unknown 99 and the second 7 go, and the load still succeeds. 2 ends up at
    // the back and gives the caption.
    load({ 4, 7, 99, 7, 2 }, true); // unknown and repeated ids dropped
    EXPECT_EQ(rewards->mQueue, (std::deque<std::uint32_t> { 7, 2 }));
    EXPECT_EQ(Caption(), "ACHIEVEMENT_2_DESCRIPTION");
}
