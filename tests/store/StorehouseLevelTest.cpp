// The storehouse inside a level with the game's data: its HUD panel, the level's selection, the
// entity manager's effects, and the game's effect queue.
#include "Entity/EntityManager.h"
#include "Entity/EntityStorehouse.h"
#include "Entity/StorehouseFlag.h"
#include "GUI/GameGuiManager.h"
#include "Game/GamePanel.h"
#include "Game/GameParticleManager.h"
#include "Game/Level.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiText.h"
#include "Main/Main.h"
#include "Particle/ParticleSystem.h"
#include "Util/HintManager.h"

#include "entities/EntityHarness.h"
#include "support/ProgramRun.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

using Ravelin::Vector2;

namespace {

// Storehouse position in the level; expected effect positions below are written as offsets from
// it, so moving the building needs no other change in them.
constexpr float kX = 640;
constexpr float kY = 496;

// Order matters in this fixture: search paths come before anything that loads, Main before the
// panel, and the storehouse is registered and made clickable before the manager loads and the
// level is prepared. The entities and store members are plain pointers that the fixture itself
// never deletes.
struct StorehouseInLevel : ::testing::Test {
    StorehouseInLevel() : h(true)
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        h.locale->Load("strings.xml");
        h.costs.reset(); // Main keeps its own price table
        main = std::make_unique<Main>(testsupport::RecordingMakers({ 0 }, journal));
        main->mHintManager->LoadAll();
        h.gameParticles->Load();
        panel = std::make_unique<GamePanel>();
        panel->Load();
        panel->SetEnabled(true);
        entities = new EntityManager();
        h.level->Add("EntityManager", entities, true);
        h.level->mEntities = entities;
        store = new EntityStorehouse();
        store->mCellI = 10;
        store->mCellJ = 19;
        store->mX = kX;
        store->mY = kY;
        entities->Register(store);
        h.level->AddClickable(store);
        entities->Load();
        h.level->Prepare();
        h.info->mMoney = 10000;
        // The flag wave is state shared by the whole process, so one left running by an earlier
        // test would otherwise carry over.
        StorehouseFlagWave::ResetShared();
    }
    // Tests queue the addresses of their local GUI elements, which are gone by the time this runs,
    // so the queue is emptied first. The level goes next, while the panel and Main still exist.
    ~StorehouseInLevel() override
    {
        h.gui->mMessages.clear();
        h.level.reset();
        panel.reset();
        main.reset();
    }
    // Replaces whatever is pending with this element. It is passed by address, so it must live as
    // long as the storehouse may read it. OnGuiEvent leaves it in place: the upgrade test queues
    // once and gains three levels from it.
    void Message(Ravelin::GuiElement& element)
    {
        h.gui->mMessages.clear();
        h.gui->SetMessages(&element);
    }
    // The cast yields null when the element is not a button. UpgradeText dereferences the result
    // unchecked, so a test should assert on this first.
    Ravelin::GuiButton* UpgradeButton() const
    {
        return dynamic_cast<Ravelin::GuiButton*>(panel->mPanels[PanelStorehouse]->GetElement("STOREHOUSE_UPGRADE"));
    }
    std::u16string UpgradeText() const { return UpgradeButton()->mTexts[0].text.mText; }

    entitytest::Harness h;
    std::vector<std::string> journal;
    std::unique_ptr<Main> main;
    std::unique_ptr<GamePanel> panel;
    EntityManager* entities = nullptr;
    EntityStorehouse* store = nullptr;
};

TEST_F(StorehouseInLevel, ASelectedStorehouseFillsItsPanel)
{
    EXPECT_EQ(entities->GetOverlayList(), (std::vector<Entity*> { store }));
    EXPECT_EQ(store->mMirrored, 1);
    // Unlocks levels up to 3; otherwise the upgrades below would be refused however much money
    // there is.
    store->mCost.level = 3;
    h.level->SetSelected(store);
    store->ChangeGui();
    EXPECT_TRUE(h.Logged(" EntityStorehouse::ChangeGui() Изменение _GetGamePanel().SetPanelParam = "));
    EXPECT_EQ(panel->mCurrentPanel, PanelStorehouse);
    EXPECT_EQ(panel->mSelected, nullptr);
    EXPECT_EQ(panel->mUpgradeLevel, 0);
    EXPECT_EQ(panel->mUpgradeCount, 4);
    EXPECT_EQ(panel->mIconIndex, 12);
    ASSERT_NE(UpgradeButton(), nullptr);
    EXPECT_EQ(UpgradeText(), u"400");
    EXPECT_FALSE(UpgradeButton()->mDisabled);

    Ravelin::GuiElement upgrade;
    upgrade.mName = "STOREHOUSE_UPGRADE";
    const std::size_t effects = h.gameParticles->GetDrawQueue()->size();
    Message(upgrade);
    store->OnGuiEvent();
    EXPECT_EQ(store->mUpgradeLevel, 1);
    EXPECT_EQ(h.info->GetMoney(), 9600);
    EXPECT_EQ(h.gameParticles->GetDrawQueue()->size(), effects + 1) << "the upgrade effect";
    // The position is read from the template's first emitter, not from the queued effect: (640 -
    // 5, 496 + 20) gives (635, 516).
    const Ravelin::ParticleSystem* pattern = h.gameParticles->GetTemplate(NP_STOREHOUSE_UPGRADE);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->mEmitters.size(), 3u);
    EXPECT_EQ(pattern->mEmitters[0]->mPosX, kX - 5);
    EXPECT_EQ(pattern->mEmitters[0]->mPosY, kY + 20);
    EXPECT_EQ(panel->mIconIndex, 13);
    EXPECT_EQ(UpgradeText(), u"800");

    // The same message is handled twice more, paying 800 and then 2000: 9600 falls to 8800 and
    // then to 6800.
    store->OnGuiEvent();
    store->OnGuiEvent();
    EXPECT_EQ(store->mUpgradeLevel, 3);
    EXPECT_EQ(h.info->GetMoney(), 10000 - 400 - 800 - 2000);
    EXPECT_EQ(UpgradeText(), u"\u263A");
    EXPECT_TRUE(UpgradeButton()->mDisabled);
    store->OnGuiEvent(); // nothing above the top level, nothing paid
    EXPECT_EQ(h.info->GetMoney(), 10000 - 400 - 800 - 2000);
}

// Opening the window must also drop the selection, so the storehouse is selected first to make the
// null check mean something.
TEST_F(StorehouseInLevel, TheShopButtonOpensTheWindowAndClearsTheSelection)
{
    h.level->SetSelected(store);
    Ravelin::GuiElement shop;
    shop.mName = "STOREHOUSE_SHOP";
    Message(shop);
    store->OnGuiEvent();
    EXPECT_EQ(h.level->GetSelected(), nullptr);
    EXPECT_EQ(main->GetGameGuiManager()->GetCurrentId(), GMT_STOREHOUSE);
}

// The item sits in the first cell, whose corner is (640 + 26, 496 - 134) = (666, 362). The dust is
// offset from there by (3, 17), giving (669, 379).
TEST_F(StorehouseInLevel, AThiefLeavesDustAtTheRobbedCell)
{
    store->Init();
    ASSERT_TRUE(store->mCells.AddItem(GOODS_CARROT));
    EXPECT_TRUE(store->Steal(136, 11, 19));
    ASSERT_EQ(entities->GetStealingList().size(), 1u);
    const Ravelin::ParticleSystem* dust = entities->GetStealingList().front();
    EXPECT_EQ(dust->mEmitters[0]->mPosX, kX + 26 + 3);
    EXPECT_EQ(dust->mEmitters[0]->mPosY, kY - 134 + 17);
    // Steal returns true here too, so its result cannot tell whether goods were taken; the
    // unchanged list length does.
    EXPECT_TRUE(store->Steal(136, 11, 19));
    EXPECT_EQ(entities->GetStealingList().size(), 1u) << "nothing taken, no dust";
}

} // namespace
