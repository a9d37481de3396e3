// The flying decorations: loading a body and its path, the flight cycle with its timings, the
// sway that holds whole periods, hops on a single point, the mouse startling a sitting body,
// mirroring, frame choice and drawing.
#include "gui/GuiHarness.h"

#include "Render/AnimatedSprite.h"
#include "Scenes/FlyBody.h"
#include "Util/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// 1/64 s: exact in binary, so state lengths come out in whole frames.
constexpr float kStep = 1.0f / 64.0f;

struct FlyBodies : ::testing::Test {
    void SetUp() override
    {
        h.WriteImage("fly.tga", 64, 16);
        Ravelin::SRand(7);
    }
    void TearDown() override { FlyBody::ClearList(list); }

    // A body table (four 16 x 16 frames) with the given extra keys, and a path.
    FlyBody& Load(const std::string& bodyKeys, const std::string& points, float baseScale = 1)
    {
        h.Write("fly.lua",
            "Body = { Image = 'fly.tga', SrcRect = { 0, 0, 64, 16 }, Animation = { FramesCols = 4, FramesRows = 1 },"
                + bodyKeys + " }\nPath = { List2 = { " + points + " } }\n");
        FlyBody::LoadList(list, "fly.lua", "Body", "Path", baseScale);
        return *list.mBodies.back();
    }
    // A steady body: no random spread, no sway.
    FlyBody& Steady(const std::string& points, const std::string& more = "")
    {
        return Load("V = 30, dV = 0, A = 0, dA = 0, W = 2, dW = 0, LandingHeight = 20" + more, points);
    }
    // Steps until the state changes (at most `limit` seconds); the seconds it took.
    static float RunState(FlyBody& body, float limit = 60)
    {
        const int from = body.mState;
        float t = 0;
        while (body.mState == from && t < limit) {
            body.Update(kStep);
            t += kStep;
        }
        return t;
    }

    guitest::Harness h;
    FlyBodyList list;
};

TEST_F(FlyBodies, LoadKeepsDistinctPointsValidFramesAndSpreadsInElevenSteps)
{
    FlyBody& body = Load("V = 30, dV = 10, A = 20, dA = 2, W = 2, dW = 0.5,"
                         " FrameFly2 = { { 1, 0 }, { 0, 0 }, { 3, 9 }, { 4, 0 }, { 2 }, 'x' }, FrameSit2 = { { 2.9, 1 } }",
        "{ 10, 20, 0.5 }, { 30, 40, 1 }, { 10, 20, 2 }, { 50, 60 }, { 70, 80, 1.5 }", 2);
    // The repeated (10, 20) and the two-number entry are dropped.
    ASSERT_EQ(body.mPoints.size(), 3u);
    EXPECT_FLOAT_EQ(body.mPoints[2].x, 70);
    EXPECT_FLOAT_EQ(body.mPoints[0].z, 0.5f);
    // Frame 0 and frames past the sprite's four are never taken; 2.9 truncates to 2.
    EXPECT_EQ(std::vector<std::uint16_t>(body.mFramesFly.begin(), body.mFramesFly.end()), (std::vector<std::uint16_t> { 1, 3 }));
    EXPECT_EQ(std::vector<std::uint16_t>(body.mFramesSit.begin(), body.mFramesSit.end()), (std::vector<std::uint16_t> { 2 }));
    EXPECT_TRUE(body.mFramesLanding.empty());
    // Until a leg gives it one, the scale is the first point's.
    EXPECT_FLOAT_EQ(body.mScale, 2 * 0.5f);
    EXPECT_EQ(body.mFrame, 0);
    // Spread: value + d (k 0.2 - 1) for k in 0..10.
    const float k = (body.mSpeed - 30) / 10;
    EXPECT_NEAR(std::round((k + 1) / 0.2f) * 0.2f - 1, k, 1e-4f);
    EXPECT_GE(body.mSpeed, 20);
    EXPECT_LE(body.mSpeed, 40);
    EXPECT_GE(body.mAmplitude, 18);
    EXPECT_LE(body.mAmplitude, 22);
    EXPECT_FLOAT_EQ(body.mWaveRate, body.mBaseWaveRate);
    EXPECT_TRUE(body.HasPoint(30, 40));
    EXPECT_FALSE(body.HasPoint(30, 41));

    // Missing tables: a body that has no image, never moves, and stops the first legs there.
    FlyBody::LoadList(list, "fly.lua", "NoBody", "NoPath", 1);
    FlyBody& empty = *list.mBodies.back();
    EXPECT_EQ(empty.mSprite, nullptr);
    EXPECT_FALSE(empty.Update(kStep));
    EXPECT_FLOAT_EQ(empty.mLandingHeight, 20);
    EXPECT_EQ(empty.mList, &list);

    FlyBody::ClearList(list);
    EXPECT_TRUE(list.mBodies.empty());
    EXPECT_TRUE(list.mBodies.GetName().empty());
}

TEST_F(FlyBodies, TwoPointsCycleThroughLandingSittingTakeOffAndFlight)
{
    FlyBody& body = Steady("{ 100, 100, 1 }, { 300, 100, 2 }");
    EXPECT_EQ(body.mFrom, 0);
    EXPECT_EQ(body.mTo, 1);
    EXPECT_EQ(body.mPos, Ravelin::Vector2(100, 100));

    // The first update ends the empty flight the body starts in.
    body.Update(kStep);
    ASSERT_EQ(body.mState, FlyBody::LANDING);
    EXPECT_EQ(body.mPos, Ravelin::Vector2(300, 80));
    // Landing: 20 px at a third of 30 px/s.
    EXPECT_NEAR(RunState(body), 2.0f, 2 * kStep);
    ASSERT_EQ(body.mState, FlyBody::SITTING);
    EXPECT_EQ(body.mPos, Ravelin::Vector2(300, 100));
    EXPECT_FLOAT_EQ(body.mScale, 2);
    const float sat = RunState(body);
    EXPECT_GE(sat, 6.0f);
    EXPECT_LE(sat, 13.0f + 2 * kStep);
    EXPECT_NEAR(sat - std::round(sat), 0, 2 * kStep);
    // Take-off lasts no time and turns the leg round.
    ASSERT_EQ(body.mState, FlyBody::TAKING_OFF);
    EXPECT_EQ(body.mFrom, 1);
    EXPECT_EQ(body.mTo, 0);
    EXPECT_EQ(RunState(body), kStep);
    ASSERT_EQ(body.mState, FlyBody::FLYING);
    // The flight ends 20 px above the target: D = sqrt(200^2 + 20^2) at 30 px/s.
    const float flight = std::sqrt(200.0f * 200.0f + 20.0f * 20.0f) / 30;
    EXPECT_NEAR(body.mDuration, flight, 1e-4f);
    body.Update(flight / 2);
    EXPECT_NEAR(body.mPos.x, 200, 0.1f);
    EXPECT_NEAR(body.mPos.y, 100 - 10, 0.1f);
    // Half way the size lies half way between the two points' factors.
    EXPECT_NEAR(body.mScale, 1.5f, 0.01f);
    EXPECT_NEAR(RunState(body) + flight / 2 + kStep, flight, 3 * kStep);
    EXPECT_EQ(body.mState, FlyBody::LANDING);
}

TEST_F(FlyBodies, TheSwayHoldsWholePeriodsAndAFlightOfNoLengthKeepsItsRate)
{
    FlyBody body;
    body.mPoints.push_back(Vector3(0, 0, 1));
    body.mPoints.push_back(Vector3(100, 20, 1));
    body.mSpeed = 40;
    body.mBaseWaveRate = 2;
    body.mState = FlyBody::TAKING_OFF;
    body.mFrom = 0;
    body.mTo = 1;
    // D = 100 at 40 px/s: 2.5 s, n = 0.796, so one whole period.
    body.Update(kStep);
    ASSERT_EQ(body.mState, FlyBody::FLYING);
    EXPECT_FLOAT_EQ(body.mDuration, 2.5f);
    EXPECT_NEAR(body.mWaveRate, 2.513f, 1e-3f);
    EXPECT_NEAR(body.mWaveRate * body.mDuration, 6.2831855f, 1e-4f);

    // Below half a period the rate drops to the whole number below: D = 60 gives 1.5 s,
    // n = 0.477, down to no period at all.
    body.mPoints[1] = Vector3(60, 20, 1);
    body.mState = FlyBody::TAKING_OFF;
    body.mTime = body.mDuration = 0;
    body.Update(kStep);
    EXPECT_NEAR(body.mWaveRate, 0, 1e-4f);

    // A target right under the landing height: no length, no periods to hold, nothing divided.
    body.mPoints[1] = Vector3(0, 20, 1);
    body.mState = FlyBody::TAKING_OFF;
    body.mTime = body.mDuration = 0;
    body.Update(kStep);
    EXPECT_EQ(body.mDuration, 0);
    EXPECT_EQ(body.mWaveRate, 2);
    EXPECT_TRUE(std::isfinite(body.mPos.x) && std::isfinite(body.mPos.y));
}

TEST_F(FlyBodies, OnePointHopsInPlace)
{
    FlyBody& body = Steady("{ 50, 200, 1 }");
    EXPECT_EQ(body.mFrom, 0);
    EXPECT_EQ(body.mTo, 0);
    float highest = 200;
    std::vector<int> states;
    for (int frame = 0; frame < 64 * 40; ++frame) {
        body.Update(kStep);
        if (states.empty() || states.back() != body.mState)
            states.push_back(body.mState);
        highest = std::min(highest, body.mPos.y);
        EXPECT_FLOAT_EQ(body.mPos.x, 50);
    }
    // Up 20 px, down onto the point, sit, and again.
    EXPECT_FLOAT_EQ(highest, 180);
    ASSERT_GE(states.size(), 6u);
    EXPECT_EQ(std::vector<int>(states.begin(), states.begin() + 6), (std::vector<int> { 1, 2, 3, 0, 1, 2 }));
    EXPECT_FLOAT_EQ(body.mScale, 1);
}

TEST_F(FlyBodies, OnlyASittingBodyOfAnInteractiveListIsStartled)
{
    FlyBody& body = Steady("{ 100, 100, 1 }, { 300, 100, 1 }");
    // The mouse on the target, where the body lands and sits.
    h.Mouse(300, 95, false);
    list.mInteractive = 1;
    body.Update(kStep);
    ASSERT_EQ(body.mState, FlyBody::LANDING);
    body.Update(kStep); // landing with the mouse over it: no effect
    EXPECT_EQ(body.mState, FlyBody::LANDING);
    list.mInteractive = 0;
    RunState(body);
    ASSERT_EQ(body.mState, FlyBody::SITTING);
    for (int i = 0; i < 10; ++i)
        body.Update(kStep);
    EXPECT_EQ(body.mState, FlyBody::SITTING);

    list.mInteractive = 1;
    const float time = body.mTime;
    body.Update(kStep);
    EXPECT_EQ(body.mState, FlyBody::TAKING_OFF);
    EXPECT_LT(body.mTime, time);
    // Off the sprite (its 16 x 16 frame around the position, once drawn) nothing happens.
    RunState(body);
    RunState(body);
    RunState(body);
    ASSERT_EQ(body.mState, FlyBody::SITTING);
    h.Begin();
    FlyBody::Draw(list);
    h.End();
    h.Mouse(100 + 9, 100, false);
    body.Update(kStep);
    EXPECT_EQ(body.mState, FlyBody::SITTING);
    h.Mouse(100 + 8, 100 + 8, false);
    body.Update(kStep);
    EXPECT_EQ(body.mState, FlyBody::TAKING_OFF);
}

TEST_F(FlyBodies, AFlightTowardSmallerXIsMirroredUntilTheNextLeg)
{
    FlyBody& body = Steady("{ 300, 100, 1 }, { 100, 100, 1 }");
    ASSERT_EQ(body.mTo, 1);
    EXPECT_EQ(body.mSprite->mMirrorH, 1);
    RunState(body);
    RunState(body);
    RunState(body); // sitting ends: the next leg goes back
    EXPECT_EQ(body.mSprite->mMirrorH, 0);
    EXPECT_EQ(body.mTo, 0);
}

TEST_F(FlyBodies, FrameIndexKeepsItsLowEightBitsAndAnEmptyListKeepsTheFrame)
{
    FlyBody& body = Steady("{ 100, 100, 1 }, { 300, 100, 1 }", ", FrameFly2 = { { 1, 0 }, { 2, 0 }, { 3, 0 } }");
    body.mState = FlyBody::FLYING;
    body.mDuration = 100;
    // trunc(6.425 x 40) = 257: its low byte 1 picks entry 1; all of it would pick entry 2.
    body.mTime = 6.425f - kStep;
    body.Update(kStep);
    EXPECT_EQ(body.mFrame, 2);
    body.mTime = 6.0f - kStep; // 240 -> entry 0
    body.Update(kStep);
    EXPECT_EQ(body.mFrame, 1);
    // Landing has no list: the frame stays.
    body.mState = FlyBody::LANDING;
    body.mTime = 0;
    body.Update(kStep);
    EXPECT_EQ(body.mFrame, 1);
}

TEST_F(FlyBodies, ASpreadAsWideAsTheSpeedStillFliesAtAFiniteSpeed)
{
    for (int seed : { 1, 2, 3, 4, 5, 6, 7, 8 }) {
        Ravelin::SRand(std::uint32_t(seed));
        FlyBody& body = Load("V = 5, dV = 10", "{ 0, 0, 1 }, { 200, 0, 1 }");
        EXPECT_GE(body.mSpeed, FlyBody::kMinSpeed);
        for (int i = 0; i < 4; ++i)
            RunState(body, 1000);
        EXPECT_TRUE(std::isfinite(body.mDuration));
        EXPECT_TRUE(std::isfinite(body.mPos.x) && std::isfinite(body.mPos.y));
        FlyBody::ClearList(list);
    }
}

TEST_F(FlyBodies, DrawUsesTheChosenFrameAtThePositionAndScale)
{
    FlyBody& body = Steady("{ 100, 100, 1 }, { 300, 100, 2 }", ", FrameSit2 = { { 3, 0 } }");
    FlyBody::LoadList(list, "fly.lua", "NoBody", "Path", 1); // no image: not drawn
    RunState(body);
    RunState(body);
    ASSERT_EQ(body.mState, FlyBody::SITTING);
    h.Begin();
    FlyBody::Draw(list);
    h.End();
    const auto quads = h.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // Frame 3 of four: u from 0.75 to 1; 16 px at scale 2 around the position.
    EXPECT_FLOAT_EQ(quads[0][3].x, 300 - 16);
    EXPECT_FLOAT_EQ(quads[0][3].y, 100 - 16);
    EXPECT_FLOAT_EQ(quads[0][1].x - quads[0][0].x, 32);
    EXPECT_FLOAT_EQ(std::min(quads[0][0].u, quads[0][1].u), 0.75f);
}

} // namespace
