// Thieves' bags: thrown up and falling onto the ground, the landing sequence and the last five
// seconds (blinking from the third), the hover box, the money and labels of a click in the air
// or on the ground, and the record.
#include "pers/ThiefWorld.h"

#include "Game/LevelTaskInfo.h"
#include "Game/SaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace thieftest;

// Drives the level's ThiefBagList directly, with no thief involved. AddBag puts a bag in, repeated
// Update calls take it through rise, fall, landing sequence and resting life, and a click is
// ResetHover, OnHover and OnClick in that order. Results are read from the bag's own fields, the
// drawn quads, the level's money, achievement 11 and the money labels. Each test gets its own
// ThiefWorld, so money, labels and progress carry over only between the steps of one test.
class ThiefBagTest : public ::testing::Test {
protected:
    // Needs at least one bag in the list: front() of an empty container is undefined, so tests
    // check the list or copy what they need before a step or click that can remove the bag.
    ThiefBag& Bag() { return t.bags->mBags.front(); }
    // The bag under the pointer: hovered as the level asks, then a press.
    bool Click(float x, float y)
    {
        t.w.h.Press(int(x), int(y));
        t.bags->ResetHover();
        // The answer returned is the hover's, not the click's. OnClick is expected to return false
        // even when it collects a bag, so a hit shows only here and in the list, money and labels.
        const bool hovered = t.bags->OnHover(Ravelin::Vector2(x, y));
        EXPECT_FALSE(t.bags->OnClick());
        return hovered;
    }
    void Step(float seconds)
    {
        // Rounded, not truncated: a quotient such as 119.9999 from float division would otherwise
        // lose a whole step.
        for (int n = 0; n < int(std::lround(seconds / kStep)); ++n)
            t.bags->Update(kStep);
    }

    ThiefWorld t;
};

TEST_F(ThiefBagTest, ABagIsThrownUpFallsAndLandsOnTheFloorBelow)
{
    // Dropped by a thief whose feet stand on the upper floor at x 300.
    const float floorTop = kUpper * 24.0f + 40;
    t.bags->AddBag(300, floorTop);
    // A bag starts 30 pixels left of and 30 above the point given to AddBag: 300 - 30 = 270. Y
    // grows downwards, so the negative speed is upward.
    EXPECT_FLOAT_EQ(Bag().mX, 270);
    EXPECT_FLOAT_EQ(Bag().mY, floorTop - 30);
    EXPECT_FLOAT_EQ(Bag().mSpeed, -420);
    // The same offset, 30 and 40 from the bag's corner, is a hit in the click test once the bag
    // falls, so the miss here comes from the rise and not from the place.
    EXPECT_FALSE(Click(Bag().mX + 30, Bag().mY + 40)) << "a rising bag cannot be hovered";
    ASSERT_EQ(t.bags->mBags.size(), 1u);
    t.bags->Update(kStep);
    EXPECT_LT(Bag().mY, floorTop - 30) << "first it rises";
    Step(2);
    ASSERT_TRUE(Bag().Landed());
    EXPECT_FLOAT_EQ(Bag().mY, floorTop - 46) << "its foot on the floor's top";
}

TEST_F(ThiefBagTest, AFallingStepIsAtMost23PixelsAndABagWithNoGroundGoesAway)
{
    // Column 2 has no floor under row 11.
    t.bags->AddBag(150, 300);
    // Speed and height are set by hand, since AddBag starts a bag rising. At 3000 a second a step
    // of 0.1 s would cover about 300 pixels; the cap makes it 400 + 23 = 423. 23 is one less than
    // the 24-pixel row, so one step cannot jump over a whole row.
    Bag().mY = 400;
    Bag().mSpeed = 3000;
    t.bags->Update(0.1f);
    EXPECT_FLOAT_EQ(Bag().mY, 423);
    Step(3);
    EXPECT_TRUE(t.bags->mBags.empty()) << "past the screen's bottom it is gone, not kept and saved for ever";
}

TEST_F(ThiefBagTest, ALandedBagLiesFiveSecondsAfterItsSequenceAndBlinksFromTheThird)
{
    t.bags->AddBag(300, kUpper * 24.0f + 40);
    // Bounded, so a bag that never lands fails the assertion below instead of hanging the test.
    for (int n = 0; n < 200 && !Bag().Landed(); ++n)
        t.bags->Update(kStep);
    ASSERT_TRUE(Bag().Landed());
    // The sequence's last index, 12, at 20 a second.
    float settled = 0;
    // mLife stays 0 while the landing sequence plays, so the loop measures the sequence alone: 12
    // / 20 = 0.6 s. The tolerance of two steps covers the steps in which it starts and ends.
    while (Bag().mLife == 0 && settled < 2) {
        t.bags->Update(kStep);
        settled += kStep;
    }
    EXPECT_NEAR(settled, 0.6f, 2 * kStep);
    EXPECT_FLOAT_EQ(Bag().mFrame, 12);

    // Draws the bags alone and returns the top byte of the first quad's colour. -1 means nothing
    // was drawn, which keeps a missing bag apart from one drawn with alpha 0.
    auto drawnAlpha = [&] {
        t.w.h.device.batches.clear();
        t.w.h.Begin();
        t.bags->Draw();
        t.w.h.End();
        const auto quads = entitytest::DrawnQuads(t.w.h.device);
        return quads.empty() ? -1 : int(quads.front().colour >> 24);
    };
    Step(2.5f);
    EXPECT_EQ(drawnAlpha(), 255);
    std::set<int> alphas;
    // Samples every step, because a single look could fall in either half of a blink. The set has
    // to hold both 0 and 255 by the end.
    for (int n = 0; n < 60; ++n) {
        t.bags->Update(kStep);
        alphas.insert(drawnAlpha());
    }
    EXPECT_EQ(alphas.count(0), 1u) << "blinking";
    EXPECT_EQ(alphas.count(255), 1u);
    // The life so far is 2.5 s, plus the sixty steps counted as 1 s, plus 1.4 s: 4.9 s, just short
    // of the limit. The next 0.2 s passes 5 s and removes the bag.
    Step(1.4f);
    EXPECT_EQ(t.bags->mBags.size(), 1u) << "4.9 s";
    Step(0.2f);
    EXPECT_TRUE(t.bags->mBags.empty());
}

TEST_F(ThiefBagTest, AClickInTheAirPays75WithTwoLabelsOnTheGround50WithOne)
{
    const float floorTop = kUpper * 24.0f + 40;
    const std::int32_t money = t.w.h.info->mMoney;
    t.bags->AddBag(300, floorTop);
    // Stops at the first step with a downward speed, when the bag can be hovered but has not yet
    // reached the floor.
    while (Bag().mSpeed <= 0)
        t.bags->Update(kStep);
    // Copied before the click, which removes the bag and leaves Bag() nothing to return.
    const float x = Bag().mX, y = Bag().mY;
    EXPECT_TRUE(Click(x + 30, y + 40)) << "a bag answers the hover, so nothing under it is hovered";
    EXPECT_TRUE(t.bags->mBags.empty());
    // 50 for the bag and 25 more for catching it in the air, shown as two separate labels.
    EXPECT_EQ(t.w.h.info->mMoney, money + 75);
    EXPECT_EQ(t.achievements->Find(11)->mProgress, 1u);
    const auto& labels = t.labels->GetLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels.front().mText, "50");
    EXPECT_FLOAT_EQ(labels.front().mPosition.x, x);
    EXPECT_FLOAT_EQ(labels.front().mPosition.y, y + 35);
    EXPECT_EQ(labels.back().mText, "+25");
    EXPECT_FLOAT_EQ(labels.back().mPosition.x, x - 5);
    EXPECT_FLOAT_EQ(labels.back().mTime, -0.2f);
    EXPECT_NEAR(labels.back().mColour.g, 0.796f, 1e-6);

    // Clears the first click's labels so that the count below belongs to the second click alone.
    t.labels->DeleteMoneyLabels();
    t.bags->AddBag(300, floorTop);
    Step(2);
    ASSERT_TRUE(Bag().Landed());
    EXPECT_FALSE(Click(Bag().mX + 70, Bag().mY + 40)) << "beside it";
    EXPECT_TRUE(Click(Bag().mX + 60, Bag().mY + 22)) << "its box's corner";
    // 75 from the first click plus 50 from this one. Achievement 11 stays at 1, as only the catch
    // in the air counts towards it.
    EXPECT_EQ(t.w.h.info->mMoney, money + 125);
    EXPECT_EQ(t.achievements->Find(11)->mProgress, 1u);
    ASSERT_EQ(t.labels->GetLabels().size(), 1u);
    EXPECT_EQ(t.labels->GetLabels().front().mText, "50");
}

TEST_F(ThiefBagTest, OneClickCollectsEveryBagUnderThePointer)
{
    t.bags->AddBag(300, kUpper * 24.0f + 40);
    t.bags->AddBag(310, kUpper * 24.0f + 40);
    Step(2);
    const std::int32_t money = t.w.h.info->mMoney;
    // The bags lie at x 270 and 280, 46 pixels above the floor's top, so this point is 30 and 20
    // pixels in from their left edges and 36 down: inside both boxes.
    EXPECT_TRUE(Click(300, kUpper * 24.0f + 40 - 10));
    EXPECT_TRUE(t.bags->mBags.empty());
    EXPECT_EQ(t.w.h.info->mMoney, money + 100);
    // Without a press nothing is collected.
    t.bags->AddBag(300, kUpper * 24.0f + 40);
    Step(2);
    // The same point as the click above, now with the button up, so the missing press is the only
    // difference.
    t.w.h.Mouse(300, kUpper * 24 + 30, false);
    t.bags->OnHover(Ravelin::Vector2(300, kUpper * 24.0f + 30));
    t.bags->OnClick();
    EXPECT_EQ(t.bags->mBags.size(), 1u);
}

TEST_F(ThiefBagTest, TheRecordHoldsEveryBagAndIsChecked)
{
    t.bags->AddBag(300, 400);
    t.bags->AddBag(100, 200);
    t.bags->mBags.back().mSpeed = ThiefBag::kLanded;
    t.bags->mBags.back().mFrame = 12;
    t.bags->mBags.back().mLife = 1.5f;
    SaveWriter out;
    t.bags->Save(out);
    // A count of 4 bytes, then 21 for each bag: hover at offset 0, speed at 1, x at 5, frame at 13
    // and life at 17.
    ASSERT_EQ(out.Data().size(), 4u + 21u * 2);
    const std::vector<std::uint8_t> first(out.Data().begin(), out.Data().begin() + 13);
    // n 2; hover 0, speed -420, x 270.
    EXPECT_EQ(first, (std::vector<std::uint8_t> { 2, 0, 0, 0, 0, 0x00, 0x00, 0xD2, 0xC3, 0x00, 0x00, 0x87, 0x43 }));

    t.bags->mBags.clear();
    SaveReader in(out.Data());
    t.bags->Load(in);
    ASSERT_FALSE(in.Failed());
    ASSERT_EQ(t.bags->mBags.size(), 2u);
    EXPECT_TRUE(t.bags->mBags.back().Landed());
    EXPECT_FLOAT_EQ(t.bags->mBags.back().mLife, 1.5f);

    struct Damage {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // Each entry overwrites four bytes of a good record, little-endian. The frame and life entries
    // hit the second bag, hence 4 + 21 before the field's offset; the x entry hits the first.
    const Damage damages[] = {
        { "more bags than bytes", 0, { 3, 0, 0, 0 } },
        { "frame 13", 4 + 21 + 13, { 0x00, 0x00, 0x50, 0x41 } },
        { "life below 0", 4 + 21 + 17, { 0x00, 0x00, 0x80, 0xBF } },
        { "x infinite", 4 + 5, { 0x00, 0x00, 0x80, 0x7F } },
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        // A fresh copy for each case, so that one case's damage cannot make the next one fail.
        std::vector<std::uint8_t> bytes = out.Data();
        std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + std::ptrdiff_t(d.offset));
        SaveReader bad(bytes);
        t.bags->Load(bad);
        EXPECT_TRUE(bad.Failed());
        EXPECT_EQ(t.bags->mBags.size(), 2u) << "kept as they were";
    }
}

} // namespace
