/*
 * A building that takes orders, upgrades and can be robbed, built on Entity's task queue and price
 * record. ChangeGui fills the shared building sub-panel from the current level and money, and
 * OnGuiEvent reads the clicked button's name and acts on it, then calls ChangeGui again so prices
 * and disabled states follow the change. The upgrade level drives both the picture frame and the
 * order limit, so mMaxTasks is recomputed wherever this class handles a level change.
 */
#include "Entity/DemoWorkshop.h"

#include "Entity/EntityManager.h"
#include "GUI/InputLocks.h"
#include "Game/GamePanel.h"
#include "Game/Level.h"
#include "Game/LevelTaskInfo.h"
#include "Gui/GuiButton.h"
#include "Gui/GuiContainer.h"
#include "Gui/GuiManager.h"
#include "Render/AnimatedSprite.h"
#include "Render/SpriteManager.h"
#include "Render/Truncate.h"
#include "Util/GameSound.h"
#include "Util/FrameSequences.h"
#include "Util/StringConv.h"

#include <algorithm>
#include <string>

namespace {

EntityManager* LevelEntities()
{
    Level* level = Level::getSingletonPtr();
    return level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
}

// Gives null when the panel, its building container or a button of that name is absent, so callers
// have to test the result.
Ravelin::GuiButton* PanelButton(const char* name)
{
    GamePanel* panel = GamePanel::getSingletonPtr();
    if (panel == nullptr || panel->mPanels.size() <= PanelBuilding)
        return nullptr;
    Ravelin::GuiContainer* building = panel->mPanels[PanelBuilding];
    return building != nullptr ? dynamic_cast<Ravelin::GuiButton*>(building->GetElement(name)) : nullptr;
}


} // namespace

DemoWorkshop::DemoWorkshop(EntityType type)
{
    mType = type;
    if (TableCost* table = TableCost::getSingletonPtr())
        table->GetCost(type, mCost);
    mMaxTasks = MaxOrders(0);
}

DemoWorkshop::~DemoWorkshop()
{
    if (mSprite != nullptr)
        if (Ravelin::SpriteManager* sprites = Ravelin::SpriteManager::getSingletonPtr())
            sprites->DeleteSprite(mSprite);
}

std::uint8_t DemoWorkshop::MaxOrders(std::uint16_t level)
{
    return level == 0 ? 1 : level == 1 ? 3 : 5;
}

void DemoWorkshop::Load()
{
    mSprite = Ravelin::SpriteManager::getSingleton().CreateAnimatedSpriteFromFile("demo_workshop.lua", "DemoWorkshop");
}

// With mY at 456 the rectangle runs from 384 to 480 and the order row starts at 482. Init calls
// this, so a later change of mX or mY needs another call to move the hit area and the row.
void DemoWorkshop::PlaceRect()
{
    // The picture stands on the entity's cell, two cells wide; the order row is just under it.
    mRect = Ravelin::Rect(mX, mY + 24 - kHeight, mX + kWidth, mY + 24);
    mTaskX = mX + 6;
    mTaskY = mY + 26;
}

void DemoWorkshop::Init()
{
    Entity::Init();
    mMaxTasks = MaxOrders(mUpgradeLevel);
    PlaceRect();
    // The flag keeps a repeated Init from registering the same row twice; it stays false while
    // there is no task manager, so a later Init can still register.
    if (!mRowRegistered)
        if (EntityTaskManager* rows = EntityTaskManager::getSingletonPtr()) {
            rows->Register(this);
            mRowRegistered = true;
        }
}

void DemoWorkshop::SetCurrentUpgrade(std::uint16_t level)
{
    Entity::SetCurrentUpgrade(level);
    mMaxTasks = MaxOrders(level);
}

void DemoWorkshop::Draw()
{
    if (mSprite == nullptr || mSprite->GetFrameCount() == 0)
        return;
    // A level beyond the last picture reuses that picture: with two frames, level 2 draws frame 1.
    // The empty check above keeps the subtraction from wrapping round.
    const auto frame = static_cast<std::uint16_t>(std::min<std::size_t>(mUpgradeLevel, mSprite->GetFrameCount() - 1));
    const int x = Ravelin::TruncToInt(mRect.left);
    const int y = Ravelin::TruncToInt(mRect.top);
    mSprite->DrawFrame(frame, x, y);
    // The highlight is a second, additive pass over the same picture. Colour and blend mode are
    // put back because the sprite keeps them for the next draw.
    if (mHover > -1 || mPressed > -1) {
        mSprite->mRenderData.mBlend = Ravelin::BLEND_ADD;
        mSprite->SetColour(1, 1, 1, 0.35f);
        mSprite->DrawFrame(frame, x, y);
        mSprite->SetColour(1, 1, 1, 1);
        mSprite->mRenderData.mBlend = Ravelin::BLEND_ALPHA;
    }
}

void DemoWorkshop::ChangeGui()
{
    GamePanel* panel = _GetGamePanel();
    panel->SetPanelParam(mType);
    panel->mSelected = this;
    panel->mUpgradeLevel = mUpgradeLevel;
    panel->mUpgradeCount = 3;
    panel->mIconIndex = -1;
    const std::int32_t money = _GetLevelTaskInfo()->GetMoney();
    const GoodsType product = BuildingProduct(mType);
    const char* const names[3] = { "BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3" };
    for (int k = 0; k < 3; ++k) {
        if (Ravelin::GuiButton* button = PanelButton(names[k])) {
            // The three products have consecutive goods codes, so button k offers the building's
            // first product plus k.
            const std::int32_t cost = TaskCost(static_cast<GoodsType>(product + k));
            button->SetText(Digits(cost));
            button->mDisabled = cost > money;
        }
    }
    // The price passed is that of the next level, the same one OnGuiEvent charges.
    UpdateUpgradeButton(mCost.GetLevelValue(static_cast<std::uint16_t>(mUpgradeLevel + 1)), PanelButton("BUILDING_UPGRADE"));
}

void DemoWorkshop::OnGuiEvent()
{
    // The stand-in HUD keeps its sub-panels clickable behind a window: the clicks wait.
    if (gInputLockClick != 0 || gInputLockAll != 0)
        return;
    Ravelin::GuiManager* gui = Ravelin::GuiManager::getSingletonPtr();
    Ravelin::GuiElement* clicked = gui != nullptr ? gui->GetMessage() : nullptr;
    if (clicked == nullptr)
        return;
    const std::string& name = clicked->mName;
    if (name == "BUILDING_TASK1" || name == "BUILDING_TASK2" || name == "BUILDING_TASK3") {
        // The digit ending the name picks the product: BUILDING_TASK2 gives k = 2 and orders the
        // first product plus 1.
        const int k = name.back() - '0';
        AddTask(static_cast<GoodsType>(BuildingProduct(mType) + k - 1));
        ChangeGui();
    } else if (name == "BUILDING_UPGRADE") {
        // Checked before paying, so no money is taken for a level that Upgrade would refuse.
        if (!CanUpgrade())
            return;
        // Read before Upgrade raises mUpgradeLevel; afterwards the same expression would give the
        // price of the level after.
        const std::uint16_t price = mCost.GetLevelValue(static_cast<std::uint16_t>(mUpgradeLevel + 1));
        if (!_GetLevelTaskInfo()->AddMoney(-std::int32_t(price)))
            return;
        Upgrade();
        mMaxTasks = MaxOrders(mUpgradeLevel);
        if (EntityManager* entities = LevelEntities())
            entities->AddUpgradePS(mX + kWidth / 2, mY - kHeight / 2);
        ChangeGui();
    }
}

bool DemoWorkshop::IsEmpty(std::uint8_t, std::int32_t, std::int32_t)
{
    return GetTaskCount() == 0;
}

bool DemoWorkshop::Steal(std::uint8_t, std::int32_t, std::int32_t)
{
    if (GetTaskCount() == 0)
        return false;
    // The index is taken before the removal, since the effect still needs the place of the lost
    // order. Icons are 23 apart, so with three orders last is 2 and the effect starts 57 to the
    // right of mTaskX.
    const auto last = static_cast<std::uint8_t>(GetTaskCount() - 1);
    RemoveTask(last, false);
    if (EntityManager* entities = LevelEntities())
        entities->StartStealing(mTaskX + 23 * last + 11, mTaskY + 12);
    return true;
}
