/*
 * Tests a storehouse without a level around it: a fixture creates one at a fixed point, and the
 * tests drive it through its own calls and compare its fields, its recorded quads and the state of
 * Main. Drawing is checked by recording a frame and picking out pieces by their size. Input goes
 * through a press, a hover query and then a click, in that order, because the click acts on what
 * the hover found. The price table, hints and window manager belong to Main, and the flag wave is
 * shared by the process, so both are set up before a storehouse is built and cleared after it.
 */
#include "Entity/EntityStorehouse.h"

#include "Entity/StorehouseFlag.h"
#include "GUI/GameGuiManager.h"
#include "Main/Main.h"
#include "Render/AnimatedMesh.h"
#include "Render/AnimatedSprite.h"
#include "Util/AniMeshContainer.h"
#include "Util/HintManager.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <filesystem>

using entitytest::DrawnQuads;
using entitytest::Quad;
using Ravelin::Rect;
using Ravelin::Vector2;

namespace {

// Expected places are offsets from this point. Smaller y is higher up: the top row of cells starts
// at kY - 134 and the fourth at kY - 35.
constexpr float kX = 300;
constexpr float kY = 400;

// A storehouse with the game's own pictures and data, in a Main that holds the hints and a
// recording window 0, standing at (300, 400) in the given column.
class StorehouseTest : public ::testing::Test {
protected:
    // The files must be in the harness directory before Main and the storehouse load them.
    // Overwriting is allowed because copy_file otherwise throws when the target already exists.
    void SetUp() override
    {
        namespace fs = std::filesystem;
        for (const char* name : { "storehouse.lua", "shop.lua", "hintarrow.mesh", "gamehint.lua" })
            fs::copy_file(testsupport::SourceDir() / "media" / name, h.dir / name, fs::copy_options::overwrite_existing);
        for (const char* name : { "storehouse.png", "roof.png", "foundation.png", "lockdoor.png", "pillar.png", "flag.png",
                 "backdoor.png", "shopobj.png", "anim_hint0.png", "anim_hint1.png", "hint_window.png", "hint_corner.png",
                 "font01.fnt", "font01.png" })
            fs::copy_file(testsupport::BuildDir() / "media" / name, h.dir / name, fs::copy_options::overwrite_existing);
        // Main keeps the price table of its own.
        h.costs.reset();
        main = std::make_unique<Main>(testsupport::RecordingMakers({ 0 }, journal));
        main->mHintManager->Load("gamehint.lua");
        StorehouseFlagWave::ResetShared();
    }
    // The storehouse is released while Main is still there, and the shared wave is put to rest for
    // whatever test runs next in this process.
    void TearDown() override
    {
        store.reset();
        main.reset();
        StorehouseFlagWave::ResetShared();
    }
    // Position and column are set before Load and Init because the cell places and the side are
    // worked out from them. A second call destroys the previous storehouse, so references returned
    // earlier must no longer be used.
    EntityStorehouse& Build(std::int32_t column = 2)
    {
        store = std::make_unique<EntityStorehouse>();
        store->mX = kX;
        store->mY = kY;
        store->mCellI = column;
        store->mCellJ = 14;
        store->Load();
        store->Init();
        return *store;
    }
    // Records one frame holding the storehouse alone. Quads keep their drawing order, so a
    // highlight follows the piece it lights.
    std::vector<Quad> Drawn()
    {
        h.Begin();
        store->Draw();
        h.End();
        return DrawnQuads(h.device);
    }
    // Quads carry no names, so a piece is recognised by its exact size. Comparing floats for
    // equality works because the sizes are whole numbers; two pieces of equal size could not be
    // told apart.
    static std::vector<Quad> Sized(const std::vector<Quad>& quads, float w, float ht)
    {
        std::vector<Quad> out;
        for (const Quad& q : quads)
            if (q.w == w && q.h == ht)
                out.push_back(q);
        return out;
    }
    // Presses the left button at a point that the storehouse is then asked about.
    bool HoverAndClick(float x, float y)
    {
        // The press is cut to whole pixels while the hover keeps the fraction: x = 457.5 is
        // pressed at 457. ResetHover drops the previous result, and OnClick runs only if the hover
        // hit something, so false can mean either a miss or a refused click.
        h.Press(int(x), int(y));
        store->ResetHover();
        const bool hovered = store->OnHover(Vector2(x, y));
        return hovered && store->OnClick();
    }

    // Members are destroyed in reverse order, so the harness and the journal outlive Main and the
    // storehouse even without TearDown.
    entitytest::Harness h;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    std::unique_ptr<EntityStorehouse> store;
};

// Cells are numbered row by row, three to a row. Cell 7 is column 1 of row 2, so it stands at (300
// + 26 + 34.5, 400 - 134 + 66) = (360.5, 332). Only the first row is open at level 0.
TEST_F(StorehouseTest, BuiltAsTheLevelBuildsIt)
{
    EntityStorehouse& s = Build();
    EXPECT_EQ(s.mType, ENTITY_STOREHOUSE);
    EXPECT_EQ(s.mCost.maxLevel, 3);
    EXPECT_EQ(s.mCells.mColumns, 3);
    EXPECT_EQ(s.mCells.mRows, 4);
    EXPECT_EQ(s.mCells.mFillTime, 0.5f);
    ASSERT_EQ(s.mCells.mCells.size(), 12u);
    for (unsigned n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s.mCells.mCells[n].mX, kX + 26 + 34.5f * float(n % 3));
        EXPECT_EQ(s.mCells.mCells[n].mY, kY - 134 + 33 * float(n / 3));
        EXPECT_EQ(s.mCells.mCells[n].mEnabled, n < 3 ? 1 : 0);
    }
    EXPECT_NE(s.mCells.mDoor, nullptr);
    EXPECT_EQ(s.mFlag->GetFrameCount(), 12u);
    EXPECT_EQ(s.mCells.mIcons->GetFrameCount(), 28u);
}

// The price is looked up in the constructor, so Main has to go before the storehouse is made. The
// log is cleared first to make sure the message comes from this lookup.
TEST_F(StorehouseTest, WithoutItsPriceNoUpgradeIsTaken)
{
    main.reset(); // and with it the price table
    h.logLines.lines.clear();
    EntityStorehouse bare;
    EXPECT_TRUE(h.Logged("Don't find cost"));
    EXPECT_FALSE(bare.CanUpgrade());
    EXPECT_FALSE(bare.Upgrade());
    EXPECT_EQ(bare.mUpgradeLevel, 0);
}

// Each level opens one more row of three cells, and the remaining rows are covered by lids. The
// lid picture changes with the level: at level 2 only row 3 is covered, at y = 400 - 134 + 99 =
// 365, by frame 2, whose left edge is 2 / 4 = 0.5. At level 3 no lid is drawn, so the last lidU is
// not compared.
TEST_F(StorehouseTest, OpenRowsAndLidsFollowTheLevel)
{
    EntityStorehouse& s = Build();
    struct Case {
        std::uint16_t level;
        std::vector<int> lidRows;
        float lidU; // the lid frame's left edge: frame / 4
    };
    const Case cases[] = { { 0, { 1, 2, 3 }, 0 }, { 1, { 2, 3 }, 0.25f }, { 2, { 3 }, 0.5f }, { 3, {}, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        s.mUpgradeLevel = c.level;
        // Writing mUpgradeLevel directly leaves the cells as they were, so they have to be brought
        // into line by hand.
        s.UpdateEnabledCells();
        int open = 0;
        for (const StoreCell& cell : s.mCells.mCells)
            open += cell.mEnabled;
        EXPECT_EQ(open, 3 * (c.level + 1));
        const std::vector<Quad> lids = Sized(Drawn(), 114, 33);
        ASSERT_EQ(lids.size(), c.lidRows.size());
        for (std::size_t k = 0; k < lids.size(); ++k) {
            EXPECT_EQ(lids[k].x, kX + 3);
            EXPECT_EQ(lids[k].y, kY - 134 + 33 * c.lidRows[k]);
            EXPECT_FLOAT_EQ(lids[k].uLeft, c.lidU);
            EXPECT_EQ(lids[k].blend, platform::Blend::Alpha);
        }
    }
}

// A highlight is the same piece drawn a second time with additive blending, so lit pieces are
// counted twice. mHover is 1 for the building and 2 for the flag with its pillar, and the two
// light up separately.
TEST_F(StorehouseTest, ThePiecesStandAtTheirPlacesAndLightUpWhenHovered)
{
    EntityStorehouse& s = Build();
    std::vector<Quad> quads = Drawn();
    const std::vector<Quad> building = Sized(quads, 120, 152);
    ASSERT_EQ(building.size(), 1u);
    EXPECT_EQ(building[0].x, kX);
    EXPECT_EQ(building[0].y, kY - 132);
    ASSERT_EQ(Sized(quads, 132, 24).size(), 1u);
    EXPECT_EQ(Sized(quads, 132, 24)[0].x, kX - 6);
    EXPECT_EQ(Sized(quads, 126, 20)[0].y, kY + 1);
    const std::vector<Quad> pillar = Sized(quads, 30, 170);
    ASSERT_EQ(pillar.size(), 1u);
    EXPECT_EQ(pillar[0].x, kX + 107);
    EXPECT_EQ(pillar[0].y, kY - 158);
    ASSERT_EQ(Sized(quads, 60, 34).size(), 1u);
    EXPECT_EQ(Sized(quads, 60, 34)[0].x, kX + 132);
    EXPECT_EQ(Sized(quads, 60, 34)[0].y, kY - 146);
    EXPECT_EQ(Sized(quads, 34, 34).size(), 3u) << "the doors of the three open cells";

    s.mHover = 1;
    quads = Drawn();
    const std::vector<Quad> lit = Sized(quads, 120, 152);
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[1].blend, platform::Blend::Additive);
    EXPECT_EQ(Sized(quads, 114, 33).size(), 6u) << "each lid lit too";
    EXPECT_EQ(Sized(quads, 30, 170).size(), 1u) << "the flag is not lit with the building";

    s.mHover = 2;
    quads = Drawn();
    EXPECT_EQ(Sized(quads, 120, 152).size(), 1u);
    ASSERT_EQ(Sized(quads, 30, 170).size(), 2u);
    EXPECT_EQ(Sized(quads, 30, 170)[1].blend, platform::Blend::Additive);
    EXPECT_EQ(Sized(quads, 60, 34).size(), 2u);

    s.mHover = -1;
    s.mPressed = 1; // the selected storehouse stays lit
    EXPECT_EQ(Sized(Drawn(), 120, 152).size(), 2u);
}

// Columns up to 7 put the flag on the right, columns from 8 on the left, as the two cases at the
// boundary show. The access cell moves along: two columns right of 7 is 9, one column left of 8 is
// 7.
TEST_F(StorehouseTest, TheSideFollowsTheColumn)
{
    struct Case {
        std::int32_t column;
        std::uint8_t side;
        Rect flag, hit;
        std::int32_t thiefColumn;
        float pillarX, flagX;
    };
    const Case cases[] = {
        { 7, 0, { kX + 120, kY - 151, kX + 195, kY - 75 }, { kX, kY - 140, kX + 120, kY + 20 }, 9, kX + 107, kX + 132 },
        { 8, 1, { kX - 70, kY - 151, kX + 5, kY - 75 }, { kX + 5, kY - 140, kX + 120, kY + 20 }, 7, kX - 70, kX - 65 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EntityStorehouse& s = Build(c.column);
        EXPECT_EQ(s.mSide, c.side);
        EXPECT_EQ(s.mMirrored, c.side);
        EXPECT_EQ(s.mPillar->mMirrorH, c.side);
        EXPECT_EQ(s.mFlagRect, c.flag);
        EXPECT_EQ(s.mRect, c.hit);
        AccessPoint at { -1, -1, nullptr };
        EXPECT_TRUE(s.GetAccessPoint(&at, 50));
        EXPECT_EQ(at.i, c.thiefColumn);
        EXPECT_EQ(at.j, 14);
        EXPECT_EQ(at.entity, &s);
        // With 0 as the second argument the access point is the storehouse's own column. Since the
        // same struct is reused, this also shows that the old value is overwritten.
        EXPECT_TRUE(s.GetAccessPoint(&at, 0));
        EXPECT_EQ(at.i, c.column);
        // A null target is accepted and still answers true.
        EXPECT_TRUE(s.GetAccessPoint(nullptr, 50));
        const std::vector<Quad> quads = Drawn();
        EXPECT_EQ(Sized(quads, 30, 170)[0].x, c.pillarX);
        EXPECT_EQ(Sized(quads, 60, 34)[0].x, c.flagX);
    }
    // A side given by the level is kept.
    store = std::make_unique<EntityStorehouse>();
    // Column 12 would choose side 1 by itself, so ending up unmirrored proves that the preset 0
    // won. It has to be set before Load and Init.
    store->mCellI = 12;
    store->mSide = 0;
    store->Load();
    store->Init();
    EXPECT_EQ(store->mMirrored, 0);
}

// The full flag counts a cell as taken from the moment filling starts until emptying has finished.
// Update decides it first and moves the cells afterwards, so a change in the cells shows one
// update later.
TEST_F(StorehouseTest, TheArrowShowsWhileEveryOpenCellIsTaken)
{
    EntityStorehouse& s = Build();
    s.Update(1.0f / 60);
    const std::size_t plain = Drawn().size();
    EXPECT_EQ(s.mFull, 0);
    for (GoodsType goods : { GOODS_CARROT, GOODS_TOMATO, GOODS_WHEAT })
        ASSERT_TRUE(s.mCells.AddItemAnimated(goods));
    EXPECT_FALSE(s.mCells.AddItemAnimated(GOODS_CARROT)) << "the other rows are locked";
    s.Update(1.0f / 60);
    EXPECT_EQ(s.mFull, 1) << "filling cells are taken";
    ASSERT_GT(s.mHintArrow->GetMeshCount(), 0u);
    const float arrowTime = s.mHintArrow->GetMesh(0)->mMesh->mTime;
    s.Update(1.0f / 60);
    EXPECT_GT(s.mHintArrow->GetMesh(0)->mMesh->mTime, arrowTime) << "the arrow bobs only while it shows";
    EXPECT_GT(Drawn().size(), plain + 3) << "three icons and the arrow";

    s.Update(0.5f); // every cell full
    ASSERT_TRUE(s.mCells.PickItemAnimatedById(GOODS_TOMATO));
    // Emptying is still under way after 0.3 s and over after 0.6 s, but the update that completes
    // it has already decided on full, so only the following short one clears the flag.
    s.Update(0.3f);
    EXPECT_EQ(s.mFull, 1) << "a cell being emptied is not free yet";
    s.Update(0.3f); // now it is
    EXPECT_EQ(s.mFull, 1) << "full is decided before the cells move";
    s.Update(1.0f / 60);
    EXPECT_EQ(s.mFull, 0);
    EXPECT_EQ(Drawn().size(), plain + 2) << "two icons, no arrow";
}

// The point is the top edge of the flag's rectangle, (457.5, 249), so that edge counts as inside.
// OnClick returns false although it acted: it opened the window, and false keeps the storehouse
// from being selected. The hint is anchored at the rectangle's centre, (457.5, 287).
TEST_F(StorehouseTest, TheFlagOpensTheWindowAndLeavesNothingSelected)
{
    EntityStorehouse& s = Build();
    const Rect& f = s.mFlagRect;
    EXPECT_FALSE(HoverAndClick((f.left + f.right) / 2, f.top));
    EXPECT_EQ(s.mHover, 2);
    EXPECT_EQ(s.mPressed, -1);
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_STOREHOUSE);
    const HintRecord& hint = main->mHintManager->mHints.at("FlagHint");
    EXPECT_TRUE(hint.mWaiting) << "requested";
    EXPECT_EQ(hint.mHint->mAnchor, Vector2(kX + 157.5f, kY - 113));
}

// The hint anchor is the centre of the hit rectangle: x from 300 to 420 and y from 260 to 420 give
// (360, 340).
TEST_F(StorehouseTest, TheBuildingIsSelectedByAClick)
{
    EntityStorehouse& s = Build();
    EXPECT_TRUE(HoverAndClick(kX + 60, kY));
    EXPECT_EQ(s.mHover, 1);
    EXPECT_EQ(s.mPressed, 1);
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_NONE);
    const HintRecord& hint = main->mHintManager->mHints.at("StorehouseHint");
    EXPECT_TRUE(hint.mWaiting) << "requested";
    EXPECT_EQ(hint.mHint->mAnchor, Vector2(kX + 60, kY - 60));

    // The first click left this at 1, so it is cleared to let the last check show that none of the
    // refused clicks selected the building.
    s.mPressed = -1;
    h.Mouse(int(kX + 60), int(kY), true, true); // held, not pressed this frame
    EXPECT_TRUE(s.OnHover(Vector2(kX + 60, kY)));
    EXPECT_FALSE(s.OnClick());
    // The lock is a global that blocks clicks but would also hide the reason for the next refusal,
    // so it is lifted before the miss is tried.
    gInputLockClick = 1;
    EXPECT_FALSE(HoverAndClick(kX + 60, kY));
    SetInputLocks(0);
    // x = 421 is one past the building's right edge at 420. It lies within the flag's columns, but
    // y = 400 is below the flag's bottom at 325.
    EXPECT_FALSE(HoverAndClick(kX + 121, kY)) << "outside both";
    EXPECT_EQ(s.mPressed, -1);
}

// An upgrade needs both an unlocked level and enough money, and a refusal for either reason leaves
// level and money alone. From 1000, the first upgrade costs 400 and leaves 600, which cannot cover
// the next at 800.
TEST_F(StorehouseTest, AnUpgradeIsPaidOnlyWhenTaken)
{
    EntityStorehouse& s = Build();
    Ravelin::GuiElement button;
    button.mName = "STOREHOUSE_UPGRADE";
    _GetLevelTaskInfo()->AddMoney(1000);
    h.gui->SetMessages(&button);

    s.OnGuiEvent(); // the map shop has not unlocked level 1
    EXPECT_EQ(s.mUpgradeLevel, 0);
    EXPECT_EQ(_GetLevelTaskInfo()->GetMoney(), 1000);

    s.mCost.level = 3;
    s.OnGuiEvent();
    EXPECT_EQ(s.mUpgradeLevel, 1);
    EXPECT_EQ(_GetLevelTaskInfo()->GetMoney(), 600);
    // Level 1 opens two rows, cells 0 to 5, so 5 and 6 sit on either side of the boundary.
    EXPECT_EQ(s.mCells.mCells[5].mEnabled, 1);
    EXPECT_EQ(s.mCells.mCells[6].mEnabled, 0);

    s.OnGuiEvent(); // 800 is more than is left
    EXPECT_EQ(s.mUpgradeLevel, 1);
    EXPECT_EQ(_GetLevelTaskInfo()->GetMoney(), 600);

    // The queued message points at this button, so renaming it changes what the next event sees.
    // It is removed at the end, before the local goes out of scope.
    button.mName = "STOREHOUSE_SHOP";
    s.OnGuiEvent();
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_STOREHOUSE);
    h.gui->RemoveMessage();
}

// Adding and stealing through these calls take effect at once, with no Update between them, unlike
// the animated versions.
TEST_F(StorehouseTest, ThievesTakeFromTheCells)
{
    EntityStorehouse& s = Build();
    EXPECT_TRUE(s.IsEmpty(136, 0, 0));
    EXPECT_TRUE(s.Steal(136, 0, 0)) << "true even with nothing taken";
    s.mCells.AddItem(GOODS_POTATOES);
    EXPECT_FALSE(s.IsEmpty(136, 0, 0));
    EXPECT_TRUE(s.Steal(136, 0, 0));
    EXPECT_TRUE(s.mCells.mCells[0].Free());
    EXPECT_TRUE(s.IsEmpty(136, 0, 0));
}

// The record holds no upgrade level; loading derives it from the number of open cells, counting
// whole rows and never going below 0. Six open cells are two rows, so level 1; five are one whole
// row, so level 0. The cells are then reopened to match, which turns both 5 and 0 into 3.
TEST_F(StorehouseTest, ASavedLevelComesBackFromItsOpenRows)
{
    EntityStorehouse& s = Build();
    s.mCost.level = 3;
    // Upgrade does not ask for money: none was added here, and it still succeeds. Paying is part
    // of handling the button.
    ASSERT_TRUE(s.Upgrade());
    s.mCells.AddItem(GOODS_CARROT);
    s.mCells.AddItem(GOODS_WHEAT);
    SaveWriter out;
    s.Save(out);
    EXPECT_EQ(out.Data().size(), 12 + 12 * StoreCellManager::kCellRecordSize) << "the cells' record only";

    struct Case {
        int open;
        std::uint16_t level;
    };
    for (const Case c : { Case { 6, 1 }, Case { 12, 3 }, Case { 5, 0 }, Case { 0, 0 } }) {
        SCOPED_TRACE(c.open);
        SaveWriter record;
        // A manager of the same three by four shape writes the record, which allows open counts
        // that no upgrade level would produce.
        StoreCellManager cells(3, 4, 0.5f, 0.25f);
        for (unsigned n = 0; n < 12; ++n)
            cells.mCells[n].mEnabled = int(n) < c.open ? 1 : 0;
        cells.Save(record);
        EntityStorehouse& back = Build();
        SaveReader in(record.Data());
        back.Load(in);
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(back.mUpgradeLevel, c.level);
        int open = 0;
        for (const StoreCell& cell : back.mCells.mCells)
            open += cell.mEnabled;
        EXPECT_EQ(open, 3 * (c.level + 1));
    }

    EntityStorehouse& back = Build();
    SaveReader in(out.Data());
    back.Load(in);
    EXPECT_EQ(back.mUpgradeLevel, 1);
    EXPECT_EQ(back.mCells.CountItems(), (std::map<GoodsType, std::int32_t> { { GOODS_CARROT, 1 }, { GOODS_WHEAT, 1 } }));

    std::vector<std::uint8_t> bad = out.Data();
    // The first byte holds the column count. A record of another shape is rejected, the reader is
    // marked as failed and the storehouse stays at level 0.
    bad[0] = 4; // four columns
    EntityStorehouse& other = Build();
    SaveReader damaged(bad);
    other.Load(damaged);
    EXPECT_TRUE(damaged.Failed());
    EXPECT_EQ(other.mUpgradeLevel, 0);
}

} // namespace
