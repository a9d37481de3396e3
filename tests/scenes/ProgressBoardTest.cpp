// The map's progress boards over the demo data: the hero's money, the choice of board by the
// reached level, the race's schedule with its stage change, overtaking, drawing, and the block
// of the upgrades file with every refusal.
#include "gui/GuiHarness.h"

#include "GUI/CompeteBoard.h"
#include "Game/GameInfo.h"
#include "Game/SaveFile.h"
#include "Gui/GuiImage.h"
#include "Gui/GuiText.h"
#include "Profile.h"
#include "Render/AnimatedSprite.h"
#include "Render/Sprite.h"

#include "support/AssertCatcher.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr float kStep = 1.0f / 64.0f;

struct Boards : ::testing::Test {
    void SetUp() override
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        info = std::make_unique<GameInfo>();
        CompeteBoard::ResetAdvanceCounter();
        boards.Load();
        boards.Reset();
    }
    void TearDown() override { CompeteBoard::ResetAdvanceCounter(); }

    CompeteBoard& Race() { return *boards.GetRace(); }
    TobbProgressGui& Hero() { return *boards.GetHero(); }
    std::u16string HeroText(const char* name)
    {
        auto* text = dynamic_cast<Ravelin::GuiText*>(Hero().mGui->GetElement(name));
        return text != nullptr ? text->mText : u"?";
    }
    float HeroBarWidth()
    {
        auto* bar = dynamic_cast<Ravelin::GuiImage*>(Hero().mGui->GetElement("TOBB_PROGRESS"));
        const Ravelin::Rect& r = bar->mSprite->GetSrcRect();
        return r.right - r.left;
    }
    // The race on its own, shown, `n` advances on.
    CompeteBoard& RaceAfter(int n)
    {
        Race().mShown = 1;
        for (int i = 0; i < n; ++i)
            Race().Advance();
        return Race();
    }
    // Updates until the condition holds (at most 20 s); the seconds it took.
    float RunUntil(const std::function<bool()>& done)
    {
        float t = 0;
        while (!done() && t < 20) {
            Race().Update(kStep);
            t += kStep;
        }
        return t;
    }
    Bytes Saved() const
    {
        SaveWriter file;
        boards.Save(file);
        return file.Data();
    }
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (const CompeteRival* rival : Race().mRivals)
            ids.push_back(rival->mId);
        return ids;
    }

    guitest::Harness h;
    std::unique_ptr<GameInfo> info;
    ProgressBoardList boards;
};

TEST_F(Boards, TheHeroBoardAddsGrowingStepsUpToItsGoal)
{
    EXPECT_EQ(Hero().mMaxMoney, 30000u);
    EXPECT_EQ(HeroText("TOBB_MAX_MONEY_TEXT"), u"30000");
    EXPECT_EQ(HeroText("TOBB_CURRENT_MONEY_TEXT"), u"0 / 30000");
    EXPECT_FLOAT_EQ(HeroBarWidth(), 0);
    std::vector<std::uint32_t> money;
    for (int i = 0; i < 3; ++i) {
        Hero().Advance();
        money.push_back(Hero().mMoney);
        if (i == 1) {
            EXPECT_EQ(HeroText("TOBB_CURRENT_MONEY_TEXT"), u"444 / 30000");
        }
    }
    EXPECT_EQ(money, (std::vector<std::uint32_t> { 148, 444, 888 }));
    EXPECT_NEAR(HeroBarWidth(), 888.0f / 30000 * 153, 0.5f);
    // 148 x 20 x 21 / 2 = 31080: capped at the goal, the bar full.
    for (int i = 3; i < 20; ++i)
        Hero().Advance();
    EXPECT_EQ(Hero().mMoney, 30000u);
    EXPECT_EQ(HeroText("TOBB_CURRENT_MONEY_TEXT"), u"30000 / 30000");
    EXPECT_FLOAT_EQ(HeroBarWidth(), 153);

    // A goal that is not a number is 0: an empty bar and "m / 0".
    dynamic_cast<Ravelin::GuiText*>(Hero().mGui->GetElement("TOBB_MAX_MONEY_TEXT"))->mCaption = "lots";
    Hero().Reset();
    Hero().Advance();
    EXPECT_EQ(Hero().mMaxMoney, 0u);
    EXPECT_EQ(HeroText("TOBB_CURRENT_MONEY_TEXT"), u"0 / 0");
    EXPECT_FLOAT_EQ(HeroBarWidth(), 0);
}

TEST_F(Boards, TheReachedLevelChoosesShowsAndAdvancesABoard)
{
    for (int r = 1; r < 10; ++r)
        boards.Advance(r, 10, 30);
    EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_NONE);
    EXPECT_EQ(boards.GetCurrentBoard(), nullptr);
    EXPECT_EQ(Hero().mAdvances, 0);

    boards.Advance(10, 10, 30);
    EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_HERO);
    EXPECT_EQ(Hero().mShown, 1);
    EXPECT_EQ(Hero().mMoney, 148u);
    for (int r = 11; r < 30; ++r)
        boards.Advance(r, 10, 30);
    EXPECT_EQ(Hero().mAdvances, 20);

    boards.Advance(30, 10, 30);
    EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_RACE);
    EXPECT_EQ(Hero().mShown, 0);
    EXPECT_EQ(Race().mShown, 1);
    EXPECT_FLOAT_EQ(Race().mRivals[0]->mProgress, 32.7f);
    EXPECT_EQ(Hero().mAdvances, 20);
    // Only the current board runs.
    EXPECT_FALSE(Hero().Update(kStep));
}

TEST_F(Boards, TheRaceChangesStageOnceWhenTheThirdFinishIsCounted)
{
    info->mReachedLevel = 56;
    CompeteBoard& race = RaceAfter(25);
    EXPECT_EQ(race.mFinishCount, 0);
    race.Advance(); // id 11: 30 + 26 x 2.7 = 100.2, held at 100
    EXPECT_EQ(race.mRivals[0]->mId, 11);
    EXPECT_FLOAT_EQ(race.mRivals[0]->mProgress, 100);
    EXPECT_EQ(race.mFinishCount, 1);
    EXPECT_EQ(race.mPendingEvent, -1);
    race.Advance(); // id 11 counted again, id 10 arrives: event 3
    EXPECT_EQ(race.mPendingEvent, 3);
    EXPECT_EQ(race.mFinishCount, 0);
    const float q = 70.0f / (62 - 56);
    EXPECT_FLOAT_EQ(race.mRivals[0]->mSpeed, q);     // id 11
    EXPECT_FLOAT_EQ(race.mRivals[1]->mSpeed, q + 2); // id 10
    EXPECT_FLOAT_EQ(race.mRivals[2]->mSpeed, 2.49f); // id 12 keeps its own
    EXPECT_FLOAT_EQ(race.mRivals[0]->mProgress, 30);
    EXPECT_EQ(race.mRivals[3]->mState, CompeteRival::LEAVING);
    EXPECT_EQ(race.mRivals[4]->mState, CompeteRival::LEAVING);

    // The two last blink out in about 1.31 s, then the mount cross-fades over 1 s.
    const float left = RunUntil([&] { return race.mRivals.size() == 3; });
    EXPECT_NEAR(left, 5 * 1.5707964f / 6, 2 * kStep);
    EXPECT_EQ(race.mStageChanging, 1);
    EXPECT_EQ(race.mPendingEvent, -1);
    const float faded = RunUntil([&] { return race.mStage == 1; });
    EXPECT_NEAR(faded, 1.0f, 4 * kStep);
    EXPECT_EQ(race.mStageChanging, 0);
    for (const CompeteRival* rival : race.mRivals)
        EXPECT_FLOAT_EQ(rival->mProgress, 30);
    // Once only: the stage stays and the mount is whole again.
    RunUntil([] { return false; });
    EXPECT_EQ(race.mStage, 1);
    EXPECT_FLOAT_EQ(race.mFade, 1);
    // Nothing advances during a cross-fade; afterwards the two-finish rule of stage 1 holds.
    race.mStageChanging = 1;
    race.Advance();
    EXPECT_FLOAT_EQ(race.mRivals[0]->mProgress, 30);
    race.mStageChanging = 0;
}

TEST_F(Boards, LeavingRivalsAheadOfTheOthersStillLeaveAndTheStageChanges)
{
    CompeteBoard& race = RaceAfter(0);
    race.mRivals[3]->mProgress = 90;
    race.mRivals[4]->mProgress = 95;
    race.StageEvent(3);
    const float took = RunUntil([&] { return race.mStage == 1; });
    EXPECT_LT(took, 2.5f);
    EXPECT_EQ(Ids(), (std::vector<int> { 11, 10, 12 }));

    // The same for the last stage's leaver.
    race.mRivals[2]->mProgress = 99;
    race.StageEvent(2);
    RunUntil([&] { return race.mStage == 2; });
    EXPECT_EQ(race.mStage, 2);
    EXPECT_EQ(race.mRivals.size(), 2u);
}

TEST_F(Boards, ARivalThatPassesTheOneAboveSwapsInAboutOnePointFourSeconds)
{
    CompeteBoard& race = RaceAfter(0);
    race.mRivals[1]->mProgress = 50;
    const Ravelin::Vector2 top = race.mRivals[0]->mPos;
    const Ravelin::Vector2 second = race.mRivals[1]->mPos;
    race.Update(kStep);
    EXPECT_EQ(race.mSwapFirst, 0);
    EXPECT_EQ(race.mSwapSecond, 1);
    EXPECT_EQ(race.mRivals[0]->mState, CompeteRival::MOVING);
    float lowest = 1;
    const float took = RunUntil([&] {
        lowest = std::min(lowest, race.mRivals[0]->mAlpha);
        return !race.SwapRunning();
    });
    EXPECT_NEAR(took + kStep, 1.4f, 3 * kStep);
    EXPECT_FLOAT_EQ(lowest, 0.3f);
    EXPECT_EQ(Ids(), (std::vector<int> { 10, 11, 12, 14, 13 }));
    EXPECT_EQ(race.mRivals[0]->mPos, top);
    EXPECT_EQ(race.mRivals[1]->mPos, second);
    EXPECT_EQ(race.mRivals[1]->mState, CompeteRival::IDLE);
}

TEST_F(Boards, TheRaceDrawsEveryRowWithItsBarFilledFromTheRightUnlessTheFinalClipStarted)
{
    CompeteBoard& race = RaceAfter(0);
    race.DeleteRivals(3);
    race.mRivals[1]->mProgress = 60;
    race.mRivals[0]->mProgress = 80;
    race.mStageChanging = 1;
    race.mFade = 0.25f;
    h.Begin();
    race.Draw();
    h.End();
    const auto quads = h.Quads();
    // Two mount frames, then per row its bar frame, bar, divider (not after the last) and face.
    ASSERT_EQ(quads.size(), 2u + 3 * 3 + 2);
    EXPECT_EQ(quads[0][0].colour >> 24, Ravelin::Colour::PackChannel(0.25f));
    EXPECT_EQ(quads[1][0].colour >> 24, Ravelin::Colour::PackChannel(0.75f));
    const auto& bar = quads[3];
    EXPECT_FLOAT_EQ(bar[1].x - bar[0].x, 0.8f * 145);
    EXPECT_FLOAT_EQ(bar[3].x, race.mBoardPos.x + 50 + 32);
    EXPECT_NEAR(std::max(bar[0].u, bar[1].u), 1.0f, 1e-5f);
    const auto& nextBar = quads[7];
    EXPECT_FLOAT_EQ(nextBar[1].x - nextBar[0].x, 0.6f * 145);

    Profile profile;
    profile.mLastClip = 5;
    h.Begin();
    race.Draw();
    h.End();
    EXPECT_TRUE(h.Quads().empty());
}

TEST_F(Boards, FacesFollowTheIdsAndAnUnknownIdIsReported)
{
    // The data: a mount frame per stage, a face per rival, a bar of the full 145 pixels.
    ASSERT_NE(Race().mMount, nullptr);
    EXPECT_EQ(Race().mMount->GetFrameCount(), 3u);
    EXPECT_EQ(Race().mIcons->GetFrameCount(), 5u);
    const Ravelin::Rect& bar = Race().mBar->GetSrcRect();
    EXPECT_GE(bar.right - bar.left, 145);
    EXPECT_NE(Race().mJoint->GetTexture(), nullptr);
    EXPECT_NE(Race().mBarMount->GetTexture(), nullptr);

    const int slots[5] = { 0, 2, 1, 4, 3 };
    for (int id = 10; id <= 14; ++id)
        EXPECT_EQ(CompeteBoard::GetRivalSlot(id), slots[id - 10]);
    EXPECT_ASSERT_MESSAGE(CompeteBoard::GetRivalSlot(9), "Unknown id! id - 9");
}

TEST_F(Boards, TheBlockRoundTripsByteForByteAlsoWithAStageEventPending)
{
    info->mReachedLevel = 56;
    // A pending event 3 with the leave under way and a swap running.
    boards.mCurrent = ProgressBoardList::BOARD_RACE;
    RaceAfter(27);
    for (int i = 0; i < 20; ++i)
        Race().Update(kStep);
    ASSERT_EQ(Race().mPendingEvent, 3);
    ASSERT_TRUE(Race().SwapRunning());
    ASSERT_GT(Race().mRivals[3]->mPhase, 0);
    Hero().Advance();
    const Bytes first = Saved();
    EXPECT_EQ(first.size(), 4 + 38 + 5 * CompeteRival::kRecordSize + 17);

    ProgressBoardList other;
    SaveReader in(first);
    ASSERT_TRUE(other.Load(in));
    EXPECT_EQ(in.Remaining(), 0u);
    SaveWriter again;
    other.Save(again);
    EXPECT_EQ(again.Data(), first);
    // The leave goes on to its end after the load.
    other.GetRace()->mShown = 1;
    for (int i = 0; i < 64 * 3; ++i)
        other.GetRace()->Update(kStep);
    EXPECT_EQ(other.GetRace()->mRivals.size(), 3u);

    // In stage 2 only two rivals are kept and written.
    Race().mStage = 2;
    Race().mPendingEvent = -1;
    Race().DeleteRivals(2);
    Race().mSwapFirst = Race().mSwapSecond = -1;
    const Bytes late = Saved();
    SaveReader lateIn(late);
    ASSERT_TRUE(other.Load(lateIn));
    EXPECT_EQ(other.GetRace()->mRivals.size(), 2u);
    SaveWriter lateAgain;
    other.Save(lateAgain);
    EXPECT_EQ(lateAgain.Data(), late);
}

TEST_F(Boards, ABadBlockIsRefusedAndLeavesTheBoardsReset)
{
    Race().mStage = 0;
    Hero().Advance();
    boards.mCurrent = ProgressBoardList::BOARD_HERO;
    const Bytes good = Saved();
    // Offsets in the block: index 0; race shown 4, stage 5, count 9, rival i at 13 + 45 i (id,
    // state, speed, progress, x, y, reserved, alpha, vy, target x, y, phase); after five rivals
    // board x 238, y 242, changing 246, fade 247, swaps 251 and 255, finish count 259,
    // pending 263; the hero from 267.
    auto put32 = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    const float nan = std::nanf("");
    std::uint32_t nanBits = 0;
    std::memcpy(&nanBits, &nan, 4);
    const std::uint32_t infBits = 0x7F800000u;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {
        { "board index 3", 0, 3 },
        { "board index -1", 0, 0xFFFFFFFFu },
        { "stage 3", 5, 3 },
        { "six rivals", 9, 6 },
        { "negative rival count", 9, 0xFFFFFFFFu },
        { "id 9", 13, 9 },
        { "id 15", 13 + 45, 15 },
        { "id repeated", 13 + 45, 11 },
        { "state 5", 17, 5 },
        { "speed not a number", 21, nanBits },
        { "progress infinite", 13 + 45 * 2 + 12, infBits },
        { "phase not a number", 13 + 45 * 4 + 41, nanBits },
        { "board x infinite", 238, infBits },
        { "fade not a number", 247, nanBits },
        { "swap index 5", 251, 5 },
        { "swap index -2", 255, 0xFFFFFFFEu },
        { "pending event 0", 263, 0 },
        { "pending event 1", 263, 1 },
        { "pending event 4", 263, 4 },
        { "hero reserved not a number", 276, nanBits },
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        put32(bad, c.at, c.value);
        SaveReader in(bad);
        EXPECT_FALSE(boards.Load(in)) << c.what;
        EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_NONE) << c.what;
        EXPECT_EQ(Hero().mMoney, 0u) << c.what;
        EXPECT_EQ(Race().mRivals.size(), 5u) << c.what;
        EXPECT_EQ(Race().mShown, 0) << c.what;
    }
    // The good block still loads, and nothing is read past a refused field.
    {
        SaveReader in(good);
        EXPECT_TRUE(boards.Load(in));
        EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_HERO);
        EXPECT_EQ(Hero().mMoney, 148u);
        Bytes bad = good;
        put32(bad, 5, 7);
        SaveReader refused(bad);
        EXPECT_FALSE(boards.Load(refused));
        EXPECT_EQ(refused.Position(), 9u);
    }
    // A block cut anywhere is refused; a file that ends where the block would begin resets.
    for (std::size_t cut : { std::size_t(2), std::size_t(4), std::size_t(100), good.size() - 1 }) {
        SaveReader in(Bytes(good.begin(), good.begin() + std::ptrdiff_t(cut)));
        EXPECT_FALSE(boards.Load(in)) << cut;
        EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_NONE) << cut;
    }
    SaveReader none(Bytes {});
    EXPECT_TRUE(boards.Load(none));
    EXPECT_EQ(boards.mCurrent, ProgressBoardList::BOARD_NONE);
}

} // namespace
