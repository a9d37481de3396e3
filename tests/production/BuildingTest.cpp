// Production buildings on fixture files: geometry, the stage files, the HUD panel by state, the
// panel's clicks, the production cycle with a boy or a stand-in fairy, taking and refunding
// orders, the worker's sale, drawing and the save record.
#include "production/ProductionHarness.h"

#include "Pers/PersAnimatedManager.h"

#include "Game/SaveFile.h"
#include "Render/AnimatedSprite.h"
#include "Sound/Sound.h"
#include "Sound/SoundManager.h"
#include "Util/GameSound.h"
#include "platform/NullAudio.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace prodtest;

namespace {

// Gives each test a world of its own. Buildings are added first and Start then loads and
// initialises them; one added after Start needs its Load and Init called by hand. Tests that need
// a fresh world per case use plain TEST and build one inside the loop.
struct Building : ::testing::Test {
    World w;
};

// ---------------------------------------------------------------- geometry

TEST(BuildingGeometry, HitRectanglePanelAndOriginFollowTheSide)
{
    // Extents {100, 150, 80, 20} at (320, 280): column 5, row 10.
    struct Case {
        std::uint8_t side;
        Ravelin::Rect rect;
        float originX, panelX;
        int workerColumn;
    };
    // Side 0 lays the extents around the building's point: 320 - 100 = 220, 280 - 150 = 130, 320 +
    // 80 = 400 and 280 + 20 = 300. Side 1 swaps left and right around a point two 64-pixel columns
    // to the left: 192 - 80 = 112 and 192 + 100 = 292. The heights stay the same.
    const Case cases[] = {
        { 0, Ravelin::Rect(220, 130, 400, 300), 320 - 249, 220, 5 },
        { 1, Ravelin::Rect(112, 130, 292, 300), 320 + 121, 292 - 40, 2 },
    };
    for (const Case& c : cases) {
        World world;
        EntityBuilding& b = world.Add(ENTITY_JUICER, 5, 10, c.side, true);
        world.Start();
        SCOPED_TRACE(int(c.side));
        EXPECT_FLOAT_EQ(b.mRect.left, c.rect.left);
        EXPECT_FLOAT_EQ(b.mRect.top, c.rect.top);
        EXPECT_FLOAT_EQ(b.mRect.right, c.rect.right);
        EXPECT_FLOAT_EQ(b.mRect.bottom, c.rect.bottom);
        EXPECT_FLOAT_EQ(b.PictureOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(b.PictureOrigin().y, 280 - 174);
        EXPECT_FLOAT_EQ(b.mPanelX, c.panelX);
        // The panel's height is the same for both sides, 280 - 65 - 90 = 125; the side moves it
        // along x alone.
        EXPECT_FLOAT_EQ(b.mPanelY, 280 - 65 - 90);
        std::int32_t i = 0, j = 0;
        b.mWorker->GetIJ(i, j);
        EXPECT_EQ(i, c.workerColumn);
        EXPECT_EQ(j, 10);
        // The door is in the column where the worker stands, so both move from 5 to 2 when the
        // building is mirrored.
        EXPECT_EQ(b.DoorPoint().i, c.workerColumn);
        // The board is not mirrored: both cases expect its left edge at 320 - 160 and its bottom
        // at 280 + 45.
        EXPECT_FLOAT_EQ(b.mBoardRect.left, 160);
        EXPECT_FLOAT_EQ(b.mBoardRect.bottom, 325);
    }
}

TEST(BuildingGeometry, AnUndecidedSideMirrorsRightOfColumnEight)
{
    // Column 8 is the last that keeps side 0; from 9 on the building is mirrored. The side is
    // passed as undecided and must be settled by the time Start returns.
    for (auto [column, side] : { std::pair{ 8, 0 }, { 9, 1 }, { 10, 1 } }) {
        World world;
        EntityBuilding& b = world.Add(ENTITY_MILL, column, kUpper, Entity::kSideUndecided);
        world.Start();
        EXPECT_EQ(b.mSide, side) << "column " << column;
    }
}

TEST_F(Building, TheProgressPanelStaysOnScreen)
{
    // The "Progressbar" picture is 60 wide.
    EntityBuilding& left = w.Add(ENTITY_MILL, 1, kUpper, 0);   // hit left 64 - 100 < 0
    EntityBuilding& right = w.Add(ENTITY_JUICER, 15, kUpper, 0); // 960 - 100 + 60 fits; moved below
    right.mOffHRect[0] = -80;
    w.Start();
    // The hit rectangle would put the panel at 64 - 100 = -36, so it is held at 10.
    EXPECT_FLOAT_EQ(left.mPanelX, 10);
    // The stage files set the extents again at Load, so place the right one by hand.
    right.mOffHRect[0] = -1000;
    // Init works the panel out again from the extents without reading the files, so the value set
    // by hand survives. The left edge becomes 960 + 1000 = 1960, and the panel is pulled back
    // until its right edge is at 1014.
    right.Init();
    EXPECT_FLOAT_EQ(right.mPanelX, 1014 - 60);
}

// ---------------------------------------------------------------- stage files

TEST_F(Building, StagesReadBackIndexDoorOffsetsAndTheDoorMesh)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5);
    w.Start();
    // One stage for each upgrade level, 0 to 2.
    ASSERT_EQ(b.mStages.size(), 3u);
    EXPECT_EQ(b.mStages[0].mBackIndex, 1);
    EXPECT_EQ(b.mStages[2].mBackIndex, 2); // 2.7 truncated
    EXPECT_EQ(b.mStages[1].mDoorOffsets, (std::vector<float> { 5, 6, 7, 8, 9 }));
    for (const auto& stage : b.mStages) {
        EXPECT_EQ(stage.mDoorMeshIndex, 1);
        ASSERT_NE(stage.mDoorSprite, nullptr);
        // Five frames to match the five door offsets, which are looked up by the door's frame
        // number.
        EXPECT_EQ(stage.mDoorSprite->GetFrameCount(), 5u);
    }
    EXPECT_FLOAT_EQ(b.mOffHRect[1], 150);
    EXPECT_EQ(b.mWorkingSprites.size(), 0u); // only the roaster, the bakery and the oil press
}

TEST_F(Building, BadExtentsAndOffsetsAreLoggedAndTheFirstExactDoorCounts)
{
    // These files replace the fixture's own, so they must be written before Start reads them.
    // OffHRect has a string as its third element, DoorOff2 has two numbers of five, and BackIndex1
    // is a string where a number belongs.
    w.h.Write("mill.lua", "OffHRect = { 1, 2, 'x' }\nDoorOff2 = { 7, 8 }\nBackIndex1 = 'front'\n"
                          "Door1 = { Image = 'door.tga' }\nDoor3 = { Image = 'door.tga' }\n"
                          "Door2 = { Image = 'door.tga', SrcRect = { 0, 0, 250, 40 }, Animation = { FramesCols = 5, FramesRows = 1 } }\n");
    // The door mesh is found by its exact name: "door" differs in case and "Door " has a trailing
    // space, so index 2 is the match. The second group has no such mesh, which gives -1.
    w.h.Write("mill1.building", GroupFile({ "Back", "door", "Door", "Door " }, 1));
    w.h.Write("mill2.building", GroupFile({ "Back", "Front" }, 1));
    EntityBuilding& b = w.Add(ENTITY_MILL, 5);
    w.Start();
    EXPECT_EQ(w.Count("Error MillOffHRect"), 3); // once per stage
    EXPECT_EQ(w.Count("Error MillDoorOff2"), 1);
    EXPECT_FLOAT_EQ(b.mOffHRect[0], 1);
    EXPECT_FLOAT_EQ(b.mOffHRect[1], 2);
    EXPECT_FLOAT_EQ(b.mOffHRect[2], 0); // not read: as it was
    // A string that is not a number leaves the index at 0.
    EXPECT_EQ(b.mStages[0].mBackIndex, 0);
    // The two numbers that could be read are kept although the list is logged as bad; the other
    // three offsets stay 0.
    EXPECT_EQ(b.mStages[1].mDoorOffsets, (std::vector<float> { 7, 8, 0, 0, 0 }));
    EXPECT_EQ(b.mStages[0].mDoorMeshIndex, 2);
    EXPECT_EQ(b.mStages[1].mDoorMeshIndex, -1);

    // Without a door mesh nothing is hidden and the door stands at the picture origin.
    b.SetCurrentUpgrade(1);
    b.mDoorFrame = 1;
    w.h.Begin();
    b.Draw();
    w.h.End();
    const auto quads = entitytest::DrawnQuads(w.h.device);
    const Ravelin::Vector2 o = b.PictureOrigin();
    // The picture is 250 wide with 5 frames, hence the width of 50. The origin is cut to whole
    // pixels before the offset is added, so the expected value does the same.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const auto& q) {
        return q.x == std::trunc(o.x) + 8 && q.y == std::trunc(o.y) && q.w == 50; // offset 8 of frame 1
    }));
}

TEST_F(Building, ATypeOutsideTheTableLoadsNoStagesAndDoesNothing)
{
    // Built by hand so that mType can be set directly. 27 is a level code, type 26 at level 1, and
    // not a type of its own. Registering it before Start lets it go through the same loading as
    // the others.
    auto* odd = new EntityBuilding();
    odd->mType = 27;
    odd->mX = 300;
    odd->mY = 300;
    w.entities->Register(odd);
    w.Start();
    EXPECT_EQ(w.Count("Неучтенный параметр в EntityBuilding::Load()"), 1);
    EXPECT_EQ(EntityBuilding::GetName(27), "");
    // One line, from the direct call above: Load gave up on the type without asking for its name.
    EXPECT_EQ(w.Count("Name not found ! (EntitiBuilding.cpp)"), 1);
    EXPECT_TRUE(odd->mStages.empty());
    // Updating and drawing must cope with an empty stage list, since no stage exists for the
    // current level to pick.
    w.Run(1);
    w.h.Begin();
    odd->Draw();
    odd->DrawFront();
    w.h.End();
    EXPECT_TRUE(w.h.Quads().empty());
    // The point is the building's own position, so the refusal is not a matter of missing it.
    EXPECT_FALSE(odd->OnHover(Ravelin::Vector2(300, 300)));
}

// ---------------------------------------------------------------- the panel

TEST(BuildingPanel, TheBuildingTabBySiteLevelWorkerAndMoney)
{
    struct Case {
        // With T = 26, code 25 is the unbought site, 26 is level 0 and 28 is level 2.
        int code;          // site code T - 1 or bought T + level
        bool hired;
        std::int32_t money;
    };
    // A site with much and with little money, level 0 with and without its worker, level 1, and
    // level 2 with and without money.
    const Case cases[] = {
        { 25, false, 20000 }, { 25, false, 10 }, { 26, true, 20000 }, { 26, false, 20000 }, { 27, true, 20000 },
        { 28, true, 20000 }, { 28, true, 0 },
    };
    for (const Case& c : cases) {
        World world;
        EntityBuilding& b = world.Add(c.code, 5, kUpper, 0, c.hired);
        world.Start();
        // The money must be set before ChangeGui, which fills in the prices and the disabled
        // states from the sum at that moment.
        world.h.info->mMoney = c.money;
        b.mTab = 0;
        b.ChangeGui();
        SCOPED_TRACE("code " + std::to_string(c.code) + (c.hired ? " hired" : "") + " money " + std::to_string(c.money));
        GamePanel& panel = *world.panel;
        EXPECT_EQ(panel.mCurrentPanel, PanelBuilding);
        EXPECT_EQ(panel.mSelected, &b);
        EXPECT_EQ(panel.mUpgradeCount, 3);
        // A site counts as level 0, so it shows the same icon, 16, as the building just bought.
        const int level = c.code == 25 ? 0 : c.code - 26;
        EXPECT_EQ(panel.mIconIndex, 16 + level);
        auto* buy = world.Button(PanelBuilding, "TABBUILDING_BUY");
        auto* upgrade = world.Button(PanelBuilding, "BUILDING_UPGRADE");
        if (c.code == 25) {
            EXPECT_TRUE(buy->mVisible);
            EXPECT_EQ(buy->mTexts[0].text.mText, Digits(b.PurchasePrice()));
            // Having exactly the price is enough: the button is disabled when the price is above
            // the money.
            EXPECT_EQ(buy->mDisabled, b.PurchasePrice() > c.money);
            EXPECT_FALSE(upgrade->mVisible);
            for (const char* task : { "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" })
                EXPECT_FALSE(world.Control(PanelBuilding, task)->mVisible);
            // The checks below are for a bought building; a site shows none of its orders.
            continue;
        }
        EXPECT_FALSE(buy->mVisible);
        EXPECT_TRUE(upgrade->mVisible);
        if (level == 2) {
            // At the top level there is no next price, so a symbol takes its place.
            EXPECT_EQ(upgrade->mTexts[0].text.mText, u"\u263A");
        }
        for (int k = 0; k < 3; ++k) {
            auto* task = world.Button(PanelBuilding, ("BUILDING_TASK" + std::to_string(k + 1)).c_str());
            // The three orders are numbered in a row from 98, so button k stands for 98 + k.
            const std::int32_t cost = EntityTask::TaskCost(GoodsType(98 + k));
            const auto& disabledLook = task->mAnimated[Ravelin::GuiButton::LOOK_DISABLED];
            EXPECT_TRUE(task->mVisible);
            // An order opens with its level. At level 1, buttons 0 and 1 show frames 1 and 2,
            // while button 2 is locked and shows frame 0 without a price.
            if (k <= level) {
                EXPECT_EQ(task->mAnimated[0].sprite->mCurrentFrame, 1 + k) << k;
                EXPECT_EQ(disabledLook.offset.x, 15);
                EXPECT_EQ(disabledLook.offset.y, 5);
                EXPECT_EQ(task->mTexts[0].text.mText, Digits(cost));
                EXPECT_EQ(task->mDisabled, !c.hired || cost > c.money) << k;
                // The picture fades for a missing worker but not for missing money: level 2 with a
                // worker and 0 money has disabled buttons at full alpha.
                EXPECT_FLOAT_EQ(task->mImage->mColour.a, c.hired ? 1.0f : 0.7f);
            } else {
                EXPECT_TRUE(task->mDisabled);
                EXPECT_EQ(task->mAnimated[0].sprite->mCurrentFrame, 0);
                EXPECT_EQ(disabledLook.offset.x, 1);
                EXPECT_TRUE(task->mTexts[0].text.mText.empty());
            }
        }
    }
}

TEST_F(Building, TheWorkerTabByHiringSaleAndUpgrade)
{
    EntityBuilding& boy = w.Add(ENTITY_MILL, 5, kUpper, 0, false);
    EntityBuilding& fairy = w.Add(ENTITY_ROASTER, 12, kUpper, 1, true);
    w.Start();
    // Looks the control up at each call, so it tells the state after the latest ChangeGui.
    auto shown = [&](const char* name) { return w.Control(PanelWorker, name)->mVisible; };

    boy.mTab = 1;
    boy.ChangeGui();
    EXPECT_EQ(w.panel->mCurrentPanel, PanelWorker);
    // The icon tells the kinds of worker apart: 3 for the mill's boy here, 6 for the roaster's
    // fairy below.
    EXPECT_EQ(w.panel->mIconIndex, 3);
    EXPECT_TRUE(shown("CHAR_BUY"));
    EXPECT_FALSE(shown("CHAR_UPGRADE"));
    EXPECT_FALSE(shown("CHAR_SALE"));
    EXPECT_FALSE(shown("CHAR_CANCEL_PROGRESS"));
    auto* buy = w.Button(PanelWorker, "CHAR_BUY");
    EXPECT_EQ(buy->mTexts[0].text.mText, Digits(boy.WorkerPrice()));
    EXPECT_EQ(buy->mAnimated[0].sprite->mCurrentFrame, 1);
    // One short of the price is enough to disable the button, but the panel does not show it until
    // ChangeGui runs again.
    w.h.info->mMoney = boy.WorkerPrice() - 1;
    boy.ChangeGui();
    EXPECT_TRUE(buy->mDisabled);

    w.h.info->mMoney = 20000;
    fairy.mTab = 1;
    fairy.ChangeGui();
    EXPECT_EQ(w.panel->mIconIndex, 6);
    EXPECT_FALSE(shown("CHAR_BUY"));
    EXPECT_TRUE(shown("CHAR_UPGRADE"));
    EXPECT_TRUE(shown("CHAR_SALE"));
    // The sale gives back half the hiring price, by integer division.
    EXPECT_EQ(w.Button(PanelWorker, "CHAR_SALE")->mTexts[0].text.mText, Digits(fairy.WorkerPrice() / 2));
    EXPECT_EQ(w.Button(PanelWorker, "CHAR_UPGRADE")->mTexts[0].text.mText, Digits(fairy.mWorker->GetNextUpgradeCost()));
    // At the worker's highest level the symbol replaces the price and the button is disabled,
    // although 20000 is at hand.
    fairy.mWorker->mUpgradeLevel = fairy.mWorker->mCost.maxLevel;
    fairy.ChangeGui();
    EXPECT_EQ(w.Button(PanelWorker, "CHAR_UPGRADE")->mTexts[0].text.mText, u"\u263A");
    EXPECT_TRUE(w.Button(PanelWorker, "CHAR_UPGRADE")->mDisabled);

    // A countdown of 0 is already a sale under way; -1 is the value for no sale. The upgrade and
    // sale buttons then give way to the cancel button and its progress bar.
    fairy.mSaleCountdown = 0;
    fairy.ChangeGui();
    EXPECT_FALSE(shown("CHAR_UPGRADE"));
    EXPECT_FALSE(shown("CHAR_SALE"));
    for (const char* name :
        { "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" })
        EXPECT_TRUE(shown(name)) << name;
}

TEST_F(Building, BuyingHiringUpgradingAndRefusals)
{
    // The worker appears at the storehouse, so without one the hire further down would be refused.
    w.Store(4, kLower);
    EntityBuilding& b = w.Add(ENTITY_MILL - 1, 5, kUpper, 0, false);
    w.Start();
    b.mTab = 0;
    b.ChangeGui();

    // Too little money: nothing changes.
    w.h.info->mMoney = b.PurchasePrice() - 1;
    w.Click(b, PanelBuilding, "TABBUILDING_BUY");
    EXPECT_EQ(b.mNotBought, 1);
    w.h.info->mMoney = 20000;
    w.Click(b, PanelBuilding, "TABBUILDING_BUY");
    EXPECT_EQ(b.mNotBought, 0);
    EXPECT_EQ(b.mConstructing, 1);
    // Paid once: the refused click before this one took nothing.
    EXPECT_EQ(w.h.info->mMoney, 20000 - b.PurchasePrice());
    // The test does not call ChangeGui after the purchase, so the click itself must have refreshed
    // the panel.
    EXPECT_TRUE(w.Control(PanelBuilding, "BUILDING_UPGRADE")->mVisible);

    // Orders need a hired worker; the queue holds one at level 0.
    EXPECT_FALSE(b.IsHired());
    b.mTab = 1;
    b.ChangeGui();
    // Read after the purchase, so that the difference below is the worker's price alone.
    const std::int32_t before = w.h.info->mMoney;
    w.Click(b, PanelWorker, "CHAR_BUY");
    EXPECT_TRUE(b.IsHired());
    EXPECT_EQ(w.h.info->mMoney, before - b.WorkerPrice());
    std::int32_t i = 0, j = 0;
    b.mWorker->GetIJ(i, j);
    EXPECT_EQ(i, 4); // on the storehouse's cell
    EXPECT_EQ(j, kLower);
    // He still has his first walk ahead, from the storehouse to the building; the flag falls to 0
    // when he gets there.
    EXPECT_EQ(b.mWorker->mArrival, 1);

    b.mTab = 0;
    b.ChangeGui();
    w.Click(b, PanelBuilding, "BUILDING_TASK1");
    // The second order finds the queue full and is dropped, so the count stays at one.
    w.Click(b, PanelBuilding, "BUILDING_TASK1");
    EXPECT_EQ(b.GetTaskCount(), 1u);
    w.Click(b, PanelBuilding, "BUILDING_TASK2"); // locked at level 0
    EXPECT_EQ(b.GetTaskCount(), 1u);

    // The queue's length grows with the level: 1 at level 0, 3 at level 1 and 5 at level 2.
    for (std::uint8_t expected : { std::uint8_t(3), std::uint8_t(5) }) {
        w.Click(b, PanelBuilding, "BUILDING_UPGRADE");
        EXPECT_EQ(b.mMaxTasks, expected);
    }
    EXPECT_EQ(b.mUpgradeLevel, 2);
    w.Click(b, PanelBuilding, "BUILDING_UPGRADE"); // the top: refused, nothing paid
    EXPECT_EQ(b.mUpgradeLevel, 2);

    // The worker's upgrade, paid at its next price.
    b.mTab = 1;
    b.ChangeGui();
    const std::int32_t money = w.h.info->mMoney;
    // The price must be read before the click, because the upgrade moves the worker on to the next
    // one.
    const std::int32_t price = b.mWorker->GetNextUpgradeCost();
    w.Click(b, PanelWorker, "CHAR_UPGRADE");
    EXPECT_EQ(b.mWorker->mUpgradeLevel, 1);
    EXPECT_EQ(w.h.info->mMoney, money - price);
}

TEST(BuildingOffsets, UpgradeEffectOffsetsByKindLevelAndSide)
{
    // The function is static and needs no building, so a bare harness is enough to collect the
    // log.
    entitytest::Harness h;
    EXPECT_EQ(EntityBuilding::GetOffsetForUpgradePS(ENTITY_MILL, 1, 0).x, -168);
    EXPECT_EQ(EntityBuilding::GetOffsetForUpgradePS(ENTITY_MILL, 2, 1).x, -131);
    EXPECT_EQ(EntityBuilding::GetOffsetForUpgradePS(ENTITY_OILB, 1, 1).x, -134);
    EXPECT_EQ(EntityBuilding::GetOffsetForUpgradePS(ENTITY_OILB, 2, 0).x, -164);
    EXPECT_EQ(EntityBuilding::GetOffsetForUpgradePS(ENTITY_OILB, 2, 1).x, -129);
    // Three ways to miss the table, one at a time: level 0, side 2 and a type that is not in it.
    // Each gives a zero offset and a log line.
    for (auto [type, level, side] : { std::tuple{ ENTITY_OILB, 0, 0 }, { ENTITY_MILL, 1, 2 }, { std::uint8_t(27), 1, 0 } }) {
        // Emptied for each case, or the line from the case before would satisfy the check.
        h.logLines.lines.clear();
        const Ravelin::Vector2 offset = EntityBuilding::GetOffsetForUpgradePS(type, std::uint16_t(level), std::uint8_t(side));
        EXPECT_EQ(offset.x, 0);
        EXPECT_TRUE(h.Logged("! Error in EntityBuilding::GetOffseForUpgradePS()"));
    }
}

TEST_F(Building, NoStorehouseRefusesTheHireBeforePaying)
{
    // There is no Store call in this test, so the worker has nowhere to appear.
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, false);
    w.Start();
    b.mTab = 1;
    b.ChangeGui();
    w.Click(b, PanelWorker, "CHAR_BUY");
    EXPECT_FALSE(b.IsHired());
    // The money is untouched, so the storehouse is looked for before the price is taken.
    EXPECT_EQ(w.h.info->mMoney, 20000);
    EXPECT_TRUE(w.h.Logged("no storehouse"));
}

// ---------------------------------------------------------------- production

struct Production : Building {
    // A mill with its worker at the door, the storehouse below; the worker's first walk done.
    EntityBuilding& Begin(int code = ENTITY_MILL, std::initializer_list<GoodsType> stock = { 88, 88, 88 })
    {
        // The storehouse is added before Start like the buildings, but its goods go in after it.
        EntityStorehouse& store = w.Store(4, kLower);
        EntityBuilding& b = w.Add(code, 5, kUpper, 0, true);
        w.Start();
        for (GoodsType goods : stock)
            store.mCells.AddItem(goods);
        // A second is enough for the walk to the door, so tests built on Begin do not have to
        // allow for the arrival.
        w.Run(1);
        EXPECT_EQ(b.mWorker->mArrival, 0);
        EXPECT_FLOAT_EQ(b.mDoorFrame, 4); // idle: the door stands open
        return b;
    }
};

TEST(ProductionPace, AnOrderIsFetchedWorkedAndCarriedBackAtEachLevelsPace)
{
    // The work is 100 units and each level doubles the pace: 4 a second gives 25 s, 8 gives 12.5 s
    // and 16 gives 6.25 s.
    for (auto [code, seconds] : { std::pair{ ENTITY_MILL, 25.0f }, { ENTITY_MILL + 1, 12.5f }, { ENTITY_MILL + 2, 6.25f } }) {
        World world;
        EntityStorehouse& store = world.Store(4, kLower);
        EntityBuilding& b = world.Add(code, 5, kUpper, 0, true);
        world.Start();
        store.mCells.AddItem(88);
        world.Run(1);
        // Order 98 uses up one piece of goods 88, the one just put into the storehouse.
        ASSERT_TRUE(b.AddTask(98));
        SCOPED_TRACE(code);
        // Fetched from the storehouse, carried in: the gate starts opening.
        ASSERT_TRUE(world.RunUntil([&] { return b.mStartGateSpeed == 1; }, 30));
        // Order 98 is variant 0, and that number becomes the pending count. The order has left the
        // queue by now, before any product exists.
        EXPECT_EQ(b.mPendingProducts, 0);
        EXPECT_FALSE(store.mCells.HasItem(88));
        EXPECT_EQ(b.GetTaskCount(), 0u);
        EXPECT_FLOAT_EQ(b.mWorkLeft, 100);
        // One second of gate, then the work.
        world.Run(1.0f);
        // The gate takes its second at speed 1 before work begins. Stopping at the first step that
        // lowers the work leaves the gate's time out of the measurement below.
        ASSERT_TRUE(world.RunUntil([&] { return b.mWorkLeft < 100; }, 0.1f));
        int steps = 0;
        // The limit ends the loop if the work stands still, so a fault shows as a wrong time and
        // not as a hang.
        while (b.mWorkLeft > 0 && steps < 100000) {
            world.Step();
            ++steps;
        }
        EXPECT_NEAR(steps * kStep, seconds, 0.05f);
        EXPECT_EQ(world.Count("SetLOOP"), 1);
        // A search for "LOOP" also finds the "SetLOOP" lines, so those are taken off: the loop is
        // set once and ended once per production.
        EXPECT_EQ(world.Count("LOOP") - world.Count("SetLOOP"), 1);
        // The stage plays out, then the door opens and the product goes to the storehouse.
        EXPECT_EQ(b.mDoorSpeed, -8);
        // At -8 the door runs back to its shut frame while the product is finished; at 8 it runs
        // up to frame 4, the open door that the worker comes out of.
        ASSERT_TRUE(world.RunUntil([&] { return b.mDoorSpeed == 8; }, 3));
        ASSERT_TRUE(world.RunUntil([&] { return store.mCells.HasItem(98); }, 30));
        // The gate closed behind the last product.
        EXPECT_EQ(b.mPendingProducts, -1);
        // With nothing pending the gate runs back to 0, which also hides the progress panel.
        EXPECT_EQ(b.mStartGate, 0);
    }
}

TEST_F(Production, VariantOneGivesTwoTripsFromOneProduction)
{
    // Level 1, because order 99 is still locked at level 0. One grain is all there is, so both
    // products must come from it.
    EntityBuilding& b = Begin(ENTITY_MILL + 1, { 88 });
    ASSERT_TRUE(b.AddTask(99));
    ASSERT_TRUE(w.RunUntil([&] { return b.mStartGateSpeed == 1; }, 30));
    // The count is of the trips still to come after the current one, so 1 stands for two products.
    EXPECT_EQ(b.mPendingProducts, 1);
    // The result is kept and not asserted at once, so that a failure can first print the log lines
    // that tell how far the production got.
    const bool both = w.RunUntil([&] { return w.store->mCells.CountItems()[98] == 2; }, 80);
    if (!both)
        for (const std::string& line : w.h.logLines.lines)
            if (line.find("EntityBuilding") != std::string::npos || line.find("GGG") != std::string::npos || line.find("LOOP") != std::string::npos)
                std::printf("%s\n", line.c_str());
    ASSERT_TRUE(both);
    // The work ran once, although two products were carried out.
    EXPECT_EQ(w.Count("SetLOOP"), 1);
    // The log line for running into the house comes once for each of the two trips.
    EXPECT_EQ(w.Count("бежим в дом"), 2);
    EXPECT_EQ(b.mPendingProducts, -1);
}

TEST_F(Production, MissingRawGoodsShowTheDreamUntilTheyArrive)
{
    EntityBuilding& b = Begin(ENTITY_MILL, {});
    // An order is accepted even when its raw goods are missing; the worker waits for them and the
    // order stays in the queue.
    ASSERT_TRUE(b.AddTask(98));
    w.Run(0.7f);
    // The dream's frame shows the goods he lacks, here 25 for goods 88; -1 is no dream at all.
    EXPECT_EQ(b.mWorker->GetFrameIndexDream(), 25);
    EXPECT_FALSE(b.mWorker->IsBusy());
    w.store->mCells.AddItem(88);
    // The next 0.3 s check sends it.
    ASSERT_TRUE(w.RunUntil([&] { return b.mWorker->IsBusy(); }, 0.35f));
    // The dream goes as soon as he sets out, not when he has the goods in hand.
    EXPECT_EQ(b.mWorker->GetFrameIndexDream(), -1);
}

TEST_F(Production, AFairyTakesBothRawGoods)
{
    // Just one of the two goods needed is in stock, so the dream below asks for the other.
    EntityBuilding& b = Begin(ENTITY_ROASTER, { 114 });
    ASSERT_TRUE(b.AddTask(115));
    w.Run(0.7f);
    EXPECT_EQ(b.mWorker->GetFrameIndexDream(), 30);
    w.store->mCells.AddItem(95);
    // When the gate starts to open she has brought both goods in, so neither may be left in the
    // storehouse.
    ASSERT_TRUE(w.RunUntil([&] { return b.mStartGateSpeed == 1; }, 30));
    EXPECT_FALSE(w.store->mCells.HasItem(114));
    EXPECT_FALSE(w.store->mCells.HasItem(95));
}

TEST_F(Production, ARefundKeepsTheWorkersTake)
{
    // Level 2 has all three orders open and room for five in the queue, so two can wait at once.
    EntityBuilding& b = Begin(ENTITY_MILL + 2);
    ASSERT_TRUE(b.AddTask(98));
    ASSERT_TRUE(b.AddTask(100));
    // The worker's take: nothing in progress, so the variant becomes pending.
    b.RemoveTask(0, false);
    // The pending count is the variant of the order taken: 98 is variant 0.
    EXPECT_EQ(b.mPendingProducts, 0);
    // The player cancels the next order while the gate is still shut: money back, take kept.
    const std::int32_t money = w.h.info->mMoney;
    // The second argument tells the player's cancel, which refunds, from the worker's take, which
    // does not. With 98 gone, order 100 has moved up to index 0.
    b.RemoveTask(0, true);
    EXPECT_EQ(b.mPendingProducts, 0);
    EXPECT_EQ(w.h.info->mMoney, money + EntityTask::TaskCost(100));
    // A cancel with nothing taken leaves nothing pending.
    b.mPendingProducts = -1;
    ASSERT_TRUE(b.AddTask(99));
    b.RemoveTask(0, true);
    EXPECT_EQ(b.mPendingProducts, -1);
    EXPECT_TRUE(w.h.Logged(" GGG -1"));
    // A take while a product is under way changes nothing.
    b.mPendingProducts = 2;
    ASSERT_TRUE(b.AddTask(98));
    // The count is already 2, so taking variant 0 must not overwrite it, or products still to be
    // carried out would be lost.
    b.RemoveTask(0, false);
    EXPECT_EQ(b.mPendingProducts, 2);
}

// ---------------------------------------------------------------- the sale

TEST_F(Production, TheSaleTakesAboutThreeSecondsAndRefundsHalf)
{
    EntityBuilding& b = Begin();
    // The second building runs its own sale at the same time, to show that one building's
    // countdown does not touch the other's panel or refund.
    EntityBuilding& other = w.Add(ENTITY_JUICER, 12, kLower, 0, true);
    other.Load();
    other.Init();
    // The building must be the selected one for the end of its sale to clear the selection and
    // empty the panel.
    w.h.level->SetSelected(&b);
    b.mTab = 1;
    b.ChangeGui();
    const std::int32_t money = w.h.info->mMoney;
    w.Click(b, PanelWorker, "CHAR_SALE");
    EXPECT_FLOAT_EQ(b.mSaleCountdown, 0);
    EXPECT_TRUE(w.Control(PanelWorker, "CHAR_CANCEL_PROGRESS")->mVisible);
    // The other building's sale runs but leaves this panel alone.
    other.mSaleCountdown = 0.5f;
    w.Step();
    // The countdown rises at 0.33 a second, so one step from 0 is far below 0.13 and is lifted to
    // it; the bar thus starts with a visible piece.
    EXPECT_FLOAT_EQ(b.mSaleCountdown, 0.13f + 0); // raised for the owner's worker tab
    auto* bar = dynamic_cast<Ravelin::GuiImage*>(w.Control(PanelWorker, "CHAR_CANCEL_PROGRESS"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->mLocalPos.x, 470);
    // The bar shows more of its picture as the countdown rises, by moving the left edge of the
    // source: 310 - 0.13 * 295 = 271.65, cut to 271.
    EXPECT_FLOAT_EQ(bar->mSprite->GetSrcRect().left, float(int(310 - 0.13f * 295)));
    // Starts at 1 for the step already taken above.
    int steps = 1;
    while (b.IsHired() && steps < 1000) {
        w.Step();
        ++steps;
    }
    // From 0.13 to 1 at 0.33 a second is about 2.64 s.
    EXPECT_NEAR(steps * kStep, (1 - 0.13f) / 0.33f, 0.05f);
    // The other sale began at 0.5 and needs about 1.5 s, so it too has paid its half by the time
    // this loop ends.
    EXPECT_EQ(w.h.info->mMoney, money + b.WorkerPrice() / 2 + other.WorkerPrice() / 2);
    EXPECT_EQ(w.h.level->GetSelected(), nullptr);
    EXPECT_EQ(w.panel->mCurrentPanel, PanelEmpty);
    EXPECT_EQ(b.mPressed, -1);
    EXPECT_EQ(b.mSaleCountdown, -1);
    EXPECT_FALSE(other.IsHired()); // its sale ended too, without the floor
}

TEST_F(Production, ASaleCanBeCancelled)
{
    EntityBuilding& b = Begin();
    b.mTab = 1;
    b.ChangeGui();
    w.Click(b, PanelWorker, "CHAR_SALE");
    // After a second the countdown is near 0.46, so the cancel meets a sale well under way.
    w.Run(1);
    w.Click(b, PanelWorker, "CHAR_CANCEL_CHARACTER");
    EXPECT_EQ(b.mSaleCountdown, -1);
    // Longer than a whole sale takes, so a countdown that went on after the cancel would have cost
    // the worker by now.
    w.Run(4);
    EXPECT_TRUE(b.IsHired());
    EXPECT_TRUE(w.Control(PanelWorker, "CHAR_SALE")->mVisible);
}

// ---------------------------------------------------------------- drawing

TEST_F(Building, ASiteDrawsItsBoardAndALitCopyOnHover)
{
    EntityBuilding& b = w.Add(ENTITY_JUICER - 1, 5, kUpper, 0, false);
    w.Start();
    // Draws afresh at each call, so the same helper serves before and after the hover is set.
    auto drawn = [&] {
        w.h.Begin();
        b.Draw();
        w.h.End();
        return entitytest::DrawnQuads(w.h.device);
    };
    const auto quiet = drawn();
    const float x = b.mX - 150, y = b.mY - 100;
    ASSERT_GE(quiet.size(), 2u);
    EXPECT_EQ(quiet[0].x, x);
    EXPECT_EQ(quiet[0].y, y);
    EXPECT_EQ(quiet[0].w, 20); // one of the sign's 12 frames
    // The product's picture lies over the board, 60 to the right of its corner and 20 below it.
    EXPECT_EQ(quiet[1].x, x + 60);
    EXPECT_EQ(quiet[1].y, y + 20);
    EXPECT_NEAR(quiet[1].uLeft, 2 * 20.0f / 240, 1e-4); // frame 2, the juicer's product
    b.mHover = 1;
    const auto lit = drawn();
    // The lit copy comes right after the board, at index 1, and pushes the product to index 2. It
    // is added over the board at the same place, which brightens it.
    ASSERT_GE(lit.size(), 3u);
    EXPECT_EQ(lit[1].blend, platform::Blend::Additive);
    EXPECT_EQ(lit[1].x, x);
}

TEST_F(Building, ImagesDoorAndWorkerBoard)
{
    EntityBuilding& hired = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    EntityBuilding& idle = w.Add(ENTITY_JUICER, 12, kUpper, 1, false);
    w.Start();
    // Gives the textures in drawing order, so the first one is that of the building's own picture.
    auto texturesOf = [&](EntityBuilding& b) {
        w.h.Begin();
        b.Draw();
        w.h.End();
        std::vector<const void*> textures;
        for (const auto& batch : w.h.device.batches)
            textures.push_back(batch.texture);
        return textures;
    };
    const auto lit = texturesOf(hired);
    const auto grey = texturesOf(idle);
    ASSERT_FALSE(lit.empty());
    ASSERT_FALSE(grey.empty());
    EXPECT_NE(lit.front(), grey.front()); // image 0 against image 1

    // Door frame 2.7: frame 2 at door offset 2, beside the door mesh's first vertex.
    w.Step(); // the meshes take their key frames
    hired.mDoorFrame = 2.7f;
    // The door is stopped so that it stays on the frame set by hand.
    hired.mDoorSpeed = 0;
    w.h.Begin();
    hired.Draw();
    w.h.End();
    const Ravelin::Vector2 o = hired.PictureOrigin();
    auto quads = entitytest::DrawnQuads(w.h.device);
    // The fraction is dropped: 2.7 is frame 2, whose left edge in the picture is 2 * 50 of 250.
    // Its place is the origin, plus 100 for the mesh's vertex, plus 2 for the frame's offset.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const auto& q) {
        return q.x == std::trunc(o.x) + 100 + 2 && q.y == std::trunc(o.y) + 140 && q.w == 50
            && std::fabs(q.uLeft - 100.0f / 250) < 1e-4;
    }));
    // Mirrored: left of the mirrored door mesh by the offset and the frame's width.
    idle.mDoorFrame = 2.7f;
    w.h.Begin();
    idle.Draw();
    w.h.End();
    const Ravelin::Vector2 m = idle.PictureOrigin();
    quads = entitytest::DrawnQuads(w.h.device);
    // A quad is placed by its left edge, so the mirrored door goes back by its own width of 50 as
    // well as by the vertex and the offset.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const auto& q) {
        return q.x == std::trunc(m.x) - 100 - 2 - 50 && q.w == 50;
    }));
    // The worker board of a building without its worker.
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [&](const auto& q) {
        return q.x == idle.mX - 99 && q.y == idle.mY - 70;
    }));
}

TEST_F(Building, TheProgressPanelShowsTheGateTheFillingAndTheIcons)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    b.mStartGate = 0.5f;
    b.mPendingProducts = 1;
    b.mWorkLeft = 40;
    w.h.Begin();
    b.DrawFront();
    w.h.End();
    const auto quads = entitytest::DrawnQuads(w.h.device);
    const float px = std::trunc(b.mPanelX), py = std::trunc(b.mPanelY);
    // Finds a quad by its top left corner, whatever the order of drawing; the end iterator means
    // that nothing was drawn there.
    auto at = [&](float x, float y) {
        return std::find_if(quads.begin(), quads.end(), [&](const auto& q) { return q.x == x && q.y == y; });
    };
    ASSERT_NE(at(px, py), quads.end());
    // The top byte is the alpha. The gate's 0.5 gives 0x80, so the panel fades in and out with the
    // gate.
    EXPECT_EQ(at(px, py)->colour >> 24, 0x80u);
    const auto fill = at(px + 9, py + 31 + 40);
    ASSERT_NE(fill, quads.end());
    // The filling grows upwards from a fixed bottom. With 40 left it starts at 31 + 40 = 71 and is
    // 70 high, which ends at 141; with none left it would start at 31 and be 110 high.
    EXPECT_EQ(fill->h, 120 - 10 - 40);
    const auto top = at(px + 8, py + 7);
    ASSERT_NE(top, quads.end());
    // The upper icon follows the pending count: 14 + 1 is frame 15 of a strip with 43 frames, each
    // 10 wide.
    EXPECT_NEAR(top->uLeft, (14 + 1) * 10.0f / 430, 1e-4);
    const auto bottom = at(px + 8, py + 129);
    ASSERT_NE(bottom, quads.end());
    EXPECT_NEAR(bottom->uLeft, 4 * 10.0f / 430, 1e-4);

    // Work left past the filling's height draws no filling; a closed gate draws nothing.
    b.mWorkLeft = 115;
    w.h.Begin();
    b.DrawFront();
    w.h.End();
    const auto full = entitytest::DrawnQuads(w.h.device);
    // 120 - 10 - 115 is -5, and a filling with no height must be left out, not drawn upside down.
    EXPECT_TRUE(std::none_of(full.begin(), full.end(), [&](const auto& q) { return q.x == px + 9; }));
    b.mStartGate = 0;
    w.h.Begin();
    b.DrawFront();
    w.h.End();
    const auto closed = entitytest::DrawnQuads(w.h.device);
    EXPECT_TRUE(std::none_of(closed.begin(), closed.end(), [&](const auto& q) { return q.x == px; }));
}

// ---------------------------------------------------------------- save record

TEST_F(Building, TheRecordHoldsFourteenFieldsAfterTheEntitys)
{
    // A level above 0, so that saving the wrong stage's time would show.
    EntityBuilding& b = w.Add(ENTITY_MILL + 1, 5, kUpper, 0, true);
    w.Start();
    b.mStartGate = 0.5f;
    b.mStartGateSpeed = 1;
    b.mWorkLeft = 42;
    b.mDoorFrame = 2;
    b.mDoorSpeed = -8;
    b.mWorkerTimer = 0.25f;
    b.mSaleCountdown = -1;
    b.mWorkingClock = 3;
    b.mPendingProducts = 1;
    // Stage 1 is the current one at level 1, and its time and loop flag are what the record's last
    // two fields hold.
    b.mStages[1].mMeshes->SetTime(0.75f);
    b.mStages[1].mMeshes->SetLoop(1);
    b.mConstruction->SetTime(1.5f);
    // The entity's part is written by itself to learn its length; the bytes after that length in
    // the full record are the building's own.
    SaveWriter entityPart;
    b.Entity::Save(entityPart);
    SaveWriter file;
    b.Save(file);
    std::vector<std::uint8_t> own(file.Data().begin() + std::ptrdiff_t(entityPart.Data().size()), file.Data().end());
    SaveWriter expected;
    for (float f : { 0.5f, 1.0f, 42.0f })
        expected.WriteF32(f);
    expected.WriteU8(0);
    expected.WriteF32(2);
    expected.WriteF32(-8);
    expected.WriteF32(0.25f);
    expected.WriteU8(0);
    // The -1 for no sale is stored as it is, not as a separate flag.
    expected.WriteF32(-1);
    expected.WriteF32(3);
    expected.WriteI32(1);
    // The construction's time comes before the current stage's time and loop flag, which end the
    // record.
    expected.WriteF32(1.5f);
    expected.WriteF32(0.75f);
    expected.WriteU8(1);
    EXPECT_EQ(own, expected.Data());
    // Eleven fields of 4 bytes and three single bytes make 47. A change to the fields must change
    // this sum, and the offsets of the damage test below with it.
    EXPECT_EQ(own.size(), 4u * 11 + 3);
}

TEST_F(Building, ASaveMidConstructionResumesWhereItWas)
{
    w.Store(4, kLower);
    EntityBuilding& b = w.Add(ENTITY_MILL - 1, 5, kUpper, 0, false);
    w.Start();
    b.mTab = 0;
    b.ChangeGui();
    w.Click(b, PanelBuilding, "TABBUILDING_BUY");
    // A quarter of the two seconds of construction, so the save falls well inside it.
    w.Run(0.5f);
    SaveWriter file;
    b.Save(file);
    const float at = EntityBuilding::GroupTime(b.mConstruction);
    EXPECT_NEAR(at, 0.5f, 0.02f);

    // A second site of the same kind takes the record.
    EntityBuilding& c = w.Add(ENTITY_MILL - 1, 12, kUpper, 0, false);
    // Added after Start, so it has to be loaded and set up by hand before it can take a record.
    c.Load();
    c.Init();
    World& again = w;
    SaveReader reader(file.Data());
    c.Load(reader);
    ASSERT_FALSE(reader.Failed());
    EXPECT_EQ(c.mConstructing, 1);
    // The site was unbought when it was added, so both this and the construction flag come from
    // the record.
    EXPECT_EQ(c.mNotBought, 0);
    EXPECT_FLOAT_EQ(EntityBuilding::GroupTime(c.mConstruction), at);
    // It plays on and ends after the rest of its two seconds.
    again.Run(1.0f);
    // About 0.5 + 1.0 = 1.5 s of the two have passed; the next 0.6 s bring it to 2.1 and past the
    // end. A construction that began again would still be running then.
    EXPECT_EQ(c.mConstructing, 1);
    again.Run(0.6f);
    EXPECT_EQ(c.mConstructing, 0);
}

TEST_F(Building, DamagedRecordsFailTheReaderAndChangeNothing)
{
    EntityBuilding& b = w.Add(ENTITY_MILL + 1, 5, kUpper, 0, true);
    w.Start();
    SaveWriter good;
    b.Save(good);
    // The start of the building's own 47 bytes, behind the entity's part.
    const std::size_t own = good.Data().size() - (4u * 11 + 3);
    struct Damage {
        const char* what;
        std::size_t at;
        std::vector<std::uint8_t> bytes;
    };
    // A NaN makes ordinary range comparisons false, so a check written as "below or above" would
    // let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint8_t nanBytes[4];
    std::memcpy(nanBytes, &nan, 4);
    // The pending count lies 34 bytes in: eight 4-byte fields and two single bytes come before it.
    // It may be -1 to 2, so 3 and -2 are just outside; FE FF FF FF is -2 with the low byte first.
    const Damage damages[] = {
        { "pending 3", own + 34, { 3, 0, 0, 0 } },
        { "pending -2", own + 34, { 0xFE, 0xFF, 0xFF, 0xFF } },
        { "gate NaN", own, { nanBytes[0], nanBytes[1], nanBytes[2], nanBytes[3] } },
        { "truncated", good.Data().size() - 1, {} },
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> bytes = good.Data();
        // A damage without bytes cuts the record at its offset; the others overwrite the bytes
        // there.
        if (d.bytes.empty())
            bytes.resize(d.at);
        else
            std::copy(d.bytes.begin(), d.bytes.end(), bytes.begin() + std::ptrdiff_t(d.at));
        // A marker: had the load stored some fields before it met the bad one, the 7 could be
        // gone.
        b.mWorkLeft = 7;
        SaveReader reader(bytes);
        b.Load(reader);
        EXPECT_TRUE(reader.Failed()) << d.what;
        EXPECT_FLOAT_EQ(b.mWorkLeft, 7) << d.what;
    }
    // An upgrade level above 2 in the entity part.
    {
        EntityBuilding& top = w.Add(ENTITY_MILL + 2, 9, kUpper, 0, true);
        top.Load();
        top.Init();
        top.mCost.maxLevel = 5; // a record the price table would let through
        SaveWriter file;
        top.Save(file);
        std::vector<std::uint8_t> bytes = file.Data();
        bytes[7] = 3; // active, type, an empty queue (length, maximum), then the level
        SaveReader reader(bytes);
        top.Load(reader);
        // With the price table's limit raised to 5, it is the building's own limit of three stages
        // that must refuse level 3.
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(top.mUpgradeLevel, 2);
    }
}

} // namespace

namespace {

TEST_F(Production, AFullStorehouseKeepsTheProductInHandWithDream7)
{
    EntityBuilding& b = Begin(ENTITY_MILL + 2, { 88 });
    ASSERT_TRUE(b.AddTask(98));
    // The grain has to be out of the storehouse before it is filled up, or the order could not be
    // carried out at all.
    ASSERT_TRUE(w.RunUntil([&] { return b.mStartGateSpeed == 1; }, 30));
    // AddItem tells when there is no more room, and that ends the loop.
    while (w.store->mCells.AddItem(84)) {
    }
    ASSERT_TRUE(w.RunUntil([&] { return b.mWorker->GetFrameIndexDream() == 7; }, 40));
    // The product is not lost: he keeps it in his hands while dream 7 shows that the storehouse is
    // full.
    EXPECT_EQ(b.mWorker->mCarriedGoods, 98);
    // He waits at his door, complaining, and goes back at the end of an idle once there is room.
    ASSERT_TRUE(w.RunUntil([&] { return b.mWorker->mCurrentAnimated->GetAnimationName() == "idle_p2"; }, 20));
    // One item less is enough room for the one product he carries.
    w.store->mCells.RemoveItem(84);
    ASSERT_TRUE(w.RunUntil([&] { return w.store->mCells.HasItem(98); }, 30));
    EXPECT_EQ(b.mWorker->GetFrameIndexDream(), -1);
    EXPECT_EQ(b.mWorker->mCarriedGoods, 0);
}

TEST_F(Building, ABoyTakesHisBuildingsFiguresOnHisFirstArrival)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    Pers& boy = *b.mWorker;
    // He has two sets of figures, the boys' common one at index 0 and his building's at index 1.
    ASSERT_EQ(boy.mAnimatedList.size(), 2u);
    ASSERT_TRUE(boy.HasSet());
    EXPECT_EQ(boy.mCurrentAnimated->mSetId, PersRunBoy::kSet);
    ASSERT_TRUE(w.RunUntil([&] { return boy.mArrival == 0; }, 10));
    EXPECT_EQ(boy.mAnimatedIndex, 1);
    EXPECT_EQ(boy.mCurrentAnimated->mSetId, ENTITY_MILL);
    // He arrives with the "magic" animation and counts as busy until it is over; then he stands.
    EXPECT_EQ(boy.mCurrentAnimated->GetAnimationName(), "magic");
    ASSERT_TRUE(w.RunUntil([&] { return !boy.IsBusy(); }, 10));
    EXPECT_EQ(boy.mCurrentAnimated->GetAnimationName(), "stand");
    // Hired again, he starts over in the boys' figures.
    boy.SetActive(true);
    // The new hire begins with the walk to the building again, which uses the common figures.
    EXPECT_EQ(boy.mAnimatedIndex, 0);
}

TEST_F(Building, AWorkerWithoutARouteStaysWhereItIs)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    Pers& worker = *b.mWorker;
    const Ravelin::Vector2 before = worker.mPos;
    // Row 3 has no floor.
    EXPECT_FALSE(worker.GoTo(AccessPoint { 7, 3, nullptr }, 0));
    // A refused route must not leave him marked as busy, or he would take no further errand.
    EXPECT_FALSE(worker.IsBusy());
    // The people alone are updated, for a whole second: enough for a walk wrongly begun to move
    // him.
    w.people->Update(1);
    EXPECT_EQ(worker.mPos.x, before.x);
    EXPECT_EQ(worker.mPos.y, before.y);
    // Along the floor it walks a cell per cycle of its figure's run: 1.2 s played at 3 times.
    std::int32_t i = 0, j = 0;
    worker.GetIJ(i, j);
    // The time expected below is counted from 8 - i cells, so he has to start left of the target.
    ASSERT_LT(i, 8);
    ASSERT_TRUE(worker.GoTo(AccessPoint { 8, kUpper, nullptr }, 0));
    EXPECT_TRUE(worker.IsBusy());
    int steps = 0;
    while (worker.IsBusy() && steps < 600) {
        // The building is not updated, so it cannot send him elsewhere during the walk.
        w.people->Update(kStep);
        ++steps;
    }
    // A frame a cell at most for the cycle's time summed in floats.
    EXPECT_NEAR(steps * kStep, float(8 - i) * 1.2f / 3.0f, float(8 - i + 1) * kStep);
    worker.GetIJ(i, j);
    EXPECT_EQ(i, 8);
    EXPECT_EQ(j, kUpper);
    // He stops 35 into the cell: column 8 begins at 512, which gives 547.
    EXPECT_FLOAT_EQ(worker.mPos.x, 8 * 64 + 35);
}

} // namespace

namespace {

TEST_F(Building, TheTabStripSwitchesTheSelectedBuildingsTab)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    b.mTab = 0;
    b.ChangeGui();
    ASSERT_EQ(w.panel->mSelected, &b);
    struct Case {
        int x, y;
        bool heldBefore;
        std::uint16_t panel;
    };
    // The order matters, since each case starts from the panel the one before it left. The held
    // press must leave the worker's tab open, and the last two must leave the building's.
    const Case cases[] = {
        { 274, 655, false, PanelWorker },   // the worker's tab
        { 94, 655, true, PanelWorker },     // a held button is no press
        { 94, 655, false, PanelBuilding },  // the building's tab
        { 274, 630, false, PanelBuilding }, // above the strip
        { 400, 655, false, PanelBuilding }, // right of it
    };
    for (const Case& c : cases) {
        w.h.Mouse(c.x, c.y, true, c.heldBefore);
        w.panel->Update(kStep);
        EXPECT_EQ(w.panel->mCurrentPanel, c.panel) << c.x << "," << c.y;
    }
    // With a click lock the strip does nothing.
    SetInputLocks(1);
    // The same spot opened the worker's tab in the first case, so the lock alone can be what stops
    // it.
    w.h.Press(274, 655);
    w.panel->Update(kStep);
    EXPECT_EQ(w.panel->mCurrentPanel, PanelBuilding);
    SetInputLocks(0);
}

TEST_F(Building, AClickOnTheWorkerOpensTheWorkerTab)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, true);
    w.Start();
    Pers& worker = *b.mWorker;
    w.h.Press(int(worker.mPos.x) + 5, int(worker.mPos.y) - 5);
    // The hover comes first because OnClick takes no point of its own.
    ASSERT_TRUE(worker.OnHover(w.h.input->mMousePos));
    ASSERT_TRUE(worker.OnClick());
    // A click on the worker selects his building, not him: the tab, the panel and the selection
    // all belong to it.
    EXPECT_EQ(b.mTab, 1);
    EXPECT_EQ(w.panel->mCurrentPanel, PanelWorker);
    EXPECT_EQ(b.mPressed, 1);
    EXPECT_EQ(w.h.level->GetSelected(), &b);
    // A click on the building itself goes back to its own tab.
    b.ResetHover();
    ASSERT_TRUE(b.OnHover(Ravelin::Vector2(300, 300)));
    ASSERT_TRUE(b.OnClick());
    EXPECT_EQ(b.mTab, 0);
    EXPECT_EQ(w.panel->mCurrentPanel, PanelBuilding);
    // Worker and building are marked as pressed together, whichever of them was clicked.
    EXPECT_EQ(worker.mPressed, 1);
}

TEST_F(Building, TheHintArrowPointsAtTheTabOfABuildingWithoutItsWorker)
{
    EntityBuilding& b = w.Add(ENTITY_MILL, 5, kUpper, 0, false);
    w.Start();
    auto arrowAt = [&] {
        w.h.Begin();
        b.DrawOverlay();
        w.h.End();
        const auto quads = entitytest::DrawnQuads(w.h.device);
        // -1 stands for nothing drawn, which works because the arrow's real places are all
        // positive.
        return quads.empty() ? Ravelin::Vector2(-1, -1) : Ravelin::Vector2(quads[0].x, quads[0].y);
    };
    EXPECT_EQ(arrowAt().x, -1); // not pressed
    b.mPressed = 1;
    b.mTab = 0;
    EXPECT_EQ(arrowAt().x, 239 - 118); // the fixture's arrow mesh stands at its origin
    EXPECT_EQ(arrowAt().y, 624 - 177);
    b.mTab = 1;
    // The arrow stands at 121 for the building's tab and at 462 for the worker's.
    EXPECT_EQ(arrowAt().x, 580 - 118);
    b.mWorker->SetActive(true);
    EXPECT_EQ(arrowAt().x, -1); // hired
}

} // namespace

namespace {

TEST_F(Production, AWorkerSoldOnItsWayIsHiredAgainAtRest)
{
    EntityBuilding& b = Begin(ENTITY_MILL, { 88 });
    ASSERT_TRUE(b.AddTask(98));
    // Busy with empty hands is the way out to the storehouse; on the way back he would carry the
    // grain.
    ASSERT_TRUE(w.RunUntil([&] { return b.mWorker->IsBusy() && b.mWorker->mCarriedGoods == 0; }, 2));
    w.Run(0.5f); // on its way to the storehouse
    // So close to 1 that the next step ends the sale, while he is still walking.
    b.mSaleCountdown = 0.999f;
    w.Step();
    ASSERT_FALSE(b.IsHired());
    EXPECT_EQ(b.mWorkerInside, 0);
    b.mTab = 1;
    b.ChangeGui();
    w.Click(b, PanelWorker, "CHAR_BUY");
    ASSERT_TRUE(b.IsHired());
    // Taken after the hire, which puts him at his new start; an old path that was kept would move
    // him from here in the next update.
    const Ravelin::Vector2 at = b.mWorker->mPos;
    EXPECT_FALSE(b.mWorker->IsBusy());
    w.people->Update(0.2f);
    EXPECT_EQ(b.mWorker->mPos.x, at.x); // no old walk resumed
}

} // namespace

namespace {

// ---------------------------------------------------------------- the worker's record

// A storehouse with a grain, a mill at level 0 and its worker not yet hired, as the level builds
// them, and a juicer whose worker is never hired (it has stood on no cell).
EntityBuilding& BuildSaveLevel(World& world)
{
    // The saving world and the loading world are both built here, so their objects come in the
    // same order, as the records are read back one after another.
    EntityStorehouse& store = world.Store(4, kLower);
    EntityBuilding& b = world.Add(ENTITY_MILL, 5, kUpper, 0, false);
    world.Add(ENTITY_JUICER, 14, kUpper, 0, false);
    world.Start();
    store.mCells.AddItem(88);
    return b;
}

TEST(WorkerRecord, AHiredBoyComesBackWhereHeWasAndFinishesHisErrand)
{
    // Saved on his way back with the grain, inside at work (hands empty), and on his way to the
    // storehouse with the flour.
    for (GoodsType carried : { GoodsType(88), GoodsType(0), GoodsType(98) }) {
        SCOPED_TRACE(int(carried));
        // Kept outside the inner block, so the bytes outlive the world that wrote them, which is
        // gone before the second one is built.
        std::vector<std::uint8_t> kept;
        std::int32_t i = 0, j = 0;
        std::uint16_t level = 0;
        {
            World w;
            EntityBuilding& b = BuildSaveLevel(w);
            b.mTab = 1;
            b.ChangeGui();
            w.Click(b, PanelWorker, "CHAR_BUY");
            ASSERT_TRUE(b.IsHired());
            // Raises him above the level of a new worker, so the check after the load cannot pass
            // by chance.
            w.Click(b, PanelWorker, "CHAR_UPGRADE");
            level = b.mWorker->mUpgradeLevel;
            ASSERT_TRUE(b.AddTask(98));
            auto* boy = dynamic_cast<PersRunBoy*>(b.mWorker);
            ASSERT_NE(boy, nullptr);
            // All three cases go through this point; the other two then run on to a later part of
            // the errand.
            ASSERT_TRUE(w.RunUntil([&] { return boy->mCarriedGoods == 88 && boy->IsBusy(); }, 60));
            // Empty hands are not enough, as he also has them before he fetches the grain; work
            // below 90 shows that he is inside.
            if (carried == 0) {
                ASSERT_TRUE(w.RunUntil([&] { return boy->mCarriedGoods == 0 && b.mWorkLeft < 90; }, 60));
            } else if (carried == 98) {
                ASSERT_TRUE(w.RunUntil([&] { return boy->mCarriedGoods == 98 && !boy->mPath.empty(); }, 60));
            }
            // A little further on, so that the save falls in the middle of a walk or of the work
            // and not at its first step.
            w.Run(0.2f);
            ASSERT_EQ(b.mWorker->mCarriedGoods, carried);
            b.mWorker->GetIJ(i, j);
            SaveWriter file;
            w.h.saves->SaveAll(file);
            kept = file.Data();
        }
        World w;
        EntityBuilding& b = BuildSaveLevel(w);
        // He is not hired in the new world, so everything checked below comes from the record.
        ASSERT_FALSE(b.IsHired());
        SaveReader reader(kept);
        ASSERT_TRUE(w.h.saves->LoadAll(reader));
        ASSERT_TRUE(b.IsHired());
        Pers& worker = *b.mWorker;
        std::int32_t ri = -1, rj = -1;
        worker.GetIJ(ri, rj);
        EXPECT_EQ(ri, i);
        EXPECT_EQ(rj, j);
        EXPECT_EQ(worker.mCarriedGoods, carried);
        EXPECT_EQ(worker.mUpgradeLevel, level);
        // The first walk is not made again: he goes on from the cell where he was saved.
        EXPECT_EQ(worker.mArrival, 0);
        EXPECT_EQ(worker.mAnimatedIndex, 1) << "his building's figures";
        // The errand goes on: the flour reaches the storehouse.
        EXPECT_TRUE(w.RunUntil([&] { return w.store->mCells.HasItem(98); }, 60));
        EXPECT_EQ(worker.mCarriedGoods, 0);
    }
}

TEST_F(Building, TheBoysRecordFollowsItsBuildingsAndABadTimerFailsIt)
{
    EntityBuilding& b = BuildSaveLevel(w);
    auto& boy = dynamic_cast<PersRunBoy&>(*b.mWorker);
    // Hires him directly, without the panel or the payment.
    boy.SetActive(true);
    boy.SetIJ(7, kUpper);
    boy.mCarriedGoods = 88;
    boy.mComplainTimer = 2.5f;
    SaveWriter file;
    boy.Save(file);
    // The walker's record and the complaint timer: no path, so no cells.
    ASSERT_EQ(file.Data().size(), Pers::kRecordSize + PersRun::kRecordSize + PersRunBoy::kRecordSize);

    // The building's record comes first: the worker is made after it.
    SaveWriter all;
    w.h.saves->SaveAll(all);
    SaveWriter home;
    b.Save(home);
    const std::vector<std::uint8_t>& bytes = all.Data();
    // The building's bytes are looked up in the whole save, and the worker's are then expected a
    // fixed distance behind them.
    const auto at = std::search(bytes.begin(), bytes.end(), home.Data().begin(), home.Data().end());
    ASSERT_NE(at, bytes.end());
    // Four bytes stand between the end of the building's record and the start of the worker's.
    const auto own = at + std::ptrdiff_t(home.Data().size() + 4);
    ASSERT_LE(own + std::ptrdiff_t(file.Data().size()), bytes.end());
    EXPECT_TRUE(std::equal(file.Data().begin(), file.Data().end(), own));

    auto f32 = [](float v) {
        SaveWriter bytes;
        bytes.WriteF32(v);
        return bytes.Data();
    };
    // The timer is the last field, so it takes up the final 4 bytes.
    const std::size_t timer = file.Data().size() - 4;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes; // at the timer; empty: cut there
        bool loads;
    };
    // The timer must be finite and not below 0. The sound record is here too, so that a reader
    // failing on everything would be noticed.
    const Case cases[] = {
        { "sound", f32(2.5f), true },
        { "timer -1", f32(-1), false },
        { "timer NaN", f32(std::numeric_limits<float>::quiet_NaN()), false },
        { "timer infinite", f32(std::numeric_limits<float>::infinity()), false },
        { "truncated", {}, false },
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> record = file.Data();
        // The cut falls in the middle of the timer, leaving 2 of its 4 bytes.
        if (c.bytes.empty())
            record.resize(timer + 2);
        else
            std::copy(c.bytes.begin(), c.bytes.end(), record.begin() + std::ptrdiff_t(timer));
        boy.mComplainTimer = 9;
        SaveReader reader(record);
        boy.Load(reader);
        EXPECT_EQ(reader.Failed(), !c.loads) << c.what;
        // A good record brings back 2.5; a bad one leaves the 9 set just before.
        EXPECT_FLOAT_EQ(boy.mComplainTimer, c.loads ? 2.5f : 9.0f) << c.what;
    }
}

} // namespace

namespace {

// ---------------------------------------------------------------- sounds

struct BuildingSounds : Building {
    BuildingSounds()
    {
        // The device is made first and declared first, because the sound manager works through its
        // pointer and has to go before it.
        audio = platform::NullAudioDevice::Create();
        sounds = std::make_unique<Ravelin::SoundManager>(audio.get(), false);
        sounds->LoadScript("audiolist1", "audiolist1.audio");
    }
    ~BuildingSounds() override
    {
        // The level first: its objects still reach the sounds.
        w.h.level.reset();
        sounds.reset();
    }
    static constexpr const char* kNames[] = { "click_button", "boy_ok", "fairy_ok", "ConstructionOf", "buy_character",
        "building_finish_work" };
    // Silences the sounds the tests ask about, so whatever plays afterwards was started by the
    // next click.
    void Hush()
    {
        for (const char* name : kNames)
            if (Ravelin::Sound* s = sounds->Get(name))
                s->Stop();
    }
    // A name that was not loaded counts as silent, which is why the test first checks that all of
    // them exist.
    bool Playing(const char* name)
    {
        Ravelin::Sound* s = sounds->Get(name);
        return s != nullptr && s->IsPlaying();
    }
    std::unique_ptr<platform::NullAudioDevice> audio;
    std::unique_ptr<Ravelin::SoundManager> sounds;
};

TEST_F(BuildingSounds, TheWorkersAnswerOnlyTheOrderThatMakesTheQueueOneLong)
{
    w.Store(4, kLower);
    EntityBuilding& site = w.Add(ENTITY_MILL - 1, 5, kUpper, 0, false);
    // Level 1 gives her a queue of three and opens the second order, so two can be placed one
    // after the other.
    EntityBuilding& fairy = w.Add(ENTITY_ROASTER + 1, 12, kUpper, 0, true);
    w.Start();
    for (const char* name : kNames)
        ASSERT_NE(sounds->Get(name), nullptr) << name;

    site.mTab = 0;
    site.ChangeGui();
    Hush();
    w.Click(site, PanelBuilding, "TABBUILDING_BUY");
    EXPECT_TRUE(Playing("ConstructionOf"));
    site.mTab = 1;
    site.ChangeGui();
    Hush();
    w.Click(site, PanelWorker, "CHAR_BUY");
    EXPECT_TRUE(Playing("buy_character"));

    // A boy's first order: the click and his answer; a refused one (the queue is full): silence.
    site.mTab = 0;
    site.ChangeGui();
    Hush();
    w.Click(site, PanelBuilding, "BUILDING_TASK1");
    EXPECT_TRUE(Playing("click_button"));
    EXPECT_TRUE(Playing("boy_ok"));
    Hush();
    // At level 0 the queue holds one order, so this one is refused before any sound starts.
    w.Click(site, PanelBuilding, "BUILDING_TASK1");
    EXPECT_FALSE(Playing("click_button"));
    EXPECT_FALSE(Playing("boy_ok"));

    // A fairy answers for herself, and only to the first order in her queue.
    fairy.mTab = 0;
    fairy.ChangeGui();
    Hush();
    w.Click(fairy, PanelBuilding, "BUILDING_TASK1");
    EXPECT_TRUE(Playing("fairy_ok"));
    EXPECT_FALSE(Playing("boy_ok"));
    Hush();
    // The order is accepted, so the click is heard, but the queue is now two long and she does not
    // answer again.
    w.Click(fairy, PanelBuilding, "BUILDING_TASK2");
    EXPECT_EQ(fairy.GetTaskCount(), 2u);
    EXPECT_TRUE(Playing("click_button"));
    EXPECT_FALSE(Playing("fairy_ok"));
}

} // namespace
