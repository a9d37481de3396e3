// The HUD's sub-panels: the twelve containers of panel.gui, one enabled at a time, and the
// building sub-panel's buttons that level objects fill.
#include "EntityHarness.h"

#include "Game/GamePanel.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Render/AnimatedSprite.h"

#include "support/ProgramRun.h"

using namespace entitytest;

namespace {

// Loads the HUD from the project's own media and not from files written by the test, so a change
// to those scripts can fail here. Both directories must be on the search path before panel.Load().
struct HudPanelsTest : ::testing::Test {
    HudPanelsTest()
    {
        h.files->AddPath((testsupport::SourceDir() / "media").string());
        h.files->AddPath((testsupport::BuildDir() / "media").string());
        panel.Load();
    }
    Harness h;
    GamePanel panel;
};

TEST_F(HudPanelsTest, ExactlyTheCurrentSubPanelTakesInput)
{
    // This stops the test on a wrong count, because the loops below index mPanels up to
    // PanelCount.
    ASSERT_EQ(panel.mPanels.size(), std::size_t(PanelCount));
    panel.Init();
    for (std::uint16_t i = 0; i < PanelCount; ++i) {
        ASSERT_NE(panel.mPanels[i], nullptr) << GamePanelName(i);
        EXPECT_TRUE(panel.mPanels[i]->mDisabled) << "disabled until a level shows one";
    }
    // Init leaves the whole HUD disabled. The panel is enabled first, and SetCurrent then picks
    // the one that takes input.
    panel.SetEnabled(true);
    // Changing from one sub-panel to the next also shows that the previous one is disabled again.
    for (std::uint16_t shown : { std::uint16_t(PanelBuilding), std::uint16_t(PanelEmpty), std::uint16_t(PanelBuyTableRope) }) {
        panel.SetCurrent(shown);
        for (std::uint16_t i = 0; i < PanelCount; ++i)
            EXPECT_EQ(panel.mPanels[i]->mDisabled, i != shown) << shown << " / " << i;
    }
}

TEST_F(HudPanelsTest, TheBuildingSubPanelHoldsTheOrderAndUpgradeButtons)
{
    Ravelin::GuiContainer* building = panel.mPanels[PanelBuilding];
    // The dynamic_cast gives null both for a missing element and for one that is not a button, so
    // one check covers both.
    for (const char* name : { "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3", "BUILDING_UPGRADE" })
        EXPECT_NE(dynamic_cast<Ravelin::GuiButton*>(building->GetElement(name)), nullptr) << name;
    // The upgrade button's icon has the open and the locked frame.
    auto* upgrade = static_cast<Ravelin::GuiButton*>(building->GetElement("BUILDING_UPGRADE"));
    ASSERT_NE(upgrade->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite, nullptr);
    EXPECT_EQ(upgrade->mAnimated[Ravelin::GuiButton::LOOK_NORMAL].sprite->GetFrameCount(), 2u);
}

} // namespace
