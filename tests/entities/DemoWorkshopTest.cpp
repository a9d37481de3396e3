// The demonstration workshop through its sub-panel inside a level: orders, paying only for an
// upgrade that is taken, and a theft of its newest order.
#include "EntityHarness.h"

#include "Entity/DemoWorkshop.h"
#include "Entity/EntityManager.h"
#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"

#include "support/ProgramRun.h"

using namespace entitytest;

namespace {

// Sets up a level with an entity manager and one mill, and drives the mill through the building
// sub-panel. The manager is handed to the level and the mill to the manager, so the fixture keeps
// both as plain pointers and deletes neither. A test that clicks first selects the mill, then
// reads its order row, its upgrade level and the account.
struct WorkshopTest : ::testing::Test {
    WorkshopTest() : h(true)
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        panel.Load();
        panel.SetEnabled(true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        mill = new DemoWorkshop(ENTITY_MILL);
        mill->mX = 256;
        mill->mY = 328;
        entities->Register(mill);
        h.level->AddClickable(mill);
        entities->Load();
        entities->Init();
        // Written straight into the field after Init, so the tests start from 10000 whatever
        // loading did to the account.
        h.info->mMoney = 10000;
    }
    // This body runs before the members are destroyed, so the level no longer lists the mill when
    // it goes down itself.
    ~WorkshopTest() override { h.level->mClickables.clear(); }

    Ravelin::GuiButton* Button(const char* name)
    {
        // The cast is unchecked: the name has to be that of a button in the building panel.
        return static_cast<Ravelin::GuiButton*>(panel.mPanels[PanelBuilding]->GetElement(name));
    }
    // The button's click as the GUI reports it, seen by the selected workshop.
    void Click(const char* name)
    {
        h.gui->SetMessages(Button(name));
        mill->OnGuiEvent();
        // Taken away again so that the next Click does not start with this one's message still
        // posted.
        h.gui->RemoveMessage();
    }

    Harness h;
    GamePanel panel;
    EntityManager* entities = nullptr;
    DemoWorkshop* mill = nullptr;
};

TEST_F(WorkshopTest, ItsPanelShowsWhatTheMoneyAffords)
{
    // Exactly the price shown on the second button, so the limit is inclusive: 540 still buys a
    // 540 order.
    h.info->mMoney = 540; // the mill's second order, not its third
    mill->ChangeGui();
    EXPECT_EQ(panel.mCurrentPanel, PanelBuilding);
    EXPECT_EQ(panel.mSelected, mill);
    EXPECT_EQ(panel.mUpgradeCount, 3);
    EXPECT_EQ(panel.mIconIndex, -1);
    EXPECT_FALSE(Button("BUILDING_TASK1")->mDisabled);
    EXPECT_FALSE(Button("BUILDING_TASK2")->mDisabled);
    EXPECT_TRUE(Button("BUILDING_TASK3")->mDisabled);
    EXPECT_EQ(Button("BUILDING_TASK2")->mTexts[0].text.mText, u"540");
    // Nothing unlocked in the map shop: the upgrade is locked.
    EXPECT_TRUE(Button("BUILDING_UPGRADE")->mDisabled);
}

TEST_F(WorkshopTest, OrdersFillTheRowUpToTheLevelsMaximum)
{
    h.level->SetSelected(mill);
    Click("BUILDING_TASK1");
    Click("BUILDING_TASK2");
    // A new mill has room for one order. The second click finds the row full and costs nothing, so
    // only the 340 for order 98 is gone.
    EXPECT_EQ(std::vector<GoodsType>(mill->mTasks.begin(), mill->mTasks.end()), (std::vector<GoodsType>{ 98 }));
    EXPECT_EQ(h.info->GetMoney(), 10000 - 340);
}

TEST_F(WorkshopTest, ALockedUpgradeIsNeitherPaidNorTaken)
{
    h.level->SetSelected(mill);
    Click("BUILDING_UPGRADE");
    EXPECT_EQ(mill->mUpgradeLevel, 0);
    EXPECT_EQ(h.info->GetMoney(), 10000);

    // Unlocks both upgrades; until now the same click with the same money was refused.
    mill->mCost.level = 2;
    Click("BUILDING_UPGRADE");
    EXPECT_EQ(mill->mUpgradeLevel, 1);
    EXPECT_EQ(mill->mMaxTasks, 3);
    Click("BUILDING_UPGRADE");
    EXPECT_EQ(mill->mUpgradeLevel, 2);
    EXPECT_EQ(mill->mMaxTasks, 5);
    // The value is looked up by the level being reached: 1 for the step from 0 to 1, 2 for the
    // step from 1 to 2.
    EXPECT_EQ(h.info->GetMoney(), 10000 - mill->mCost.GetLevelValue(1) - mill->mCost.GetLevelValue(2));
    // At the top: nothing more is paid.
    Click("BUILDING_UPGRADE");
    EXPECT_EQ(mill->mUpgradeLevel, 2);
    EXPECT_EQ(h.info->GetMoney(), 10000 - mill->mCost.GetLevelValue(1) - mill->mCost.GetLevelValue(2));
    EXPECT_EQ(Button("BUILDING_UPGRADE")->mTexts[0].text.mText, u"\u263A");
}

TEST_F(WorkshopTest, AThiefTakesTheNewestOrderWithoutARefund)
{
    EXPECT_TRUE(mill->IsEmpty(0, 4, 12));
    EXPECT_FALSE(mill->Steal(0, 4, 12));
    mill->mMaxTasks = 5;
    // Filled directly rather than by orders, so nothing was paid and an unchanged 10000 below
    // proves that nothing was refunded.
    mill->mTasks.assign({ 98, 99 });
    EXPECT_FALSE(mill->IsEmpty(0, 4, 12));
    EXPECT_TRUE(mill->Steal(0, 4, 12));
    EXPECT_EQ(std::vector<GoodsType>(mill->mTasks.begin(), mill->mTasks.end()), (std::vector<GoodsType>{ 98 }));
    EXPECT_EQ(h.info->GetMoney(), 10000);
    // One effect after two attempts: the failed theft from the empty row started none.
    EXPECT_EQ(entities->GetStealingList().size(), 1u);
}

} // namespace
