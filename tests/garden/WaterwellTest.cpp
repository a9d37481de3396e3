// The water well in a level: its starting orders, the side panel by level, orders and upgrades
// bought there, the winding and its pail, the gardener's and a thief's takings, the record.
#include "entities/EntityHarness.h"

#include "Entity/EntityManager.h"
#include "Entity/EntityWaterwell.h"
#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Util/FrameSequences.h"
#include "Util/HintManager.h"
#include "Gui/Text.h"

#include "support/ProgramRun.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace entitytest;

namespace {

// One step is a sixtieth of a second, so 60 updates in a loop make one second of winding.
constexpr float kStep = 1.0f / 60;
// Each table of waterwell.lua is one row of a sheet of 20 frames of 8 x 8: wells 0-2, pails 3-5.
constexpr int kFrames = 20;
constexpr int kRows = 6;

// Each test starts from a fresh level with one well at (320, 200), 1000 money and both upgrades
// unlocked. The helpers either call the well directly or read its fields, so a test can force a
// state without playing up to it.
struct WellTest : ::testing::Test {
    WellTest() : h(true)
    {
        // The sequences are shared by the whole process. Freeing them before the init, and again
        // in the destructor, keeps one test's frames out of the next.
        FreeFrameSequences();
        InitFrameSequences();
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        h.WriteImage("wellsheet.tga", kFrames * 8, kRows * 8);
        // The order here fixes the row numbers that Draw reports: Waterwell1 is row 0 and Pail01
        // is row 3.
        const char* const names[kRows] = { "Waterwell1", "Waterwell2", "Waterwell3", "Pail01", "Pail02", "Pail03" };
        std::string lua;
        // Each pass writes one table whose rectangle is a strip 8 pixels high. For k = 4, Pail02,
        // it is { 0, 32, 160, 40 }, split into 20 columns.
        for (int k = 0; k < kRows; ++k)
            lua += std::string(names[k]) + " = { Image = 'wellsheet.tga', SrcRect = { 0, " + std::to_string(8 * k) + ", "
                + std::to_string(8 * kFrames) + ", " + std::to_string(8 * k + 8) + " }, Animation = { FramesCols = "
                + std::to_string(kFrames) + ", FramesRows = 1 } }\n";
        h.Write("waterwell.lua", lua);
        panel.Load();
        panel.SetEnabled(true);
        h.costs->FindCost(ENTITY_WATERWELL)->level = 2; // both upgrades unlocked in the map shop
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        well = new EntityWaterwell();
        well->mX = 320;
        well->mY = 200;
        entities->Register(well);
        // Set before Load and Init, so that a test can see whether the starting orders changed the
        // account.
        h.info->mMoney = 1000;
        entities->Load();
        entities->Init();
    }
    ~WellTest() override { FreeFrameSequences(); }

    // The cast gives null for an element that is not a GuiButton, and Text and Click use the
    // result unchecked. Pass only names of buttons on the well's panel.
    Ravelin::GuiButton* Button(const char* name)
    {
        return dynamic_cast<Ravelin::GuiButton*>(panel.mPanels[PanelWaterwell]->GetElement(name));
    }
    std::u16string Text(const char* name) { return Button(name)->mTexts[0].text.mText; }
    // Queues the button as the current message and calls the well's handler directly, then takes
    // the message off again. No mouse is involved, so a disabled button can be clicked too.
    void Click(const char* name)
    {
        h.gui->SetMessages(Button(name));
        well->OnGuiEvent();
        h.gui->RemoveMessage();
    }
    // A copy of the queue, oldest order first; TakeWater and Steal take from the front.
    std::vector<GoodsType> Orders() const { return { well->mTasks.begin(), well->mTasks.end() }; }
    // (row, frame, left, top, blend) of each quad the well drew.
    struct Drawn {
        int row, frame;
        float left, top;
        platform::Blend blend;
    };
    // Draws the well alone and turns the texture coordinates back into sheet cells, so that tests
    // compare whole numbers.
    std::vector<Drawn> Draw()
    {
        h.Begin();
        well->Draw();
        h.End();
        std::vector<Drawn> out;
        const auto quads = DrawnQuads(h.device);
        const auto raw = h.Quads();
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // The smallest v of the quad's corners is the top edge of its cell: row 3 starts at v
            // = 3/6, and times 6 that is 3 again.
            float minV = raw[i][0].v;
            for (const auto& v : raw[i])
                minV = std::min(minV, v.v);
            // The smaller u is the left edge of the cell even if the quad is mirrored. Frame 13
            // lies at 13/20, and rounding absorbs the float error.
            out.push_back(Drawn{ int(std::lround(minV * kRows)), int(std::lround(std::min(quads[i].uLeft, quads[i].uRight) * kFrames)),
                quads[i].x, quads[i].y, quads[i].blend });
        }
        return out;
    }

    // Members are destroyed in reverse order, so the harness has to stay above the panel to be
    // built before it and outlive it.
    Harness h;
    GamePanel panel;
    EntityManager* entities = nullptr;
    EntityWaterwell* well = nullptr;
};

TEST_F(WellTest, ALevelStartsWithThreeFreeSmallOrders)
{
    // 126 is the code of the smallest order; 127 and 128 are the next two sizes.
    EXPECT_EQ(Orders(), (std::vector<GoodsType>{ 126, 126, 126 }));
    EXPECT_EQ(well->mMaxTasks, 3);
    EXPECT_EQ(well->mUpgradeLevel, 0);
    EXPECT_EQ(h.info->GetMoney(), 1000);
    // This point and the rectangle below follow from the position (320, 200): the task point is 22
    // left and 18 down, the rectangle runs from 20 left and 80 up to 98 right and 45 down.
    EXPECT_EQ(well->mTaskX, 298);
    EXPECT_EQ(well->mTaskY, 218);
    EXPECT_EQ(well->mRect.left, 300);
    EXPECT_EQ(well->mRect.top, 120);
    EXPECT_EQ(well->mRect.right, 418);
    EXPECT_EQ(well->mRect.bottom, 245);
    EXPECT_EQ(well->GetType(), ENTITY_WATERWELL);
    // The well joined the overlay list and the order rows.
    EXPECT_EQ(entities->GetOverlayList(), (std::vector<Entity*>{ well }));

    // The free orders pass no money through the account: a goal just above the start money
    // stays open while another well fills its queue.
    h.info->AddTask(1010, GOODS_MONEY);
    auto* second = new EntityWaterwell();
    entities->Register(second);
    // The manager's Init has already run in the fixture, so the second well is initialised by
    // hand.
    second->Init();
    EXPECT_EQ(second->GetTaskCount(), 3u);
    EXPECT_EQ(h.info->GetMoney(), 1000);
    for (const LevelTaskInfo::Obj* goal : h.info->mTasks)
        if (goal->code == GOODS_MONEY) {
            // Had even one order been credited with its 15 before being paid for, the account
            // would have touched 1015 and met the goal of 1010.
            EXPECT_EQ(goal->remaining, 1010);
        }
    EXPECT_FALSE(h.info->IsAllDone());
}

TEST_F(WellTest, ThePanelOpensOrderSizesByLevelAndShowsTheUpgradePrice)
{
    struct Case {
        std::uint16_t level;
        std::int32_t money;
        std::vector<std::u16string> texts;
        std::vector<bool> disabled;
        std::u16string upgrade;
    };
    // The last two rows differ only in money: with 30 the order for 36 is disabled, while those
    // for 15 and 26 stay open. At level 2 a sign replaces the upgrade price.
    const Case cases[] = {
        { 0, 1000, { u"15", u"", u"" }, { false, true, true }, u"200" },
        { 1, 1000, { u"15", u"26", u"" }, { false, false, true }, u"500" },
        { 2, 1000, { u"15", u"26", u"36" }, { false, false, false }, u"\u263A" },
        { 2, 30, { u"15", u"26", u"36" }, { false, false, true }, u"\u263A" },
    };
    const char* const names[3] = { "WAT_TASK1", "WAT_TASK2", "WAT_TASK3" };
    for (const Case& c : cases) {
        well->mUpgradeLevel = c.level;
        h.info->mMoney = c.money;
        well->ChangeGui();
        EXPECT_EQ(panel.mCurrentPanel, PanelWaterwell);
        EXPECT_EQ(panel.mSelected, well);
        EXPECT_EQ(panel.mIconIndex, 59 + c.level);
        for (int k = 0; k < 3; ++k) {
            Ravelin::GuiButton* b = Button(names[k]);
            EXPECT_EQ(Text(names[k]), c.texts[k]) << c.level << " " << names[k];
            EXPECT_EQ(b->mDisabled, c.disabled[k]) << c.level << " " << names[k];
            // The offset follows the level, not the disabled state. In the last row the third
            // button is disabled for lack of money and still has 15, because its size is unlocked.
            const float dx = k > c.level ? 1 : 15;
            EXPECT_EQ(b->mAnimated[Ravelin::GuiButton::LOOK_DISABLED].offset.x, dx) << c.level << " " << names[k];
        }
        EXPECT_EQ(Text("WAT_UPGRADE"), c.upgrade) << c.level;
    }
}

TEST_F(WellTest, OrdersAndUpgradesArePaidForAndRefusalsChangeNothing)
{
    // The starting orders go without refund, so the account is still 1000 when the first paid
    // order brings it to 985.
    well->RemoveTask(0, false);
    well->RemoveTask(0, false);
    well->RemoveTask(0, false);
    Click("WAT_TASK1");
    EXPECT_EQ(Orders(), (std::vector<GoodsType>{ 126 }));
    EXPECT_EQ(h.info->GetMoney(), 985);
    Click("WAT_TASK2"); // not open at level 0 (the button is disabled; a queued click still adds)
    Click("WAT_UPGRADE");
    EXPECT_EQ(well->mUpgradeLevel, 1);
    EXPECT_EQ(well->mMaxTasks, 4);
    Click("WAT_UPGRADE");
    EXPECT_EQ(well->mUpgradeLevel, 2);
    EXPECT_EQ(well->mMaxTasks, 5);
    const std::int32_t after = h.info->GetMoney();
    EXPECT_EQ(after, 1000 - 15 - 26 - 200 - 500);
    // The last level: nothing more is paid.
    Click("WAT_UPGRADE");
    EXPECT_EQ(well->mUpgradeLevel, 2);
    EXPECT_EQ(h.info->GetMoney(), after);

    // Too little money, or a level the map has not unlocked: no payment, no upgrade.
    well->mUpgradeLevel = 0;
    well->mMaxTasks = 3;
    // One less than the 200 that the first upgrade costs.
    h.info->mMoney = 199;
    Click("WAT_UPGRADE");
    EXPECT_EQ(well->mUpgradeLevel, 0);
    EXPECT_EQ(h.info->GetMoney(), 199);
    h.info->mMoney = 1000;
    // The unlocked level is lowered both in the cost table and in the well's own mCost. Money is
    // back at 1000, so only the level can cause the refusal.
    h.costs->FindCost(ENTITY_WATERWELL)->level = 0;
    well->mCost.level = 0;
    Click("WAT_UPGRADE");
    EXPECT_EQ(well->mUpgradeLevel, 0);
    EXPECT_EQ(well->mMaxTasks, 3);
    EXPECT_EQ(h.info->GetMoney(), 1000);
}

TEST_F(WellTest, TheWindingRunsOnceWhileOrdersWaitAndTheGardenerOrAThiefResetsIt)
{
    for (int i = 0; i < 60; ++i)
        well->Update(kStep);
    // One second moves the winding 7 frames. The tolerance covers the rounding of 60 float
    // additions.
    EXPECT_NEAR(well->mAnimPos, 7, 1e-3);
    for (int i = 0; i < 120; ++i)
        well->Update(kStep);
    // Two more seconds would lead to 21, but the position stops at exactly 17 and does not wrap
    // round.
    EXPECT_EQ(well->mAnimPos, 17);

    // The gardener takes the oldest order: the winding stays until it has drawn the water.
    well->mTasks[0] = 128;
    EXPECT_TRUE(well->TakeWater());
    EXPECT_EQ(well->mTaking, 1);
    // The pail kind is the order code less 126, here 128 - 126 = 2. It is kept apart from the
    // queue because the order has already left it.
    EXPECT_EQ(well->mPailKind, 2);
    EXPECT_EQ(Orders(), (std::vector<GoodsType>{ 126, 126 }));
    EXPECT_EQ(h.info->GetMoney(), 1000);
    EXPECT_EQ(well->mAnimPos, 17);

    // A thief at two orders takes the oldest without refund and leaves one.
    EXPECT_FALSE(well->IsEmpty(0, 0, 0));
    // Unlike TakeWater, a theft also ends the gardener's drawing and puts the winding back to 0,
    // even though an order remains.
    EXPECT_TRUE(well->Steal(0, 0, 0));
    EXPECT_EQ(Orders(), (std::vector<GoodsType>{ 126 }));
    EXPECT_EQ(well->mTaking, 0);
    EXPECT_EQ(well->mAnimPos, 0);
    EXPECT_EQ(h.info->GetMoney(), 1000);

    // Cancelling the last order refunds it and puts the winding back.
    well->mAnimPos = 9;
    // The second argument asks for the refund, here the 15 of a small order. The winding was put
    // at 9 so that its reset shows.
    EXPECT_TRUE(well->RemoveTask(0, true));
    EXPECT_EQ(h.info->GetMoney(), 1015);
    EXPECT_EQ(well->mAnimPos, 0);
    EXPECT_TRUE(well->IsEmpty(0, 0, 0));
    EXPECT_FALSE(well->Steal(0, 0, 0));
    EXPECT_FALSE(well->TakeWater());
    // With no order waiting and nobody drawing, a full second of updates leaves the winding at
    // rest.
    for (int i = 0; i < 60; ++i)
        well->Update(kStep);
    EXPECT_EQ(well->mAnimPos, 0);
}

TEST_F(WellTest, TheWellAndItsPailAreDrawnByLevelAndOrderSize)
{
    struct Case {
        const char* what;
        std::uint16_t level;
        std::vector<GoodsType> orders;
        std::uint8_t taking, pailKind;
        float pos;
        std::vector<Drawn> drawn;
    };
    // The pail comes first, so the well is painted over it. The expected frames trail the
    // position, the well by 1 and the pail by 4: 17 gives 16 and 13, 6.5 gives 5 and 2, and 0
    // stays at 0. In the second case the queue is empty and the pail's row comes from pailKind, 3
    // + 2 = 5. An unknown size or level drops just its own quad.
    const Case cases[] = {
        { "level 0 resting", 0, { 126 }, 0, 0, 17, { { 3, 13, 351, 178, platform::Blend::Alpha }, { 0, 16, 304, 131, platform::Blend::Alpha } } },
        { "level 1, the gardener drawing a large pail", 1, {}, 1, 2, 6.5f, { { 5, 2, 351, 178, platform::Blend::Alpha }, { 1, 5, 316, 124, platform::Blend::Alpha } } },
        { "level 2, nothing ordered", 2, {}, 0, 0, 0, { { 2, 0, 304, 121, platform::Blend::Alpha } } },
        { "an unknown pail size", 0, { 127 + 3 }, 0, 0, 0, { { 0, 0, 304, 131, platform::Blend::Alpha } } },
        { "an unknown level", 3, { 126 }, 0, 0, 0, { { 3, 0, 351, 178, platform::Blend::Alpha } } },
    };
    for (const Case& c : cases) {
        well->mUpgradeLevel = c.level;
        well->mTasks.assign(c.orders.begin(), c.orders.end());
        well->mTaking = c.taking;
        well->mPailKind = c.pailKind;
        well->mAnimPos = c.pos;
        const std::vector<Drawn> drawn = Draw();
        // This must stop the test on a mismatch, since the loop below indexes both lists by the
        // same k.
        ASSERT_EQ(drawn.size(), c.drawn.size()) << c.what;
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].row, c.drawn[k].row) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].frame, c.drawn[k].frame) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].left, c.drawn[k].left) << c.what << " #" << k;
            EXPECT_EQ(drawn[k].top, c.drawn[k].top) << c.what << " #" << k;
        }
    }
    // Hovered: the well again, additive.
    well->mUpgradeLevel = 0;
    // With an empty queue and taking left at 0 by the last case, no pail is drawn, so the two
    // quads are the well and its highlight.
    well->mTasks.clear();
    well->mHover = 1;
    const std::vector<Drawn> lit = Draw();
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].blend, platform::Blend::Alpha);
    EXPECT_EQ(lit[1].blend, platform::Blend::Additive);
}

TEST_F(WellTest, HoverClickAndTheHintArrowWhileNothingIsOrdered)
{
    // The rectangle is 300 to 418 by 120 to 245. 299 is one pixel outside, while the far corner
    // tried next still counts as inside.
    EXPECT_FALSE(well->OnHover(Ravelin::Vector2(299, 200)));
    EXPECT_EQ(well->mHover, -1);
    EXPECT_TRUE(well->OnHover(Ravelin::Vector2(418, 245)));
    EXPECT_EQ(well->mHover, 1);
    h.Mouse(350, 200, true, true); // held, not pressed now
    EXPECT_FALSE(well->OnClick());
    h.Press(350, 200);
    EXPECT_TRUE(well->OnClick());
    EXPECT_EQ(well->mPressed, 1);
    EXPECT_EQ(panel.mSelected, well);
    EXPECT_EQ(panel.mCurrentPanel, PanelWaterwell);

    HintManager hints;
    hints.Load("gamehint.lua");
    ASSERT_NE(hints.Find("WaterwellHint"), nullptr);
    EXPECT_FALSE(h.locale->getStringByNameAsUtf16(hints.Find("WaterwellHint")->mTexts.at("text")->mCaption).empty());

    // The arrow only over an empty queue: over the well, or at the order buttons when selected.
    auto arrow = [&] {
        h.Begin();
        well->DrawOverlay();
        h.End();
        return DrawnQuads(h.device);
    };
    // The three starting orders are still queued here.
    EXPECT_TRUE(arrow().empty());
    well->mTasks.clear();
    const std::vector<Quad> atButtons = arrow();
    ASSERT_FALSE(atButtons.empty());
    // Until now the click above had left the well selected; -1 deselects it, which moves the arrow
    // from the panel to the well.
    well->mPressed = -1;
    const std::vector<Quad> overWell = arrow();
    ASSERT_EQ(overWell.size(), atButtons.size());
    // Comparing the two places cancels the arrow's own offset and leaves the distance between the
    // anchors: 369 - 207 = 162 across and 497 + 56 = 553 down.
    EXPECT_FLOAT_EQ(atButtons[0].x - overWell[0].x, 369 - (320 + 5 - 118));
    EXPECT_FLOAT_EQ(atButtons[0].y - overWell[0].y, 497 - (200 - 79 - 177));
}

// The bytes of a float, lowest first, whatever the byte order of the machine: 12.5 is 0x41480000
// and gives 00 00 48 41.
std::vector<std::uint8_t> F32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24) };
}

TEST_F(WellTest, TheRecordKeepsTheDrawingAndADamagedOneStopsTheLoad)
{
    well->TakeWater();
    well->mPailKind = 1;
    well->mAnimPos = 12.5f;
    SaveWriter out;
    well->Save(out);
    // The well's own part is the last 10 bytes: taking, pail kind, four bytes of winding position
    // and four zero bytes.
    std::vector<std::uint8_t> own(out.Data().end() - 10, out.Data().end());
    std::vector<std::uint8_t> expected = { 1, 1 };
    for (std::uint8_t b : F32(12.5f))
        expected.push_back(b);
    expected.insert(expected.end(), { 0, 0, 0, 0 });
    EXPECT_EQ(own, expected);

    // NaN fails both "below 0" and "above 17", so a range check made of those two comparisons
    // alone would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::size_t offset; // into the well's own part
        std::vector<std::uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        { "sound", 0, { 1 }, true },
        { "taking 2", 0, { 2 }, false },
        { "pail size 3", 1, { 3 }, false },
        { "winding 17", 2, F32(17), true },
        { "winding past 17", 2, F32(17.5f), false },
        { "winding below 0", 2, F32(-0.5f), false },
        { "winding NaN", 2, F32(nan), false },
    };
    // Each pass saves a sound state, overwrites a few bytes in place so that the lengths still
    // hold, changes the live well and then loads.
    for (const Case& c : cases) {
        well->mTasks.assign({ 126, 126 });
        well->mTaking = 1;
        well->mPailKind = 1;
        well->mAnimPos = 12.5f;
        SaveWriter file;
        h.saves->SaveAll(file);
        std::vector<std::uint8_t> bytes = file.Data();
        // The well's record is the last one, its length after it.
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.end() - 4 - 10 + std::ptrdiff_t(c.offset));
        // These values differ from the saved ones, so the checks can tell a load from a refusal,
        // which must leave them as they are.
        well->mTasks.clear();
        well->mTaking = 0;
        well->mPailKind = 0;
        well->mAnimPos = 3;
        SaveReader in(bytes);
        EXPECT_EQ(h.saves->LoadAll(in), c.loads) << c.what;
        EXPECT_EQ(well->GetTaskCount(), c.loads ? 2u : 0u) << c.what;
        EXPECT_EQ(well->mTaking, c.loads ? 1 : 0) << c.what;
        // The one winding case that loads carries 17, the sound case keeps the saved 12.5, and a
        // refused file leaves the 3 set above.
        EXPECT_EQ(well->mAnimPos, c.loads ? (c.offset == 2 ? 17.0f : 12.5f) : 3.0f) << c.what;
    }
}

} // namespace
