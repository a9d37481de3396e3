#include "EffectsHarness.h"

#include "Render/AnimatedSprite.h"
#include "Render/Texture.h"
#include "Scenes/MoneyAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Ravelin::Colour;

namespace {

const Colour kWhite(1, 1, 1, 1);

float Alpha(std::uint32_t argb) { return float(argb >> 24) / 255.0f; }

// The smallest x and y of a quad's corners: its top-left.
Ravelin::Vector2 TopLeft(const std::vector<platform::Vertex>& quad)
{
    Ravelin::Vector2 p(1e9f, 1e9f);
    for (const platform::Vertex& v : quad) {
        p.x = std::min(p.x, v.x);
        p.y = std::min(p.y, v.y);
    }
    return p;
}

// Labels over a coin of `frames` frames of 24 x 24 (none: a plain picture) and the demo font.
struct Labels : ::testing::Test {
    void LoadCoin(int frames)
    {
        h.WriteImage("coin.tga", 24 * std::max(frames, 1), 24);
        std::string table = "MoneyAnimatedSprite = { Image = \"coin.tga\"";
        if (frames > 0)
            table += ", Animation = { FramesCols = " + std::to_string(frames) + ", FramesRows = 1 }";
        h.Write("shop.lua", table + " }\n");
        h.AddDemoData(false); // font02 from the build; the coin from here
        labels.Load();
        ASSERT_NE(labels.mSprite, nullptr);
        ASSERT_EQ(labels.mSprite->GetFrameCount(), std::size_t(frames));
        ASSERT_NE(labels.mFont, nullptr);
    }
    const MoneyLabel& Only()
    {
        EXPECT_EQ(labels.GetLabels().size(), 1u);
        return labels.GetLabels().front();
    }
    // One frame's drawing: the coin's quads and the text's, each in draw order.
    struct Drawn {
        std::vector<std::vector<platform::Vertex>> coins, text;
        std::vector<char> order; // 'c' or 't' per batch
    };
    Drawn Draw()
    {
        h.Begin();
        labels.Draw();
        h.End();
        Drawn drawn;
        const platform::DeviceTexture* coin
            = labels.mSprite != nullptr && labels.mSprite->GetTexture() != nullptr
            ? labels.mSprite->GetTexture()->GetDeviceTexture()
            : nullptr;
        for (const auto& batch : h.device.batches) {
            const bool isCoin = coin != nullptr && batch.texture == coin;
            drawn.order.push_back(isCoin ? 'c' : 't');
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4)
                (isCoin ? drawn.coins : drawn.text)
                    .emplace_back(batch.vertices.begin() + long(i), batch.vertices.begin() + long(i) + 4);
        }
        return drawn;
    }

    effectstest::Harness h;
    MoneyAnimation labels;
};

TEST_F(Labels, FadeInHoldAndFadeOut)
{
    struct Case {
        float time, alpha;
    };
    const Case cases[] = { { 0, 0 }, { 0.21f, 0.5f }, { 0.42f, 1 }, { 0.7f, 1 }, { 0.98f, 1 }, { 1.26f, 1 / 3.0f },
        { 1.4f, 0 } };
    for (const Case& c : cases) {
        labels.DeleteMoneyLabels();
        labels.Add("+25", 0, 10, 20, Colour(1, 0.796f, 0.4f, 1));
        EXPECT_TRUE(labels.Update(c.time));
        const MoneyLabel& label = Only();
        EXPECT_NEAR(label.mColour.a, c.alpha, 1e-5) << c.time;
        EXPECT_EQ(label.mColour.g, 0.796f) << "only the alpha is the fade's";
    }
}

TEST_F(Labels, TheCoinTurnsAtFifteenFramesASecond)
{
    LoadCoin(4);
    struct Case {
        float time;
        std::uint16_t frame;
    };
    for (const Case c : { Case { 0.05f, 0 }, Case { 0.2f, 3 }, Case { 0.27f, 0 }, Case { 0.5f, 3 } }) {
        labels.DeleteMoneyLabels();
        labels.Add("5", 0, 0, 0, kWhite);
        labels.Update(c.time);
        EXPECT_EQ(Only().mFrame, c.frame) << c.time;
        // The drawn coin is that frame: its texture's left edge moves a frame's width along.
        const Drawn drawn = Draw();
        ASSERT_EQ(drawn.coins.size(), 1u);
        EXPECT_NEAR(drawn.coins[0][0].u, c.frame / 4.0f, 1e-4) << c.time;
    }
}

// A delayed label waits unseen, then lives its whole 1.4 s; at exactly 1.4 s it is still there.
TEST_F(Labels, ADelayedLabelWaitsThenLivesItsFullLife)
{
    LoadCoin(4);
    labels.Add("+25", 0.2f, 50, 400, Colour(1, 0.796f, 0.4f, 1));
    labels.Update(0.1f);
    EXPECT_LT(Only().mTime, 0);
    EXPECT_EQ(Only().mColour.a, 1) << "untouched while waiting";
    Drawn drawn = Draw();
    EXPECT_TRUE(drawn.coins.empty());
    EXPECT_TRUE(drawn.text.empty());

    labels.Update(0.1f);
    labels.Update(1.4f);
    EXPECT_FLOAT_EQ(Only().mTime, 1.4f);
    drawn = Draw();
    EXPECT_EQ(drawn.coins.size(), 1u);
    labels.Update(0.001f);
    EXPECT_TRUE(labels.GetLabels().empty());
}

// An expired label's place serves a later one: that one starts new, after the labels still
// living.
TEST_F(Labels, ALabelAfterExpiredOnesStartsNewAndLast)
{
    LoadCoin(4);
    labels.Add("+123456789012345678", 0, 10, 20, kWhite);
    labels.Update(1.0f);
    labels.Add("+7", 0, 30, 40, kWhite);
    labels.Update(0.5f); // the first is past its life, the second is not
    ASSERT_EQ(Only().mText, "+7");
    labels.Add("5", 0.25f, 300, 400, Colour(0.5f, 0.25f, 1, 1));
    ASSERT_EQ(labels.GetLabels().size(), 2u);
    EXPECT_EQ(labels.GetLabels().front().mText, "+7");
    const MoneyLabel& added = labels.GetLabels().back();
    EXPECT_EQ(added.mText, "5");
    EXPECT_FLOAT_EQ(added.mTime, -0.25f);
    EXPECT_EQ(added.mFrame, 0);
    EXPECT_EQ(added.mPosition.x, 300);
    EXPECT_EQ(added.mPosition.y, 400);
    EXPECT_EQ(added.mColour.r, 0.5f);
    EXPECT_EQ(added.mColour.g, 0.25f);
}

TEST_F(Labels, AZeroStepFreezesThem)
{
    LoadCoin(4);
    labels.Add("7", 0, 100, 300, kWhite);
    labels.Update(0.5f);
    const MoneyLabel before = Only();
    const Drawn first = Draw();
    for (int i = 0; i < 3; ++i)
        labels.Update(0);
    EXPECT_EQ(Only().mTime, before.mTime);
    EXPECT_EQ(Only().mFrame, before.mFrame);
    EXPECT_EQ(Only().mColour, before.mColour);
    const Drawn later = Draw();
    ASSERT_EQ(later.coins.size(), first.coins.size());
    EXPECT_EQ(TopLeft(later.coins[0]), TopLeft(first.coins[0]));
}

// The coin at whole pixels, risen 100 pixels a second, the text in the box beside it, both at
// the label's alpha; the coin is white again afterwards.
TEST_F(Labels, TheCoinRisesWithItsTextBesideIt)
{
    LoadCoin(4);
    labels.Add("+40", 0, 100.7f, 300.9f, Colour(1, 0.5f, 0.25f, 1));
    labels.Update(1.0f);
    const float alpha = Only().mColour.a;
    EXPECT_NEAR(alpha, (1 - 1 / 1.4f) / 0.3f, 1e-5);
    const Drawn drawn = Draw();
    ASSERT_EQ(drawn.coins.size(), 1u);
    EXPECT_EQ(TopLeft(drawn.coins[0]), Ravelin::Vector2(100, 200)) << "(100.7, 300.9 - 100) truncated";
    EXPECT_NEAR(Alpha(drawn.coins[0][0].colour), alpha, 1 / 255.0f);
    EXPECT_EQ(labels.mSprite->mColour, kWhite);

    ASSERT_FALSE(drawn.text.empty());
    float left = 1e9f, right = -1e9f, top = 1e9f;
    for (const auto& quad : drawn.text) {
        for (const auto& v : quad) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
        }
        EXPECT_NEAR(Alpha(quad[0].colour), alpha, 1 / 255.0f);
        EXPECT_EQ((quad[0].colour >> 16) & 0xFF, 255u);
    }
    // At the top of the 25-pixel box that starts at the coin's right edge, centred on it (the
    // layout counts a space after the word).
    EXPECT_EQ(top, 200);
    EXPECT_GT(left, 100.7f + 24 - 10);
    EXPECT_NEAR((left + right) / 2, 100.7f + 24 + 12.5f, 6);
}

TEST_F(Labels, LabelsAddedInOneFrameDrawInThatOrder)
{
    LoadCoin(4);
    for (float x : { 600.0f, 10.0f, 300.0f })
        labels.Add("1", 0, x, 400, kWhite);
    labels.Update(0.5f);
    const Drawn drawn = Draw();
    ASSERT_EQ(drawn.coins.size(), 3u);
    EXPECT_EQ(TopLeft(drawn.coins[0]).x, 600);
    EXPECT_EQ(TopLeft(drawn.coins[1]).x, 10);
    EXPECT_EQ(TopLeft(drawn.coins[2]).x, 300);
    EXPECT_EQ(std::string(drawn.order.begin(), drawn.order.end()), "ctctct");
}

// A coin without frames: no division by zero, no coin drawn, the text where the coin would be.
TEST_F(Labels, ACoinWithoutFramesLeavesOnlyTheText)
{
    LoadCoin(0);
    labels.Add("9", 0, 200, 300, kWhite);
    labels.Update(0.5f);
    EXPECT_EQ(Only().mFrame, 0);
    const Drawn drawn = Draw();
    EXPECT_TRUE(drawn.coins.empty());
    ASSERT_FALSE(drawn.text.empty());
    EXPECT_NEAR(TopLeft(drawn.text[0]).x, 200 + 12.5f, 8) << "centred in the box at the label's x";
}

// The demo data: shop.lua's eight-frame coin and font02, and the callers' point-and-parts form.
TEST(MoneyAnimation, TheDemoCoinHasEightFrames)
{
    effectstest::Harness h;
    h.AddDemoData();
    MoneyAnimation labels;
    labels.Load();
    ASSERT_NE(labels.GetSprite(), nullptr);
    EXPECT_EQ(labels.GetSprite()->GetFrameCount(), 8u);
    EXPECT_EQ(labels.GetSprite()->GetFrame(0).right - labels.GetSprite()->GetFrame(0).left, 24);
    EXPECT_NE(labels.mFont, nullptr);
    EXPECT_FALSE(h.Logged("LoadImage is NULL"));
    EXPECT_FALSE(h.Logged("File not load"));

    labels.Add("150", 0, Ravelin::Vector2(30, 40), 1, 1, 1, 1);
    labels.Update(0.6f);
    ASSERT_EQ(labels.GetLabels().size(), 1u);
    EXPECT_EQ(labels.GetLabels().front().mFrame, 1) << "9 steps on 8 frames";
    EXPECT_EQ(labels.GetLabels().front().mPosition, Ravelin::Vector2(30, 40));
}

} // namespace
