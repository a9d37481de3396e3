// Main's hint steps: the update before the screen, the draw on top in the fade's alpha, and the
// reset of InitAll.
#include "HintFixture.h"

#include "Main/Main.h"
#include "Render/Sprite.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A screen that requests the hint while asked to and draws one 8 x 8 quad.
class HintScreen : public Blank {
public:
    void Load() override {}
    void Init() override {}
    bool Update(Ravelin::Real) override
    {
        if (onUpdate)
            onUpdate();
        return true;
    }
    void Draw() override
    {
        if (sprite != nullptr)
            sprite->DrawScale(0, 0, 8, 8);
    }
    std::function<void()> onUpdate;
    Ravelin::Sprite* sprite = nullptr;
};

class HintInMain : public ::testing::Test {
protected:
    HintInMain()
    {
        f.WriteHints("hints.lua", "\"A\"", "A = { windowStyle = style, data = { delay = 0.5 } }\n");
        main = std::make_unique<Main>(testsupport::RecordingMakers({}, journal));
        screen = new HintScreen();
        screen->sprite = f.sprites->CreateSprite("head.tga");
        main->Add("Game", screen, true);
        main->mHintManager->Load("hints.lua");
    }
    ~HintInMain() override { main.reset(); }

    hinttest::Fixture f;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    HintScreen* screen = nullptr;
};

TEST_F(HintInMain, TheScreensRequestsShowTheHintOnTopInTheFadesAlpha)
{
    HintManager& hints = *main->mHintManager;
    bool wanted = true;
    Ravelin::Real seenByScreen = -1;
    screen->onUpdate = [&] {
        // The manager has already taken this frame's step when the screen runs.
        if (const HintRecord* current = hints.GetCurrentRecord())
            seenByScreen = current->mTimer;
        if (wanted)
            hints.Show("A", 1, Ravelin::Vector2(100, 100));
    };
    constexpr float step = 1.0f / 64;
    for (int i = 0; i < 33; ++i)
        main->UpdateList(step);
    EXPECT_EQ(hints.GetCurrent(), nullptr) << "the first frame's request reaches the manager a frame later";
    main->UpdateList(step);
    ASSERT_EQ(hints.GetCurrent(), hints.Find("A"));
    EXPECT_FLOAT_EQ(seenByScreen, 0.5f);

    // Invisible while the fade is below 2, then drawn after the screen in alpha fade - 2.
    for (const int frames : { 0, 10, 6 }) {
        for (int i = 0; i < frames; ++i)
            main->UpdateList(step);
        const float fade = hints.GetCurrentRecord()->mTimer;
        f.Begin();
        main->DrawList();
        f.End();
        const auto quads = f.Quads();
        ASSERT_GT(quads.size(), 1u);
        EXPECT_EQ(quads.front()[3].x, 0) << "the screen first";
        EXPECT_EQ(quads.front()[1].x, 8);
        const std::uint32_t alpha = HintManager::FadeColour(fade).GetARGB() >> 24;
        EXPECT_EQ(quads.back()[3].colour >> 24, alpha) << fade;
        EXPECT_EQ(quads.back()[3].colour & 0xFFFFFFu, 0xFFFFFFu) << fade;
    }
    EXPECT_FLOAT_EQ(hints.GetCurrentRecord()->mTimer, 3.0f);
    EXPECT_EQ(f.Quads().back()[3].colour >> 24, 255u);

    // InitAll leaves nothing current, no request and priority 1.
    hints.Show("A", 1, Ravelin::Vector2(100, 100));
    hints.mPriority = 2;
    main->InitAll();
    EXPECT_EQ(hints.GetCurrent(), nullptr);
    EXPECT_FALSE(hints.mRequested);
    EXPECT_EQ(hints.mPriority, 1);
    f.Begin();
    main->DrawList();
    f.End();
    EXPECT_EQ(f.Quads().size(), 1u) << "only the screen";
}

} // namespace
