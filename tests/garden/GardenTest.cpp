// The garden bed in a small level: its panel tabs and what they buy, the gardener's decisions
// and errands, the wells it chooses, the dismissal, hover and click, and its record.
#include "garden/GardenWorld.h"

#include "Gui/GuiImage.h"
#include "Util/HintManager.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace gardentest;

namespace {

// Plays the garden bed in a small level built by the fixture and checks the state it leaves
// behind. A test places beds, wells and a storehouse, calls Start, then drives them by panel
// clicks, by setting fields directly or by running time in small steps. Results are read from the
// money, the panel's elements, the played sounds, the log and the entities' own fields. ChangeGui
// brings a bed's state onto the shared panel, so it comes before panel checks, and Hush comes
// before a check that a sound was played by the last action. The later tests save and damage the
// bed's record and inspect the drawn quads.
TEST_F(GardenWorld, TheBedTabShowsForSaleStagesAndCropButtonsByLevel)
{
    EntityGarden* bed = Bed(5, true, 0, true);
    Start();
    EXPECT_EQ(bed->mMaxTasks, 1);
    // Column 5 puts the bed at x = 5 * 64 = 320 and row 12 at y = 12 * 24 + 40 = 328, so the hit
    // rectangle starts at 246 and ends at 373; the hover test probes the same two edges.
    EXPECT_EQ(bed->mRect.left, 320 - 74);
    EXPECT_EQ(bed->mRect.bottom, 328 + 45);
    EXPECT_EQ(bed->mTaskX, 320 - 56);
    // A bed covers two cells, its own column and the one to the left, with a plant on each.
    EXPECT_EQ(bed->mPlants[0]->mCellI, 4);
    EXPECT_EQ(bed->mPlants[1]->mCellI, 5);

    // For sale: only the buy button, with the price, disabled above the money.
    bed->ChangeGui();
    EXPECT_EQ(panel.mCurrentPanel, PanelGarden);
    EXPECT_EQ(panel.mIconIndex, 49);
    EXPECT_EQ(panel.mUpgradeCount, 5);
    EXPECT_EQ(panel.mSelected, bed);
    EXPECT_TRUE(Element(PanelGarden, "TABGARDEN_BUY")->mVisible);
    EXPECT_FALSE(Element(PanelGarden, "GARDEN_UPGRADE")->mVisible);
    EXPECT_FALSE(Element(PanelGarden, "GARDEN_TASK1")->mVisible);
    EXPECT_EQ(Text(PanelGarden, "TABGARDEN_BUY"), u"120");
    EXPECT_FALSE(Button(PanelGarden, "TABGARDEN_BUY")->mDisabled);
    // One coin short of the 120 asked; the refresh that follows lets the button see the new sum.
    h.info->mMoney = 119;
    bed->ChangeGui();
    EXPECT_TRUE(Button(PanelGarden, "TABGARDEN_BUY")->mDisabled);

    bed->mForSale = 0;
    // Enough for the crops at 5, 10 and 20 but not for those at 40 and 80, so both outcomes show
    // in one pass over the levels.
    h.info->mMoney = 30;
    const char* const names[5] = { "GARDEN_TASK1", "GARDEN_TASK2", "GARDEN_TASK3", "GARDEN_TASK4", "GARDEN_TASK5" };
    const char16_t* const costs[5] = { u"5", u"10", u"20", u"40", u"80" };
    for (bool working : { true, false }) {
        bed->mWorker->SetActive(working);
        for (std::uint16_t level = 0; level <= 4; ++level) {
            bed->mUpgradeLevel = level;
            bed->ChangeGui();
            EXPECT_FALSE(Element(PanelGarden, "TABGARDEN_BUY")->mVisible);
            EXPECT_TRUE(Element(PanelGarden, "GARDEN_UPGRADE")->mVisible);
            EXPECT_EQ(panel.mUpgradeLevel, level);
            // At level 4, the last stage, the smiling face stands where the price of the next
            // level would be.
            const std::u16string upgrade[5] = { u"230", u"300", u"500", u"850", u"\u263A" };
            EXPECT_EQ(Button(PanelGarden, "GARDEN_UPGRADE")->mTexts[0].text.mText, upgrade[level]) << level;
            for (int k = 0; k < 5; ++k) {
                Ravelin::GuiButton* b = Button(PanelGarden, names[k]);
                const std::string what = std::to_string(level) + " " + names[k] + (working ? " working" : " idle");
                EXPECT_TRUE(b->mVisible) << what;
                const float dx = b->mAnimated[Ravelin::GuiButton::LOOK_DISABLED].offset.x;
                // Level n opens buttons 0 to n: at level 2 the first three carry a cost, the other
                // two are locked, without text and with the icon at offset 1 instead of 15.
                if (k > level) {
                    EXPECT_TRUE(b->mDisabled) << what;
                    EXPECT_EQ(dx, 1) << what;
                    EXPECT_EQ(Text(PanelGarden, names[k]), u"") << what;
                } else {
                    EXPECT_EQ(dx, 15) << what;
                    EXPECT_EQ(Text(PanelGarden, names[k]), costs[k]) << what;
                    // 40 and 80 are above the money; an idle bed takes no orders at all.
                    EXPECT_EQ(b->mDisabled, !working || k >= 3) << what;
                }
            }
        }
    }
}

TEST_F(GardenWorld, TheGardenerTabHiresUpgradesAndDismisses)
{
    EntityGarden* bed = Bed(5, false);
    // Hiring needs a storehouse in the level, and the new gardener appears at it.
    Store();
    Start();
    bed->mTab = 1;
    bed->ChangeGui();
    EXPECT_EQ(panel.mCurrentPanel, PanelGardener);
    EXPECT_EQ(panel.mUpgradeCount, 3);
    EXPECT_TRUE(Element(PanelGardener, "CHAR_BUY")->mVisible);
    EXPECT_EQ(Text(PanelGardener, "CHAR_BUY"), u"70");
    for (const char* hidden : { "CHAR_UPGRADE", "CHAR_SALE", "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS" })
        EXPECT_FALSE(Element(PanelGardener, hidden)->mVisible) << hidden;

    // Refused payments change nothing.
    h.info->mMoney = 69;
    Click(bed, PanelGardener, "CHAR_BUY");
    EXPECT_FALSE(bed->mWorker->mInPlay);
    EXPECT_EQ(h.info->GetMoney(), 69);

    h.info->mMoney = 1000;
    Hush();
    Click(bed, PanelGardener, "CHAR_BUY");
    EXPECT_TRUE(bed->mWorker->mInPlay);
    EXPECT_TRUE(Playing("buy_character"));
    EXPECT_EQ(h.info->GetMoney(), 930);
    EXPECT_EQ(bed->mLocked, 0);
    std::int32_t i = 0, j = 0;
    // He starts at column 6 of the lower floor, not at the bed, and has to walk up for his first
    // errand.
    bed->mWorker->GetIJ(i, j);
    EXPECT_EQ(i, 6);
    EXPECT_EQ(j, kLower); // hired at the storehouse
    EXPECT_FALSE(Element(PanelGardener, "CHAR_BUY")->mVisible);

    // What the tab shows for a gardener's upgrade level and the number of the game level. The last
    // case repeats the first with game level 2 instead of 3, which disables the dismissal and
    // leaves the upgrade as it was.
    struct Case {
        std::uint16_t level;
        std::uint16_t levelNumber;
        std::u16string upgrade;
        bool upgradeDisabled;
        bool saleDisabled;
    };
    const Case cases[] = {
        { 0, 3, u"120", false, false },
        { 1, 3, u"250", false, false },
        { 2, 3, u"\u263A", true, false },
        { 0, 2, u"120", false, true },
    };
    for (const Case& c : cases) {
        bed->mWorker->mUpgradeLevel = c.level;
        h.info->mLevelNumber = c.levelNumber;
        bed->ChangeGui();
        EXPECT_EQ(panel.mIconIndex, c.level);
        EXPECT_EQ(Button(PanelGardener, "CHAR_UPGRADE")->mTexts[0].text.mText, c.upgrade) << c.level;
        EXPECT_EQ(Button(PanelGardener, "CHAR_UPGRADE")->mDisabled, c.upgradeDisabled) << c.level;
        EXPECT_EQ(Text(PanelGardener, "CHAR_SALE"), u"35");
        EXPECT_EQ(Button(PanelGardener, "CHAR_SALE")->mDisabled, c.saleDisabled) << c.levelNumber;
    }
    // At the map shop's level: locked, no price.
    bed->mWorker->mUpgradeLevel = 1;
    // mCost.level is the highest upgrade level open so far; a gardener already at it gets neither
    // price nor upgrade, though 930 coins would cover the 250.
    bed->mWorker->mCost.level = 1;
    bed->ChangeGui();
    EXPECT_TRUE(Button(PanelGardener, "CHAR_UPGRADE")->mDisabled);
    EXPECT_EQ(Button(PanelGardener, "CHAR_UPGRADE")->mTexts[0].text.mText, u"");
    Click(bed, PanelGardener, "CHAR_UPGRADE");
    EXPECT_EQ(bed->mWorker->mUpgradeLevel, 1);
    EXPECT_EQ(h.info->GetMoney(), 930) << "a locked level is not paid for";

    // With the limit raised to 2 and the gardener back at level 0 the same click goes through: 930
    // - 120 = 810, and his speed rises from 2.4 to 3.5.
    bed->mWorker->mCost.level = 2;
    bed->mWorker->mUpgradeLevel = 0;
    Click(bed, PanelGardener, "CHAR_UPGRADE");
    EXPECT_EQ(bed->mWorker->mUpgradeLevel, 1);
    EXPECT_EQ(h.info->GetMoney(), 810);
    EXPECT_FLOAT_EQ(bed->mWorker->mWalkSpeed, 3.5f);

    // The dismissal: the strip grows from 0.13, cancelling resets it, the end refunds 35.
    Click(bed, PanelGardener, "CHAR_SALE");
    // 0 means a dismissal has begun and -1 that none is running; the sale button gives way to the
    // cancel button and its progress strip.
    EXPECT_EQ(bed->mDismissTime, 0);
    for (const char* shown : { "CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL" })
        EXPECT_TRUE(Element(PanelGardener, shown)->mVisible) << shown;
    EXPECT_FALSE(Element(PanelGardener, "CHAR_SALE")->mVisible);
    Run(kStep);
    // The first step with the strip on the panel lifts the time to 0.13 at once, instead of the
    // small amount one step would add.
    EXPECT_FLOAT_EQ(bed->mDismissTime, 0.13f);
    auto* strip = dynamic_cast<Ravelin::GuiImage*>(Element(PanelGardener, "CHAR_CANCEL_PROGRESS"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->mLocalPos.x, 470);
    EXPECT_EQ(strip->mLocalPos.y, 53);
    Click(bed, PanelGardener, "CHAR_CANCEL_CHARACTER");
    EXPECT_EQ(bed->mDismissTime, -1);
    EXPECT_FALSE(Element(PanelGardener, "CHAR_CANCEL_PROGRESS")->mVisible);

    // Started afresh after the cancelling, so the measured time holds nothing of the first
    // attempt.
    Click(bed, PanelGardener, "CHAR_SALE");
    Hush();
    int steps = 0;
    // The step cap ends the loop when the dismissal never completes; the time check after it then
    // fails.
    while (bed->mWorker->mInPlay && steps < 600) {
        Run(kStep);
        ++steps;
    }
    // 0.33 a second from 0 (raised to 0.13 at the first step) passes 1 after 2.64 s.
    EXPECT_NEAR(steps * kStep, 0.87f / 0.33f, 2 * kStep);
    // The refund is half of the hiring price of 70; what was paid for the upgrade does not come
    // back.
    EXPECT_EQ(h.info->GetMoney(), 810 + 35);
    EXPECT_EQ(bed->mDismissTime, -1);
    EXPECT_EQ(bed->mLocked, 1);
    EXPECT_TRUE(Playing("sale_character"));
    EXPECT_TRUE(Element(PanelGardener, "CHAR_BUY")->mVisible) << "the panel went back to the hire button";
}

TEST_F(GardenWorld, TheFullDismissalTakesAboutThreeSecondsWithoutThePanel)
{
    EntityGarden* bed = Bed(5);
    Start();
    // Begins the dismissal by the field and never opens the gardener's tab, so the time is not
    // lifted to 0.13 and runs the whole way from 0 to 1: 1 / 0.33 = 3.03 s.
    bed->mDismissTime = 0;
    int steps = 0;
    while (bed->mWorker->mInPlay && steps < 600) {
        Run(kStep);
        ++steps;
    }
    EXPECT_NEAR(steps * kStep, 3.03f, 2 * kStep);
    // The refund is paid without the panel as well: 1000 + 35.
    EXPECT_EQ(h.info->GetMoney(), 1035);
}

TEST_F(GardenWorld, OrdersUpgradesAndThePurchaseAreRefusedWhenTheyCannotBePaid)
{
    EntityGarden* bed = Bed(5);
    Start();
    bed->ChangeGui();
    Hush();
    Click(bed, PanelGarden, "GARDEN_TASK1");
    EXPECT_EQ(bed->GetTaskCount(), 1u);
    EXPECT_TRUE(Playing("click_button"));
    EXPECT_TRUE(Playing("gardener_ok"));
    // The order costs 5 when it is placed, not when it is sown.
    EXPECT_EQ(h.info->GetMoney(), 995);
    // A level-0 bed takes one order at a time: the second is refused and silent.
    Hush();
    Click(bed, PanelGarden, "GARDEN_TASK1");
    EXPECT_EQ(bed->GetTaskCount(), 1u);
    EXPECT_FALSE(Playing("click_button"));
    EXPECT_EQ(h.info->GetMoney(), 995);

    Click(bed, PanelGarden, "GARDEN_UPGRADE");
    EXPECT_EQ(bed->mUpgradeLevel, 1);
    // The first upgrade raises the queue from one order to two, which is why the next order is
    // accepted while the first still waits.
    EXPECT_EQ(bed->mMaxTasks, 2);
    EXPECT_EQ(h.info->GetMoney(), 995 - 230);
    Hush();
    Click(bed, PanelGarden, "GARDEN_TASK2");
    EXPECT_EQ(bed->GetTaskCount(), 2u);
    EXPECT_TRUE(Playing("click_button"));
    EXPECT_FALSE(Playing("gardener_ok")) << "only the order that makes the queue one long";

    // One coin below the 300 that the second upgrade costs.
    h.info->mMoney = 299;
    Click(bed, PanelGarden, "GARDEN_UPGRADE");
    EXPECT_EQ(bed->mUpgradeLevel, 1);
    EXPECT_EQ(h.info->GetMoney(), 299);
    // A level the map shop has not opened is not paid for.
    h.info->mMoney = 1000;
    // The money would now suffice, so the refusal can come just from the limit being equal to the
    // bed's level.
    bed->mCost.level = 1;
    Click(bed, PanelGarden, "GARDEN_UPGRADE");
    EXPECT_EQ(bed->mUpgradeLevel, 1);
    EXPECT_EQ(h.info->GetMoney(), 1000);

    // The second bed for sale: refused, then bought with its building animation.
    EntityGarden* forSale = new EntityGarden();
    forSale->mForSale = 1;
    Place(*forSale, 12, kUpper);
    forSale->Load();
    forSale->Init();
    // Below the price of 120: the bed stays for sale and the money is untouched.
    h.info->mMoney = 100;
    Click(forSale, PanelGarden, "TABGARDEN_BUY");
    EXPECT_EQ(forSale->mForSale, 1);
    EXPECT_EQ(h.info->GetMoney(), 100);
    h.info->mMoney = 1000;
    Hush();
    Click(forSale, PanelGarden, "TABGARDEN_BUY");
    // Ownership changes with the click, while mBuilding stays 1 until the animation has played
    // out.
    EXPECT_EQ(forSale->mForSale, 0);
    EXPECT_EQ(forSale->mBuilding, 1);
    EXPECT_EQ(h.info->GetMoney(), 880);
    EXPECT_TRUE(Playing("ConstructionOf"));
    Run(0.6f);
    EXPECT_EQ(forSale->mBuilding, 0) << "the building animation ran out";
}

TEST_F(GardenWorld, HiringNeedsAStorehouse)
{
    EntityGarden* bed = Bed(5, false);
    Start();
    bed->mTab = 1;
    bed->ChangeGui();
    // The money of 1000 would cover the 70, so the missing storehouse is what prevents the hiring.
    Click(bed, PanelGardener, "CHAR_BUY");
    EXPECT_FALSE(bed->mWorker->mInPlay);
    EXPECT_EQ(h.info->GetMoney(), 1000);
    // Nor is a crop delivered anywhere: kind 4 with no storehouse is a full one.
    bed->mWorker->SetActive(true);
    bed->mWorker->mCarriedGoods = 84;
    AccessPoint pt;
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 4));
    // The failed request itself left dream 7 on the gardener, the same one a storehouse without a
    // free cell gives him.
    EXPECT_EQ(bed->mWorker->GetFrameIndexDream(), 7);
}

TEST_F(GardenWorld, TwoBedsOneDismissingTheHudKeepsItsOwner)
{
    EntityGarden* first = Bed(5);
    EntityGarden* second = Bed(12);
    Start();
    first->mTab = 1;
    first->ChangeGui();
    Click(first, PanelGardener, "CHAR_SALE");
    second->mTab = 1;
    second->ChangeGui();
    // Precondition of the test: both beds work with one shared panel, and the second now owns it
    // while the first counts down.
    ASSERT_EQ(panel.mSelected, second);
    // The second bed's panel hides the strip; show it as if the first bed's refresh had.
    first->mDismissTime = 0.5f;
    Element(PanelGardener, "CHAR_CANCEL_PROGRESS")->mVisible = true;
    // At 0.33 a second these 0.2 s add about 0.07 to the first bed's 0.5, far from the end at 1,
    // so nobody is dismissed during the check.
    Run(0.2f);
    EXPECT_EQ(panel.mSelected, second) << "the dismissing bed did not take the HUD";
    EXPECT_FALSE(Element(PanelGardener, "CHAR_CANCEL_PROGRESS")->mVisible) << "the owner refreshed its own panel";
    // The countdown goes on although another bed is selected.
    EXPECT_GT(first->mDismissTime, 0.5f);
}

TEST_F(GardenWorld, AccessPointsByKind)
{
    // The rest cell by column and side. Side 0 rests right of the bed (8 + 1 = 9) and side 1 left
    // of it (7 - 2 = 5). With 255 the column decides: 7 rests on the right at 8, and 8 on the left
    // at 6.
    struct Rest {
        int column;
        std::uint8_t side;
        int rest;
    };
    for (const Rest& r : { Rest { 7, 255, 8 }, Rest { 8, 255, 6 }, Rest { 8, 0, 9 }, Rest { 7, 1, 5 } }) {
        // A bare bed, neither loaded nor started: kind 0 needs no more than its cell and side.
        EntityGarden bed;
        bed.mCellI = r.column;
        bed.mCellJ = kUpper;
        bed.mSide = r.side;
        AccessPoint pt;
        EXPECT_TRUE(bed.GetAccessPoint(&pt, 0));
        EXPECT_EQ(pt.i, r.rest) << r.column << " side " << int(r.side);
        EXPECT_EQ(pt.entity, &bed);
    }

    EntityGarden* bed = Bed(5);
    Start();
    Pers* gardener = bed->mWorker;
    AccessPoint pt;
    // Nothing planted: no spot waits for water, so the water carried is dropped.
    gardener->mCarriedGoods = 127;
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 2));
    EXPECT_EQ(gardener->mCarriedGoods, 0);
    // The point is filled with the rest cell even though the call returned false, so the return
    // value must be read before the cell is used as a target.
    EXPECT_EQ(pt.i, 6);
    // Kind 1 looks for an empty spot and finds the first plant's cell, one left of the bed's own
    // column.
    EXPECT_TRUE(bed->GetAccessPoint(&pt, 1));
    EXPECT_EQ(pt.i, 4);
    EXPECT_TRUE(bed->GetAccessPoint(&pt, 50));
    EXPECT_EQ(pt.i, 6) << "no crop: the rest cell";

    // Now both spots are taken, the first still dry and the second already with a unit. So kind 1
    // finds no empty spot, kind 2 finds the dry one at column 4, and kind 3 finds nothing ripe.
    bed->mPlants[0]->SetType(84);
    bed->mPlants[1]->SetType(85);
    bed->mPlants[1]->mUnits = 1;
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 1));
    EXPECT_TRUE(bed->GetAccessPoint(&pt, 2));
    EXPECT_EQ(pt.i, 4);
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 3));
    // 2 is one past the two plants' indices and means that no spot was chosen for harvest.
    EXPECT_EQ(bed->mHarvestIndex, 2);
    // Kinds 1 to 3 need a free mind: dream -1 or 8.
    gardener->SetFrameIndexDream(33);
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 2));
    gardener->SetFrameIndexDream(8);
    EXPECT_TRUE(bed->GetAccessPoint(&pt, 2));
    // A kind the bed does not know is refused even with a free mind.
    EXPECT_FALSE(bed->GetAccessPoint(&pt, 7));
}

TEST_F(GardenWorld, TheNearestOrderedWellByPathLength)
{
    // Two wells on the lower floor a column either side of the ladder (column 2): equally far
    // from (4, 12), so the one listed first stays.
    EntityWaterwell* a = Well(3, kLower);
    EntityWaterwell* b = Well(1, kLower);
    EntityWaterwell* far = Well(12, kUpper);
    Start();
    AccessPoint pt;
    std::vector<IJ> pa, pb;
    field->FindLadderPath(pa, IJ(4, kUpper), IJ(3, kLower));
    field->FindLadderPath(pb, IJ(4, kUpper), IJ(1, kLower));
    // Guards the tie the test relies on: if the floors or the ladder were moved and one path
    // became shorter, the next checks would prove nothing about the listing order.
    ASSERT_EQ(pa.size(), pb.size());
    // A well without orders is passed over, which leaves the two equally distant ones.
    far->mTasks.clear();
    EXPECT_TRUE(EntityGarden::FindNearestWaterwell(4, kUpper, pt));
    EXPECT_EQ(pt.entity, a);
    EXPECT_EQ(pt.i, 3);
    // Taking the orders from the first well lets the second win the same search.
    a->mTasks.clear();
    EXPECT_TRUE(EntityGarden::FindNearestWaterwell(4, kUpper, pt));
    EXPECT_EQ(pt.entity, b);
    // Nearer wins over earlier.
    far->mTasks.assign({ 126 });
    EXPECT_TRUE(EntityGarden::FindNearestWaterwell(10, kUpper, pt));
    EXPECT_EQ(pt.entity, far);
    // No order anywhere.
    b->mTasks.clear();
    far->mTasks.clear();
    EXPECT_FALSE(EntityGarden::FindNearestWaterwell(4, kUpper, pt));
    // Ordered but out of reach: its cell, no entity.
    for (int r = kUpper + 1; r < kLower; ++r)
        field->SetGroundCode(2, r, 0);
    // Changing ground codes does not rebuild the ladder map; without this call the search could
    // still use the removed ladder.
    field->SetLadderMapDirty();
    b->mTasks.assign({ 126 });
    EXPECT_TRUE(EntityGarden::FindNearestWaterwell(4, kUpper, pt));
    // True with a null entity means ordered but unreachable: a caller has to test the entity
    // before walking there, and may use the cell to tell where the well is.
    EXPECT_EQ(pt.entity, nullptr);
    EXPECT_EQ(pt.i, 1);
    EXPECT_EQ(pt.j, kLower);
}

// What the bed decides when its gardener is free, by situation.
TEST_F(GardenWorld, UpdateTaskPicksTheFirstErrandThatApplies)
{
    // One situation and the decision it should lead to. set is a plain function pointer, so the
    // lambdas capture nothing and get the world and the bed as arguments. The decision is
    // recognised by its log text, which must match the bed's wording letter for letter. The first
    // case with a full storehouse and the last with nothing to do log the same text, and the
    // dream, 7 against -1, tells them apart.
    struct Case {
        const char* what;
        void (*set)(GardenWorld&, EntityGarden&);
        const char* log;
        std::int32_t dream;
        bool busy;
    };
    const Case cases[] = {
        { "just hired", [](GardenWorld&, EntityGarden& bed) { bed.mWorker->mArrival = 1; },
            "EntityGarden::UpdateTask Нечего  GetFirstBuy", -1, true },
        { "crop, storehouse full",
            [](GardenWorld& w, EntityGarden& bed) {
                bed.mWorker->mCarriedGoods = 84;
                auto* store = dynamic_cast<EntityStorehouse*>(w.entities->GetEntity(ENTITY_STOREHOUSE));
                // Fills each enabled cell with another crop, so no place is left for the 84 he
                // carries.
                for (StoreCell& cell : store->mCells.mCells)
                    if (cell.mEnabled)
                        cell.mGoods = 85;
            },
            "EntityGarden::UpdateTask Нечего не далаем", 7, true },
        { "crop to deliver", [](GardenWorld&, EntityGarden& bed) { bed.mWorker->mCarriedGoods = 84; },
            "EntityGarden::UpdateTask относим на склад ", -1, true },
        { "sown, no well ordered",
            [](GardenWorld& w, EntityGarden& bed) {
                // Both spots are sown, so no empty one is left and water is what the bed needs;
                // clearing the well's orders then leaves no well to fetch it from.
                bed.mPlants[0]->SetType(84);
                bed.mPlants[0]->mSownType = 84;
                bed.mPlants[1]->SetType(84);
                bed.mPlants[1]->mSownType = 84;
                w.entities->GetEntity(ENTITY_WATERWELL)->mTasks.clear();
            },
            "EntityGarden::UpdateTask думаем о колодце", 8, true },
        { "sown, the well out of reach",
            [](GardenWorld& w, EntityGarden& bed) {
                bed.mPlants[0]->SetType(84);
                bed.mPlants[0]->mSownType = 84;
                Entity* well = w.entities->GetEntity(ENTITY_WATERWELL);
                // Takes the ground from the well's cell and the one to its left. The well keeps
                // its orders, so the search yields its cell 10,12 without an entity, and the bed
                // logs that cell.
                w.field->SetGroundCode(well->mCellI, well->mCellJ, 0);
                w.field->SetGroundCode(well->mCellI - 1, well->mCellJ, 0);
                w.field->SetLadderMapDirty();
            },
            "EntityGarden::UpdateTask думаем о веревке 10,12", 33, true },
        { "ripe plant",
            [](GardenWorld&, EntityGarden& bed) {
                // Ripe takes more than the type: one unit on the plant, and its growth at the end
                // of the first stage.
                Plant& p = *bed.mPlants[0];
                p.SetType(84);
                p.mSownType = 84;
                p.mUnits = 1;
                p.mGrowth[0] = GrowthEnds(0)[0];
            },
            "EntityGarden::UpdateTask собираем урожай", -1, true },
        { "an order", [](GardenWorld&, EntityGarden& bed) { bed.mTasks.assign({ 85 }); },
            "EntityGarden::UpdateTask САЖАЕМ", -1, true },
        { "nothing", [](GardenWorld&, EntityGarden&) {}, "EntityGarden::UpdateTask Нечего не далаем", -1, true },
    };
    for (const Case& c : cases) {
        // Each case gets a new level, so nothing decided earlier leaks into it. The reset comes
        // first because a plain assignment would build the new level while the old one still
        // existed.
        h.level.reset();
        h.level = std::make_unique<Level>();
        // These fixture pointers led into the destroyed level and must be set again before the
        // helpers below use them.
        h.saves = h.level->mSaveLoad;
        h.info = h.level->mTaskInfo;
        h.info->mMoney = 1000;
        rows = new EntityTaskManager();
        h.level->Add("EntityTaskManager", rows, false);
        field = new GameField();
        h.level->Add("GameField", field, true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        people = new PersManager();
        h.level->Add("PersManager", people, true);
        AddFloors(*h.level);
        EntityGarden* bed = Bed(5);
        Well(10);
        Store();
        Start();
        bed->mWorker->mArrival = 0; // standing on the bed's right-hand cell
        // Applied after Start, so that starting the level cannot overwrite the prepared situation.
        c.set(*this, *bed);
        h.logLines.lines.clear();
        // Just above the 0.3 s between decisions, so exactly this call decides; the 0.2 s passed
        // further down stay below it and must log nothing at all.
        bed->UpdateTask(0.31f);
        EXPECT_TRUE(h.Logged(c.log)) << c.what;
        EXPECT_EQ(bed->mWorker->GetFrameIndexDream(), c.dream) << c.what;
        EXPECT_EQ(bed->mWorker->IsBusy(), c.busy) << c.what;
        // Decisions wait 0.3 s in between.
        h.logLines.lines.clear();
        bed->UpdateTask(0.2f);
        EXPECT_TRUE(h.logLines.lines.empty()) << c.what;
    }
}

// The whole cycle in the level: order, sow, water from the well, grow, harvest, deliver.
TEST_F(GardenWorld, AnOrderedCarrotReachesTheStorehouse)
{
    EntityGarden* bed = Bed(5);
    EntityWaterwell* well = Well(10);
    EntityStorehouse* store = Store();
    Start();
    bed->ChangeGui();
    Click(bed, PanelGarden, "GARDEN_TASK1");
    // Waits for the result instead of a fixed time; the last argument is the limit in seconds for
    // the walk and the sowing.
    ASSERT_TRUE(RunUntil([&] { return bed->mPlants[0]->mType == 84; }, 10));
    EXPECT_TRUE(h.Logged("EntityGarden::UpdateTask САЖАЕМ"));
    EXPECT_TRUE(h.Logged("Plant::SetType 84"));
    // The order leaves the queue when the crop is sown, not when it is delivered, so the next one
    // can be placed early.
    EXPECT_EQ(bed->GetTaskCount(), 0u);
    // Watering gives the plant its first unit, and by then the gardener has been to the well and
    // back.
    ASSERT_TRUE(RunUntil([&] { return bed->mPlants[0]->mUnits == 1; }, 20));
    EXPECT_EQ(well->GetTaskCount(), 2u) << "one of the three starting orders was drawn";
    // The wet mark once the can is empty, while "setwater" still plays.
    EXPECT_TRUE(field->GetWaterGround().empty());
    ASSERT_TRUE(RunUntil([&] { return !field->GetWaterGround().empty(); }, 3));
    EXPECT_EQ(field->GetWaterGround().size(), 1u);
    // Growth, harvest and the walk down to the storehouse all fall within this limit.
    ASSERT_TRUE(RunUntil([&] { return store->mCells.HasItem(84); }, 90));
    EXPECT_EQ(bed->mPlants[0]->mType, 0) << "a carrot's spot empties with its last unit";
    EXPECT_EQ(bed->mWorker->mCarriedGoods, 0);
    // Just the 5 for the order is gone: delivering the crop pays nothing by itself.
    EXPECT_EQ(h.info->GetMoney(), 995);
}

TEST_F(GardenWorld, WithAFullStorehouseTheCropWaitsUntilACellFrees)
{
    EntityGarden* bed = Bed(5);
    Well(10);
    EntityStorehouse* store = Store();
    Start();
    for (StoreCell& cell : store->mCells.mCells)
        if (cell.mEnabled)
            cell.mGoods = 85;
    bed->mWorker->mArrival = 0;
    bed->mWorker->mCarriedGoods = 84;
    // Long enough for several decisions at 0.3 s each; the crop must survive them all, with the
    // dream staying at 7.
    Run(3);
    EXPECT_EQ(bed->mWorker->GetFrameIndexDream(), 7);
    EXPECT_EQ(bed->mWorker->mCarriedGoods, 84);
    // Once a single cell is free, the gardener has to notice it by himself and deliver into that
    // very cell.
    store->mCells.mCells[0].Clear();
    ASSERT_TRUE(RunUntil([&] { return store->mCells.mCells[0].mGoods == 84; }, 30));
    EXPECT_EQ(bed->mWorker->mCarriedGoods, 0);
}

TEST_F(GardenWorld, TheGardenerWalksOnlyWhereAPathLeads)
{
    EntityGarden* bed = Bed(5);
    Start();
    PersRunGardener* gardener = Gardener(bed);
    // Set on a known cell with his arrival over, so the refusals and the walk below start from (4,
    // 12).
    gardener->SetIJ(4, kUpper);
    gardener->mArrival = 0;
    EXPECT_FALSE(gardener->GoTo(AccessPoint { 4, kUpper, bed }, 0)) << "its own cell";
    EXPECT_FALSE(gardener->GoTo(AccessPoint { 4, 3, bed }, 0)) << "no ground there";
    // A refused walk must leave him free, otherwise the bed could give him no further errand.
    EXPECT_FALSE(gardener->IsBusy());
    EXPECT_TRUE(gardener->GoTo(AccessPoint { 8, kUpper, nullptr }, 1));
    EXPECT_EQ(gardener->mSowOrder, 1);
    EXPECT_TRUE(gardener->IsBusy());
    // Four cells, each one 1.2 s cycle of the figure's run played at 2.4 times.
    int steps = 0;
    // Updates the gardener alone, not the level, so no decision of the bed can interfere with the
    // walk.
    while (!gardener->mPath.empty() && steps < 600) {
        gardener->Update(kStep);
        ++steps;
    }
    // 4 * 1.2 / 2.4 = 2 s, give or take two steps.
    EXPECT_NEAR(steps * kStep, 4 * 1.2f / 2.4f, 2 * kStep);
    std::int32_t i = 0, j = 0;
    gardener->GetIJ(i, j);
    EXPECT_EQ(i, 8);
    EXPECT_FALSE(gardener->IsBusy());
    EXPECT_TRUE(h.Logged("EndPathAnimation")) << "a walk without a target ends standing";
    // Hiring again starts over: first walk, nothing carried, no dream.
    gardener->mCarriedGoods = 85;
    gardener->SetFrameIndexDream(33);
    // Leftovers of the earlier service, the crop 85 and the dream 33, are set above to show that
    // activation clears them.
    gardener->SetActive(true);
    EXPECT_EQ(gardener->mArrival, 1);
    EXPECT_EQ(gardener->mCarriedGoods, 0);
    EXPECT_EQ(gardener->GetFrameIndexDream(), -1);
    EXPECT_FLOAT_EQ(gardener->mWalkSpeed, 2.4f);
}

TEST_F(GardenWorld, HoverClickAndTheTabs)
{
    EntityGarden* bed = Bed(5);
    EntityGarden* forSale = Bed(12, false, 0, true);
    Start();
    // The hit rectangle, edges inside; with no hint file the hover still works.
    EXPECT_TRUE(bed->OnHover(Ravelin::Vector2(246, 373)));
    EXPECT_FALSE(bed->OnHover(Ravelin::Vector2(245, 373)));
    EXPECT_TRUE(forSale->OnHover(Ravelin::Vector2(768 + 74, 328 - 90)));

    h.Mouse(320, 300, true, true);
    // Set by hand, because OnClick depends on the hover and the mouse was not moved through the
    // level.
    bed->mHover = 1;
    EXPECT_FALSE(bed->OnClick()) << "held, not pressed";
    h.Press(320, 300);
    // The bed turns this value into tab 1, so a click on the gardener opens his panel, and bed and
    // gardener are both marked as pressed.
    bed->mTab = 3; // the gardener's click
    Hush();
    EXPECT_TRUE(bed->OnClick());
    EXPECT_EQ(bed->mTab, 1);
    EXPECT_EQ(panel.mCurrentPanel, PanelGardener);
    EXPECT_EQ(bed->mPressed, 1);
    EXPECT_EQ(bed->mWorker->mPressed, 1);
    EXPECT_TRUE(Playing("Garden"));
    Hush();
    forSale->mHover = 1;
    EXPECT_TRUE(forSale->OnClick());
    // A bed for sale opens on its first tab and plays the board's sound instead of the garden's.
    EXPECT_EQ(forSale->mTab, 0);
    EXPECT_TRUE(Playing("Board"));
    // The tab strip over the panel switches the selected bed's tab.
    h.Press(250, 650);
    panel.Update(0);
    EXPECT_EQ(forSale->mTab, 1);
    EXPECT_EQ(panel.mCurrentPanel, PanelGardener);
    h.Press(100, 650);
    panel.Update(0);
    EXPECT_EQ(forSale->mTab, 0);
    EXPECT_EQ(panel.mCurrentPanel, PanelGarden);
}

TEST_F(GardenWorld, TheBedsHintStandsAsideOnTheCornerItsCentreFaces)
{
    struct Case {
        int column, row;
        std::int32_t corner;
        // The expected anchor is the bed's centre moved 44 towards the middle of the screen: 320 +
        // 44 = 364, 512 - 44 = 468 and 768 - 44 = 724. Column 8 lies exactly on the middle and
        // counts as the right half.
        float x;
    };
    // Centres (64 c, 24 r + 17.5) against the screen's middle (512, 384). Column 8 faces
    // right-top and moves left to 468, where on its own it would face left-top: the corner holds.
    const Case cases[] = {
        { 5, kUpper, 3, 364 }, { 8, kUpper, 2, 468 }, { 5, kLower, 1, 364 }, { 12, kLower, 0, 724 },
    };
    std::vector<EntityGarden*> beds;
    for (const Case& c : cases) {
        EntityGarden* bed = Bed(c.column);
        // The helper takes just a column, so row and height are set here, together and before
        // Start; the y follows the same 24 a row plus 40 as the other beds.
        bed->mCellJ = c.row;
        bed->mY = float(c.row) * 24 + 40;
        beds.push_back(bed);
    }
    Start();
    HintManager hints;
    hints.LoadAll();
    Hint* hint = hints.Find("GardenHint");
    ASSERT_NE(hint, nullptr);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        beds[k]->ShowGardenHint(hints);
        EXPECT_TRUE(hints.mHints.at("GardenHint").mWaiting) << c.column << "," << c.row;
        EXPECT_EQ(hint->mCorner, c.corner) << c.column << "," << c.row;
        EXPECT_EQ(hint->mAnchor.x, c.x) << c.column << "," << c.row;
        // The bed's y less 22.5 is its centre: for row 12 that is 328 - 22.5 = 305.5, above the
        // middle at 384, hence the top corners.
        EXPECT_EQ(hint->mAnchor.y, float(c.row) * 24 + 40 - 22.5f) << c.column << "," << c.row;
        EXPECT_FALSE(hint->mFixedCorner) << "released after placing";
    }
}

// The float's four bytes with the lowest first, as they lie in the record. Shifting makes the
// order independent of the machine: -1 has the bits 0xBF800000 and gives 00 00 80 BF.
std::vector<std::uint8_t> F32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return { std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), std::uint8_t(bits >> 24) };
}

TEST_F(GardenWorld, TheRecordRestoresDismissalBuildingAndAGrowingCrop)
{
    EntityGarden* bed = Bed(5, true, 2);
    Start();
    // Each value differs from the one set after saving, so a field the load forgets cannot pass by
    // chance.
    bed->mDismissTime = 0.4f;
    bed->mBuilding = 1;
    bed->mHarvestIndex = 1;
    bed->mPlants[1]->SetType(86);
    bed->mPlants[1]->mSownType = 86;
    bed->mPlants[1]->mUnits = 2;
    bed->mPlants[1]->mSeedDelay = 0;
    SaveWriter file;
    h.saves->SaveAll(file);
    const std::vector<std::uint8_t> saved = file.Data();

    bed->mDismissTime = -1;
    bed->mBuilding = 0;
    bed->mHarvestIndex = 0;
    bed->mPlants[1]->SetType(0);
    // Stops the loop of stage 2, the one this bed shows, so that the last check proves the bed
    // started it again.
    bed->mStageMeshes.data[2]->SetLoop(0);
    SaveReader in(saved);
    ASSERT_TRUE(h.saves->LoadAll(in));
    EXPECT_FLOAT_EQ(bed->mDismissTime, 0.4f);
    EXPECT_EQ(bed->mBuilding, 1);
    EXPECT_EQ(bed->mHarvestIndex, 1);
    EXPECT_EQ(bed->mPlants[1]->mType, 86);
    EXPECT_EQ(bed->mPlants[1]->mUnits, 2);
    EXPECT_EQ(bed->mLocked, 0);
    // The building animation plays out, then the growing crop loops the stage again.
    Run(0.6f);
    // While the building runs the crop's loop has to wait, so one more step is given for it to
    // begin.
    EXPECT_EQ(bed->mBuilding, 0);
    Run(kStep);
    EXPECT_EQ(bed->mStageMeshes.data[2]->mLoop, 1);
}

TEST_F(GardenWorld, EachDamagedFieldStopsTheLoadAtTheBed)
{
    EntityGarden* bed = Bed(5);
    Start();
    // The bed's record: entity part, then its 16 bytes, then both plants; then the plants' own
    // records and the gardener's, each followed by its length.
    SaveWriter own;
    bed->Save(own);
    SaveWriter entityPart;
    bed->Entity::Save(entityPart);
    SaveWriter plantPart;
    bed->mPlants[0]->Save(plantPart);
    SaveWriter plantEntity;
    bed->mPlants[0]->Entity::Save(plantEntity);
    // Ties the record's size to its parts; the offsets in the cases below hold just while this sum
    // is true.
    EXPECT_EQ(own.Data().size(), entityPart.Data().size() + EntityGarden::kRecordSize + 2 * plantPart.Data().size());
    SaveWriter all;
    h.saves->SaveAll(all);
    // Counts back from the end of the file, where the bed's record, the two plants' and the
    // gardener's lie last, each with 4 bytes of length. That gives the start of the bed's record,
    // and adding the entity part leads to the first of its own 16 bytes.
    const std::size_t base = all.Data().size() - (own.Data().size() + 4) - 2 * (plantPart.Data().size() + 4)
        - (Pers::kRecordSize + PersRun::kRecordSize + PersRunGardener::kRecordSize + 4) + entityPart.Data().size();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // The 16 bytes are the task time at 0, for sale at 4, the dismissal at 5, building at 9,
        // locked at 10, the harvest index at 11 and the loop at 15; floats and the index take 4
        // bytes, the flags one.
        std::size_t offset; // into the bed's own part
        std::vector<std::uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        { "sound", 0, {}, true },
        { "task time NaN", 0, F32(nan), false },
        { "for sale 2", 4, { 2 }, false },
        { "dismissal -1", 5, F32(-1), true },
        { "dismissal below -1", 5, F32(-1.5f), false },
        { "dismissal infinite", 5, F32(std::numeric_limits<float>::infinity()), false },
        { "building 2", 9, { 2 }, false },
        { "locked 2", 10, { 2 }, false },
        { "harvest index 2", 11, { 2, 0, 0, 0 }, true },
        { "harvest index 3", 11, { 3, 0, 0, 0 }, false },
        { "harvest index -1", 11, { 0xFF, 0xFF, 0xFF, 0xFF }, false },
        { "loop 2", 15, { 2 }, false },
        // The second plant's units, inside the bed's record: the first plant stays as it was.
        { "second plant's units 4", 16 + plantPart.Data().size() + plantEntity.Data().size() + 1, { 4 }, false },
    };
    for (const Case& c : cases) {
        // These values go into the file, and different ones are set on the live bed before
        // loading. Afterwards 0.75 and 88 prove that nothing was applied, and 85 proves that the
        // record was.
        bed->mDismissTime = 0.25f;
        bed->mForSale = 0;
        bed->mPlants[0]->SetType(85);
        SaveWriter file;
        h.saves->SaveAll(file);
        std::vector<std::uint8_t> bytes = file.Data();
        // Overwrites in place, so lengths and later records stay valid and the changed field is
        // the one cause of a refusal. The first case copies nothing and shows that the file loads
        // as written.
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + std::ptrdiff_t(base + c.offset));
        bed->mDismissTime = 0.75f;
        bed->mPlants[0]->SetType(88);
        SaveReader in(bytes);
        EXPECT_EQ(h.saves->LoadAll(in), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_FLOAT_EQ(bed->mDismissTime, 0.75f) << c.what << ": nothing of the bed was applied";
            // The last case damages the second plant, so the first must not be changed before the
            // whole record has been checked.
            EXPECT_EQ(bed->mPlants[0]->mType, 88) << c.what << ": nor of its plants";
        } else {
            EXPECT_EQ(bed->mPlants[0]->mType, 85) << c.what;
        }
    }
}

TEST_F(GardenWorld, ThievesFindCropsOnTheirCells)
{
    EntityGarden* bed = Bed(5);
    Start();
    EXPECT_TRUE(bed->IsEmpty(0, 4, kUpper));
    // An empty spot gives a thief nothing, and the call says so.
    EXPECT_FALSE(bed->Steal(0, 4, kUpper));
    bed->mPlants[0]->SetType(87);
    EXPECT_FALSE(bed->IsEmpty(0, 4, kUpper));
    // Each cell answers for its own plant: the crop on column 4 does not make column 5 worth a
    // visit.
    EXPECT_TRUE(bed->IsEmpty(0, 5, kUpper));
    Hush();
    EXPECT_TRUE(bed->Steal(0, 4, kUpper));
    EXPECT_EQ(bed->mPlants[0]->mType, 0);
    EXPECT_TRUE(Playing("Stealing"));
}

} // namespace

namespace {

// Which parts a bed draws in the manager's two passes, and where.
TEST_F(GardenWorld, TheTwoDrawPassesByState)
{
    EntityGarden* idle = Bed(5, false);
    EntityGarden* forSale = Bed(12, false, 0, true);
    Start();
    Run(kStep); // the stages rest on their last key
    // Draws one bed for one pass: mDrawCounter selects the pass as the manager would, and Begin
    // and End enclose the single Draw whose quads are returned.
    auto draw = [&](EntityGarden* bed, std::uint16_t pass) {
        bed->mDrawCounter = pass;
        h.Begin();
        bed->Draw();
        h.End();
        return DrawnQuads(h.device);
    };
    EXPECT_TRUE(draw(forSale, 0).empty()) << "a bed for sale shows only its board";
    std::vector<Quad> board = draw(forSale, 1);
    ASSERT_GE(board.size(), 3u);
    EXPECT_EQ(board[0].x, 768 + 10);
    EXPECT_EQ(board[0].y, 328 - 60);
    EXPECT_EQ(board[1].x, 768 + 10 + 57) << "the coin, no highlight yet";
    EXPECT_EQ(board[1].y, 328 - 60 + 25);
    forSale->mHover = 1;
    board = draw(forSale, 1);
    // The hover slips an additive quad in between the board and the coin, at the board's own x, so
    // the coin is no longer at index 1.
    EXPECT_EQ(board[1].blend, platform::Blend::Additive);
    EXPECT_EQ(board[1].x, board[0].x);

    // Idle: the fallow frames 4, 3, 5 on the stage meshes, drawn from (x - 185, y - 175); the
    // sign in pass 1 at (x - 35, y - 70).
    std::vector<Quad> stage = draw(idle, 0);
    ASSERT_EQ(stage.size(), 3u);
    EXPECT_EQ(stage[0].x, 320 - 185);
    EXPECT_EQ(stage[0].y, 328 - 175 + 2);
    // The sheet is 96 wide with pieces 16 apart, so fallow frame 4 starts at 64 and frame 3 at 48;
    // the tilled frames 1 and 0 below start at 16 and 0, three pieces earlier.
    EXPECT_NEAR(stage[0].uLeft, 64.0f / 96, 1e-4);
    EXPECT_NEAR(stage[1].uLeft, 48.0f / 96, 1e-4);
    std::vector<Quad> sign = draw(idle, 1);
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(sign[0].x, 320 - 35);
    // Worked: the tilled frames 1, 0, 2 and no sign.
    idle->mWorker->SetActive(true);
    // The tilled look needs both the gardener in play and the bed unlocked, as a hiring through
    // the panel leaves them.
    idle->SetLocked(false);
    stage = draw(idle, 0);
    EXPECT_NEAR(stage[0].uLeft, 16.0f / 96, 1e-4);
    EXPECT_NEAR(stage[1].uLeft, 0, 1e-4);
    EXPECT_TRUE(draw(idle, 1).empty());
    // Unlocking also changes the ground under the bed: 97 becomes 98 in its row and 113 becomes
    // 114 in the row below, and locking puts the old codes back.
    EXPECT_EQ(field->GetGroundCode(4, kUpper), 98);
    EXPECT_EQ(field->GetGroundCode(5, kUpper + 1), 114);
    idle->SetLocked(true);
    EXPECT_EQ(field->GetGroundCode(4, kUpper), 97);
    EXPECT_EQ(field->GetGroundCode(5, kUpper + 1), 113);
}

} // namespace
