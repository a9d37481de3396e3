// The level tasks window over level 1 (carrot goal of 3, gold 1:30, silver 2:30): its texts,
// its boards and goal rows, the buyers' portraits with their hints, and its OK.
#include "HudWorld.h"

#include "GUI/SlideGuiContainer.h"
#include "Game/GameInfo.h"
#include "Game/TableCost.h"
#include "Gui/GuiText.h"
#include "Main/TextConvert.h"
#include "Render/AnimatedSprite.h"
#include "Util/HintManager.h"

#include "support/AssertCatcher.h"

#include <string>

namespace {

// Texture sizes of the window's pictures, as tools/windows and tools/characters draw them.
constexpr int kBoardsW = 344, kBoardsH = 260;
constexpr int kGoodsW = 252, kGoodsH = 144;
constexpr int kPortraitsW = 784, kPortraitsH = 56;
// The panel's corner once it has slid in (its "Pos").
constexpr float kAx = 279, kAy = 16;

struct TaskWindow : hudtest::HudWorld {
    TaskWindow()
    {
        windows = world.main->GetGameGuiManager();
        window = dynamic_cast<TaskLevelGui*>(windows->Get(GMT_TASK_LEVEL));
        hints = world.main->mHintManager;
    }
    // Opened and slid in to rest.
    void Open()
    {
        windows->SetCurrent(GMT_TASK_LEVEL);
        window->Update(1.0f);
    }
    std::string Text(const char* name) const
    {
        auto* text = dynamic_cast<Ravelin::GuiText*>(window->mContainer->GetElement(name));
        return text != nullptr ? ConvertWideToAnsi(text->mText) : "<none>";
    }
    std::vector<hudtest::DrawnQuad> DrawWindow()
    {
        device.ClearRecord();
        world.renderer->BeginScene(nullptr);
        window->Draw();
        world.renderer->EndScene();
        std::vector<hudtest::DrawnQuad> quads;
        for (const auto& batch : device.batches)
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                hudtest::DrawnQuad q {};
                q.left = q.top = 1e9f;
                q.right = q.bottom = -1e9f;
                for (std::size_t k = i; k < i + 4; ++k) {
                    q.left = std::min(q.left, batch.vertices[k].x);
                    q.top = std::min(q.top, batch.vertices[k].y);
                    q.right = std::max(q.right, batch.vertices[k].x);
                    q.bottom = std::max(q.bottom, batch.vertices[k].y);
                }
                q.u0 = std::min({ batch.vertices[i].u, batch.vertices[i + 1].u, batch.vertices[i + 2].u,
                                  batch.vertices[i + 3].u });
                q.v0 = std::min({ batch.vertices[i].v, batch.vertices[i + 1].v, batch.vertices[i + 2].v,
                                  batch.vertices[i + 3].v });
                q.textureWidth = batch.texture != nullptr ? batch.texture->Width() : 0;
                q.textureHeight = batch.texture != nullptr ? batch.texture->Height() : 0;
                quads.push_back(q);
            }
        return quads;
    }
    // The hint asked for this frame (waiting), or null.
    const HintRecord* Asked() const
    {
        for (const auto& entry : hints->mHints)
            if (entry.second.mWaiting)
                return &entry.second;
        return nullptr;
    }
    void ForgetHints()
    {
        for (auto& entry : hints->mHints)
            entry.second.mWaiting = false;
    }
    void SetGoals(const std::vector<std::pair<GoodsType, int>>& goals)
    {
        for (LevelTaskInfo::Obj* goal : tasks->mTasks)
            delete goal;
        tasks->mTasks.clear();
        for (const auto& [code, count] : goals)
            tasks->mTasks.push_back(new LevelTaskInfo::Obj { code, count, count });
    }

    GameGuiManager* windows = nullptr;
    TaskLevelGui* window = nullptr;
    HintManager* hints = nullptr;
};

} // namespace

TEST_F(TaskWindow, TextsOfTheLevel)
{
    ASSERT_TRUE(started);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->levelWord, u"Level ") << "the blank belongs to the text";
    gTimeScoreTable[0].minutes = 5;
    gTimeScoreTable[0].seconds = 7;
    gTimeScoreTable[0].name = u"Аня";
    Open();
    EXPECT_EQ(Text("TASKLEVEL_LEVEL_CAPTION"), "Level 1");
    EXPECT_EQ(Text("TASKLEVEL_GOLD_TIME"), "01:30");
    EXPECT_EQ(Text("TASKLEVEL_SILVER_TIME"), "02:30");
    const LevelStar& star = gLevelStars[0];
    EXPECT_EQ(Text("TASKLEVEL_BONUS_OK"), std::to_string(star.normal));
    EXPECT_EQ(Text("TASKLEVEL_BONUS_GOLD"), "+" + std::to_string(star.gold));
    EXPECT_EQ(Text("TASKLEVEL_BONUS_SILVER"), "+" + std::to_string(star.silver));
    EXPECT_EQ(Text("TASKLEVEL_BEST_TIME"), "05:07");
    EXPECT_EQ(Text("TASKLEVEL_BEST_TIME_USERNAME"), "Аня");

    // A level without a bonus row or a best time shows those texts empty, and nothing asserts.
    for (std::uint16_t level : { std::uint16_t(0), std::uint16_t(68) }) {
        testsupport::AssertCatcher catcher; // an assertion throws and fails the test
        tasks->mLevelNumber = level;
        EXPECT_NO_THROW(window->Update(0)) << level;
        EXPECT_EQ(Text("TASKLEVEL_BONUS_OK"), "") << level;
        EXPECT_EQ(Text("TASKLEVEL_BONUS_GOLD"), "") << level;
        EXPECT_EQ(Text("TASKLEVEL_BEST_TIME"), "") << level;
        EXPECT_EQ(Text("TASKLEVEL_BEST_TIME_USERNAME"), "") << level;
    }
    FillTimeScoreTable();
}

TEST_F(TaskWindow, TheFirstGoalChoosesTheBoardAndTheRows)
{
    ASSERT_TRUE(started);
    Open();
    Ravelin::GuiElement* moneyCaption = window->mContainer->GetElement("TASKLEVEL_GETMONEY_TASK_CAPTION");
    ASSERT_NE(moneyCaption, nullptr);
    struct Case {
        const char* what;
        std::vector<std::pair<GoodsType, int>> goals;
        float boardU;     // frame 0 money, frame 1 goods
        bool caption;
        std::vector<float> rowTops; // the goods icons' tops
    };
    const float goodsTop = kAy + 147 + 5, moneyTop = kAy + 147 - 5;
    const Case cases[] = {
        { "goods", { { 84, 3 }, { 85, 2 } }, 0.5f, false, { goodsTop, goodsTop + 39 } },
        { "money first", { { 125, 500 }, { 84, 3 } }, 0.0f, true, { moneyTop } },
        { "no goals", {}, 0.5f, false, {} },
    };
    for (const Case& c : cases) {
        SetGoals(c.goals);
        const auto quads = DrawWindow();
        const auto boards = hudtest::HudWorld::Of(quads, kBoardsW, kBoardsH);
        ASSERT_EQ(boards.size(), 1u) << c.what;
        EXPECT_EQ(boards[0].left, kAx + 43) << c.what;
        EXPECT_EQ(boards[0].top, kAy + 133) << c.what;
        EXPECT_FLOAT_EQ(boards[0].u0, c.boardU) << c.what;
        EXPECT_EQ(moneyCaption->mVisible, c.caption) << c.what;
        const auto icons = hudtest::HudWorld::Of(quads, kGoodsW, kGoodsH);
        ASSERT_EQ(icons.size(), c.rowTops.size()) << c.what;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            EXPECT_EQ(icons[i].left, kAx + 85) << c.what;
            EXPECT_EQ(icons[i].top, c.rowTops[i]) << c.what << " row " << i;
        }
    }
    // An unknown goods code draws the last icon.
    SetGoals({ { 200, 1 } });
    const auto icons = hudtest::HudWorld::Of(DrawWindow(), kGoodsW, kGoodsH);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_FLOAT_EQ(icons[0].u0, 216.0f / kGoodsW);
    EXPECT_FLOAT_EQ(icons[0].v0, 108.0f / kGoodsH);
}

TEST_F(TaskWindow, PortraitsSpreadAboutTheirCentreAndClampTheirFrame)
{
    ASSERT_TRUE(started);
    Open();
    ASSERT_EQ(window->portraitWidth, 56u);
    ASSERT_EQ(window->portraitHeight, 56u);
    for (std::size_t n = 1; n <= 4; ++n) {
        tasks->mBuyerTypes.assign(n, 139);
        const auto portraits = hudtest::HudWorld::Of(DrawWindow(), kPortraitsW, kPortraitsH);
        ASSERT_EQ(portraits.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            // Left edges mirror about A.x + 218: edge i and edge n - 1 - i sum to twice that.
            EXPECT_EQ(portraits[i].left + portraits[n - 1 - i].left, 2 * (kAx + 218)) << n;
            EXPECT_EQ(portraits[i].top, kAy + 432);
            if (i > 0) {
                EXPECT_EQ(portraits[i].left - portraits[i - 1].left, 66) << n;
            }
        }
    }
    // Kinds 138 (below the first) and 160 (past the strip) draw the last frame; 141 its own.
    tasks->mBuyerTypes = { 138, 160, 141 };
    const auto portraits = hudtest::HudWorld::Of(DrawWindow(), kPortraitsW, kPortraitsH);
    ASSERT_EQ(portraits.size(), 3u);
    EXPECT_FLOAT_EQ(portraits[0].u0, 13 * 56.0f / kPortraitsW);
    EXPECT_FLOAT_EQ(portraits[1].u0, 13 * 56.0f / kPortraitsW);
    EXPECT_FLOAT_EQ(portraits[2].u0, 2 * 56.0f / kPortraitsW);
}

TEST_F(TaskWindow, ManyPortraitsShrinkInsideTheBuyersBox)
{
    ASSERT_TRUE(started);
    Open();
    // The buyers' box spans A.x + 103 .. A.x + 363 and 60 rows from A.y + 430.
    for (std::size_t n : { 5u, 8u, 14u }) {
        tasks->mBuyerTypes.assign(n, 139);
        const auto portraits = hudtest::HudWorld::Of(DrawWindow(), kPortraitsW, kPortraitsH);
        ASSERT_EQ(portraits.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& p = portraits[i];
            EXPECT_GE(p.left, kAx + 103 - 0.5f) << n << " #" << i;
            EXPECT_LE(p.right, kAx + 363 + 0.5f) << n << " #" << i;
            EXPECT_GE(p.top, kAy + 430 - 0.5f) << n << " #" << i;
            EXPECT_LE(p.bottom, kAy + 490 + 0.5f) << n << " #" << i;
            EXPECT_NEAR(p.right - p.left, portraits[0].right - portraits[0].left, 0.01f) << n;
            for (std::size_t j = 0; j < i; ++j) { // no two overlap
                const auto& q = portraits[j];
                EXPECT_TRUE(p.left >= q.right || q.left >= p.right || p.top >= q.bottom || q.top >= p.bottom) << n << " #" << i << " #" << j;
            }
        }
        // Still large enough to tell the buyers apart.
        EXPECT_GE(portraits[0].right - portraits[0].left, 26.0f) << n;
    }
}

TEST_F(TaskWindow, APortraitUnderTheMouseAsksForItsHint)
{
    ASSERT_TRUE(started);
    hints->Load("characterhint.lua", true);
    ASSERT_EQ(hints->mPortraitHints.size(), 14u);
    tasks->mBuyerTypes = { 139, 140, 138, 160 };
    Open();
    // Four cells of 56: x0 = A.x + 218 - 1.5 * 66 = A.x + 119; y0 = A.y + 435.
    const float x0 = kAx + 119, y0 = kAy + 435;
    struct Case {
        float x, y;
        const char* hint; // null: none asked for
    };
    const Case cases[] = {
        { x0, y0, "PeasantHint" },                // first cell, top-left edge
        { x0 + 56, y0 + 38, "PeasantHint" },      // its right edge, at the strip's bottom
        { x0 + 57, y0 + 10, nullptr },            // between the cells
        { x0 + 66, y0 + 10, "GirlHint" },         // the second cell's left edge
        { x0 + 132 + 20, y0 + 10, nullptr },      // kind 138: below the first buyer kind
        { x0 + 198 + 20, y0 + 10, nullptr },      // kind 160: past the hint list
        { x0 + 10, kAy + 474, nullptr },          // below the strip
        { x0 + 10, y0 - 1, nullptr },             // on the strip above the cells
        { kAx + 100, kAy + 300, nullptr },        // the goal board
        { kAx + 300, kAy + 300, nullptr },        // the record board
    };
    for (const Case& c : cases) {
        ForgetHints();
        Mouse(c.x, c.y, false);
        window->Update(0);
        const HintRecord* asked = Asked();
        if (c.hint == nullptr) {
            EXPECT_EQ(asked, nullptr) << c.x << "," << c.y;
            continue;
        }
        ASSERT_NE(asked, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(asked, &hints->mHints[c.hint]) << c.x << "," << c.y;
    }
    // The hint stands at the cell's middle less 4, at half its height.
    ForgetHints();
    Mouse(x0 + 70, y0 + 5, false);
    window->Update(0);
    ASSERT_NE(Asked(), nullptr);
    EXPECT_EQ(Asked()->mHint->mAnchor.x, x0 + 66 + 28 - 4);
    EXPECT_EQ(Asked()->mHint->mAnchor.y, y0 + 28);
}

// Shrunk into one row or two, every portrait answers the hover over all of its face, the second
// row's lower part too, and asks for its own kind's hint.
TEST_F(TaskWindow, EveryShrunkPortraitAnswersTheHoverDownToItsLowerEdge)
{
    ASSERT_TRUE(started);
    hints->Load("characterhint.lua", true);
    Open();
    for (std::size_t n : { 5u, 8u, 14u }) {
        tasks->mBuyerTypes.clear();
        for (std::size_t i = 0; i < n; ++i)
            tasks->mBuyerTypes.push_back(std::uint8_t(139 + i));
        const auto portraits = hudtest::HudWorld::Of(DrawWindow(), kPortraitsW, kPortraitsH);
        ASSERT_EQ(portraits.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& p = portraits[i];
            const float middle = (p.left + p.right) / 2;
            for (float y : { (p.top + p.bottom) / 2, p.bottom - 1 }) {
                ForgetHints();
                Mouse(middle, y, false);
                window->Update(0);
                const HintRecord* asked = Asked();
                ASSERT_NE(asked, nullptr) << n << " #" << i << " at " << y;
                EXPECT_EQ(asked, &hints->mHints[hints->mPortraitHints[i]]) << n << " #" << i;
            }
        }
    }
}

TEST_F(TaskWindow, OkGivesTheHudBackAndClosesAfterTheSlide)
{
    ASSERT_TRUE(started);
    ASSERT_NE(window, nullptr);
    Open();
    Ravelin::GuiContainer* top = Top();
    EXPECT_TRUE(top->mDisabled);
    EXPECT_TRUE(panel->mPanels[panel->mCurrentPanel]->mDisabled);
    EXPECT_EQ(gInputLockAll, 1);
    Ravelin::GuiElement* ok = window->mContainer->GetElement("TASKLEVEL_OK_BUTTON");
    ASSERT_NE(ok, nullptr);
    // At rest it covers (448, 516)-(576, 556), where the input scripts click it.
    EXPECT_EQ(window->mContainer->mHomePos.x + ok->mLocalPos.x, 448);
    EXPECT_EQ(window->mContainer->mHomePos.y + ok->mLocalPos.y, 516);

    StopSound("click_button");
    gui.SetMessages(ok);
    window->Update(0.0f);
    gui.RemoveMessage();
    EXPECT_TRUE(Played("click_button"));
    EXPECT_FALSE(top->mDisabled) << "the HUD takes the input at once";
    EXPECT_EQ(windows->GetCurrentId(), GMT_TASK_LEVEL) << "still sliding out";
    for (int frame = 0; frame < 200 && windows->GetCurrentId() == GMT_TASK_LEVEL; ++frame)
        window->Update(0.05f);
    EXPECT_EQ(windows->GetCurrentId(), GMT_NONE);
    EXPECT_EQ(gInputLockAll, 0);
    EXPECT_FALSE(panel->mPanels[PanelEmpty]->mDisabled);
    EXPECT_TRUE(DrawWindow().empty());
}
